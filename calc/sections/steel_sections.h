#pragma once
// Steel sections of the model input: rolled profiles from the profile table and typed shapes
// given by their dimensions at the start and, haunched, at the end of the beam.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "calc/sections/profile_table.h"
#include "calc/sections/section_records.h"
#include "calc/sections/section_types.h"

namespace calc::sections {

// Steel section type codes as the conversion maps them before reading the section.
enum class SteelShape : std::int32_t {
    rolled = 0,
    i_section = 1,  // "I-Querschnitt"
    m_section = 2,  // "M-Querschnitt"
    tube = 7,       // "R-Querschnitt"
    q31 = 8,
    q23 = 9,
    q24 = 10,
    plate = 11,      // "Blech"
    round_bar = 12,  // "Vollkreis"
    q22 = 13,
    i_minus = 14,  // "I--"
};

// Name a typed shape gives its beam ("I-Querschnitt", ..., "I--"); empty for other codes.
std::string_view steel_shape_name(std::int32_t type);
// Dimensions interpolated per end (quints); 0 for other codes.
std::int32_t steel_position_count(std::int32_t type);

struct SteelSection {
    std::int32_t profile_number = -1;  // > 0 a profile found in the table, 0 not found,
                                       // -1 a typed shape
    SectionVector values{};            // rolled: its values; typed: dimensions in m
    SectionName name{};                // 15 characters and the sign (or a blank)
    char sign = ' ';                   // '+' or '-' for a rolled profile, else a blank
};

// querst: reads the section lines of a steel beam of type `type` and gives its section
// vector, name and profile number. A rolled profile is searched in `table`; the name
// "unknown-Profil" counts as not found. A profile that is not found keeps a cleared vector
// (the analysis reports it by name). A turned profile (sign "-") bends about
// its minor axis: im is then the table's I_n, in its I_m, hm the depth and hn the width. `beam`, the beam's number, is
// not used.
SteelSection querst(ProfileSource& table, SectionRecords& records, std::int32_t type, std::int32_t haunch,
                    std::int32_t beam);

// A typed steel shape at a position.
struct SteelShapeAtPosition {
    std::array<float, 8> dims{};  // dimensions at xsi (m), `count` of them
    std::int32_t count = 0;
    std::optional<SectionValues> values;  // when asked for
};

// quints: the stored dimensions of a typed shape at xsi (0 start, 1 end); with_values != 0
// also gives the nine section values (plate and round bar in closed form, the other shapes on
// their thin-walled model). nullopt for a type outside 1..15. The values lie on
// the beam's axes like those of a rolled profile: im about the axis along the width, hm the
// width. `beam`, the beam's number, is not used.
std::optional<SteelShapeAtPosition> quints(const SectionVector& stored, std::int32_t type, float xsi,
                                           std::int32_t with_values, std::int32_t beam);

}  // namespace calc::sections
