// A support whose axes are turned: the assembly refers the stiffness and the nodal loads of the
// members at that node to the support axes, so that a fixed component holds the node on an
// inclined plane; the end forces of those members come back from the support axes, and the
// reaction goes into them. No kernel input carries the angle (the node chapter leaves it at 0),
// so the test sets it in the built member records, as the model build would from the node's
// third coordinate word.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "calc/analysis/assembly.h"
#include "calc/analysis/load_case_reader.h"
#include "calc/kernel/entry.h"
#include "tests/calc/analysis/frame_pass_fixture.h"

using namespace calc::kernel;

namespace {

using namespace passtest;
using calc::kernel::word;

// Turns the support axes of the end node of member k by `degrees`.
void turn_end_support(calc::kernel::Pass& pass, std::int32_t k, double degrees) {
    const std::int32_t slot = calc::kernel::kernel_state().arrays.member_slot;
    calc::kernel::fetch_member_record(pass.wa, slot, k);
    word(pass.working_slot().end_nodes, 2) = std::numbers::pi * degrees / 180.0;
    calc::kernel::store_member_record(pass.wa, slot, k);
}

// A beam of two members over nodes 1, 2, 3 (spacing a), pinned at 1; node 3 rolls on a plane
// along (1, 1) / sqrt 2 (x to the right, z down): its z component in the support axes is fixed.
// EI = 1000 kNm2, EA = 10000 kN: the slide of the roller is visible beside the bending.
constexpr double a = 2.0;
const Member kMember{0, 0, 0, 0, 10.0, 10000.0, 10000.0};

Frame roller_beam() {
    Frame f;
    f.nodes = {{1, 0.0, 0.0, {kFixed, 0.0, kFixed}}, {2, a, 0.0, {}}, {3, 2 * a, 0.0, {0.0, 0.0, kFixed}}};
    Member m1 = kMember, m2 = kMember;
    m1.number = 10001, m1.start = 1, m1.end = 2;
    m2.number = 10002, m2.start = 2, m2.end = 3;
    f.members = {m1, m2};
    f.names = {{1, "Einzellast"}, {2, "Gleichlast"}};
    return f;
}

// Statics of the roller beam under a vertical load V in all: both vertical reactions -V / 2; the
// reaction at 3 is normal to the plane, so its horizontal part is V / 2 and the beam is in
// tension N = V / 2. Node 3 slides down the plane by the elongation, u = w = N 2a / EA.
void expect_roller_statics(const FramePass& pass, int block, double V) {
    const double ea = axial_stiffness(kMember), n = V / 2, slide = n * 2 * a / ea;
    const auto n1 = pass.node(block, 0), n3 = pass.node(block, 2);
    // Node 3, in its support axes: along the plane sqrt 2 times the slide, across it nothing;
    // the reaction across the plane, V / sqrt 2, and none along it.
    EXPECT_NEAR(n3[0], 1000.0 * std::numbers::sqrt2 * slide, 1e-6 * 1000.0 * slide);
    EXPECT_NEAR(n3[1], 0.0, 1e-9);
    EXPECT_NEAR(n3[3], 0.0, 1e-9);
    EXPECT_NEAR(n3[4], -V / std::numbers::sqrt2, 1e-9);
    EXPECT_NEAR(n3[5], 0.0, 1e-9);
    // The pinned end takes half the load and holds the tension.
    EXPECT_NEAR(n1[3], -V / 2, 1e-9);
    EXPECT_NEAR(n1[4], -V / 2, 1e-9);
    // Both members carry the tension; no moment at the supports.
    for (int record : {0, 1, 2, 3}) EXPECT_NEAR(pass.point(block, record)[3], n, 1e-9) << record;
    EXPECT_NEAR(pass.point(block, 0)[5], 0.0, 1e-9);
    EXPECT_NEAR(pass.point(block, 3)[5], 0.0, 1e-9);
    // Node 2 moves to the right by half the elongation.
    EXPECT_NEAR(pass.node(block, 1)[0], 1000.0 * slide / 2, 1e-6 * 1000.0 * slide);
}

TEST(InclinedSupport, RollerOnA45DegreePlaneCarriesHalfTheLoadAcrossThePlane) {
    const double P = 10.0, q = 3.0;
    Frame f = roller_beam();
    f.node_loads = {{2, 1, {0.0, 0.0, P}}};
    f.member_loads = {{10001, 2, 1, {q, 0, 0, 0}}, {10002, 2, 1, {q, 0, 0, 0}}};
    FramePass pass(f);
    ASSERT_EQ(pass.run([&] { turn_end_support(pass, 2, 45.0); }), std::nullopt) << pass.message_file();
    const double ei = bending_stiffness(kMember), ea = axial_stiffness(kMember);

    {
        SCOPED_TRACE("point load P at node 2");
        expect_roller_statics(pass, 0, P);
        // The span moment P 2a / 4 at node 2 on both sides; the deflection there P (2a)^3 / 48EI
        // plus half the drop of node 3.
        EXPECT_NEAR(pass.point(0, 1)[5], P * a / 2, 1e-9);
        EXPECT_NEAR(pass.point(0, 2)[5], P * a / 2, 1e-9);
        const double w2 = P * a * a * a / (6 * ei) + P * a / ea / 2;
        EXPECT_NEAR(pass.node(0, 1)[1], 1000.0 * w2, 1e-6 * 1000.0 * w2);
    }
    {
        SCOPED_TRACE("uniform load q on both members");
        expect_roller_statics(pass, 1, 2 * q * a);
        // The span moment q (2a)^2 / 8 at node 2; the deflection 5 q (2a)^4 / 384EI plus half the
        // drop of node 3.
        EXPECT_NEAR(pass.point(1, 1)[5], q * a * a / 2, 1e-9);
        EXPECT_NEAR(pass.point(1, 2)[5], q * a * a / 2, 1e-9);
        const double w2 = 5 * q * std::pow(2 * a, 4) / (384 * ei) + q * a * 2 * a / ea / 2;
        EXPECT_NEAR(pass.node(1, 1)[1], 1000.0 * w2, 1e-6 * 1000.0 * w2);
    }
}

TEST(InclinedSupport, GeometricStiffnessFollowsTheTurnedSupportAxes) {
    // One horizontal member in compression P, its end node's axes turned by 90 degrees: the
    // support x axis points along global z. The transverse geometric term 6P / (5L) of the end
    // node belongs to its x equation there, the axial (zero) one to its z equation; the start
    // node is clamped. Assembled by hand from the built model.
    const double P = 50.0;
    Frame f;
    f.nodes = {{1, 0.0, 0.0, {kFixed, kFixed, kFixed}}, {2, a, 0.0, {}}};
    Member m = kMember;
    m.number = 10001, m.start = 1, m.end = 2;
    f.members = {m};
    f.node_loads = {{2, 1, {0.0, 0.0, 1.0}}};
    f.names = {{1, "Last"}};
    FramePass pass(f);
    std::array<double, 3> end{};
    ASSERT_EQ(pass.run([&] {
        using namespace calc::analysis;
        KernelState& ks = kernel_state();
        std::int32_t lf = 1, key = 0;
        read_load_cases(pass, lf, key);
        const std::int32_t slot = ks.arrays.member_slot;
        calc::kernel::fetch_member_record(pass.wa, slot, 1);
        word(pass.working_slot().end_nodes, 2) = std::numbers::pi / 2.0;
        word(pass.working_slot().INDB, indb_word::normal_force) = -P;
        const std::array<std::int32_t, 6> lm = pass.working_slot().LM;
        calc::kernel::store_member_record(pass.wa, slot, 1);
        const PassVectors v = pass.vectors();
        std::ranges::fill(v.skym, 0.0);
        ks.geometric_matrix = 1;
        stb20(pass, v, 1);
        ks.geometric_matrix = 0;
        const auto diagonal = [&](std::int32_t equation) {
            return v.skym[static_cast<std::size_t>(ks.nwk + v.maxa[static_cast<std::size_t>(equation - 1)] - 1)];
        };
        for (std::size_t i = 0; i < 3; ++i) end[i] = diagonal(lm[i + 3]);
    }),
              std::nullopt)
        << pass.message_file();
    EXPECT_NEAR(end[0], 6.0 * P / (5.0 * a), 1e-9);
    EXPECT_NEAR(end[1], 2.0 * P * a / 15.0, 1e-9);
    EXPECT_NEAR(end[2], 0.0, 1e-9);
}

}  // namespace
