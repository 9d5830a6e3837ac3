#pragma once
// The one entry into the concrete section engine: checks and completes the design parameters,
// clears the results, builds the section (strip section, or the general section through the
// kernel in the retry) and runs the design driver.

#include <cstdint>

#include "calc/concrete/model/korven_state.h"

namespace calc::concrete::model {

// 0 when the design ran to the end; 1 when the input was rejected or the design failed, in
// which case every designed value of the record reports the failure.
std::int32_t korven_design(KorvenState& state);

// Completes the parameters and resets the results; 1 when an input error was found.
std::int32_t check_design_input(KorvenState& state);
void clear_design_results(KorvenState& state);
// 1 for the error kinds 1 to 6, else 0.
std::int32_t design_outcome(std::int32_t kind);

}  // namespace calc::concrete::model
