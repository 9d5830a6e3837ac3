#pragma once
// The frame as the status window's picture shows it: node positions and member bands, filled
// by the analysis model build; and the load maxima that scale the load symbols.

#include <array>
#include <cstdint>
#include <span>

namespace calc::run::model {

struct FramePicture {
    static constexpr std::int32_t capacity = 1500;

    // Node positions 1..1500 at [0..1499]: x and z' = -z (4-byte reals).
    std::array<float, capacity> node_x{};
    std::array<float, capacity> node_z{};

    // Members 1..1500 at [0..1499]: start and end node positions (from 1) and the section
    // heights at the start and the end, each at most 2.0.
    std::array<std::int32_t, capacity> member_start{};
    std::array<std::int32_t, capacity> member_end{};
    std::array<float, capacity> height_start{};
    std::array<float, capacity> height_end{};

    // Largest section height of the picture, at least 0.1 (the size unit of the marks).
    float HMAX = 0.1f;

    // Picture extent.
    float XMIN = 0.0f, ZMIN = 0.0f, XMAX = 0.0f, ZMAX = 0.0f, DX = 0.0f, DZ = 0.0f;

    // Load maxima m1..m10 at [0..9] (the drawing scale table of the status window).
    std::array<float, 10> load_maxima{};
};

FramePicture& frame_picture();

// Limits a section height for the picture.
inline float picture_height(double h) { return h > 2.0 ? 2.0f : static_cast<float>(h); }

}  // namespace calc::run::model
