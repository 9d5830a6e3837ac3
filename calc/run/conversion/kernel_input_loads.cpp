/*
 * Writes the load chapters of the kernel input from the conversion's work-array tables and the
 * load model, appending lines to the KernelInput in the order the writers are called. For ABSC,
 * each load kind's records are first indexed by beam number through BeamLoadRecords. for_each_beam
 * then walks the beams in beam-table order, following the chained division records and keeping a
 * running member position. Each record is spread over the beam's segments, either as loads or as
 * imperfections. SCHI, LKOM and LFBZ read the eigenmode records, the imperfection table and the
 * load model, and LKOM and LFBZ number the combinations by the same walk over checks and
 * collectives.
 */
#include "calc/run/conversion/kernel_input_loads.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calc/run/conversion/kernel_input_writer.h"
#include "calc/run/conversion/load_intake.h"
#include "calc/run/conversion/load_model.h"
#include "common/entry.h"

namespace calc::run::conversion {

using namespace calc::run::base;

namespace {

// Direction codes 1 and 2 have their own letters; every other code gives "W", including the 0 that
// write_imperfection passes.
std::string_view letter_field(std::int32_t direction) {
    switch (direction) {
        case 1: return "G";
        case 2: return "S";
        default: return "W";
    }
}

// One ABSC record with member, load case, code, four reals and the quoted direction letter, closed
// by the default " /" ending of a new record.
void put_absc(KernelInput& out, std::int32_t member, std::int32_t load_case, AbscCode code, float r1, float r2,
              float r3, float r4, std::int32_t direction) {
    out.record()
        .add(member)
        .add(load_case)
        .add(static_cast<std::int32_t>(code))
        .add(r1)
        .add(r2)
        .add(r3)
        .add(r4)
        .add_quoted(letter_field(direction));
}

// A beam of the beam table with its division record and the member of its first segment.
struct BeamSegments {
    std::int32_t number = 0;
    DivisionRecord division;
    std::int32_t first_member = 0;  // 0-based member table position
    // A division record of count points bounds count - 1 segments; for example, 3 points give 2
    // segments.
    std::int32_t segments() const { return division.count - 1; }
};

// Division records are chained, so beam i's record is reached by next() from beam i-1's. Members
// are taken to lie contiguously in beam-table order, so first_member is the sum of the earlier
// beams' segments: beams of 2 and 3 segments start at members 0 and 2.
template <typename Visit>
void for_each_beam(const ConversionTables& tables, Visit visit) {
    std::int32_t d = tables.division_table;
    std::int32_t member = 0;
    for (std::int32_t i = 0; i < tables.beam_count; ++i) {
        BeamSegments beam;
        beam.number = tables.work.integer(tables.beam(i) + beam_word::number);
        beam.division = division_record_at(tables.work, d);
        beam.first_member = member;
        visit(beam);
        member += beam.segments();
        d = beam.division.next();
    }
}

// k is the 0-based segment of the beam.
std::int32_t member_number(const ConversionTables& tables, const BeamSegments& beam, std::int32_t k) {
    return tables.work.integer(tables.member(beam.first_member + k) + member_word::number);
}

// Used only for single-segment beams, where the record keeps its own load shape; kind 9 and any
// unlisted kind fall to temperature.
AbscCode single_segment_code(std::int32_t kind) {
    switch (kind) {
        case 4: return AbscCode::triangle_rising;
        case 5: return AbscCode::triangle_falling;
        case 6: return AbscCode::uniform;
        case 7: return AbscCode::trapezoid;
        case 8: return AbscCode::self_weight;
        default: return AbscCode::temperature;
    }
}

// Record words: r is the load case, r + 1 the beam (read by BeamLoadRecords), r + 2 the direction,
// and r + 3 to r + 6 the four values.
void write_beam_load(KernelInput& out, const ConversionTables& tables, const BeamSegments& beam, std::int32_t kind,
                     std::int32_t r) {
    WorkArray& w = tables.work;
    const std::int32_t load_case = w.integer(r);
    const std::int32_t direction = w.integer(r + 2);
    const float v1 = w.real4(r + 3), v2 = w.real4(r + 4), v3 = w.real4(r + 5), v4 = w.real4(r + 6);
    // A single segment takes the record unchanged under the kind's own code.
    if (beam.segments() == 1) {
        put_absc(out, member_number(tables, beam, 0), load_case, single_segment_code(kind), v1, v2, v3, v4, direction);
        return;
    }
    const float length = beam.division.length;
    // Kind 7 loads only from v1 over the length v3 (absolute values made relative); every other
    // kind covers the whole beam from 0 to 1. For example, length 6, v1 1.5 and v3 3 give 0.25 to
    // 0.75.
    const float x_start = kind == 7 ? v1 / length : 0.0f;
    const float x_end = kind == 7 ? (v1 + v3) / length : 1.0f;
    const std::int32_t k1 = find_division_point(beam.division, x_start);
    const std::int32_t k2 = find_division_point(beam.division, x_end);
    // The range ends must fall within 0.001 of division points; otherwise the record writes
    // nothing.
    if (k1 < 0 || k2 < 0) return;
    // Segments k1 to k2 - 1 lie between the two points. In the example above, with points 0, 0.25,
    // 0.5, 0.75 and 1, k1 is 1, k2 is 3, and segments 1 and 2 get the load.
    for (std::int32_t k = k1; k <= k2 - 1; ++k) {
        const std::int32_t member = member_number(tables, beam, k);
        switch (kind) {
            case 4:
            case 5:
            case 7: {
                // Kind 4 rises from 0 to v1, kind 5 falls from v1 to 0, and kind 7 runs from v2 to
                // v4. Each segment gets its slice as a trapezoid whose length is the segment's
                // relative length times the beam length. For example, kind 4 with v1 10 on a
                // 6-long beam of two equal segments gives 0 to 5 over 3, then 5 to 10 over 3.
                const float wa = kind == 4 ? 0.0f : (kind == 5 ? v1 : v2);
                const float we = kind == 4 ? v1 : (kind == 5 ? 0.0f : v4);
                const SegmentLoad s = lastwe(beam.division, k1, k2, k, wa, we);
                put_absc(out, member, load_case, AbscCode::trapezoid, 0.0f, s.start, s.relative_length * length, s.end,
                         direction);
                break;
            }
            // Uniform and self weight repeat the full value on every segment in range.
            case 6: put_absc(out, member, load_case, AbscCode::uniform, v1, 0, 0, 0, direction); break;
            case 8: put_absc(out, member, load_case, AbscCode::self_weight, v1, 0, 0, 0, direction); break;
            default: put_absc(out, member, load_case, AbscCode::temperature, v1, v2, v3, v4, direction); break;
        }
    }
}

// Imperfection records keep the load case in word r and the value in word r + 2.
void write_imperfection(KernelInput& out, const ConversionTables& tables, const BeamSegments& beam, std::int32_t kind,
                        std::int32_t r) {
    WorkArray& w = tables.work;
    // Imperfection load cases are numbered after the highest ordinary one: highest 10 and record
    // value 2 give load case 12.
    const std::int32_t load_case = tables.loads.highest_load_case + w.integer(r);
    const float value = w.real4(r + 2);
    for (std::int32_t k = 0; k < beam.segments(); ++k) {
        const std::int32_t member = member_number(tables, beam, k);
        // Kind 12 (sway) gives every segment the same value.
        if (kind == 12) {
            put_absc(out, member, load_case, AbscCode::sway, value, 0, 0, 0, 0);
            continue;
        }
        float s1 = 0.0f, s2 = 1.0f;
        // Segment k (0-based) runs from division point k + 1 to k + 2 (1-based xsi). A single
        // segment keeps the whole beam, 0 to 1.
        if (beam.segments() > 1) {
            s1 = beam.division.xsi(k + 1);
            s2 = beam.division.xsi(k + 2);
        }
        // The bow goes out as a uniform code with the value between relative positions s1 and s2;
        // a segment with s2 <= s1 gets 0.
        put_absc(out, member, load_case, AbscCode::uniform, 0.0f, s2 <= s1 ? 0.0f : value, s1, s2, 0);
    }
}

}  // namespace

// Scans the points in order and returns the first within 0.001 in relative units, so close points
// resolve to the lower one.
std::int32_t find_division_point(const DivisionRecord& division, float x) {
    for (std::int32_t j = 1; j <= division.count; ++j) {
        if (std::fabs(division.xsi(j) - x) <= 0.001f) return j - 1;
    }
    return -1;
}

// Linear interpolation between the range ends x0 and x1. For example, wa 0, we 10, x0 0, x1 1 and
// a segment from 0.5 to 1 give start 5, end 10 and relative length 0.5.
SegmentLoad lastwe(const DivisionRecord& division, std::int32_t k1, std::int32_t k2, std::int32_t k, float wa,
                   float we) {
    const float x0 = division.xsi(k1 + 1);
    const float x1 = division.xsi(k2 + 1);
    const float s1 = division.xsi(k + 1);
    const float s2 = division.xsi(k + 2);
    SegmentLoad s;
    s.start = wa + (we - wa) * (s1 - x0) / (x1 - x0);
    s.end = wa + (we - wa) * (s2 - x0) / (x1 - x0);
    s.relative_length = s2 - s1;
    return s;
}

// Each entry keeps the beam number from word r + 1 and the record's first word r; a count of zero
// or less gives an empty index.
BeamLoadRecords::BeamLoadRecords(WorkArray& work, std::int32_t first, std::int32_t count) {
    entries_.reserve(static_cast<std::size_t>(std::max(0, count)));
    for (std::int32_t k = 0; k < count; ++k) {
        const std::int32_t r = first + k * kLoadRecordLength;
        entries_.push_back({work.integer(r + 1), r});
    }
    // Stable: the records of one beam stay in the order of the table.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.beam < b.beam; });
    // records_ is parallel to the sorted entries_, so one beam's records form a contiguous run
    // that of() can return as a span.
    records_.reserve(entries_.size());
    for (const Entry& e : entries_) records_.push_back(e.record);
}

// Binary search for the run of entries equal to beam; an absent beam gives lower == upper and so
// an empty span.
std::span<const std::int32_t> BeamLoadRecords::of(std::int32_t beam) const {
    const auto lower = std::lower_bound(entries_.begin(), entries_.end(), beam,
                                        [](const Entry& e, std::int32_t b) { return e.beam < b; });
    const auto upper =
        std::upper_bound(lower, entries_.end(), beam, [](std::int32_t b, const Entry& e) { return b < e.beam; });
    const auto from = static_cast<std::size_t>(lower - entries_.begin());
    return std::span<const std::int32_t>(records_).subspan(from, static_cast<std::size_t>(upper - lower));
}

void write_absc(KernelInput& out, const ConversionTables& tables) {
    const LoadTables& loads = tables.loads;
    out.chapter("ABSC");
    // Each kind is a full pass over all beams, so ABSC is ordered first by kind in this list, then
    // by beam, then by segment.
    for (const std::int32_t kind : {4, 5, 6, 7, 8, 9, 12, 13}) {
        if (loads.records(kind) <= 0) continue;
        const BeamLoadRecords by_beam(tables.work, loads.first(kind), loads.records(kind));
        for_each_beam(tables, [&](const BeamSegments& beam) {
            for (const std::int32_t r : by_beam.of(beam.number)) {
                if (kind >= 12) {
                    write_imperfection(out, tables, beam, kind, r);
                } else {
                    write_beam_load(out, tables, beam, kind, r);
                }
            }
        });
    }
    // The chapter and its -1 end record are written even when no kind has records.
    out.end_record(-1);
}

void write_eule(KernelInput& out, WorkArray& w, const LoadTables& loads) {
    if (loads.records(14) <= 0) return;
    out.chapter("SCHI");
    out.record().add(loads.eigenmode_imperfections);
    std::int32_t r = loads.first(14);
    const std::int32_t end = r + loads.records(14) * kLoadRecordLength;
    // Stops at the declared set count or when the kind-14 records run out, whichever comes first.
    for (std::int32_t set = 1; set <= loads.eigenmode_imperfections && r < end; ++set) {
        // Gives the set's number as the two-character suffix of the $K and EU keys.
        const std::string digits = common::format_i(set, 2, 2);
        const std::int32_t first = r;
        // Every set has at least one row (the intake refuses an eigenmode imperfection without
        // load cases), and its rows carry its own count.
        const std::int32_t rows = std::max(w.integer(first + 3), 1);
        out.chapter("$K" + digits);
        for (std::int32_t k = 0; k < rows && r < end; ++k, r += kLoadRecordLength) {
            // One row per record: word r + 1, two zeros and the real in word r + 6, followed by
            // the -99 end record.
            out.record().add(w.integer(r + 1)).add(0).add(0).add(w.real4(r + 6));
        }
        out.end_record(-99);
        out.chapter("EU" + digits);
        // The EU record takes words 2, 4 and 5 of the set's first record only.
        out.record().add(w.integer(first + 2)).add(1).add(w.real4(first + 4)).add(w.real4(first + 5));
    }
}

std::int32_t write_lkom(KernelInput& out, WorkArray& w, const LoadModel& model, const LoadTables& loads) {
    const std::int32_t total = model.combination_count();
    // Returns 0 without writing the chapter when there are no combinations.
    if (total == 0) return 0;
    // A linear search of the imperfection table by number; an unknown number gives 0, and the row
    // is then dropped.
    auto imperfection_load_case = [&](std::int32_t number) {
        for (std::int32_t i = 0; i < loads.imperfection_count; ++i) {
            const std::int32_t e = loads.imperfection_table + imperfection_word::length * i;
            if (w.integer(e + imperfection_word::number) == number) return w.integer(e + imperfection_word::load_case);
        }
        return 0;
    };
    auto row = [&](std::int32_t load_case, float factor) { out.record().add(load_case).add(0).add(0).add(factor); };

    out.chapter("LKOM");
    std::int32_t c = 1;
    for (const DesignCheck& check : model.checks) {
        for (const LoadCollective& collective : check.collectives) {
            for (const CollectiveRow& r : collective.rows) {
                const float factor = r.factor1 * r.factor2;
                // Row number 0 writes nothing; a negative number names an imperfection by its
                // magnitude.
                if (r.number <= 0) {
                    const std::int32_t load_case = r.number < 0 ? imperfection_load_case(-r.number) : 0;
                    if (load_case > 0) row(load_case, factor);
                } else if (collective.kind == RowKind::actions) {
                    // The row stands for every load case of the action, each with the row's factors.
                    for (const LoadCase& lc : model.load_cases) {
                        if (lc.action == r.number) row(lc.number, factor);
                    }
                } else {
                    row(r.number, factor);
                }
            }
            // Closes combination c with "-c index"; c counts collectives across all checks in
            // order.
            out.record().add(-c).add(collective.index);
            ++c;
        }
    }
    out.end_record(-999);
    return total;
}

void write_lfbz(KernelInput& out, const LoadModel& model) {
    if (model.load_cases.empty()) return;
    auto line = [&](std::int32_t number, std::string_view name) {
        // The name in pieces of four characters: up to three blanks may close the record.
        const std::string_view used = common::trim_right(name);
        std::string text(used);
        // Pads to the next multiple of four characters: "ABCDE" (5) becomes 8 characters with
        // three blanks, and an empty name stays empty.
        text.resize((used.size() + 3) / 4 * 4, ' ');
        // A five-wide right-aligned number runs straight into the name, without a slash.
        out.record().add_fixed(number, 5).add_text(text).end(KernelRecordEnd::none);
    };
    out.chapter("LFBZ");
    for (const LoadCase& lc : model.load_cases) line(lc.number, lc.name);
    line(-1, "");
    // Numbers the combinations in the same check-then-collective order as write_lkom, so the names
    // match its combinations.
    std::int32_t c = 1;
    for (const DesignCheck& check : model.checks) {
        for (const LoadCollective& collective : check.collectives) line(c++, collective.name);
    }
    line(-999, "");
}

}  // namespace calc::run::conversion
