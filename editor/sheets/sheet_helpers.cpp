/*
 * Shared helpers of the sheets. SheetCentre places a sheet around a remembered centre and carries
 * over the user's drag. The message, question, button and text wrappers convert UTF-8 text to code
 * page 850 before it reaches the library.
 */
#include "editor/sheets/sheet_helpers.h"

#include <string>

#include "common/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sheets {

namespace vw = platform::vemowin;
using common::cp850;

// The first call places the centre on the screen centre. For width 300 around x = 400, x1 = 250
// and x2 = 549; for width 301, x1 = 250 and x2 = 550.
vw::Rect SheetCentre::rect(int width, int height) {
    if (!placed) {
        x = vw::_NPIXEL_X / 2;
        y = vw::_NPIXEL_Y / 2;
        placed = true;
    }
    const int x1 = x - width / 2, y1 = y - height / 2;
    return {x1, y1, x1 + width - 1, y1 + height - 1};
}

// Must run while the sheet still exists, so the next rect opens where the user dragged it.
void SheetCentre::keep_displacement() {
    int dx = 0, dy = 0;
    vw::Prop_Sheet_Displacement_(&dx, &dy);
    x += dx;
    y += dy;
}

// Uses the same arithmetic as SheetCentre::rect but always around the screen centre.
vw::Rect centred_rect(int width, int height) {
    const int x1 = vw::_NPIXEL_X / 2 - width / 2, y1 = vw::_NPIXEL_Y / 2 - height / 2;
    return {x1, y1, x1 + width - 1, y1 + height - 1};
}

namespace {

// A symbol of 0 leaves the message without Set_Message_Symbol_.
void fill(std::initializer_list<std::string_view> lines, int symbol) {
    vw::Init_Message_();
    if (symbol) vw::Set_Message_Symbol_(symbol);
    for (std::string_view line : lines) vw::Fill_Message_(cp850(line).c_str());
}

}  // namespace

void show_message(std::initializer_list<std::string_view> lines, int symbol) {
    fill(lines, symbol);
    vw::Draw_Message_();
}

bool ask_question(std::initializer_list<std::string_view> lines, int preset, int symbol) {
    fill(lines, symbol);
    // The preset answer goes to the library; a nonzero reply counts as yes.
    return vw::Answer_is_Yes_(preset) != 0;
}

// A text button carries only a label; a picture button carries a strip, an index and a comment
// instead.
int add_text_button(vw::Rect r, std::string_view label, int code, int activity) {
    return vw::Add_Single_Button_to_PS_(r, {cp850(label), "", -1, ""}, code, activity);
}

int add_picture_button(vw::Rect r, const char* strip, int index, std::string_view comment, int code, int activity) {
    return vw::Add_Single_Button_to_PS_(r, {"", strip, index, cp850(comment)}, code, activity);
}

void sheet_text(int x, int y, std::string_view text) { vw::Draw_Funny_Text_to_PS_(x, y, cp850(text).c_str()); }

}  // namespace editor::sheets
