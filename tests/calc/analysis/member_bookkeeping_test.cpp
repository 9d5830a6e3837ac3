/*
 * Tests the per-member bookkeeping between load combinations on zero-initialised MemberRecords,
 * addressed through word() with named offsets. Each test sets only the words its step reads.
 * Stored start reinforcement rows are interpolated along the member. prepare_member_extremes comes
 * before fold_member_extremes, which folds one combination into running maxima and minima and
 * clears the per-combination blocks for the next. reset_member returns a member to its undeformed
 * chord before a combination.
 */
#include "calc/analysis/member_bookkeeping.h"

#include <gtest/gtest.h>

#include <vector>

namespace calc::analysis {

using namespace calc::kernel;

namespace {

TEST(StartReinforcement, InterpolatesTheKeptRowsAlongTheMember) {
    // Rows of (top, bottom, -, -): value 2 is the bottom, value 1 the top reinforcement.
    const std::vector<double> rows{1.0, 2.0, 0.0, 0.0, 3.0, 6.0, 0.0, 0.0, 5.0, 10.0, 0.0, 0.0};
    struct Case {
        const char* what;
        std::int32_t n;
        double x;
        double bottom, top;
    };
    // With n = 3 the rows lie at x = 0, 0.5 and 1. So x = 0.25 falls halfway between the first two
    // rows: bottom (2 + 6) / 2 = 4 and top (1 + 3) / 2 = 2. With n = 1 the single row holds
    // everywhere, and with n = 0 both values are zero.
    const Case cases[] = {
        {"no stored point", 0, 0.5, 0.0, 0.0}, {"one stored point everywhere", 1, 0.9, 2.0, 1.0},
        {"start", 3, 0.0, 2.0, 1.0},           {"between the first two rows", 3, 0.25, 4.0, 2.0},
        {"middle row", 3, 0.5, 6.0, 3.0},      {"end", 3, 1.0, 10.0, 5.0},
    };
    for (const Case& c : cases) {
        const ReinforcementPair p = interpolate_start_reinforcement(rows, c.n, c.x);
        EXPECT_NEAR(p.bottom, c.bottom, 1e-12) << c.what;
        EXPECT_NEAR(p.top, c.top, 1e-12) << c.what;
    }
}

TEST(CombinationExtremes, FoldTheCombinationIntoMaximaAndMinima) {
    MemberRecord r{};
    word(r.indn, indn_word::material) = 1;
    prepare_member_extremes(r);
    // Normal force -5 in the first combination, then 3 in the second, leaves maximum 3 and minimum
    // -5 in pair 1. The evqs value 7, set before each fold, is cleared by it each time.
    for (double n : {-5.0, 3.0}) {
        word(r.PKTN, point_word::start) = n;
        word(r.FUND, point_word::start) = n;
        word(r.evqs, 1) = 7.0;
        fold_member_extremes(r, 20);
        EXPECT_EQ(word(r.evqs, 1), 0.0) << "per-combination blocks cleared";
    }
    EXPECT_EQ(word(r.asxx, asxx_word::normal_force_extremes + pair_word::maximum(1)), 3.0);
    EXPECT_EQ(word(r.asxx, asxx_word::normal_force_extremes + pair_word::minimum(1)), -5.0);
    EXPECT_EQ(word(r.FUND, fund_word::maxima + 1), 3.0);
    // The evqs value 7 of the combination ends up in lext1 word 1.
    EXPECT_EQ(word(r.asxx, asxx_word::lext1 + 1), 7.0);
    // No moment was ever set, so the moment maximum of pair 2 stays 0.
    EXPECT_EQ(word(r.asxx, asxx_word::moment_extremes + pair_word::maximum(2)), 0.0);
}

TEST(CombinationExtremes, ConcreteMemberGetsItsStartReinforcementBackAfterEveryCombination) {
    MemberRecord r{};
    word(r.indn, indn_word::material) = 2;
    prepare_member_extremes(r);
    word(r.iag, iag_word::start_reinforcement + pair_word::bottom(1)) = 2.0;
    word(r.iag, iag_word::start_reinforcement + pair_word::top(1)) = 1.0;
    word(r.evxx, pair_word::bottom(1)) = 4.0;
    word(r.evxx, pair_word::top(1)) = 0.5;
    word(r.IND4, ind4_word::inertia) = 1.0;
    word(r.IND4, ind4_word::uncracked_inertia) = 3.0;
    // The fold keeps evxx's 4 and 0.5 as maxima in iag. It then puts evxx back to the start
    // reinforcement, 2 and 1, and the inertia back to the uncracked 3.
    fold_member_extremes(r, 22);
    EXPECT_EQ(word(r.iag, iag_word::maxima + pair_word::bottom(1)), 4.0);
    EXPECT_EQ(word(r.iag, iag_word::maxima + pair_word::top(1)), 0.5);
    EXPECT_EQ(word(r.evxx, pair_word::bottom(1)), 2.0);
    EXPECT_EQ(word(r.evxx, pair_word::top(1)), 1.0);
    EXPECT_EQ(word(r.IND4, ind4_word::inertia), 3.0) << "uncracked inertia back in mode 22";
}

TEST(CombinationStart, MemberIsBackOnItsUndeformedChord) {
    MemberRecord r{};
    word(r.IND3, ind3_word::length) = 4.0;
    word(r.IND3, ind3_word::chord_length) = 3.9;
    word(r.IND3, ind3_word::chord_rotation) = 0.1;
    word(r.DLTW, dltw_word::dx) = 4.0;
    word(r.DLTW, dltw_word::chord_dx) = 3.9;
    word(r.INDF, indf_word::inclination_term) = 2.0;
    word(r.INDF, indf_word::fixed_end_forces) = 5.0;
    word(r.INDZ, end_word::start_normal) = 8.0;
    // Chord length and chord dx return to the initial 4; chord rotation, the inclination term and
    // the start normal force go to zero.
    reset_member(r);
    EXPECT_EQ(word(r.IND3, ind3_word::chord_length), 4.0);
    EXPECT_EQ(word(r.IND3, ind3_word::chord_rotation), 0.0);
    EXPECT_EQ(word(r.DLTW, dltw_word::chord_dx), 4.0);
    EXPECT_EQ(word(r.INDF, indf_word::inclination_term), 0.0);
    EXPECT_EQ(word(r.INDF, indf_word::fixed_end_forces), 5.0) << "fixed-end forces are the load reader's";
    EXPECT_EQ(word(r.INDZ, end_word::start_normal), 0.0);
}

}  // namespace
}  // namespace calc::analysis
