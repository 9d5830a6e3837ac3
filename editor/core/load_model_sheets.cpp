/*
 * Drives the main window's load-case selector. It switches between load-case mode and imperfection
 * mode, opens the sheets held in editor.sheets_above.load_model, and keeps the current number in
 * step with the selector. Each mode remembers its last number in the frame, so switching back
 * restores it. Every change ends in refresh_selector, which refills the list and redraws; a
 * current number of 0 there falls back to load-case mode.
 */
#include "editor/core/load_model_sheets.h"

#include "editor/model/entry.h"

#include "editor/core/main_window.h"
#include "editor/view/entry.h"

namespace editor::core {

using namespace model;
using namespace view;

namespace {

// The control codes that run_selector_action dispatches on.
enum SelectorCode {
    load_case_sheet = 34,
    imperfection_sheet = 35,
    selector_mode = 36,
    selector_number = 37,
    search_by_name = 38,
};

// An unset sheet function gives fallback instead of a result.
int call(Editor& editor, const std::function<int(Editor&, int)>& sheet, int argument, int fallback) {
    return sheet ? sheet(editor, argument) : fallback;
}

// The property sheet of the current mode on the number; its result.
int mode_sheet(Editor& editor, int number) {
    const LoadModelSheets& s = editor.sheets_above.load_model;
    return editor.frame.imperfection_mode ? call(editor, s.edit_imperfections, number, number)
                                          : call(editor, s.edit_load_case_props, number, number);
}

// The current number is stored in the slot of the mode being left before the new mode's slot
// becomes current.
void enter_mode(Frame& f, int mode) {
    if (f.imperfection_mode == 1)
        f.saved_imperfection_number = f.current_load_case_number;
    else
        f.saved_load_case_number = f.current_load_case_number;
    f.imperfection_mode = mode;
    f.current_load_case_number = mode == 1 ? f.saved_imperfection_number : f.saved_load_case_number;
}

// Row 4 gives number 5. When nothing exists under that number in the current mode, the sheet opens
// and its result becomes the number; a result of 0 sends refresh_selector back to load-case mode.
void choose_number(Editor& editor) {
    Frame& f = editor.frame;
    f.current_load_case_number = f.selector_index + 1;
    if (!load_case_exists(editor, kImperfectionBase * f.imperfection_mode + f.current_load_case_number))
        f.current_load_case_number = mode_sheet(editor, f.current_load_case_number);
    refresh_selector(editor);
}

}  // namespace

void refresh_selector(Editor& editor) {
    Frame& f = editor.frame;
    // A current number of 0 drops the imperfection mode and restores the saved load-case number.
    if (f.current_load_case_number == 0) {
        f.imperfection_mode = 0;
        f.saved_imperfection_number = 0;
        f.current_load_case_number = f.saved_load_case_number;
        f.selector_mode_choice = 0;
    }
    f.selector_index = f.current_load_case_number - 1;
    refill_load_case_list(editor);
    deselect_all(editor);
    redraw_view(editor);
    draw_load_picture_count(editor);
    show_current_load_case_name(editor);
}

void run_selector_action(Editor& editor, int code) {
    Frame& f = editor.frame;
    const LoadModelSheets& s = editor.sheets_above.load_model;
    switch (code) {
        case load_case_sheet:
            if (f.imperfection_mode == 1) enter_mode(f, 0);
            f.current_load_case_number =
                call(editor, s.edit_load_case_props, f.current_load_case_number, f.current_load_case_number);
            f.selector_mode_choice = 0;
            refresh_selector(editor);
            return;
        case imperfection_sheet:
            if (f.imperfection_mode == 0) enter_mode(f, 1);
            // Without an imperfection sheet the number becomes 0, and refresh_selector then
            // returns to load-case mode.
            f.current_load_case_number = call(editor, s.edit_imperfections, f.current_load_case_number, 0);
            f.selector_mode_choice = 1;
            refresh_selector(editor);
            return;
        case selector_mode:
            if (f.selector_mode_choice == f.imperfection_mode) return;
            enter_mode(f, f.selector_mode_choice);
            // A mode with no remembered number opens its sheet on 0.
            if (f.current_load_case_number == 0) f.current_load_case_number = mode_sheet(editor, 0);
            refresh_selector(editor);
            return;
        case selector_number: choose_number(editor); return;
        case search_by_name: {
            const int n = call(editor, s.choose_load_case_by_name, f.current_load_case_number, 0);
            if (n <= 0) return;
            // The search returns a stored number: in imperfection mode, kImperfectionBase + 5
            // becomes row 4, which choose_number turns back into 5.
            f.selector_index = n - 1 - kImperfectionBase * f.imperfection_mode;
            choose_number(editor);
            return;
        }
        default: return;
    }
}

}  // namespace editor::core
