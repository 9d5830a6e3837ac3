#pragma once
// Our stand-in of the user-interface library's screen services that calc draws through:
// palette, viewport, drawing primitives, fonts and texts, screen copies, pictures and keys.
//
// Every drawing call draws onto our software screen (platform/screen); nothing waits (a key wait returns at
// once). When the environment variable PLANEFRAME_DRAW_TRACE names a file, every call is
// appended to it as one text line (name and arguments), so tests can see what was drawn. The
// variable is read when the session is made; read_draw_trace_variable reads it again for the
// session bound (after a change of the variable inside the session).

#include <cstdint>
#include <string>

namespace platform::vemowin {

// Screen record of pxInfo_: fields 2 and 3 are the screen size.
struct PxInfo {
    int mode = 0;
    int width = 0;
    int height = 0;
    int colours = 0;
};
void pxInfo_(int which, PxInfo* info);

void read_draw_trace_variable();
// A line of the trace that is no drawing call: where a script took a picture ("png FILE").
void trace_mark(const std::string& line);

// Palette slots of the library's own colours, written at graphics start-up.
extern int _BLACK_CI, _YELLOW_CI, _BUTTON_CI, _MENUE_CI, _MENUE_SUN_CI, _MENUE_LIN_CI, _MENUE_SHAD_CI;
// Screen size kept by the graphics start-up.
extern int _NPIXEL_X, _NPIXEL_Y;

void pxSCR_(int slot, int red, int green, int blue);
int Nearest_Color_Index_(int red, int green, int blue);

void pxView_(int x1, int y1, int x2, int y2);
void pxFgc_(int colour);
void pxLine_(int x1, int y1, int x2, int y2);
void pxRect_(int x1, int y1, int x2, int y2);
void pxFill_(int count, const int* xs, const int* ys, int mode);
void pxMask_(int x1, int y1, int x2, int y2, const unsigned char* rows, int mode);
void pxSFnt_(int font);
void pxText_(int x, int y, const char* text, int length);
void pxFlsh_();

// Raster fonts: 0 (8 x 14), 2 (6 x 10), 4096 (the small font, 5 x 8); every character
// advances by _RFONT_WIDTH + _RFONT_SPACE pixels.
extern int _RFONT_WIDTH, _RFONT_HEIGHT, _RFONT_SPACE;
void Set_RFont_(int font);
void Push_RFont_(int font);
void Pop_RFont_();
// Width of a text's box in the current raster font.
int pxQTxX_(const char* text);

void Save_Screen_Rectangle_(int x1, int y1, int x2, int y2);
void Restore_Screen_Rectangle_(int x1, int y1, int x2, int y2);
int Copy_Screen_Rectangle_(int x1, int y1, int x2, int y2);
int Paste_Screen_Rectangle_(int x1, int y1, int x2, int y2);

// An RPC picture (our format: an indexed PNG) with its top left at (x, y); its first colours
// take the palette entries set by Set_RPC_Color_. A missing file draws a labelled frame.
void Draw_RPC_File_(const char* file, int x, int y);
void Set_RPC_Color_(int picture_colour, int palette_index);
// A Windows bitmap over the rectangle, leaving out the pixels of the transparent colour.
void pxDrawTransparentDIB_(const char* file, int x1, int y1, int x2, int y2, int red, int green, int blue);

// Raster operation: copy or exclusive or; returns the previous one.
inline constexpr int kRasterCopy = 0, kRasterXor = 3;
int pxSBop_(int operation);
// Drawing buffer mode; -1 only asks. Returns the mode before the call.
int pxBuff_(int mode);
// The current foreground colour.
int pxQFgc_();
// An arc of a circle, angles in degrees counter-clockwise from the positive x axis.
void pxArc_(int x, int y, int radius, double start_degrees, double end_degrees);
// A text aligned at (x, y), and its box (left, top, right, bottom) without drawing; 0 = measured.
void pxBTxt_(int x, int y, const char* text, int alignment);
int pxBTxX_(int x, int y, const char* text, int alignment, int* box);

// Next pending key or -1; a wait returns the next pending key, or 13 (Enter) at once.
int hitkey_();
int getkey_();

// For tests: a key as if the user had pressed it.
void push_key(int key);

}  // namespace platform::vemowin
