/*
 * Keeps the editor's one section working copy and moves section fields between it and beams
 * through a single copy routine that serves both directions. Storing into a beam also adds one use
 * of the working copy's imported section, so each stored beam counts once. derive_section_heights
 * sets both section heights from the section kind and the shape or profile data already in the
 * working copy. It has to run after those data change, because it only reads them; for kinds that
 * yield no height it leaves the heights as they were.
 */
#include "editor/sections/working_copy.h"

#include <optional>

#include "editor/files/entry.h"
#include "editor/model/entry.h"
#include "editor/sections/sections_state.h"

namespace editor::sections {

namespace {

// Every section field, the same list in both directions.
void copy_section_fields(Beam& to, const Beam& from) {
    // Loading and storing both use this one list, so a section field missing here is neither
    // loaded into the working copy nor stored back into any beam.
    to.section_height_start = from.section_height_start;
    to.section_height_end = from.section_height_end;
    to.material = from.material;
    to.timber_grade = from.timber_grade;
    to.moisture_class = from.moisture_class;
    to.steel_grade = from.steel_grade;
    to.concrete_grade = from.concrete_grade;
    to.rebar_grade = from.rebar_grade;
    to.section_kind = from.section_kind;
    to.emod_other = from.emod_other;
    to.area_start = from.area_start;
    to.area_end = from.area_end;
    to.inertia_start = from.inertia_start;
    to.inertia_end = from.inertia_end;
    to.w_top_start = from.w_top_start;
    to.w_top_end = from.w_top_end;
    to.w_bottom_start = from.w_bottom_start;
    to.w_bottom_end = from.w_bottom_end;
    to.aux_value1 = from.aux_value1;
    to.aux_value2 = from.aux_value2;
    to.profile_name = from.profile_name;
    to.profile_name_end = from.profile_name_end;
    to.bending_axis = from.bending_axis;
    to.profile_found = from.profile_found;
    to.section_aux_int = from.section_aux_int;
    to.profile_height = from.profile_height;
    to.profile_width = from.profile_width;
    to.section_aux = from.section_aux;
    to.haunched = from.haunched;
    to.section_opt1 = from.section_opt1;
    to.section_opt2 = from.section_opt2;
    to.section_opt3 = from.section_opt3;
    to.typed_shape = from.typed_shape;
    to.imported_section = from.imported_section;
    to.shape_dims = from.shape_dims;
    to.rebar = from.rebar;
    to.rebar_absolute = from.rebar_absolute;
    to.rebar_dist1_start = from.rebar_dist1_start;
    to.rebar_dist1_end = from.rebar_dist1_end;
    to.rebar_dist2_start = from.rebar_dist2_start;
    to.rebar_dist2_end = from.rebar_dist2_end;
    to.concrete_opt = from.concrete_opt;
    to.section_int4 = from.section_int4;
    to.section_int5 = from.section_int5;
    to.steel_shape = from.steel_shape;
    to.section_vals_a = from.section_vals_a;
    to.section_vals_b = from.section_vals_b;
    to.steel_dims = from.steel_dims;
    to.section_vals_c = from.section_vals_c;
}

// Elements of the dimension arrays that carry a shape's total height.
enum SteelElement : std::size_t { steel_h = 1, steel_b = 6, steel_ra = 10, steel_d = 10 };
// Indices into shape_dims; heights_of_steel_shape uses the steel enum above, where steel_ra and
// steel_d share element 10 (doubled as a radius for shape 8, taken as it is for shape 10).
enum ShapeElement : std::size_t { rectangle_h = 0, t_beam_h = 2, double_t_h = 6, round_radius = 13 };

// Steel shapes 1 to 6 and 9 use element 1, shape 7 element 6, shape 8 twice element 10 (a radius
// of 0.2/0.25 gives heights 0.4/0.5), and shape 10 element 10 unchanged. Any other shape number
// returns a default EndPair, and derive_section_heights still writes it, unlike an unknown typed
// shape.
EndPair heights_of_steel_shape(const SectionFields& s) {
    const auto& d = s.steel_dims;
    switch (s.steel_shape) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 9: return d[steel_h];
        case 7: return d[steel_b];
        case 8: return {2 * d[steel_ra].start, 2 * d[steel_ra].end};
        case 10: return d[steel_d];
        default: return {};
    }
}

// Nothing for a shape outside 1-4: the heights stay as they are.
std::optional<EndPair> heights_of_typed_shape(const SectionFields& s) {
    const auto& d = s.shape_dims;
    switch (s.typed_shape) {
        case 1: return d[rectangle_h];
        case 2: return d[t_beam_h];
        case 3: return d[double_t_h];
        case 4: return EndPair{2 * d[round_radius].start, 2 * d[round_radius].end};
        default: return std::nullopt;
    }
}

// Bending axis 1 takes profile_height; every other axis value takes profile_width.
double profile_height_for_axis(const SectionFields& s) {
    return s.bending_axis == 1 ? s.profile_height : s.profile_width;
}

}  // namespace

// The working copy lives in the editor's sections state, so every caller gets the same object.
SectionFields& current_section(model::Editor& editor) { return state(editor).working_copy; }

void load_section_from_beam(SectionFields& copy, const Beam& beam) { copy_section_fields(copy, beam); }

// Each call adds one use: storing the working copy into three beams raises the imported section's
// count by three.
void store_section_into_beam(const SectionFields& copy, Beam& beam) {
    copy_section_fields(beam, copy);
    model::add_section_use(beam.imported_section, 1);
}

void derive_section_heights(SectionFields& s) {
    std::optional<EndPair> heights;
    switch (s.section_kind) {
        // General values carry no shape, so both heights are set to a default-constructed EndPair
        // rather than kept.
        case model::general_values: heights = EndPair{}; break;
        case model::rolled_profile:
            // A rolled profile is never haunched, and both ends get the height for its bending
            // axis.
            s.haunched = 0;
            heights = EndPair{profile_height_for_axis(s), profile_height_for_axis(s)};
            break;
        case model::typed_thin_walled: heights = heights_of_steel_shape(s); break;
        case model::typed_thick_walled: heights = heights_of_typed_shape(s); break;
        case model::imported: {
            double height = 0;
            // The heights change only if ".HZ_" can be read; otherwise the optional stays empty
            // and the old heights remain.
            if (files::section_value(s.imported_section, ".HZ_", &height)) heights = EndPair{height, height};
            break;
        }
        default: break;
    }
    // An empty optional, from an unknown kind, typed shape or unreadable imported height, leaves
    // the stored heights untouched.
    if (!heights) return;
    s.section_height_start = heights->start;
    s.section_height_end = heights->end;
}

}  // namespace editor::sections
