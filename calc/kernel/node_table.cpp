/*
 * Maps node numbers to their last position in the pass's node list through a dense table. Lookups
 * take the table entry only when the list still holds the number there, and otherwise fall back to
 * find_index_back over the list, so a stale table still gives correct answers.
 */
#include "calc/kernel/node_table.h"

#include <algorithm>

#include "calc/kernel/pass.h"
#include "calc/kernel/vector_helpers.h"

namespace calc::kernel {

namespace {

// Node numbers beyond this are left to the search: the table would cost more memory than the
// whole model.
constexpr std::int32_t kLargestTabledNumber = 1 << 24;

}  // namespace

void NodeTable::add(std::int32_t number, std::int32_t position) {
    // Negative numbers (unused entries) and numbers above 2^24 are not tabled; their lookups go to
    // the list search.
    if (number < 0 || number > kLargestTabledNumber) return;
    const auto index = static_cast<std::size_t>(number);
    // New slots get -1, so numbers between the old end and this one read as absent.
    if (index >= position_by_number_.size()) position_by_number_.resize(index + 1, -1);
    position_by_number_[index] = position;
}

void NodeTable::build(std::span<const std::int32_t> numbers) {
    position_by_number_.clear();
    std::int32_t largest = -1;
    for (const std::int32_t n : numbers)
        if (n <= kLargestTabledNumber) largest = std::max(largest, n);
    // An empty list leaves largest at -1 and the table empty. Example: numbers {5, 3, 5} give six
    // slots, slot 5 = 2 (the later entry wins), slot 3 = 1.
    position_by_number_.assign(static_cast<std::size_t>(largest + 1), -1);
    for (std::size_t p = 0; p < numbers.size(); ++p) add(numbers[p], static_cast<std::int32_t>(p));
}

void rebuild_node_table(Pass& pass) {
    const KernelState& ks = pass.ks;
    if (ks.nkn <= 0 || ks.arrays.inkno <= 0) return pass.nodes.clear();
    pass.nodes.build(pass.wa.integers(ks.arrays.inkno, ks.nkn));
}

std::int32_t node_list_position(Pass& pass, std::int32_t number, std::int32_t count) {
    if (count <= 0) return -1;
    const std::int32_t p = pass.nodes.position(number);
    // The table entry counts only if it lies among the first count entries and the list still has
    // the number there.
    if (p >= 0 && p < count && pass.inkno(p) == number) return p;
    return find_index_back(pass.wa, pass.ks.arrays.inkno, 1, count, number);
}

}  // namespace calc::kernel
