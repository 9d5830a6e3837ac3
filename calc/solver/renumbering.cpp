#include "calc/solver/renumbering.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "calc/run/base/entry.h"
#include "calc/solver/skyline.h"

namespace calc::solver {

namespace {

[[noreturn]] void node_out_of_range(std::int32_t number, std::int32_t node, std::int32_t nn) {
    run::base::NumberRecord(number).integer(node, 10).integer(nn, 10).integer(node, 10).write();
    run::base::fatal_stop(number);
}

// Rows of the search in compact form: neighbour row indexes of every row, rows 0 .. nnz-1
// connected (ascending degree), the unconnected rows behind them.
struct RowGraph {
    std::int32_t nnz = 0;
    std::vector<std::int32_t> node_of_row;  // incoming node number of every row
    std::vector<std::int32_t> first;        // neighbours of row r: first[r] .. first[r+1]-1
    std::vector<std::int32_t> neighbour_rows;
};

RowGraph make_row_graph(const NodeAdjacency& adjacency) {
    const std::int32_t nn = adjacency.node_count;
    const auto degree = [&](std::int32_t node) {
        return static_cast<std::int32_t>(adjacency.neighbours[static_cast<std::size_t>(node)].size());
    };
    RowGraph g;
    g.node_of_row.resize(static_cast<std::size_t>(nn));
    std::iota(g.node_of_row.begin(), g.node_of_row.end(), 0);
    // Rows by ascending degree, the earlier row first among equals; unconnected rows last.
    std::stable_sort(g.node_of_row.begin(), g.node_of_row.end(), [&](std::int32_t a, std::int32_t b) {
        const std::int32_t da = degree(a), db = degree(b);
        if ((da == 0) != (db == 0)) return db == 0;
        return da < db;
    });
    std::vector<std::int32_t> row_of_node(static_cast<std::size_t>(nn));
    for (std::int32_t r = 0; r < nn; ++r) {
        row_of_node[static_cast<std::size_t>(g.node_of_row[static_cast<std::size_t>(r)])] = r;
        if (degree(g.node_of_row[static_cast<std::size_t>(r)]) > 0) g.nnz = r + 1;
    }
    g.first.assign(static_cast<std::size_t>(nn) + 1, 0);
    for (std::int32_t r = 0; r < nn; ++r) {
        // Neighbours by ascending degree, the earlier one first among equals.
        std::vector<std::int32_t> list =
            adjacency.neighbours[static_cast<std::size_t>(g.node_of_row[static_cast<std::size_t>(r)])];
        std::stable_sort(list.begin(), list.end(),
                         [&](std::int32_t a, std::int32_t b) { return degree(a) < degree(b); });
        for (std::int32_t node : list) g.neighbour_rows.push_back(row_of_node[static_cast<std::size_t>(node)]);
        g.first[static_cast<std::size_t>(r) + 1] = static_cast<std::int32_t>(g.neighbour_rows.size());
    }
    return g;
}

// Measures of a numbering n(r) of the connected rows.
NumberingMeasures measure_rows(const RowGraph& g, const std::vector<std::int32_t>& n) {
    NumberingMeasures m;
    for (std::int32_t r = 0; r < g.nnz; ++r) {
        const std::int32_t nr = n[static_cast<std::size_t>(r)];
        std::int32_t s = 1, t = 1;
        for (std::int32_t p = g.first[static_cast<std::size_t>(r)]; p < g.first[static_cast<std::size_t>(r) + 1]; ++p) {
            const std::int32_t nq = n[static_cast<std::size_t>(g.neighbour_rows[static_cast<std::size_t>(p)])];
            s = std::max(s, nr - nq + 1);
            t = std::max(t, nq - nr + 1);
        }
        m.bandwidth = std::max(m.bandwidth, s);
        m.profile += s;
        m.reverse_profile += t;
    }
    const std::int64_t b = m.bandwidth;
    m.band_length = g.nnz * b - b * (b - 1) / 2;
    return m;
}

// One trial: the breadth-first numbering n(r) from a start row and its measures, summed as the
// search goes, so that a trial that cannot win is abandoned as soon as that is certain.
//
// Every row's adjacency is read once, when the row's turn comes (its neighbours not yet
// numbered get the next numbers). A row reached from row r has r as its lowest-numbered
// neighbour (a neighbour numbered before r would have reached it first), so its profile term
// max(1, n(q) - n(r') + 1) over its neighbours r' is n(row) - n(r) + 1 and final at once; a row
// whose turn is done has all its neighbours numbered, so its reverse term
// max(1, n(r') - n(row) + 1) is final then. While the search runs, the sums are bounds from
// below: a row still to be reached will have a term of at least 2 in the profile (its neighbour
// before it) and 1 in the reverse profile, a row numbered whose turn has not come at least 1.
class Trial {
public:
    Trial(const RowGraph& g, bool by_profile)
        : g_(g), by_profile_(by_profile), n_(g.node_of_row.size()), order_(static_cast<std::size_t>(g.nnz)) {}

    // The numbering from `start`; false when it is abandoned because its value cannot get below
    // `to_beat`, or when the rows reached from `start` are not all the connected rows (a model
    // in separate parts).
    bool run(std::int32_t start, std::int64_t to_beat) {
        return by_profile_ ? run_from<true>(start, to_beat) : run_from<false>(start, to_beat);
    }

    const std::vector<std::int32_t>& numbers() const { return n_; }
    // The measures of a numbering run whole: those of measure_rows (the profile and its reverse
    // when the trial is by profile, the bandwidth when it is by bandwidth).
    std::int64_t profile() const { return profile_; }
    std::int64_t reverse_profile() const { return reverse_; }
    std::int32_t bandwidth() const { return bandwidth_; }

private:
    template <bool ByProfile>
    bool run_from(std::int32_t start, std::int64_t to_beat) {
        std::fill(n_.begin(), n_.end(), -1);
        const std::int32_t* first = g_.first.data();
        const std::int32_t* neighbour = g_.neighbour_rows.data();
        std::int32_t* n = n_.data();
        std::int32_t* order = order_.data();
        const std::int32_t rows = g_.nnz;
        // The bounds from below kept as sums that only grow: the profile less 2 for every row
        // numbered and the reverse less 1 for every turn done, set against the value to beat
        // less 2 and 1 for every connected row (so that a check is two comparisons).
        std::int64_t profile_part = 1 - 2, reverse_part = 0;
        const std::int64_t profile_limit = to_beat - 2 * std::int64_t{rows};
        const std::int64_t reverse_limit = to_beat - rows;
        std::int32_t bandwidth = 1;
        // Rows are numbered in the order they are reached: the row whose turn it is has the
        // number `head`, the next row reached gets `end`.
        n[start] = 0;
        order[0] = start;
        std::int32_t end = 1;
        for (std::int32_t head = 0; head < end; ++head) {
            const std::int32_t r = order[head];
            std::int32_t highest = head;
            const std::int32_t last = first[r + 1];
            for (std::int32_t p = first[r]; p < last; ++p) {
                const std::int32_t q = neighbour[p];
                const std::int32_t nq = n[q];
                if (nq < 0) {
                    n[q] = end;
                    order[end] = q;
                    if constexpr (ByProfile) {
                        profile_part += end - head - 1;
                    } else {
                        bandwidth = std::max(bandwidth, end - head + 1);
                    }
                    highest = end;
                    ++end;
                } else {
                    highest = std::max(highest, nq);
                }
            }
            if constexpr (ByProfile) {
                reverse_part += highest - head;
                if (profile_part >= profile_limit && reverse_part >= reverse_limit) return false;
            } else {
                if (bandwidth >= to_beat) return false;
            }
        }
        profile_ = profile_part + 2 * std::int64_t{end};
        reverse_ = reverse_part + end;
        bandwidth_ = bandwidth;
        return end == rows;
    }

    const RowGraph& g_;
    bool by_profile_;
    std::vector<std::int32_t> n_;
    std::vector<std::int32_t> order_;
    std::int64_t profile_ = 0, reverse_ = 0;
    std::int32_t bandwidth_ = 1;
};

}  // namespace

void build_node_adjacency(std::int32_t nn, std::span<const std::int32_t> element_nodes, std::int32_t elements,
                          std::int32_t npe, NodeAdjacency& adjacency) {
    if (adjacency.max_degree <= 0) {
        adjacency.max_degree = 0;
        adjacency.neighbours.assign(static_cast<std::size_t>(std::max(nn, 0)), {});
    }
    adjacency.node_count = nn;
    adjacency.neighbours.resize(static_cast<std::size_t>(std::max(nn, 0)));
    for (std::int32_t e = 0; e < elements; ++e) {
        const auto nodes = element_nodes.subspan(static_cast<std::size_t>(e) * static_cast<std::size_t>(npe),
                                                 static_cast<std::size_t>(npe));
        for (std::int32_t a = 0; a < npe; ++a) {
            for (std::int32_t b = a + 1; b < npe; ++b) {
                const std::int32_t i = nodes[static_cast<std::size_t>(a)];
                const std::int32_t j = nodes[static_cast<std::size_t>(b)];
                if (i < 0 || i >= nn) node_out_of_range(6660, i, nn);
                if (j < 0 || j >= nn) node_out_of_range(6661, j, nn);
                auto& list_i = adjacency.neighbours[static_cast<std::size_t>(i)];
                if (std::find(list_i.begin(), list_i.end(), j) != list_i.end()) continue;
                list_i.push_back(j);
                auto& list_j = adjacency.neighbours[static_cast<std::size_t>(j)];
                list_j.push_back(i);
                adjacency.max_degree = std::max({adjacency.max_degree, static_cast<std::int32_t>(list_i.size()),
                                                 static_cast<std::int32_t>(list_j.size())});
            }
        }
    }
}

NumberingMeasures measure_numbering(const NodeAdjacency& adjacency, std::span<const std::int32_t> number_of_node) {
    const RowGraph g = make_row_graph(adjacency);
    std::vector<std::int32_t> n(static_cast<std::size_t>(adjacency.node_count));
    for (std::int32_t r = 0; r < adjacency.node_count; ++r) {
        n[static_cast<std::size_t>(r)] =
            number_of_node[static_cast<std::size_t>(g.node_of_row[static_cast<std::size_t>(r)])];
    }
    return measure_rows(g, n);
}

NodeNumbering renumber_nodes(const NodeAdjacency& adjacency, std::int32_t start_nodes, std::int32_t criterion,
                             std::int32_t /*print_level*/) {
    const std::int32_t nn = adjacency.node_count;
    const RowGraph g = make_row_graph(adjacency);
    const bool by_profile = criterion >= 1;
    const auto value_of = [&](const NumberingMeasures& m, bool reversed) -> std::int64_t {
        if (!by_profile) return m.bandwidth;
        return reversed ? m.reverse_profile : m.profile;
    };

    // Trial 0: the incoming numbering sets the value to beat.
    std::vector<std::int32_t> n(static_cast<std::size_t>(nn));
    for (std::int32_t r = 0; r < nn; ++r) n[static_cast<std::size_t>(r)] = g.node_of_row[static_cast<std::size_t>(r)];
    std::int64_t best_value = value_of(measure_rows(g, n), false);
    std::vector<std::int32_t> best;  // empty: nothing beat the incoming numbering

    const std::int32_t trials = std::min(start_nodes, g.nnz);
    Trial trial(g, by_profile);
    for (std::int32_t k = 0; k < trials; ++k) {
        // The first trial runs whole: it tells whether the model is in one part (every trial
        // of a model in separate parts ends early, and the search stops there).
        if (!trial.run(k, k == 0 ? std::numeric_limits<std::int64_t>::max() : best_value)) {
            if (k == 0) break;
            continue;
        }
        // Profile: the reverse is the candidate only when it is strictly smaller.
        const bool reversed = by_profile && trial.profile() > trial.reverse_profile();
        const std::int64_t value =
            !by_profile ? trial.bandwidth() : (reversed ? trial.reverse_profile() : trial.profile());
        if (value < best_value) {
            best_value = value;
            best.assign(trial.numbers().begin(), trial.numbers().begin() + g.nnz);
            if (reversed) {
                for (std::int32_t& v : best) v = g.nnz - 1 - v;
            }
        }
    }

    NodeNumbering result;
    result.new_by_old.resize(static_cast<std::size_t>(nn));
    result.old_by_new.resize(static_cast<std::size_t>(nn));
    if (best.empty()) {
        std::iota(result.new_by_old.begin(), result.new_by_old.end(), 0);
    } else {
        for (std::int32_t r = 0; r < nn; ++r) {
            result.new_by_old[static_cast<std::size_t>(g.node_of_row[static_cast<std::size_t>(r)])] =
                r < g.nnz ? best[static_cast<std::size_t>(r)] : r;
        }
    }
    for (std::int32_t old = 0; old < nn; ++old) {
        result.old_by_new[static_cast<std::size_t>(result.new_by_old[static_cast<std::size_t>(old)])] = old;
    }
    return result;
}

std::int64_t skyline_size(std::span<const std::int32_t> element_nodes, std::span<const std::int32_t> number_of_node) {
    constexpr std::int32_t kFreedoms = 3;
    const auto equations = static_cast<std::size_t>(kFreedoms) * number_of_node.size();
    if (equations == 0) return 0;
    // Column heights by equation (from 1 at index 0), as the model build leaves them in MHT.
    std::vector<std::int32_t> heights(equations, 0);
    for (std::size_t e = 0; e + 1 < element_nodes.size(); e += 2) {
        const std::int32_t a = number_of_node[static_cast<std::size_t>(element_nodes[e])];
        const std::int32_t b = number_of_node[static_cast<std::size_t>(element_nodes[e + 1])];
        const std::int32_t lowest = kFreedoms * std::min(a, b) + 1;
        for (const std::int32_t p : {a, b})
            for (std::int32_t w = 1; w <= kFreedoms; ++w) {
                const std::int32_t eq = kFreedoms * p + w;
                auto& height = heights[static_cast<std::size_t>(eq - 1)];
                height = std::max(height, eq - lowest);
            }
    }
    std::vector<std::int32_t> maxa(equations + 1);
    return sky_addresses(maxa, heights).nwk;
}

}  // namespace calc::solver
