#pragma once
// The main window: its buttons, load-case selector, drawing frame and status line, and the loop
// that turns the code that ended its edit into an action (its right-button menus are those of
// main_menus.h).

#include <map>
#include <string>

#include "editor/model/entry.h"

namespace editor::core {

// Builds the main window at the screen's size and runs the action loop until the window
// must be built again (a new size).
void run_main_sheet(model::Editor& editor);

// Runs one action code of the loop (what a button or a menu asked for).
void dispatch_action(model::Editor& editor, int code);

// Activity of the buttons that depend on the selection and the model: code -> active.
std::map<int, bool> main_button_states(const model::SelectionCounts& selected, int node_count, int beam_count);
// The selection text of the status line; the numbers name the one selected node and beam.
std::string selection_text(const model::SelectionCounts& selected, int single_node_number, int single_beam_number);
void update_main_buttons(model::Editor& editor, int redraw);

// The desktop's requests and the library's idle call.
int on_close_request();
// A new size: the editor's main sheet is built again.
int on_resize(model::Editor& editor, int width, int height);
void on_idle(model::Editor& editor);

void run_exit_sheet(model::Editor& editor);
void save_and_exit(model::Editor& editor);
void exit_without_saving();
void open_system_popup(model::Editor& editor);
void show_global_help();
void open_calculator();
// The common tail of the menu's load-picture tables.
void after_load_table_edit(model::Editor& editor);

}  // namespace editor::core
