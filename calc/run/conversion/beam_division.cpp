#include "calc/run/conversion/beam_division.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/conversion/conversion_messages.h"
#include "calc/sections/entry.h"

namespace calc::run::conversion {

using namespace calc::kernel;
using namespace calc::run::base;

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

// The points of the point loads and point moments (kinds 2, 3) and of the ends of the
// trapezoidal loads (kind 7) on the beam; the load records take the moved positions.
void add_load_points(WorkArray& w, BeamPoints& points, const LoadTables& loads, std::int32_t beam, float length) {
    for (const std::int32_t kind : {2, 3}) {
        for (std::int32_t k = 0; k < loads.records(kind); ++k) {
            const std::int32_t r = loads.first(kind) + k * kLoadRecordLength;
            if (w.integer(r + 1) != beam) continue;
            // Kept off the beam ends, where the load would fall onto the end node.
            float& position = w.real4(r + 3);
            const float x = position / length;
            if (x < 0.0015f) position = 0.0015f * length;
            if (x > 0.9985f) position = 0.9985f * length;
            if (points.add(position / length)) points.density *= 1.2f;
        }
    }
    for (std::int32_t k = 0; k < loads.records(7); ++k) {
        const std::int32_t r = loads.first(7) + k * kLoadRecordLength;
        if (w.integer(r + 1) != beam) continue;
        float& a = w.real4(r + 3);
        float& c = w.real4(r + 5);
        if (a < 0.01f)
            a = 0.0f;
        else if (a > length - 0.01f)
            a = length;
        if (points.add(a / length)) points.density *= 1.2f;
        float b = a + c;
        if (b < a + 0.01f)
            b = a;
        else if (b > length - 0.01f)
            b = length;
        c = b - a;
        if (points.add(b / length)) points.density *= 1.2f;
    }
}

// Segment (0-based + 0.1, word 2) and end (0.1 start, 1.1 end, word 3) of every special point
// of the beam; a point that lies on no division point becomes one. The special points are
// sorted by beam and position.
void locate_special_points(WorkArray& w, std::vector<float>& xsi, const LoadTables& loads, std::int32_t beam,
                           float length) {
    std::size_t j = 1;  // 1-based search index, kept between the points of the beam
    for (std::int32_t k = 0; k < loads.special_point_count; ++k) {
        const std::int32_t r = loads.special_points + 5 * k;
        const auto point_beam = static_cast<std::int32_t>(w.real4(r));
        if (point_beam < beam) continue;
        if (point_beam > beam) break;
        const float x = std::clamp(w.real4(r + 1) / length, 0.0f, 1.0f);
        while (j <= xsi.size() && x > xsi[j - 1]) ++j;
        const auto n = static_cast<std::int32_t>(xsi.size());
        if (j <= 1) {
            w.real4(r + 2) = 0.1f;
            w.real4(r + 3) = 0.1f;
        } else if (j > xsi.size()) {
            w.real4(r + 2) = static_cast<float>(n - 1) + 0.1f;
            w.real4(r + 3) = 1.1f;
        } else {
            w.real4(r + 2) = static_cast<float>(j - 2) + 0.1f;
            if (std::fabs(x - xsi[j - 2]) <= 0.01f) {
                w.real4(r + 3) = 0.1f;
            } else if (std::fabs(x - xsi[j - 1]) <= 0.01f) {
                w.real4(r + 3) = 1.1f;
            } else {
                xsi.insert(xsi.begin() + static_cast<std::ptrdiff_t>(j - 1), x);
                w.real4(r + 3) = 1.1f;
            }
        }
    }
}

}  // namespace

SegmentTable& segment_table() { return g_segments; }

float DivisionRecord::xsi(std::int32_t j) const { return work->real4(index + 1 + j); }

DivisionRecord division_record_at(WorkArray& work, std::int32_t index) {
    DivisionRecord record;
    record.work = &work;
    record.index = index;
    record.count = work.integer(index);
    record.length = work.real4(index + 1);
    return record;
}

DivisionRecord division_record(const ConversionTables& tables, std::int32_t i) {
    std::int32_t d = tables.division_table;
    for (std::int32_t k = 0; k < i; ++k) d += tables.work.integer(d) + 2;
    return division_record_at(tables.work, d);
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
    WorkArray& w = tables.work;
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
            stop_conversion(
                kMsgBeamLengthZero,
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

        add_load_points(w, points, tables.loads, number, length);

        std::vector<float>& xsi = points.xsi;
        run::base::sort_by_float_keys(std::span<float>(xsi), static_cast<std::int32_t>(xsi.size()), 1, 1);
        locate_special_points(w, xsi, tables.loads, number, length);
        const std::int32_t n = static_cast<std::int32_t>(xsi.size());

        const std::int32_t d = place_table(tables, std::int64_t{n} + 2);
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
            segments.beam_number[s] = number;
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

}  // namespace calc::run::conversion
