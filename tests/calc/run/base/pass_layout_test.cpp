/*
 * Checks that member_record(k) refers to the record's memory inside the work array itself. Record
 * 0 is the working slot, and fetch_member_record and store_member_record copy between that slot
 * and records 1 and up. A record that reaches past the array ends the run.
 */
#include "calc/run/base/pass_layout.h"
#include "calc/run/base/pass.h"

#include <gtest/gtest.h>

#include "calc/run/base/kernel_state.h"
#include "calc/run/base/work_array.h"
#include "calc/run/base/work_records.h"

namespace {

using namespace calc::analysis;

// The slot at real index 5, records 1 and 2 behind it.
class MemberRecordsInPlace : public ::testing::Test {
protected:
    // The array has just enough room for the slot at index 5 and records 1 and 2; record 3 lies
    // past its end.
    MemberRecordsInPlace() : work_(4 + 3 * islaen) {
        reset_kernel_state();
        kernel_state().arrays.member_slot = 5;
    }
    calc::run::LocalWorkArray work_;
};

TEST_F(MemberRecordsInPlace, ARecordReachedInPlaceIsTheOneFetchAndStoreCopy) {
    calc::analysis::Pass pass(calc::analysis::kernel_state(), calc::run::work_array());
    word(pass.member_record(2).INDA, inda_word::member_number) = 17;
    // This copies record 2 into the working slot, so the value written through member_record(2)
    // must show up there.
    calc::run::fetch_member_record(pass.wa, 5, 2);
    EXPECT_EQ(word(pass.working_slot().INDA, inda_word::member_number), 17);
    word(pass.working_slot().IND3, ind3_word::length) = 6.0;
    calc::run::store_member_record(pass.wa, 5, 1);
    EXPECT_EQ(word(pass.member_record(1).IND3, ind3_word::length), 6.0);
    // Record 0 and the working slot are the same object, not copies.
    EXPECT_EQ(&pass.member_record(0), &pass.working_slot());
}

TEST_F(MemberRecordsInPlace, ARecordReachingPastTheWorkArrayStopsTheRun) {
    calc::analysis::Pass pass(calc::analysis::kernel_state(), calc::run::work_array());
    // The death message must contain Arbeitsfeld, the text of the work-array stop.
    EXPECT_DEATH(pass.member_record(3), "Arbeitsfeld");
}

}  // namespace
