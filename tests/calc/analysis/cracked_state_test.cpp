// The cracked-state step and loop of kernel mode 22 on member records placed by hand: a
// cantilever of 0.3 x 0.6 m, B 25, BSt 420 S, E = 30000 MN/m2, with 20 cm2 given at the bottom
// under an end moment of 100 kNm that puts the bottom in tension.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>

#include "calc/analysis/cracked_member_step.h"
#include "calc/analysis/design_steps.h"
#include "calc/analysis/member_bookkeeping.h"
#include "calc/analysis/pass_steps.h"
#include "calc/run/base/entry.h"
#include "tests/calc/analysis/hand_records.h"

namespace calc::analysis {

using namespace calc::kernel;
using namespace calc::run::base;

namespace {

using handrecords::HandRecords;

constexpr std::int32_t kCrackedNoHaunches = 52000;
constexpr std::int32_t kCrackedLast = 53000;
constexpr double kE = 3.0e7, kI = 0.3 * 0.6 * 0.6 * 0.6 / 12.0, kArea = 0.18;

MemberRecord cracked_member(double moment, double normal = 0.0) {
    MemberRecord r{};
    word(r.indn, indn_word::material) = material_code::concrete;
    word(r.indn, indn_word::design_option) = 1;
    word(r.INDA, inda_word::section_shape) = 1;
    word(r.INDA, inda_word::concrete_strength) = 175;
    word(r.INDA, inda_word::reinforcement_yield) = 42;
    word(r.IND5, ind5_word::first_dimension) = 0.3;
    word(r.IND5, ind5_word::second_dimension) = 0.6;
    word(r.IND5, ind5_word::bottom_cover) = 0.05;
    word(r.IND5, ind5_word::top_cover) = 0.05;
    word(r.IND5, ind5_word::bottom_ratio) = 20.0e-4 / kArea;
    word(r.IND5, ind5_word::section_inertia) = kI;
    word(r.IND4, ind4_word::area) = kArea;
    word(r.IND4, ind4_word::modulus) = kE;
    word(r.IND4, ind4_word::inertia) = kI;
    word(r.IND4, ind4_word::uncracked_inertia) = kI;
    for (std::int32_t k = 1; k <= point_word::tenth_points; ++k) {
        word(r.PKTM, k) = moment;
        word(r.PKTN, k) = normal;
    }
    return r;
}

struct CrackedPass : HandRecords {
    explicit CrackedPass(std::int32_t members) : HandRecords(members) {
        KernelState& ks = kernel_state();
        ks.kmode = ks.ktheo = 22;
        ks.tol3 = 5.0f;
        ks.maxit0 = 10;
        ks.nkonvs = 2, ks.nkonvr = 1;
        ks.neq = 3;
        ks.arrays.LAST = kCrackedLast;
        ks.arrays.IVOU = 2 * kCrackedNoHaunches;
        ks.ifree = 54000;
        ks.iwend = 59000;
        rowmax_define(members, 3);
        for (std::int32_t m = 1; m <= members; ++m) {
            const float row[3] = {static_cast<float>(m) + 0.1f, 4.0f, 0.0f};
            rowmax_merge_row(m - 1, row, 3);
        }
    }
    ~CrackedPass() { rowmax_release(); }
    static MemberRecord record(std::int32_t k) {
        MemberRecord r;
        load_member_record(wa().reals(kSlot + k * islaen, islaen), r);
        return r;
    }
    void fetch(std::int32_t k) { load_member_record(wa().reals(kSlot + k * islaen, islaen), working_slot()); }
};

TEST(CrackedMemberStep, ConstantMomentGivesTheCrackedSectionsStiffness) {
    CrackedPass pass(1);
    pass.put(1, cracked_member(100.0));
    pass.fetch(1);
    rc_member_step(pass, 1, 0);
    const MemberRecord& r = pass.working_slot();
    for (std::int32_t k = 1; k <= point_word::tenth_points; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(word(r.evxx, evxx_word::strains + pair_word::top(k)), -0.370, 0.01 * 0.370);
        EXPECT_NEAR(word(r.evxx, evxx_word::strains + pair_word::bottom(k)), 0.584, 0.01 * 0.584);
        EXPECT_NEAR(word(r.evxx, pair_word::bottom(k)), 20.0, 1e-3);
    }
    // I_eff = M / (E kappa) with kappa = (eps_b - eps_t) / h.
    EXPECT_NEAR(word(r.IND4, ind4_word::inertia) / kI, 0.388, 0.01 * 0.388);
}

TEST(CrackedMemberStep, TheFitStaysWithinItsBounds) {
    struct Case {
        const char* what;
        double s1, s2, expected;  // in units of I0 = 1, E = 1
    };
    const Case cases[] = {
        {"no curvature keeps I0", 5.0, 1e-13, 1.0},
        {"a stiff fit is capped at 1e4 I0", 1.0, 1e-5, 1.0e4},
        {"a soft fit is raised to 1e-4 I0", 1e-6, 1.0, 1.0e-4},
        {"the least-squares fit between", 0.4, 1.0, 0.4},
    };
    for (const Case& c : cases) EXPECT_NEAR(fitted_inertia(c.s1, c.s2, 1.0, 1.0), c.expected, 1e-12) << c.what;
}

TEST(CrackedMemberStep, MembersWithoutTheFlagOrWithoutForcesKeepTheirReference) {
    struct Case {
        const char* what;
        std::int32_t flag;
        double moment;
        double inertia;  // expected IND4 word 3 in units of I
    };
    const Case cases[] = {{"no cracked-state flag", 0, 100.0, 0.5}, {"no forces", 1, 0.0, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CrackedPass pass(1);
        MemberRecord in = cracked_member(c.moment);
        word(in.indn, indn_word::design_option) = c.flag;
        word(in.IND4, ind4_word::inertia) = 0.5 * kI;
        pass.put(1, in);
        pass.fetch(1);
        rc_member_step(pass, 1, 0);
        EXPECT_NEAR(word(pass.working_slot().IND4, ind4_word::inertia), c.inertia * kI, 1e-12);
    }
}

TEST(CrackedMemberStep, CompressionBeyondTheCrushingLimitIsWarned) {
    CrackedPass pass(1);
    // -(beta_R + 0.09 beta_S) Ac = -(17500 + 37800) 0.18 = -9954 kN.
    pass.put(1, cracked_member(10.0, -10000.0));
    pass.fetch(1);
    rc_member_step(pass, 1, 0);
    EXPECT_NE(pass.messages().find("#NO  -1053      1-10000.000 -9954.000"), std::string::npos) << pass.messages();
}

// "#NO" 3I7 of a point warning of member 1.
std::string point_warning(std::int32_t number, std::int32_t point) {
    char line[40];
    std::snprintf(line, sizeof line, "#NO%7d%7d%7d\n", number, 1, point);
    return line;
}

TEST(CrackedMemberStep, AnUnsettledDesignLeavesThePointOnItsBaseAndNoStateAddsNoCurvature) {
    CrackedPass pass(1);
    // Far beyond the crushing limit: the design for 1.02 (N, M) cannot settle, and no strain
    // state exists even with 9 % reinforcement.
    pass.put(1, cracked_member(10.0, -200000.0));
    pass.fetch(1);
    rc_member_step(pass, 1, 0);
    const MemberRecord& r = pass.working_slot();
    const std::string messages = pass.messages();
    const double ac = kArea * 1.0e4;  // cm2
    for (std::int32_t k = 1; k <= point_word::tenth_points; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NE(messages.find(point_warning(-1056, k)), std::string::npos) << messages;
        EXPECT_NE(messages.find(point_warning(-1057, k)), std::string::npos) << messages;
        // The state loop grew the given 20 cm2 at the bottom until the ratios passed 9 %; the
        // design's marker 1e10 never became the point's reinforcement.
        const double bottom = word(r.evxx, pair_word::bottom(k)), top = word(r.evxx, pair_word::top(k));
        EXPECT_GE(bottom, 20.0);
        EXPECT_GT(bottom + top, 0.09 * ac);
        EXPECT_LT(bottom + top, 0.0910 * ac);
        EXPECT_LT(word(r.evxx, evxx_word::strains + pair_word::bottom(k)), -90000.0);
        EXPECT_LT(word(r.evxx, evxx_word::strains + pair_word::top(k)), -90000.0);
    }
    // No point has a curvature: the uncracked moment of inertia.
    EXPECT_EQ(word(r.IND4, ind4_word::inertia), kI);
}

// The reinforcement maxima that the design checks of a first pass keep per beam point, served
// by a double: `served_rows` rows of (top, bottom, -, -), bottom 30 + row at row `row`.
std::int32_t served_rows = 0;
std::int32_t serve_maxima(std::int32_t, std::span<double> rows, std::int32_t width, std::int32_t limit,
                          std::int32_t& copied) {
    copied = std::min(served_rows, limit);
    for (std::int32_t i = 0; i < copied; ++i) {
        rows[static_cast<std::size_t>(i * width)] = 1.0;
        rows[static_cast<std::size_t>(i * width + 1)] = 30.0 + i;
    }
    return served_rows;
}

TEST(CrackedMemberStep, MembersWithoutGivenReinforcementStartFromTheFirstPassMaxima) {
    struct Case {
        const char* what;
        std::int32_t rows, ibett;
    };
    const Case cases[] = {
        {"no stored point", 0, 0},
        {"one stored point for the whole member", 1, 0},
        {"a stored row at every tenth point", 11, 0},
        // A bedded member starts jfg at 1: the cracked-state passes decide the take-over.
        {"a stored row at every tenth point beside a bedded member", 11, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CrackedPass pass(1);
        KernelState& ks = kernel_state();
        ks.ibett = c.ibett;
        ks.jfg = c.ibett > 0 ? 1 : 0;
        MemberRecord in = cracked_member(100.0);
        word(in.IND5, ind5_word::bottom_ratio) = 0.0;
        pass.put(1, in);
        served_rows = c.rows;
        pass_steps(pass).beam_maxima = serve_maxima;
        prepare_concrete_members(pass);
        pass.fetch(1);
        rc_member_step(pass, 1, 0);
        const MemberRecord& r = pass.working_slot();
        for (std::int32_t k = 1; k <= point_word::tenth_points; ++k) {
            SCOPED_TRACE(k);
            const double bottom = c.rows == 0 ? 0.0 : (c.rows == 1 ? 30.0 : 30.0 + (k - 1));
            EXPECT_NEAR(word(r.evxx, evxx_word::taken_over + pair_word::bottom(k)), bottom, 1e-6);
            EXPECT_NEAR(word(r.evxx, evxx_word::taken_over + pair_word::top(k)), c.rows == 0 ? 0.0 : 1.0, 1e-6);
            // Raised by the design for 1.02 (N, M) where it asks for more: 4.7 cm2 here.
            const double used = word(r.evxx, pair_word::bottom(k));
            if (c.rows == 0) {
                EXPECT_NEAR(used, 102.0 / (0.95 * 0.55 * 420000.0) * 1.0e4, 0.2) << "lever arm about 0.95 d";
            } else {
                EXPECT_NEAR(used, bottom, 1e-3);
            }
        }
    }
}

TEST(CrackedStateLoop, AModelWithoutCrackedMembersSettlesAtTheFirstPass) {
    CrackedPass pass(2);
    for (std::int32_t k = 1; k <= 2; ++k) {
        MemberRecord r = cracked_member(100.0);
        word(r.indn, indn_word::design_option) = 0;
        word(r.IND4, ind4_word::inertia) = 0.7 * kI;
        pass.put(k, r);
    }
    double maxchange = -1.0, tolerance = 0.0;
    stbmk(pass, maxchange, tolerance);
    const KernelState& ks = kernel_state();
    EXPECT_EQ(maxchange, 0.0);
    EXPECT_FLOAT_EQ(tolerance, 1.0);
    EXPECT_EQ(ks.igel, 1);
    EXPECT_EQ(ks.ktheo, 20);
    EXPECT_EQ(ks.nkonv, 2);
    EXPECT_EQ(ks.jfg, 1);
    EXPECT_EQ(ks.cracked_passes, 1);
    EXPECT_EQ(ks.iphase, 1);
    EXPECT_EQ(word(CrackedPass::record(2).IND5, ind5_word::section_inertia), 0.7 * kI);
}

TEST(CrackedStateLoop, SilentFailuresAreWarnedAndKeepWhatTheMemberHad) {
    struct Case {
        const char* what;
        double moment, normal, uncracked;  // kNm, kN, in units of I
        const char* record;
        std::int32_t igel;
        double inertia;  // IND4 word 3 after the pass, in units of I
    };
    const Case cases[] = {
        // No reference moment of inertia: the fit gives 0, the member keeps its value and the
        // cracked-state iteration ends.
        {"no positive moment of inertia", 0.0, 0.0, 0.0, "#NO  -1058      1", 20, 0.8},
        // No strain state at any point: no curvature, the member takes I0 and goes on.
        {"no strain state", 10.0, -200000.0, 1.0, "#NO  -1057      1      1", 0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CrackedPass pass(1);
        MemberRecord r = cracked_member(c.moment, c.normal);
        word(r.IND4, ind4_word::inertia) = 0.8 * kI;
        word(r.IND4, ind4_word::uncracked_inertia) = c.uncracked * kI;
        pass.put(1, r);
        double maxchange = 0.0, tolerance = 0.0;
        stbmk(pass, maxchange, tolerance);
        EXPECT_NE(pass.messages().find(c.record), std::string::npos) << pass.messages();
        EXPECT_EQ(kernel_state().igel, c.igel);
        if (c.igel == 0) {
            EXPECT_EQ(kernel_state().ktheo, 22);
        }
        EXPECT_NEAR(word(CrackedPass::record(1).IND4, ind4_word::inertia), c.inertia * kI, 1e-12);
    }
}

TEST(CrackedStateLoop, FollowsTheCrackingUntilSettledAndDampsAnOscillation) {
    CrackedPass pass(1);
    pass.put(1, cracked_member(100.0));
    const KernelState& ks = kernel_state();
    double maxchange = 0.0, tolerance = 0.0;
    // Pass 1: from I to 0.388 I, a change of 61 %.
    stbmk(pass, maxchange, tolerance);
    const double cracked = word(CrackedPass::record(1).IND4, ind4_word::inertia);
    EXPECT_NEAR(cracked / kI, 0.388, 0.01 * 0.388);
    EXPECT_NEAR(maxchange, 61.2, 0.7);
    EXPECT_EQ(ks.ktheo, 22);
    EXPECT_EQ(ks.nkonv, 1);
    // Pass 2 from below the cracked value: the change turns negative, the member oscillates and
    // gets 0.3 of the new and 0.7 of the previous value.
    MemberRecord r = CrackedPass::record(1);
    const double below = 0.2 * kI;
    word(r.IND4, ind4_word::inertia) = below;
    pass.put(1, r);
    stbmk(pass, maxchange, tolerance);
    EXPECT_NEAR(word(CrackedPass::record(1).IND4, ind4_word::inertia), 0.3 * cracked + 0.7 * below, 1e-9 * kI);
    EXPECT_EQ(ks.ktheo, 22);
    // Pass 3 from the cracked value: no change, settled, theory 20.
    r = CrackedPass::record(1);
    word(r.IND4, ind4_word::inertia) = cracked;
    pass.put(1, r);
    stbmk(pass, maxchange, tolerance);
    EXPECT_LT(maxchange, 1.0);
    EXPECT_EQ(ks.igel, 1);
    EXPECT_EQ(ks.ktheo, 20);
    EXPECT_EQ(ks.cracked_passes, 3);
}

// Member 1 divided into two parts, its records 3 and 4 (IEL1 and NELS at words 1 and 3);
// member 2 undivided, record 2.
void divide_first_member() {
    KernelState& ks = kernel_state();
    ks.arrays.IEL1 = 1;
    ks.arrays.NELS = 3;
    run::base::WorkArray& wa = HandRecords::wa();
    wa.integer(ks.arrays.IEL1) = 3, wa.integer(ks.arrays.IEL1 + 1) = 0;
    wa.integer(ks.arrays.NELS) = 2, wa.integer(ks.arrays.NELS + 1) = 1;
}

TEST(CrackedStateLoop, ADividedMemberIsTestedOnceWithTheMeansOverItsParts) {
    CrackedPass pass(1);
    divide_first_member();
    // Part 1 cracks under 100 kNm (0.388 I), part 2 carries nothing and keeps I.
    pass.put(3, cracked_member(100.0));
    pass.put(4, cracked_member(0.0));
    double maxchange = 0.0, tolerance = 0.0;
    stbmk(pass, maxchange, tolerance);
    const double first = word(CrackedPass::record(3).IND4, ind4_word::inertia) / kI;
    EXPECT_NEAR(first, 0.388, 0.01 * 0.388);
    EXPECT_EQ(word(CrackedPass::record(4).IND4, ind4_word::inertia), kI);
    // The change of the means, (I - (0.388 I + I) / 2) / I = 30.6 %, once, on the last part.
    const double mean = (first + 1.0) / 2.0;
    EXPECT_NEAR(maxchange, (1.0 - mean) * 100.0, 1e-6);
    const MemberRecord last = CrackedPass::record(4);
    EXPECT_NEAR(word(last.IND5, ind5_word::last_change), (1.0 - mean) * 100.0, 1e-6);
    EXPECT_NEAR(word(last.IND5, ind5_word::mean_new_inertia), mean * kI, 1e-9 * kI);
    EXPECT_EQ(word(CrackedPass::record(3).IND5, ind5_word::last_change), 0.0);
    EXPECT_EQ(kernel_state().igel, 0);
    EXPECT_EQ(kernel_state().ktheo, 22);
}

TEST(CrackedStateLoop, AMemberWithoutTheFlagCountsAsSettledOnceAlsoWhenDivided) {
    CrackedPass pass(2);
    divide_first_member();
    for (const std::int32_t k : {2, 3, 4}) {
        MemberRecord r = cracked_member(100.0);
        word(r.indn, indn_word::design_option) = 0;
        pass.put(k, r);
    }
    double maxchange = 0.0, tolerance = 0.0;
    stbmk(pass, maxchange, tolerance);
    // Two members settled of two, although three records were walked.
    EXPECT_EQ(kernel_state().igel, 1);
    EXPECT_EQ(kernel_state().ktheo, 20);
}

}  // namespace
}  // namespace calc::analysis
