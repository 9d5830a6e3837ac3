// Stiffness systems of real plane frames for the benchmarks: bays x storeys, fixed base,
// three freedoms per node (u, phi, w), assembled into the kernel's skyline storage for a given
// node numbering and, over the free equations, into a sparse matrix for the reference solver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace bench {

// The prepared data of benchmark argument `index`, made by `fill` on its first use and kept
// for the run.
template <typename Prepared, typename Fill>
const Prepared& cached(std::size_t index, Fill fill) {
    static std::map<std::size_t, std::unique_ptr<Prepared>> cache;
    auto& slot = cache[index];
    if (!slot) {
        slot = std::make_unique<Prepared>();
        fill(*slot);
    }
    return *slot;
}

struct FrameGrid {
    int bays = 0;
    int storeys = 0;
    int nodes() const { return (bays + 1) * (storeys + 1); }
    int equations() const { return 3 * nodes(); }
};

// Nodes are first numbered floor by floor from the base, left to right along the bays (the
// order in which a building is usually entered); element node pairs are 0-based.
struct FrameModel {
    FrameGrid grid;
    std::vector<std::int32_t> element_nodes;  // two per element
    std::vector<double> node_x, node_z;
    std::vector<bool> fixed_node;  // base nodes
};

FrameModel make_frame(FrameGrid grid);

// Skyline system for a node numbering (new number of every input node).
struct SkylineSystem {
    std::int32_t neq = 0;
    std::int32_t nwk = 0;
    std::vector<std::int32_t> maxa;
    std::vector<double> k;  // assembled, supports applied
    std::vector<double> fest;
    std::vector<double> load;  // horizontal and vertical nodal loads
};

SkylineSystem assemble_skyline(const FrameModel& model, const std::vector<std::int32_t>& new_by_old);

// The buckling problem of the frame: K as assemble_skyline gives it and, in the same profile,
// the geometric matrix B of a compression `column_force` (kN) in every column (consistent
// matrix of the beam-column), supports applied to both.
struct BucklingSystem {
    SkylineSystem stiffness;
    std::vector<double> b;
};
BucklingSystem assemble_buckling(const FrameModel& model, const std::vector<std::int32_t>& new_by_old,
                                 double column_force);

// Column heights only (for profiles), nwk of a numbering.
std::int64_t profile_nwk(const FrameModel& model, const std::vector<std::int32_t>& new_by_old);

// Triplets (row, column, value) of the full symmetric matrix over the free equations of the
// input numbering, and the matching load vector.
struct SparseSystem {
    int n = 0;
    std::vector<int> rows, cols;
    std::vector<double> values;
    std::vector<double> load;
};
SparseSystem assemble_sparse(const FrameModel& model);

// Reverse Cuthill-McKee numbering (pseudo-peripheral start node, neighbours by increasing
// degree, whole order reversed): new number of every input node.
std::vector<std::int32_t> reverse_cuthill_mckee(const FrameModel& model);

// A random symmetric positive definite band matrix of n equations and half-bandwidth b in
// skyline storage (every column full to the band), with a load vector.
SkylineSystem band_system(std::int32_t n, std::int32_t half_band, unsigned seed);
SparseSystem band_sparse(const SkylineSystem& band);

}  // namespace bench
