/*
 * Tests the section kernels against closed forms and against the independent fine-slicing
 * reference in `strain_reference.h`. Strains are in per mille, with compression negative. The
 * kernels covered are the compression block over strips, mirroring of a strip section, the Newton
 * workspace on singular and regular systems, the clamped arccos, the smeared web steel, circle
 * resultants with bar rings, a single steel layer and the strain-dependent safety factor.
 */
#include "calc/memberdesign/section_core.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "strain_reference.h"

namespace calc::memberdesign {
namespace {

// One strip from y = 0 to h with equal widths b at both ends, i.e. a rectangle.
RcSection rectangle(float b, float h) {
    RcSection s;
    s.type = kRectangle;
    s.nstrips = 1;
    s.strips[0] = {0.0f, h, b, b};
    return s;
}

// Expected block for strength 1: force in units of b·h and centroid height in units of h, measured
// from the bottom.
struct BlockCase {
    const char* name;
    float e0;
    float eh;
    double force;   // in b·h
    double height;  // in h
};

TEST(SectionCore, RectangleBlockMatchesTheClosedForms) {
    // Parabola to −2: area 2/3, centroid 5/8 h above the bottom. Parabola–rectangle to −3.5: area
    // 17/21 = 0.810. A section wholly in tension gives a zero force and height.
    const BlockCase cases[] = {
        {"uniform -3.5 gives the area at mid-height", -3.5f, -3.5f, 1.0, 0.5},
        {"parabola to -2 at the top", 0.0f, -2.0f, 2.0 / 3.0, 5.0 / 8.0},
        {"parabola-rectangle to -3.5 at the top", 0.0f, -3.5f, 17.0 / 21.0, 1.0 - 99.0 / 238.0},
        {"all in tension carries nothing", 0.5f, 2.0f, 0.0, 0.0},
    };
    const float b = 0.3f;
    const float h = 0.6f;
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // `e0` is the bottom strain and `eh` the top strain; a strength of 1 makes the force a
        // pure geometric measure.
        const Resultant r = strips_compression_resultant(rectangle(b, h), c.e0, c.eh, 1.0f);
        EXPECT_NEAR(r.force, c.force * b * h, 1e-5);
        EXPECT_NEAR(r.height, c.height * h, 1e-5);
    }
}

TEST(SectionCore, TrapezoidStripBeyondMinusTwoActsAtItsOwnCentroid) {
    // Width 0.2 at the bottom widening to 0.6 at y = 0.5, i.e. width(y) = 0.2 + 0.8·y as in the
    // reference.
    const Strip strip{0.0f, 0.5f, 0.2f, 0.6f};
    // The narrow bottom is at −3.5 and the top at 0, so part of the strip lies in the
    // constant-stress zone below −2.
    const Resultant r = strip_block_resultant(strip, 0.5f, -3.5f, 0.0f, 1.0f);
    const auto width = [](double y) { return 0.2 + 0.8 * y; };
    const mdtest::Block ref = mdtest::slice_block(width, 0.5, -3.5, 0.0);
    EXPECT_NEAR(r.force, ref.force, 1e-5 * ref.force + 1e-7);
    EXPECT_NEAR(r.height, ref.height, 1e-5);
}

TEST(SectionCore, TSectionSumsItsStripsAndScalesWithTheStrength) {
    RcSection t;
    t.type = kTWebFirst;
    t.nstrips = 2;
    // Web 0.3 wide up to 0.5, flange 1.2 wide from 0.5 to 0.7.
    t.strips[0] = {0.0f, 0.5f, 0.3f, 0.3f};
    t.strips[1] = {0.5f, 0.7f, 1.2f, 1.2f};
    const auto width = [](double y) { return y < 0.5 ? 0.3 : 1.2; };
    const mdtest::Block ref = mdtest::slice_block(width, 0.7, 1.0, -3.5);
    // Strength 17500 scales the force but not the height, so only the force reference is
    // multiplied.
    const Resultant r = strips_compression_resultant(t, 1.0f, -3.5f, 17500.0f);
    EXPECT_NEAR(r.force, 17500.0 * ref.force, 1e-4 * 17500.0 * ref.force);
    EXPECT_NEAR(r.height, ref.height, 1e-4);
}

TEST(SectionCore, MirroringTwiceGivesTheSectionBack) {
    RcSection s;
    s.type = kISection;
    s.nstrips = 3;
    s.strips[0] = {0.0f, 0.2f, 0.5f, 0.5f};
    s.strips[1] = {0.2f, 0.6f, 0.2f, 0.2f};
    s.strips[2] = {0.6f, 0.75f, 1.0f, 1.0f};
    s.a_o = 0.04f;
    s.a_u = 0.06f;
    // Mirroring about the total height 0.75 reverses the strip order. The 0.15 thick top flange of
    // width 1.0 becomes strip 0 from 0 to 0.15, and a_o and a_u swap.
    const RcSection m = mirror_section(s);
    EXPECT_FLOAT_EQ(m.a_o, 0.06f);
    EXPECT_FLOAT_EQ(m.a_u, 0.04f);
    EXPECT_FLOAT_EQ(m.strips[0].y1, 0.0f);
    // A tolerance rather than exact equality, because the mirrored heights come from float
    // subtraction.
    EXPECT_NEAR(m.strips[0].y2, 0.15f, 1e-6);
    EXPECT_FLOAT_EQ(m.strips[0].b1, 1.0f);
    EXPECT_NEAR(m.strips[2].y1, 0.55f, 1e-6);
    const RcSection back = mirror_section(m);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(back.strips[k].y1, s.strips[k].y1, 1e-6);
        EXPECT_NEAR(back.strips[k].y2, s.strips[k].y2, 1e-6);
        // Widths are only moved between strips, never computed, so they must match exactly.
        EXPECT_EQ(back.strips[k].b1, s.strips[k].b1);
        EXPECT_EQ(back.strips[k].b2, s.strips[k].b2);
    }
    EXPECT_EQ(back.a_o, s.a_o);
    EXPECT_EQ(back.a_u, s.a_u);
}

TEST(SectionCore, NewtonStepOfASingularJacobianIsZeroAndNeverDividesByZero) {
    NewtonWorkspace one;
    one.step[0] = 0.001f;
    one.residual[0][0] = 5.0f;
    one.residual[1][0] = 5.0f;
    // Both residual rows are equal, so the finite-difference Jacobian is zero; the step must come
    // out 0 with no division by zero.
    one.newton_step(1);
    EXPECT_EQ(one.delta[0], 0.0f);

    // J = [[0, 1], [1, 0]] from residual differences with unit steps.
    NewtonWorkspace two;
    two.step = {1.0f, 1.0f, 0.0f};
    two.residual[0] = {0.0f, 0.0f, 0.0f};
    two.residual[1] = {0.0f, 1.0f, 0.0f};
    two.residual[2] = {1.0f, 0.0f, 0.0f};
    // Pins the exact entries `invert_jacobian` leaves in `matrix` for this input.
    two.invert_jacobian(2);
    EXPECT_EQ(two.matrix[0][0], 0.0f);
    EXPECT_EQ(two.matrix[0][1], 1.0f);
    EXPECT_EQ(two.matrix[1][0], 0.0f);
    EXPECT_EQ(two.matrix[1][1], -1.0f);
}

// residual[0] is F at the start point and residual[k] is F after stepping unknown k by step[k]. At
// x = 0, F = −c with c = (3, 5); A⁻¹ = [[3, −1], [−1, 2]]/5 gives Δ = (4, 7)/5 = (0.8, 1.4).
TEST(SectionCore, NewtonStepSolvesARegularSystem) {
    // F(x) = A·x − c with A = [[2, 1], [1, 3]], from x = 0: Δ = A⁻¹·c.
    NewtonWorkspace nw;
    nw.step = {0.5f, 0.5f, 0.0f};
    nw.residual[0] = {-3.0f, -5.0f, 0.0f};
    nw.residual[1] = {-2.0f, -4.5f, 0.0f};
    nw.residual[2] = {-2.5f, -3.5f, 0.0f};
    nw.newton_step(2);
    EXPECT_NEAR(nw.delta[0], 0.8f, 1e-5);
    EXPECT_NEAR(nw.delta[1], 1.4f, 1e-5);
}

TEST(SectionCore, SafeArccosClampsOutOfRangeArguments) {
    // Arguments above 1 are clamped to acos(1) = 0; −1 gives π.
    EXPECT_EQ(safe_arccos(1.2f), 0.0f);
    EXPECT_FLOAT_EQ(safe_arccos(-1.0f), std::numbers::pi_v<float>);
    EXPECT_FLOAT_EQ(safe_arccos(0.5f), std::acos(0.5f));
}

// Steel of ratio rho is smeared over the web band from a_u to h − a_o (y from 0.05 to 0.55). The
// reference integrates the elastic–plastic stress over that band.
TEST(SectionCore, WebSteelIntegratesTheElasticPlasticBand) {
    RcSection s = rectangle(0.3f, 0.6f);
    s.a_o = s.a_u = 0.05f;
    const RcMaterials m{210000.0f, 17500.0f, 420000.0f};
    const float rho = 0.004f;
    struct Case {
        float top, bottom;
    };
    // The cases yield in both directions, stay elastic from −1 to +1, and are in uniform tension.
    for (const Case c : {Case{-3.5f, 5.0f}, Case{-1.0f, 1.0f}, Case{1.0f, 1.0f}}) {
        const Resultant r = web_steel_resultant(c.top, c.bottom, s, m, rho);
        double f = 0, mo = 0;
        const int n = 100000;
        const double area = rho * 0.3 * 0.6;
        for (int i = 0; i < n; ++i) {
            const double y = 0.05 + (i + 0.5) * 0.5 / n;
            const double e = c.bottom + (c.top - c.bottom) * y / 0.6;
            // Es = 210000 against βs = 420000 with strain in per mille puts the yield point at 2
            // per mille.
            const double dF = mdtest::steel_stress(e, 210000, 420000) * area / n;
            f += dF;
            mo += dF * y;
        }
        // The absolute part of the tolerance covers the −1/+1 case, whose force is near zero
        // because the band is centred on the zero-strain level.
        EXPECT_NEAR(r.force, f, 1e-3 * std::fabs(f) + 0.01);
        // The centroid is only checked when the force is clearly nonzero, since mo/f is
        // meaningless otherwise.
        if (std::fabs(f) > 1) {
            EXPECT_NEAR(r.height, mo / f, 1e-3);
        }
    }
}

// The reference reads the model as a ring of outer radius 0.3 and inner radius 0.15. It has two
// bar rings: radius 0.25 with share 0.3 and radius 0.2 with share 0.1 of the ring area.
TEST(SectionCore, CircleResultantsMatchASlicedRingWithBars) {
    CircleModel m{0.3f, 0.15f, 0.25f, 0.2f, 0.3f, 0.1f, 2.0f};
    struct Case {
        float comp, opp;
    };
    for (const Case c : {Case{-3.5f, 5.0f}, Case{-2.5f, -0.5f}, Case{0.5f, 3.0f}}) {
        SCOPED_TRACE(c.comp);
        const CircleResultants r = circle_resultants(m, c.comp, c.opp);
        // Concrete over a fine grid of levels, bars over a fine grid of angles.
        double n = 0, mo = 0;
        const int steps = 200000;
        const double R = 0.3, Ri = 0.15;
        // Strain `comp` at the fibre v = R and `opp` at v = −R, linear in between.
        const auto strain = [&](double v) { return c.comp + (c.opp - c.comp) * (R - v) / (2 * R); };
        for (int i = 0; i < steps; ++i) {
            const double v = -R + (i + 0.5) * 2 * R / steps;
            double w = 2 * std::sqrt(R * R - v * v);
            // The chord width of the disc minus the chord of the hole where the level cuts it.
            if (std::fabs(v) < Ri) w -= 2 * std::sqrt(Ri * Ri - v * v);
            const double dF = -mdtest::block_stress(strain(v)) * w * 2 * R / steps;
            n += dF;
            mo += dF * v;
        }
        // Ring area divided by π; the bar loop below spreads omega·A2·π, i.e. omega times the ring
        // area, evenly round each ring.
        const double A2 = R * R - Ri * Ri;
        for (const auto& [radius, omega] : {std::pair{0.25, 0.3}, std::pair{0.2, 0.1}}) {
            for (int i = 0; i < steps; ++i) {
                const double t = (i + 0.5) * 2 * std::numbers::pi / steps;
                const double v = radius * std::cos(t);
                const double dF =
                    std::clamp(strain(v) / 2.0, -1.0, 1.0) * omega * A2 / 2 * 2 * std::numbers::pi / steps;
                n += dF;
                mo += dF * v;
            }
        }
        EXPECT_NEAR(r.axial, n, 1e-4 * std::fabs(n) + 1e-6);
        EXPECT_NEAR(r.moment, mo, 1e-4 * std::fabs(mo) + 1e-6);
        // The compression and tension parts must add up to the axial resultant.
        EXPECT_NEAR(r.compression_force + r.tension_force, r.axial, 1e-6);
    }
}

TEST(SectionCore, YieldedSteelLayerCarriesTheYieldForceWithTheSignOfItsStrain) {
    const RcMaterials m{210000.0f, 17500.0f, 420000.0f};
    struct Case {
        float eps;
        float force;
    };
    // 10 cm² at the yield strain 2 per mille.
    for (const Case c : {Case{1.0f, 210.0f}, Case{-1.0f, -210.0f}, Case{2.5f, 420.0f}, Case{-4.0f, -420.0f}}) {
        EXPECT_NEAR(steel_layer_force(10.0e-4f, c.eps, m), c.force, 1e-3) << c.eps;
    }
}

TEST(SectionCore, SafetyFactorRisesFrom175To21AsTheSteelStrainFalls) {
    // The factor is 1.75 for steel strains of 3 or more and 2.1 at 0 or below, linear in between
    // (1.5 gives 2.1 − 0.35·0.5 = 1.925). With 1.5 as the second argument the result is 1.5.
    EXPECT_FLOAT_EQ(safety_factor(5.0f, 0.0f), 1.75f);
    EXPECT_FLOAT_EQ(safety_factor(3.0f, 0.0f), 1.75f);
    EXPECT_FLOAT_EQ(safety_factor(1.5f, 0.0f), 1.925f);
    EXPECT_FLOAT_EQ(safety_factor(-1.0f, 0.0f), 2.1f);
    EXPECT_FLOAT_EQ(safety_factor(-1.0f, 1.5f), 1.5f);
}

}  // namespace
}  // namespace calc::memberdesign
