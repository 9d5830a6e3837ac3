// Node renumbering for a small skyline profile: the node adjacency of the elements, then a
// Cuthill-McKee breadth-first numbering started from every node in turn, each compared with
// its reverse, keeping the numbering with the smallest profile (or bandwidth).
//
// Node numbers are 0-based (0 .. NN-1, NN the number of equation nodes).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace calc::solver {

struct NodeAdjacency {
    std::int32_t node_count = 0;
    std::int32_t max_degree = 0;  // MAXDEG
    // Neighbours of every node in the order the elements brought them; no node twice.
    std::vector<std::vector<std::int32_t>> neighbours;
};

// Adds the edges of `elements` elements of `npe` nodes each (element_nodes holds them one
// element after the other) to the adjacency of `nn` nodes. With max_degree <= 0 on entry the
// adjacency starts empty. A node outside 0 .. nn-1 is fatal: 6660 for the first node of a
// pair, 6661 for the second.
void build_node_adjacency(std::int32_t nn, std::span<const std::int32_t> element_nodes, std::int32_t elements,
                          std::int32_t npe, NodeAdjacency& adjacency);

enum class RenumberCriterion : std::int32_t { bandwidth = 0, profile = 1 };

struct NodeNumbering {
    std::vector<std::int32_t> new_by_old;  // new number of every old node
    std::vector<std::int32_t> old_by_new;  // old node of every new number
};

// Measures of a numbering of the connected nodes (see renumber_nodes).
struct NumberingMeasures {
    std::int32_t bandwidth = 0;        // B
    std::int64_t band_length = 0;      // NNZ.B - B(B-1)/2
    std::int64_t profile = 0;          // S
    std::int64_t reverse_profile = 0;  // SR, the profile of the reversed numbering
};

// Tries the first `start_nodes` rows (in ascending-degree order) as start nodes; criterion 1
// (profile) or 0 and less (bandwidth). When no trial beats the incoming numbering, the
// incoming numbering is kept, so the result is never worse than what came in. Unconnected
// nodes get the last numbers whenever a trial wins. print_level > 0 lists nothing here: the
// model set-up always passes 0.
NodeNumbering renumber_nodes(const NodeAdjacency& adjacency, std::int32_t start_nodes, std::int32_t criterion,
                             std::int32_t print_level = 0);

// The profile measures of a numbering (new number of every node) over the edges of the
// adjacency; nodes without neighbours are not counted.
NumberingMeasures measure_numbering(const NodeAdjacency& adjacency, std::span<const std::int32_t> number_of_node);

// The number of stored skyline values (nwk) of a numbering (new number of every node, 0-based),
// three equations per node, for the two-node elements of `element_nodes` (node pairs one
// after the other): the column heights of every element's equations, heights 0 raised to 1,
// the first column its diagonal only.
std::int64_t skyline_size(std::span<const std::int32_t> element_nodes, std::span<const std::int32_t> number_of_node);

}  // namespace calc::solver
