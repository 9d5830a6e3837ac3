#pragma once
// The names of the fixed, 1-based grade tables as the print list and the tree view show them;
// nullptr outside the table.

namespace editor::core {

const char* timber_grade_name(int grade);       // 15 grades, "S7   " .. "Kerto", five wide
const char* moisture_class_name(int moisture);  // 3 classes, 13 wide
const char* steel_grade_name(int grade);        // 5 grades, 8 wide
const char* concrete_grade_name(int grade);     // 5 grades, "B15" .. "B55"
const char* rebar_grade_name(int grade);        // 3 grades, "220/340", "420 S", "500 S"

}  // namespace editor::core
