#pragma once
// Saving the component: the order of the files, the status file for the desktop and the
// desktop symbol.

#include <optional>
#include <string>

namespace editor::core {

class Editor;

void save_component(Editor& editor);
// Asks, then replaces the model by the saved one.
void reload_saved_model(Editor& editor);
// Frees nodes, beams, load pictures and load cases (the saved model's reader replaces the rest).
void clear_model(Editor& editor);
// The calculation inputs; false when either could not be written (its message shown).
bool write_calc_input(Editor& editor);
bool write_status_file(Editor& editor);
// The symbol file's text; nullopt without nodes (no file is written then).
std::optional<std::string> component_symbol_text(Editor& editor);
bool write_component_symbol(Editor& editor);

}  // namespace editor::core
