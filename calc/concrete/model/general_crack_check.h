#pragma once
// The crack check on the general section model: the strain states come from the kernel for the
// bar groups scaled to the current reinforcement; the rules of the check are those of the strip
// section with the section values of the general model.

#include <cstdint>

#include "calc/concrete/model/korven_state.h"
#include "calc/concrete/model/serviceability_design.h"

namespace calc::concrete::model {

// 0 done, 1 the check cannot be met (`As`[0] holds the status), 4 a strain state of the kernel
// failed. Fills `As`, `limit_values`, `bar_spacing` and `min_As` of `layers` and `sigma_max`.
std::int32_t general_crack_check(KorvenState& state, const ServiceSection& section, std::size_t layer_count,
                                 CrackLayers& layers, DriverVectors& vectors);

// The minimum reinforcement against cracking under restraint per layer, for the width b and the
// height h of the general check (a circle: both √π·R). Sets `kzt` to 1 when it is below 0.001.
// Returns 1.
std::int32_t minimum_crack_reinforcement(KorvenState& state, std::size_t layer_count, double b, double h,
                                         double r_inner, LayerValues& min_As);

}  // namespace calc::concrete::model
