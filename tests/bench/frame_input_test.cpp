// The benchmarks' generated frames: the input of a small frame, byte for byte.
#include "bench/frame_input.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/golden.h"

namespace {

// 2 storeys of 3 bays, 3 segments per beam (2 special points each), 7 load cases: every load
// pattern once, the live loads and the wind directions in their superposition groups.
TEST(FrameInput, SmallDividedFrameMatchesItsGoldenFile) {
    bench::FrameInput frame;
    frame.storeys = 2, frame.bays = 3, frame.segments = 3, frame.load_cases = 7;
    EXPECT_EQ(frame.elements(), (2 * 4 + 2 * 3) * 3);
    testsupport::expect_golden("bench/FRAME.EIN", bench::frame_input_text(frame));
}

TEST(FrameInput, SizesOutsideTheGeneratorsRangeAreRefused) {
    for (const auto& [storeys, bays, segments, load_cases] :
         {std::array{0, 1, 1, 10}, std::array{1, 0, 1, 10}, std::array{1, 1, 0, 10}, std::array{1, 1, 1, 1},
          std::array{1, 1, 1, 99}}) {
        bench::FrameInput frame;
        frame.storeys = storeys, frame.bays = bays, frame.segments = segments, frame.load_cases = load_cases;
        EXPECT_THROW(bench::frame_input_text(frame), std::invalid_argument)
            << storeys << bays << segments << load_cases;
    }
}

}  // namespace
