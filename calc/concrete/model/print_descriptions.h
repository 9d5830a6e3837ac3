#pragma once
// The bodies of the print list's description blocks for concrete: one concrete check as it
// applies at a beam point, and the concrete section of a beam point. The design checks write
// the frames of the blocks and have the print list open while they call these.

#include <cstdint>

#include "calc/concrete/model/check_rows.h"

namespace calc::concrete::model {

// Writes nothing for a general or user-defined section. Returns 0.
std::int32_t print_concrete_design(std::int32_t point, const CheckKindParams& params);

void print_concrete_section(std::int32_t point);

// The reinforcement per side (cm²) the serviceability descriptions show: the stored maximum of
// the point, at least its base reinforcement. 0 when `out` is missing, else 1.
std::int32_t point_reinforcement_for_print(std::int32_t point, double* out);

}  // namespace calc::concrete::model
