/*
 * Checks the limit-state mapping on the 0.30 x 0.50 test rectangle with concrete edge z = −0.25
 * and steel at 0.20. spareg turns a limit-state number dkz at angle π/2 into N, MY and MZ. These
 * are compared with the independent integration in rectangle_reference.h and with hand-checked
 * points. dehn12 either maps dkz onto a plane and sets the edge strains eps1b, eps2b and eps2s,
 * or, with kNoLimitState, keeps the plane and only finds its edges and the fine-subdivision flag.
 * Each test rebuilds the section because both routines read and write the shared block.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "calc/concrete/kernel/korven_common.h"
#include "calc/concrete/kernel/resultants.h"
#include "rectangle_reference.h"
#include "section_fixture.h"

namespace {

using namespace calc::concrete::kernel;
using kerneltest::Bar;
using kerneltest::integrate;
using kerneltest::Integrated;
using kerneltest::SectionBuilder;

constexpr double kHalfPi = std::numbers::pi / 2;

using kerneltest::rectangle_with_bars;

// A limit state of the rectangle (gradient along +z, concrete edge z = −0.25, bars with
// z = 0.20 the most stretched) as two points (z, strain) of its plane.
struct LimitState {
    double dkz;
    double z1, e1, z2, e2;
};

// dkz 0–5 moves the edges linearly from −2/−2 to −3.5/0 (at 2.5: −2.75 and −1). From 5 to 6 the
// zero moves to the steel. From 6 to 16 the steel goes from 0 to 5 (at 11: 2.5). From 16 to 33 the
// concrete edge goes from −3.5 to 5 (at 24.5: −3.5 + 8.5·0.5 = 0.75).
const LimitState kLimitStates[] = {
    {0.0, -0.25, -2.0, 0.25, -2.0},                                   // uniform compression at EPS.D
    {2.5, -0.25, -2.75, 0.25, -1.0},                                  // concrete edges move towards −3.5 and 0
    {5.0, -0.25, -3.5, 0.25, 0.0},                                    // far concrete edge at 0
    {5.5, -0.25, -3.5, 0.225, 0.0},                                   // the zero moves from the far edge to the steel
    {6.0, -0.25, -3.5, 0.20, 0.0},                                    // steel at 0
    {11.0, -0.25, -3.5, 0.20, 2.5},  {16.0, -0.25, -3.5, 0.20, 5.0},  // both at their limit strains
    {24.5, -0.25, 0.75, 0.20, 5.0},                                   // concrete edge moves to the steel limit
    {33.0, -0.25, 5.0, 0.20, 5.0},                                    // uniform tension at the steel limit
};

TEST(LimitStates, RectangleResultantsMatchAnIndependentIntegration) {
    const std::vector<std::vector<Bar>> layouts = {
        {{0, 0.20, 10e-4}},
        {{0, -0.20, 10e-4}, {0, 0.20, 10e-4}},
    };
    for (const auto& bars : layouts) {
        for (const auto& s : kLimitStates) {
            rectangle_with_bars(bars);
            double n = 0, my = 0, mz = 0;
            std::int32_t ierr = 0;
            spareg(-1, kHalfPi, s.dkz, n, my, mz, ierr);
            ASSERT_EQ(ierr, 0);
            // The plane comes from the two points: at dkz 16, k = 8.5/0.45 ≈ 18.89 and e0 = −3.5 +
            // 0.25·k ≈ 1.222.
            const double k = (s.e2 - s.e1) / (s.z2 - s.z1);
            const Integrated ref = integrate(s.e1 - k * s.z1, k, bars);
            const double scale = std::max({std::fabs(ref.n), std::fabs(ref.my), 1.0});
            // The relative tolerance of 1e-4 is floored at 1e-7 of the larger of |N|, |MY| and 1,
            // so values near zero are not compared at a tolerance of zero.
            EXPECT_NEAR(n, ref.n, 1e-4 * std::max(std::fabs(ref.n), 1e-3 * scale)) << "dkz " << s.dkz;
            EXPECT_NEAR(my, ref.my, 1e-4 * std::max(std::fabs(ref.my), 1e-3 * scale)) << "dkz " << s.dkz;
            EXPECT_NEAR(mz, 0.0, 1e-9 * scale) << "dkz " << s.dkz;
        }
    }
}

// Check values: at 5/5 both bar groups yield at 500000·10e-4 = 500 kN, giving N = 1000. At −3.5/5
// the bar at −0.20 sees about −2.56, yields at −500 and cancels the tensile bar, so N equals the
// concrete force of −787.5.
TEST(LimitStates, HandCheckedInteractionPoints) {
    struct Case {
        const char* name;
        std::vector<Bar> bars;
        double dkz, n, my;
    } cases[] = {
        {"10 cm² at +0.20, -3.5/5", {{0, 0.20, 10e-4}}, 16, -287.50, 236.18},
        {"15.75 cm² at +0.20, -3.5/5", {{0, 0.20, 15.75e-4}}, 16, 0.0, 293.68},
        // The steel at -2 per mille is just below its yield strain: 500000·2/2.381 = 419991.6 kN/m²,
        // so N = -2625 - 839.98 (rounded, -3465.0).
        {"2 x 10 cm², -2/-2", {{0, -0.20, 10e-4}, {0, 0.20, 10e-4}}, 0, -3464.98, 0.0},
        {"2 x 10 cm², -3.5/0", {{0, -0.20, 10e-4}, {0, 0.20, 10e-4}}, 6, -2412.50, 220.13},
        {"2 x 10 cm², -3.5/5", {{0, -0.20, 10e-4}, {0, 0.20, 10e-4}}, 16, -787.50, 336.18},
        {"2 x 10 cm², 5/5", {{0, -0.20, 10e-4}, {0, 0.20, 10e-4}}, 33, 1000.0, 0.0},
    };
    for (const auto& k : cases) {
        rectangle_with_bars(k.bars);
        double n = 0, my = 0, mz = 0;
        std::int32_t ierr = 0;
        spareg(-1, kHalfPi, k.dkz, n, my, mz, ierr);
        EXPECT_NEAR(n, k.n, 0.005) << k.name;
        EXPECT_NEAR(my, k.my, 0.005) << k.name;
    }
}

TEST(LimitStates, EdgeStrainsAtTheBreakpoints) {
    struct Case {
        double dkz;
        double eps1b, eps2b, eps2s;
    } cases[] = {
        {-4.0, -2.0, -2.0, -2.0},  // acts as 0
        {0.0, -2.0, -2.0, -2.0},
        {5.0, -3.5, 0.0, -3.5 + 3.5 * 0.45 / 0.5},
        {6.0, -3.5, 3.5 * 0.05 / 0.45, 0.0},
        {16.0, -3.5, 5.0 + 8.5 * 0.05 / 0.45, 5.0},
        {33.0, 5.0, 5.0, 5.0},
        {40.0, 5.0, 5.0, 5.0},  // acts as 33
    };
    for (const auto& k : cases) {
        KorvenCommon& c = rectangle_with_bars({{0, 0.20, 10e-4}});
        c.eps0 = 0;
        c.deps_dy = std::cos(kHalfPi);
        c.deps_dz = 1.0;
        std::int32_t fine = -1;
        dehn12(-1, k.dkz, fine);
        EXPECT_NEAR(c.eps1b, k.eps1b, 1e-9) << k.dkz;
        EXPECT_NEAR(c.eps2b, k.eps2b, 1e-9) << k.dkz;
        EXPECT_NEAR(c.eps2s, k.eps2s, 1e-9) << k.dkz;
    }
}

// At dkz 0 and 33, dehn12 zeroes both gradients whatever they held and reports no fine
// subdivision.
TEST(LimitStates, UniformLimitStatesHaveNoGradient) {
    for (double dkz : {0.0, 33.0}) {
        KorvenCommon& c = rectangle_with_bars({{0, 0.20, 10e-4}});
        c.eps0 = 0;
        c.deps_dy = 0.6;
        c.deps_dz = -0.8;
        std::int32_t fine = -1;
        dehn12(-1, dkz, fine);
        EXPECT_NEAR(c.deps_dy, 0.0, 1e-15);
        EXPECT_NEAR(c.deps_dz, 0.0, 1e-15);
        EXPECT_EQ(fine, 0);
    }
}

// The plane −1 + 2y + 4z over y ±0.15 and z ±0.25 has its extremes at −1 ∓ 0.3 ∓ 1.0. The bar at
// (0.05, 0.20) reads −1 + 0.1 + 0.8 = −0.1.
TEST(EdgeStrains, WithoutMappingThePlaneStaysAndOnlyTheEdgesAreFound) {
    KorvenCommon& c = rectangle_with_bars({{0.05, 0.20, 10e-4}});
    c.eps0 = -1;
    c.deps_dy = 2;
    c.deps_dz = 4;
    std::int32_t fine = -1;
    dehn12(-1, kNoLimitState, fine);
    EXPECT_EQ(c.eps0, -1);
    EXPECT_EQ(c.deps_dy, 2);
    EXPECT_EQ(c.deps_dz, 4);
    EXPECT_NEAR(c.eps1b, -1 - 0.3 - 1.0, 1e-12);
    EXPECT_NEAR(c.eps2b, -1 + 0.3 + 1.0, 1e-12);
    EXPECT_NEAR(c.eps2s, -1 + 0.1 + 0.8, 1e-12);
    EXPECT_EQ(fine, 1);  // |−1| < 10·|4·0.5|

    // Bending about z only gives no fine subdivision.
    c.eps0 = 0;
    c.deps_dz = 0;
    dehn12(-1, kNoLimitState, fine);
    EXPECT_EQ(fine, 0);
}

// Group factor 0 leaves the steel edge at 1 + 10·0.20 = 3.0.
TEST(EdgeStrains, SwitchedOffSteelStillDefinesTheSteelEdge) {
    KorvenCommon& c = rectangle_with_bars({{0, 0.20, 10e-4}});
    c.group_factor[1] = 0.0;
    c.eps0 = 1;
    c.deps_dy = 0;
    c.deps_dz = 10;
    std::int32_t fine = 0;
    dehn12(-1, kNoLimitState, fine);
    EXPECT_NEAR(c.eps2s, 3.0, 1e-12);
}

// With no bars, eps2s keeps its start value −1e12, and eps1b reads eps0.
TEST(EdgeStrains, ASectionWithoutSteelKeepsTheStartValues) {
    SectionBuilder b;
    const int concrete = b.add_line(kerneltest::kB25);
    b.add_polygon(concrete, kerneltest::rectangle(0.3, 0.5));
    KorvenCommon& c = b.finish();
    c.eps0 = -1;
    std::int32_t fine = 0;
    dehn12(-1, kNoLimitState, fine);
    EXPECT_EQ(c.eps2s, -1e12);
    EXPECT_EQ(c.eps1b, -1);
}

}  // namespace
