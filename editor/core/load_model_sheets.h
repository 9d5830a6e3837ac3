#pragma once
// The main window's load-case selector; the load model's sheets it opens are reached through
// the entries of upper_sheets.h.

namespace editor::core {

class Editor;

// Actions 34 to 38: the load-case and imperfection sheets, the selector's mode and number
// lists and the search by name.
void run_selector_action(Editor& editor, int code);
void refresh_selector(Editor& editor);

}  // namespace editor::core
