#pragma once
// The node list of a pass (inkno: the external number of every equation node) as a dense table
// from node number to list position, so that the members, loads and results of every load case
// find their nodes without searching the list.

#include <cstdint>
#include <span>
#include <vector>

#include "calc/run/base/entry.h"

namespace calc::kernel {

class NodeTable {
public:
    // Forgets every number.
    void clear() { position_by_number_.clear(); }
    // Position `position` for `number` (a later entry of the same number replaces an earlier
    // one, as the list's last occurrence counts). Negative numbers mark unused list entries.
    void add(std::int32_t number, std::int32_t position);
    // The last position of every number of the list.
    void build(std::span<const std::int32_t> numbers);
    // The position of `number`, or -1 when the table does not hold it.
    std::int32_t position(std::int32_t number) const {
        if (number < 0 || static_cast<std::size_t>(number) >= position_by_number_.size()) return -1;
        return position_by_number_[static_cast<std::size_t>(number)];
    }

private:
    std::vector<std::int32_t> position_by_number_;
};

class Pass;

// Builds the pass's table from its node list, once the model build has written the list for
// the last time.
void rebuild_node_table(Pass& pass);

// The position (0-based) of `number` among the first `count` entries of the node list, its
// last occurrence there, or -1. The table answers where its entry is one of those; otherwise
// (a number the table does not hold, or a list written after the table was built) the list
// is searched.
std::int32_t node_list_position(Pass& pass, std::int32_t number, std::int32_t count);

}  // namespace calc::kernel
