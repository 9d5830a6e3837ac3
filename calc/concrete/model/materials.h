#pragma once
// Concrete and reinforcing-steel material values to DIN 1045 (7.88), filled into the material
// part of the design state from the grade indices the bridge puts there.

#include <cstdint>
#include <string_view>

#include "calc/concrete/model/korven_state.h"

namespace calc::concrete::model {

// Normalises the divisors and the grade indices: steel_factor = concrete_factor = 1.0, concrete
// index clamped to 0..4 (lightweight flag cleared), steel index to 0..2. Returns 0.
std::int32_t check_material_input(MaterialPart& material);

// check_material_input, then every concrete and steel row from the grade tables. Returns 0.
std::int32_t korven_materials(MaterialPart& material);

// A grade of the tables as the print names it; an index outside a table is normalised as the
// design normalises it (negative: the first grade, beyond the table: the last).
struct GradeName {
    std::string_view name;  // with its leading blank
    double strength;        // the table's βR or steel strength, MN/m²
};
GradeName concrete_grade(std::int32_t index);
GradeName steel_grade(std::int32_t index);

}  // namespace calc::concrete::model
