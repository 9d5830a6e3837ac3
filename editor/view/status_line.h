#pragma once
// The main sheet's status line and the text routines of the drawing.

#include <cstdio>

#include <string>
#include <string_view>
#include <vector>
#include "common/entry.h"

namespace editor::model {
class Editor;
}

namespace editor::view {

// Bytes that switch the status line's highlight on and off; they take no room.
inline constexpr char kHighlightOn = '\x01';
inline constexpr char kHighlightOff = '\x02';

// One run of a status text: characters drawn from `column` (in characters) on.
struct StatusRun {
    std::string text;
    int column = 0;
    bool highlighted = false;
};
std::vector<StatusRun> status_runs(std::string_view text);

void init_status_line(model::Editor& editor, int x1, int y, int x2);
void show_status_text(model::Editor& editor, const char* text);
void clear_status_text(model::Editor& editor);
// Pixel width of the text shown, 0 when the line is empty.
int status_width(model::Editor& editor);

// Box width of a text in the current raster font.
int text_pixel_width(const char* text);
// Length without trailing blanks.
int trimmed_length(std::string_view text);
// At most 187 characters, trailing blanks removed, from the first non-blank character on.
std::string trim_to_buffer(std::string_view text);
// Rewinds the lines and reads up to the first line that begins with the keyword; with a
// number pointer, "%d" is read from the rest of that line. The reader is left after the line.
// 1 found, 0 not.
int seek_keyword_line(const char* keyword, common::LineReader& lines, int* number);
// Draws the characters 6 pixels apart up to the first '|'.
void draw_text_until_bar(int x, int y, const char* text);

}  // namespace editor::view
