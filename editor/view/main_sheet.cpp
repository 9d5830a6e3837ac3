/*
 * Draws and updates the main sheet's right-hand column and selector. The picture panel is cleared
 * with a filled rectangle, its colour slots are set, and it is painted from an RPC file. The
 * load-picture count is erased and rewritten at the place kept in MainSheet, and the number list
 * is rebuilt from load_case_list_entries. Each drawing step pushes the whole-window viewport and
 * pops it again.
 */
#include "editor/view/main_sheet.h"

#include <cstdio>

#include "editor/model/entry.h"
#include "editor/view/palette.h"
#include "editor/view/status_line.h"
#include "editor/view/view.h"
#include "platform/vemowin/entry.h"

namespace editor::view {

using namespace model;
using namespace sheets;

namespace vw = platform::vemowin;

void set_main_sheet_panel_mode(Editor& editor, bool panel_up) {
    MainSheet& m = main_sheet(editor);
    // A zero escape item means the sheet's items are not defined, so nothing is changed.
    if (!m.drawing_escape) return;
    // Activity -1 turns the items off and 1 turns them on; the scroll's two sliders are switched
    // off only when the panel comes up.
    const int activity = panel_up ? -1 : 1;
    vw::Change_Activity_PS_(m.drawing_escape, activity);
    vw::Change_Activity_PS_(m.drawing_scroll, activity);
    if (panel_up) {
        vw::Change_Slider_Activity_PS_(m.drawing_scroll, true, -1);
        vw::Change_Slider_Activity_PS_(m.drawing_scroll, false, -1);
    }
    for (int code : {12, 14, 15, 16}) vw::Change_Activity_PS_(m.items[code], activity);
}

void clear_picture_panel(Editor& editor) {
    // x is the left edge of the right-hand column. The panel spans from kPanelLeft past it to
    // kPanelRightMargin short of the window's right edge, and from row kPanelTop to row
    // kPanelBottom below the column top.
    const int x = vw::_NPIXEL_X - kRightColumnMargin;
    push_viewport(editor, kWholeWindow);
    vw::pxFgc_(palette::background);
    vw::pxRect_(x + kPanelLeft, kColumnTop + kPanelTop, vw::_NPIXEL_X - kPanelRightMargin, kColumnTop + kPanelBottom);
    pop_viewport(editor);
}

void set_panel_picture_colours(const char* name) {
    // A null name counts as empty and gets the ordinary colour set.
    const std::string picture = name ? name : "";
    // Colour set of the pictures: grey, blue (light grey for the import picture), red, black,
    // the menu colour and the menu colour again (light brown for the import picture).
    const bool import = picture == "IMPORT.RPC";
    const int colours[] = {palette::grey, import ? palette::light_grey : palette::blue,
                           palette::red,  vw::_BLACK_CI,
                           vw::_MENUE_CI, import ? vw::Nearest_Color_Index_(229, 175, 113) : vw::_MENUE_CI};
    for (int i = 0; i < static_cast<int>(std::size(colours)); ++i) vw::Set_RPC_Color_(i, colours[i]);
}

void draw_panel_picture(Editor& editor, const char* name) {
    clear_picture_panel(editor);
    const std::string picture = name ? name : "";
    set_panel_picture_colours(name);
    push_viewport(editor, kWholeWindow);
    vw::Draw_RPC_File_(picture.c_str(), vw::_NPIXEL_X - kRightColumnMargin + kPanelLeft, kColumnTop + kPanelTop);
    pop_viewport(editor);
}

void draw_load_picture_count(Editor& editor) {
    MainSheet& m = main_sheet(editor);
    push_viewport(editor, kWholeWindow);
    if (!m.count_text.empty()) {
        // The old text's place is cleared whole: drawn again in the background colour, the
        // smoothed edges of its letters would stay.
        const int length = static_cast<int>(m.count_text.size());
        vw::pxFgc_(vw::_BUTTON_CI);
        vw::pxRect_(m.count_x - 1, m.count_y - vw::_RFONT_HEIGHT,
                    m.count_x + length * (vw::_RFONT_WIDTH + vw::_RFONT_SPACE) + 1, m.count_y + vw::_RFONT_HEIGHT / 2);
    }
    // In imperfection mode the current number is offset by kImperfectionBase, so number 3 counts
    // the pictures of kImperfectionBase + 3.
    const int count = count_pictures_of(
        editor, kImperfectionBase * editor.frame.imperfection_mode + editor.frame.current_load_case_number);
    char text[32];
    std::snprintf(text, sizeof text, "%3d Lastbilder", count);
    // Zero and one get words; any other count gets the padded number, e.g. 7 gives "  7
    // Lastbilder". The text is kept so the next call can erase exactly its width.
    m.count_text = count == 0 ? "kein Lastbild" : count == 1 ? "ein Lastbild" : text;
    vw::pxFgc_(vw::_BLACK_CI);
    vw::pxText_(m.count_x, m.count_y, m.count_text.c_str(), static_cast<int>(m.count_text.size()));
    pop_viewport(editor);
}

void refill_load_case_list(Editor& editor) {
    if (main_sheet(editor).number_list) fill_load_case_list(editor, main_sheet(editor).number_list);
}

void show_current_load_case_name(Editor& editor) {
    const char* name = load_case_name(editor, editor.frame.current_load_case_number);
    // A missing name, or one that is empty after trimming, clears the status line instead.
    const std::string shown = name ? trim_to_buffer(name) : std::string();
    if (!shown.empty())
        show_status_text(editor, shown.c_str());
    else
        clear_status_text(editor);
}

std::vector<LoadCaseListEntry> load_case_list_entries(Editor& editor) {
    const int pale = vw::Nearest_Color_Index_(192, 224, 128);
    // In imperfection mode the existence test uses numbers offset by kImperfectionBase, so entry 5
    // asks for kImperfectionBase + 5.
    const int base = kImperfectionBase * editor.frame.imperfection_mode;
    std::vector<LoadCaseListEntry> entries;
    for (int n = 1; n <= kLoadCaseListEntries; ++n) {
        char text[12];  // room for any int, so the compiler sees no truncation
        std::snprintf(text, sizeof text, "%2d", n);
        // Existence is tested first, so an existing case shows black even when it holds load
        // pictures.
        const int colour = load_case_exists(editor, n + base)    ? palette::black
                           : count_load_pictures(editor, n) != 0 ? palette::red
                                                                 : pale;
        entries.push_back({text, colour});
    }
    return entries;
}

void fill_load_case_list(Editor& editor, int list) {
    vw::Clear_Stringlist_(list);
    for (const LoadCaseListEntry& e : load_case_list_entries(editor))
        vw::Add_String_to_Stringlist_(list, e.text.c_str(), e.colour);
}

// The main sheet of an editor.
struct MainWindowParts {
    MainSheet sheet;
};

MainSheet& main_sheet(Editor& editor) { return editor.main_window.get().sheet; }

}  // namespace editor::view
