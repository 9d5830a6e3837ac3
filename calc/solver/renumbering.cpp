#include "calc/solver/renumbering.h"

#include <algorithm>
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

// Breadth-first numbering from row `start`; false when the queue runs empty before every
// connected row is numbered (a model in separate parts).
bool number_breadth_first(const RowGraph& g, std::int32_t start, std::vector<std::int32_t>& n,
                          std::vector<std::int32_t>& order) {
    std::fill(n.begin(), n.end(), -1);
    order.clear();
    n[static_cast<std::size_t>(start)] = 0;
    order.push_back(start);
    for (std::size_t head = 0; head < order.size(); ++head) {
        const std::int32_t r = order[head];
        for (std::int32_t p = g.first[static_cast<std::size_t>(r)]; p < g.first[static_cast<std::size_t>(r) + 1]; ++p) {
            const std::int32_t q = g.neighbour_rows[static_cast<std::size_t>(p)];
            if (n[static_cast<std::size_t>(q)] < 0) {
                n[static_cast<std::size_t>(q)] = static_cast<std::int32_t>(order.size());
                order.push_back(q);
            }
        }
    }
    return static_cast<std::int32_t>(order.size()) == g.nnz;
}

// The measure a trial numbering is judged by, as a lower bound while its breadth-first search
// runs: a trial whose bound reaches the value to beat cannot win and is abandoned.
//
// A row's profile term max(1, n(r) - n(q) + 1) is final once the row is numbered, since every
// neighbour numbered later gets a larger number; its reverse term max(1, n(q) - n(r) + 1) only
// grows with the neighbours numbered later. Rows not yet numbered count 1 in both sums.
class TrialBound {
public:
    TrialBound(bool by_profile, std::int32_t rows) : by_profile_(by_profile), rows_(rows), reverse_(rows) {}

    // Row r has just been numbered: its terms from the neighbours numbered before it.
    void number(const RowGraph& g, const std::vector<std::int32_t>& n, std::int32_t r) {
        const std::int32_t nr = n[static_cast<std::size_t>(r)];
        std::int32_t s = 1;
        for (std::int32_t p = g.first[static_cast<std::size_t>(r)]; p < g.first[static_cast<std::size_t>(r) + 1]; ++p) {
            const std::int32_t q = g.neighbour_rows[static_cast<std::size_t>(p)];
            const std::int32_t nq = n[static_cast<std::size_t>(q)];
            if (nq < 0 || q == r) continue;
            s = std::max(s, nr - nq + 1);
            std::int32_t& t = reverse_term_[static_cast<std::size_t>(q)];
            const std::int32_t raised = std::max(t, nr - nq + 1);
            reverse_ += raised - t;
            t = raised;
        }
        reverse_term_[static_cast<std::size_t>(r)] = std::max(reverse_term_[static_cast<std::size_t>(r)], 1);
        profile_ += s - 1;  // the 1 of every row is counted from the start
        bandwidth_ = std::max(bandwidth_, s);
    }
    std::int64_t value() const { return by_profile_ ? std::min(profile_, reverse_) : bandwidth_; }
    void reset() {
        profile_ = reverse_ = rows_;
        bandwidth_ = 1;
        reverse_term_.assign(static_cast<std::size_t>(rows_), 1);
    }

private:
    bool by_profile_;
    std::int32_t rows_;
    std::int64_t profile_ = 0, reverse_ = 0;
    std::int32_t bandwidth_ = 1;
    std::vector<std::int32_t> reverse_term_;
};

// The breadth-first numbering from row `start` as number_breadth_first, abandoned (false) as
// soon as the bound reaches `to_beat`.
bool number_breadth_first_below(const RowGraph& g, std::int32_t start, std::int64_t to_beat, TrialBound& bound,
                                std::vector<std::int32_t>& n, std::vector<std::int32_t>& order) {
    std::fill(n.begin(), n.end(), -1);
    order.clear();
    bound.reset();
    const auto number = [&](std::int32_t r) {
        n[static_cast<std::size_t>(r)] = static_cast<std::int32_t>(order.size());
        order.push_back(r);
        bound.number(g, n, r);
        return bound.value() < to_beat;
    };
    if (!number(start)) return false;
    for (std::size_t head = 0; head < order.size(); ++head) {
        const std::int32_t r = order[head];
        for (std::int32_t p = g.first[static_cast<std::size_t>(r)]; p < g.first[static_cast<std::size_t>(r) + 1]; ++p) {
            const std::int32_t q = g.neighbour_rows[static_cast<std::size_t>(p)];
            if (n[static_cast<std::size_t>(q)] < 0 && !number(q)) return false;
        }
    }
    return static_cast<std::int32_t>(order.size()) == g.nnz;
}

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

    std::vector<std::int32_t> order;
    const std::int32_t trials = std::min(start_nodes, g.nnz);
    TrialBound bound(by_profile, g.nnz);
    for (std::int32_t k = 0; k < trials; ++k) {
        // The first trial runs whole: it tells whether the model is in one part (every trial
        // of a model in separate parts ends early, and the search stops there).
        if (k == 0) {
            if (!number_breadth_first(g, k, n, order)) break;
        } else if (!number_breadth_first_below(g, k, best_value, bound, n, order)) {
            continue;
        }
        const NumberingMeasures m = measure_rows(g, n);
        // Profile: the reverse is the candidate only when it is strictly smaller.
        const bool reversed = by_profile && m.profile > m.reverse_profile;
        const std::int64_t value = value_of(m, reversed);
        if (value < best_value) {
            best_value = value;
            best.assign(n.begin(), n.begin() + g.nnz);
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
