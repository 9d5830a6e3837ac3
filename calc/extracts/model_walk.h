#pragma once
// The conversion's tables as the extract writers read them, and the one walk over groups,
// beams, segments and points that the system postview file, the system extract, the section
// extract and the result writers share: beam point n is the same point in all of them.
//
// Tables are runs of 4-byte words in the integer view of the view's work array, known by
// the index of their word 0; word k of a record lies at start + k.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "calc/run/base/entry.h"

namespace calc::sections {
class ProfileSource;
}

namespace calc::extracts {

// The conversion's segment table (2-byte integers): first_segment[b] is the global number of
// the first segment of the beam at beam-table position b + 1; step[g] is the point step of
// segment g (1-based; 1, 2, 5 or 10 tenths, 0 or less: no step).
struct SegmentSteps {
    std::span<const std::int16_t> first_segment;
    std::span<const std::int16_t> step;
};

// Start indices, strides and counts of the tables, as the conversion hands them over, and the
// work array they lie in.
struct ConversionTableView {
    run::base::WorkArray* array = nullptr;
    std::int32_t node_count = 0;  // N, input nodes
    std::int32_t beam_count = 0;  // B
    std::int32_t node_numbers = 0;
    std::int32_t node_coordinates = 0;
    std::int32_t coordinate_stride = 2;
    std::int32_t beam_table = 0;
    std::int32_t beam_stride = 60;
    std::int32_t divisions = 0;
    std::int32_t groups = 0;
    std::int32_t group_count = 0;      // G
    std::int32_t ungrouped_count = 0;  // U
    std::int32_t supports = 0;
    std::int32_t support_stride = 3;
    std::int32_t design_options = 0;
    std::int32_t design_option_stride = 20;
    std::int32_t beam_geometry = 0;
    std::int32_t beam_geometry_stride = 35;
    std::int32_t section_dimensions = 0;
    std::int32_t section_item_length = 10;
    std::int32_t detail_points = 0;
    // The run's profile table, for the plastic values of the rolled profiles.
    sections::ProfileSource* profiles = nullptr;
    std::int32_t detail_point_count = 0;
    std::int32_t detail_nodes = 0;
    std::int32_t detail_node_count = 0;
    SegmentSteps segments;
};

// Words of the tables that the writers read.
namespace beam_word {
inline constexpr std::int32_t number = 0, start_node = 1, end_node = 2, material = 3, grade1 = 4, grade2 = 5,
                              profile = 6, haunch = 7, type = 8, name = 9, grouped = 59;
}
namespace geometry_word {
inline constexpr std::int32_t start_zone = 2, end_zone = 4, foundation = 6, inertia_start = 9, area_start = 10,
                              w_top_start = 11, w_bottom_start = 12, inertia_end = 13, area_end = 14, w_top_end = 15,
                              w_bottom_end = 16, chapter_integer = 17, chapter_real = 18;
}
namespace section_item_word {
inline constexpr std::int32_t width = 5, height = 6;
}

// A group record of the group list.
struct WalkedGroup {
    std::int32_t index = 0;  // word 0
    std::int32_t number = 0;
    std::int32_t beam_count = 0;
    std::int32_t kind = 0;  // 1 loose group, 2 beam chain
    std::string name;       // the stored characters (code page 850), at most 28
};

// A beam as the walk meets it, with its records.
struct WalkedBeam {
    std::int32_t number = 0;
    std::int32_t position = 0;  // 1 .. B in the beam table
    std::int32_t record = 0;    // beam-table word 0
    std::int32_t geometry = 0;  // geometry record word 0
    std::int32_t design_option = 0;
    std::int32_t division = 0;  // division record word 0: n, L, xsi(1) .. xsi(n)
    std::int32_t start_node = 0;
    std::int32_t end_node = 0;
    std::int32_t first_segment = 0;         // global number of segment 1
    float start_abscissa = 0;               // the chain offset inside a beam chain, else 0
    run::base::WorkArray* array = nullptr;  // the work array of the tables

    std::int32_t division_count() const;  // n
    std::int32_t segment_count() const { return division_count() - 1; }
    float length() const;             // L
    float xsi(std::int32_t j) const;  // j = 1 .. n
    // Length of segment k (1 .. n - 1): L for a beam of one segment, else (xsi(k+1) - xsi(k)) L.
    float segment_length(std::int32_t k) const;
};

// Points of a segment in tenths: 0, s, 2s, ... capped at 10 and always ending at 10; a step of
// 0 or less gives the one interval {0, 10}.
std::vector<std::int32_t> segment_tenths(std::int32_t step);
// True when the step gives the segment evaluation points of its own.
inline bool has_step(std::int32_t step) { return step > 0; }

class ModelWalk {
public:
    explicit ModelWalk(const ConversionTableView& tables);

    const ConversionTableView& tables() const { return t_; }
    std::int32_t step(std::int32_t segment) const;  // the step of a global segment

    // Groups in list order with their beams, then, when U > 0, the beams of no group in table
    // order. on_group is called before the beams of its group.
    void walk(const std::function<void(const WalkedGroup&)>& on_group,
              const std::function<void(const WalkedBeam&)>& on_beam) const;

    // The beam with the number (its first record in the beam table, and the division record
    // at the same place of the division list); a beam that the beam table lacks stops the run
    // (5504).
    WalkedBeam beam(std::int32_t number, float start_abscissa) const;

private:
    // Word 0 of division record i (0-based), found by walking the list as far as asked.
    std::int32_t division_record(std::int32_t i) const;

    const ConversionTableView& t_;
    // A walk meets every beam once and looked each up in the beam table and the division list
    // from their starts: beams x beams. The tables stay as they are while a walk runs.
    std::unordered_map<std::int32_t, std::int32_t> position_;  // number -> first position 1 .. B
    mutable std::vector<std::int32_t> division_starts_;        // of records 0 .. known so far
};

}  // namespace calc::extracts
