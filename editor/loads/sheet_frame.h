#pragma once
// What the sheets of the load model share: a sheet that opens centred the first time and
// afterwards where the user last moved it, and the texts of their controls.

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/vemowin/entry.h"

namespace editor::loads {

inline constexpr int kActive = 1, kInactive = -1;

// The centre a sheet is shown at; unplaced: the screen's centre (or the given first centre).
struct SheetPlace {
    bool placed = false;
    int cx = 0, cy = 0;
};

// Defines the sheet of the size at its place, with its title and help key; the rectangle.
platform::vemowin::Rect define_placed_sheet(SheetPlace& place, int width, int height, std::string_view title,
                                            const char* help_key);
// Keeps the user's displacement of the innermost sheet for its next opening.
void remember_place(SheetPlace& place);

// A system text (UTF-8 in the code) as the library takes it.
std::string ui(std::string_view utf8);
// A message of the lines; Draw_Message_ or, with a preset, the question's answer.
void show_lines(std::initializer_list<std::string_view> utf8_lines, int symbol = 0);
bool ask_lines(std::initializer_list<std::string_view> utf8_lines, int preset);
int add_button(platform::vemowin::Rect r, std::string_view utf8_label, int code, int activity = kActive);

}  // namespace editor::loads
