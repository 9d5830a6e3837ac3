#pragma once
// Section values of the beams: typed shapes computed from their dimensions, rolled profiles
// from the profile table, imported sections from their text; and the effective values that
// the calculation input writes.

#include <string_view>

#include "editor/model/entry.h"

namespace editor::files {

// A [cm2], I [cm4], W at the top and at the bottom [cm3], both positive.
struct SectionValues {
    double area = 0, inertia = 0, w_top = 0, w_bottom = 0;
};

// end 0: the start values of every dimension, 1: the end values.
SectionValues thick_section_values(const model::Beam& beam, int end);
SectionValues thin_section_values(const model::Beam& beam, int end);
// All zero when the table or the name is not found; about_y 0 bends about z.
SectionValues read_profile_file_record(model::Editor& editor, std::string_view profile_name, int about_y);
// [MN/m2]; 0 for a grade outside 1..15.
double timber_modulus(int grade, int moisture_class);

// 1 when, after the line "VALUES", a line begins with the four-character key and a real
// follows from its sixth character on.
int section_value(const model::ImportedSection* section, std::string_view key, double* value);

// Stores every beam's modulus of elasticity and section values at both ends into the beam,
// as the calculation input writes them; a beam without material is left alone.
void store_effective_section_values(model::Editor& editor);

}  // namespace editor::files
