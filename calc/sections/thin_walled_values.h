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
enum class ThinWalledMode : int {
    all = 0,               // elements 1 .. 9
    shear_and_torsion = 1, // 8 and 9, and 4 only when it is 0 on entry
    shear_only = 2,        // 8 and 9 (any other mode number acts so)
};

enum class ThinWalledStatus { ok, no_walls, singular_cells };

// Message numbers: a closed-cell system that cannot be solved (fatal), a section name that
// matches no thin-walled shape (warning; the values stay as the caller had them).
inline constexpr std::int32_t kSingularCellSystem = 4070;
inline constexpr std::int32_t kNoThinWalledShape = -4071;

// Section values of a model that is already built (principal axes, torsion, cell flows and
// shear stresses are left in the model). qwerte needs at least 9 elements. A model without
// walls leaves qwerte unchanged (no_walls); a singular cell system returns singular_cells
// before anything is written.
ThinWalledStatus thin_walled_section_values(ThinWalledModel& model, char kind,
                                            std::span<float> qwerte, int mode);

// Builds the shared model of the shape named by the first four characters of `name` from
// `dims` and computes its section values (kind: '+' normal position, '-' turned by 90
// degrees; mode as ThinWalledMode). A name without a shape leaves the model empty and
// qwerte unchanged, writes the warning record "#NO-4071 <name>" and counts the warning; a
// singular cell system writes "#NO 4070" and ends the run through the run status.
void h0011(char kind, std::string_view name, std::span<const float> dims,
           std::span<float> qwerte, int mode);

}  // namespace calc::sections
