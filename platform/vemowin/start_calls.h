#pragma once
// The calls of the user-interface library that calc's design checks make besides the drawing
// primitives of vemowin.h: the start-up of fonts, mouse and property sheets, colour lookups,
// the view query, aligned sheet texts and the message box.
//
// Nothing here waits. The message box writes its text to standard error (converted from code
// page 850 for the terminal) and, when the environment variable PLANEFRAME_MESSAGE_BOXES names
// a file, appends the code-page-850 bytes of the text to it, each box followed by the record
// separator kBoxSeparator, so tests can compare every box exactly.

#include <string_view>

namespace platform::vemowin {

// Palette slots that the design checks set from Nearest_Color_Index_.
extern int _WHITE_CI, _BLUE_CI;

// The raster fonts are ready (the software screen always has them).
void Init_RFont_();
// The rectangle the mouse may move in (kept; there is no mouse to restrict).
void Init_Mouse_Move_Restriction_(int x1, int y1, int x2, int y2);
// Palette slot of the colour nearest to (red, green, blue) among the slots set so far; a
// slot is set to it when there is no exact match and a free slot is left.
int Nearest_RGB_Color_(int red, int green, int blue);
// The current view rectangle.
void pxQVwp_(int* x1, int* y1, int* x2, int* y2);
// A text of the sheet at (x, y), aligned by `alignment` (2: vertically centred on y) in `font`.
int Draw_Aligned_Funny_Text_to_PS_(int x, int y, const char* text, int alignment, int font);

inline constexpr char kBoxSeparator = '\x1e';
// A message box with the code-page-850 text; returns at once.
void PrintMessage_(std::string_view cp850_text);

}  // namespace platform::vemowin
