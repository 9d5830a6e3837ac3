#pragma once
// The bridge between the conversion's tables and the section routines: a beam record as the
// section routines take it, the section values along the beams (the section-values table) and
// the shape dimensions of haunched segments.

#include <array>
#include <cstdint>

#include "calc/run/conversion/conversion_tables.h"
#include "calc/sections/entry.h"

namespace calc::run::conversion {

// The section part of beam i (0-based) and its division points.
sections::BeamSection beam_section(const ConversionTables& tables, std::int32_t i);
sections::DivisionPoints division_points(const ConversionTables& tables, std::int32_t i);

// Computes the section values at the division points of every beam, places the
// section-values table (10 words per point) at the next free index and keeps the values the
// section routines leave in beam record words 33 to 41.
void tabulate_section_values(ConversionTables& tables);

// The shape dimensions (cm, positions 1 to 11) at the start and end of segment j of beam i.
struct SegmentShapes {
    std::array<float, 20> start{};
    std::array<float, 20> end{};
};
SegmentShapes segment_shapes(const ConversionTables& tables, std::int32_t i, std::int32_t j);

}  // namespace calc::run::conversion
