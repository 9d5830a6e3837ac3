#pragma once
// The fields of a beam point's design record that only the steel and timber checks read, beside
// those of point_records.h, and the record in the section library's view (PointSectionParts):
// header words from byte 0, section reals from byte 36 and the 20-character name from byte 380.
// Section fields are named by their byte offset within the section part, as the record layout
// counts them.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "calc/checks/point_records.h"
#include "calc/sections/entry.h"

namespace calc::checks {

inline constexpr std::int32_t kTimberMaterial = static_cast<std::int32_t>(DesignMaterial::timber);
inline constexpr std::int32_t kSteelMaterial = static_cast<std::int32_t>(DesignMaterial::steel);
inline constexpr std::int32_t kUserSectionType = 99;

// Further fields of the section part that only the steel and timber checks read.
namespace design_section {
inline constexpr int interaction_values = 0;  // offsets 0 .. 20, six values
inline constexpr int yield_value = 16;        // the fifth interaction value (kN/m^2)
inline constexpr int el750_modulus = 140;     // m^3
// The k-th dimension (from 0) of a typed section.
constexpr int dimension(int k) { return dimensions + 4 * k; }
// A general (and a user) section: A (m^2), I (m^4), W top and W bottom (m^3).
inline constexpr int general_area = dimension(0);
inline constexpr int general_w_top = dimension(2);
inline constexpr int general_w_bottom = dimension(3);
// Timber forms (cm): the rectangle b, d; the T-beam b, web height, web width b0, flange d0; the
// double-T d_o, b_o, d_m, b_m, d_u, b_u; the circle d.
inline constexpr int rectangle_width = dimension(0);
inline constexpr int rectangle_depth = dimension(1);
inline constexpr int t_beam_width = dimension(0);
inline constexpr int t_beam_web_height = dimension(1);
inline constexpr int t_beam_web_width = dimension(2);
inline constexpr int t_beam_flange = dimension(3);
inline constexpr int double_t_top_depth = dimension(0);
inline constexpr int double_t_top_width = dimension(1);
inline constexpr int double_t_web_depth = dimension(2);
inline constexpr int double_t_web_width = dimension(3);
inline constexpr int double_t_bottom_depth = dimension(4);
inline constexpr int double_t_bottom_width = dimension(5);
inline constexpr int circle_diameter = dimension(0);
}  // namespace design_section

// The name field: a sign character (rolled profiles), three blanks, the name or user key.
inline constexpr std::size_t kNameSign = 0;
inline constexpr std::size_t kNameStart = 4;

// The header integer at a byte of the header.
inline std::int32_t header_word(const sections::PointSectionParts& p, int byte) {
    return p.header[static_cast<std::size_t>(byte / 4)];
}

// The section real at a byte offset of the section part (0 beyond it).
inline double section_real(const sections::PointSectionParts& p, int offset) {
    const std::size_t i = static_cast<std::size_t>(offset / 4);
    return i < p.section.size() ? static_cast<double>(p.section[i]) : 0.0;
}

// A switch stored as a real, taken as an integer towards zero (0 when it is no number in range).
inline std::int32_t section_switch(const sections::PointSectionParts& p, int offset) {
    const double v = section_real(p, offset);
    if (!std::isfinite(v) || std::abs(v) >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return 0;
    return static_cast<std::int32_t>(v);
}

}  // namespace calc::checks
