#pragma once
// Division points of the beams: where every beam is cut into segments (members of the
// converted model) and how densely each segment is evaluated.
//
// Division table (placed at the conversion's next free index), per beam in beam table order,
// n + 2 words: n, the beam length L (m), then xsi(1) .. xsi(n) ascending from 0 to 1.

#include <array>
#include <cstdint>

#include "calc/run/conversion/conversion_tables.h"

namespace calc::run::conversion {

// The segment table shared with the extract writers (2-byte integers as the extracts keep
// them, which the limits of 1500 beams and 7500 segments fit). Segments are numbered from 1 over
// the whole model; beams from 1 in beam table order.
struct SegmentTable {
    // Entry 0 is 1; entry b is the number of the first segment of beam b + 1.
    std::array<std::int16_t, 1501> first_segment{};
    std::array<std::int32_t, 7501> beam_number{};  // the segment's beam number: any input number
    std::array<std::int16_t, 7501> beam_index{};   // running index of the segment's beam
    // 1, 2, 5 or 10: the segment is evaluated at every step-th tenth of its length; -1: it lies
    // in an end zone and gets no evaluation points.
    std::array<std::int16_t, 7501> step{};
    std::int32_t beams = 0;
    std::int32_t segments = 0;
};

// The segment table of the last division.
SegmentTable& segment_table();

// One division record read back from the table.
struct DivisionRecord {
    base::WorkArray* work = nullptr;  // the array that holds the table
    std::int32_t index = 0;           // index of word 0
    std::int32_t count = 0;           // n
    float length = 0;                 // L
    float xsi(std::int32_t j) const;  // xsi(j), j = 1 .. n
    std::int32_t next() const { return index + count + 2; }
};
DivisionRecord division_record_at(base::WorkArray& work, std::int32_t index);
// The division record of beam i (0-based, beam table order).
DivisionRecord division_record(const ConversionTables& tables, std::int32_t i);

// Divides every beam: writes the division table, the beam angles of the geometry records and
// the segment table. `default_divisions` is the driver's default division count (1). A beam of
// length 0 stops the run (1103); more than 1500 beams or 7500 segments stop it with 1100 or
// 1101.
void divide_beams(ConversionTables& tables, std::int32_t default_divisions = 1);

// SucheAb: index (1 .. n) of the division point at `distance` m from the beam start, within
// 0.001 L; 0 before the beam (below -0.001 L), n + 1 behind it or when no point lies there.
std::int32_t SucheAb(const DivisionRecord& division, float distance);

}  // namespace calc::run::conversion
