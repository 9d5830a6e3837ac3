/*
 * Tests the strain search for reinforced sections. Given a moment, a normal force, a moment factor
 * and reinforcement ratios (top, bottom, web), strain_state_given_reinforcement and
 * circle_strain_state write the top and bottom strains in per mille into a BendingResult. The
 * rectangle results are not compared with stored numbers alone: the test feeds the strains back
 * through the reference helpers and checks that the recomputed forces balance the loads. The
 * failure tests check that both strains carry the marker of the section kind. Each test builds its
 * section, core state and materials afresh from test_sections.h.
 */
#include "calc/memberdesign/strain_state.h"

#include <gtest/gtest.h>

#include <cmath>

#include "strain_reference.h"
#include "test_sections.h"

namespace calc::memberdesign {
namespace {

using mdtest::beam_core;
using mdtest::beam_materials;
using mdtest::beam_section;
using mdtest::circle_core;
using mdtest::circle_section;

// The ratio is taken on Ac = 0.18 m², so 20e-4 / 0.18 ≈ 0.0111. The solver turns it back into As_u
// = 0.0111 * 0.18 * 1e4 = 20 cm², which the tests check.
constexpr float kBottomRatio = 20.0e-4f / 0.18f;  // 20 cm² on the beam rectangle

// Axial force and moment about the bottom layer of the beam rectangle with the given layers
// (m²) under the plane top .. bottom (kN, kNm; tension positive).
std::pair<double, double> rectangle_forces(double As_o, double As_u, double top, double bottom) {
    const mdtest::Block block = mdtest::rectangle_block(0.3, 0.6, bottom, top);
    // 17500 and the two steel numbers below are the values beam_materials returns, so the check
    // uses the solver's own material data.
    const double D = 17500 * block.force;
    // For example, bottom 0.584 and top -0.370 give eu = 0.584 - 0.954 * 0.05 / 0.6 ≈ 0.505 at the
    // bottom layer.
    const double eu = bottom + (top - bottom) * 0.05 / 0.6;
    const double eo = bottom + (top - bottom) * 0.55 / 0.6;
    const double Fu = mdtest::steel_stress(eu, 210000, 420000) * As_u;
    const double Fo = mdtest::steel_stress(eo, 210000, 420000) * As_o;
    // Moments are taken about the bottom layer. Fu has no lever there. The top layer lies 0.5 m
    // above it, and the concrete resultant lies at block.height - 0.05.
    return {Fu + Fo - D, (block.height - 0.05) * D - 0.5 * Fo};
}

TEST(StrainState, CrackedRectangleMatchesTheHandValuesAndTheReference) {
    const SectionCoreState core = beam_core();
    BendingResult st;
    strain_state_given_reinforcement(core, beam_section(), beam_materials(), 100.0f, 0.0f, 0.999f,
                                     {0.0f, kBottomRatio, 0.0f}, st);
    EXPECT_NEAR(st.eps_o, -0.370, 0.01 * 0.370);
    EXPECT_NEAR(st.eps_u, 0.584, 0.01 * 0.584);
    // Curvature in 1/m: (0.584 + 0.370) / 0.6 * 1e-3 ≈ 1.59e-3.
    EXPECT_NEAR((st.eps_u - st.eps_o) / 0.6 * 1e-3, 1.591e-3, 0.01 * 1.591e-3);
    EXPECT_NEAR(st.As_u, 20.0f, 1e-3);
    EXPECT_EQ(st.As_o, 0.0f);
    const auto [n, m] = rectangle_forces(0.0, 20e-4, st.eps_o, st.eps_u);
    // The search stops at steps below 0.001 per mille, which leaves residuals below 1 kN.
    EXPECT_NEAR(n, 0.0, 0.5);
    EXPECT_NEAR(m, 0.999 * 100.0, 0.5);
}

TEST(StrainState, NegativeMomentGivesTheExchangedPairAtThePhysicalSides) {
    const SectionCoreState core = beam_core();
    BendingResult pos;
    BendingResult neg;
    strain_state_given_reinforcement(core, beam_section(), beam_materials(), 100.0f, 0.0f, 0.999f,
                                     {0.0f, kBottomRatio, 0.0f}, pos);
    strain_state_given_reinforcement(core, beam_section(), beam_materials(), -100.0f, 0.0f, 0.999f,
                                     {kBottomRatio, 0.0f, 0.0f}, neg);
    // The hogging case with the steel moved to the top is the exact mirror of the sagging case, so
    // the strains swap bit for bit.
    EXPECT_FLOAT_EQ(neg.eps_o, pos.eps_u);
    EXPECT_FLOAT_EQ(neg.eps_u, pos.eps_o);
    EXPECT_NEAR(neg.As_o, 20.0f, 1e-3);
    EXPECT_EQ(neg.As_u, 0.0f);
}

TEST(StrainState, WebReinforcementAndNormalForceEnterTheEquilibrium) {
    const SectionCoreState core = beam_core();
    BendingResult st;
    strain_state_given_reinforcement(core, beam_section(), beam_materials(), 120.0f, -300.0f, 1.0f,
                                     {5.0e-4f / 0.18f, kBottomRatio, 0.0f}, st);
    // ASSERT ends the test here if the search reported a failure value, so no forces are
    // recomputed from such a value.
    ASSERT_GT(st.eps_o, kStrainFailureTest);
    const auto [n, m] = rectangle_forces(5e-4, 20e-4, st.eps_o, st.eps_u);
    EXPECT_NEAR(n, -300.0, 0.5);
    // N = -300 acts at the centroid, 0.3 m up, which is 0.25 m above the bottom layer. About that
    // layer it adds 0.25 * 300 = 75 kNm to the 120 kNm.
    EXPECT_NEAR(m, 120.0 + 0.25 * 300.0, 0.5);

    BendingResult web;
    strain_state_given_reinforcement(core, beam_section(), beam_materials(), 120.0f, -300.0f, 1.0f,
                                     {5.0e-4f / 0.18f, kBottomRatio, 0.004f}, web);
    ASSERT_GT(web.eps_o, kStrainFailureTest);
    // Web steel stiffens the section: a smaller curvature.
    EXPECT_LT(web.eps_u - web.eps_o, st.eps_u - st.eps_o);
}

TEST(StrainState, FailuresGiveTheMarkers) {
    const SectionCoreState core = beam_core();
    struct Case {
        const char* name;
        float M, N;
        GivenReinforcement given;
    };
    // Each case is chosen to exceed one limit: tension with no top steel, yielding top steel,
    // moment capacity, or axial capacity.
    const Case cases[] = {
        {"tension about the bottom steel without top steel", 0.0f, 100.0f, {0.0f, kBottomRatio, 0.0f}},
        {"top steel yields in tension", 5.0f, 1000.0f, {5.0e-4f / 0.18f, 5.0e-4f / 0.18f, 0.0f}},
        {"moment beyond the capacity", 900.0f, 0.0f, {0.0f, kBottomRatio, 0.0f}},
        // The section takes 0.18 * 17500 + 20e-4 * 420000 = 3990 kN.
        {"compression beyond the capacity", 10.0f, -5000.0f, {0.0f, kBottomRatio, 0.0f}},
        // Its elastic strains start far beyond crushing, where no step changes the forces.
        {"compression far beyond the capacity", 10.0f, -200000.0f, {0.0f, kBottomRatio, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BendingResult st;
        strain_state_given_reinforcement(core, beam_section(), beam_materials(), c.M, c.N, 1.0f, c.given, st);
        // Both strains must carry the same strip marker, not just one of them.
        EXPECT_EQ(st.eps_o, kStripStateFailed);
        EXPECT_EQ(st.eps_u, kStripStateFailed);
        // The areas are written on the failure path too.
        EXPECT_NEAR(st.As_u, c.given.rho_u * 0.18f * 1e4f, 1e-3);
    }
}

TEST(StrainState, ZeroLoadGivesZeroStrainsAndLeavesTheAreas) {
    const SectionCoreState core = beam_core();
    // The first two initialisers are As_o and As_u, as the expectations show. A normal force of
    // 0.0005 with zero moment still counts as no load: the strains become zero and the areas stay
    // as passed.
    BendingResult st{7.0f, 8.0f, 1.0f, 1.0f};
    strain_state_given_reinforcement(core, beam_section(), beam_materials(), 0.0f, 0.0005f, 1.0f,
                                     {0.0f, kBottomRatio, 0.0f}, st);
    EXPECT_EQ(st.eps_o, 0.0f);
    EXPECT_EQ(st.eps_u, 0.0f);
    EXPECT_EQ(st.As_o, 7.0f);
    EXPECT_EQ(st.As_u, 8.0f);
}

TEST(StrainState, CircleFindsItsStateOrTheCircleMarker) {
    const RcSection s = circle_section(0.3f, 0.0f, 0.05f, 0.05f);
    const SectionCoreState core = circle_core(0.3f, 0.0f);
    // The ratio is 20 cm² over the full circle area π * 0.3², about 0.283 m², giving about
    // 0.00707.
    const float rho = 20.0e-4f / (3.14159265f * 0.09f);
    BendingResult st{3.0f, 4.0f, 0.0f, 0.0f};
    circle_strain_state(core, s, beam_materials(), 80.0f, -200.0f, 1.0f, {0.0f, rho, 0.0f}, st);
    ASSERT_GT(st.eps_o, kStrainFailureTest);
    EXPECT_LT(st.eps_o, 0.0f);
    EXPECT_GT(st.eps_u, 0.0f);
    // 0.25 is the radius less the 0.05 m cover, the radius at which the steel lies in the
    // reference.
    const auto [n, m] = mdtest::circle_forces(0.3, 0.25, 20e-4, st.eps_o, st.eps_u);
    EXPECT_NEAR(n, -200.0, 1.0);
    EXPECT_NEAR(m, 80.0, 0.5);
    EXPECT_EQ(st.As_o, 3.0f);  // areas of a circle are left as passed
    EXPECT_EQ(st.As_u, 4.0f);

    // By symmetry a negative moment swaps the edges.
    BendingResult neg;
    circle_strain_state(core, s, beam_materials(), -80.0f, -200.0f, 1.0f, {0.0f, rho, 0.0f}, neg);
    EXPECT_FLOAT_EQ(neg.eps_o, st.eps_u);
    EXPECT_FLOAT_EQ(neg.eps_u, st.eps_o);

    BendingResult over;
    // The general entry, handed the circle section, answers with the circle marker, not the strip
    // marker.
    strain_state_given_reinforcement(core, s, beam_materials(), 600.0f, 0.0f, 1.0f, {0.0f, rho, 0.0f}, over);
    EXPECT_EQ(over.eps_o, kCircleStateFailed);
    EXPECT_EQ(over.eps_u, kCircleStateFailed);
}

}  // namespace
}  // namespace calc::memberdesign
