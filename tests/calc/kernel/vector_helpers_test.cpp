/*
 * Exercises the kernel's work-array vector helpers: backward search, first-nonzero search, strided
 * fills, overlapping copies and column heights. Each test builds a Pass over the global work array
 * and a LocalWorkArray big enough for its words. It writes inputs through work_array() with
 * 1-based indices, calls the helper through pass.wa, and checks the result or the words left
 * behind.
 */
#include "calc/kernel/vector_helpers.h"
#include "calc/kernel/pass.h"

#include <gtest/gtest.h>

#include <vector>

#include "calc/run/base/entry.h"

namespace {

using namespace calc::kernel;

using calc::run::base::LocalWorkArray;
using calc::run::base::work_array;

TEST(FindIndexBack, FindsTheLastEntryOrMinusTheStride) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    LocalWorkArray local(20);
    const int values[] = {4, 9, 4, 7, 4, 1};
    for (int i = 0; i < 6; ++i) work_array().integer(1 + i) = values[i];
    // Value 4 sits at entries 1, 3 and 5. The result is the offset of the last match from the
    // start, (5-1)*1 = 4. The absent value 5 gives minus the stride, -1.
    EXPECT_EQ(find_index_back(pass.wa, 1, 1, 6, 4), 4);
    EXPECT_EQ(find_index_back(pass.wa, 1, 1, 6, 5), -1);
    EXPECT_EQ(find_index_back(pass.wa, 1, 2, 3, 4), 4);  // entries 1, 3, 5: the third, (3-1)*2
    // Start 2 with stride 2 visits entries 2, 4 and 6, holding 9, 7 and 1. With no 4 among them
    // the result is minus the stride, -2. Count 0 below also gives -1.
    EXPECT_EQ(find_index_back(pass.wa, 2, 2, 3, 4), -2);
    EXPECT_EQ(find_index_back(pass.wa, 1, 1, 0, 4), -1);
}

TEST(FindFirstNonzero, ComparesMagnitudesWithTheLimit) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    LocalWorkArray local(10);
    for (int i = 1; i <= 5; ++i) work_array().real(i) = 0.0;
    work_array().real(4) = -1e-6;
    // Only entry 4 is nonzero, with magnitude 1e-6. A limit of 1e-5 ignores it and 1e-7 finds it.
    // The result is 1 here, not the entry's position. A count of 3 stops before entry 4.
    EXPECT_EQ(find_first_nonzero(pass.wa, 1, 5, 1e-5), 0);
    EXPECT_EQ(find_first_nonzero(pass.wa, 1, 5, 1e-7), 1);
    EXPECT_EQ(find_first_nonzero(pass.wa, 1, 3, 1e-7), 0);
    EXPECT_EQ(find_first_nonzero(pass.wa, 1, 0, 0.0), 0);
}

TEST(Fill, StridedRunsAndEmptyCounts) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    LocalWorkArray local(10);
    for (int i = 1; i <= 10; ++i) work_array().real(i) = -1;
    // Start 2, stride 3 and count 3 write entries 2, 5 and 8. The fill with count 0 writes
    // nothing, as the expected vector shows.
    fill_vector(pass.wa, 2, 3, 3, 5.5);
    fill_vector(pass.wa, 1, 1, 0, 9.0);
    const std::vector<double> expected{-1, 5.5, -1, -1, 5.5, -1, -1, 5.5, -1, -1};
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(work_array().real(i), expected[static_cast<std::size_t>(i - 1)]) << i;
    for (int i = 1; i <= 20; ++i) work_array().integer(i) = 0;
    // Writes 7 to entries 3, 7 and 11, so the sum is 21. The stride 0 and stride -1 calls must
    // leave entries 1..20 unchanged for the sum to hold.
    fill_int_column(pass.wa, 3, 4, 3, 7);
    fill_int_column(pass.wa, 1, 0, 5, 9);  // stride 0: nothing
    fill_int_column(pass.wa, 1, -1, 5, 9);
    int sum = 0;
    for (int i = 1; i <= 20; ++i) sum += work_array().integer(i);
    EXPECT_EQ(sum, 21);
    EXPECT_EQ(work_array().integer(11), 7);
}

TEST(CopyVector, OverlappingRangesInBothDirections) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    LocalWorkArray local(20);
    auto reset = [] {
        for (int i = 1; i <= 20; ++i) work_array().real(i) = i;
    };
    reset();
    // Result i-2 at 3..7 shows each source value is read before the overlapping target overwrites
    // it. The reverse overlap below must hold as well.
    copy_vector(pass.wa, 1, 3, 5);  // target behind the source
    for (int i = 3; i <= 7; ++i) EXPECT_EQ(work_array().real(i), i - 2);
    reset();
    copy_vector(pass.wa, 3, 1, 5);  // target before the source
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(work_array().real(i), i + 2);
    reset();
    // A copy onto itself and a count of 0 must leave the values in place; entry 9 keeps 9.
    copy_vector(pass.wa, 2, 2, 5);
    copy_vector(pass.wa, 2, 9, 0);
    EXPECT_EQ(work_array().real(9), 9);
}

TEST(ColumnHeights, RiseToTheDistanceFromTheSmallestEquation) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    LocalWorkArray local(20);
    for (int i = 1; i <= 12; ++i) work_array().integer(i) = 0;
    work_array().integer(9) = 5;  // already higher than this element gives
    const std::vector<std::int32_t> lm{4, 5, 6, 7, 8, 9};
    // lm holds equation numbers 4..9. Each entry from 5 to 9 rises to its distance from the
    // smallest, 4, so entry 5 gets 1 and entry 9 gets 5. Entries outside 4..9 stay 0.
    column_heights(pass.wa, 1, 6, lm);
    const int expected[] = {0, 0, 0, 0, 1, 2, 3, 4, 5, 0};
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(work_array().integer(i), expected[i - 1]) << i;
    // A count of 0 must return without touching the array; nothing is checked after it.
    column_heights(pass.wa, 1, 0, lm);
}

}  // namespace
