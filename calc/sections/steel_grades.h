#pragma once
// The steel grades of the design checks: names, elastic constants and yield strengths.

#include <array>
#include <cstdint>
#include <string_view>

namespace calc::sections {

struct SteelGrade {
    std::int32_t index = 0;
    std::string_view name;
    double e_modulus = 0;      // N/mm^2
    double shear_modulus = 0;  // N/mm^2
    double poisson = 0;
    double thermal_expansion = 0;   // per K
    double fy_thin = 0;             // N/mm^2, thicknesses up to the limit
    double fy_thick = 0;            // N/mm^2, thicknesses above the limit
    double thickness_limit = 0;     // mm
    double greatest_thickness = 0;  // mm
    double tensile_strength = 0;    // f_u, N/mm^2
    double factor = 0;
};

inline constexpr std::int32_t steel_grade_count = 14;
using SteelGradeTable = std::array<SteelGrade, steel_grade_count>;

const SteelGradeTable& steel_grade_table();

// The row of `index`; an index outside the table gives row 0.
const SteelGrade& steel_grade(std::int32_t index);
std::string_view steel_grade_name(std::int32_t index);
// f_y,k in N/mm^2 for a plate of `thickness_mm`: the thick-plate value above the grade's
// thickness limit, else the thin-plate value.
double steel_yield_strength(std::int32_t index, double thickness_mm);

}  // namespace calc::sections
