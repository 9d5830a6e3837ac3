/*
 * Tests the resultant routines over strip sections. concrete_strip_resultants integrates the
 * concrete law between two levels under a linear strain plane. two_layer_areas solves two steel
 * areas for a given moment and force. uniform_layer_resultants finds a common layer area.
 * layer_set_forces sums concrete and extra layers about the axis, and tension_resultant_depth
 * finds the depth of the tension resultant. All tests use the same B25 rectangle, 0.30 × 0.50 m,
 * with its axis at mid-depth. concrete_strip_resultants takes strains in per mille, while the
 * other routines take plain strain ratios, as SectionForces checks by comparing -3.5 with -0.0035.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "calc/concrete/model/strip_resultants.h"
#include "state_fixture.h"

namespace {

using namespace modeltest;

// fc equals the concrete_strength of B25 in the strip units, 17500.
constexpr double b = 0.30, d = 0.50, fc = 17500.0;

// A B25 rectangle of 0.30 × 0.50 m with layers at 0.05 and 0.45 m and its axis at mid-depth.
StripSection rectangle_strips() {
    auto s = build_parametric_section(rectangle(50, 30));
    // The built section carries a placeholder axis of -0.01, so it is set to mid-depth before any
    // moment about the axis is compared.
    s->axis_level = 0.25;
    return *s;
}

struct Forces {
    double n = 0, m = 0;
};

// By default the integration runs over the whole depth, from the top at 0 down to d.
Forces concrete(const StripSection& s, double top, double bottom, double level_a = 0.0, double level_b = d) {
    Forces f;
    concrete_strip_resultants(s, top, bottom, level_a, level_b, f.n, f.m);
    return f;
}

TEST(StripResultants, UniformStrainFollowsTheParabolaOfExponentTwo) {
    const StripSection s = rectangle_strips();
    struct Case {
        double strain, force;
    };
    // At -1 per mille the parabola gives fc·(1 - (1 - 0.5)²) = 0.75·fc. At -2 and beyond it gives
    // fc, and tension or zero strain gives no force. The moment m/n = d/2 shows that the moment is
    // taken about the top edge.
    const Case cases[] = {{-1.0, -0.75 * fc * b * d}, {-2.0, -fc * b * d}, {-3.0, -fc * b * d}, {1.0, 0.0}, {0.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strain);
        const Forces f = concrete(s, c.strain, c.strain);
        EXPECT_NEAR(f.n, c.force, 1e-9);
        EXPECT_NEAR(f.m, c.force * d / 2, 1e-9);
    }
    // The law stays that of exponent 2 even when the section's own parabola differs.
    StripSection other = s;
    // Changing parabola_exponent leaves the expected 0.75 factor unchanged.
    other.parabola_exponent = 3.0;
    EXPECT_NEAR(concrete(other, -1.0, -1.0).n, -0.75 * fc * b * d, 1e-9);
}

TEST(StripResultants, CompressionZoneOfATriangularPlaneMatchesTheStressBlock) {
    const StripSection s = rectangle_strips();
    const double x = 0.2;
    struct Case {
        double top;               // per mille, zero at depth x
        double area_factor, arm;  // force −factor·fc·b·x at arm·x below the top
    };
    // At -3.5 the stress block has the area factor 17/21 at 99/238·x, and at -2 it has 2/3 at
    // 3/8·x.
    const Case cases[] = {{-3.5, 17.0 / 21.0, 99.0 / 238.0}, {-2.0, 2.0 / 3.0, 3.0 / 8.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        // This makes the strain zero at depth x. For example, -3.5·(1 - 0.5/0.2) = 5.25 at the
        // bottom.
        const double bottom = c.top * (1.0 - d / x);
        const Forces f = concrete(s, c.top, bottom);
        const double force = -c.area_factor * fc * b * x;
        EXPECT_NEAR(f.n, force, 1e-12 * std::fabs(force));
        EXPECT_NEAR(f.m / f.n, c.arm * x, 1e-12 * x);
        // The same plane seen from the bottom: compression at the far edge.
        const Forces g = concrete(s, bottom, c.top);
        EXPECT_NEAR(g.n, force, 1e-12 * std::fabs(force));
        EXPECT_NEAR(g.m / g.n, d - c.arm * x, 1e-12 * x);
    }
}

// Full tension, a zero-depth band, and levels given as 0.5 to -0.1 all give zero force.
TEST(StripResultants, NoConcreteForceWithoutACompressedStrip) {
    const StripSection s = rectangle_strips();
    const Forces tension = concrete(s, 1.0, 2.0);
    EXPECT_EQ(tension.n, 0.0);
    EXPECT_EQ(tension.m, 0.0);
    const Forces no_depth = concrete(s, -3.5, -3.5, 0.0, 0.0);
    EXPECT_EQ(no_depth.n, 0.0);
    const Forces negative_level = concrete(s, -3.5, 1.0, 0.5, -0.1);
    EXPECT_EQ(negative_level.n, 0.0);
}

TEST(StripResultants, TwoLayerAreasBalanceForceAndMoment) {
    const StripSection s = rectangle_strips();
    struct Case {
        double moment, force, strain_1, strain_2;
    };
    const Case cases[] = {{200.0, 0.0, -0.002, 0.005}, {150.0, -500.0, -0.0035, 0.002}, {-80.0, 100.0, 0.004, -0.001}};
    for (const Case& c : cases) {
        TwoLayerAreas out;
        // The returned ratio is area_1/area_2. The areas must close both equilibria: the concrete
        // plus the two steel forces equal the force, and their moments about the axis equal the
        // moment.
        const double ratio = two_layer_areas(s, c.moment, c.force, c.strain_1, c.strain_2, out);
        const double f1 = out.area_1 * law_stress(s.layer1_steel, c.strain_1);
        const double f2 = out.area_2 * law_stress(s.layer2_steel, c.strain_2);
        EXPECT_NEAR(out.concrete_force + f1 + f2, c.force, 1e-8);
        EXPECT_NEAR(out.concrete_moment + f1 * (s.layer1_level - s.axis_level) + f2 * (s.layer2_level - s.axis_level),
                    c.moment, 1e-8);
        EXPECT_DOUBLE_EQ(ratio, out.area_1 / out.area_2);
    }
    // A layer without strain still gets a finite area.
    TwoLayerAreas out;
    // Layer 1 has zero strain and therefore no stress, yet both areas must still be finite.
    two_layer_areas(s, 100.0, 0.0, 0.0, 0.005, out);
    EXPECT_TRUE(std::isfinite(out.area_1));
    EXPECT_TRUE(std::isfinite(out.area_2));
}

TEST(StripResultants, UniformLayersWithoutStressLeaveTheWholeForceUnbalanced) {
    const StripSection s = rectangle_strips();
    const SteelLaw laws[] = {s.layer1_steel, s.layer2_steel};
    const double levels[] = {0.05, 0.45};
    UniformLayerResultants out;
    // Zero strain gives no steel stress, so no area is found and the whole 300 comes back as the
    // unbalanced rest.
    EXPECT_EQ(uniform_layer_resultants(s, laws, levels, 300.0, 0.0, 0.0, out), 300.0);
    EXPECT_EQ(out.layer_area, 0.0);

    // Under tension throughout, the common area carries the force and nothing is left over.
    EXPECT_EQ(uniform_layer_resultants(s, laws, levels, 300.0, 0.004, 0.004, out), 0.0);
    // At 0.004 both layers are beyond yield at 500000, so each gets 300/(2·500000) = 3e-4. Their
    // levels lie ±0.20 about the axis, so the moment cancels.
    EXPECT_DOUBLE_EQ(out.layer_area, 300.0 / 1e6);
    EXPECT_DOUBLE_EQ(out.total_moment, out.layer_area * 500000.0 * (-0.20 + 0.20));
    // A compression the concrete alone carries needs no area; the area is never negative.
    const double r = uniform_layer_resultants(s, laws, levels, -100.0, -0.002, -0.002, out);
    EXPECT_EQ(out.layer_area, 0.0);
    EXPECT_DOUBLE_EQ(r, -100.0 + fc * b * d);
}

TEST(SectionForces, TwoExtraLayersTakeTheMainLawsByLevel) {
    StripSection s = rectangle_strips();
    s.layer1_steel.yield_stress = 420000.0;
    s.layer2_steel.yield_stress = 500000.0;
    s.bar_steel.yield_stress = 220000.0;
    struct Case {
        std::int32_t n, choice;
        double levels[3];
        double stress[3];  // of each layer beyond yield
    };
    // With two layers and choice 0, the first layer gets layer2_steel unless it lies strictly
    // above the second, including at equal levels. Three layers, or choice 1, give every layer
    // bar_steel.
    const Case cases[] = {
        {2, 0, {0.45, 0.05, 0}, {500000, 420000, 0}}, {2, 0, {0.05, 0.45, 0}, {420000, 500000, 0}},
        {2, 0, {0.25, 0.25, 0}, {500000, 420000, 0}}, {3, 0, {0.05, 0.25, 0.45}, {220000, 220000, 220000}},
        {2, 1, {0.05, 0.45, 0}, {220000, 220000, 0}},
    };
    for (const Case& c : cases) {
        // Uniform tension beyond every yield strain; layer j has the area 10^-(j+3).
        const double areas[] = {1e-3, 1e-4, 1e-5};
        Forces f;
        // Uniform tension leaves the concrete without force, so only the layers' yield forces
        // remain.
        layer_set_forces(s, areas, c.levels, c.n, 0.004, 0.004, c.choice, f.n, f.m);
        double n = 0.0, m = 0.0;
        for (int j = 0; j < c.n; ++j) {
            n += c.stress[j] * areas[j];
            m += c.stress[j] * areas[j] * (c.levels[j] - s.axis_level);
        }
        EXPECT_NEAR(f.n, n, 1e-9);
        EXPECT_NEAR(f.m, m, 1e-9);
    }
}

TEST(SectionForces, WithoutExtraLayersTheConcreteIsReducedToTheAxis) {
    const StripSection s = rectangle_strips();
    Forces f;
    // With no extra layers, only the concrete acts, and its moment is moved from the top edge to
    // the axis as m - n·axis.
    layer_set_forces(s, nullptr, nullptr, 0, -0.0035, 0.002, 0, f.n, f.m);
    const Forces c = concrete(s, -3.5, 2.0);
    EXPECT_DOUBLE_EQ(f.n, c.n);
    EXPECT_DOUBLE_EQ(f.m, c.m - c.n * s.axis_level);
    const double areas[] = {1e-3, 1e-3};
    const double levels[] = {0.05, 0.45};
    // Layers at zero strain together with an all-zero strain plane give no force at all.
    layer_set_forces(s, areas, levels, 2, 0.0, 0.0, 0, f.n, f.m);
    EXPECT_EQ(f.n, 0.0);
    EXPECT_EQ(f.m, 0.0);
}

TEST(SectionForces, TensionResultantIsTheMeanLevelOfTheTensileLayers) {
    const StripSection s = rectangle_strips();
    const double areas[] = {1e-3, 2e-3, 1e-3};
    const double levels[] = {0.05, 0.40, 0.45};
    const SteelLaw laws[] = {s.bar_steel, s.bar_steel, s.bar_steel};
    // Top compressed, zero strain at 0.20 m: the lower two layers pull beyond yield.
    const double top = -0.0035, bottom = 0.0035 * (d / 0.2 - 1.0);
    // The depth is the area-weighted mean of the tensile layers, (2e-3·0.40 + 1e-3·0.45)/3e-3 ≈
    // 0.4167. The last argument is subtracted from it, and a fully compressed plane gives 0.
    EXPECT_DOUBLE_EQ(tension_resultant_depth(3, areas, levels, laws, top, bottom, d, 0.0), (2 * 0.40 + 0.45) / 3);
    EXPECT_DOUBLE_EQ(tension_resultant_depth(3, areas, levels, laws, top, bottom, d, 0.01),
                     (2 * 0.40 + 0.45) / 3 - 0.01);
    EXPECT_EQ(tension_resultant_depth(3, areas, levels, laws, -0.002, -0.001, d, 0.01), 0.0);
}

}  // namespace
