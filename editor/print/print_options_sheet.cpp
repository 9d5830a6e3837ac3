// The sheet "DRUCKOPTIONEN": the extent of the system print list, a look at it as plain text,
// and the way to the special design-check points.

#include <filesystem>

#include "common/entry.h"
#include "editor/files/entry.h"
#include "editor/model/entry.h"
#include "editor/print/print_list.h"
#include "editor/print/print_list_text.h"
#include "editor/sheets/entry.h"
#include "editor/view/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::print {

using namespace model;
using namespace files;
using namespace view;
using namespace sheets;

namespace vw = platform::vemowin;

namespace {

// Codes 4 and 5 are the only ones that close the sheet; 2 and 3 open further work and return to
// it.
constexpr int kWidth = 268, kHeight = 317;
constexpr int kView = 2, kSpecialPoints = 3, kConfirm = 4, kCancel = 5;
constexpr int kActive = 1;
// The range of the graphics size slider, from 0.2 to 4.0.
constexpr double kSmallest = 0.2, kLargest = 4.0;

// The sheet's centre, kept per editor; placed stays false until the first opening, which centres
// the sheet on the screen.
struct SheetPlace {
    bool placed = false;
    int cx = 0, cy = 0;
};
// Declared here because its body needs PrintOptionsSheetParts, which is defined further down.
SheetPlace& place(Editor& editor);

void text(int x, int y, const char* utf8) { vw::Draw_Funny_Text_to_PS_(x, y, common::cp850(utf8).c_str()); }

void more_button(int x, int y, int code) {
    vw::Add_Single_Button_to_PS_({x, y, x + 30, y + 20}, {"more", "", -1, ""}, code, kActive);
}

// The list as the options stored before the sheet was opened give it, as plain text in the
// viewer; both files are gone afterwards.
void view_print_list(Editor& editor) {
    const std::filesystem::path list = component_file(editor, "_SYS.TMP"),
                                text_file = component_file(editor, "_SYS.EDT");
    // Both file names come from the component. Removal errors go into ec and are ignored, so a
    // file that was never written does not throw.
    write_system_print_list(editor, 1, list.string());
    convert_oli_to_ascii(list, text_file);
    start_list_viewer(text_file.filename().string());
    std::error_code ec;
    std::filesystem::remove(list, ec);
    std::filesystem::remove(text_file, ec);
}

}  // namespace

void edit_print_options(Editor& editor) {
    SheetPlace& p = place(editor);
    if (!p.placed) p = {true, vw::_NPIXEL_X / 2, vw::_NPIXEL_Y / 2};
    int x1 = p.cx - kWidth / 2, y1 = p.cy - kHeight / 2, x2 = x1 + kWidth - 1, y2 = y1 + kHeight - 1;
    vw::Check_Prop_Sheet_Frames_(&x1, &y1, &x2, &y2);
    vw::Define_Prop_Sheet_(x1, y1, x2, y2, "DRUCKOPTIONEN");
    vw::Add_Help_to_PS_("DRUOPTIONS");
    // The controls edit a copy; only OK stores it, and cancel discards every change.
    PrintOptions copy = editor.print_options;
    text(x1 + 19, y1 + 58, "Umfang der Systemdruckliste");
    vw::Draw_Funny_Area_to_PS_({x1 + 18, y1 + 66, x1 + 249, y1 + 195}, 1);
    text(x1 + 35, y1 + 90, "Systemdruckliste");
    vw::Add_Logical_Button_to_PS_({x1 + 42, y1 + 101, x1 + 240, y1 + 117}, common::cp850("incl. Erläuterungen").c_str(),
                                  &copy.print_with_explanations, 0, kActive);
    vw::Add_Logical_Button_to_PS_({x1 + 42, y1 + 120, x1 + 240, y1 + 136}, "incl. Grafiken", &copy.print_with_graphics,
                                  0, kActive);
    text(x1 + 38, y1 + 153, "Größe der Systemgrafiken");
    vw::Add_Slide_Control_to_PS_({x1 + 35, y1 + 160, x1 + 235, y1 + 168}, &copy.graphics_size_factor, kSmallest,
                                 kLargest, 0, kActive);
    text(x1 + 35, y1 + 178, "KLEIN");
    text(x1 + 205, y1 + 178, "GROSS");
    text(x1 + 25, y1 + 216, "Systemdruckliste jetzt");
    text(x1 + 25, y1 + 231, "im Editor einsehen");
    more_button(x1 + 215, y1 + 210, kView);
    text(x1 + 25, y1 + 254, "Sondernachweispunkte");
    text(x1 + 25, y1 + 269, "definieren");
    more_button(x1 + 215, y1 + 248, kSpecialPoints);
    vw::Add_Single_Button_to_PS_({x1 + 29, y1 + 290, x1 + 99, y1 + 310}, {"abbrechen", "", -1, ""}, kCancel, kActive);
    vw::Add_Single_Button_to_PS_({x1 + 215, y1 + 290, x1 + 255, y1 + 310}, {"OK", "", -1, ""}, kConfirm, kActive);
    vw::Activate_Prop_Sheet_();
    int code = 0;
    // View and special points leave the sheet open, so the loop continues until OK or cancel.
    do {
        code = vw::Edit_Prop_Sheet_();
        if (code == kView) view_print_list(editor);
        if (code == kSpecialPoints) edit_special_points(editor);
    } while (code != kConfirm && code != kCancel);
    int dx = 0, dy = 0;
    // The sheet's move is added to the stored centre, after OK and after cancel, so the next
    // opening starts where the sheet was left.
    vw::Prop_Sheet_Displacement_(&dx, &dy);
    p.cx += dx, p.cy += dy;
    vw::Undefine_Prop_Sheet_();
    if (code == kConfirm) editor.print_options = copy;
    // The view is redrawn after either outcome.
    redraw_view(editor);
}

// Where the print options sheet of an editor stood the last time.
struct PrintOptionsSheetParts {
    SheetPlace place;
};

namespace {

// Reached through editor.print_options_sheet, so every editor keeps its own position.
SheetPlace& place(Editor& editor) { return editor.print_options_sheet.get().place; }

}  // namespace

}  // namespace editor::print
