#pragma once
// Screen-graphics layer of the status windows: up to 20 numbered windows on the desktop's
// graphics screen, lines, 7 x 7 symbols, polygons, texts, numbers, logos and busy buttons.
// Coordinates are pixels relative to the window's top-left corner, y downwards; drawing is
// clipped to the window.
//
// Every drawing routine first looks at the interrupt requests of the signal handling: a
// pending request stops the run there (code -3). Errors of the layer (a window number out
// of range, a call before start-up) are shown only when VIRIVAZ is set; otherwise the call
// does nothing.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace calc::run::screen {

inline constexpr int kWindowCount = 21;      // 0 (the whole screen) .. 20
inline constexpr int kBusyButtonCount = 20;  // 0 .. 19
inline constexpr int kPolygonPoints = 500;
inline constexpr int kBusyInterval = 200;  // clock milliseconds

struct Window {
    bool defined = false;
    int type = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // screen pixels of the inner area
    bool saved = false;
    int colour = 0;
};

enum class ButtonState { free = 0, defined = 1, running = 2 };

struct BusyButton {
    int x = 0, y = 0;  // centre, screen pixels
    ButtonState state = ButtonState::free;
    long next_service = 0;  // clock milliseconds
};

// World extent and per-window frame of the frame picture (filled by the status windows).
struct WorldScale {
    float xmin = 0, zmin = 0, xmax = 0, zmax = 0;
    float width[11] = {}, height[11] = {}, x0[11] = {}, y0[11] = {};  // windows 1..10
    float scale = 1;
    int ox = 0, oy = 0;
};
WorldScale& world_scale();

// Screen size and state, for the status windows and tests.
bool graphics_initialised();
const Window& graphics_window(int n);
const BusyButton& busy_button(int n);
int polygon_size();

int XINITS(int& width, int& height);
void XINITW(int n, int type, int x1, int y1, int x2, int y2, int colour, int save);
void XCLW(int n, int mode);
void XCOLOR(int slot, int red, int green, int blue);
void default_colours();
void XLINE(int n, int colour, int x1, int y1, int x2, int y2);
void XSYMB(int n, int colour, int symbol, int x, int y);
void start_polygon(int x, int y);
void XDFPLY(int x, int y);
void XDRPLY(int n, int colour);
void XFIPLY(int n, int colour);
void XTEXT(int n, int font, int colour, int x, int y, std::string_view text);
void XNUMB(int n, int font, int colour, int x, int y, int value);
void draw_embossed_text(int n, int font, int x, int y, std::string_view text);
int XLOGO(int n, int entry, int x, int y);
void XDEFBB(int n, int button, int x, int y);
void XINIBB(int button, int total, int scale);
void XEXIBB(int button);
void XSHWBB(int button, int value);
// Services the running busy buttons for a pause of n hundredths of a second (see graphics.cpp).
void wait_spinning(int hundredths);
// Clears window n and draws `draw(n)` into it. A picture drawn from the same calls again and
// again (the frame of the analysis screen, once per load case) is drawn once: its calls are
// recorded, and while they, the palette and the window are those of the window's kept copy,
// the copy is put back instead of drawing them. The screen, its flushes and the drawing state
// left behind are the same either way.
void draw_static_picture(int n, const std::function<void(std::int32_t code, std::int32_t n)>& draw, std::int32_t code);
int save_window_screen(int n);
int XRSTO(int n);
void XFLUSH();
void set_world_scale(int n);
void world_to_pixel(float x, float z, int& px, int& py);

void start_graphics_server(int debug);
// Ends the connection to the graphics server; nothing when the layer is not running.
void end_graphics_server();
void hand_stdio();
void report_graphics_error(std::string_view text);

// The 7 rows of symbol s (0..31), the 7 high bits of each row the pixels from the left.
const unsigned char* symbol_rows(int s);

}  // namespace calc::run::screen
