#pragma once
// The main window's "sichern" and "laden": saving the component, every file in its order (the
// system print list, the calculation inputs, the saved model, then what tells the desktop), and
// replacing the model by the saved one.

namespace editor::core {

class Editor;

void save_component(Editor& editor);
// Asks, then replaces the model by the saved one.
void reload_saved_model(Editor& editor);
// Frees nodes, beams, load pictures and load cases (the saved model's reader replaces the rest).
void clear_model(Editor& editor);

}  // namespace editor::core
