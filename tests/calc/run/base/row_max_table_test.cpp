/*
 * Checks a table of float rows defined by a row and column count. Merging a row keeps each
 * element's maximum, reads outside the table give zeros, and rowmax_get_first truncates an element
 * to an integer. Storage can be refused on demand to reach the no_storage state. Every test
 * releases the table before and after it and turns refusal off at the end, so no definition or
 * refusal leaks into the next test.
 */
#include "calc/run/base/row_max_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace calc::analysis {

using namespace calc::run::base;

namespace {

// Every test starts from an undefined table and leaves none behind.
class RowMaxTableTest : public ::testing::Test {
protected:
    void SetUp() override { rowmax_release(); }
    void TearDown() override {
        rowmax_refuse_storage(false);
        rowmax_release();
    }
    // Filled with -99 beforehand, so any element the read did not set would show.
    static std::vector<float> row(std::int32_t r, std::int32_t count) {
        std::vector<float> out(static_cast<std::size_t>(count), -99.0f);
        EXPECT_EQ(rowmax_get_row(r, out.data(), count), 1);
        return out;
    }
};

TEST_F(RowMaxTableTest, MergeKeepsTheMaximumPerElementAndNegativesDoNotReplaceZero) {
    rowmax_define(4, 3);
    const float a[] = {7.1f, 2.5f, -1.0f};
    const float b[] = {3.0f, 4.0f, -0.5f};
    EXPECT_EQ(rowmax_merge_row(2, a, 3), 1);
    EXPECT_EQ(rowmax_merge_row(2, b, 3), 1);
    // 7.1 beats 3.0 and 4.0 beats 2.5, while -1.0 and -0.5 both lose to the table's starting 0.
    EXPECT_EQ(row(2, 3), (std::vector<float>{7.1f, 4.0f, 0.0f}));
    EXPECT_EQ(row(1, 3), (std::vector<float>{0.0f, 0.0f, 0.0f}));
    // A code stored as 7.1 comes back as 7.
    EXPECT_EQ(rowmax_get_first(2), 7);
    // Fewer values than columns touch only those columns.
    const float c[] = {9.0f};
    EXPECT_EQ(rowmax_merge_row(2, c, 1), 1);
    EXPECT_EQ(row(2, 3), (std::vector<float>{9.0f, 4.0f, 0.0f}));
}

TEST_F(RowMaxTableTest, ReadsBeyondTheColumnsOrTheRowsGiveZeros) {
    rowmax_define(2, 3);
    const float a[] = {1.0f, 2.0f, 3.0f, 4.0f};
    // The fourth value has no column and is dropped.
    EXPECT_EQ(rowmax_merge_row(0, a, 4), 1);
    // Columns 3 and 4 lie beyond the 3 defined and read as zeros; row 7 lies beyond the 2 rows.
    EXPECT_EQ(row(0, 5), (std::vector<float>{1.0f, 2.0f, 3.0f, 0.0f, 0.0f}));
    EXPECT_EQ(row(7, 2), (std::vector<float>{0.0f, 0.0f}));
    // A negative row changes nothing but still reports success.
    EXPECT_EQ(rowmax_merge_row(-1, a, 3), 1);  // ignored, still done
    EXPECT_EQ(rowmax_get_first(9), 0);
}

TEST_F(RowMaxTableTest, UndefinedTableOrMissingStorageRefuses) {
    float out[2] = {5.0f, 5.0f};
    const float a[] = {1.0f};
    EXPECT_EQ(rowmax_merge_row(0, a, 1), 0);
    EXPECT_EQ(rowmax_get_row(0, out, 2), 0);
    EXPECT_EQ(rowmax_get_first(4), 5);  // the row plus 1
    rowmax_define(3, 3);
    EXPECT_EQ(rowmax_state(), RowMaxState::defined);
    // A null value pointer is refused even on a defined table.
    EXPECT_EQ(rowmax_merge_row(0, nullptr, 1), 0);
    rowmax_refuse_storage(true);
    EXPECT_EQ(rowmax_merge_row(0, a, 1), 0);
    // The merge under refused storage fails and leaves the table in no_storage.
    EXPECT_EQ(rowmax_state(), RowMaxState::no_storage);
    rowmax_refuse_storage(false);
    // While in no_storage, get_first answers like an undefined table, row plus 1, even after
    // refusal is turned off.
    EXPECT_EQ(rowmax_get_first(1), 2);  // refused until the next definition
    rowmax_define(3, 3);
    EXPECT_EQ(rowmax_get_first(1), 0);
}

TEST_F(RowMaxTableTest, SecondDefinitionDiscardsTheOldValues) {
    rowmax_define(2, 2);
    const float a[] = {5.0f, 6.0f};
    rowmax_merge_row(1, a, 2);
    // The new shape is 3 rows of 1 column, and all values start from zero.
    rowmax_define(3, 1);
    EXPECT_EQ(row(1, 2), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(row(2, 1), (std::vector<float>{0.0f}));
}

TEST_F(RowMaxTableTest, NanInTheTableIsReplacedAndTruncationGoesTowardsZero) {
    rowmax_define(1, 2);
    const float nan[] = {std::nanf(""), std::nanf("")};
    rowmax_merge_row(0, nan, 2);
    // Merging NaN into zeros stores NaN, which the max rule cannot keep out.
    EXPECT_TRUE(std::isnan(row(0, 1)[0]));
    const float v[] = {-3.9f, 1.0f};
    rowmax_merge_row(0, v, 2);
    // Both -3.9 and 1.0 replace the stored NaN, though -3.9 would not replace a 0.
    EXPECT_EQ(row(0, 2), (std::vector<float>{-3.9f, 1.0f}));
    // -3.9 truncates towards zero, to -3.
    EXPECT_EQ(rowmax_get_first(0), -3);
}

}  // namespace
}  // namespace calc::analysis
