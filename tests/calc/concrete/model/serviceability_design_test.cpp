/*
 * Tests serviceability_design, the crack check that sizes the bottom and top reinforcement layers
 * of a section for a list of force rows. Each test builds a CrackCheck: a design state with the
 * mode, per-layer limits and one ForceRow per given normal force and moment, then calls run with
 * start areas. Afterwards the test reads the return code, the layer areas As, crack_As and min_As,
 * and the steel stress sigma_max. A failed check returns 1 and sets As[0] to -1. The cases cover a
 * missing restraint, missing limits, several rows in either order, minimum reinforcement, failed
 * requests, circles and the general-section switch.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "calc/concrete/model/crack_rules.h"
#include "calc/concrete/model/serviceability_design.h"
#include "state_fixture.h"

namespace {

using namespace modeltest;

// A crack check of the given mode with the given bar diameters (or admissible strains) per
// layer, by default on a 30 × 60 rectangle of B25 and BSt 500 S with 5 cm edge distances.
struct CrackCheck {
    KorvenState state;
    CrackLayers layers;

    // bottom and top go into grenzstab, which the mode reads as a bar diameter or as an admissible
    // strain. Each {N, M} pair becomes a ForceRow with g = 1.
    CrackCheck(std::int32_t modus, double bottom, double top, std::initializer_list<std::array<double, 2>> rows,
               KorvenState section = rectangle(60, 30))
        : state(std::move(section)) {
        state.riss = 1;
        state.modus = modus;
        // Without restraint there is no minimum reinforcement, so tests that need min_As switch k0
        // to kBendingRestraint.
        state.k0 = kNoRestraint;
        state.zeile = 1;
        state.kzt = 1.0;
        // FailedMinimumRequestEndsTheCheck sets this to 0.0 to make the minimum request fail.
        state.wcal = 0.25;
        state.grenzstab = {bottom, top};
        for (const auto& nm : rows) {
            ForceRow F;
            F.g = 1.0;
            F.N = nm[0];
            F.M = nm[1];
            state.rows.push_back(F);
        }
        // The count and the result slots are kept in step with rows, so every row has a result to
        // write into.
        state.row_count = static_cast<std::int32_t>(state.rows.size());
        state.results.resize(state.rows.size());
    }
    // Only the first two As slots are used; the other two stay zero. layers holds the design's
    // output after the call.
    std::int32_t run(double bottom_area, double top_area = 0.0) {
        layers.As = {bottom_area, top_area, 0.0, 0.0};
        return serviceability_design(state, ServiceSection{}, 2, layers, state.driver_vectors);
    }
};

// With no restraint, the start areas come back unchanged and crack_As stays 0. The preset
// sigma_max of 7 is cleared to 0, so the design resets it even when nothing is checked.
TEST(ServiceabilityDesign, NothingToCheckWithoutRestraintAndReinforcement) {
    CrackCheck c(kSteelStrainMode, 2.0, 2.0, {{0.0, 100.0}});
    c.state.sigma_max[0] = 7.0;
    EXPECT_EQ(c.run(0.03, 0.02), 0);
    EXPECT_EQ(c.layers.As[0], 0.03);
    EXPECT_EQ(c.layers.As[1], 0.02);
    EXPECT_EQ(c.layers.crack_As[0], 0.0);
    EXPECT_EQ(c.state.sigma_max[0], 0.0);
}

// Zero limits leave nothing to size, so crack_As takes over the bottom start area 14.71 and no
// stress is recorded.
TEST(ServiceabilityDesign, NoLimitsGiveTheStartReinforcement) {
    CrackCheck c(kBarDiameterMode, 0.0, 0.0, {{0.0, 300.0}});
    EXPECT_EQ(c.run(14.71, 2.0), 0);
    EXPECT_EQ(c.layers.crack_As[0], 14.71);
    EXPECT_EQ(c.layers.As[0], 14.71);
    EXPECT_EQ(c.layers.As[1], 2.0);
    EXPECT_EQ(c.state.sigma_max[0], 0.0);
}

TEST(ServiceabilityDesign, SameReinforcementTakesTheLargerSteelStress) {
    // Both row orders are run, so the result must not depend on which row comes first.
    for (bool larger_first : {false, true}) {
        CrackCheck c(kBarDiameterMode, 20.0, 0.0, {{0.0, 80.0}, {0.0, 100.0}});
        if (larger_first) std::swap(c.state.rows[0], c.state.rows[1]);
        EXPECT_EQ(c.run(14.71), 0);
        EXPECT_EQ(c.layers.As[0], 14.71);
        // The larger moment of 100 governs, giving about 141.8. limit_values is expected as
        // 28·60/50 = 33.6.
        EXPECT_NEAR(c.state.sigma_max[0], 141.8, 0.2) << larger_first;
        EXPECT_NEAR(c.layers.limit_values[0], 28 * 60.0 / 50, 1e-9);
        EXPECT_EQ(c.layers.bar_spacing[0], 25.0);
    }
}

TEST(ServiceabilityDesign, LaterRowNeedingLessDoesNotLowerTheReinforcement) {
    // On its own, the row with M = 200 needs more than the start area of 14.71.
    CrackCheck alone(kSteelStrainMode, 0.5, 0.0, {{0.0, 200.0}});
    ASSERT_EQ(alone.run(14.71), 0);
    ASSERT_GT(alone.layers.As[0], 14.71);
    // Adding a lighter row with M = 50 after it must leave As, crack_As and sigma_max at the
    // single-row values.
    CrackCheck both(kSteelStrainMode, 0.5, 0.0, {{0.0, 200.0}, {0.0, 50.0}});
    ASSERT_EQ(both.run(14.71), 0);
    EXPECT_EQ(both.layers.As[0], alone.layers.As[0]);
    EXPECT_EQ(both.layers.crack_As[0], alone.layers.As[0]);
    EXPECT_EQ(both.state.sigma_max[0], alone.state.sigma_max[0]);
}

// Bending restraint gives min_As ≈ 3.057 in both layers. The bottom layer keeps 14.71 because it
// is larger. The top layer, started at 0, is raised to the minimum while its crack_As stays 0.
TEST(ServiceabilityDesign, MinimumReinforcementRaisesTheResult) {
    CrackCheck c(kBarDiameterMode, 12.0, 12.0, {{0.0, 100.0}});
    c.state.k0 = kBendingRestraint;
    EXPECT_EQ(c.run(14.71, 0.0), 0);
    EXPECT_NEAR(c.layers.min_As[0], 3.057, 0.0005);
    EXPECT_NEAR(c.layers.min_As[1], 3.057, 0.0005);
    EXPECT_EQ(c.layers.crack_As[0], 14.71);
    EXPECT_EQ(c.layers.crack_As[1], 0.0);
    EXPECT_EQ(c.layers.As[0], 14.71);
    EXPECT_NEAR(c.layers.As[1], 3.057, 0.0005);
}

// A crack-width mode with wcal 0 under restraint fails the minimum request: the call returns 1,
// As[0] becomes -1, and min_As and crack_As stay 0.
TEST(ServiceabilityDesign, FailedMinimumRequestEndsTheCheck) {
    CrackCheck c(kCrackWidthHeft400, 16.0, 16.0, {{0.0, 100.0}});
    c.state.k0 = kBendingRestraint;
    c.state.wcal = 0.0;
    EXPECT_EQ(c.run(14.71), 1);
    EXPECT_EQ(c.layers.As[0], -1.0);
    EXPECT_EQ(c.layers.min_As[0], 0.0);
    EXPECT_EQ(c.layers.crack_As[0], 0.0);
}

// A bar diameter of 40 lies outside the table, so the check fails with As[0] = -1.
TEST(ServiceabilityDesign, BarsBeyondTheTableFailTheCheck) {
    CrackCheck c(kBarDiameterMode, 40.0, 0.0, {{0.0, 100.0}});
    EXPECT_EQ(c.run(14.71), 1);
    EXPECT_EQ(c.layers.As[0], -1.0);
}

TEST(ServiceabilityDesign, CircleTakesTheMomentByItsSize) {
    double sigma[2] = {};
    for (int sign = 0; sign < 2; ++sign) {
        // The ring of radii 30 and 20 is loaded by +50 and -50.
        CrackCheck c(kSteelStrainMode, 2.0, 2.0, {{0.0, sign == 0 ? 50.0 : -50.0}}, circle(30, 20));
        EXPECT_EQ(c.run(10.0, 5.0), 0) << sign;
        sigma[sign] = c.state.sigma_max[0];
    }
    EXPECT_GT(sigma[0], 0.0);
    // Both signs must give the same positive stress, so the moment is taken by its size only.
    EXPECT_EQ(sigma[0], sigma[1]);
}

TEST(ServiceabilityDesign, GeneralSectionPathWithoutItsModelIsNotPossible) {
    CrackCheck c(kBarDiameterMode, 20.0, 0.0, {{0.0, 100.0}});
    // This global is shared by all tests. It is reset before any expectation is checked, so later
    // tests run on the parametric path again.
    korven_globals().korven_general_section = 1;
    const std::int32_t result = c.run(14.71);
    korven_globals().korven_general_section = 0;
    EXPECT_EQ(result, 1);
    EXPECT_EQ(c.layers.As[0], -1.0);
}

}  // namespace
