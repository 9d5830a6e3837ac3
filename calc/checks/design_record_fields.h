#pragma once
// The fields of a beam point's design record that the steel and timber checks read, in the
// section library's view of the record (PointSectionParts): header words from byte 0, section
// reals from byte 36 and the 20-character name from byte 380. Section fields are named by their
// byte offset within the section part, as the record layout counts them.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "calc/sections/section_library.h"

namespace calc::checks {

namespace design_header {
inline constexpr std::size_t material = 0;      // byte 0: 1 timber, 2 steel, 3 concrete
inline constexpr std::size_t grade = 1;         // byte 4: steel grade index or timber class
inline constexpr std::size_t moisture = 2;      // byte 8: timber moisture class
inline constexpr std::size_t profile = 3;       // byte 12: > 0 a rolled profile
inline constexpr std::size_t section_type = 5;  // byte 20: < 0 general, 99 user section
inline constexpr std::size_t interaction = 6;   // byte 24: steel interaction condition 1 .. 5
}  // namespace design_header

inline constexpr std::int32_t kTimberMaterial = 1;
inline constexpr std::int32_t kSteelMaterial = 2;
inline constexpr std::int32_t kUserSectionType = 99;

namespace design_section {
inline constexpr std::size_t interaction_values = 0;  // offsets 0 .. 20, six values
inline constexpr std::size_t yield_value = 16;        // the fifth interaction value (kN/m^2)
inline constexpr std::size_t first_switch = 64;       // steel: plastic check; timber: normal stresses
inline constexpr std::size_t second_switch = 68;      // steel: b/t check; timber: shear
inline constexpr std::size_t stress_switch = 72;      // steel: bits 1, 2, 4 for sigma, tau, sigma_v
inline constexpr std::size_t relaxation_switch = 76;  // steel: bits 1, 2, 4 for El. 747, 749, 750
inline constexpr std::size_t dimensions = 80;         // the section's dimensions or values
inline constexpr std::size_t el750_modulus = 140;     // m^3
// The k-th dimension (from 0) of a typed section.
constexpr std::size_t dimension(std::size_t k) { return dimensions + 4 * k; }
// A general (and a user) section: A (m^2), I (m^4), W top and W bottom (m^3).
inline constexpr std::size_t general_area = dimension(0);
inline constexpr std::size_t general_w_top = dimension(2);
inline constexpr std::size_t general_w_bottom = dimension(3);
// Timber forms (cm): the rectangle b, d; the T-beam b, web height, web width b0, flange d0; the
// double-T d_o, b_o, d_m, b_m, d_u, b_u; the circle d.
inline constexpr std::size_t rectangle_width = dimension(0);
inline constexpr std::size_t rectangle_depth = dimension(1);
inline constexpr std::size_t t_beam_width = dimension(0);
inline constexpr std::size_t t_beam_web_height = dimension(1);
inline constexpr std::size_t t_beam_web_width = dimension(2);
inline constexpr std::size_t t_beam_flange = dimension(3);
inline constexpr std::size_t double_t_top_depth = dimension(0);
inline constexpr std::size_t double_t_top_width = dimension(1);
inline constexpr std::size_t double_t_web_depth = dimension(2);
inline constexpr std::size_t double_t_web_width = dimension(3);
inline constexpr std::size_t double_t_bottom_depth = dimension(4);
inline constexpr std::size_t double_t_bottom_width = dimension(5);
inline constexpr std::size_t circle_diameter = dimension(0);
}  // namespace design_section

// The name field: a sign character (rolled profiles), three blanks, the name or user key.
inline constexpr std::size_t kNameSign = 0;
inline constexpr std::size_t kNameStart = 4;

inline std::int32_t header_word(const sections::PointSectionParts& p, std::size_t word) { return p.header[word]; }

// The section real at a byte offset of the section part (0 beyond it).
inline double section_real(const sections::PointSectionParts& p, std::size_t offset) {
    const std::size_t i = offset / 4;
    return i < p.section.size() ? static_cast<double>(p.section[i]) : 0.0;
}

// A switch stored as a real, taken as an integer towards zero (0 when it is no number in range).
inline std::int32_t section_switch(const sections::PointSectionParts& p, std::size_t offset) {
    const double v = section_real(p, offset);
    if (!std::isfinite(v) || std::abs(v) >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return 0;
    return static_cast<std::int32_t>(v);
}

}  // namespace calc::checks
