#pragma once
// Section values at the division points of the beams, and the shape dimensions of haunched
// segments for the kernel input.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "calc/sections/section_types.h"

namespace calc::run::base {
class WorkArray;
}

namespace calc::sections {

// The section part of a beam record (words 0 and 3 to 41).
struct BeamSection {
    std::int32_t beam_number = 0;         // word 0
    Material material = Material::other;  // word 3
    std::int32_t grade1 = 0, grade2 = 0;  // words 4, 5
    std::int32_t profile_number = 0;      // word 6, > 0 a rolled profile of the table
    std::int32_t haunch = 0;              // word 7
    std::int32_t type = 0;                // word 8, after the steel mapping
    SectionName name{};                   // words 9 to 12
    SectionVector values{};               // words 13 to 32
    SectionValues position_values{};      // words 33 to 41: the values last computed
};

// A beam's division record: its length and the relative positions of its division points,
// ascending from 0 to 1.
struct DivisionPoints {
    float length = 0;
    std::vector<float> xsi;
};

// The section values along one beam: one point for a beam without haunch (its start), two per
// segment (start, end) for a haunched beam.
struct BeamSectionPoints {
    std::int32_t beam_number = 0;
    std::int32_t first_point = 0;  // running number of its first point, counted from 1
    std::vector<SectionValues> points;
};

// The section part of the beam record at integer index `record` of the work array (4-byte
// words as the conversion keeps them: integers in words 0 and 3 to 8, the name in 9 to 12,
// reals in 13 to 41).
BeamSection load_beam_section(calc::run::base::WorkArray& work, std::int32_t record);
// Writes words 33 to 41 of the beam record (the position values last computed).
void store_position_values(calc::run::base::WorkArray& work, std::int32_t record, const BeamSection& beam);
// The division record at integer index `record`: n in word 0, L in word 1, xsi from word 2.
DivisionPoints load_division(calc::run::base::WorkArray& work, std::int32_t record);

// beam_section_values: the section values at the division points of every beam, in beam
// order (divisions[i] belongs to beams[i]). Updates the position values of the beams as the
// section routines leave them.
std::vector<BeamSectionPoints> beam_section_values(std::span<BeamSection> beams,
                                                   std::span<const DivisionPoints> divisions);

// Words of the section-values table with m words per point.
std::int32_t section_values_table_words(std::span<const BeamSectionPoints> table, std::int32_t m = 10);

// Writes the table from integer index `start` of the work array: per beam its number, point
// count and first point's running number, then m words per point of which words 1 to 9 hold
// the nine values (word 0 is not written). Returns the index after the table.
std::int32_t write_section_values_table(calc::run::base::WorkArray& work, std::int32_t start,
                                        std::span<const BeamSectionPoints> table, std::int32_t m = 10);

// querd: the shape dimensions (cm, positions 1 to 11 of 20 used) at the start and the end of
// segment j (1 .. n-1) of a beam, for its VOUT records.
struct SegmentShape {
    std::array<float, 20> start{};
    std::array<float, 20> end{};
};
SegmentShape querd(const BeamSection& beam, const DivisionPoints& division, std::int32_t j);

}  // namespace calc::sections
