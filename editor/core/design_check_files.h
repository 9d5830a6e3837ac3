#pragma once
// The design checks in the calculation input and in the saved model. No check types are
// defined yet, so both hold the chapter without checks.

#include <string>

namespace editor::core {

std::string write_design_checks();
std::string write_design_checks_saved();
// The number of design checks of all types.
int count_design_checks();

}  // namespace editor::core
