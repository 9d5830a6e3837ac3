#include "calc/kernel/node_table.h"
#include "calc/kernel/pass.h"

#include <gtest/gtest.h>

#include <vector>

#include "calc/kernel/kernel_state.h"
#include "calc/run/base/entry.h"

namespace {

using namespace calc::kernel;

TEST(NodeTable, HoldsTheLastPositionOfEveryNumberAndNothingElse) {
    NodeTable table;
    const std::vector<std::int32_t> numbers{5, 9, -1, 5, 2};
    table.build(numbers);
    struct Case {
        std::int32_t number, position;
    };
    for (const Case c : {Case{5, 3}, Case{9, 1}, Case{2, 4}, Case{-1, -1}, Case{7, -1}, Case{1000, -1}, Case{0, -1}})
        EXPECT_EQ(table.position(c.number), c.position) << "node " << c.number;
}

// The node list of a pass at integer index 1 of a work array of its own.
class NodeList : public ::testing::Test {
protected:
    NodeList() : work_(100) {
        reset_kernel_state();
        KernelState& ks = kernel_state();
        ks.arrays.inkno = 1;
        ks.nkn = 4;
        const std::int32_t numbers[] = {40, 60, 40, 70};
        for (std::int32_t p = 0; p < 4; ++p) calc::run::base::work_array().integer(1 + p) = numbers[p];
    }
    calc::run::base::LocalWorkArray work_;
};

TEST_F(NodeList, PositionsAreThoseOfTheListSearchedBackwardsWithinTheCount) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    rebuild_node_table(pass);
    EXPECT_EQ(node_list_position(pass, 40, 4), 2);
    EXPECT_EQ(node_list_position(pass, 40, 2), 0);  // the later 40 lies behind the first two entries
    EXPECT_EQ(node_list_position(pass, 70, 3), -1);
    EXPECT_EQ(node_list_position(pass, 60, 0), -1);
    EXPECT_EQ(node_list_position(pass, 99, 4), -1);
}

TEST_F(NodeList, AListWrittenAfterTheTableIsStillAnsweredRight) {
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    rebuild_node_table(pass);
    calc::run::base::work_array().integer(2) = 80;  // 60 gives way to 80 without a new table
    EXPECT_EQ(node_list_position(pass, 80, 4), 1);
    EXPECT_EQ(node_list_position(pass, 60, 4), -1);
    reset_kernel_state();  // a new pass forgets the table: the list alone answers
    kernel_state().arrays.inkno = 1;
    EXPECT_EQ(node_list_position(pass, 80, 4), 1);
}

}  // namespace
