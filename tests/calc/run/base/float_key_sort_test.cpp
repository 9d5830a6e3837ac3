#include "calc/run/base/float_key_sort.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

namespace calc::analysis {

using namespace calc::run::base;

namespace {

TEST(FloatKeySort, DivisionPointsSortAscendingByOneKey) {
    std::vector<float> points{0.5f, 0.0f, 1.0f, 0.25f, 0.75f};
    sort_by_float_keys(std::span<float>(points), 5, 1, 1);
    EXPECT_EQ(points, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST(FloatKeySort, SpecialPointsSortByBeamThenPositionAndCarryTheirWords) {
    // Records of five words: beam number + 0.1, position, segment - 1, 0 or 1, -1.
    std::vector<float> records{
        3.1f, 0.5f, 0.0f, 0.0f, -1.0f,  //
        1.1f, 0.8f, 1.0f, 1.0f, -1.0f,  //
        3.1f, 0.2f, 2.0f, 0.0f, -1.0f,  //
        1.1f, 0.1f, 3.0f, 1.0f, -1.0f,  //
    };
    sort_by_float_keys(std::span<float>(records), 4, 2, 5);
    const std::vector<float> expected{
        1.1f, 0.1f, 3.0f, 1.0f, -1.0f,  //
        1.1f, 0.8f, 1.0f, 1.0f, -1.0f,  //
        3.1f, 0.2f, 2.0f, 0.0f, -1.0f,  //
        3.1f, 0.5f, 0.0f, 0.0f, -1.0f,  //
    };
    EXPECT_EQ(records, expected);
}

TEST(FloatKeySort, IntegerViewAndNanKeysStayWellOrdered) {
    // The same words seen through the integer view of the work array; a NaN key goes first.
    std::vector<std::int32_t> words;
    for (float f : {2.0f, std::nanf(""), -1.0f, 2.0f, 0.0f}) words.push_back(std::bit_cast<std::int32_t>(f));
    sort_by_float_keys(std::span<std::int32_t>(words), 5, 1, 1);
    EXPECT_TRUE(std::isnan(std::bit_cast<float>(words[0])));
    EXPECT_EQ(std::bit_cast<float>(words[1]), -1.0f);
    EXPECT_EQ(std::bit_cast<float>(words[2]), 0.0f);
    EXPECT_EQ(std::bit_cast<float>(words[4]), 2.0f);
    // More records than the words hold: nothing is touched.
    std::vector<float> short_table{3.0f, 1.0f};
    sort_by_float_keys(std::span<float>(short_table), 3, 1, 1);
    EXPECT_EQ(short_table, (std::vector<float>{3.0f, 1.0f}));
}

}  // namespace
}  // namespace calc::analysis
