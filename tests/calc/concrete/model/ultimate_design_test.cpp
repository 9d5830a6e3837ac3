/*
 * Checks the reinforcement design of a strip section for a normal force N and a moment M. It
 * covers fixed areas for bending cases, the strains and levels the design reports, mirror symmetry
 * under a reversed moment, the automatic safety factor, the kernel path and the raise to a minimum
 * ratio. Most tests rebuild the section with design_beam because a design call can change it, for
 * example by setting kKernelTablesBuilt. Several tests feed the designed areas back into
 * ultimate_state_for_forces and require the analysed factor to match the reported one within 0.5
 * %, so design and analysis check each other. Areas come out in m² and are compared in cm² through
 * cm2.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/concrete/model/ultimate_design.h"
#include "calc/concrete/model/ultimate_state.h"
#include "state_fixture.h"

namespace {

using namespace modeltest;

// 0.30 × 0.60 m, layers at 0.05 and 0.55 m, axis at 0.30 m.
StripSection design_beam(std::int32_t concrete = 1, std::int32_t steel = 2) {
    // The parametric section is copied out by value, so every call yields an independent section
    // that a design may alter without affecting the next case. The axis is set explicitly to
    // mid-height, and N and M act about that level.
    auto s = build_parametric_section(make_state(kRectangle, {60, 0, 0, 30, 0, 0}, {5, 5}, concrete, steel));
    s->axis_level = 0.30;
    return *s;
}

// 1 m² = 10⁴ cm², so a result of 14.71e-4 m² compares as 14.71.
double cm2(double m2) { return m2 * 1e4; }

TEST(BendingDesign, TwoIndependentLayersUnderBending) {
    struct Case {
        const char* name;
        std::int32_t concrete, steel;
        double N, M;
        double area_1, area_2;  // cm²
    };
    // R1' is R1 with the moment reversed, so the same 14.71 cm² moves from layer 2 to layer 1.
    // Only the B15 case (concrete index 0) also needs area in the compressed layer.
    const Case cases[] = {
        {"R1", 1, 2, 0.0, 200.0, 0.0, 14.71},       {"R1'", 1, 2, 0.0, -200.0, 14.71, 0.0},
        {"R2, B35", 2, 2, 0.0, 200.0, 0.0, 14.24},  {"R3, BSt 420 S", 1, 1, 0.0, 200.0, 0.0, 17.51},
        {"R4, B15", 0, 2, 0.0, 200.0, 1.11, 16.21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StripSection s = design_beam(c.concrete, c.steel);
        SectionDesignResult r;
        // Any non-positive return is accepted as a design; only a positive code fails the test.
        ASSERT_LE(section_ultimate_design(s, c.N, c.M, 0.0, kIndependentLayers, r), 0);
        EXPECT_NEAR(cm2(r.area_1), c.area_1, 0.01);
        EXPECT_NEAR(cm2(r.area_2), c.area_2, 0.01);
        // The total gets twice the tolerance because it adds two rounded areas.
        EXPECT_NEAR(cm2(r.area_total), c.area_1 + c.area_2, 0.02);
    }
}

TEST(BendingDesign, StrainStateAndLevelsOfTheBendingDesign) {
    StripSection s = design_beam();
    SectionDesignResult r;
    ASSERT_EQ(section_ultimate_design(s, 0.0, 200.0, 0.0, kIndependentLayers, r), 0);
    // The design stops with the tension layer at 0.005. The tension level is that layer's level,
    // and 1.75 is the automatic factor for that strain.
    EXPECT_NEAR(r.strain_top, -0.002604, 2e-6);
    EXPECT_NEAR(r.strain_layer_2, 0.005, 1e-6);
    EXPECT_NEAR(r.concrete_level, 0.0742, 5e-4);
    EXPECT_NEAR(r.tension_level, 0.55, 1e-9);
    EXPECT_NEAR(r.safety_factor, 1.75, 1e-9);

    SectionDesignResult mirrored;
    // Reversing the moment moves the same concrete strain from the top edge to the bottom edge.
    ASSERT_EQ(section_ultimate_design(s, 0.0, -200.0, 0.0, kIndependentLayers, mirrored), 0);
    EXPECT_NEAR(mirrored.strain_bottom, -0.002604, 2e-6);

    SectionDesignResult b35;
    StripSection s35 = design_beam(2);
    section_ultimate_design(s35, 0.0, 200.0, 0.0, kIndependentLayers, b35);
    EXPECT_NEAR(b35.strain_top, -0.001975, 2e-6);

    SectionDesignResult b15;
    StripSection s15 = design_beam(0);
    section_ultimate_design(s15, 0.0, 200.0, 0.0, kIndependentLayers, b15);
    // With the B15 concrete the steel stays at 0.003. That is still within the range where
    // safety_factor_for_strain gives 1.75.
    EXPECT_NEAR(b15.strain_layer_2, 0.003, 1e-6);
}

TEST(BendingDesign, TensionBetweenTheLayersFollowsTheLeverRule) {
    StripSection s = design_beam();
    SectionDesignResult r;
    // 300 of tension with no moment, and the axis 0.30 lies midway between 0.05 and 0.55. Each
    // layer therefore carries 150 and gets the same 5.25 cm², and no concrete is compressed, so
    // concrete_level is 0.
    ASSERT_EQ(section_ultimate_design(s, 300.0, 0.0, 0.0, kIndependentLayers, r), 0);
    EXPECT_NEAR(cm2(r.area_1), 5.25, 0.01);
    EXPECT_NEAR(cm2(r.area_2), 5.25, 0.01);
    EXPECT_EQ(r.concrete_level, 0.0);
}

TEST(BendingDesign, CompressionWithNegativeMomentIsTheTurnedDesign) {
    StripSection s = design_beam();
    SectionDesignResult down, up;
    ASSERT_LE(section_ultimate_design(s, -1000.0, -50.0, 0.0, kIndependentLayers, down), 0);
    ASSERT_LE(section_ultimate_design(s, -1000.0, 50.0, 0.0, kIndependentLayers, up), 0);
    // Flipping the sign of M under compression must swap the two layers exactly and mirror the top
    // strain to the bottom.
    EXPECT_NEAR(down.area_1, up.area_2, 1e-9);
    EXPECT_NEAR(down.area_2, up.area_1, 1e-9);
    EXPECT_NEAR(down.strain_top, up.strain_bottom, 1e-12);
}

TEST(BendingDesign, DesignedAreasReachTheRequiredFactor) {
    struct Case {
        double N, M, factor;
    };
    // A factor of 0.0 asks for the automatic factor; the two cases with 2.0 fix it.
    const Case cases[] = {{0.0, 200.0, 0.0},    {-500.0, 250.0, 0.0},  {-1500.0, 80.0, 0.0},
                          {400.0, 120.0, 0.0},  {-300.0, -150.0, 0.0}, {-800.0, 150.0, 2.0},
                          {-100.0, 200.0, 2.0}, {200.0, 0.0, 0.0},     {-2000.0, 20.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.N << ", " << c.M);
        StripSection s = design_beam();
        SectionDesignResult r;
        ASSERT_LE(section_ultimate_design(s, c.N, c.M, c.factor, kIndependentLayers, r), 0);
        const double areas[] = {r.area_1, r.area_2};
        const double levels[] = {s.layer1_level, s.layer2_level};
        UltimateState u;
        // The analysis gets the two layer areas at the section's own layer levels. The fourth
        // field, 0, is the same steel choice used in the other two-layer calls.
        ASSERT_EQ(ultimate_state_for_forces(s, {areas, levels, 2, 0}, c.N, c.M, u), 0);
        EXPECT_NEAR(u.factor, r.safety_factor, 0.005 * r.safety_factor);
    }
}

TEST(BendingDesign, AutomaticFactorFollowsTheSteelStrain) {
    struct Case {
        double eps, factor;
    };
    // The cases pin a linear blend. 0.0015 lies midway between 0 and 0.003, so its factor 1.925
    // lies midway between 2.1 and 1.75. Strains at or below 0 stay at 2.1, and strains at or above
    // 0.003 stay at 1.75.
    const Case cases[] = {{0.005, 1.75}, {0.003, 1.75}, {-0.0001, 2.1}, {0.0, 2.1}, {0.0015, 1.925}};
    for (const Case& c : cases) EXPECT_NEAR(safety_factor_for_strain(c.eps), c.factor, 1e-12) << c.eps;
}

// A search that always reports failure (1). With it, only a case that the kernel path settles
// without any search can return 0.
std::int32_t failing_search(const StripSection&, double, double, double, SectionDesignResult&) { return 1; }

TEST(BendingDesign, KernelPathCarriesACompressionUnreinforcedOrFails) {
    StripSection s = design_beam();
    SectionDesignResult r;
    // Under 1000 of compression the plain concrete resists 3150, so the factor is 3.15 with no
    // steel. At 5000 the failing search is reached, and its code 1 is passed on.
    EXPECT_EQ(design_two_layer_section(s, -1000.0, 0.0, 0.0, r, failing_search), 0);
    EXPECT_EQ(r.area_1, 0.0);
    EXPECT_EQ(r.area_2, 0.0);
    EXPECT_NEAR(r.safety_factor, 3.15, 1e-4);
    StripSection t = design_beam();
    SectionDesignResult q;
    EXPECT_EQ(design_two_layer_section(t, -5000.0, 0.0, 0.0, q, failing_search), 1);
}

TEST(BendingDesign, ZeroNormalForceNeverTakesTheClosedForm) {
    StripSection s = design_beam();
    SectionDesignResult r;
    // N = 0 goes to the kernel design, whose tables the section then records.
    ASSERT_EQ(design_two_layer_section(s, 0.0, 200.0, 0.0, r), 0);
    EXPECT_NE(s.flags & kKernelTablesBuilt, 0);
    EXPECT_NEAR(cm2(r.area_2), 14.71, 0.01);
}

}  // namespace

namespace {

TEST(EqualLayerDesign, CompressionCarriedByTheConcreteIsRaisedToTheMinimumRatio) {
    StripSection s = design_beam();
    SectionDesignResult plain;
    // With min_ratio left at 0, a compression the concrete carries alone gets no steel at all.
    ASSERT_EQ(section_ultimate_design(s, -1000.0, 0.0, 0.0, kEqualLayers, plain), 0);
    EXPECT_EQ(plain.area_total, 0.0);
    EXPECT_NEAR(plain.safety_factor, 3.15, 1e-4);

    s.min_ratio = 0.8;
    SectionDesignResult r;
    ASSERT_EQ(section_ultimate_design(s, -1000.0, 0.0, 0.0, kEqualLayers, r), 0);
    EXPECT_NEAR(cm2(r.area_1), 4.03, 0.01);
    EXPECT_NEAR(cm2(r.area_2), 4.03, 0.01);
    // 0.008 × 1800 cm² = 14.4 cm², the total whose pure-compression factor is 3.7548 in the state
    // test. Scaled by 2.1 / 3.7548 this gives about 8.05 cm², split as 4.03 per layer.
    EXPECT_NEAR(cm2(r.area_total), 0.008 * 2.1 / 3.7548 * 1800, 0.02);
    EXPECT_NE(r.flags & kMinimumReinforcementRaised, 0);
    EXPECT_NEAR(r.safety_factor, 3.488, 0.001);
}

// The designed reinforcement, analysed again, reaches the factor the design reports.
TEST(EqualLayerDesign, DesignedAreasOfEveryModeReachTheirFactor) {
    struct Case {
        const char* name;
        KorvenState state;
        std::int32_t mode;
        double inner_fraction;
        double N, M;
    };
    const Case cases[] = {
        {"equal layers, bending", rectangle(60, 30), kEqualLayers, 0, 0.0, 200.0},
        {"equal layers, compression and bending", rectangle(60, 30), kEqualLayers, 0, -800.0, 150.0},
        {"equal layers, negative moment", rectangle(60, 30), kEqualLayers, 0, -400.0, -180.0},
        {"equal layers, tension", rectangle(60, 30), kEqualLayers, 0, 300.0, 40.0},
        {"T-design_beam, equal layers", t_beam(60, 15, 30, 100), kEqualLayers, 0, -300.0, 250.0},
        {"circle", circle(30, 0), kRingBars, 0, -3000.0, 200.0},
        {"circle, bending", circle(30, 0), kRingBars, 0, 0.0, 150.0},
        {"ring, inner bars", circle(50, 30), kRingBars, 1.0, -6000.0, 600.0},
        {"ring, tension", circle(50, 30), kRingBars, 1.0, 500.0, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = build_parametric_section(c.state);
        // Circles keep the axis the builder placed; other forms get it at mid-height.
        if (c.state.section_type != kCircleOrRing) s->axis_level = s->height / 2;
        s->inner_bar_fraction = c.inner_fraction;
        SectionDesignResult r;
        ASSERT_LE(section_ultimate_design(*s, c.N, c.M, 0.0, c.mode, r), 0);
        ASSERT_GT(r.area_total, 0.0);
        std::vector<double> areas, levels;
        if (c.mode == kRingBars) {
            // The ring design is analysed as 32 equal bars on the outer radius, plus 32 on the
            // inner radius when inner_fraction is 1. The total area is spread evenly over all of
            // them.
            const int inner = c.inner_fraction == 1.0 ? 32 : 0;
            EXPECT_EQ(r.inner_outer_ratio, inner / 32.0);
            // 8·atan(1) = 2π, one full turn, so bar k of n sits at angle 2πk/n.
            const double full = 8.0 * std::atan(1.0);
            for (int k = 0; k < inner; ++k)
                levels.push_back(s->axis_level + s->ring_radius_2 * std::sin(k * full / inner));
            for (int k = 0; k < 32; ++k) levels.push_back(s->axis_level + s->ring_radius_1 * std::sin(k * full / 32));
            areas.assign(levels.size(), r.area_total / levels.size());
        } else {
            // In kEqualLayers mode both layers must get exactly the same area.
            EXPECT_DOUBLE_EQ(r.area_1, r.area_2);
            areas = {r.area_1, r.area_2};
            levels = {s->layer1_level, s->layer2_level};
        }
        UltimateState u;
        ASSERT_EQ(ultimate_state_for_forces(
                      *s, {areas.data(), levels.data(), static_cast<std::int32_t>(areas.size()), 1}, c.N, c.M, u),
                  0);
        EXPECT_NEAR(u.factor, r.safety_factor, 0.005 * r.safety_factor);
    }
}

}  // namespace

namespace {

TEST(MinimumReinforcement, SharesOfANeverDesignedSectionFollowTheMoment) {
    struct Case {
        std::int32_t mode;
        double M;
        bool first, second;  // which layers receive area
    };
    // In kIndependentLayers mode a positive moment puts the whole minimum into layer 2 and a
    // negative one into layer 1, while zero moment shares it. kEqualLayers always shares it
    // equally.
    const Case cases[] = {{kIndependentLayers, 60.0, false, true},
                          {kIndependentLayers, -60.0, true, false},
                          {kIndependentLayers, 0.0, true, true},
                          {kEqualLayers, 60.0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << ", " << c.M);
        StripSection s = design_beam();
        s.min_ratio = 0.8;
        double areas[] = {0.0, 0.0};
        const double levels[] = {s.layer1_level, s.layer2_level};
        SectionDesignResult r;
        // Here the areas start at zero and are raised in place. The flag on the result marks that
        // the minimum, not the forces, set them.
        EXPECT_EQ(raise_to_minimum_reinforcement(s, areas, levels, 0, 1, 2, -100.0, c.M, c.mode, 0.0, r), 0);
        EXPECT_EQ(areas[0] > 0.0, c.first);
        EXPECT_EQ(areas[1] > 0.0, c.second);
        if (c.first && c.second) {
            EXPECT_DOUBLE_EQ(areas[0], areas[1]);
        }
        EXPECT_NE(r.flags & kMinimumReinforcementRaised, 0);
    }
    // Enough reinforcement already: nothing changes.
    StripSection s = design_beam();
    s.min_ratio = 0.8;
    // 10 cm² per layer already meets the minimum, so neither the areas nor the flags change.
    double areas[] = {10e-4, 10e-4};
    const double levels[] = {s.layer1_level, s.layer2_level};
    SectionDesignResult r;
    EXPECT_EQ(raise_to_minimum_reinforcement(s, areas, levels, 0, 1, 2, -100.0, 60.0, 0, 0.0, r), 0);
    EXPECT_EQ(areas[0], 10e-4);
    EXPECT_EQ(r.flags, 0);
}

TEST(MinimumReinforcement, NoMinimumStepWithoutForces) {
    StripSection s = design_beam();
    s.min_ratio = 0.8;
    SectionDesignResult r;
    // With N and M both zero the design returns no steel, even though min_ratio is set.
    EXPECT_EQ(section_ultimate_design(s, 0.0, 0.0, 0.0, kIndependentLayers, r), 0);
    EXPECT_EQ(r.area_total, 0.0);
    EXPECT_EQ(r.flags, 0);
}

}  // namespace
