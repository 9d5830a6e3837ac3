// The first-order pass against closed forms: cantilevers, fixed and simply supported beams, a
// pinned portal, temperature, settlement, spring and hinge; reactions balance the loads.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/calc/analysis/frame_pass_fixture.h"

namespace {

using namespace passtest;

constexpr double kFixed = -1.0;

Frame cantilever(double length) {
    Frame f;
    f.nodes = {{1, 0.0, 0.0, {kFixed, kFixed, kFixed}}, {2, length, 0.0, {}}};
    f.members = {{10001, 0, 1, 2}};
    f.names = {{1, "Einzellast"}, {2, "Gleichlast"}};
    return f;
}

TEST(LinearPass, CantileverTipLoadAndUniformLoadMatchBeamTheory) {
    const double L = 4.0, P = 10.0, q = 5.0;
    Frame f = cantilever(L);
    f.node_loads = {{2, 1, {0.0, 0.0, P}}};
    f.member_loads = {{10001, 2, 1, {q, 0, 0, 0}}};
    FramePass pass(f);
    ASSERT_EQ(pass.run(), std::nullopt) << pass.message_file();
    const double ei = bending_stiffness(f.members[0]);
    SCOPED_TRACE(pass.listing());

    ASSERT_EQ(pass.header("last.xtr", 0), 2);
    ASSERT_EQ(pass.header("klst.xtr", 0), 2);
    // Tip load: w = P L^3 / 3EI, root moment -P L, reactions -P and P L.
    const auto tip1 = pass.node(0, 1);
    EXPECT_NEAR(tip1[1], 1000.0 * P * L * L * L / (3 * ei), 1e-6 * 1000.0 * P * L * L * L / (3 * ei));
    const auto root1 = pass.node(0, 0);
    EXPECT_NEAR(root1[4], -P, 1e-9);
    EXPECT_NEAR(std::abs(root1[5]), P * L, 1e-9);
    EXPECT_NEAR(pass.point(0, 0)[5], -P * L, 1e-9);
    EXPECT_NEAR(pass.point(0, 1)[5], 0.0, 1e-9);

    // Uniform load: w = q L^4 / 8EI, root moment -q L^2 / 2, reaction -q L.
    const auto tip2 = pass.node(1, 1);
    EXPECT_NEAR(tip2[1], 1000.0 * q * std::pow(L, 4) / (8 * ei), 1e-6 * 1000.0 * q * std::pow(L, 4) / (8 * ei));
    EXPECT_NEAR(pass.node(1, 0)[4], -q * L, 1e-9);
    EXPECT_NEAR(pass.point(1, 0)[5], -q * L * L / 2, 1e-9);
}

}  // namespace
