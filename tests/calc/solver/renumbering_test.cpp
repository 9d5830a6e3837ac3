#include "calc/solver/renumbering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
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

// The numbering as the search is defined, every trial run whole: the rows by ascending degree
// (the earlier node first among equals, unconnected nodes last), the neighbours of a row by
// ascending degree; from each of the first start_nodes connected rows a breadth-first numbering,
// judged by its profile (by the reverse's, when that is strictly smaller) or its bandwidth; the
// first strictly better than the best before it wins, the incoming numbering being the first.
std::vector<std::int32_t> reference_numbering(const NodeAdjacency& a, std::int32_t start_nodes, bool by_profile) {
    const std::int32_t nn = a.node_count;
    const auto degree = [&](std::int32_t node) {
        return static_cast<std::int32_t>(a.neighbours[static_cast<std::size_t>(node)].size());
    };
    std::vector<std::int32_t> rows(static_cast<std::size_t>(nn));
    for (std::int32_t i = 0; i < nn; ++i) rows[static_cast<std::size_t>(i)] = i;
    std::stable_sort(rows.begin(), rows.end(), [&](std::int32_t x, std::int32_t y) {
        if ((degree(x) == 0) != (degree(y) == 0)) return degree(y) == 0;
        return degree(x) < degree(y);
    });
    std::int32_t connected = 0;
    while (connected < nn && degree(rows[static_cast<std::size_t>(connected)]) > 0) ++connected;
    const auto measure = [&](const std::vector<std::int32_t>& number) {
        const NumberingMeasures m = measure_numbering(a, number);
        if (!by_profile) return std::pair<std::int64_t, bool>{m.bandwidth, false};
        const bool reversed = m.profile > m.reverse_profile;
        return std::pair<std::int64_t, bool>{reversed ? m.reverse_profile : m.profile, reversed};
    };
    std::vector<std::int32_t> best(static_cast<std::size_t>(nn));
    for (std::int32_t i = 0; i < nn; ++i) best[static_cast<std::size_t>(i)] = i;
    std::int64_t best_value = by_profile ? measure_numbering(a, best).profile : measure_numbering(a, best).bandwidth;
    for (std::int32_t k = 0; k < std::min(start_nodes, connected); ++k) {
        std::vector<std::int32_t> number(static_cast<std::size_t>(nn), -1), order{rows[static_cast<std::size_t>(k)]};
        number[static_cast<std::size_t>(order[0])] = 0;
        for (std::size_t head = 0; head < order.size(); ++head) {
            std::vector<std::int32_t> next = a.neighbours[static_cast<std::size_t>(order[head])];
            std::stable_sort(next.begin(), next.end(),
                             [&](std::int32_t x, std::int32_t y) { return degree(x) < degree(y); });
            for (std::int32_t q : next) {
                if (number[static_cast<std::size_t>(q)] >= 0) continue;
                number[static_cast<std::size_t>(q)] = static_cast<std::int32_t>(order.size());
                order.push_back(q);
            }
        }
        if (static_cast<std::int32_t>(order.size()) != connected) break;  // a model in parts
        // The unconnected nodes keep the places of their rows behind the connected ones.
        for (std::int32_t r = connected; r < nn; ++r)
            number[static_cast<std::size_t>(rows[static_cast<std::size_t>(r)])] = r;
        const auto [value, reversed] = measure(number);
        if (value >= best_value) continue;
        best_value = value;
        if (reversed) {
            for (std::int32_t r = 0; r < connected; ++r) {
                std::int32_t& v = number[static_cast<std::size_t>(rows[static_cast<std::size_t>(r)])];
                v = connected - 1 - v;
            }
        }
        best = number;
    }
    return best;
}

// Node pairs of a frame of bays x storeys whose beams are divided into `parts`, its nodes
// numbered in a scrambled order (the first node of the frame keeps 0).
std::vector<std::int32_t> divided_frame(int bays, int storeys, int parts, std::uint32_t seed, std::int32_t& nn) {
    std::vector<std::int32_t> pairs;
    const auto grid = [&](int column, int level) { return level * (bays + 1) + column; };
    nn = (bays + 1) * (storeys + 1);
    const auto beam = [&](std::int32_t from, std::int32_t to) {
        std::int32_t previous = from;
        for (int k = 1; k < parts; ++k) {
            pairs.insert(pairs.end(), {previous, nn});
            previous = nn++;
        }
        pairs.insert(pairs.end(), {previous, to});
    };
    for (int level = 1; level <= storeys; ++level) {
        for (int column = 0; column <= bays; ++column) beam(grid(column, level - 1), grid(column, level));
        for (int column = 1; column <= bays; ++column) beam(grid(column - 1, level), grid(column, level));
    }
    std::vector<std::int32_t> permutation(static_cast<std::size_t>(nn));
    for (std::int32_t i = 0; i < nn; ++i) permutation[static_cast<std::size_t>(i)] = i;
    for (std::int32_t i = nn - 1; i > 1; --i) {
        seed = seed * 1664525u + 1013904223u;
        std::swap(permutation[static_cast<std::size_t>(i)], permutation[1 + seed % static_cast<std::uint32_t>(i)]);
    }
    for (std::int32_t& node : pairs) node = permutation[static_cast<std::size_t>(node)];
    return pairs;
}

// The search abandons a trial as soon as a bound shows that it cannot win; the numbering it
// returns is the one of the search run whole, node for node.
TEST(NodeRenumbering, AbandonedTrialsLeaveTheWinnerAsTheWholeSearchFindsIt) {
    struct Case {
        const char* name;
        int bays, storeys, parts;
        std::uint32_t seed;
        std::vector<std::int32_t> extra;  // further pairs: a self pair, a second part, a chord
        std::int32_t start_nodes;         // 0: every row
    };
    const Case cases[] = {
        {"portal", 1, 1, 1, 0, {}, 0},
        {"frame 6 x 8", 6, 8, 1, 7, {}, 0},
        {"frame 4 x 5, halves", 4, 5, 2, 11, {}, 0},
        {"frame 3 x 6, five parts", 3, 6, 5, 3, {}, 0},
        {"frame 7 x 3, three parts", 7, 3, 3, 5, {}, 0},
        {"frame 5 x 5 with chords and a self pair", 5, 5, 2, 13, {0, 30, 4, 4, 12, 50, 7, 33}, 0},
        {"frame 8 x 4, ten start nodes", 8, 4, 2, 17, {}, 10},
        {"frame 2 x 2 beside a chain", 2, 2, 1, 19, {9, 10, 10, 11}, 0},
        // Here a trial beats the best before it by exactly 1, by its reverse profile: a bound
        // from below that is one too high drops it.
        {"column of two storeys, halves", 1, 2, 2, 0, {}, 0},
        {"frame 4 x 4, three parts", 4, 4, 3, 1, {}, 0},
    };
    for (const Case& c : cases) {
        std::int32_t nn = 0;
        std::vector<std::int32_t> pairs = divided_frame(c.bays, c.storeys, c.parts, c.seed, nn);
        pairs.insert(pairs.end(), c.extra.begin(), c.extra.end());
        for (std::int32_t node : c.extra) nn = std::max(nn, node + 1);
        nn += 1;  // a node without elements
        const NodeAdjacency a = adjacency_of(nn, pairs);
        const std::int32_t start_nodes = c.start_nodes > 0 ? c.start_nodes : nn;
        for (const std::int32_t criterion : {1, 0}) {
            const NodeNumbering r = renumber_nodes(a, start_nodes, criterion, 0);
            EXPECT_EQ(r.new_by_old, reference_numbering(a, start_nodes, criterion == 1))
                << c.name << ", criterion " << criterion;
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
