#include "calc/run/beam_division.h"

#include <cmath>
#include <string>
#include <vector>

#include "calc/analysis/float_key_sort.h"
#include "calc/run/conversion_messages.h"
#include "calc/run/work_records.h"
#include "calc/sections/haunch.h"

namespace calc::run {

namespace {

SegmentTable g_segments;

// Tolerance within which a candidate position coincides with an existing point (relative).
constexpr float kPointTolerance = 0.001f;

// The division points of one beam while they are collected.
struct BeamPoints {
    std::vector<float> xsi;
    float density = 10.0f;  // f

    // Adds x unless a point lies within the tolerance; true when added.
    bool add(float x) {
        for (const float p : xsi) {
            if (std::fabs(p - x) <= kPointTolerance) return false;
        }
        xsi.push_back(x);
        return true;
    }
};

// Default points and the density factor of a beam (later rules override the count).
BeamPoints default_points(std::int32_t default_divisions, bool eigenmode_imperfections, bool haunched,
                          std::int32_t mode, bool bedded) {
    std::int32_t n = std::max(default_divisions + 1, 2);
    float f = 10.0f;
    if (eigenmode_imperfections) n = 3;
    if (haunched) {
        n = 5;
        f = 15.0f;
    }
    if (mode == 22 || mode == -22) {
        n = 5;
        f = 15.0f;
    }
    if (bedded) {
        n = 9;
        f = 15.0f;
    }
    BeamPoints points;
    points.density = f;
    for (std::int32_t j = 1; j <= n; ++j) {
        points.xsi.push_back(static_cast<float>(j - 1) / static_cast<float>(n - 1));
    }
    return points;
}

// Evaluation step of a segment from its relative length d (already scaled by the density).
std::int16_t evaluation_step(float d) {
    if (d > 5.5f) return 1;
    if (d > 2.2f) return 2;
    if (d > 1.1f) return 5;
    return 10;
}

}  // namespace

SegmentTable& segment_table() { return g_segments; }

float DivisionRecord::xsi(std::int32_t j) const { return work_array().real4(index + 1 + j); }

DivisionRecord division_record_at(std::int32_t index) {
    DivisionRecord record;
    record.index = index;
    record.count = work_array().integer(index);
    record.length = work_array().real4(index + 1);
    return record;
}

DivisionRecord division_record(const ConversionTables& tables, std::int32_t i) {
    std::int32_t d = tables.division_table;
    for (std::int32_t k = 0; k < i; ++k) d += work_array().integer(d) + 2;
    return division_record_at(d);
}

std::int32_t SucheAb(const DivisionRecord& division, float distance) {
    const float x = distance / division.length;
    if (x < -0.001f) return 0;
    if (x > 1.001f) return division.count + 1;
    for (std::int32_t i = 1; i <= division.count; ++i) {
        if (std::fabs(division.xsi(i) - x) <= 0.001f) return i;
    }
    return division.count + 1;
}

void divide_beams(ConversionTables& tables, std::int32_t default_divisions) {
    WorkArray& w = work_array();
    SegmentTable& segments = g_segments;
    segments = SegmentTable{};
    segments.first_segment[0] = 1;
    tables.division_table = tables.next_free;

    for (std::int32_t i = 0; i < tables.beam_count; ++i) {
        const std::int32_t b = tables.beam(i);
        const std::int32_t g = tables.geometry(i);
        const std::int32_t number = w.integer(b + beam_word::number);

        // Geometry: the angle of the beam (z points down, so the angle is that of (dx, -dz)).
        const NodePair ends = dxdydz(tables.node_numbers, tables.node_coordinates, tables.node_count,
                                     w.integer(b + beam_word::start_node), w.integer(b + beam_word::end_node));
        w.integer(g + geometry_word::angle_flag) = 0;
        w.real4(g + geometry_word::angle) = sections::vector_angle_degrees(ends.dx, ends.dz);
        const float length = std::sqrt(ends.dx * ends.dx + ends.dz * ends.dz);
        if (!(length > 0.0f)) {
            // Every relative position divides by the length.
            stop_conversion(kMsgBeamLengthZero,
                            "Stab " + std::to_string(number) + " hat die Länge 0 (Anfangs- und Endknoten fallen zusammen).",
                            number);
        }

        const float start_zone = w.real4(g + geometry_word::start_zone);
        const float end_zone = w.real4(g + geometry_word::end_zone);
        BeamPoints points = default_points(default_divisions, tables.loads.eigenmode_imperfections > 0,
                                           w.integer(b + beam_word::haunch) > 0, tables.globals.mode,
                                           w.real4(g + geometry_word::foundation_modulus) > 0.0f);

        // Structural points: the end zones and the internal hinge.
        points.add(start_zone / length);
        points.add((length - end_zone) / length);
        if (points.add(w.real4(g + geometry_word::hinge_position) / length)) points.density *= 1.5f;

        // The points of point loads, point moments and trapezoidal loads, and the special
        // points, come in here with the load intake.

        std::vector<float>& xsi = points.xsi;
        analysis::sort_by_float_keys(std::span<float>(xsi), static_cast<std::int32_t>(xsi.size()), 1, 1);
        const std::int32_t n = static_cast<std::int32_t>(xsi.size());

        const std::int32_t d = place_table(tables, n + 2);
        w.integer(d) = n;
        w.real4(d + 1) = length;
        for (std::int32_t j = 0; j < n; ++j) w.real4(d + 2 + j) = xsi[static_cast<std::size_t>(j)];

        // End zones: the evaluation window is ra .. 1 - re, and the density grows with it.
        const float ra = start_zone / length;
        const float re = end_zone / length;
        float f = points.density;
        if (ra + re < 1.0f) f = f / (1.0f - ra - re);

        for (std::int32_t j = 2; j <= n; ++j) {
            ++segments.segments;
            if (segments.segments > kMaxSegments) stop_at_limit(kMsgTooManySegments, kMaxSegments);
            const auto s = static_cast<std::size_t>(segments.segments);
            segments.beam_number[s] = static_cast<std::int16_t>(number);
            segments.beam_index[s] = static_cast<std::int16_t>(i + 1);
            const float from = xsi[static_cast<std::size_t>(j - 2)];
            const float to = xsi[static_cast<std::size_t>(j - 1)];
            const float m = from + 0.005f;
            if (m < ra || m > 1.0f - re) {
                segments.step[s] = -1;
            } else {
                segments.step[s] = evaluation_step((to - from) * f);
            }
        }

        ++segments.beams;
        if (segments.beams > kMaxBeams) stop_at_limit(kMsgTooManyBeams, kMaxBeams);
        segments.first_segment[static_cast<std::size_t>(segments.beams)] =
            static_cast<std::int16_t>(segments.segments + 1);
    }
}

}  // namespace calc::run
