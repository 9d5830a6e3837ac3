// How the driver cuts beam points and nodes into blocks.
#include <gtest/gtest.h>

#include "calc/checks/check_run.h"

namespace {

using namespace calc::checks;

TEST(CheckRun, BlocksAreSizedFromHalfTheCapacityAndBalanced) {
    struct Case {
        std::int64_t capacity, need;
        std::int32_t count, size, blocks;
    };
    const Case cases[] = {
        {20 * 100, 100, 25, 9, 3},  // room for 10 points: 9, 9 and 7
        {-1, 100, 25, 1, 25},       // no memory known: one point per block
        {1000000, 100, 25, 25, 1},  // everything in one block
        {1000000, 0, 25, 25, 1},    // nothing needed per point
        {0, 100, 0, 1, 0},          // an empty table runs no block
        {std::int64_t{1} << 40, 1, 7, 7, 1},
    };
    for (const Case& c : cases) {
        const std::int32_t size = block_size(c.capacity, c.need, c.count);
        EXPECT_EQ(size, c.size) << c.capacity << " " << c.need << " " << c.count;
        EXPECT_EQ(block_count(c.count, size), c.blocks) << c.capacity << " " << c.need << " " << c.count;
    }
}

}  // namespace
