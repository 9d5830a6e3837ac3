#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/concrete/model/strain_line.h"
#include "calc/concrete/model/strip_resultants.h"
#include "calc/concrete/model/ultimate_state.h"
#include "state_fixture.h"

namespace {

using namespace modeltest;

// 0.30 × 0.60 m of B25 with BSt 500 S, layers at 0.05 and 0.55 m, axis at 0.30 m.
StripSection state_beam() {
    auto s = build_parametric_section(rectangle(60, 30));
    s->axis_level = 0.30;
    return *s;
}

// The section of a form with its axis at mid-height.
StripSection strip_of(const KorvenState& state) {
    auto s = build_parametric_section(state);
    if (state.section_type != kCircleOrRing) s->axis_level = s->height / 2;
    return *s;
}

const double kLevels[] = {0.05, 0.55};

TEST(UltimateState, PureBendingFailsWithTheSteelAtItsLimit) {
    const StripSection s = state_beam();
    // 14.7123 cm² is the area the R1 design gives, so the analysis must return that design's
    // factor 1.75.
    const double areas[] = {0.0, 14.7123e-4};
    UltimateState u;
    ASSERT_EQ(ultimate_state_for_forces(s, {areas, kLevels, 2, 0}, 0.0, 200.0, u), kUltimateFound);
    EXPECT_NEAR(u.factor, 1.75, 0.001);
    EXPECT_NEAR(u.eps_top, -0.002604, 2e-6);
    // Interpolating between the edge strains at the lower layer level 0.55 must give the steel
    // limit 0.005.
    EXPECT_NEAR(line_through(0.0, u.eps_top, s.height, u.eps_bottom, 0.55), 0.005, 1e-6);
    // The factor is rounded to 5 decimals, the strains to 10.
    EXPECT_NEAR(u.factor * 1e5, std::round(u.factor * 1e5), 1e-6);
}

TEST(UltimateState, PureNormalForceCases) {
    const StripSection s = state_beam();
    {
        const double areas[] = {7.2e-4, 7.2e-4};
        UltimateState u;
        ASSERT_EQ(ultimate_state_for_forces(s, {areas, kLevels, 2, 0}, -1000.0, 0.0, u), kUltimateFound);
        // The concrete part 3150 plus the steel part 14.4e-4 × 420000 = 604.8 gives 3754.8 against
        // 1000, a factor of 3.7548. Both edges sit at the uniform compression strain -0.002.
        EXPECT_NEAR(u.factor, (3150.0 + 14.4e-4 * 420000.0) / 1000.0, 1e-4);
        EXPECT_NEAR(u.eps_top, -0.002, 1e-9);
        EXPECT_NEAR(u.eps_bottom, -0.002, 1e-9);
    }
    {
        const double areas[] = {5e-4, 5e-4};
        UltimateState u;
        ASSERT_EQ(ultimate_state_for_forces(s, {areas, kLevels, 2, 0}, 250.0, 0.0, u), kUltimateFound);
        EXPECT_NEAR(u.factor, 2.0, 1e-4);
    }
    // No steel: under tension the section has no resistance at all.
    const double none[] = {0.0, 0.0};
    // The fields are prefilled with non-zero values, so the check below proves the call writes 0
    // itself.
    UltimateState u{1, 1, 1};
    EXPECT_EQ(ultimate_state_for_forces(s, {none, kLevels, 2, 0}, 250.0, 0.0, u), 0);
    EXPECT_EQ(u.factor, 0.0);
    // No action at all.
    EXPECT_EQ(ultimate_state_for_forces(s, {none, kLevels, 2, 0}, 0.0, 0.0, u), kUltimateFound);
    // With no action there is nothing to scale, and 1e100 is returned as an unbounded factor.
    EXPECT_EQ(u.factor, 1e100);
}

// Test-only oracle: the interaction curve as a fine scan of the failure planes of both sides,
// and the factor at which the ray of the action meets it.
double oracle_factor(const StripSection& s, const ExtraLayers& layers, double N, double M) {
    // cu and c2 are the concrete limit and parabola strains. The steel pivot is the lowest layer
    // for side 0 and the highest for side 1.
    const double cu = s.concrete_limit_strain, c2 = s.parabola_strain;
    const double lo = *std::min_element(layers.levels, layers.levels + layers.n);
    const double hi = *std::max_element(layers.levels, layers.levels + layers.n);
    std::vector<std::pair<double, double>> planes;  // (top, bottom)
    const int steps = 4000;
    for (int side : {0, 1}) {
        // Side 1 has the near edge A at the top (z = 0) and the far edge B at the bottom. Side 0
        // swaps them, so the same three branches describe failure with tension at the other edge.
        const double zA = side == 1 ? 0.0 : s.height, zB = side == 1 ? s.height : 0.0;
        const double zs = side == 1 ? hi : lo;
        const double su = s.bar_steel.limit_strain;
        // The pivot point divides the height in the ratio c2/cu, measured from the compressed
        // edge.
        const double zpiv = side == 1 ? (1 - c2 / cu) * s.height : c2 / cu * s.height;
        std::vector<std::pair<double, double>> pairs;  // (near, far)
        for (int i = 0; i <= steps; ++i) {
            // Steel branch: A runs from the steel limit to cu, while B follows the line that keeps
            // the steel at su.
            const double a = su + (cu - su) * i / steps;
            pairs.push_back({a, line_through(zA, a, zs, su, zB)});
        }
        const double far0 = line_through(zA, cu, zs, su, zB);
        // Concrete branch: A is held at cu while B shrinks linearly from its value at the balanced
        // point to 0.
        for (int i = 1; i <= steps; ++i) pairs.push_back({cu, far0 * (1.0 - static_cast<double>(i) / steps)});
        for (int i = 1; i <= steps; ++i) {
            // Pivot branch: B goes from 0 to c2, and A is taken on the line through the pivot at
            // c2.
            const double b = c2 * i / steps;
            pairs.push_back({line_through(zB, b, zpiv, c2, zA), b});
        }
        // Side 1 runs from uniform tension to uniform compression, side 0 back: one closed curve.
        if (side == 1) std::reverse(pairs.begin(), pairs.end());
        // Pairs are stored as (top, bottom) whatever the side, so layer_set_forces gets them in
        // one order.
        for (const auto& [a, b] : pairs) planes.push_back(side == 1 ? std::pair{a, b} : std::pair{b, a});
    }
    double best = 1e100;
    double pn = 0, pm = 0, pc = 0;
    for (std::size_t i = 0; i < planes.size(); ++i) {
        double n = 0, m = 0;
        layer_set_forces(s, layers.areas, layers.levels, layers.n, planes[i].first, planes[i].second,
                         layers.steel_choice, n, m);
        // cross is the 2-D cross product of the action direction with the resistance (n, m). A
        // sign change between neighbouring planes means the ray of (N, M) passes between them.
        const double cross = N * m - M * n;
        if (i > 0 && (cross < 0) != (pc < 0)) {
            // Linear interpolation on cross finds the crossing point, for example pc = 2 and cross
            // = -6 give t = 0.25.
            const double t = pc / (pc - cross);
            const double rn = pn + t * (n - pn), rm = pm + t * (m - pm);
            // Only crossings on the action's own side of the origin count. The factor is the
            // distance to the curve over the length of the action, and the smallest such crossing
            // wins.
            if (rn * N + rm * M > 0) best = std::min(best, std::hypot(rn, rm) / std::hypot(N, M));
        }
        pn = n;
        pm = m;
        pc = cross;
    }
    return best;
}

TEST(UltimateState, CombinedActionsMeetTheInteractionCurve) {
    struct Case {
        const char* name;
        KorvenState state;
        double areas[2];
        double N, M;
    };
    const Case cases[] = {
        {"rectangle, compression and bending", rectangle(60, 30), {6e-4, 10e-4}, -800.0, 150.0},
        {"rectangle, negative moment", rectangle(60, 30), {10e-4, 6e-4}, -800.0, -150.0},
        {"rectangle, tension and bending", rectangle(60, 30), {6e-4, 10e-4}, 300.0, 60.0},
        {"rectangle, large compression", rectangle(60, 30), {8e-4, 8e-4}, -2500.0, 40.0},
        {"T-state_beam", t_beam(60, 15, 30, 100), {4e-4, 12e-4}, -400.0, 250.0},
        {"T-state_beam, negative moment", t_beam(60, 15, 30, 100), {12e-4, 4e-4}, -400.0, -180.0},
        {"I-state_beam", i_beam(80, 15, 20, 25, 100, 60), {8e-4, 8e-4}, 200.0, -300.0},
        {"circle", circle(30, 0), {10e-4, 10e-4}, -1500.0, 120.0},
        {"ring", circle(50, 30), {12e-4, 20e-4}, -2000.0, -400.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StripSection s = strip_of(c.state);
        if (c.state.section_type == kCircleOrRing) {
            // The bars of the outer ring at its extreme levels.
            s.layer1_level = s.axis_level - s.ring_radius_1;
            s.layer2_level = s.axis_level + s.ring_radius_1;
        }
        const double levels[] = {s.layer1_level, s.layer2_level};
        // The oracle scans with bar_steel only, so both layers are given that law for the
        // comparison to hold.
        s.layer1_steel = s.bar_steel;  // one law for the oracle's scan
        const ExtraLayers layers{c.areas, levels, 2, 0};
        UltimateState u;
        ASSERT_EQ(ultimate_state_for_forces(s, layers, c.N, c.M, u), kUltimateFound);
        EXPECT_NEAR(u.factor, oracle_factor(s, layers, c.N, c.M), 1e-3 * u.factor);
    }
}

TEST(UltimateState, ExtraLayersAllAtTheTopEndWithAResult) {
    const StripSection s = state_beam();
    const double areas[] = {5e-4, 5e-4, 5e-4};
    const double levels[] = {0.0, 0.0, 0.0};
    UltimateState u;
    // Three layers at level 0 still have to give some return code from 0 to 2.
    const std::int32_t r = ultimate_state_for_forces(s, {areas, levels, 3, 0}, -500.0, 100.0, u);
    EXPECT_GE(r, 0);
    EXPECT_LE(r, 2);
}

}  // namespace
