// The plastic-hinge step of kernel mode 21 on member records placed by hand: which position
// becomes the hinge, what the joint code allows, the hinge limit and the iteration state.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "calc/analysis/design_steps.h"
#include "calc/run/base/entry.h"
#include "tests/calc/analysis/hand_records.h"

namespace calc::analysis {

using namespace calc::kernel;
using namespace calc::run::base;

namespace {

using handrecords::HandRecords;

// IPE 300 with the yield strength 240 N/mm2 / 1.1: Mpl = Wpl fy = 137.1 kNm.
constexpr double kFy = 240000.0 / 1.1;
constexpr double kWpl = 628.4e-6;
const double kMpl = kWpl * kFy;

// Where the kernel arrays of the tests lie (real indices; integer arrays at twice them).
constexpr std::int32_t kLast = 50000;
constexpr std::int32_t kNumbers = 51000;

MemberRecord steel_member(std::int32_t joint_code = 0) {
    MemberRecord r{};
    word(r.indn, indn_word::material) = material_code::steel;
    word(r.indn, indn_word::design_option) = 1;
    word(r.INDA, inda_word::steel_section_kind) = 1;
    word(r.INDA, inda_word::joint_code) = joint_code;
    word(r.IND5, ind5_word::plastic_first) = 53.81e-4;
    word(r.IND5, ind5_word::plastic_second) = 0.3;
    word(r.IND5, ind5_word::plastic_third) = 0.0071;
    word(r.IND5, ind5_word::plastic_fourth) = kWpl;
    word(r.IND5, ind5_word::yield_strength) = kFy;
    word(r.INDG, indg_word::extreme_position) = 0.5;
    return r;
}

// The kernel state of a mode-21 pass over `members` hand-placed records, members numbered
// 7, 8, ... outside.
struct SteelPass : HandRecords {
    explicit SteelPass(std::int32_t members) : HandRecords(members) {
        KernelState& ks = kernel_state();
        ks.kmode = ks.ktheo = 21;
        ks.nhmax = 100;
        ks.maxit0 = 10;
        ks.maxit = 3;
        ks.nkonvs = 2, ks.nkonvr = 1, ks.nkonv = 2;
        ks.iter = 5, ks.iphase = 2;
        ks.neq = 3;
        ks.arrays.LAST = kLast;
        ks.arrays.STNR = 2 * kNumbers;
        for (std::int32_t m = 1; m <= members; ++m) wa().integer(2 * kNumbers + m - 1) = 6 + m;
        for (double& v : wa().reals(kLast, 3)) v = 1.0;
        rowmax_define(members, 3);
        for (std::int32_t m = 1; m <= members; ++m) {
            const float row[3] = {static_cast<float>(6 + m) + 0.1f, 12.0f, 0.0f};
            rowmax_merge_row(m - 1, row, 3);
        }
    }
    ~SteelPass() { rowmax_release(); }
    static MemberRecord record(std::int32_t k) {
        MemberRecord r;
        load_member_record(wa().reals(kSlot + k * islaen, islaen), r);
        return r;
    }
};

TEST(SteelPlasticStep, TheLargestExceedanceBecomesTheHingeWhereTheJointCodeAllowsIt) {
    struct Case {
        const char* what;
        std::int32_t joint_code;
        double start, extreme, end;  // moments in units of Mpl at slots 1, 16 and 11
        double extreme_position;
        std::int32_t new_joint_code;
        std::int32_t moment_word;  // the INDG word that receives Mgr
    };
    const Case cases[] = {
        {"end above the limit", 0, 0.5, 0.5, -1.2, 0.5, 1, indg_word::hinge_moment_end},
        {"start above the limit", 0, -1.2, 0.5, 0.5, 0.5, 4, indg_word::hinge_moment_start},
        {"field extreme above the limit", 0, 0.5, 1.3, 0.5, 0.5, 2, indg_word::hinge_moment_span},
        {"ties: the end, checked last, wins", 0, 1.2, 1.2, 1.2, 0.5, 1, indg_word::hinge_moment_end},
        {"field extreme at 0.995 is an end hinge", 0, 0.5, 1.3, 0.5, 0.995, 1, indg_word::hinge_moment_end},
        {"field extreme at 0.005 is a start hinge", 0, 0.5, 1.3, 0.5, 0.005, 4, indg_word::hinge_moment_start},
        {"a span hinge beside an end hinge", 1, 0.5, 1.3, 0.5, 0.5, 3, indg_word::hinge_moment_span},
        {"an end pinned by the input gets no new hinge", 1, 0.5, 0.5, -1.2, 0.5, 1, indg_word::hinge_moment_end},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SteelPass pass(1);
        MemberRecord r = steel_member(c.joint_code);
        word(r.PKTM, point_word::start) = c.start * kMpl;
        word(r.PKTM, point_word::field_extreme) = c.extreme * kMpl;
        word(r.PKTM, point_word::end) = c.end * kMpl;
        word(r.INDG, indg_word::extreme_position) = c.extreme_position;
        pass.put(1, r);
        std::int32_t status = -1;
        steel_plastic_check(pass, status);
        EXPECT_EQ(status, 0);
        const MemberRecord out = SteelPass::record(1);
        EXPECT_EQ(word(out.INDA, inda_word::joint_code), c.new_joint_code);
        const bool inserted = c.new_joint_code != c.joint_code;
        EXPECT_EQ(word(out.INDG, indg_word::plastic_hinge_code), inserted ? c.new_joint_code - c.joint_code : 0);
        // Without normal and shear force the limit is Mpl with the sign of the moment.
        EXPECT_NEAR(std::abs(word(out.INDG, c.moment_word)), kMpl, 1e-9 * kMpl);
        const KernelState& ks = kernel_state();
        EXPECT_EQ(ks.jfg, inserted ? 1 : 0);
        // A new hinge repeats the combination; none ends it.
        EXPECT_EQ(ks.iphase, inserted ? 1 : 3);
        EXPECT_EQ(ks.ktheo, inserted ? 21 : 20);
        if (inserted) {
            EXPECT_EQ(ks.nkonv, 1);
            EXPECT_EQ(ks.iter, 0);
            EXPECT_EQ(ks.maxit, 10);
        }
        for (double v : HandRecords::wa().reals(kLast, 3)) EXPECT_EQ(v, 0.0);
    }
}

TEST(SteelPlasticStep, MembersThatDoNotTakePartAndTheHingeLimitLeaveTheRecords) {
    struct Case {
        const char* what;
        std::int32_t material, design_option, nhmax, jfg;
        std::int32_t igel_after;
        std::int32_t iphase_after;
    };
    const Case cases[] = {
        {"a concrete member", material_code::concrete, 1, 100, 0, 0, 3},
        {"a steel member with its design switched off", material_code::steel, 0, 100, 0, 0, 3},
        {"a hinge limit of 0 skips the check", material_code::steel, 1, 0, 0, 0, 3},
        // The limit reached: the candidate is dropped, the restart counter rises.
        {"the hinge limit reached", material_code::steel, 1, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SteelPass pass(1);
        KernelState& ks = kernel_state();
        ks.nhmax = c.nhmax;
        ks.jfg = c.jfg;
        MemberRecord r = steel_member();
        word(r.indn, indn_word::material) = c.material;
        word(r.indn, indn_word::design_option) = c.design_option;
        word(r.PKTM, point_word::end) = 2.0 * kMpl;
        pass.put(1, r);
        std::int32_t status = -1;
        steel_plastic_check(pass, status);
        EXPECT_EQ(status, 0);
        const MemberRecord out = SteelPass::record(1);
        EXPECT_EQ(word(out.INDA, inda_word::joint_code), 0);
        EXPECT_EQ(word(out.INDG, indg_word::hinge_moment_end), 0.0);
        EXPECT_EQ(ks.jfg, c.jfg);
        EXPECT_EQ(ks.igel, c.igel_after);
        EXPECT_EQ(ks.iphase, c.iphase_after);
        EXPECT_EQ(ks.ktheo, c.iphase_after == 3 ? 20 : 21);
    }
}

TEST(SteelPlasticStep, RestartsUntilNoHingeFormsThenFinishesInSecondOrder) {
    SteelPass pass(1);
    KernelState& ks = kernel_state();
    ks.jfg = 1;  // one hinge formed earlier in the combination
    MemberRecord r = steel_member(1);
    word(r.INDG, indg_word::plastic_hinge_code) = 1.0;
    word(r.PKTM, point_word::end) = -0.9 * kMpl;
    word(r.INDZ, end_word::end_normal) = 0.3 * 53.81e-4 * kFy;  // n = 0.3 in tension
    pass.put(1, r);
    std::int32_t status = 0;
    // No new hinge: twice a restart with one converged pass required, then theory 20.
    for (std::int32_t igel = 1; igel <= 3; ++igel) {
        steel_plastic_check(pass, status);
        EXPECT_EQ(ks.igel, igel);
        EXPECT_EQ(ks.iphase, 1);
        EXPECT_EQ(ks.ktheo, igel <= 2 ? 21 : 20);
        EXPECT_EQ(ks.nkonv, igel <= 2 ? 1 : 2);
    }
    // The existing end hinge's moment follows the normal force: 1.1 (1 - n) Mpl, with the sign
    // of the end moment.
    EXPECT_NEAR(word(SteelPass::record(1).INDG, indg_word::hinge_moment_end), -1.1 * 0.7 * kMpl, 1e-6 * kMpl);
}

TEST(SteelPlasticStep, APositionWithoutMomentIsNoCandidate) {
    // A section of two equal flanges and a web whose end carries exactly the web's plastic shear
    // force and no moment: the ratio reaches 1 through the shear alone, but no exceedance of a
    // moment can be measured there (it would divide by 0); the field extreme above its limit
    // becomes the hinge.
    SteelPass pass(1);
    MemberRecord r = steel_member();
    word(r.INDA, inda_word::steel_section_kind) = 2;
    const double flange = 0.002, web = 0.002, h = 0.3;
    word(r.IND5, ind5_word::plastic_first) = flange, word(r.IND5, ind5_word::plastic_second) = flange;
    word(r.IND5, ind5_word::plastic_third) = web, word(r.IND5, ind5_word::plastic_fourth) = h;
    word(r.PKTQ, point_word::end) = web * kFy / std::numbers::sqrt3;   // q = 1 exactly
    word(r.PKTM, point_word::field_extreme) = 2.0 * flange * h * kFy;  // twice the flanges' moment
    pass.put(1, r);
    std::int32_t status = 0;
    steel_plastic_check(pass, status);
    EXPECT_EQ(word(SteelPass::record(1).INDA, inda_word::joint_code), 2);
}

TEST(SteelPlasticStep, AHingeThatCannotBeInsertedAndAnInteractionWithoutSolutionStopTheRun) {
    struct Case {
        const char* what;
        std::int32_t joint_code;
        double lock;
        double shear;  // in kN at the end
        std::int32_t stop;
        const char* record;
    };
    const double qpl = 0.3 * 0.0071 * kFy / std::sqrt(3.0);
    const Case cases[] = {
        {"a third hinge at the end", 6, 0.0, 0.0, 9920, "#NO9920 0-0-0-    7\n"},
        {"a second span hinge under the lock", 2, 1.002, 0.0, 9920, "#NO9920 -0-0-    7\n"},
        {"shear beyond 0.9 Qpl", 0, 0.0, 0.95 * qpl, 9940, "#NO    9940\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run::base::ScopedStopHandler stops;  // the run whose protocol the pass opens
        SteelPass pass(1);
        MemberRecord r = steel_member(c.joint_code);
        word(r.INDG, indg_word::span_hinge_lock) = c.lock;
        const bool span = c.joint_code == 2;
        word(r.PKTM, span ? point_word::field_extreme : point_word::end) = 1.5 * kMpl;
        word(r.PKTQ, point_word::end) = c.shear;
        pass.put(1, r);
        std::int32_t status = 0;
        EXPECT_EQ(run::base::fatal_stop_number([&] { steel_plastic_check(pass, status); }), c.stop);
        const std::string messages = pass.messages();
        EXPECT_NE(messages.find(c.record), std::string::npos) << messages;
        if (c.stop == 9940) {
            EXPECT_EQ(messages.rfind("#NO-9940Q/QPL= ", 0), 0u) << messages;
        }
    }
}

}  // namespace
}  // namespace calc::analysis
