#pragma once
// The main window's right-button menus: what they offer in a state of selection and mode, and
// the menu at the mouse.

#include <vector>

#include "editor/model/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::core {

// The right-button menus as they are offered in a state of selection and mode.
struct MainMenus {
    std::vector<platform::vemowin::MenuEntry> main, data, zoom, deselect, other, exit;
    std::vector<platform::vemowin::MenuEntry> properties, beam, node, load_picture, global;
    std::vector<platform::vemowin::MenuEntry> beam_loads, node_loads, load_tables;
};
// The entries act on the editor given.
void build_main_menus(model::Editor& editor, MainMenus& menus, const model::SelectionCounts& selected, int mode_index,
                      int imperfection_mode);
void run_right_button_menu(model::Editor& editor);

}  // namespace editor::core
