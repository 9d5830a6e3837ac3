#pragma once
// The one working copy of a beam's section fields that every section sheet edits: filled from
// the first target beam when the chooser opens, copied into the beams only when the chooser
// is confirmed.

#include <array>
#include <cstdint>
#include <optional>

#include "editor/core/model_store.h"

namespace editor::sections {

using core::Beam;
using core::EndPair;
using core::ImportedSection;

// The section fields of a beam. The unit flags of the reinforcement layers are reals here and
// whole numbers in the beam; every other field has the beam's own type.
struct SectionFields {
    double section_height_start = 0, section_height_end = 0;
    std::int32_t material = core::material_none;
    std::int32_t timber_grade = -1, moisture_class = -1, steel_grade = -1, concrete_grade = -1, rebar_grade = -1;
    std::int32_t section_kind = core::general_values;
    double emod_other = 0;
    double area_start = 0, area_end = 0;
    double inertia_start = 0, inertia_end = 0;
    double w_top_start = 0, w_top_end = 0;
    double w_bottom_start = 0, w_bottom_end = 0;
    double aux_value1 = 0, aux_value2 = 0;
    std::array<char, core::kProfileNameLength + 1> profile_name = Beam::blank_name();
    std::array<char, core::kProfileNameLength + 1> profile_name_end = Beam::blank_name();
    std::int32_t bending_axis = 1;
    std::int32_t profile_found = 0;
    std::int32_t section_aux_int = 0;
    double profile_height = 0, profile_width = 0;
    std::array<double, 2> section_aux = {};
    std::int32_t haunched = 0;
    std::int32_t section_opt1 = 8, section_opt2 = 1, section_opt3 = 1;
    std::int32_t typed_shape = 1;
    ImportedSection* imported_section = nullptr;
    std::array<EndPair, 14> shape_dims = {};
    std::array<EndPair, 3> rebar = {};
    std::array<EndPair, 3> rebar_absolute = {};
    double rebar_dist1_start = 5.0, rebar_dist1_end = 5.0;
    double rebar_dist2_start = 5.0, rebar_dist2_end = 5.0;
    std::int32_t concrete_opt = 0;
    std::int32_t section_int4 = 0, section_int5 = 0;
    std::int32_t steel_shape = 0;
    std::array<double, 4> section_vals_a = {};
    std::array<double, 5> section_vals_b = {};
    std::array<EndPair, 15> steel_dims = {};
    std::array<double, 2> section_vals_c = {};
};

SectionFields& current_section();

// Every section field of the beam into the working copy.
void load_section_from_beam(const Beam& beam);
// Every section field of the working copy into the beam; the beam then uses the working copy's
// imported section (its use count grows by one).
void store_section_into_beam(Beam& beam);
// The same without counting the use (a beam of the sheets' own, outside the model).
void copy_section_into_beam(Beam& beam);
// The section heights of the working copy from its kind and shape.
void derive_section_heights();

}  // namespace editor::sections
