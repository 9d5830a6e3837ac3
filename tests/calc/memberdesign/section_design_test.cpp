/*
 * Tests bending design of circles and the minimum reinforcement step on the shared test sections.
 * The circle results are checked for equilibrium with the factored load using the sliced reference
 * `circle_forces`. `minimum_reinforcement_step` changes the design result in place and records the
 * designed areas in `SectionCoreState`. The rows show which flags, strain states and load cases
 * raise, redistribute or leave the reinforcement alone.
 */
#include "calc/memberdesign/section_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "strain_reference.h"
#include "test_sections.h"

namespace calc::memberdesign {
namespace {

using mdtest::beam_core;
using mdtest::beam_materials;
using mdtest::beam_section;
using mdtest::circle_core;
using mdtest::circle_section;

TEST(CircleDesign, BendingDesignIsInEquilibriumWithTheFactoredLoad) {
    const RcSection s = circle_section(0.3f, 0.0f, 0.05f, 0.05f);
    SectionCoreState core = circle_core(0.3f, 0.0f);
    struct Case {
        float M, N;
    };
    for (const Case c : {Case{100.0f, 0.0f}, Case{150.0f, -300.0f}}) {
        SCOPED_TRACE(c.M);
        // A solid circle puts all its bars in `As_u`; `As_o` stays 0.
        const BendingResult r = circle_bending_design(core, s, beam_materials(), c.M, c.N, 0.0f);
        ASSERT_GT(r.As_u, 0.0f);
        ASSERT_FALSE(is_no_result(r.eps_o));
        EXPECT_EQ(r.As_o, 0.0f);
        // Strain at the lowest bar: the ring of radius 0.25 reaches 0.55 down the 0.6 diameter.
        const double tension_bars = r.eps_o + (r.eps_u - r.eps_o) * 0.55 / 0.6;
        // The same safety factor rule that `safety_factor` is tested against, taken at the tension
        // bars.
        const double g = tension_bars >= 3 ? 1.75 : 2.1 - 0.35 * std::max(tension_bars, 0.0) / 3;
        // The reference wants the bar area in m², so cm² are scaled by 1e-4.
        const auto [n, m] = mdtest::circle_forces(0.3, 0.25, r.As_u * 1e-4, r.eps_o, r.eps_u);
        // The added 100 in the tolerance keeps it nonzero for the N = 0 case.
        EXPECT_NEAR(n, g * c.N, 0.01 * g * (std::fabs(c.N) + 100));
        EXPECT_NEAR(m, g * c.M, 0.01 * g * c.M);
        EXPECT_GT(core.z, 0.0f);
        EXPECT_GT(core.compression_width, 0.0f);
    }
}

TEST(CircleDesign, TensionBeyondYieldGoesToTheBarsAlone) {
    const RcSection s = circle_section(0.3f, 0.0f, 0.05f, 0.05f);
    SectionCoreState core = circle_core(0.3f, 0.0f);
    const BendingResult r = circle_bending_design(core, s, beam_materials(), 0.0f, 500.0f, 0.0f);
    // Pure tension of 500 kN needs 1.75·500/420000 m² = 20.8 cm², with both edges at 5 per mille
    // and the lever arm equal to the bar radius 0.25.
    EXPECT_NEAR(r.As_u, 1.75 * 500 / 420000.0 * 1e4, 1e-3);
    EXPECT_EQ(r.eps_o, 5.0f);
    EXPECT_EQ(r.eps_u, 5.0f);
    EXPECT_NEAR(core.z, 0.25, 1e-6);

    // A ring with inner bars shares the bars by the radii of the two rings.
    const RcSection ring = circle_section(0.5f, 0.3f, 0.05f, 0.05f);
    SectionCoreState ring_core = circle_core(0.5f, 0.3f);
    const BendingResult rr = circle_bending_design(ring_core, ring, beam_materials(), 0.0f, 500.0f, 0.0f);
    EXPECT_NEAR(rr.As_u + rr.As_o, 1.75 * 500 / 420000.0 * 1e4, 1e-3);
    // With covers of 0.05 the ring's bars lie at radii 0.45 and 0.35, and the area is split in
    // that ratio.
    EXPECT_NEAR(rr.As_o / rr.As_u, 0.35 / 0.45, 1e-4);
}

TEST(CircleDesign, CompressedColumnGetsEightPerMilleOfItsRequiredPart) {
    const RcSection s = circle_section(0.3f, 0.0f, 0.05f, 0.05f);
    struct Case {
        float N;
        double As;
    };
    for (const Case c : {Case{-1500.0f, 12.5}, Case{-500.0f, 4.45}}) {
        SCOPED_TRACE(c.N);
        SectionCoreState core = circle_core(0.3f, 0.0f);
        // The compression-member flag sends the circle through `rc_bending_design`.
        const BendingResult r = rc_bending_design(core, s, beam_materials(), 10.0f, c.N, 0.0f, kCompressionMember);
        EXPECT_NEAR(r.As_u, c.As, 0.02 * c.As);
        EXPECT_EQ(core.required_bottom >= 0.0f, true);
    }
}

TEST(MinimumReinforcement, BeamGetsTheMinimumOfItsClassAndGrade) {
    SectionCoreState core = beam_core();
    const BendingResult small = rc_bending_design(core, beam_section(), beam_materials(), 10.0f, 0.0f, 0.0f, 0);
    // Precondition: the design is below the minimum, so the step below must raise it.
    ASSERT_LT(small.As_u, 1.7225f);

    BendingResult raised = small;
    minimum_reinforcement_step(core, beam_section(), beam_materials(), 10.0f, 0.0f, raised, 0.0f, 0);
    EXPECT_NEAR(raised.As_u, 25.0 / 500.0 * 0.0054 / 0.3 / 9.5 / 0.55 * 1e4, 1e-4);
    EXPECT_NEAR(raised.As_u, 1.7225, 1e-3);
    EXPECT_EQ(raised.As_o, small.As_o);
    // The core keeps the area from the design before the minimum was applied.
    EXPECT_EQ(core.required_bottom, small.As_u);

    BendingResult kept = small;
    // `kNoMinimumRules` leaves both layers as designed.
    minimum_reinforcement_step(core, beam_section(), beam_materials(), 10.0f, 0.0f, kept, 0.0f, kNoMinimumRules);
    EXPECT_EQ(kept.As_u, small.As_u);
    EXPECT_EQ(kept.As_o, small.As_o);

    // A negative moment raises the top layer instead.
    BendingResult top{0.5f, 0.0f, 5.0f, -1.0f};
    minimum_reinforcement_step(core, beam_section(), beam_materials(), -10.0f, 0.0f, top, 0.0f, 0);
    EXPECT_NEAR(top.As_o, 1.7225, 1e-3);
    EXPECT_EQ(top.As_u, 0.0f);
}

TEST(MinimumReinforcement, NoResultAndWholeTensionAreLeftAlone) {
    SectionCoreState core = beam_core();
    BendingResult marker = no_result();
    minimum_reinforcement_step(core, beam_section(), beam_materials(), 10.0f, -100.0f, marker, 0.0f,
                               kCompressionMember);
    // A no-result marker stays a marker even with the compression-member rules.
    EXPECT_EQ(marker.As_u, kNoResult);
    EXPECT_EQ(marker.As_o, kNoResult);

    BendingResult tension{1.0f, 1.0f, 5.0f, 5.0f};
    // Both edges at 5 per mille mean the whole section is in tension; the area is kept.
    minimum_reinforcement_step(core, beam_section(), beam_materials(), 1.0f, 100.0f, tension, 0.0f, 0);
    EXPECT_EQ(tension.As_u, 1.0f);
}

TEST(MinimumReinforcement, CompressionMemberRules) {
    // Centric column with 0.3 % each: raised to 0.4 % each and redesigned on the reduced width
    // b' = 2.1·|N| / (h·(βR + 0.8 %·βS)) that carries the load at -2 per mille.
    SectionCoreState core = beam_core();
    BendingResult centric{5.4f, 5.4f, -2.0f, -2.0f};
    minimum_reinforcement_step(core, beam_section(), beam_materials(), 0.0f, -1000.0f, centric, 0.0f,
                               kCompressionMember);
    // Reduced width = 2100/(0.6·(17500 + 3360)) = 0.168 m, giving 0.004·0.168·0.6 m² = 4.03 cm²
    // per layer.
    const double reduced = 2.1 * 1000 / (0.6 * (17500 + 0.008 * 420000));
    EXPECT_NEAR(centric.As_o, 0.004 * reduced * 0.6 * 1e4, 0.01 * 0.004 * reduced * 0.6 * 1e4);
    EXPECT_NEAR(centric.As_u, centric.As_o, 1e-3 * centric.As_o);

    // A load that needs less than 1/20 of the width gives no reinforcement.
    BendingResult tiny{5.4f, 5.4f, -2.0f, -2.0f};
    // 10 kN needs a width of about 0.0017 m, below 0.3/20 = 0.015 m, so both layers drop to zero.
    minimum_reinforcement_step(core, beam_section(), beam_materials(), 0.0f, -10.0f, tiny, 0.0f, kCompressionMember);
    EXPECT_EQ(tiny.As_o, 0.0f);
    EXPECT_EQ(tiny.As_u, 0.0f);

    // 0.5 % bottom, 0.1 % top under a positive moment: top = 0.8 % of Ac minus the bottom, the
    // ratio of the two kept on the reduced section.
    BendingResult eccentric{1.8f, 9.0f, -3.0f, -0.5f};
    minimum_reinforcement_step(core, beam_section(), beam_materials(), 20.0f, -1500.0f, eccentric, 0.0f,
                               kCompressionMember);
    ASSERT_GT(eccentric.As_u, 0.0f);
    ASSERT_FALSE(is_no_result(eccentric.As_u));
    EXPECT_NEAR(eccentric.As_o / eccentric.As_u, (14.4 - 9.0) / 9.0, 1e-3);
    // The core records the areas from before the step.
    EXPECT_EQ(core.required_top, 1.8f);
    EXPECT_EQ(core.required_bottom, 9.0f);

    // Enough reinforcement: nothing changes.
    BendingResult enough{9.0f, 9.0f, -3.0f, -1.0f};
    minimum_reinforcement_step(core, beam_section(), beam_materials(), 20.0f, -1500.0f, enough, 0.0f,
                               kCompressionMember);
    EXPECT_EQ(enough.As_o, 9.0f);
    EXPECT_EQ(enough.As_u, 9.0f);
}

}  // namespace
}  // namespace calc::memberdesign
