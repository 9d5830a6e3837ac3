#pragma once
// The timber checks of a beam point (DIN 1052, allowable stresses): per combination row the
// normal stresses from N and M against the allowable tension or compression stress, bending
// taken in through the ratio of the allowable stresses, and the shear stress against the
// allowable shear stress; and the lines that the detail print list shows of them. Stresses
// only: no buckling factors are applied.
//
// Units: N and Q in kN, M in kNm, stresses in MN/m^2, section values in cm.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/sections/entry.h"

namespace calc::checks {

// The allowable stresses of a timber class (MN/m^2).
struct TimberAllowableStresses {
    double compression = 0;  // zul sigma_D
    double tension = 0;      // zul sigma_Z
    double bending = 0;      // zul sigma_B
    double shear = 0;        // zul tau_Q
};

// timber_allowable_stress: the class's stresses reduced for the moisture class; 1 for a class
// of the table (0 to 14), 0 for any other, whose stresses are 0.001 (no stress allowed).
int timber_allowable_stress(std::int32_t timber_class, std::int32_t moisture, TimberAllowableStresses& out);
std::string_view timber_class_name(std::int32_t timber_class);
std::string_view moisture_class_name(std::int32_t moisture);

// The section values of a point's timber section.
struct TimberSectionValues {
    double area = 0;        // cm^2
    double w_top = 0;       // cm^3, |W_o|
    double w_bottom = 0;    // cm^3, |W_u|
    double shear_area = 0;  // cm^2, 0 when the form has none
};
TimberSectionValues timber_section_values(const sections::PointSectionParts& record);

// Bits of the result word of one row.
namespace timber_result {
inline constexpr std::uint32_t checked = 0x100000;     // normal stresses or shear checked
inline constexpr std::uint32_t shear_area = 0x200000;  // the section has a shear area
}  // namespace timber_result

// The timber result row of a point.
namespace timber_value {
inline constexpr std::size_t upper = 0;  // sigma_o
inline constexpr std::size_t lower = 1;  // sigma_u
inline constexpr std::size_t tau = 2;    // tau_Q
inline constexpr std::size_t utilisation = 3;
inline constexpr std::size_t extreme = 4;      // max(|sigma_o|, |sigma_u|)
inline constexpr std::size_t compression = 5;  // sigma_D, 0 when not checked
inline constexpr std::size_t tension = 6;      // sigma_Z, 0 when not checked; the summary's utilisation
inline constexpr std::size_t count = 7;
}  // namespace timber_value
using TimberValues = std::array<double, timber_value::count>;

struct TimberRowResult {
    std::uint32_t word = 0;
    TimberValues values{};
};

// print_timber_check: the check of one combination row with the factor f on every allowable
// stress; the row's detail lines are appended to `detail` when given.
TimberRowResult print_timber_check(double n, double q, double m, const sections::PointSectionParts& record,
                                   double factor, std::string* detail);

// The check heading (print_timber_design) and the section description (print_timber_material
// with print_timber_section).
std::string timber_check_heading(const sections::PointSectionParts& record, double factor);
std::string timber_material_description(const sections::PointSectionParts& record);
std::string timber_section_lines(const sections::PointSectionParts& record);

// The result store: the summary's value 6 keeps the largest utilisation of all rows. Returns
// 0x100000.
std::uint32_t store_timber_result(int first, const double* values, double* summary_row);

std::string timber_summary_table(const double* summary_row);
std::string timber_summary_text(const double* largest, std::uint32_t item_word);

}  // namespace calc::checks
