#pragma once
// Writers of the load chapters of the kernel input <id>YYTK.EIN: ABSC (distributed loads and
// manual imperfections per segment), SCHI with $Knn and EUnn (eigenmode imperfection sets),
// LKOM (the load collectives as combinations) and LFBZ (names of load cases and combinations).
// They only read the conversion's tables and the load model.

#include <cstdint>
#include <span>
#include <vector>

#include "calc/run/conversion/beam_division.h"
#include "calc/run/conversion/conversion_tables.h"
#include "calc/run/conversion/kernel_input_records.h"

namespace calc::run::conversion {

struct LoadModel;

// Load type codes of ABSC.
enum class AbscCode : std::int32_t {
    uniform = 1,  // also the bow imperfection
    triangle_rising = 2,
    triangle_falling = 3,
    temperature = 6,
    sway = 7,
    trapezoid = 8,
    self_weight = 9,
};

// 0-based index of the first division point within 0.001 of the relative position x, or -1.
std::int32_t find_division_point(const DivisionRecord& division, float x);

// Values at the start and end of segment k of a load that varies linearly from wa at division
// point k1 to we at division point k2 (0-based), and the segment's relative length.
struct SegmentLoad {
    float start = 0;
    float end = 0;
    float relative_length = 0;
};
SegmentLoad lastwe(const DivisionRecord& division, std::int32_t k1, std::int32_t k2, std::int32_t k, float wa,
                   float we);

// The load records of one kind (kLoadRecordLength words each, the beam number in word 1) by
// beam: ABSC takes them beam by beam, and a pass over all records of the kind for every beam
// grows with beams x records.
class BeamLoadRecords {
public:
    BeamLoadRecords(base::WorkArray& work, std::int32_t first, std::int32_t count);
    // Word 0 of every record of the beam, in table order; empty for a beam without one.
    std::span<const std::int32_t> of(std::int32_t beam) const;

private:
    struct Entry {
        std::int32_t beam, record;
    };
    std::vector<Entry> entries_;         // by beam, table order within a beam
    std::vector<std::int32_t> records_;  // the records of entries_
};

// ABSC: kinds 4 to 9, then the sway (12) and bow (13) imperfections, per beam in beam table
// order and per segment; the end record " -1 /".
void write_absc(KernelInput& out, const ConversionTables& tables);

// SCHI, then $Knn and EUnn per eigenmode imperfection set; nothing without kind-14 records.
void write_eule(KernelInput& out, base::WorkArray& work, const LoadTables& loads);

// LKOM: every load collective of every check as combination 1, 2, ...; rows naming an
// imperfection take its load case, rows of an action collective are expanded into the load
// cases of that action. Nothing without collectives. Returns the number of combinations.
std::int32_t write_lkom(KernelInput& out, base::WorkArray& work, const LoadModel& model, const LoadTables& loads);

// LFBZ: load-case numbers and names, -1, the combinations and their names, -999; nothing when
// the model has no load case.
void write_lfbz(KernelInput& out, const LoadModel& model);

}  // namespace calc::run::conversion
