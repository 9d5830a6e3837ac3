// Sizes of the result records over the beam points and the nodes of a block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "calc/checks/check_hooks.h"
#include "calc/checks/check_records.h"
#include "calc/checks/check_run.h"
#include "calc/checks/check_session.h"

namespace {

using namespace calc::checks;

// Chains a node to its params, descriptor, kind ops and result accessors so that the record
// constructors can be called on a bare CheckNode; the pointers aim into the struct's own members,
// so a Check must stay where it was built.
struct Check {
    ResultFiles files;
    // Both accessors are made from `files`, which is declared above them, so it is built before
    // they read it.
    ResultAccess point_access = point_result_access(files), node_access = node_result_access(files);
    CheckKindDescriptor descriptor;
    CheckKindParams params;
    CheckNode node;
    Check(const CheckKindOps& ops, std::int32_t points, std::int32_t nodes) {
        descriptor.point_count = points;
        descriptor.point_access = &point_access;
        descriptor.ops = &ops;
        descriptor.node_source = {nodes, &node_access};
        params.descriptor = &descriptor;
        node.params = &params;
    }
};

TEST(CheckRecords, ResultBlocksHoldEveryItemsRealsAndItemWords) {
    Check steel(steel_kind_ops(), 100, 4);
    ExtremisationResult* x = new_extremisation_result(&steel.node, kPointSource);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->block.reals.size(), 54600u);  // 100 x (128 + 176 + 242)
    EXPECT_EQ(x->block.words.size(), 100u);
    // Check values begin after the first 128 reals of each block.
    EXPECT_EQ(x->values.data - x->block.reals.data(), 128);
    EXPECT_EQ(x->value_envelope.max_offset, 121);
    free_extremisation_result(x);
    CheckResult* c = new_check_result(&steel.node, kPointSource);
    EXPECT_EQ(c->block.reals.size(), 37000u);  // 100 x 2 x (64 + 121)
    free_check_result(c);
    CollectiveResult* k = new_collective_result(&steel.node, kPointSource);
    // 1900 reals are 100 points times the stride of 19.
    EXPECT_EQ(k->block.reals.size(), 1900u);
    EXPECT_EQ(k->values.stride, 19);
    free_collective_result(k);

    // The node source: six values, no check values.
    ExtremisationResult* n = new_extremisation_result(&steel.node, 0);
    // The 4 nodes times a stride of 72 give the 288 reals checked next.
    EXPECT_EQ(n->forces.stride, 72);
    EXPECT_EQ(n->block.reals.size(), 4u * 72u);
    EXPECT_EQ(n->values.width, 0);
    free_extremisation_result(n);
}

TEST(CheckRecords, AResultBlockReadsZeroWhenMadeAlsoFromTheBlockOfAFreedRecord) {
    // Blocks of 256 KiB and more come from fresh pages of the system, smaller ones from the heap;
    // a freed record leaves its block to the run's spares for the next record of up to its size.
    // Every record reads +0 throughout and has its own size, however the one before wrote it.
    CheckSession session;
    CheckRun run(session, 0);
    // The sizes fall and rise again, so a smaller record can take a freed larger block and the
    // next one must have its full size again: 3 points are 1638 reals, 2000 points are 1,092,000
    // reals.
    for (const std::int32_t points : {3, 2, 3, 2000, 1300, 2000}) {  // 13 KB and 8.7 MB of reals
        SCOPED_TRACE(points);
        Check steel(steel_kind_ops(), points, 0);
        steel.descriptor.run = &run;
        ExtremisationResult* x = new_extremisation_result(&steel.node, kPointSource);
        ASSERT_NE(x, nullptr);
        const double* reals = x->block.reals.data();
        EXPECT_EQ(x->block.reals.size(), static_cast<std::size_t>(points) * 546u);
        EXPECT_TRUE(
            std::all_of(reals, reals + x->block.reals.size(), [](double v) { return v == 0.0 && !std::signbit(v); }));
        // Each freed block is filled with -1.5, so the next record shows whether a reused block is
        // zeroed.
        std::fill_n(x->block.reals.data(), x->block.reals.size(), -1.5);
        free_extremisation_result(x);
    }
    // Six records leave only two spares, so blocks were reused rather than added each time.
    EXPECT_EQ(run.spares.results.size(), 2u);  // one small and one large block
    release_spare_blocks(run.spares);
    EXPECT_TRUE(run.spares.results.empty());
}

TEST(CheckRecords, AnEmptyBlockOrAnUnknownSourceKeepsOneSpareReal) {
    Check timber(timber_kind_ops(), 0, 0);
    // Source 5 is unknown, and with 0 points and 0 nodes the other two sources have no items
    // either.
    for (int source : {kPointSource, 0, 5}) {
        CheckResult* c = new_check_result(&timber.node, source);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->block.reals.size(), 1u) << source;
        EXPECT_TRUE(c->block.words.empty());
        free_check_result(c);
    }
    // A record with no node is not built.
    EXPECT_EQ(new_check_result(nullptr, kPointSource), nullptr);
    // A negative item count still gives the one spare real.
    BlockSummary* s = new_block_summary(-1, 7);
    EXPECT_EQ(s->block.reals.size(), 1u);
    free_block_summary(s);
}

TEST(CheckRecords, FamiliesCarryTheirValueCounts) {
    EXPECT_EQ(concrete_kind_ops().value_count, 16);
    EXPECT_EQ(steel_kind_ops().value_count, 11);
    EXPECT_EQ(timber_kind_ops().value_count, 7);
    EXPECT_EQ(default_kind_ops().value_count, 0);
    const CheckKindDescriptors d;
    // Type numbers 3, 11 and 25 pick the concrete, steel and timber columns; 12 and 999 fall back
    // to the base columns.
    EXPECT_EQ(check_kind_columns(d, 3), &d.concrete);
    EXPECT_EQ(check_kind_columns(d, 11), &d.steel);
    EXPECT_EQ(check_kind_columns(d, 25), &d.timber);
    EXPECT_EQ(check_kind_columns(d, 999), &d.base);
    EXPECT_EQ(check_kind_columns(d, 12), &d.base);
}

TEST(CheckRecords, ARunWithoutCheckDataGetsTheNeutralAnswers) {
    const CheckTypeHooks hooks;
    const CheckDataHooks& data = *hooks.data;
    EXPECT_EQ(hooks.printing, nullptr);
    EXPECT_EQ(data.check_enabled(nullptr), 1);
    EXPECT_EQ(data.check_warning(1, {}, 0, 1, 0, 0), 0);
    EXPECT_EQ(data.point_record(0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(data.kind_label(0), nullptr);
    // Count and table start non-zero, so the test sees kind_columns reset them to 0 and null.
    int count = 9;
    static const ColumnEntry some{2, 0};
    const ColumnEntry* table = &some;
    EXPECT_EQ(data.kind_columns(8, 11, &count, &table), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(table, nullptr);
}

}  // namespace
