/*
 * Computes section values along beams and moves them between beam records in the work array and
 * in-memory tables. load_beam_section and load_division read the records, and beam_section_values
 * asks the routine for each material for the nine values at each division point. That routine
 * updates each beam's position_values, which store_position_values then writes back.
 * section_values_table_words gives the size of the table for reserving space, and
 * write_section_values_table fills it. querd uses the same routines with their last argument 0 to
 * get the shape dimensions at the two ends of one segment.
 */
#include "calc/sections/section_positions.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "calc/run/base/entry.h"
#include "calc/sections/concrete_sections.h"
#include "calc/sections/haunch.h"
#include "calc/sections/steel_sections.h"
#include "calc/sections/timber_sections.h"

namespace calc::sections {

namespace {

// The nine values of a beam at xsi from the section routine of its kind.
SectionValues values_at(BeamSection& beam, float xsi) {
    // Starts as all zeros, so a routine that returns nothing yields nine zeros.
    SectionValues values{};
    // The general type is handled by haunch interpolation before the material is looked at.
    if (beam.type == general_section_type) return haunch_values_at(beam.values, xsi);
    // User sections of either sign get nine zeros.
    if (beam.type == user_section_type || beam.type == -user_section_type) return values;
    switch (beam.material) {
        case Material::steel:
            // A rolled profile takes the first nine stored values as they are, whatever xsi is.
            if (beam.profile_number >= 1) {
                std::copy_n(beam.values.begin(), 9, values.begin());
            } else if (const auto at = quints(beam.values, beam.type, xsi, 1, beam.beam_number)) {
                values = *at->values;
                beam.position_values = values;
            }
            return values;
        case Material::concrete:
            if (const auto at = quintb(beam.values, beam.type, xsi, 1)) {
                values = *at->values;
                beam.position_values = values;
            }
            return values;
        case Material::timber:
            // Unlike steel and concrete, timber leaves position_values unchanged.
            if (const auto at = quinth(beam.values, beam.type, xsi, 1)) values = *at->values;
            return values;
        case Material::other: return haunch_values_at(beam.values, xsi);
    }
    // Reached only when the material word holds an integer outside the enum, because
    // load_beam_section casts it unchecked; the result is zeros.
    return values;
}

std::array<float, 20> steel_shape(const BeamSection& beam, float xsi) {
    std::array<float, 20> out{};
    // Rolled profiles have no shape here, so all 20 positions are 0.
    if (beam.profile_number >= 1) return out;
    const auto at = quints(beam.values, beam.type, xsi, 0, beam.beam_number);
    if (!at) return out;
    // d is indexed from 1 so that d[i] is dims[i-1]; each value is scaled by 100 to give cm.
    std::array<float, 9> d{};  // d[1..8] the dimensions in cm
    for (std::size_t i = 0; i < 8; ++i) d[i + 1] = at->dims[i] * 100.0f;
    // Positions are counted from 1: set(11, x) writes out[10].
    auto set = [&](std::size_t position, float value) { out[position - 1] = value; };
    switch (beam.type) {
        case 1:
        case 14:
            set(1, d[2]);
            set(2, d[4]);
            set(10, d[3]);
            set(11, d[1]);
            break;
        case 2:
            set(3, 1);
            set(8, d[2]);
            set(9, d[4]);
            set(10, d[3]);
            set(11, d[1]);
            break;
        case 13:
            set(1, d[6]);
            set(2, d[3]);
            set(3, 2);
            set(8, d[5]);
            set(9, d[2]);
            set(10, d[4]);
            set(11, d[1]);
            break;
        case 9:
        case 10:
            set(1, beam.type == 9 ? d[1] : 0.0f);
            set(2, d[2]);
            set(3, beam.type == 9 ? 3 : 4);
            set(4, d[3]);
            set(5, d[4]);
            set(8, d[5]);
            set(9, d[6]);
            set(10, d[7] / 2);
            set(11, d[8]);
            break;
        case 8:
            set(1, d[1]);
            set(2, d[2]);
            set(3, 1);
            set(4, d[3]);
            set(10, d[7] / 2);
            set(11, d[8]);
            break;
        case 7:
            set(1, d[1] / 2);
            set(2, d[1] / 2 - d[3]);
            break;
        default: break;  // plate, round bar and others have no shape here
    }
    return out;
}

std::array<float, 20> concrete_shape(const BeamSection& beam, float xsi) {
    std::array<float, 20> out{};
    const auto at = quintb(beam.values, beam.type, xsi, 0);
    if (!at) return out;
    const auto& q = at->dims;
    auto d = [&](std::size_t i) { return q[i - 1] * 100.0f; };  // geometry, cm
    // Geometry is scaled to cm, but reinforcement values are copied unscaled.
    auto r = [&](std::size_t i) { return q[i - 1]; };           // reinforcement, unscaled
    auto set = [&](std::size_t position, float value) { out[position - 1] = value; };
    switch (beam.type) {
        case 1:
            set(1, d(2));
            set(2, d(1));
            set(6, r(3));
            set(7, r(4));
            set(3, r(5));
            set(4, r(6));
            set(8, r(7));
            break;
        case 2:
            set(1, d(3));
            set(2, d(2));
            set(8, d(1));
            set(9, d(2) + d(4));
            set(6, r(5));
            set(7, r(6));
            set(3, r(7));
            set(4, r(8));
            break;
        case 3:
            set(1, d(2));
            set(2, d(1));
            set(8, d(6));
            set(9, d(5));
            set(10, d(4));
            set(11, d(3));
            set(6, r(7));
            set(7, r(8));
            set(3, r(9));
            set(4, r(10));
            break;
        case 4:
            set(1, d(1) / 2);
            set(2, d(2) / 2);
            set(6, r(5));
            set(7, r(6));
            set(3, r(3));
            set(4, r(4));
            break;
        default: break;
    }
    return out;
}

std::array<float, 20> timber_shape(const BeamSection& beam, float xsi) {
    std::array<float, 20> out{};
    const auto at = quinth(beam.values, beam.type, xsi, 0);
    if (!at) return out;
    auto d = [&](std::size_t i) { return at->dims[i - 1] * 100.0f; };
    auto set = [&](std::size_t position, float value) { out[position - 1] = value; };
    switch (beam.type) {
        case 1:
            set(1, d(2));
            set(2, d(1));
            break;
        case 2:
            set(1, d(3));
            set(2, d(4));
            set(8, d(1));
            set(9, d(2) + d(4));
            break;
        case 3:
            set(1, d(2));
            set(2, d(1));
            set(8, d(6));
            set(9, d(5));
            set(10, d(4));
            set(11, d(3));
            break;
        case 4:
            set(1, d(1) / 2);
            set(2, d(2) / 2);
            break;
        default: break;
    }
    return out;
}

std::array<float, 20> shape_at(const BeamSection& beam, float xsi) {
    // Other materials and the general type have no shape dimensions, so the result is all zeros.
    if (beam.material == Material::other || beam.type == general_section_type) return {};
    switch (beam.material) {
        case Material::steel: return steel_shape(beam, xsi);
        case Material::concrete: return concrete_shape(beam, xsi);
        case Material::timber: return timber_shape(beam, xsi);
        default: return {};
    }
}

}  // namespace

BeamSection load_beam_section(calc::run::base::WorkArray& work, std::int32_t record) {
    BeamSection beam;
    beam.beam_number = work.integer(record);
    // The material word is cast without a check; values_at and shape_at fall back to zeros for
    // values outside the enum.
    beam.material = static_cast<Material>(work.integer(record + 3));
    beam.grade1 = work.integer(record + 4);
    beam.grade2 = work.integer(record + 5);
    beam.profile_number = work.integer(record + 6);
    beam.haunch = work.integer(record + 7);
    beam.type = work.integer(record + 8);
    for (std::int32_t w = 0; w < 4; ++w) {
        // The name is four raw 4-byte words, 16 bytes in all, copied in the byte order in which
        // they are stored.
        std::memcpy(beam.name.data() + 4 * w, work.integer_bytes(record + 9 + w), 4);
    }
    for (std::int32_t i = 0; i < 20; ++i) beam.values[i] = work.real4(record + 13 + i);
    for (std::int32_t i = 0; i < 9; ++i) beam.position_values[i] = work.real4(record + 33 + i);
    return beam;
}

void store_position_values(calc::run::base::WorkArray& work, std::int32_t record, const BeamSection& beam) {
    // Only words 33 to 41 are written; the rest of the record is left as it is.
    for (std::int32_t i = 0; i < 9; ++i) work.real4(record + 33 + i) = beam.position_values[i];
}

DivisionPoints load_division(calc::run::base::WorkArray& work, std::int32_t record) {
    DivisionPoints division;
    // An n of 0 or below gives an empty xsi.
    const std::int32_t n = work.integer(record);
    division.length = work.real4(record + 1);
    for (std::int32_t i = 0; i < n; ++i) division.xsi.push_back(work.real4(record + 2 + i));
    return division;
}

std::vector<BeamSectionPoints> beam_section_values(std::span<BeamSection> beams,
                                                   std::span<const DivisionPoints> divisions) {
    if (divisions.size() != beams.size()) {
        // Divisions are matched to beams by index, so the two counts must be equal.
        throw std::invalid_argument("beam_section_values: one division record per beam");
    }
    std::vector<BeamSectionPoints> table;
    table.reserve(beams.size());
    // first_point of each beam is 1 plus the points of all earlier beams. For example, an
    // unhaunched beam with 4 division points has 1 point, so the next beam starts at 2; if that
    // beam is haunched with 3 points it has 2 segments and 4 points, and the third beam starts at
    // 6.
    std::int32_t running = 1;
    for (std::size_t b = 0; b < beams.size(); ++b) {
        BeamSection& beam = beams[b];
        const std::vector<float>& xsi = divisions[b].xsi;
        BeamSectionPoints points;
        points.beam_number = beam.beam_number;
        points.first_point = running;
        // A beam with fewer than two division points gets no point at all, even without haunch.
        for (std::size_t k = 0; k + 1 < xsi.size(); ++k) {
            // These calls run for every segment even without haunch, so position_values ends with
            // the last successful values, normally those at the last division point.
            const SectionValues at_start = values_at(beam, xsi[k]);
            const SectionValues at_end = values_at(beam, xsi[k + 1]);
            if (beam.haunch != 0) {
                // The end of segment k and the start of segment k+1 are both stored, so interior
                // points appear twice.
                points.points.push_back(at_start);
                points.points.push_back(at_end);
            } else if (k == 0) {
                points.points.push_back(at_start);
            }
        }
        running += static_cast<std::int32_t>(points.points.size());
        table.push_back(std::move(points));
    }
    return table;
}

std::int32_t section_values_table_words(std::span<const BeamSectionPoints> table, std::int32_t m) {
    std::int32_t words = 0;
    // Each beam takes three header words plus m words per point; for example 4 points with m = 10
    // take 43 words.
    for (const BeamSectionPoints& beam : table) words += 3 + static_cast<std::int32_t>(beam.points.size()) * m;
    return words;
}

std::int32_t write_section_values_table(calc::run::base::WorkArray& work, std::int32_t start,
                                        std::span<const BeamSectionPoints> table, std::int32_t m) {
    std::int32_t k = start;
    for (const BeamSectionPoints& beam : table) {
        work.integer(k) = beam.beam_number;
        work.integer(k + 1) = static_cast<std::int32_t>(beam.points.size());
        work.integer(k + 2) = beam.first_point;
        k += 3;
        for (const SectionValues& point : beam.points) {
            // The values go to words 1 to 9 of each point, so m must be at least 10; a smaller m
            // lets them run into the next point's words.
            for (std::int32_t i = 0; i < 9; ++i) work.real4(k + 1 + i) = point[i];
            k += m;
        }
    }
    // The result equals start plus section_values_table_words(table, m).
    return k;
}

SegmentShape querd(const BeamSection& beam, const DivisionPoints& division, std::int32_t j) {
    SegmentShape shape;
    // A j outside 1 to n-1 gives two all-zero arrays; segment j runs from xsi[j-1] to xsi[j].
    if (j < 1 || static_cast<std::size_t>(j) >= division.xsi.size()) return shape;
    shape.start = shape_at(beam, division.xsi[j - 1]);
    shape.end = shape_at(beam, division.xsi[j]);
    return shape;
}

}  // namespace calc::sections
