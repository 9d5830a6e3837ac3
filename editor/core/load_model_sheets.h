#pragma once
// The sheets of the load model that the main window opens, reached through the entries the
// load-model library registers at start-up (it lies above this one), and the main window's
// handling of its load-case selector.

#include <functional>

namespace editor::core {

struct LoadModelSheets {
    std::function<int(int)> edit_load_case_props;  // number -> the current load case
    std::function<int(int)> edit_imperfections;    // n -> the current imperfection, 0 none
    std::function<int(int)> choose_load_case_by_name;
    std::function<void()> edit_design_checks;
    std::function<void()> open_design_options_popup;
    std::function<void()> edit_actions;
};
LoadModelSheets& load_model_sheets();

// Actions 34 to 38: the load-case and imperfection sheets, the selector's mode and number
// lists and the search by name.
void run_selector_action(int code);
void refresh_selector();

}  // namespace editor::core
