/*
 * Builds a plain rectangular frame in kN and m and assembles its stiffness equations in several
 * forms for solver benchmarks. make_frame lays out nodes level by level with a fixed base and one
 * element per column and girder. A node order new_by_old, for example from reverse_cuthill_mckee,
 * drives heights, the skyline addresses from calc::solver and the member-by-member assembly in
 * assemble_skyline, which assemble_buckling extends with a geometric matrix of the columns.
 * assemble_sparse writes the same stiffness as coordinate triplets in the original node order, and
 * band_system with band_sparse builds a random banded system in both forms.
 */
#include "frame_models.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>
#include <random>

#include "calc/analysis/entry.h"

namespace bench {

namespace {

// 2.1e8 kN/m2 equals 210000 N/mm2. The areas and inertias below are in m2 and m4, for example
// 1.49e-2 m2 = 149 cm2.
constexpr double kE = 2.1e8;                               // kN/m2, steel
constexpr double kBay = 6.0;                               // m
constexpr double kStorey = 3.5;                            // m
constexpr double kColumnA = 1.49e-2, kColumnI = 2.517e-4;  // a 300 mm wide-flange column
constexpr double kBeamA = 8.45e-3, kBeamI = 2.313e-4;      // a 400 mm I-beam

// Global 6 x 6 stiffness (u1, phi1, w1, u2, phi2, w2) of a frame member from (xa, za) to
// (xe, ze), column-stored.
void member_stiffness(double xa, double za, double xe, double ze, double a, double i, double out[36]) {
    // c and s are the direction cosines of the member axis, from its start node to its end node.
    const double dx = xe - xa, dz = ze - za;
    const double l = std::sqrt(dx * dx + dz * dz);
    const double c = dx / l, s = dz / l;
    double kl[6][6] = {};
    // These are the bending terms of a straight member: axial EA/l, shear 12EI/l^3, coupling
    // 6EI/l^2, and end rotations 4EI/l and 2EI/l.
    const double ea = kE * a / l, k1 = 12 * kE * i / (l * l * l), k2 = 6 * kE * i / (l * l);
    const double k3 = 4 * kE * i / l, k4 = 2 * kE * i / l;
    // Local order (u, phi, w) per end.
    kl[0][0] = kl[3][3] = ea;
    kl[0][3] = kl[3][0] = -ea;
    kl[2][2] = kl[5][5] = k1;
    kl[2][5] = kl[5][2] = -k1;
    kl[1][1] = kl[4][4] = k3;
    kl[1][4] = kl[4][1] = k4;
    kl[1][2] = kl[2][1] = -k2;
    kl[1][5] = kl[5][1] = k2;
    kl[4][2] = kl[2][4] = -k2;
    kl[4][5] = kl[5][4] = k2;
    // local = T global: ul = c u + s w, wl = -s u + c w, phi unchanged.
    double t[6][6] = {};
    // T is block-diagonal: each end gets the same 3 x 3 rotation, and the rotation freedom is left
    // unchanged.
    for (int e = 0; e < 2; ++e) {
        const int o = 3 * e;
        t[o][o] = c;
        t[o][o + 2] = s;
        t[o + 1][o + 1] = 1;
        t[o + 2][o] = -s;
        t[o + 2][o + 2] = c;
    }
    // Computes T^T kl T entry by entry and stores entry (r, q) at r + 6q, the column-major layout
    // that the visitors and packing read.
    for (int r = 0; r < 6; ++r) {
        for (int q = 0; q < 6; ++q) {
            double sum = 0;
            for (int m = 0; m < 6; ++m)
                for (int n = 0; n < 6; ++n) sum += t[m][r] * kl[m][n] * t[n][q];
            out[r + 6 * q] = sum;
        }
    }
}

// A member counts as a column when both end nodes share the same x. make_frame places girders
// between nodes of different x, so the test separates the two kinds.
bool is_column(const FrameModel& m, std::size_t element) {
    return m.node_x[static_cast<std::size_t>(m.element_nodes[2 * element])] ==
           m.node_x[static_cast<std::size_t>(m.element_nodes[2 * element + 1])];
}

template <typename Visit>
void for_each_member(const FrameModel& m, Visit visit) {
    // The same buffer is overwritten for each member, so a visitor must use k before it returns.
    double k[36];
    for (std::size_t e = 0; e < m.element_nodes.size() / 2; ++e) {
        const auto a = static_cast<std::size_t>(m.element_nodes[2 * e]);
        const auto b = static_cast<std::size_t>(m.element_nodes[2 * e + 1]);
        const bool column = is_column(m, e);
        member_stiffness(m.node_x[a], m.node_z[a], m.node_x[b], m.node_z[b], column ? kColumnA : kBeamA,
                         column ? kColumnI : kBeamI, k);
        visit(a, b, k);
    }
}

double nodal_load(const FrameModel& m, std::size_t node, int dof) {
    // Fixed nodes carry no load. Free nodes get 5 kN in freedom 0 and 60 kN in freedom 2, which
    // points downwards since z is negative upwards.
    if (m.fixed_node[node]) return 0.0;
    if (dof == 0) return 5.0;   // wind, kN
    if (dof == 2) return 60.0;  // floor load, kN
    return 0.0;
}

// Each element adds both directions, which gives an undirected node graph for the ordering.
std::vector<std::vector<std::int32_t>> adjacency(const FrameModel& m) {
    std::vector<std::vector<std::int32_t>> adj(static_cast<std::size_t>(m.grid.nodes()));
    for (std::size_t e = 0; e < m.element_nodes.size() / 2; ++e) {
        adj[static_cast<std::size_t>(m.element_nodes[2 * e])].push_back(m.element_nodes[2 * e + 1]);
        adj[static_cast<std::size_t>(m.element_nodes[2 * e + 1])].push_back(m.element_nodes[2 * e]);
    }
    return adj;
}

}  // namespace

FrameModel make_frame(FrameGrid grid) {
    FrameModel m;
    m.grid = grid;
    // Nodes are indexed from 0, row by row; with 30 bays, node(2, 1) is 1 * 31 + 2 = 33.
    const auto node = [&](int column, int level) { return level * (grid.bays + 1) + column; };
    for (int level = 0; level <= grid.storeys; ++level) {
        for (int column = 0; column <= grid.bays; ++column) {
            m.node_x.push_back(column * kBay);
            m.node_z.push_back(-level * kStorey);
            m.fixed_node.push_back(level == 0);
        }
    }
    for (int level = 1; level <= grid.storeys; ++level) {
        for (int column = 0; column <= grid.bays; ++column) {
            // element_nodes holds two node indices per element, and each level lists its columns
            // first, then its girders.
            m.element_nodes.insert(m.element_nodes.end(), {node(column, level - 1), node(column, level)});
        }
        for (int column = 1; column <= grid.bays; ++column) {
            m.element_nodes.insert(m.element_nodes.end(), {node(column - 1, level), node(column, level)});
        }
    }
    return m;
}

namespace {
// For each equation of the permuted numbering, computes its skyline column height: the distance to
// the first equation of the lowest-numbered node it couples with, maximised over all elements.
// Equations are 3p + d with d from 1 to 3. For new numbers 4 and 7, low is 13, so equation 24 gets
// height 11 and equation 13 gets 0.
std::vector<std::int32_t> heights(const FrameModel& model, const std::vector<std::int32_t>& new_by_old) {
    std::vector<std::int32_t> mht(static_cast<std::size_t>(model.grid.equations()), 0);
    for (std::size_t e = 0; e < model.element_nodes.size() / 2; ++e) {
        const std::int32_t pa = new_by_old[static_cast<std::size_t>(model.element_nodes[2 * e])];
        const std::int32_t pb = new_by_old[static_cast<std::size_t>(model.element_nodes[2 * e + 1])];
        const std::int32_t low = 3 * std::min(pa, pb) + 1;
        for (std::int32_t p : {pa, pb})
            for (int d = 1; d <= 3; ++d) {
                auto& h = mht[static_cast<std::size_t>(3 * p + d - 1)];
                h = std::max(h, 3 * p + d - low);
            }
    }
    return mht;
}
}  // namespace

// Returns only the skyline storage count for an order, without assembly, so orderings can be
// compared cheaply.
std::int64_t profile_nwk(const FrameModel& model, const std::vector<std::int32_t>& new_by_old) {
    std::vector<std::int32_t> mht = heights(model, new_by_old);
    // maxa needs one entry more than there are equations, and here it serves only as scratch for
    // sky_addresses.
    std::vector<std::int32_t> maxa(mht.size() + 1);
    return calc::solver::sky_addresses(maxa, mht).nwk;
}

// Heights and addresses must come before the member loop, because add_member_to_skyline writes
// into k at the positions given by maxa.
SkylineSystem assemble_skyline(const FrameModel& model, const std::vector<std::int32_t>& new_by_old) {
    SkylineSystem s;
    std::vector<std::int32_t> mht = heights(model, new_by_old);
    s.neq = static_cast<std::int32_t>(mht.size());
    s.maxa.resize(mht.size() + 1);
    s.nwk = calc::solver::sky_addresses(s.maxa, mht).nwk;
    s.k.assign(static_cast<std::size_t>(s.nwk), 0.0);
    for_each_member(model, [&](std::size_t a, std::size_t b, const double* k) {
        const std::int32_t pa = new_by_old[a], pb = new_by_old[b];
        // lm lists the 1-based equation numbers of both end nodes in the new order, following the
        // freedom order of the member matrix.
        const std::int32_t lm[6] = {3 * pa + 1, 3 * pa + 2, 3 * pa + 3, 3 * pb + 1, 3 * pb + 2, 3 * pb + 3};
        double packed[21];
        // The 6 x 6 column-major matrix is packed into its 21 upper-triangle entries before it is
        // added.
        calc::solver::pack_upper_triangle(std::span<const double>(k, 36), packed, 6);
        calc::solver::add_member_to_skyline(s.k, s.maxa, packed, lm);
    });
    s.fest.assign(static_cast<std::size_t>(s.neq), 0.0);
    s.load.assign(static_cast<std::size_t>(s.neq), 0.0);
    for (std::size_t node = 0; node < model.fixed_node.size(); ++node) {
        const std::int32_t p = new_by_old[node];
        for (int d = 0; d < 3; ++d) {
            // A value of -1 in fest marks the equations of fixed nodes; their loads are already
            // zero from nodal_load.
            if (model.fixed_node[node]) s.fest[static_cast<std::size_t>(3 * p + d)] = -1.0;
            s.load[static_cast<std::size_t>(3 * p + d)] = nodal_load(model, node, d);
        }
    }
    // Supports are applied only once the whole stiffness has been assembled.
    calc::solver::apply_supports(s.k, s.fest, s.maxa, s.neq);
    return s;
}

// Adds to the elastic skyline a second matrix b with the same addresses. b holds only the
// geometric stiffness of the columns, each built from -column_force and its own length; girders
// contribute nothing to b.
BucklingSystem assemble_buckling(const FrameModel& model, const std::vector<std::int32_t>& new_by_old,
                                 double column_force) {
    BucklingSystem s{assemble_skyline(model, new_by_old), {}};
    s.b.assign(s.stiffness.k.size(), 0.0);
    for (std::size_t e = 0; e < model.element_nodes.size() / 2; ++e) {
        if (!is_column(model, e)) continue;
        const auto a = static_cast<std::size_t>(model.element_nodes[2 * e]);
        const auto b = static_cast<std::size_t>(model.element_nodes[2 * e + 1]);
        const double dx = model.node_x[b] - model.node_x[a], dz = model.node_z[b] - model.node_z[a];
        const double l = std::sqrt(dx * dx + dz * dz);
        const calc::analysis::Matrix6 g = calc::analysis::transform_to_global(
            calc::analysis::member_geometric_matrix(0, -column_force, l, true),
            calc::analysis::member_rotation_matrix(dx / l, dz / l, dx / l, dz / l, 1.0));
        const std::int32_t pa = new_by_old[a], pb = new_by_old[b];
        const std::int32_t lm[6] = {3 * pa + 1, 3 * pa + 2, 3 * pa + 3, 3 * pb + 1, 3 * pb + 2, 3 * pb + 3};
        double packed[21];
        calc::solver::pack_upper_triangle(g.values, packed, 6);
        calc::solver::add_member_to_skyline(s.b, s.stiffness.maxa, packed, lm);
    }
    calc::solver::apply_supports(s.b, s.stiffness.fest, s.stiffness.maxa, -s.stiffness.neq);
    return s;
}

// Numbers equations from 0 over free nodes only, in the original node order with no permutation.
// eq keeps -1 for fixed nodes, so their rows and columns are dropped. Each member writes its full
// 6 x 6 block, both triangles included, and repeated (row, column) pairs at shared nodes stay as
// separate triplets.
SparseSystem assemble_sparse(const FrameModel& model) {
    SparseSystem s;
    std::vector<int> eq(static_cast<std::size_t>(model.grid.equations()), -1);
    for (std::size_t node = 0; node < model.fixed_node.size(); ++node) {
        if (model.fixed_node[node]) continue;
        for (int d = 0; d < 3; ++d) {
            eq[3 * node + static_cast<std::size_t>(d)] = s.n++;
            s.load.push_back(nodal_load(model, node, d));
        }
    }
    for_each_member(model, [&](std::size_t a, std::size_t b, const double* k) {
        const std::size_t dof[6] = {3 * a, 3 * a + 1, 3 * a + 2, 3 * b, 3 * b + 1, 3 * b + 2};
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) {
                const int er = eq[dof[r]], ec = eq[dof[c]];
                if (er < 0 || ec < 0) continue;
                s.rows.push_back(er);
                s.cols.push_back(ec);
                s.values.push_back(k[r + 6 * c]);
            }
    });
    return s;
}

// Orders nodes by reverse Cuthill-McKee to narrow the skyline. It finds a node far from the rest,
// numbers the graph breadth-first from it, taking each node's unseen neighbours by rising degree,
// and then reverses that order.
std::vector<std::int32_t> reverse_cuthill_mckee(const FrameModel& model) {
    const auto adj = adjacency(model);
    const auto n = static_cast<std::int32_t>(adj.size());
    // Fills level with the BFS distance from start and returns the last node dequeued, which lies
    // on the deepest level.
    const auto bfs_levels = [&](std::int32_t start, std::vector<std::int32_t>& level) {
        level.assign(adj.size(), -1);
        std::deque<std::int32_t> q{start};
        level[static_cast<std::size_t>(start)] = 0;
        std::int32_t last = start;
        while (!q.empty()) {
            const std::int32_t v = q.front();
            q.pop_front();
            last = v;
            for (std::int32_t w : adj[static_cast<std::size_t>(v)])
                if (level[static_cast<std::size_t>(w)] < 0) {
                    level[static_cast<std::size_t>(w)] = level[static_cast<std::size_t>(v)] + 1;
                    q.push_back(w);
                }
        }
        return last;
    };
    // Pseudo-peripheral node: repeat BFS from the farthest node of smallest degree.
    std::vector<std::int32_t> level;
    std::int32_t start = 0, eccentricity = -1;
    // The search starts from node 0, and each round restarts from the lowest-degree node on the
    // deepest level. It stops after 8 rounds or as soon as the depth no longer grows.
    for (int round = 0; round < 8; ++round) {
        bfs_levels(start, level);
        const std::int32_t depth = *std::max_element(level.begin(), level.end());
        if (depth <= eccentricity) break;
        eccentricity = depth;
        std::int32_t best = -1;
        for (std::int32_t v = 0; v < n; ++v)
            if (level[static_cast<std::size_t>(v)] == depth &&
                (best < 0 || adj[static_cast<std::size_t>(v)].size() < adj[static_cast<std::size_t>(best)].size()))
                best = v;
        start = best;
    }
    std::vector<std::int32_t> order;
    std::vector<bool> seen(adj.size(), false);
    order.push_back(start);
    seen[static_cast<std::size_t>(start)] = true;
    for (std::size_t head = 0; head < order.size(); ++head) {
        std::vector<std::int32_t> next;
        for (std::int32_t w : adj[static_cast<std::size_t>(order[head])])
            if (!seen[static_cast<std::size_t>(w)]) {
                seen[static_cast<std::size_t>(w)] = true;
                next.push_back(w);
            }
        // Neighbours of equal degree keep their adjacency order.
        std::stable_sort(next.begin(), next.end(), [&](std::int32_t x, std::int32_t y) {
            return adj[static_cast<std::size_t>(x)].size() < adj[static_cast<std::size_t>(y)].size();
        });
        order.insert(order.end(), next.begin(), next.end());
    }
    std::vector<std::int32_t> new_by_old(adj.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        new_by_old[static_cast<std::size_t>(order[i])] = n - 1 - static_cast<std::int32_t>(i);
    return new_by_old;
}

// Builds a random symmetric system with up to half_band entries above the diagonal in each column.
// Each diagonal exceeds the sum of the absolute off-diagonals in its row by 1, so the matrix is
// strictly diagonally dominant and hence positive definite.
SkylineSystem band_system(std::int32_t n, std::int32_t half_band, unsigned seed) {
    SkylineSystem s;
    s.neq = n;
    std::vector<std::int32_t> mht(static_cast<std::size_t>(n));
    // Column j holds min(j, half_band) entries above the diagonal, so column 0 holds only its
    // diagonal.
    for (std::int32_t j = 0; j < n; ++j) mht[static_cast<std::size_t>(j)] = std::min(j, half_band);
    s.maxa.resize(static_cast<std::size_t>(n) + 1);
    s.nwk = calc::solver::sky_addresses(s.maxa, mht).nwk;
    s.k.assign(static_cast<std::size_t>(s.nwk), 0.0);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> row_sum(static_cast<std::size_t>(n), 0.0);
    for (std::int32_t j = 1; j <= n; ++j) {
        // maxa is 1-based: k[first - 1] is the diagonal of column j, and k[first - 1 + h] is the
        // entry h rows above it.
        const std::int32_t first = s.maxa[static_cast<std::size_t>(j - 1)];
        const std::int32_t height = s.maxa[static_cast<std::size_t>(j)] - first - 1;
        for (std::int32_t h = 1; h <= height; ++h) {
            const double v = u(rng);
            s.k[static_cast<std::size_t>(first - 1 + h)] = v;
            // By symmetry, each off-diagonal value counts in both rows where it appears.
            row_sum[static_cast<std::size_t>(j - 1)] += std::abs(v);
            row_sum[static_cast<std::size_t>(j - 1 - h)] += std::abs(v);
        }
    }
    for (std::int32_t j = 1; j <= n; ++j)
        s.k[static_cast<std::size_t>(s.maxa[static_cast<std::size_t>(j - 1)] - 1)] =
            row_sum[static_cast<std::size_t>(j - 1)] + 1.0;
    // No equation is supported. The load is drawn after the matrix from the same generator, so the
    // seed fixes both.
    s.fest.assign(static_cast<std::size_t>(n), 0.0);
    s.load.resize(static_cast<std::size_t>(n));
    for (auto& v : s.load) v = u(rng);
    return s;
}

// Expands the skyline into 0-based triplets, writing the diagonal once and each stored
// off-diagonal twice, at (j-1-h, j-1) and its mirror, which gives the full symmetric matrix.
SparseSystem band_sparse(const SkylineSystem& band) {
    SparseSystem s;
    s.n = band.neq;
    s.load = band.load;
    for (std::int32_t j = 1; j <= band.neq; ++j) {
        const std::int32_t first = band.maxa[static_cast<std::size_t>(j - 1)];
        const std::int32_t height = band.maxa[static_cast<std::size_t>(j)] - first - 1;
        for (std::int32_t h = 0; h <= height; ++h) {
            const double v = band.k[static_cast<std::size_t>(first - 1 + h)];
            s.rows.push_back(j - 1 - h);
            s.cols.push_back(j - 1);
            s.values.push_back(v);
            if (h > 0) {
                s.rows.push_back(j - 1);
                s.cols.push_back(j - 1 - h);
                s.values.push_back(v);
            }
        }
    }
    return s;
}

}  // namespace bench
