/*
 * Maps a grade number, counted from 1, to its name in a fixed table; names within each table share
 * one width.
 */
#include "editor/core/grade_names.h"

namespace editor::core {

namespace {

// N is the table's size. Grade 1 gives the first name, and 0 or anything past N gives nullptr:
// steel grade 5 gives "St 52-3 ", and steel grade 6 gives nullptr.
template <int N>
const char* entry(const char* const (&names)[N], int grade) {
    return grade >= 1 && grade <= N ? names[grade - 1] : nullptr;
}

}  // namespace

const char* timber_grade_name(int grade) {
    static const char* const kNames[] = {"S7   ", "S10  ", "S13  ", "MS7  ", "MS10 ", "MS13 ", "MS17 ", "BS11 ",
                                         "BS14 ", "BS16 ", "BS18 ", "LH A ", "LH B ", "LH C ", "Kerto"};
    return entry(kNames, grade);
}
const char* moisture_class_name(int moisture) {
    static const char* const kNames[] = {"trocken      ", "bewittert    ", "durchfeuchtet"};
    return entry(kNames, moisture);
}
const char* steel_grade_name(int grade) {
    static const char* const kNames[] = {"St 37-2 ", "USt 37-2", "RSt 37-2", "St 37-3 ", "St 52-3 "};
    return entry(kNames, grade);
}
const char* concrete_grade_name(int grade) {
    static const char* const kNames[] = {"B15", "B25", "B35", "B45", "B55"};
    return entry(kNames, grade);
}
const char* rebar_grade_name(int grade) {
    static const char* const kNames[] = {"220/340", "420 S", "500 S"};
    return entry(kNames, grade);
}

}  // namespace editor::core
