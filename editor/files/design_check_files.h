#pragma once
// The design checks in the files: the chapter #NACHWEISE of the calculation input, the section
// #NACHWEISE of the saved model (with the user-defined types) and their lines of the
// result-selection list.

#include <string>

#include "editor/core/model_text.h"

namespace editor::core {

class Editor;

// The chapter #NACHWEISE of the calculation input.
std::string write_design_checks(Editor& editor);
std::string write_design_checks_saved(Editor& editor);
// Deletes all types, reads the base types anew and then the saved user types and checks.
void read_design_checks(Editor& editor, ModelText& text);

// The design-check lines of <id>L000.PSL.
std::string write_psl_checks(Editor& editor);

}  // namespace editor::core
