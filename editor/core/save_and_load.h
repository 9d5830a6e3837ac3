#pragma once
// The main window's "sichern" and "laden": saving the component, every file in its order (the
// system print list, the calculation inputs, the saved model, then what tells the desktop), and
// replacing the model by the saved one.

namespace editor::model {
class Editor;
}

namespace editor::core {

void save_component(model::Editor& editor);
// Asks, then replaces the model by the saved one.
void reload_saved_model(model::Editor& editor);
// Frees nodes, beams, load pictures and load cases (the saved model's reader replaces the rest).
void clear_model(model::Editor& editor);

}  // namespace editor::core
