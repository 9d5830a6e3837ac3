#pragma once
// What the structure's sheets share: a centre remembered from one opening to the next,
// messages and questions of a few lines, and text buttons.

#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/vemowin/entry.h"

namespace editor::model {
class Editor;
}

namespace editor::sheets {

inline constexpr int kItemActive = 1, kItemInactive = -1;
inline constexpr int kQuestionSymbol = 2;

inline int activity(bool active) { return active ? kItemActive : kItemInactive; }

// The centre of a sheet: the screen centre at the first opening, afterwards moved by the
// distance the user dragged the sheet the last time.
struct SheetCentre {
    bool placed = false;
    int x = 0, y = 0;
    // The rectangle of a sheet of the size around the centre.
    platform::vemowin::Rect rect(int width, int height);
    // Adds the innermost sheet's displacement (call before the sheet is removed).
    void keep_displacement();
};

// Where the structure's sheets stood the last time they were open.
struct SheetCentres {
    SheetCentre node;
    SheetCentre beam;
    SheetCentre group_orientation;
    SheetCentre group_definition;
    SheetCentre group_choice;
    SheetCentre beam_division;
    SheetCentre beam_move;
    SheetCentre beam_length;
    SheetCentre beam_end_detach;
    SheetCentre beam_direction;
};

// A rectangle of the size centred on the screen.
platform::vemowin::Rect centred_rect(int width, int height);

// The lines are UTF-8 in the code and reach the library as code page 850.
void show_message(std::initializer_list<std::string_view> lines, int symbol = 0);
bool ask_question(std::initializer_list<std::string_view> lines, int preset = 1, int symbol = kQuestionSymbol);
int add_text_button(platform::vemowin::Rect r, std::string_view label, int code, int activity = kItemActive);
int add_picture_button(platform::vemowin::Rect r, const char* strip, int index, std::string_view comment, int code,
                       int activity = kItemActive);
void sheet_text(int x, int y, std::string_view text);

}  // namespace editor::sheets
