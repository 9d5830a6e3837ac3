#pragma once
// The main window's load-case selector; the load model's sheets it opens are reached through
// the entries of upper_sheets.h.

namespace editor::model {
class Editor;
}

namespace editor::core {

// Actions 34 to 38: the load-case and imperfection sheets, the selector's mode and number
// lists and the search by name.
void run_selector_action(model::Editor& editor, int code);
void refresh_selector(model::Editor& editor);

}  // namespace editor::core
