/*
 * Turns 1-based grade and moisture-class numbers into fixed display names, one static table per
 * material, with a shared bounds check that yields an empty view for any number outside a table.
 */
#include "editor/model/grade_names.h"

#include <array>

namespace editor::model {

namespace {

// Shifts the 1-based number to the 0-based array slot; 0, negatives and numbers above N give an
// empty view, so the -1 of a beam with no grade chosen shows nothing.
template <std::size_t N>
std::string_view name_at(const std::array<std::string_view, N>& names, int n) {
    return n >= 1 && n <= static_cast<int>(N) ? names[static_cast<std::size_t>(n - 1)] : std::string_view();
}

}  // namespace

std::string_view concrete_grade_name(int grade) {
    static constexpr std::array<std::string_view, kConcreteGrades> names = {"B15", "B25", "B35", "B45", "B55"};
    return name_at(names, grade);
}

std::string_view rebar_grade_name(int grade) {
    static constexpr std::array<std::string_view, kRebarGrades> names = {"220/340", "420 S  ", "500 S  "};
    return name_at(names, grade);
}

std::string_view steel_grade_name(int grade) {
    static constexpr std::array<std::string_view, kSteelGrades> names = {"St 37-2", "USt 37-2", "RSt 37-2", "St 37-3",
                                                                         "St 52-3"};
    return name_at(names, grade);
}

std::string_view timber_grade_name(int grade) {
    // The trailing blanks are part of the returned views; within each table every name has the
    // same width.
    static constexpr std::array<std::string_view, kTimberGrades> names = {"S7   ", "S10  ", "S13  ", "MS7  ", "MS10 ",
                                                                          "MS13 ", "MS17 ", "BS11 ", "BS14 ", "BS16 ",
                                                                          "BS18 ", "LH A ", "LH B ", "LH C ", "Kerto"};
    return name_at(names, grade);
}

std::string_view moisture_class_name(int moisture_class) {
    static constexpr std::array<std::string_view, kMoistureClasses> names = {"trocken      ", "bewittert    ",
                                                                             "durchfeuchtet"};
    return name_at(names, moisture_class);
}

}  // namespace editor::model
