/*
 * Tests the safety factor. korven_compute in kModeSafety scales the action (n, my, mz) along its
 * ray until the section reaches a strain limit. It returns the factor and the ultimate forces in
 * the result array and reports problems through korven_error_word. Results are compared with
 * kerneltest::ultimate_on_ray, with hand-checked numbers, with symmetric variants of one action,
 * with the zero action, and with a direct call to sicher for centric compression. Each computation
 * rebuilds its section first, because the builders reset the shared storage.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "calc/concrete/kernel/entries.h"
#include "calc/concrete/kernel/korven_common.h"
#include "calc/concrete/kernel/resultants.h"
#include "calc/concrete/kernel/safety.h"
#include "rectangle_reference.h"
#include "section_fixture.h"

namespace {

using namespace calc::concrete::kernel;
using kerneltest::Bar;

using kerneltest::rectangle_with_bars;

// Square 0.40 m with four corner bars of 5 cm² at 0.05 m from the edges.
KorvenCommon& square_with_corner_bars() {
    // The square and its bars are symmetric in y and z. Flipping the sign of either moment, or
    // swapping my and mz, must therefore give the same factor.
    kerneltest::SectionBuilder b;
    const int concrete = b.add_line(kerneltest::kB25);
    const int steel = b.add_line(kerneltest::kBSt500);
    b.add_polygon(concrete, kerneltest::rectangle(0.40, 0.40));
    b.add_bars(steel, {{0.15, 0.15, 5e-4}, {-0.15, 0.15, 5e-4}, {-0.15, -0.15, 5e-4}, {0.15, -0.15, 5e-4}});
    return b.finish(kOrigin);
}

// The result array is zero-based here: result[6] is result_at(7), and result[3..5] are results 4
// to 6.
struct Safety {
    std::int32_t status;
    std::int32_t error;
    std::array<double, kResultCount> result;
    double factor() const { return result[6]; }
    double n_u() const { return result[3]; }
    double my_u() const { return result[4]; }
    double mz_u() const { return result[5]; }
};

Safety safety_factor(double n, double my, double mz) {
    Safety s{};
    std::int32_t mode = kModeSafety;
    const double values[6] = {n, my, mz, 0, 0, 0};
    const std::int32_t control[4] = {0, -1, 0, 0};
    // The status is the return value, while the error word is read from the kernel afterwards. A
    // call can return status 0 and still set the error word.
    s.status = korven_compute(mode, values, control, s.result);
    s.error = korven_error_word();
    return s;
}

TEST(SafetyFactor, RectangleUnderPureBendingMatchesTheInteractionDiagram) {
    struct Case {
        double area;
        // With 10 cm² the steel limit of 5 per mille governs and the concrete edge stays at
        // −2.188. With 25 cm² the concrete limit −3.5 governs.
        double factor, my_u, eps_edge, eps_steel;  // hand-checked
    } cases[] = {
        {10e-4, 1.989, 198.90, -2.188, 5.0},
        {25e-4, 3.923, 392.28, -3.5, 2.227},
    };
    for (const auto& k : cases) {
        const std::vector<Bar> bars{{0, 0.20, k.area}};
        const kerneltest::Ultimate ref = kerneltest::ultimate_on_ray(bars, 0.0, 100.0);
        rectangle_with_bars(bars);
        const Safety s = safety_factor(0.0, 100.0, 0.0);
        ASSERT_EQ(s.status, 0);
        ASSERT_EQ(s.error, 0) << k.area;
        EXPECT_NEAR(s.factor(), ref.my / 100.0, 1e-4 * ref.my / 100.0) << k.area;
        EXPECT_NEAR(s.my_u(), ref.my, 1e-4 * ref.my) << k.area;
        EXPECT_NEAR(s.n_u(), 0.0, 1e-3) << k.area;
        EXPECT_NEAR(s.mz_u(), 0.0, 1e-6) << k.area;
        // The stated numbers.
        EXPECT_NEAR(s.factor(), k.factor, 0.0005) << k.area;
        EXPECT_NEAR(s.my_u(), k.my_u, 0.005) << k.area;
        // result[15] and result[17] are results 16 and 18, the edge strains of the ultimate plane.
        EXPECT_NEAR(s.result[15], k.eps_edge, 0.0005) << k.area;   // EPS.1B
        EXPECT_NEAR(s.result[17], k.eps_steel, 0.0005) << k.area;  // EPS.2S
        EXPECT_NEAR(ref.eps_edge, k.eps_edge, 0.0005) << k.area;
        EXPECT_NEAR(ref.eps_steel, k.eps_steel, 0.0005) << k.area;

        // Half the ultimate action lies halfway along the ray.
        const Safety half = safety_factor(s.n_u() / 2, s.my_u() / 2, 0.0);
        ASSERT_EQ(half.error, 0);
        EXPECT_NEAR(half.factor(), 2.0, 0.0005) << k.area;
    }
}

TEST(SafetyFactor, RectangleUnderCompressionAndBendingMatchesTheInteractionDiagram) {
    const std::vector<Bar> bars{{0, -0.20, 10e-4}, {0, 0.20, 10e-4}};
    // The third action puts the section in tension, with n = +200.
    for (const auto& [n, my] : {std::pair{-1000.0, 100.0}, std::pair{-300.0, 50.0}, std::pair{200.0, 40.0}}) {
        const kerneltest::Ultimate ref = kerneltest::ultimate_on_ray(bars, n, my);
        rectangle_with_bars(bars);
        const Safety s = safety_factor(n, my, 0.0);
        ASSERT_EQ(s.error, 0) << n;
        // The tolerance on n_u has an absolute 1e-3 added because ref.n may be close to zero.
        EXPECT_NEAR(s.factor(), ref.my / my, 2e-4 * ref.my / my) << n;
        EXPECT_NEAR(s.n_u(), ref.n, 2e-4 * std::fabs(ref.n) + 1e-3) << n;
    }
}

TEST(SafetyFactor, SymmetricVariantsOfABiaxialActionAreEquallySafe) {
    square_with_corner_bars();
    const Safety base = safety_factor(-500.0, 80.0, 50.0);
    ASSERT_EQ(base.error, 0);
    EXPECT_GT(base.factor(), 1.0);
    const double variants[][3] = {
        {-500, -80, 50}, {-500, 80, -50}, {-500, -80, -50}, {-500, 50, 80}, {-500, -50, 80},
    };
    for (const auto& v : variants) {
        square_with_corner_bars();
        const Safety s = safety_factor(v[0], v[1], v[2]);
        ASSERT_EQ(s.error, 0) << v[1] << " " << v[2];
        EXPECT_NEAR(s.factor(), base.factor(), 1e-4 * base.factor()) << v[1] << " " << v[2];
    }
    // The ultimate forces lie on the ray of the action, and fed back they are exactly safe.
    EXPECT_NEAR(base.n_u(), -500.0 * base.factor(), 1e-3 * 500 * base.factor());
    EXPECT_NEAR(base.my_u(), 80.0 * base.factor(), 1e-3 * 80 * base.factor());
    // The tolerance is scaled with 80, the larger moment, rather than with 50.
    EXPECT_NEAR(base.mz_u(), 50.0 * base.factor(), 1e-3 * 80 * base.factor());
    square_with_corner_bars();
    // Feeding the ultimate forces back sits them on the failure surface, so the factor must be 1.
    const Safety back = safety_factor(base.n_u(), base.my_u(), base.mz_u());
    ASSERT_EQ(back.error, 0);
    EXPECT_NEAR(back.factor(), 1.0, 0.0005);
}

TEST(SafetyFactor, ZeroActionCannotBeMeasured) {
    rectangle_with_bars({{0, 0.20, 10e-4}});
    // A zero action has no ray to scale. The call returns status 0 but sets the error word to 1
    // and leaves the factor at 0.
    const Safety s = safety_factor(0.0, 0.0, 0.0);
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.error, 1);
    EXPECT_EQ(s.factor(), 0.0);
}

TEST(SafetyFactor, CompressionWithoutMomentsGetsATinyMoment) {
    rectangle_with_bars({{0, -0.20, 10e-4}, {0, 0.20, 10e-4}});
    double n = -1000, my = 0, mz = 0, sf = 0;
    std::int32_t ierr = 0;
    // sicher is called with no moments at all, and returns the ultimate axial force in n and the
    // factor in sf.
    sicher(-1, 0.0, kNoLimitState, n, my, mz, sf, ierr);
    ASSERT_EQ(ierr, 0);
    // Centric compression: the squash load −3464.98 at −2 per mille.
    EXPECT_NEAR(sf, 3464.98 / 1000, 0.0005);
    EXPECT_NEAR(n, -3464.98, 0.01);
}

}  // namespace
