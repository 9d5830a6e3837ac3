#pragma once
// Section values of steel shapes computed on their thin-walled model.
//
// The rolled profiles and the typed steel shapes other than the plate and the round bar get
// their area, principal moments, torsion constant and shear correction values from a model of
// centre lines and walls (h0011). This is the one place where the steel sections of the model
// input ask for them.

#include <span>
#include <string_view>

#include "calc/sections/section_types.h"
#include "calc/sections/thin_walled_values.h"

namespace calc::sections {

// kind: the orientation code "+" or "-"; name: the profile name or the short name of the
// typed shape (its first four characters select the model); dims: the dimensions in m in the
// stored order of the shape. Returns false when the steel sections of the model input do not
// take these values yet, leaving `values` unchanged; the caller then stops the run with its
// "not supported yet" message.
bool steel_thin_walled_values(char kind, std::string_view name, std::span<const float> dims,
                              SectionValues& values, ThinWalledMode mode);

}  // namespace calc::sections
