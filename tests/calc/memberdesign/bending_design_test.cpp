/*
 * Checks rc_bending_design on the 0.3 x 0.6 test rectangle against reference_design, an
 * independent limit-strain design, and against hand values. The cases cover both limit stages,
 * compression steel, mirrored moments, centric tension, no load, a user safety factor and
 * compression members. The core state is passed by reference and receives the lever arm z. Later
 * tests check the markers kNoResult and kStripStateFailed from unknown section types and unsettled
 * searches, and the compression steel stress helper.
 */
#include "calc/memberdesign/bending_design.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/memberdesign/crack_control.h"
#include "calc/memberdesign/section_design.h"
#include "calc/memberdesign/shear_design.h"
#include "calc/memberdesign/strain_state.h"
#include "strain_reference.h"
#include "test_sections.h"

namespace calc::memberdesign {
namespace {

using mdtest::beam_core;
using mdtest::beam_materials;
using mdtest::beam_section;

// The limit-strain design of the test rectangle by the independent reference: the steel at 5
// per mille while the concrete can carry the moment, else the concrete at -3.5 per mille.
struct ReferenceDesign {
    // Edge strains in per mille. As_u is the concrete force over the steel strength 420000, times
    // 1e4. z is the block height less the cover.
    double eps_top, eps_bottom, As_u, z;
};

ReferenceDesign reference_design(double M) {
    // d is the depth of the bottom layer, 0.55. Ms is the moment with the factor 1.75.
    const double b = 0.3, h = 0.6, au = 0.05, d = h - au, Ms = 1.75 * M;
    const auto at_plane = [&](double top, double bottom) {
        const mdtest::Block block = mdtest::rectangle_block(b, h, bottom, top);
        // The concrete force is the block force times 17500. Its lever arm is the block height
        // less au.
        const double D = 17500 * block.force;
        return std::pair{D, block.height - au};
    };
    const auto stage1 = [&](double ec) {
        // The bottom strain is chosen so the plane gives 5 at depth d, from ec + (eb - ec) * d / h
        // = 5.
        const auto [D, z] = at_plane(ec, ec + (5 - ec) * h / d);
        return D * z - Ms;
    };
    // If a top strain of -3.5 with steel at 5 already carries Ms, stage 1 applies and the top
    // strain is bisected up to -0.01.
    if (stage1(-3.5) >= 0) {
        const double ec = mdtest::bisect(stage1, -3.5, -0.01);
        const double eb = ec + (5 - ec) * h / d;
        const auto [D, z] = at_plane(ec, eb);
        return {ec, eb, D / 420000 * 1e4, z};
    }
    const auto stage2 = [&](double eb) {
        const auto [D, z] = at_plane(-3.5, eb);
        return D * z - Ms;
    };
    // The top is held at -3.5. The bracket puts the steel strain at depth d between 3 and 5: eb =
    // -3.5 + (es + 3.5) * h / d.
    const double eb = mdtest::bisect(stage2, 6.5 * h / d - 3.5, 8.5 * h / d - 3.5);
    const auto [D, z] = at_plane(-3.5, eb);
    return {-3.5, eb, D / 420000 * 1e4, z};
}

TEST(BendingDesign, StageOneMatchesTheReferenceAndTheHandValues) {
    SectionCoreState core = beam_core();
    const BendingResult r = rc_bending_design(core, beam_section(), beam_materials(), 150.0f, 0.0f, 0.0f, 0);
    const ReferenceDesign ref = reference_design(150);
    // In stage 1 the steel is at 5. The bottom edge strain extrapolates the plane over the 0.05
    // cover: 5 + (5 + 1.95) * 0.05 / 0.55.
    EXPECT_NEAR(r.eps_o, -1.950, 0.005 * 1.950);
    EXPECT_NEAR(r.eps_u, 5.0 + (5.0 + 1.950) * 0.05 / 0.55, 0.01);
    EXPECT_NEAR(r.As_u, 12.69, 0.005 * 12.69);
    EXPECT_NEAR(r.As_u, ref.As_u, 0.005 * ref.As_u);
    EXPECT_NEAR(r.eps_o, ref.eps_top, 0.005 * std::fabs(ref.eps_top));
    EXPECT_EQ(r.As_o, 0.0f);
    EXPECT_NEAR(core.z, 0.4924, 0.005 * 0.4924);
    EXPECT_NEAR(core.z, ref.z, 0.005 * ref.z);
}

TEST(BendingDesign, StageTwoHoldsTheConcreteAtItsLimit) {
    SectionCoreState core = beam_core();
    const BendingResult r = rc_bending_design(core, beam_section(), beam_materials(), 300.0f, 0.0f, 0.0f, 0);
    const ReferenceDesign ref = reference_design(300);
    // Steel strain at depth 0.55, interpolated between the edge strains. 3.21 is below 5, so the
    // concrete limit governs.
    const float steel = r.eps_o + (r.eps_u - r.eps_o) * 0.55f / 0.6f;
    EXPECT_EQ(r.eps_o, -3.5f);
    EXPECT_NEAR(steel, 3.21, 0.005 * 3.21);
    EXPECT_NEAR(r.As_u, 29.02, 0.005 * 29.02);
    EXPECT_NEAR(r.As_u, ref.As_u, 0.005 * ref.As_u);
    EXPECT_EQ(r.As_o, 0.0f);
}

TEST(BendingDesign, LargeMomentNeedsCompressionReinforcement) {
    SectionCoreState core = beam_core();
    const BendingResult r = rc_bending_design(core, beam_section(), beam_materials(), 350.0f, 0.0f, 0.0f, 0);
    // At 350 the concrete alone cannot carry the moment, so top steel of 3.59 appears.
    EXPECT_NEAR(r.As_o, 3.59, 0.005 * 3.59);
    EXPECT_NEAR(r.As_u, 33.55, 0.005 * 33.55);
}

TEST(BendingDesign, NegativeMomentMirrorsTheDesign) {
    SectionCoreState pos = beam_core();
    SectionCoreState neg = beam_core();
    const BendingResult p = rc_bending_design(pos, beam_section(), beam_materials(), 150.0f, 0.0f, 0.0f, 0);
    const BendingResult n = rc_bending_design(neg, beam_section(), beam_materials(), -150.0f, 0.0f, 0.0f, 0);
    // A negative moment swaps the top and bottom results, with the same lever arm.
    EXPECT_FLOAT_EQ(n.As_o, p.As_u);
    EXPECT_FLOAT_EQ(n.As_u, p.As_o);
    EXPECT_FLOAT_EQ(n.eps_o, p.eps_u);
    EXPECT_FLOAT_EQ(n.eps_u, p.eps_o);
    EXPECT_FLOAT_EQ(neg.z, pos.z);
}

TEST(BendingDesign, CentricTensionSplitsTheForceOverBothLayers) {
    SectionCoreState core = beam_core();
    // 500 * 1.75 / 420000 * 1e4 = 20.83 in total, split into 10.42 per layer. Both edges are at 5,
    // and z is the layer distance 0.6 - 0.05 - 0.05.
    const BendingResult r = rc_bending_design(core, beam_section(), beam_materials(), 0.0f, 500.0f, 0.0f, 0);
    EXPECT_NEAR(r.As_u, 10.42, 0.005 * 10.42);
    EXPECT_NEAR(r.As_o, 10.42, 0.005 * 10.42);
    EXPECT_EQ(r.eps_o, 5.0f);
    EXPECT_EQ(r.eps_u, 5.0f);
    EXPECT_NEAR(core.z, 0.5, 1e-5);
}

TEST(BendingDesign, NoLoadGivesZerosWithTheDefaultLeverArm) {
    SectionCoreState core = beam_core();
    // Loads this small count as no load. The design is zero and z defaults to 0.875 * d.
    const BendingResult r = rc_bending_design(core, beam_section(), beam_materials(), 0.0005f, -0.0005f, 0.0f, 0);
    EXPECT_EQ(r.As_o, 0.0f);
    EXPECT_EQ(r.As_u, 0.0f);
    EXPECT_EQ(r.eps_o, 0.0f);
    EXPECT_EQ(r.eps_u, 0.0f);
    EXPECT_NEAR(core.z, 0.875 * 0.55, 1e-6);
}

TEST(BendingDesign, UserSafetyFactorReplacesTheCodeFactor) {
    SectionCoreState a = beam_core();
    SectionCoreState b = beam_core();
    // A user factor of 2.0 replaces 1.75, so it must match the code design of the moment scaled by
    // 2/1.75.
    const BendingResult with = rc_bending_design(a, beam_section(), beam_materials(), 150.0f, 0.0f, 2.0f, 0);
    const BendingResult code =
        rc_bending_design(b, beam_section(), beam_materials(), 150.0f * 2.0f / 1.75f, 0.0f, 0.0f, 0);
    EXPECT_NEAR(with.As_u, code.As_u, 1e-3 * code.As_u);
}

TEST(BendingDesign, CompressionMemberGetsTheSymmetricDesign) {
    // A large compression force with a moment: stage 3 would give more top than bottom steel.
    SectionCoreState core = beam_core();
    // Option -1 asks for the symmetric design, so top and bottom steel are equal.
    const BendingResult r = rc_bending_design(core, beam_section(), beam_materials(), 200.0f, -2500.0f, 0.0f, -1);
    ASSERT_FALSE(is_no_result(r.As_u));
    EXPECT_EQ(r.As_o, r.As_u);
    EXPECT_GT(r.As_u, 0.0f);
    // Equilibrium of the final plane by the reference: axial force and moment about the bottom
    // layer, both with the safety factor of the bottom-layer strain.
    const double top = r.eps_o, bottom = r.eps_u;
    mdtest::Block block = mdtest::rectangle_block(0.3, 0.6, bottom, top);
    // The compressed block cannot exceed the whole 0.18 section, whose centroid is at 0.3.
    if (block.force > 0.18) block = {0.18, 0.3};
    const double D = 17500 * block.force;
    const double As = r.As_u * 1e-4;
    const double e1 = top + (bottom - top) * 0.55 / 0.6;
    const double e2 = bottom + (top - bottom) * 0.55 / 0.6;
    // The factor is 2.1 for a compressed bottom layer and falls linearly to 1.75 at a steel strain
    // of 3.
    const double g = e1 < 0 ? 2.1 : (e1 < 3 ? 2.1 - 0.35 * e1 / 3 : 1.75);
    const double F1 = mdtest::steel_stress(e1, 210000, 420000) * As;
    const double F2 = mdtest::steel_stress(e2, 210000, 420000) * As;
    EXPECT_NEAR(F1 + F2 - D, g * -2500.0, 0.01 * g * 2500.0);
    // Moments about the bottom layer. The top layer is 0.5 away, and the axial force acts 0.3 -
    // 0.05 = 0.25 away.
    EXPECT_NEAR((block.height - 0.05) * D - 0.5 * F2, g * (200.0 + 0.25 * 2500.0), 0.01 * g * 825.0);
}

TEST(BendingDesign, UnknownSectionTypeGivesTheMarkersAtOnce) {
    SectionCoreState core = beam_core();
    RcSection s = beam_section();
    s.type = 7;
    s.nstrips = kUnknownSectionStrips;
    const BendingResult r = rc_bending_design(core, s, beam_materials(), 150.0f, 0.0f, 0.0f, 0);
    EXPECT_EQ(r.As_o, kNoResult);
    EXPECT_EQ(r.As_u, kNoResult);
    EXPECT_EQ(r.eps_o, kNoResult);
    EXPECT_EQ(r.eps_u, kNoResult);

    BendingResult state{3.0f, 4.0f, 0.0f, 0.0f};
    // With an unknown type, the strain state returns kStripStateFailed for both strains. Shear and
    // crack design return kNoResult.
    strain_state_given_reinforcement(core, s, beam_materials(), 100.0f, 0.0f, 0.999f, {0.0f, 0.01f, 0.0f}, state);
    EXPECT_EQ(state.eps_o, kStripStateFailed);
    EXPECT_EQ(state.eps_u, kStripStateFailed);

    ShearParameters shear;
    shear.type = 1;
    EXPECT_EQ(shear_design(core, s, shear, 150.0f, 0.0f, 150.0f).as_q, kNoResult);

    CrackParameters crack;
    crack.ds = 20.0f;
    crack.area = 0.18f;
    const CrackResult c = crack_min_reinforcement(core, s, crack, 150.0f, 0.0f);
    EXPECT_EQ(c.As_o, kNoResult);
    EXPECT_EQ(c.As_u, kNoResult);
}

TEST(BendingDesign, SearchThatCannotSettleGivesTheMarker) {
    // A grossly overloaded column: the symmetric design needs a mechanical ratio that its
    // limited steps cannot reach within the iteration limit.
    SectionCoreState core = beam_core();
    // N of -200000 is far beyond what the section can take, so the symmetric search gives the
    // markers.
    const BendingResult r = rc_bending_design(core, beam_section(), beam_materials(), 100.0f, -200000.0f, 0.0f, -1);
    EXPECT_EQ(r.As_o, kNoResult);
    EXPECT_EQ(r.As_u, kNoResult);
    EXPECT_EQ(r.eps_o, kNoResult);
    EXPECT_EQ(r.eps_u, kNoResult);
}

TEST(BendingDesign, CompressionSteelStressIsElasticUpToTheGrade) {
    // Stress is the strain magnitude times 210, capped at 420. The strain is taken at 0.05 from
    // the top of the linear plane over 0.6.
    EXPECT_FLOAT_EQ(compression_steel_stress(-3.5f, 3.0f, 0.05f, 0.05f, 0.6f, 420000.0f),
                    std::fabs(-3.5f + 6.5f * 0.05f / 0.6f) * 210.0f > 420.0f
                        ? 420.0f
                        : std::fabs(-3.5f + 6.5f * 0.05f / 0.6f) * 210.0f);
    EXPECT_FLOAT_EQ(compression_steel_stress(-3.5f, -3.5f, 0.05f, 0.05f, 0.6f, 420000.0f), 420.0f);
    EXPECT_FLOAT_EQ(compression_steel_stress(-1.0f, -1.0f, 0.05f, 0.05f, 0.6f, 420000.0f), 210.0f);
}

}  // namespace
}  // namespace calc::memberdesign
