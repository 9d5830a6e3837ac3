#pragma once
// Bottom and top values along divided members: the value pairs that the first element record
// of a member holds for its 11 tenth boundaries, spread evenly over the 11 points of every
// element record of the member.

#include <cstdint>
#include <span>
#include <vector>

#include "calc/kernel/entry.h"

namespace calc::analysis {

// Bottom and top values at the 10 n + 1 points j = 0 .. 10 n spaced evenly over the length of
// the first element, interpolated linearly within its tenths. `boundary_pairs` holds the pairs
// (bottom, top) of boundaries 0 .. 10, 22 values; lengths and positions are 4-byte reals.
struct BottomTopTables {
    std::vector<float> bottom;
    std::vector<float> top;
};
BottomTopTables spread_tenth_pairs(std::span<const double, 22> boundary_pairs, float length, std::int32_t n);

// For every member divided into element records: the pairs of iag words 1 .. 22 of its first
// element record over all its element records, written into their evxx point pairs and into
// the start-reinforcement pairs of iag (from word 2 np + 1). The last point of one element
// record and the first of the next receive the same pair.
void spread_bottom_top_values(kernel::Pass& pass);

}  // namespace calc::analysis
