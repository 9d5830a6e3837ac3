/*
 * Small entry points of the interface kept for the editor: some do nothing, others pass on to the
 * screen's viewport, the colour search, the raster font stack or the sheets; a message goes to
 * standard error and, when an environment variable names a file, is appended to it.
 */
#include "platform/vemowin/start_calls.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/entry.h"
#include "platform/screen/entry.h"
#include "platform/vemowin/sheets.h"
#include "platform/vemowin/vemowin.h"

namespace platform::vemowin {

int _WHITE_CI = 15, _BLUE_CI = 1;

void Init_RFont_() {}

void Init_Mouse_Move_Restriction_(int, int, int, int) {}

int Nearest_RGB_Color_(int red, int green, int blue) { return Nearest_Color_Index_(red, green, blue); }

// Any null pointer skips its corner; the rest still get theirs.
void pxQVwp_(int* x1, int* y1, int* x2, int* y2) {
    int a = 0, b = 0, c = 0, d = 0;
    platform::screen::get_viewport(&a, &b, &c, &d);
    if (x1) *x1 = a;
    if (y1) *y1 = b;
    if (x2) *x2 = c;
    if (y2) *y2 = d;
}

// The alignment argument is ignored; the font is pushed only while the text item is created.
int Draw_Aligned_Funny_Text_to_PS_(int x, int y, const char* text, int, int font) {
    Push_RFont_(font);
    const int item = Draw_Funny_Text_to_PS_(x, y, text);
    Pop_RFont_();
    return item;
}

void PrintMessage_(std::string_view cp850_text) {
    const std::string shown = common::to_utf8(cp850_text, common::CodePage::cp850);
    std::fprintf(stderr, "%s\n", shown.c_str());
    // Unset or empty: the message goes to standard error only.
    const char* name = std::getenv("PLANEFRAME_MESSAGE_BOXES");
    if (name == nullptr || *name == '\0') return;
    // The file gets the raw code page 850 bytes, not the UTF-8 text, each message ended by
    // kBoxSeparator; a failed open loses only this record.
    if (std::FILE* boxes = std::fopen(name, "ab")) {
        std::fwrite(cp850_text.data(), 1, cp850_text.size(), boxes);
        std::fputc(kBoxSeparator, boxes);
        std::fclose(boxes);
    }
}

}  // namespace platform::vemowin
