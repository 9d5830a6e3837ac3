#include "calc/solver/renumbering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/run/base/entry.h"
#include "tests/support/scratch_dir.h"

namespace calc::analysis {

using namespace calc::solver;

namespace {

NodeAdjacency adjacency_of(std::int32_t nn, const std::vector<std::int32_t>& pairs) {
    NodeAdjacency a;
    build_node_adjacency(nn, pairs, static_cast<std::int32_t>(pairs.size() / 2), 2, a);
    return a;
}

TEST(NodeAdjacency, RepeatedElementGivesOneEntryAndDegreesCount) {
    const NodeAdjacency a = adjacency_of(4, {0, 1, 1, 0, 1, 2, 0, 1});
    EXPECT_EQ(a.neighbours[0], (std::vector<std::int32_t>{1}));
    EXPECT_EQ(a.neighbours[1], (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(a.neighbours[2], (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(a.neighbours[3].empty());
    EXPECT_EQ(a.max_degree, 2);
}

TEST(NodeAdjacency, NodeOutsideTheModelStopsTheRun) {
    struct Case {
        std::vector<std::int32_t> pair;
        std::int32_t number;
        std::string record;
    };
    const Case cases[] = {
        {{5, 1}, 6660, "#NO 6660         5         3         5\n"},
        {{1, -1}, 6661, "#NO 6661        -1         3        -1\n"},
    };
    for (const Case& c : cases) {
        testsupport::ScratchDir dir(true);
        run::base::ScopedStopHandler stop;
        run::base::set_run_identifier("TEST");
        run::base::run_status(run::base::kOpenProtocol);
        NodeAdjacency a;
        try {
            build_node_adjacency(3, c.pair, 1, 2, a);
            FAIL() << "no stop";
        } catch (const run::base::FatalStop& s) {
            EXPECT_EQ(s.number, c.number);
        }
        EXPECT_EQ(testsupport::read_text(dir / "TEST.ERF"), c.record);
    }
}

TEST(NodeRenumbering, ScrambledChainIsNumberedFromAnEndWithBandwidthTwo) {
    // Path 0 - 3 - 1 - 4 - 2.
    const NodeAdjacency a = adjacency_of(5, {0, 3, 3, 1, 1, 4, 4, 2});
    const std::vector<std::int32_t> incoming{0, 1, 2, 3, 4};
    EXPECT_EQ(measure_numbering(a, incoming).profile, 11);
    const NodeNumbering r = renumber_nodes(a, 5, 1, 0);
    // Row 0 is node 0 (the first of the two degree-1 nodes); breadth first along the path.
    EXPECT_EQ(r.new_by_old, (std::vector<std::int32_t>{0, 2, 4, 1, 3}));
    EXPECT_EQ(r.old_by_new, (std::vector<std::int32_t>{0, 3, 1, 4, 2}));
    const NumberingMeasures m = measure_numbering(a, r.new_by_old);
    EXPECT_EQ(m.bandwidth, 2);
    EXPECT_EQ(m.profile, 9);
    EXPECT_EQ(m.band_length, 5 * 2 - 1);
}

TEST(NodeRenumbering, IncomingNumberingIsKeptWhenNoTrialBeatsIt) {
    // An ordered chain is already optimal: every trial at best ties, so nothing changes (the
    // ascending-degree row order would move node 4 to number 1).
    const NodeAdjacency a = adjacency_of(5, {0, 1, 1, 2, 2, 3, 3, 4});
    const NodeNumbering r = renumber_nodes(a, 5, 1, 0);
    EXPECT_EQ(r.new_by_old, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(r.old_by_new, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    // A model in two parts ends the search at the first trial: the incoming numbering stays.
    const NodeAdjacency two = adjacency_of(6, {0, 4, 4, 2, 1, 5, 5, 3});
    const NodeNumbering t = renumber_nodes(two, 6, 1, 0);
    EXPECT_EQ(t.new_by_old, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
}

TEST(NodeRenumbering, UnconnectedNodeGetsTheLastNumber) {
    // Node 0 is unconnected; the rest is the scrambled path 1 - 4 - 2 - 5 - 3.
    const NodeAdjacency a = adjacency_of(6, {1, 4, 4, 2, 2, 5, 5, 3});
    const NodeNumbering r = renumber_nodes(a, 6, 1, 0);
    EXPECT_EQ(r.new_by_old[0], 5);
    EXPECT_EQ(measure_numbering(a, r.new_by_old).profile, 9);
}

TEST(NodeRenumbering, ProfileNeverGrowsAndTheResultIsAPermutationOnGrids) {
    // Frames of bays x storeys numbered storey by storey along the long side (a poor order) and
    // column by column (a good one).
    for (const auto& [bays, storeys] : {std::pair{2, 3}, {5, 2}, {8, 8}, {3, 12}}) {
        for (bool by_column : {false, true}) {
            const auto node = [&](int column, int level) {
                return by_column ? column * (storeys + 1) + level : level * (bays + 1) + column;
            };
            std::vector<std::int32_t> pairs;
            for (int level = 1; level <= storeys; ++level) {
                for (int column = 0; column <= bays; ++column) {
                    pairs.insert(pairs.end(), {node(column, level - 1), node(column, level)});
                    if (column > 0) pairs.insert(pairs.end(), {node(column - 1, level), node(column, level)});
                }
            }
            const std::int32_t nn = (bays + 1) * (storeys + 1);
            const NodeAdjacency a = adjacency_of(nn, pairs);
            std::vector<std::int32_t> incoming(static_cast<std::size_t>(nn));
            for (std::int32_t i = 0; i < nn; ++i) incoming[static_cast<std::size_t>(i)] = i;
            const NodeNumbering r = renumber_nodes(a, nn, 1, 0);
            EXPECT_LE(measure_numbering(a, r.new_by_old).profile, measure_numbering(a, incoming).profile);
            std::vector<bool> seen(static_cast<std::size_t>(nn), false);
            for (std::int32_t old = 0; old < nn; ++old) {
                const std::int32_t n = r.new_by_old[static_cast<std::size_t>(old)];
                ASSERT_GE(n, 0);
                ASSERT_LT(n, nn);
                EXPECT_FALSE(seen[static_cast<std::size_t>(n)]);
                seen[static_cast<std::size_t>(n)] = true;
                EXPECT_EQ(r.old_by_new[static_cast<std::size_t>(n)], old);
            }
            // Deterministic: the same input gives the same numbering.
            EXPECT_EQ(renumber_nodes(a, nn, 1, 0).new_by_old, r.new_by_old);
        }
    }
}

TEST(NodeRenumbering, BandwidthCriterionReplacesOnlyOnASmallerBandwidth) {
    const NodeAdjacency a = adjacency_of(5, {0, 3, 3, 1, 1, 4, 4, 2});
    const NodeNumbering r = renumber_nodes(a, 5, 0, 0);
    EXPECT_EQ(measure_numbering(a, r.new_by_old).bandwidth, 2);
    EXPECT_EQ(r.new_by_old, (std::vector<std::int32_t>{0, 2, 4, 1, 3}));
}

}  // namespace
}  // namespace calc::analysis

namespace calc::analysis {
namespace {

TEST(SkylineSize, CountsTheStoredValuesOfANumbering) {
    // Three nodes in a chain, three equations each. Numbered along the chain the columns hold
    // 1 + 2+3+4+5+6 + 4+5+6 values; with the middle node numbered last its columns reach back to
    // the first node.
    const std::vector<std::int32_t> pairs{0, 1, 1, 2};
    EXPECT_EQ(skyline_size(pairs, std::vector<std::int32_t>{0, 1, 2}), 36);
    EXPECT_EQ(skyline_size(pairs, std::vector<std::int32_t>{0, 2, 1}), 37);
    EXPECT_EQ(skyline_size({}, std::vector<std::int32_t>{}), 0);
}

}  // namespace
}  // namespace calc::analysis
