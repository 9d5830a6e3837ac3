/*
 * Checks how a pass reaches member records inside the work array and how it maps member numbers
 * through the table behind STNR. The fixture puts the working slot at real index 5 with records 1
 * and 2 behind it. Fetch and store copy between that slot and records the pass also addresses
 * directly, and a record past the array end stops the run. The number test fills the table by hand
 * and traces both lookups.
 */
#include "calc/kernel/pass_layout.h"

#include <gtest/gtest.h>

#include "calc/kernel/pass.h"

#include "calc/kernel/kernel_state.h"
#include "calc/kernel/work_records.h"
#include "calc/run/base/entry.h"

namespace {

using namespace calc::kernel;

// The slot at real index 5, records 1 and 2 behind it.
class MemberRecordsInPlace : public ::testing::Test {
protected:
    // The slot and records 1 and 2 fill real words 5 through 4 + 3 × islaen exactly, so record 3
    // would run past the array end.
    MemberRecordsInPlace() : work_(4 + 3 * islaen) {
        reset_kernel_state();
        kernel_state().arrays.member_slot = 5;
    }
    calc::run::base::LocalWorkArray work_;
};

TEST_F(MemberRecordsInPlace, ARecordReachedInPlaceIsTheOneFetchAndStoreCopy) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    word(pass.member_record(2).INDA, inda_word::member_number) = 17;
    calc::kernel::fetch_member_record(pass.wa, 5, 2);
    EXPECT_EQ(word(pass.working_slot().INDA, inda_word::member_number), 17);
    word(pass.working_slot().IND3, ind3_word::length) = 6.0;
    calc::kernel::store_member_record(pass.wa, 5, 1);
    EXPECT_EQ(word(pass.member_record(1).IND3, ind3_word::length), 6.0);
    // Record 0 is the working slot itself, not a copy of it.
    EXPECT_EQ(&pass.member_record(0), &pass.working_slot());
}

TEST_F(MemberRecordsInPlace, ARecordReachingPastTheWorkArrayStopsTheRun) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    EXPECT_DEATH(pass.member_record(3), "Arbeitsfeld");
}

// ISTNR holds the external numbers of the members, then the member order by number as 0-based
// member indices; a pass without the table numbers its members by themselves.
TEST(PassMemberNumbers, ExternalNumbersAndTheNumberOrderComeFromTheTableBehindStnr) {
    calc::run::base::LocalWorkArray work(20);
    reset_kernel_state();
    Pass pass(kernel_state(), calc::run::base::work_array());
    pass.ks.nstab = 3;
    // With STNR unset, both lookups return the member index unchanged.
    EXPECT_EQ(pass.external_member(2), 2) << "no table yet";
    EXPECT_EQ(pass.member_in_order(2), 2) << "no table yet";

    pass.ks.arrays.STNR = 5;
    const std::int32_t numbers[] = {10003, 10001, 10002};
    const std::int32_t order[] = {1, 2, 0};  // 10001, 10002, 10003
    for (std::int32_t m = 1; m <= 3; ++m) {
        pass.ISTNR(m) = numbers[m - 1];
        pass.ISTNR(3 + m) = order[m - 1];
    }
    // For member 1, the first order entry is the 0-based index 1, so member_in_order gives 2, and
    // member 2's external number is 10001.
    const struct { std::int32_t n, external, in_order; } cases[] = {{1, 10003, 2}, {2, 10001, 3}, {3, 10002, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(pass.external_member(c.n), c.external) << c.n;
        EXPECT_EQ(pass.member_in_order(c.n), c.in_order) << c.n;
        EXPECT_EQ(pass.external_member(pass.member_in_order(c.n)), 10000 + c.n) << "ascending numbers";
    }
    // ISTNR(k) is integer STNR + k − 1 here, so ISTNR(4), the first order entry, is integer 8.
    EXPECT_EQ(calc::run::base::work_array().integer(5 + 3), 1) << "the order list lies behind the numbers";
    // Clears STNR and nstab so that later tests do not start with this table.
    reset_kernel_state();
}

}  // namespace
