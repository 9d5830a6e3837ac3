#pragma once
// Section values of solid sections in closed form (cm units): rectangles, T-beams and
// double-T beams made of rectangles, circles and rings, and sections given by their values.
// Used by the timber checks and, as a rectangle, for the solid steel sections of the section
// library.

#include <cstdint>
#include <span>

namespace calc::sections {

// Results of eval_timber_section, numbered from 1.
namespace solid_result {
inline constexpr std::int32_t area = 1;
inline constexpr std::int32_t torsion_modulus = 2;  // W_t
inline constexpr std::int32_t w_top = 3;            // I_y / e_top (positive)
inline constexpr std::int32_t w_bottom = 4;         // I_y / (-e_bottom) (negative)
inline constexpr std::int32_t w_right = 5;          // I_z / e_right (positive)
inline constexpr std::int32_t w_left = 6;           // I_z / (-e_left) (negative)
inline constexpr std::int32_t shear_area_z = 7;
inline constexpr std::int32_t shear_area_y = 8;
inline constexpr std::int32_t inertia_y = 9;
inline constexpr std::int32_t inertia_z = 10;
inline constexpr std::int32_t torsion_constant = 11;
inline constexpr std::int32_t centroid_y = 12;  // always 0
inline constexpr std::int32_t centroid_z = 13;  // height above the bottom edge
inline constexpr std::int32_t least_y = 14;     // -B/2
inline constexpr std::int32_t greatest_y = 15;  // +B/2
inline constexpr std::int32_t least_z = 16;     // 0, the bottom edge
inline constexpr std::int32_t greatest_z = 17;  // overall height H
inline constexpr std::int32_t count = 17;
}  // namespace solid_result

// Section forms.
enum class SolidForm : std::int32_t { rectangle = 1, t_beam = 2, double_t = 3, circle = 4, given_values = 99 };

// Torsion modulus W_t of a solid rectangle with the sides a and b; its torsion constant goes
// to `torsion_constant`.
double rectangle_torsion(double a, double b, double& torsion_constant);

// eval_timber_section: the values of `form` from `values` (cm; m for the given-values form
// and for the general section of a negative or unknown form) into results 1 .. results.size()
// (results[0] is result 1); results beyond 17 become 0. A quotient whose divisor is 0 is 0.
std::int32_t eval_timber_section(std::int32_t form, std::span<const float> values, std::span<double> results);

}  // namespace calc::sections
