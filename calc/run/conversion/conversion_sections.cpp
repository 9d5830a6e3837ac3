/*
 * Copies beam records out of the work array into the form the section routines take, hands all
 * beams with their division points to those routines, and writes the resulting section-values
 * table back into the work array. tabulate_section_values requires the beams to be divided
 * already, because division_points reads each beam's division record. segment_shapes rebuilds the
 * beam and its division points on every call.
 */
#include "calc/run/conversion/conversion_sections.h"

#include <cstring>
#include <vector>

#include "calc/run/conversion/beam_division.h"

namespace calc::run::conversion {

using namespace calc::run::base;

sections::BeamSection beam_section(const ConversionTables& tables, std::int32_t i) {
    WorkArray& w = tables.work;
    const std::int32_t b = tables.beam(i);
    sections::BeamSection beam;
    beam.beam_number = w.integer(b + beam_word::number);
    beam.material = static_cast<sections::Material>(w.integer(b + beam_word::material));
    beam.grade1 = w.integer(b + beam_word::grade1);
    beam.grade2 = w.integer(b + beam_word::grade2);
    beam.profile_number = w.integer(b + beam_word::profile);
    beam.haunch = w.integer(b + beam_word::haunch);
    beam.type = w.integer(b + beam_word::type);
    const std::string name = load_name(tables.work, b + beam_word::name);
    std::memcpy(beam.name.data(), name.data(), beam.name.size());
    for (std::size_t k = 0; k < beam.values.size(); ++k) {
        beam.values[k] = w.real4(b + beam_word::values + static_cast<std::int32_t>(k));
    }
    for (std::size_t k = 0; k < beam.position_values.size(); ++k) {
        beam.position_values[k] = w.real4(b + beam_word::position_values + static_cast<std::int32_t>(k));
    }
    return beam;
}

sections::DivisionPoints division_points(const ConversionTables& tables, std::int32_t i) {
    const DivisionRecord record = division_record(tables, i);
    sections::DivisionPoints points;
    points.length = record.length;
    // Division points are taken from 1 to the record's count, so a beam whose count is 0 gives an
    // empty list with only its length.
    for (std::int32_t j = 1; j <= record.count; ++j) points.xsi.push_back(record.xsi(j));
    return points;
}

void tabulate_section_values(ConversionTables& tables) {
    std::vector<sections::BeamSection> beams;
    std::vector<sections::DivisionPoints> divisions;
    for (std::int32_t i = 0; i < tables.beam_count; ++i) {
        beams.push_back(beam_section(tables, i));
        divisions.push_back(division_points(tables, i));
    }
    const std::vector<sections::BeamSectionPoints> table = sections::beam_section_values(beams, divisions);
    // The table's size is derived from the computed result before it is placed, so the placed
    // table exactly fits what write_section_values_table writes.
    const std::int32_t words = sections::section_values_table_words(table, kSectionPointWords);
    tables.section_values = place_table(tables, words);
    sections::write_section_values_table(tables.work, tables.section_values, table, kSectionPointWords);

    WorkArray& w = tables.work;
    // The position values are copied from the local beam copies back into each beam record, in
    // beam table order.
    for (std::int32_t i = 0; i < tables.beam_count; ++i) {
        const auto& values = beams[static_cast<std::size_t>(i)].position_values;
        for (std::size_t k = 0; k < values.size(); ++k) {
            w.real4(tables.beam(i) + beam_word::position_values + static_cast<std::int32_t>(k)) = values[k];
        }
    }
}

SegmentShapes segment_shapes(const ConversionTables& tables, std::int32_t i, std::int32_t j) {
    // Only the start and end dimensions of the routine's shape are kept; j is passed through
    // unchanged.
    const sections::SegmentShape shape = sections::querd(beam_section(tables, i), division_points(tables, i), j);
    return SegmentShapes{shape.start, shape.end};
}

}  // namespace calc::run::conversion
