// A support whose axes are turned: the assembly refers the stiffness of the members at that node
// to the support axes, so that a fixed component holds the node on an inclined plane. No kernel
// input carries the angle (the node chapter leaves it at 0), so the test sets it in the built
// member records, as the model build would from the node's third coordinate word.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "calc/analysis/assembly.h"
#include "calc/analysis/kernel_state.h"
#include "calc/analysis/member_record.h"
#include "calc/run/work_records.h"
#include "tests/calc/analysis/frame_pass_fixture.h"

namespace {

using namespace passtest;
using calc::analysis::word;

constexpr double kFixed = -1.0;

// Turns the support axes of the end node of member k by `degrees`.
void turn_end_support(std::int32_t k, double degrees) {
    const std::int32_t slot = calc::analysis::kernel_state().arrays.member_slot;
    calc::run::fetch_member_record(slot, k);
    word(calc::analysis::working_slot().end_nodes, 2) = std::numbers::pi * degrees / 180.0;
    calc::run::store_member_record(slot, k);
}

TEST(InclinedSupport, RollerOnA45DegreePlaneCarriesHalfTheLoadAcrossThePlane) {
    // A beam of two members over nodes 1, 2, 3 (spacing a), pinned at 1; node 3 rolls on a plane
    // along (1, 1) / sqrt 2 (x to the right, z down): its z component in the support axes is fixed.
    // P down at node 2. Statics: both vertical reactions -P / 2; the reaction at 3 is normal to the
    // plane, so its horizontal part is P / 2 and the beam is in tension N = P / 2. Node 3 slides
    // down the plane by its elongation: u = w = N 2a / EA.
    const double a = 2.0, P = 10.0;
    Frame f;
    f.nodes = {{1, 0.0, 0.0, {kFixed, 0.0, kFixed}}, {2, a, 0.0, {}}, {3, 2 * a, 0.0, {0.0, 0.0, kFixed}}};
    // EI = 1000 kNm2, EA = 10000 kN: the slide is a tenth of the bending deflection.
    const Member member{0, 0, 0, 0, 10.0, 10000.0, 10000.0};
    Member m1 = member, m2 = member;
    m1.number = 10001, m1.start = 1, m1.end = 2;
    m2.number = 10002, m2.start = 2, m2.end = 3;
    f.members = {m1, m2};
    f.node_loads = {{2, 1, {0.0, 0.0, P}}};
    FramePass pass(f);
    ASSERT_EQ(pass.run([] { turn_end_support(2, 45.0); }), std::nullopt) << pass.message_file();

    const double ei = bending_stiffness(m1), ea = axial_stiffness(m1);
    const double slide = P * a / ea;  // N 2a / EA with N = P / 2, in x and in z
    // Node 3, in its support axes: along the plane sqrt 2 times the slide, across it nothing.
    const auto n3 = pass.node(0, 2);
    EXPECT_NEAR(n3[0], 1000.0 * std::numbers::sqrt2 * slide, 1e-6 * 1000.0 * slide);
    EXPECT_NEAR(n3[1], 0.0, 1e-9);
    // Node 2: half the elongation to the right; the bending deflection P (2a)^3 / 48EI plus half
    // the drop of node 3.
    const auto n2 = pass.node(0, 1);
    EXPECT_NEAR(n2[0], 1000.0 * slide / 2, 1e-6 * 1000.0 * slide);
    const double w2 = P * a * a * a / (6 * ei) + slide / 2;
    EXPECT_NEAR(n2[1], 1000.0 * w2, 1e-6 * 1000.0 * w2);
    // The pinned end takes half the load and holds the tension.
    const auto n1 = pass.node(0, 0);
    EXPECT_NEAR(n1[3], -P / 2, 1e-9);
    EXPECT_NEAR(n1[4], -P / 2, 1e-9);
    // Member 1 (away from the turned node): the tension and the span moment P 2a / 4 at node 2.
    EXPECT_NEAR(pass.point(0, 0)[3], P / 2, 1e-9);
    EXPECT_NEAR(std::abs(pass.point(0, 1)[5]), P * a / 2, 1e-9);
}

}  // namespace
