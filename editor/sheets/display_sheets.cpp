/*
 * Edits the editor's display flags in the sheet "DARSTELLUNG" on a working copy and writes them
 * back only on OK. The load-picture kinds are edited in "LASTBILDAUSWAHL", which opens from the
 * small button beside "Lastbilder". The check boxes are bound straight to the copy's int flags.
 * run_sheet keeps beam numbers and section types exclusive and makes the load-kind button and the
 * load-picture pick box follow the "Lastbilder" flag. The sheet's centre is kept per editor, so
 * the sheet opens again where it was last dragged.
 */
#include "editor/sheets/display_sheets.h"

#include <array>
#include <optional>
#include <string>

#include "common/entry.h"
#include "editor/model/entry.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sheets {

using namespace model;
using namespace view;

namespace vw = platform::vemowin;
using common::cp850;

namespace {

// Codes returned by Edit_Prop_Sheet_; boxes given code 0 need no reaction in run_sheet.
enum Code { kBeamNumbersCode = 1, kSectionTypesCode = 2, kLoadPicturesCode = 3, kOkCode = 4, kCancelCode = 5 };
constexpr int kLoadKindsCode = 6;
// The sheet is 192 pixels wide and, because y2 is top plus 284, 285 pixels tall.
constexpr int kHalfWidth = 96, kHalfHeight = 142;

struct Centre {
    // Both stay empty until the first opening, which sets them to the screen centre.
    std::optional<int> x, y;
};
// Defined at the end of the file, once DisplaySheetParts is complete.
Centre& centre(Editor& editor);

// A check box of the sheet, bound to a working flag.
struct Box {
    int* flag;
    const char* text;  // UTF-8
    const char* name;
    int y;  // row of the text; the box lies nine pixels above it
    int code;
};

struct Working {
    DisplayProps p;
    bool confirmed = false;
    // Item handles of the two items whose activity follows show_load_pictures.
    int load_kinds_button = 0, load_pictures_pickable_box = 0;
};

void follow_load_pictures(const Working& w) {
    // 1 makes the items active and -1 inactive.
    const int activity = w.p.show_load_pictures ? 1 : -1;
    vw::Change_Activity_PS_(w.load_kinds_button, activity);
    vw::Change_Activity_PS_(w.load_pictures_pickable_box, activity);
}

void add_heading(int left, int top, int y, const char* text) {
    // Drawn twice, one pixel apart, for a bold face.
    vw::Draw_Funny_Text_to_PS_(left + 27, top + y, cp850(text).c_str());
    vw::Draw_Funny_Text_to_PS_(left + 26, top + y, cp850(text).c_str());
}

void define_sheet(Working& w, int left, int top) {
    vw::Define_Prop_Sheet_(left, top, left + 2 * kHalfWidth - 1, top + 2 * kHalfHeight, "DARSTELLUNG");
    vw::Add_Help_to_PS_("GRAFPROPS");
    vw::Push_RFont_(4096);
    add_heading(left, top, 56, "dargestellt werden");
    add_heading(left, top, 185, "auswählbar sind");
    const Box boxes[] = {
        {&w.p.show_node_numbers, "Knotennummern", "show_node_numbers", 73, 0},
        {&w.p.show_beam_numbers, "Stabnummern", "show_beam_numbers", 90, kBeamNumbersCode},
        {&w.p.show_supports_and_hinges, "Lager und Gelenke", "show_supports_and_hinges", 107, 0},
        {&w.p.show_section_heights, "Querschnittshöhen", "show_section_heights", 124, 0},
        {&w.p.show_section_types, "Querschnittstypen", "show_section_types", 141, kSectionTypesCode},
        {&w.p.show_load_pictures, "Lastbilder", "show_load_pictures", 158, kLoadPicturesCode},
        {&w.p.nodes_selectable, "Knoten", "nodes_selectable", 202, 0},
        {&w.p.beams_selectable, "Stäbe", "beams_selectable", 219, 0},
        {&w.p.load_pictures_selectable, "Lastbilder", "load_pictures_selectable", 236, 0},
    };
    for (const Box& b : boxes) {
        vw::Draw_Funny_Text_to_PS_(left + 48, top + b.y, cp850(b.text).c_str());
        const int item =
            vw::Add_Logical_Button_to_PS_({left + 25, top + b.y - 9, left + 36, top + b.y + 2}, "", b.flag, b.code, 1);
        vw::Name_PS_Item_(item, b.name);
        // The pick box's handle is kept so that follow_load_pictures can reach it.
        if (b.flag == &w.p.load_pictures_selectable) w.load_pictures_pickable_box = item;
    }
    vw::Pop_RFont_();
    vw::Add_Single_Button_to_PS_({left + 13, top + 258, left + 38, top + 278}, {"abbrechen", "", -1, ""}, kCancelCode,
                                 1);
    vw::Add_Single_Button_to_PS_({left + 153, top + 258, left + 178, top + 278}, {"OK", "", -1, ""}, kOkCode, 1);
    w.load_kinds_button = vw::Add_Single_Button_to_PS_({left + 113, top + 149, left + 126, top + 160},
                                                       {"", "", -1, "Lastbildauswahl"}, kLoadKindsCode, 1);
    // The starting activity comes from the copied flag.
    follow_load_pictures(w);
}

// Beam numbers and section types are drawn at the same place: switching one on switches the
// other off.
void run_sheet(Editor& editor, Working& w) {
    for (;;) {
        const int code = vw::Edit_Prop_Sheet_();
        if (code == kOkCode || code == kCancelCode) {
            w.confirmed = code == kOkCode;
            return;
        }
        // Example: when beam numbers are switched on while section types are on, the copy's
        // section-type flag is set to 0.
        if (code == kBeamNumbersCode && w.p.show_beam_numbers) w.p.show_section_types = 0;
        if (code == kSectionTypesCode && w.p.show_section_types) w.p.show_beam_numbers = 0;
        if (code == kLoadPicturesCode) follow_load_pictures(w);
        // The sub-sheet writes editor.display directly, so a confirmed choice of kinds stays even
        // if DARSTELLUNG is then cancelled.
        if (code == kLoadKindsCode) edit_load_kind_selection(editor);
    }
}

// Only the nine flags are copied; show_load_kind is left as the sub-sheet set it.
void apply(DisplayProps& d, const DisplayProps& chosen) {
    d.show_node_numbers = chosen.show_node_numbers;
    d.show_beam_numbers = chosen.show_beam_numbers;
    d.show_supports_and_hinges = chosen.show_supports_and_hinges;
    d.show_section_heights = chosen.show_section_heights;
    d.show_section_types = chosen.show_section_types;
    d.show_load_pictures = chosen.show_load_pictures;
    d.nodes_selectable = chosen.nodes_selectable;
    d.beams_selectable = chosen.beams_selectable;
    d.load_pictures_selectable = chosen.load_pictures_selectable;
}

}  // namespace

void edit_display_props(Editor& editor) {
    Working w;
    w.p = editor.display;
    Centre& c = centre(editor);
    if (!c.x) {
        c.x = vw::_NPIXEL_X / 2;
        c.y = vw::_NPIXEL_Y / 2;
    }
    int x1 = *c.x - kHalfWidth, y1 = *c.y - kHalfHeight, x2 = *c.x + kHalfWidth - 1, y2 = *c.y + kHalfHeight;
    vw::Check_Prop_Sheet_Frames_(&x1, &y1, &x2, &y2);
    define_sheet(w, x1, y1);
    // Puts the mouse cursor inside the "abbrechen" button.
    vw::msStCu_(x1 + 21, y1 + 266);
    vw::Activate_Prop_Sheet_();
    run_sheet(editor, w);
    int dx = 0, dy = 0;
    // The sheet may have been dragged; the shift is read before Undefine_Prop_Sheet_ and added to
    // the kept centre.
    vw::Prop_Sheet_Displacement_(&dx, &dy);
    *c.x += dx;
    *c.y += dy;
    vw::Undefine_Prop_Sheet_();
    if (!w.confirmed) return;
    // This must come before apply, so that the selection is cleared under the old selectable
    // flags.
    deselect_all(editor);
    apply(editor.display, w.p);
    redraw_view(editor);
}

void edit_load_kind_selection(Editor& editor) {
    const int cx = vw::_NPIXEL_X / 2, cy = vw::_NPIXEL_Y / 2;
    // The sheet is 330 by 150 pixels and extends further right of the screen centre than left of
    // it.
    int x1 = cx - 125, y1 = cy - 75, x2 = cx + 204, y2 = cy + 74;
    vw::Check_Prop_Sheet_Frames_(&x1, &y1, &x2, &y2);
    const int width = x2 - x1 + 1;
    vw::Define_Prop_Sheet_(x1, y1, x2, y2, "LASTBILDAUSWAHL");
    vw::Add_Help_to_PS_("_GRAFIC_LOADPROPS_SHEET");
    // A working copy of the kinds; index 0 is not bound, and kinds 1 to 12 use their own index.
    std::array<int, 13> kinds = editor.display.show_load_kind;
    constexpr int kColumns[] = {8, 60, 112, 164, 216, 272};
    constexpr int kRows[] = {40, 76};
    for (int kind = 1; kind <= 12; ++kind) {
        // Example: kind 7 gives column (7−1) % 6 = 0, that is x1 + 8, and row (7−1) / 6 = 1, that
        // is y1 + 76.
        const int x = x1 + kColumns[(kind - 1) % 6], y = y1 + kRows[(kind - 1) / 6];
        const int item =
            vw::Add_Logical_Button_to_PS_({x, y, x + 47, y + 31}, "", &kinds[static_cast<std::size_t>(kind)], 0, 1);
        vw::Name_PS_Item_(item, ("kind_" + std::to_string(kind)).c_str());
    }
    vw::Add_Single_Button_to_PS_({x1 + 10, y2 - 28, x1 + 100, y2 - 8}, {"abbrechen", "", -1, ""}, 1, 1);
    vw::Add_Single_Button_to_PS_({x1 + width - 107, y2 - 28, x1 + width - 17, y2 - 8},
                                 {cp850("bestätigen"), "", -1, ""}, 2, 1);
    vw::Activate_Prop_Sheet_();
    const int code = vw::Edit_Prop_Sheet_();
    vw::Undefine_Prop_Sheet_();
    // Any code other than 2, including "abbrechen", discards the copy.
    if (code == 2) editor.display.show_load_kind = kinds;
}

// Where the display sheets of an editor stood the last time.
struct DisplaySheetParts {
    // Kept through editor.display_sheets and reached through centre().
    Centre centre;
};

namespace {

Centre& centre(Editor& editor) { return editor.display_sheets.get().centre; }

}  // namespace

}  // namespace editor::sheets
