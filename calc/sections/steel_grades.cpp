/*
 * Holds a fixed table of fourteen steel grades and looks up rows by index. grade fills the
 * constants shared by every row, so each table entry lists only its name, yield strengths,
 * greatest thickness, tensile strength and factor. The name and yield lookups go through
 * steel_grade, so a bad index reads row 0.
 */
#include "calc/sections/steel_grades.h"

namespace calc::sections {

namespace {

// Every grade gets the same elastic constants, thermal expansion and a 40 mm thickness limit.
constexpr SteelGrade grade(std::int32_t index, std::string_view name, double fy_thin, double fy_thick, double greatest,
                           double fu, double factor) {
    return SteelGrade{index, name, 210000.0, 81000.0, 0.3, 0.000012, fy_thin, fy_thick, 40.0, greatest, fu, factor};
}

constexpr SteelGradeTable table{{
    grade(0, "S235JR (St37-2)", 240, 215, 100, 360, 0.95),
    grade(1, "S235JRG1 (USt37-2)", 240, 215, 100, 360, 0.95),
    grade(2, "S235JRG2 (RSt37-2)", 240, 215, 100, 360, 0.95),
    grade(3, "S235J0 (St37-3)", 240, 215, 100, 360, 0.95),
    grade(4, "S355J0 (St52-3)", 360, 335, 80, 490, 0.8),
    grade(5, "S235 (St37)", 240, 215, 100, 360, 0.95),
    grade(6, "S275 (St44)", 275, 255, 80, 410, 0.95),
    grade(7, "S355 (St52)", 360, 335, 80, 490, 0.95),
    grade(8, "S275 N/NL", 275, 255, 80, 370, 0.95),
    grade(9, "S275 M/ML", 275, 255, 80, 370, 0.95),
    grade(10, "S355 N/NL", 360, 335, 80, 470, 0.8),
    grade(11, "S355 M/ML", 360, 335, 80, 450, 0.8),
    grade(12, "S460 N/NL", 460, 430, 80, 550, 0.6),
    grade(13, "S460 M/ML", 460, 430, 80, 530, 0.6),
}};

}  // namespace

const SteelGradeTable& steel_grade_table() { return table; }

const SteelGrade& steel_grade(std::int32_t index) {
    if (index < 0 || index >= steel_grade_count) index = 0;
    return table[static_cast<std::size_t>(index)];
}

std::string_view steel_grade_name(std::int32_t index) { return steel_grade(index).name; }

double steel_yield_strength(std::int32_t index, double thickness_mm) {
    const SteelGrade& row = steel_grade(index);
    // A plate exactly at the limit still counts as thin. For grade 4 this returns 360 at 40 mm and
    // 335 at 41 mm.
    return thickness_mm > row.thickness_limit ? row.fy_thick : row.fy_thin;
}

}  // namespace calc::sections
