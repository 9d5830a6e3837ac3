#pragma once
// The software screen of the graphics stand-in: an RGB framebuffer of the size the desktop
// reports, a 256-slot palette, clipping to a viewport, lines, rectangle and polygon fills,
// one-bit masks, texts in code page 850 (FreeType, a DejaVu font found at run time; no text
// when no font is there) and PNG output.
//
// When PLANEFRAME_SCREEN_DIR names a folder, every flush writes the screen there as
// screen-0001.png, screen-0002.png, ...; without it a flush does nothing.
//
// The screen is an object of the window or session that draws on it (a Screen); the free
// calls below act on the screen its owner has bound (a ScreenBinding), and fail with
// std::logic_error when none is bound.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/entry.h"

namespace platform::screen {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr int kDefaultWidth = 1024;
inline constexpr int kDefaultHeight = 768;

// One screen: its pixels, palette, drawing state, kept copies, flush count and the pictures
// found missing on it. A new screen is black, 1024 x 768, with the whole screen as viewport.
class Screen {
public:
    static constexpr const char* kBoundName = "the screen";
    Screen();
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    struct State;
    State& state() { return *state_; }

private:
    std::unique_ptr<State> state_;
};

// Binds a screen to the calls for the binding's lifetime; one at a time.
using ScreenBinding = common::Binding<Screen>;

// Size of the screen; a new size clears it (black). Defaults to 1024 x 768.
void set_size(int width, int height);
int width();
int height();

void set_palette(int slot, int red, int green, int blue);
Rgb palette(int slot);

// Drawing state: the viewport (screen pixels, inclusive) and the current palette slot.
void set_viewport(int x1, int y1, int x2, int y2);
void get_viewport(int* x1, int* y1, int* x2, int* y2);

void set_colour(int slot);
int colour();
// Exclusive-or drawing (on) or plain copying (off).
void set_exclusive_or(bool on);
bool exclusive_or();

void line(int x1, int y1, int x2, int y2);
// An arc around (cx, cy) from one angle to another, in degrees counter-clockwise from the
// positive x axis.
void arc(int cx, int cy, int radius, double start_degrees, double end_degrees);
void fill_rect(int x1, int y1, int x2, int y2);
void fill_polygon(const std::vector<int>& xs, const std::vector<int>& ys);
// Rows of one bit per pixel (high bit first, rows padded to whole bytes) over the rectangle;
// set bits are drawn in the current colour.
void mask(int x1, int y1, int x2, int y2, const unsigned char* rows);
// Font 0, 1 or 2 (4096 may be added); (x, y) is the left end of the text's baseline.
void set_font(int font);
void text(int x, int y, std::string_view cp850);
// A text turned a quarter counter-clockwise: it reads upwards from (x, y), its baseline
// the column x.
void text_upwards(int x, int y, std::string_view cp850);
// The character a text byte is drawn as: its code page 850 character, except for the symbol
// bytes of the raster fonts, which the sheets use for Greek letters, the less-or-equal sign,
// the difference sign and the cube.
char32_t glyph_of(unsigned char byte);

// Screen copies: keeps the rectangle on a stack, and puts the last kept one of that rectangle
// back. A rectangle kept again replaces its older copy, which nothing could put back any more.
void save_rect(int x1, int y1, int x2, int y2);
bool restore_rect(int x1, int y1, int x2, int y2);

// An off-screen copy of a rectangle (corners inclusive, x1 <= x2, y1 <= y2), held by its owner
// beside the stack above; what lies off the screen is kept as black.
struct ScreenCopy {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    std::vector<Rgb> pixels;  // row by row from the top
};
ScreenCopy copy_rect(int x1, int y1, int x2, int y2);
// Puts a copy back where it was taken, as far as it lies on the screen (the viewport does not
// clip it).
void paste(const ScreenCopy& copy);
// The same into a picture of the given size, row by row from the top.
void paste_into(const ScreenCopy& copy, std::vector<Rgb>& pixels, int width, int height);

Rgb pixel(int x, int y);
// All pixels, row by row from the top (width() * height() of them).
const std::vector<Rgb>& pixels();
// One pixel of a colour, within the viewport.
void put_pixel(int x, int y, Rgb colour);
// Writes the screen as an 8-bit RGB PNG; false when the file cannot be written.
bool write_png(const std::string& path);
// Writes `pixels` (rows from the top, `width` a row) as an 8-bit RGB PNG.
bool write_png(const std::string& path, const std::vector<Rgb>& pixels, int width, int height);
// Brings the screen up to date: the numbered PNG when PLANEFRAME_SCREEN_DIR is set.
void flush();
// Number of the last PNG written by flush of this screen (0 before the first).
int flush_count();
// The font file found for texts, empty when none.
const std::string& font_file();

}  // namespace platform::screen
