#pragma once
// The design checks in the files: the chapter #NACHWEISE of the calculation input, the section
// #NACHWEISE of the saved model (with the user-defined types) and their lines of the
// result-selection list.

#include <string>

#include "editor/files/model_text.h"

namespace editor::model {
class Editor;
}

namespace editor::files {

// The chapter #NACHWEISE of the calculation input.
std::string write_design_checks(model::Editor& editor);
std::string write_design_checks_saved(model::Editor& editor);
// Deletes all types, reads the base types anew and then the saved user types and checks.
SectionRead read_design_checks(model::Editor& editor, ModelText& text);

// The design-check lines of <id>L000.PSL.
std::string write_psl_checks(model::Editor& editor);

}  // namespace editor::files
