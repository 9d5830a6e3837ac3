#pragma once
// The names of the material grades and moisture classes, 1-based as the beams store them,
// with their trailing blanks: the section chooser lists them, the tree view and the print list
// show a beam's grades by them.

#include <string_view>

namespace editor::model {

inline constexpr int kConcreteGrades = 5, kRebarGrades = 3, kSteelGrades = 5, kTimberGrades = 15, kMoistureClasses = 3;

// Empty outside the table.
std::string_view concrete_grade_name(int grade);
std::string_view rebar_grade_name(int grade);
std::string_view steel_grade_name(int grade);
std::string_view timber_grade_name(int grade);
std::string_view moisture_class_name(int moisture_class);

}  // namespace editor::model
