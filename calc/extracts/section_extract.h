#pragma once
// The section extract <id>bem.xtr: one 400-byte record (PointSectionRecord) per beam point, in
// the order of the beam points of the system extract, no header.

#include <cstdint>
#include <vector>

#include "calc/extracts/model_walk.h"
#include "calc/sections/entry.h"

namespace calc::extracts {

// The section part of the beam-table record at `record` and the end values of its geometry
// record at `geometry`.
sections::BeamSection beam_section_at(run::base::WorkArray& wa, std::int32_t record);
sections::BeamEndValues beam_end_values_at(run::base::WorkArray& wa, std::int32_t geometry);

// True when a beam of the table takes its values from the profile table (a rolled profile
// without haunch).
bool needs_profile_table(const ConversionTableView& tables);

// The bytes of <id>bem.xtr. `profiles` serves the rolled profiles (may be null when there are
// none); `shape_class` gives the class of a material and section type.
std::vector<std::byte> build_section_extract(const ConversionTableView& tables, sections::ProfileSource* profiles,
                                             std::int32_t (*shape_class)(std::int32_t material, std::int32_t type));

}  // namespace calc::extracts
