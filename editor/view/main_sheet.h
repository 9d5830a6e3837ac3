#pragma once
// The parts of the main sheet that the sheets over it use: the picture panel of the right-hand
// column, the count of the drawn case's load pictures below it, the selector's number list and
// the name of the current load case in the status line, and the drawing area's activity while the
// eigenmode panel covers it. The main window (editor/core) lays the sheet out and keeps its items
// here.

#include <map>
#include <string>
#include <vector>

namespace editor::model {
class Editor;
}

namespace editor::view {

// The right-hand column of the main sheet: its buttons from the frame's top, the picture panel
// below them (in offsets from the column's top left) and the count below the panel.
inline constexpr int kFrameTop = 44;
inline constexpr int kRightColumnMargin = 117;
inline constexpr int kColumnTop = kFrameTop;
inline constexpr int kPanelLeft = 26, kPanelTop = 149, kPanelBottom = 242, kPanelRightMargin = 5;
inline constexpr int kCountBelowPanel = 18;

// The items of the main sheet while it is defined, and the place of the load-picture count.
struct MainSheet {
    std::map<int, int> items;  // button code -> item
    int drawing_escape = 0, drawing_scroll = 0;
    int number_list = 0;               // the selector's load-case numbers
    std::map<int, int> button_active;  // cached activity of kSelectionButtons
    bool button2_made_active = false;
    int count_x = 0, count_y = 0;
    std::string count_text;
};

MainSheet& main_sheet(model::Editor& editor);

// While the eigenmode panel covers the drawing area, the area takes no clicks or scrolls and
// the buttons that draw or zoom in it are inactive.
void set_main_sheet_panel_mode(model::Editor& editor, bool panel_up);
// The picture panel of the right-hand column: cleared, or showing an RPC picture.
void clear_picture_panel(model::Editor& editor);
void draw_panel_picture(model::Editor& editor, const char* name);
// The colours the pictures of the panel are drawn in (also where a sheet shows one of them).
void set_panel_picture_colours(const char* name);
void draw_load_picture_count(model::Editor& editor);
// The selector's number list filled again for the current mode, and the name of the current
// load case or imperfection in the status line.
void refill_load_case_list(model::Editor& editor);
void show_current_load_case_name(model::Editor& editor);

// The main window's number list: numbers 1..98 of the current mode, black for an existing
// load case (or imperfection), red for a missing one that holds load pictures, pale for
// the others.
inline constexpr int kLoadCaseListEntries = 98;
struct LoadCaseListEntry {
    std::string text;
    int colour = 0;  // a palette slot
};
std::vector<LoadCaseListEntry> load_case_list_entries(model::Editor& editor);
// Empties the string list and fills it with those entries.
void fill_load_case_list(model::Editor& editor, int list);

}  // namespace editor::view
