#pragma once
// The nine section values of a steel section computed on its thin-walled model: the entry
// point for rolled profiles and typed steel shapes.
//
// qwerte(1 .. 9) = a, im, in, it, hm, hn, alp, km, kn: area, the moments of inertia about the
// principal axes xi (m) and eta (n), the torsion constant, the extents of the model's points
// along xi and eta, the principal angle in degrees and the two shear correction values.

#include <cstdint>
#include <span>
#include <string_view>

#include "calc/sections/thin_walled_model.h"

namespace calc::sections {

// Which elements of qwerte are written.
enum class ThinWalledMode : std::int32_t {
    all = 0,                        // elements 1 .. 9
    shear_and_missing_torsion = 1,  // 8 and 9, and 4 only when it is 0 on entry
    shear_only = 2,                 // 8 and 9 (any other mode number acts so)
};

// no_walls: the model is empty; no_area: its walls enclose no material (zero dimensions).
enum class ThinWalledStatus { ok, no_walls, no_area, singular_cells };

// Message numbers: a closed-cell system that cannot be solved (fatal); a section without
// thin-walled values, because its name matches no shape or its model has no area (warning;
// the values stay as the caller had them).
inline constexpr std::int32_t kSingularCellSystem = 4070;
inline constexpr std::int32_t kNoThinWalledShape = -4071;

// Section values of a model that is already built (principal axes, torsion, cell flows and
// shear stresses are left in the model). qwerte needs at least 9 elements. A model without
// walls or without area leaves qwerte unchanged; a singular cell system returns
// singular_cells before anything is written.
ThinWalledStatus thin_walled_section_values(ThinWalledModel& model, char kind, std::span<float> qwerte, int mode);

// Builds the shared model of the shape named by the first four characters of `name` from
// `dims` and computes its section values (kind: '+' normal position, '-' turned by 90
// degrees; mode as ThinWalledMode). A name without a shape (the model is then left empty) or
// a model without area leaves qwerte unchanged, writes the warning record
// "#NO-4071 <name, 15 characters>" and counts the warning; a singular cell system writes
// "#NO 4070" and ends the run through the run status.
//
// Rolled profile (the table gives A, I, It, ...):  h0011(sign, profile_name, {h, b, s, t} in m,
//     qwerte, ThinWalledMode::shear_and_missing_torsion)
// Typed steel shape at a position:  h0011('+', model_name ("I", "MSH", "R", "Q31", ...),
//     stored dimensions in m, values, ThinWalledMode::all)
void h0011(char kind, std::string_view name, std::span<const float> dims, std::span<float> qwerte, int mode);
void h0011(char kind, std::string_view name, std::span<const float> dims, std::span<float> qwerte, ThinWalledMode mode);

}  // namespace calc::sections
