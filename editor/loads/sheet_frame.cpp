/*
 * Opens load-model sheets at a remembered centre and routes their messages, questions and buttons
 * to the structure sheets' helpers. define_placed_sheet centres an unplaced sheet on the screen,
 * lets the library check the frame and defines the sheet; remember_place adds the user's
 * displacement to the kept centre.
 */
#include "editor/loads/sheet_frame.h"

#include "common/entry.h"
#include "editor/sheets/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::loads {

namespace vw = platform::vemowin;

vw::Rect define_placed_sheet(SheetPlace& place, int width, int height, std::string_view title, const char* help_key) {
    if (!place.placed) place = {true, vw::_NPIXEL_X / 2, vw::_NPIXEL_Y / 2};
    // Example: width 200 at centre x 400 gives x1 300 and x2 499.
    int x1 = place.cx - width / 2, y1 = place.cy - height / 2, x2 = x1 + width - 1, y2 = y1 + height - 1;
    vw::Check_Prop_Sheet_Frames_(&x1, &y1, &x2, &y2);
    vw::Define_Prop_Sheet_(x1, y1, x2, y2, ui(title).c_str());
    if (help_key) vw::Add_Help_to_PS_(help_key);
    return {x1, y1, x2, y2};
}

void remember_place(SheetPlace& place) {
    int dx = 0, dy = 0;
    // The displacement is added to the kept centre, so moves are kept from one opening to the
    // next.
    vw::Prop_Sheet_Displacement_(&dx, &dy);
    place.cx += dx;
    place.cy += dy;
}

std::string ui(std::string_view utf8) { return common::cp850(utf8); }

// The messages and questions are the structure sheets' own.
void show_lines(std::initializer_list<std::string_view> lines, int symbol) { sheets::show_message(lines, symbol); }

bool ask_lines(std::initializer_list<std::string_view> lines, int preset) {
    return sheets::ask_question(lines, preset, 0);
}

int add_button(vw::Rect r, std::string_view label, int code, int activity) {
    return sheets::add_text_button(r, label, code, activity);
}

}  // namespace editor::loads
