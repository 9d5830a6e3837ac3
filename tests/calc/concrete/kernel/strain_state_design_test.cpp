#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "calc/concrete/kernel/design.h"
#include "calc/concrete/kernel/entries.h"
#include "calc/concrete/kernel/korven_common.h"
#include "calc/concrete/kernel/layered.h"
#include "calc/concrete/kernel/resultants.h"
#include "section_fixture.h"

namespace {

using namespace calc::concrete::kernel;
using kerneltest::Bar;
using Results = std::array<double, kResultCount>;

using kerneltest::rectangle_with_bars;

std::int32_t compute(std::int32_t mode, std::vector<double> values, std::array<std::int32_t, 4> control,
                     Results& result) {
    values.resize(6, 0.0);
    return korven_compute(mode, values, control, result);
}

TEST(StrainState, ThePlaneReproducesTheForcesItCameFrom) {
    const std::vector<Bar> bars{{0, -0.20, 5e-4}, {0.1, 0.20, 10e-4}, {-0.1, 0.20, 10e-4}};
    struct Case {
        double n, my, mz;
    } cases[] = {{0, 100, 0}, {-800, 150, 10}, {-1500, 0, 0}, {300, 60, -15}, {-200, -90, 20}};
    for (const auto& k : cases) {
        KorvenCommon& c = rectangle_with_bars(bars);
        Results r{};
        ASSERT_EQ(compute(kModeStrainState, {k.n, k.my, k.mz}, {0, -1, 0, 0}, r), 0);
        ASSERT_EQ(korven_error_word(), 0) << k.n << " " << k.my;
        const double scale = std::max({1.0, std::fabs(k.n), std::fabs(k.my), std::fabs(k.mz)});
        EXPECT_NEAR(r[3], k.n, 2e-4 * scale) << k.n << " " << k.my;
        EXPECT_NEAR(r[4], k.my, 2e-4 * scale) << k.n << " " << k.my;
        EXPECT_NEAR(r[5], k.mz, 2e-4 * scale) << k.n << " " << k.my;
        // The plane of results 13..15 gives the same resultants when integrated again.
        c.eps0 = r[12];
        c.deps_dy = r[13];
        c.deps_dz = r[14];
        double n = 0, my = 0, mz = 0;
        std::int32_t ierr = 0;
        spareq(-1, 2, 0, kNoLimitState, n, my, mz, ierr);
        EXPECT_NEAR(n, r[3], 1e-9 * scale);
        EXPECT_NEAR(my, r[4], 1e-9 * scale);
        EXPECT_GT(r[6], 0.0);  // DM/DK of a section that carries its action
    }
}

TEST(StrainState, BendingStiffnessOfTheElasticRangeIsTheSecantOfSmallMoments) {
    // Small moment, cracked section: DM/DK equals the moment change per curvature change.
    rectangle_with_bars({{0, 0.20, 10e-4}});
    Results a{}, b{};
    ASSERT_EQ(compute(kModeStrainState, {0, 20.0}, {0, -1, 0, 0}, a), 0);
    rectangle_with_bars({{0, 0.20, 10e-4}});
    ASSERT_EQ(compute(kModeStrainState, {0, 20.2}, {0, -1, 0, 0}, b), 0);
    const double secant = 0.2 / (b[14] - a[14]);
    EXPECT_NEAR(a[6], secant, 0.02 * secant);
}

TEST(StrainState, AnActionBeyondTheResistanceIsRefusedWithoutIteration) {
    rectangle_with_bars({{0, 0.20, 10e-4}});
    Results r{};
    r.fill(7.0);
    ASSERT_EQ(compute(kModeStrainState, {0, 250.0, 0}, {0, -1, 0, 0}, r), 0);
    EXPECT_EQ(korven_error_word(), 1);
    EXPECT_EQ(r[0], 0.0);  // the request
    EXPECT_EQ(r[1], 250.0);
    EXPECT_EQ(r[3], 0.0);  // no result part
    EXPECT_EQ(r[6], 0.0);
    EXPECT_EQ(r[12], 0.0);
}

TEST(StrainState, AnActionOnTheResistanceIsMovedOntoIt) {
    rectangle_with_bars({{0, 0.20, 10e-4}});
    Results r{};
    // MY_u = 198.904 for N = 0; 0.998 of it lies within the band.
    ASSERT_EQ(compute(kModeStrainState, {0, 198.904 * 0.998, 0}, {0, -1, 0, 0}, r), 0);
    ASSERT_EQ(korven_error_word(), 0);
    EXPECT_NEAR(r[4], 198.904, 0.05);
}

// The rectangle with its bar group as the design group (10 cm² present).
KorvenCommon& rectangle_for_design() {
    KorvenCommon& c = rectangle_with_bars({{0, 0.20, 10e-4}});
    c.design_flag[1] = 1;
    return c;
}

TEST(ReinforcementDesign, TheDesignedAreaHasTheRequiredSafety) {
    struct Case {
        double n, my, gamma;
    } cases[] = {{0, 100, 1.75}, {-400, 120, 1.75}, {200, 60, 2.1}, {0, 150, 1.75}};
    for (const auto& k : cases) {
        rectangle_for_design();
        Results r{};
        ASSERT_EQ(compute(kModeDesign, {k.n, k.my, 0, k.gamma, 0.05, 4.0}, {0, -1, 2, 2}, r), 0);
        ASSERT_EQ(korven_error_word(), 0) << k.my;
        EXPECT_NEAR(r[6], k.gamma, 0.001) << k.my;  // GAMMA reached
        const double mue = r[19];
        EXPECT_NEAR(r[18], mue / 100 * 0.15 / 10e-4, 1e-12);  // FAKTOR
        // The same section with the designed area fixed: its safety factor.
        rectangle_with_bars({{0, 0.20, mue / 100 * 0.15}});
        Results s{};
        ASSERT_EQ(compute(kModeSafety, {k.n, k.my, 0}, {0, -1, 0, 0}, s), 0);
        EXPECT_NEAR(s[6], k.gamma, 0.001) << k.my;
        EXPECT_EQ(r[534], 0.0);
    }
}

TEST(ReinforcementDesign, AgreesWithTheLayeredBendingDesign) {
    rectangle_for_design();
    Results r{};
    ASSERT_EQ(compute(kModeDesign, {0, 100, 0, 1.75, 0.05, 4.0}, {0, -1, 2, 2}, r), 0);
    ASSERT_EQ(korven_error_word(), 0);
    // The design stops once the safety factor is within 0.001 of GAMMA, which leaves the area
    // within about 0.005 cm² of the exact 8.685 cm².
    const double area_cm2 = r[19] / 100 * 0.15 * 1e4;
    EXPECT_NEAR(area_cm2, 8.685, 0.01);
    EXPECT_NEAR(r[19], 0.579, 0.0005);
    EXPECT_NEAR(r[15], -1.943, 0.001);  // concrete edge
    EXPECT_NEAR(r[17], 5.0, 1e-6);

    // The same rectangle as one concrete layer, the bar 0.45 m below the compressed edge.
    ConcreteLayers section;
    section.count = 1;
    section.height = 0.5;
    section.beta = 17500;
    section.top[0] = 0;
    section.bottom[0] = 0.5;
    section.ref_x = 0.25;
    section.width_at_0[0] = 0.30;
    ReinforcementLayers top, bottom;
    top.count = bottom.count = 1;
    top.fy = bottom.fy = 500000;
    top.modulus = bottom.modulus = 500000 / 2.381;
    top.hardening = bottom.hardening = 1.0;
    top.x[0] = 0.05;
    bottom.x[0] = 0.45;
    top.capacity[0] = bottom.capacity[0] = 7853980.0;
    const StrainLimits limits{0.0, -3.5, -2.0, 5.0, 2.381, 2.0};
    LayerDesignResult res;
    ASSERT_NE(strain_iteration(section, top, bottom, limits, 0.0, 100.0, 1.75, 0, nullptr, nullptr, res), 0);
    EXPECT_NEAR(res.area_b[0] * 1e4, 8.685, 0.001);
    EXPECT_NEAR(res.area_b[0] * 1e4, area_cm2, 0.01);
    EXPECT_NEAR(res.eps_edge, r[15], 0.001);
    EXPECT_NEAR(res.eps_reinf, 5.0, 1e-9);
    EXPECT_EQ(res.area_a[0], 0.0);
}

TEST(ReinforcementDesign, DecisionsAtTheBounds) {
    // Minimum reinforcement more than enough: the minimum ratio is referred to the required area.
    rectangle_for_design();
    Results r{};
    ASSERT_EQ(compute(kModeDesign, {0, 20, 0, 1.75, 0.5, 4.0}, {0, -1, 2, 2}, r), 0);
    EXPECT_EQ(korven_error_word(), 0);
    EXPECT_EQ(r[534], 1.0);
    EXPECT_LT(r[19], 0.5);
    EXPECT_GT(r[6], 1.75);  // reached with the reduced reinforcement

    // Even the maximum is not enough: MUE = maxmue and the reached safety below GAMMA.
    rectangle_for_design();
    ASSERT_EQ(compute(kModeDesign, {0, 400, 0, 1.75, 0.05, 0.5}, {0, -1, 2, 2}, r), 0);
    EXPECT_EQ(korven_error_word(), 0);
    EXPECT_EQ(r[19], 0.5);
    EXPECT_LT(r[6], 1.75);
}

TEST(ReinforcementDesign, StrainDependentSafetyFactor) {
    rectangle_for_design();
    Results r{};
    ASSERT_EQ(compute(kModeDesign, {0, 100, 0, 0.0, 0.05, 4.0}, {0, -1, 2, 2}, r), 0);
    ASSERT_EQ(korven_error_word(), 0);
    // The failure state of an under-reinforced beam: steel at 5 per mille, so GAMMA 1.75.
    EXPECT_NEAR(r[17], 5.0, 1e-6);
    EXPECT_NEAR(r[6], 1.75, 0.001);
}

TEST(ReinforcementDesign, PegasusStepFromTheStart) {
    double x3 = 0, x1 = 0.5, x2 = 2.0, f3 = 0, f1 = 0.8, f2 = 1.4;
    std::int32_t ierr = 5;
    pegasus_step(3, x3, x1, x2, f3, f1, f2, 1.0, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_DOUBLE_EQ(x2, 1.0);
    EXPECT_EQ(x3, 0.5);
    EXPECT_EQ(x1, 2.0);
    // Both the partner and the newest point on the target: no secant.
    x1 = 1, f1 = 1, x2 = 2, f2 = 1, x3 = 0, f3 = 1;
    pegasus_step(1, x3, x1, x2, f3, f1, f2, 1.0, ierr);
    EXPECT_EQ(ierr, 1);
}

}  // namespace
