// The reinforcement maxima kept per beam point for the cracked-state pass of the same process.
#include "calc/run/base/point_maxima_store.h"

#include "calc/run/base/run_status.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace calc::run;
using namespace calc::run::base;

// Each test is a run of its own: it starts with no store and leaves none behind.
class PointMaximaStore : public ::testing::Test {
protected:
    ScopedStopHandler run_;
};

TEST_F(PointMaximaStore, BeforeTheFirstRunEveryCallGivesZero) {
    const double v[6] = {1, 2, 3, 4, 5, 6};
    double out[6] = {};
    std::vector<double> rows(24, 7.0);
    std::int32_t copied = 5;
    EXPECT_EQ(store_point_maxima(0, v, 6), 0);
    EXPECT_EQ(fetch_point_values(0, out, 6), 0);
    EXPECT_EQ(fetch_beam_maxima(0, rows, 4, 6, copied), 0);
    EXPECT_EQ(copied, 0);
    EXPECT_EQ(rows[0], 7.0);  // nothing written
}

TEST_F(PointMaximaStore, FlaggedPointsOpenAndCloseTheirBeams) {
    const std::vector<std::int32_t> raw{-5, 5, 5, -5, -6, -6};
    init_point_store(raw, 7, 6);
    const std::int32_t expected[] = {0, 0, 0, 0, 1, 1, -1};  // a row past the table has no beam
    for (std::int32_t r = 0; r < 7; ++r) EXPECT_EQ(point_store_beam(r), expected[r]) << "row " << r;
    // Only the first set-up of the process counts.
    init_point_store(std::vector<std::int32_t>{-1, -1}, 2, 3);
    EXPECT_EQ(point_store_width(), 6);
    EXPECT_EQ(point_store_beam(4), 1);
}

TEST_F(PointMaximaStore, TheLargerValueStays) {
    init_point_store(std::vector<std::int32_t>{-1, -1}, 2, 6);
    struct Step {
        double stored;
        double kept;
    };
    const Step steps[] = {{3.0, 3.0}, {2.0, 3.0}, {3.5, 3.5}};
    for (const Step& s : steps) {
        const double v[1] = {s.stored};
        ASSERT_EQ(store_point_maxima(1, v, 1), 1);
        double out[1] = {};
        ASSERT_EQ(fetch_point_values(1, out, 1), 1);
        EXPECT_EQ(out[0], s.kept);
    }
    const double nan[1] = {std::nan("")};
    store_point_maxima(0, nan, 1);
    const double one[1] = {1.0};
    store_point_maxima(0, one, 1);  // a stored value that cannot be compared is replaced
    double out[2] = {9, 9};
    fetch_point_values(0, out, 2);
    EXPECT_EQ(out[0], 1.0);
    EXPECT_EQ(out[1], 0.0);
    EXPECT_EQ(store_point_maxima(5, one, 1), 1);  // outside: nothing changes, still 1
    EXPECT_EQ(store_point_maxima(0, nullptr, 1), 0);
}

TEST_F(PointMaximaStore, ABeamIsFetchedUpToTheRowLimitWithRowsCutOrPadded) {
    // A beam of 14 points behind a beam of 2.
    std::vector<std::int32_t> raw{-1, -1, -2};
    for (int i = 0; i < 12; ++i) raw.push_back(2);
    raw.push_back(-2);
    init_point_store(raw, static_cast<std::int32_t>(raw.size()), 6);
    for (std::int32_t r = 0; r < static_cast<std::int32_t>(raw.size()); ++r) {
        const double v[6] = {r + 0.1, r + 0.2, r + 0.3, r + 0.4, r + 0.5, r + 0.6};
        store_point_maxima(r, v, 6);
    }
    std::vector<double> four(11 * 4, -1.0);
    std::int32_t copied = 0;
    EXPECT_EQ(fetch_beam_maxima(1, four, 4, 11, copied), 14);
    EXPECT_EQ(copied, 11);
    EXPECT_DOUBLE_EQ(four[0], 2.1);  // the beam's first point
    EXPECT_DOUBLE_EQ(four[3], 2.4);  // four values of six
    EXPECT_DOUBLE_EQ(four[4], 3.1);  // the next row follows at once
    std::vector<double> eight(2 * 8, -1.0);
    EXPECT_EQ(fetch_beam_maxima(0, eight, 8, 2, copied), 2);
    EXPECT_EQ(copied, 2);
    EXPECT_DOUBLE_EQ(eight[5], 0.6);
    EXPECT_EQ(eight[6], 0.0);  // padded
    EXPECT_EQ(eight[7], 0.0);
    EXPECT_DOUBLE_EQ(eight[8], 1.1);
    // A buffer smaller than the row limit is never overrun.
    std::vector<double> small(2 * 4, -1.0);
    EXPECT_EQ(fetch_beam_maxima(1, small, 4, 11, copied), 14);
    EXPECT_EQ(copied, 2);
    EXPECT_EQ(fetch_beam_maxima(-1, four, 4, 11, copied), 0);
}

}  // namespace
