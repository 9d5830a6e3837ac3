#include "editor/core/design_check_files.h"

namespace editor::core {

// The calculation ends the chapter at a check number of 0.
std::string write_design_checks() { return "\n#NACHWEISE\n 0 /\n"; }

std::string write_design_checks_saved() { return "\n#NACHWEISE\n"; }

int count_design_checks() { return 0; }

}  // namespace editor::core
