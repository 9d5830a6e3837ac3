#pragma once
// The files of a save besides the saved model: the calculation inputs with the result-selection
// lists, the status file for the desktop and the desktop symbol.

#include <optional>
#include <string>

namespace editor::model {
class Editor;
}

namespace editor::files {

// The calculation inputs; false when either could not be written (its message shown).
bool write_calc_input(model::Editor& editor);
bool write_status_file(model::Editor& editor);
// The symbol file's text; nullopt without nodes (no file is written then).
std::optional<std::string> component_symbol_text(model::Editor& editor);
bool write_component_symbol(model::Editor& editor);

}  // namespace editor::files
