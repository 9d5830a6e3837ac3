#pragma once
// The sheets of the load model that the main window opens, reached through the entries the
// load-model library registers at start-up (it lies above this one), and the main window's
// handling of its load-case selector.

#include <functional>

namespace editor::core {

class Editor;

// Each entry is handed the editor it works on.
struct LoadModelSheets {
    std::function<int(Editor&, int)> edit_load_case_props;  // number -> the current load case
    std::function<int(Editor&, int)> edit_imperfections;    // n -> the current imperfection, 0 none
    std::function<int(Editor&, int)> choose_load_case_by_name;
    std::function<void(Editor&)> edit_design_checks;
    std::function<void(Editor&)> open_design_options_popup;
    std::function<void(Editor&)> edit_actions;
};

// Actions 34 to 38: the load-case and imperfection sheets, the selector's mode and number
// lists and the search by name.
void run_selector_action(Editor& editor, int code);
void refresh_selector(Editor& editor);

}  // namespace editor::core
