#pragma once
// What graphics.cpp (the screen-graphics calls) and graphics_recording.cpp (the drawing calls,
// drawn at once or recorded, and the pictures kept of the recorded calls) share: the graphics
// server of the run in progress. Only these files include it.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/run/screen/graphics.h"
#include "platform/screen/entry.h"

namespace calc::run::screen {

// The drawing calls of a picture while it is recorded (draw_static_picture): each call its code
// and its arguments; the rows of a mask by their address (the symbol tables of graphics.cpp).
enum class Call : int { view, colour, rect, line, mask, fill, font, text, flush };

struct Recording {
    std::vector<int> words;
    std::vector<const unsigned char*> masks;
    bool operator==(const Recording& o) const { return words == o.words && masks == o.masks; }
};

using Palette = std::array<platform::screen::Rgb, 256>;

// The picture of a window as the recorded calls left it, with the palette they were drawn in.
struct KeptPicture {
    bool valid = false;
    Recording calls;
    Palette palette{};
    platform::screen::ScreenCopy copy;
};

struct Graphics {
    bool initialised = false;
    bool server_started = false;
    bool debug = false;
    int width = 0;
    int height = 0;
    std::array<Window, kWindowCount> windows{};
    std::array<BusyButton, kBusyButtonCount> buttons{};
    int xs[kPolygonPoints] = {};
    int ys[kPolygonPoints] = {};
    int points = 0;
    bool logo_colours_set = false;
    int logo_colours[4] = {};
    WorldScale world;
    std::optional<Recording> recording;
    std::array<KeptPicture, kWindowCount> kept{};
};

// The graphics server of the run in progress: its windows, buttons and picture copies end with
// the run.
Graphics& g();

// The drawing calls of the layer: drawn at once, or recorded while a picture is (Graphics::recording).
namespace paint {
void view(int x1, int y1, int x2, int y2);
void colour(int c);
void rect(int x1, int y1, int x2, int y2);
void line(int x1, int y1, int x2, int y2);
void mask(int x1, int y1, int x2, int y2, const unsigned char* rows);
void fill(int count, const int* xs, const int* ys);
void font(int f);
void text(int x, int y, const std::string& bytes);
void flush();
}  // namespace paint

// Draws what has been recorded so far and records no more: before a call that changes the
// screen in another way (a palette entry, a copy, a logo), which must come after them, and when
// an interrupt leaves the picture.
void settle_recording();

}  // namespace calc::run::screen
