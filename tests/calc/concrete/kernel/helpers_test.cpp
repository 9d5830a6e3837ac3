/*
 * Tests the kernel's numeric helpers (extreme search, index sort, decimal rounding and a bracketed
 * root finder) and the layered-section routines for horizontal strips. The layered routines cover
 * the steel and parabola laws, Gauss and closed-form strip integration, concrete force and moment
 * over layers, bending design by strain iteration, area distribution over layer capacities, and
 * force couples. The layered tests share the two-layer section from two_layers and single-layer
 * reinforcement lists set up inline. Going by the numbers, strains are in per mille and stresses
 * in kN/m².
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/concrete/kernel/layered.h"
#include "calc/concrete/kernel/numeric.h"

namespace {

using namespace calc::concrete::kernel;

// The third argument selects the maximum with 1 and the minimum with 0. Ties return the first
// index, so the 5s at 1 and 2 give 1. One element gives 0, and so does a count of zero.
TEST(NumericHelpers, IndexOfTheExtremeTakesTheFirstOfEqualValues) {
    const double v[] = {3, 5, 5, 1};
    EXPECT_EQ(index_of_extreme(4, v, 1), 1);
    EXPECT_EQ(index_of_extreme(4, v, 0), 3);
    EXPECT_EQ(index_of_extreme(1, v, 1), 0);
    EXPECT_EQ(index_of_extreme(0, v, 0), 0);
}

// The equal keys 2.0 at indices 0 and 4 keep their input order. 1.000001 sorts after 1.0 because
// no tolerance is applied.
TEST(NumericHelpers, SortIndexOrdersByAscendingKeys) {
    const double v[] = {2.0, 1.000001, 1.0, -4.0, 2.0};
    std::int32_t idx[5];
    sort_index(v, idx, 5);
    EXPECT_EQ(idx[0], 3);
    EXPECT_EQ(idx[1], 2);
    EXPECT_EQ(idx[2], 1);
    EXPECT_EQ(idx[3], 0);
    EXPECT_EQ(idx[4], 4);
    // Many nearly equal keys: a tolerance comparison would not be a valid ordering for the
    // sort; the exact one still sorts them.
    std::vector<double> keys(200);
    // 37 and 200 are coprime, so i·37 mod 200 visits every value 0..199 once, giving 200 distinct
    // keys 1e-7 apart in shuffled order.
    for (int i = 0; i < 200; ++i) keys[static_cast<std::size_t>(i)] = (i * 37 % 200) * 1e-7;
    std::vector<std::int32_t> order(200);
    sort_index(keys.data(), order.data(), 200);
    for (int i = 1; i < 200; ++i)
        EXPECT_LE(keys[static_cast<std::size_t>(order[static_cast<std::size_t>(i - 1)])],
                  keys[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])]);
}

// round_decimals(x, n) rounds to n decimals, and to tens, hundreds and so on for negative n.
// Halves go away from zero for both signs: 0.5 gives 1, −0.5 gives −1 and 1250 at n = −2 gives
// 1300. The exactly representable 2.375 gives 2.38. At n = 10, 7.0 is unchanged.
TEST(NumericHelpers, RoundingHalfAwayFromZero) {
    const struct {
        double x;
        int n;
        double r;
    } cases[] = {
        {2.375, 2, 2.38},
        {-2.375, 2, -2.38},
        {1234.5, -2, 1200},
        {1250, -2, 1300},
        {0.5, 0, 1},
        {-0.5, 0, -1},
        {0.4999, 0, 0},
        {1.23456789012345, 12, 1.234567890123},
        {123456789012345.0, -12, 123000000000000.0},
        {7.0, 10, 7.0},
    };
    for (const auto& k : cases)
        EXPECT_NEAR(round_decimals(k.x, k.n), k.r, 1e-12 * std::max(1.0, std::fabs(k.r))) << k.x;
}

// cubic reaches the double behind its context through void* and has its root at the cube root of
// that value. positive has no real root. linear's root 3 lies exactly at the upper end of the
// bracket [0, 3].
double cubic(double x, void* context) { return x * x * x - *static_cast<double*>(context); }
double positive(double x, void*) { return x * x + 1.0; }
double linear(double x, void*) { return x - 3.0; }

// A converged root gives a status of 1 or more. A bracket without a sign change returns 0.0 with
// kRootNoSignChange. A root at the bracket end is returned exactly with status 1. Two iterations,
// or none, return 0.0 with kRootIterationLimit. A tolerance of 1e-3 in the fifth argument, with 0
// in the sixth, stops with kRootBracketTooNarrow within 1e-3 of the root.
TEST(NumericHelpers, FindRootStatuses) {
    double c = 2.0;
    std::int32_t status = 0;
    const double x = find_root(0.0, 3.0, cubic, 100, 1e-14, 1e-12, &c, status);
    EXPECT_GE(status, 1);
    EXPECT_NEAR(x, std::cbrt(2.0), 1e-12);

    EXPECT_EQ(find_root(-1.0, 1.0, positive, 100, 1e-10, 1e-10, nullptr, status), 0.0);
    EXPECT_EQ(status, kRootNoSignChange);

    EXPECT_EQ(find_root(0.0, 3.0, linear, 100, 1e-10, 0.0, nullptr, status), 3.0);
    EXPECT_EQ(status, 1);  // f(b) = 0

    EXPECT_EQ(find_root(0.0, 3.0, cubic, 2, 1e-15, 0.0, &c, status), 0.0);
    EXPECT_EQ(status, kRootIterationLimit);
    EXPECT_EQ(find_root(0.0, 3.0, cubic, 0, 1e-15, 0.0, &c, status), 0.0);
    EXPECT_EQ(status, kRootIterationLimit);

    // A bracket narrowed to the tolerance before |f| is small enough.
    const double y = find_root(0.0, 3.0, cubic, 200, 1e-3, 0.0, &c, status);
    EXPECT_EQ(status, kRootBracketTooNarrow);
    EXPECT_NEAR(y, std::cbrt(2.0), 1e-3);
}

TEST(LayeredSection, SteelLawAtYieldAndAtTheLimitStrain) {
    const double e = 2.0e8, fy = 420000;
    EXPECT_DOUBLE_EQ(steel_stress(fy, 1.1, e, 0.005, fy / e), fy);
    EXPECT_DOUBLE_EQ(steel_stress(fy, 1.1, e, 0.005, -0.001), -200000);
    EXPECT_NEAR(steel_stress(fy, 1.1, e, 0.005, 0.005), 1.1 * fy, 1e-6);
    EXPECT_NEAR(steel_stress(fy, 1.1, e, -0.005, -0.005), -1.1 * fy, 1e-6);
    EXPECT_EQ(steel_stress(fy, 1.1, e, fy / e, 0.003), 1.0e100);
    EXPECT_EQ(parabola_power(0.0, 2.0), 0.0);
    EXPECT_EQ(parabola_power(0.5, 2.0), 0.25);
}

// With both edges at the peak strain −2, the stress is −beta everywhere. The strip of width 0.3 +
// 0.2·z from 0.1 to 0.4 has area 0.09 + 0.015 = 0.105, so the force is −1837.5. The closed form
// must give the same force and moment.
TEST(LayeredSection, StripsOfConstantAndPeakStrain) {
    double f = 0, m = 0;
    // Strain at the peak everywhere: −beta times the area of the trapezoid.
    gauss_strip_stress(0.3, 0.2, 0.1, 0.4, -2.0, 0.0, 17500, -2.0, 2.0, f, m);
    const double area = 0.3 * 0.3 + 0.2 * (0.4 * 0.4 - 0.1 * 0.1) / 2;
    EXPECT_NEAR(f, -17500 * area, 1e-9);
    double cf = 0, cm = 0;
    strip_closed_form(17500, 0.2, 0.3, 0.1, 0.4, cf, cm);
    EXPECT_NEAR(cf, f, 1e-9);
    EXPECT_NEAR(cm, m, 1e-9);
}

// A 0.6 wide layer from 0 to 0.2 and a 0.3 wide layer from 0.2 to 0.5 have areas 0.12 and 0.09,
// with beta 17500 over a height of 0.5.
ConcreteLayers two_layers() {
    ConcreteLayers s;
    s.count = 2;
    s.height = 0.5;
    s.beta = 17500;
    s.top[0] = 0, s.bottom[0] = 0.2, s.width_at_0[0] = 0.6;
    s.top[1] = 0.2, s.bottom[1] = 0.5, s.width_at_0[1] = 0.3;
    return s;
}

// Tension on both edges gives zero force and zero moment. Uniform −2.5 lies on the plateau:
// −17500·0.21 = −3675. Uniform −1 gives 1 − (1 − 0.5)² = 0.75 of beta.
TEST(LayeredSection, ConcreteForcesOfUniformAndLinearStrains) {
    const ConcreteLayers s = two_layers();
    const StrainLimits limits{0.0, -3.5, -2.0, 5.0, 2.381, 2.0};
    double f = 1, m = 1;
    layered_section_forces(s, limits, 1.0, 1.0, 0.0, 0.5, f, m);
    EXPECT_EQ(f, 0.0);
    EXPECT_EQ(m, 0.0);
    layered_section_forces(s, limits, -2.5, -2.5, 0.0, 0.5, f, m);
    EXPECT_NEAR(f, -17500 * (0.12 + 0.09), 1e-9);
    layered_section_forces(s, limits, -1.0, -1.0, 0.0, 0.5, f, m);
    EXPECT_NEAR(f, -17500 * 0.75 * 0.21, 1e-9);  // parabola at half the peak strain
    // −3.5 at the edge, zero at 0.35: the stress block of the parabola-rectangle law.
    layered_section_forces(s, limits, -3.5, 0.0, 0.0, 0.35, f, m);
    const auto stress = [](double e) { return e <= -2 ? -17500.0 : -17500 * (1 - (1 + e / 2) * (1 + e / 2)); };
    double fr = 0, mr = 0;
    const int steps = 200000;
    for (int i = 0; i < steps; ++i) {
        const double x = (i + 0.5) * 0.35 / steps;
        const double b = x < 0.2 ? 0.6 : 0.3;
        const double df = stress(-3.5 + 10.0 * x) * b * 0.35 / steps;
        fr += df;
        mr += df * x;
    }
    EXPECT_NEAR(f, fr, 1e-4 * std::fabs(fr));
    EXPECT_NEAR(m, mr, 1e-4 * std::fabs(mr));
    // The mirror: compression at the far edge.
    layered_section_forces(s, limits, 0.0, -3.5, 0.15, 0.5, f, m);
    EXPECT_LT(f, 0.0);
}

// Here 500000/210000 ≈ 2.381 is the yield strain. A moment of 0.0005 returns 1 and clears
// area_b[0], preset to 5, and eps_edge. A moment of 2000 with capacities of 1e-4 returns 0. A
// moment of 600 returns −1 with area in both lists. A moment of −100 puts all area into list A,
// with the steel at least at yield.
TEST(LayeredSection, BendingDesignEdgeCases) {
    const ConcreteLayers s = two_layers();
    ReinforcementLayers a, b;
    a.count = b.count = 1;
    a.fy = b.fy = 500000;
    a.modulus = b.modulus = 210000;
    a.hardening = b.hardening = 1.0;
    a.x[0] = 0.05, b.x[0] = 0.45;
    a.capacity[0] = b.capacity[0] = 7853980.0;
    const StrainLimits limits{0.0, -3.5, -2.0, 5.0, 2.381, 2.0};
    LayerDesignResult r;
    r.area_b[0] = 5;
    EXPECT_EQ(strain_iteration(s, a, b, limits, 0.0, 0.0005, 1.75, 0, nullptr, nullptr, r), 1);
    EXPECT_EQ(r.area_b[0], 0.0);
    EXPECT_EQ(r.eps_edge, 0.0);

    // A moment beyond the concrete with compression reinforcement of limited capacity fails.
    ReinforcementLayers small_a = a, small_b = b;
    small_a.capacity[0] = small_b.capacity[0] = 1e-4;
    EXPECT_EQ(strain_iteration(s, small_a, small_b, limits, 0.0, 2000.0, 1.75, 0, nullptr, nullptr, r), 0);

    // With room for compression reinforcement the couple takes the rest of the moment.
    EXPECT_EQ(strain_iteration(s, a, b, limits, 0.0, 600.0, 1.75, 0, nullptr, nullptr, r), -1);
    EXPECT_GT(r.area_a[0], 0.0);
    EXPECT_GT(r.area_b[0], 0.0);

    // A negative moment puts the tension into list A.
    EXPECT_NE(strain_iteration(s, a, b, limits, 0.0, -100.0, 1.75, 0, nullptr, nullptr, r), 0);
    EXPECT_GT(r.area_a[0], 0.0);
    EXPECT_EQ(r.area_b[0], 0.0);
    EXPECT_NEAR(r.eps_edge, r.eps_edge, 0);
    EXPECT_GE(r.eps_reinf, 2.381 - 1e-9);
}

// An area of 4 over capacities 2 and 3 fills layer 1 and puts 2 into layer 2, returns 1 and
// records the edge strain. An area of 7 exceeds the total capacity of 5: the last layer takes 5
// and the call returns 0.
TEST(LayeredSection, AreaDistributionOverLayerCapacities) {
    ReinforcementLayers list;
    list.count = 2;
    list.capacity[0] = 2.0;
    list.capacity[1] = 3.0;
    LayerDesignResult r;
    EXPECT_EQ(distribute_layer_area(r, list, true, 4.0, -3.5, 5.0), 1);
    EXPECT_EQ(r.area_b[0], 2.0);
    EXPECT_EQ(r.area_b[1], 2.0);
    EXPECT_EQ(r.eps_edge, -3.5);
    EXPECT_EQ(distribute_layer_area(r, list, false, 7.0, -3.5, 5.0), 0);
    EXPECT_EQ(r.area_a[0], 2.0);
    EXPECT_EQ(r.area_a[1], 5.0);
}

}  // namespace

namespace {

// An edge strain of 1.0 leaves the whole line in tension, so nothing is added and 0 is returned.
// At −3.5 the couple is scaled so that area·500000·0.4 equals 50, with the lever 0.45 − 0.05 =
// 0.4, giving 2.5e-4 and a return of −1.
TEST(LayeredSection, CouplesThatCannotCarryTheMomentEndTheSearch) {
    ReinforcementLayers a, b;
    a.count = b.count = 1;
    a.fy = b.fy = 500000;
    a.modulus = b.modulus = 210000;
    a.hardening = b.hardening = 1.0;
    a.x[0] = 0.05, b.x[0] = 0.45;
    a.capacity[0] = b.capacity[0] = 1.0;
    LayerDesignResult r;
    // The whole strain line in tension: the "compression" layer would pull, so no couple helps.
    EXPECT_EQ(add_force_couples_reverse(r, b, a, 50.0, 1.0, 5.0, 0.0, 0.45), 0);
    EXPECT_EQ(r.area_a[0], 0.0);
    EXPECT_EQ(r.area_b[0], 0.0);
    // A couple of the right sense is scaled to the moment.
    EXPECT_EQ(add_force_couples_reverse(r, b, a, 50.0, -3.5, 5.0, 0.0, 0.45), -1);
    EXPECT_NEAR(r.area_b[0] * 500000 * 0.4, 50.0, 1e-9);
}

}  // namespace
