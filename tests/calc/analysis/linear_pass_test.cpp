// The first-order pass against closed forms: cantilevers, fixed and simply supported beams, a
// pinned portal, temperature, settlement, spring and hinge; reactions balance the loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "calc/analysis/linear_pass.h"
#include "calc/analysis/load_case_reader.h"
#include "calc/kernel/entry.h"
#include "tests/calc/analysis/frame_pass_fixture.h"

namespace {

using namespace passtest;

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

namespace {

using calc::kernel::word;

constexpr std::array<double, 3> kAll{kFixed, kFixed, kFixed};
constexpr std::array<double, 3> kPin{kFixed, 0.0, kFixed};

// Sum of the reactions in x and z of load case block b and of the loads that act in it.
void expect_reactions_balance_loads(const FramePass& pass, const Frame& f, int block, std::int32_t load_case) {
    double rx = 0, rz = 0;
    for (std::size_t p = 0; p < f.nodes.size(); ++p) {
        rx += pass.node(block, static_cast<int>(p))[3];
        rz += pass.node(block, static_cast<int>(p))[4];
    }
    double px = 0, pz = 0;
    for (const NodeLoad& l : f.node_loads)
        if (l.load_case == load_case) {
            px += l.q[0];
            pz += l.q[2];
        }
    for (const FrameMemberLoad& l : f.member_loads) {
        if (l.load_case != load_case) continue;
        const Member& m =
            *std::find_if(f.members.begin(), f.members.end(), [&](const Member& mm) { return mm.number == l.member; });
        const Node& a =
            *std::find_if(f.nodes.begin(), f.nodes.end(), [&](const Node& n) { return n.number == m.start; });
        const Node& b = *std::find_if(f.nodes.begin(), f.nodes.end(), [&](const Node& n) { return n.number == m.end; });
        const double dx = b.x - a.x, dz = b.z - a.z, length = std::hypot(dx, dz);
        double resultant = 0;
        if (l.type == 1) resultant = l.q[0] * length;
        if (l.type == 4) resultant = l.q[1];
        // Across the member: the member's normal (-dz, dx) / L.
        px += -dz / length * resultant;
        pz += dx / length * resultant;
    }
    EXPECT_NEAR(rx + px, 0.0, 1e-9);
    EXPECT_NEAR(rz + pz, 0.0, 1e-9);
}

TEST(LinearPass, FixedBeamUnderUniformLoadHasTheClampedMomentsAndBalancedReactions) {
    const double L = 6.0, q = 4.0;
    Frame f;
    f.nodes = {{1, 0.0, 0.0, kAll}, {2, L, 0.0, kAll}};
    f.members = {{10001, 0, 1, 2}};
    f.member_loads = {{10001, 1, 1, {q, 0, 0, 0}}};
    FramePass pass(f);
    ASSERT_EQ(pass.run(), std::nullopt) << pass.message_file();
    const auto r = pass.record(1);
    EXPECT_NEAR(word(r.PKTM, 1), -q * L * L / 12, 1e-9);
    EXPECT_NEAR(word(r.PKTM, 6), q * L * L / 24, 1e-9);
    EXPECT_NEAR(word(r.PKTM, 11), -q * L * L / 12, 1e-9);
    const double ei = bending_stiffness(f.members[0]);
    EXPECT_NEAR(1000.0 * word(r.PKTW, 6), 1000.0 * q * std::pow(L, 4) / (384 * ei),
                1e-6 * 1000.0 * q * std::pow(L, 4) / (384 * ei));
    EXPECT_NEAR(pass.node(0, 0)[4], -q * L / 2, 1e-9);
    EXPECT_NEAR(std::abs(pass.node(0, 0)[5]), q * L * L / 12, 1e-9);
    expect_reactions_balance_loads(pass, f, 0, 1);
}

TEST(LinearPass, SimplySupportedBeamWithMidSpanLoad) {
    const double L = 5.0, P = 12.0;
    Frame f;
    f.nodes = {{1, 0.0, 0.0, kPin}, {2, L, 0.0, {0.0, 0.0, kFixed}}};
    f.members = {{10001, 0, 1, 2}};
    f.member_loads = {{10001, 1, 4, {L / 2, P, 0, 0}}};
    FramePass pass(f);
    ASSERT_EQ(pass.run(), std::nullopt) << pass.message_file();
    const auto r = pass.record(1);
    const double ei = bending_stiffness(f.members[0]);
    EXPECT_NEAR(word(r.PKTM, 6), P * L / 4, 1e-9);
    EXPECT_NEAR(word(r.PKTM, 1), 0.0, 1e-9);
    const double w = P * L * L * L / (48 * ei);
    EXPECT_NEAR(word(r.PKTW, 6), w, 1e-6 * w);
    // End rotation P L^2 / 16EI, in mrad.
    EXPECT_NEAR(std::abs(pass.node(0, 0)[2]), 1000.0 * P * L * L / (16 * ei), 1e-6 * 1000.0 * P * L * L / (16 * ei));
    EXPECT_NEAR(pass.node(0, 0)[4], -P / 2, 1e-9);
    EXPECT_NEAR(pass.node(0, 1)[4], -P / 2, 1e-9);
    expect_reactions_balance_loads(pass, f, 0, 1);
}

TEST(LinearPass, PinnedPortalSwayMatchesTheSlopeDeflectionResult) {
    const double h = 4.0, L = 6.0, H = 10.0;
    Frame f;
    // z points down: the columns rise from z = 0 to z = -h.
    f.nodes = {{1, 0.0, 0.0, kPin}, {2, 0.0, -h, {}}, {3, L, -h, {}}, {4, L, 0.0, kPin}};
    // Axially stiff members, so that the bending result of the hand calculation holds.
    Member column{10001, 0, 1, 2, 1e8};
    f.members = {column, {10002, 0, 2, 3, 1e8}, {10003, 0, 3, 4, 1e8}};
    f.node_loads = {{2, 1, {H, 0.0, 0.0}}};
    FramePass pass(f);
    ASSERT_EQ(pass.run(), std::nullopt) << pass.message_file();
    const double ei = bending_stiffness(column);
    const double sway = H * h * h * (L + 2 * h) / (12 * ei);
    EXPECT_NEAR(pass.node(0, 1)[0], 1000.0 * sway, 1e-6 * 1000.0 * sway);
    EXPECT_NEAR(pass.node(0, 2)[0], 1000.0 * sway, 1e-6 * 1000.0 * sway);
    EXPECT_NEAR(pass.node(0, 0)[3], -H / 2, 1e-6 * H);
    EXPECT_NEAR(pass.node(0, 3)[3], -H / 2, 1e-6 * H);
    EXPECT_NEAR(std::abs(pass.node(0, 0)[4]), H * h / L, 1e-6 * H * h / L);
    EXPECT_NEAR(std::abs(word(pass.record(1).PKTM, 11)), H * h / 2, 1e-6 * H * h / 2);
    expect_reactions_balance_loads(pass, f, 0, 1);
}

TEST(LinearPass, TemperatureOnAFixedBeamGivesRestraintForcesOnly) {
    const double L = 5.0, alpha = 1e-5, depth = 0.24;
    Frame f;
    f.nodes = {{1, 0.0, 0.0, kAll}, {2, L, 0.0, kAll}};
    f.members = {{10001, 0, 1, 2}};
    f.member_loads = {{10001, 1, 6, {20.0, 20.0, alpha, depth}}, {10001, 2, 6, {10.0, -10.0, alpha, depth}}};
    FramePass pass(f);
    ASSERT_EQ(pass.run(), std::nullopt) << pass.message_file();
    const Member& m = f.members[0];
    // Uniform warming: N = -EA alpha T, no bending.
    const double n = -axial_stiffness(m) * alpha * 20.0;
    EXPECT_NEAR(pass.point(0, 0)[3], n, 1e-6 * std::abs(n));
    EXPECT_NEAR(pass.point(0, 1)[3], n, 1e-6 * std::abs(n));
    EXPECT_NEAR(pass.point(0, 0)[5], 0.0, 1e-9);
    // Gradient: M = EI alpha dT / d along the whole beam, no deflection, no normal force.
    const double moment = bending_stiffness(m) * alpha * 20.0 / depth;
    const auto r = pass.record(1);  // the record holds the last load case
    for (int p : {1, 6, 11}) {
        EXPECT_NEAR(std::abs(word(r.PKTM, p)), moment, 1e-6 * moment);
        EXPECT_NEAR(word(r.PKTW, p), 0.0, 1e-12);
    }
    EXPECT_NEAR(pass.point(1, 0)[3], 0.0, 1e-9);
}

TEST(LinearPass, SettlementOfAClampedEndGivesTheSwayMoments) {
    // Load records hold 4-byte reals.
    const double L = 4.0, d = static_cast<float>(0.01);
    Frame f;
    f.nodes = {{1, 0.0, 0.0, kAll}, {2, L, 0.0, kAll}};
    f.members = {{10001, 0, 1, 2}};
    f.settlements = {{2, 1, {0.0, 0.0, d}}};
    FramePass pass(f);
    ASSERT_EQ(pass.run(), std::nullopt) << pass.message_file();
    const double ei = bending_stiffness(f.members[0]);
    EXPECT_NEAR(pass.node(0, 1)[1], 1000.0 * d, 1e-9);
    EXPECT_NEAR(std::abs(pass.point(0, 0)[5]), 6 * ei * d / (L * L), 1e-6 * 6 * ei * d / (L * L));
    EXPECT_NEAR(std::abs(pass.node(0, 0)[4]), 12 * ei * d / (L * L * L), 1e-6 * 12 * ei * d / (L * L * L));
    EXPECT_NEAR(pass.node(0, 0)[4] + pass.node(0, 1)[4], 0.0, 1e-9);
}

TEST(LinearPass, SpringSupportSharesTheLoadWithTheCantilever) {
    const double L = 3.0, P = 8.0, k = 500.0;
    Frame f = cantilever(L);
    f.nodes[1].support = {0.0, 0.0, k};
    f.node_loads = {{2, 1, {0.0, 0.0, P}}};
    FramePass pass(f);
    ASSERT_EQ(pass.run(), std::nullopt) << pass.message_file();
    const double ei = bending_stiffness(f.members[0]);
    const double w = P / (k + 3 * ei / (L * L * L));
    EXPECT_NEAR(pass.node(0, 1)[1], 1000.0 * w, 1e-6 * 1000.0 * w);
    // The clamped end carries what the spring does not.
    EXPECT_NEAR(pass.node(0, 0)[4], -(P - k * w), 1e-9);
}

TEST(LinearPass, HingeBetweenTwoCantileversSplitsTheLoad) {
    const double a = 2.0, P = 6.0;
    Frame f;
    f.nodes = {{1, 0.0, 0.0, kAll}, {2, a, 0.0, {}}, {3, 2 * a, 0.0, kAll}};
    f.members = {{10001, 1, 1, 2}, {10002, 0, 2, 3}};  // moment hinge at the end of member 1
    f.node_loads = {{2, 1, {0.0, 0.0, P}}};
    FramePass pass(f);
    ASSERT_EQ(pass.run(), std::nullopt) << pass.message_file();
    const double ei = bending_stiffness(f.members[0]);
    const double w = P * a * a * a / (6 * ei);
    EXPECT_NEAR(pass.node(0, 1)[1], 1000.0 * w, 1e-6 * 1000.0 * w);
    EXPECT_NEAR(pass.node(0, 0)[4], -P / 2, 1e-9);
    EXPECT_NEAR(pass.point(0, 1)[5], 0.0, 1e-9) << "no moment at the hinge";
    EXPECT_NEAR(std::abs(pass.point(0, 0)[5]), P * a / 2, 1e-9);
    expect_reactions_balance_loads(pass, f, 0, 1);
}

TEST(LinearPass, MechanismStopsWith3659NamingTheEquation) {
    Frame f;
    f.nodes = {{1, 0.0, 0.0, {0.0, 0.0, kFixed}}, {2, 4.0, 0.0, {0.0, 0.0, kFixed}}};
    f.members = {{10001, 0, 1, 2}};
    f.node_loads = {{2, 1, {0.0, 0.0, 1.0}}};
    FramePass pass(f);
    EXPECT_EQ(pass.run(), 3659);
    EXPECT_NE(pass.message_file().find("#NO 3659"), std::string::npos) << pass.message_file();
}

// Mode -20 takes no concrete member with a design option: the refusal names no member and comes
// before the first load case. The conversion gives no such member in that mode, so the record
// is changed by hand.
TEST(LinearPass, ModeMinus20RefusesAConcreteMemberWithADesignOption) {
    Frame f = cantilever(4.0);
    f.mode = -20;
    f.names = {{1, "Einzellast"}};
    f.node_loads = {{2, 1, {0.0, 0.0, 1.0}}};
    FramePass pass(f);
    const auto stop = pass.run([&] {
        auto& ks = calc::kernel::kernel_state();
        calc::kernel::fetch_member_record(pass.wa, ks.arrays.member_slot, 1);
        calc::kernel::MemberRecord& r = pass.working_slot();
        calc::kernel::word(r.indn, calc::kernel::indn_word::material) = 2;
        calc::kernel::word(r.indn, calc::kernel::indn_word::design_option) = 1;
        calc::kernel::store_member_record(pass.wa, ks.arrays.member_slot, 1);
        calc::analysis::check_members_for_mode_20(pass);
    });
    EXPECT_EQ(stop, calc::analysis::kConcreteDesignInMode20);
    EXPECT_EQ(pass.message_file(), "#NO 2150\n");
    EXPECT_EQ(pass.header("last.xtr", 0), 0);
}

// The first-order start of a combination: the load vector stays in LAST and in the first half of
// rese, the second half holds the first-order support reactions, and the step leaves the theory,
// the mode and the iteration state as it found them, with res0 cleared.
TEST(LinearPass, FirstOrderStartOfACombinationKeepsItsLoadsAndGivesBalancedReactions) {
    const double L = 4.0, P = 10.0, H = 3.0;
    Frame f = cantilever(L);
    f.mode = 20;
    f.names = {{1, "Einzellast"}};
    f.node_loads = {{2, 1, {H, 0.0, P}}};
    FramePass pass(f);
    std::vector<double> loads, last, rese, res0;
    std::int32_t theory = -1, mode = -1, iter = -1;
    const auto stop = pass.run([&] {
        auto& ks = calc::kernel::kernel_state();
        std::int32_t lf = 1, key = 0;
        calc::analysis::read_load_cases(pass, lf, key);
        const calc::kernel::PassVectors v = pass.vectors();
        loads.assign(v.last.begin(), v.last.end());
        ks.ktheo = 2;
        ks.kmode = 20;
        ks.iter = 7;
        calc::analysis::stbli1(pass);
        last.assign(v.last.begin(), v.last.end());
        rese.assign(v.rese.begin(), v.rese.end());
        res0.assign(v.res0.begin(), v.res0.end());
        theory = ks.ktheo, mode = ks.kmode, iter = ks.iter;
        ks.kmode = ks.ktheo = 0;
    });
    ASSERT_EQ(stop, std::nullopt) << pass.message_file();
    const std::size_t n = loads.size();
    ASSERT_EQ(n, 6u);
    ASSERT_EQ(rese.size(), 2 * n);
    EXPECT_EQ(last, loads);
    EXPECT_EQ(std::vector<double>(rese.begin(), rese.begin() + static_cast<std::ptrdiff_t>(n)), loads);
    // Node 1 (equations 0 .. 2: x, rotation, z) carries the reactions: they balance the loads of
    // node 2, and the moment is that of P and H about the support.
    for (std::size_t d : {std::size_t{0}, std::size_t{2}})
        EXPECT_NEAR(rese[n + d] + loads[3 + d], 0.0, 1e-9) << "direction " << d;
    EXPECT_NEAR(std::abs(rese[n + 1]), P * L, 1e-9);
    for (std::size_t d = 3; d < n; ++d) EXPECT_NEAR(rese[n + d], 0.0, 1e-9) << "free equation " << d;
    EXPECT_EQ(res0, std::vector<double>(n, 0.0));
    EXPECT_EQ(theory, 2);
    EXPECT_EQ(mode, 20);
    EXPECT_EQ(iter, 1);
}

}  // namespace
