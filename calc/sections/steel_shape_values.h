#pragma once
// Section values of steel shapes computed on their thin-walled model.
//
// The rolled profiles and the typed steel shapes other than the plate and the round bar get
// their area, principal moments, torsion constant and shear correction values from a model of
// centre lines and walls. This is the one place where the steel sections ask for them.

#include <cstdint>
#include <span>
#include <string_view>

#include "calc/sections/section_types.h"

namespace calc::sections {

// What the thin-walled computation is to write into the values.
enum class ThinWalledMode : std::int32_t {
    all = 0,                         // a, im, in, it, hm, hn, alp, km, kn
    shear_and_missing_torsion = 1,   // km, kn, and it only where it is 0 on entry
};

// kind: the orientation code "+" or "-" (or any other character); name: the profile name or
// the short name of the typed shape (its first four characters select the model); dims: the
// dimensions in m in the stored order of the shape. Returns false when the thin-walled section
// values are not available, leaving `values` unchanged; the caller then stops the run.
bool thin_walled_section_values(char kind, std::string_view name, std::span<const float> dims,
                                SectionValues& values, ThinWalledMode mode);

}  // namespace calc::sections
