#pragma once
// Entry point of the design checks for the run frame.

#include <cstdint>
#include <string_view>

namespace calc::checks {

// Runs the design checks of the component `identifier` (the run identifier, four
// characters) with the list code of the calculation mode (1, 2, 3, 4, 5 or 8). Returns when
// they are done; a fatal message of the design checks ends the process itself.
void design_checks_entry(std::string_view identifier, std::int32_t list_code);

}  // namespace calc::checks
