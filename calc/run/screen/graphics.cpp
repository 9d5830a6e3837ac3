// The screen-graphics layer of the status windows (graphics.h): start-up and end of the
// graphics server, windows, colours, lines, symbols, polygons, texts, logos and busy buttons,
// the world scale of the frame; the drawing calls and the pictures kept of them lie in
// graphics_recording.cpp.

#include "calc/run/screen/graphics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "calc/run/base/entry.h"
#include "calc/run/screen/graphics_state.h"
#include "common/entry.h"
#include "platform/kvx/entry.h"
#include "platform/screen/entry.h"
#include "platform/vemowin/entry.h"

namespace calc::run::screen {

using namespace calc::run::base;

namespace vw = platform::vemowin;
namespace kvx = platform::kvx;

// All graphics state of the status windows lives in this Graphics object, which is kept by the run
// in progress under its status_graphics slot; every function below reaches windows, buttons,
// polygon points and the world scale through it.
Graphics& g() { return run_in_progress().kept<Graphics>(Run::Kept::status_graphics); }

namespace {

// 32 symbols of 7 rows each, one byte per row, handed to paint::mask over a 7 x 7 pixel square;
// XSYMB draws from cx - 3 to cx + 3, so a symbol is centred on its point.
constexpr unsigned char kSymbols[32][7] = {
    {0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x38, 0x38, 0x38, 0x00, 0x00},
    {0x00, 0x10, 0x38, 0x7C, 0x38, 0x10, 0x00}, {0x00, 0x38, 0x7C, 0x7C, 0x7C, 0x38, 0x00},
    {0x00, 0x7C, 0x7C, 0x7C, 0x7C, 0x7C, 0x00}, {0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10},
    {0x38, 0x7C, 0xFE, 0xFE, 0xFE, 0x7C, 0x38}, {0x7C, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0x7C},
    {0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE}, {0x00, 0x00, 0x10, 0x38, 0x10, 0x00, 0x00},
    {0x00, 0x10, 0x10, 0x7C, 0x10, 0x10, 0x00}, {0x10, 0x10, 0x10, 0xFE, 0x10, 0x10, 0x10},
    {0x38, 0x38, 0xFE, 0xFE, 0xFE, 0x38, 0x38}, {0x00, 0x00, 0x28, 0x10, 0x28, 0x00, 0x00},
    {0x00, 0x44, 0x28, 0x10, 0x28, 0x44, 0x00}, {0x82, 0x44, 0x28, 0x10, 0x28, 0x44, 0x82},
    {0x00, 0x6C, 0x7C, 0x38, 0x7C, 0x6C, 0x00}, {0xC6, 0xEE, 0x7C, 0x38, 0x7C, 0xEE, 0xC6},
    {0x10, 0x54, 0x38, 0xFE, 0x38, 0x54, 0x10}, {0x00, 0x00, 0x10, 0x28, 0x10, 0x00, 0x00},
    {0x00, 0x10, 0x28, 0x44, 0x28, 0x10, 0x00}, {0x10, 0x28, 0x44, 0x82, 0x44, 0x28, 0x10},
    {0x10, 0x38, 0x6C, 0xC6, 0x6C, 0x38, 0x10}, {0x00, 0x38, 0x44, 0x44, 0x44, 0x38, 0x00},
    {0x38, 0x44, 0x82, 0x82, 0x82, 0x44, 0x38}, {0x00, 0x38, 0x7C, 0x6C, 0x7C, 0x38, 0x00},
    {0x38, 0x7C, 0xEE, 0xC6, 0xEE, 0x7C, 0x38}, {0x7C, 0xFE, 0xC6, 0xC6, 0xC6, 0xFE, 0x7C},
    {0x00, 0x00, 0x38, 0x28, 0x38, 0x00, 0x00}, {0x00, 0x7C, 0x44, 0x44, 0x44, 0x7C, 0x00},
    {0xFE, 0x82, 0x82, 0x82, 0x82, 0x82, 0xFE}, {0xFE, 0xFE, 0xC6, 0xC6, 0xC6, 0xFE, 0xFE},
};

// Logo table: entry 0 a bitmap, 1..9 vector pictures (the status windows use entry 3).
constexpr const char* kLogos[10] = {"?RUDEVUDU.DUR", "", "", "TIKOLOGO.RPC", "", "", "", "", "", ""};

// Busy-button arrow, 14 x 12 pixels, pointing left.
constexpr const char* kArrow[12] = {
    "     #        ", "    ##        ", "   ###        ", "  ############", " #############", "##############",
    "##############", " #############", "  ############", "   ###        ", "    ##        ", "     #        ",
};
// 14 columns need two bytes per mask row, and 12 rows give 24 bytes per layer.
constexpr int kArrowWidth = 14;
constexpr int kArrowHeight = 12;

// The three one-bit layers of the arrow: lit edges (top, left), shaded edges (bottom,
// right) and the body, two bytes per row.
struct ArrowLayers {
    // Each array holds 12 rows of two bytes; a '#' pixel of kArrow sets its bit in exactly one of
    // the three layers.
    unsigned char lit[24] = {}, shaded[24] = {}, body[24] = {};
};

// The layers are built once, on the first call, from the kArrow text. A pixel goes to `lit` when
// the pixel above or to its left is empty or off the grid, and otherwise to `shaded` when the
// pixel below or to its right is empty. Lit is tested first, so a pixel with open edges on both
// sides counts as lit. For example, row 0, column 5 has nothing above it, so it is lit.
const ArrowLayers& arrow_layers() {
    static const ArrowLayers layers = [] {
        ArrowLayers l;
        auto on = [](int r, int c) {
            return r >= 0 && r < kArrowHeight && c >= 0 && c < kArrowWidth && kArrow[r][c] == '#';
        };
        for (int r = 0; r < kArrowHeight; ++r) {
            for (int c = 0; c < kArrowWidth; ++c) {
                if (!on(r, c)) continue;
                // Column 0 maps to the high bit. For example, c = 9 gives 0x80 >> 1 = 0x40.
                const auto bit = static_cast<unsigned char>(0x80 >> (c % 8));
                // Two bytes per row: r = 3, c = 9 gives byte 3 * 2 + 1 = 7.
                const int byte = r * 2 + c / 8;
                if (!on(r - 1, c) || !on(r, c - 1))
                    l.lit[byte] |= bit;
                else if (!on(r + 1, c) || !on(r, c + 1))
                    l.shaded[byte] |= bit;
                else
                    l.body[byte] |= bit;
            }
        }
        return l;
    }();
    return layers;
}

// Before XINITS the environment variable is read on each call; afterwards the flag stored by
// XINITS decides, so later changes to the environment have no effect.
bool debug_mode() { return g().initialised ? g().debug : std::getenv("VIRIVAZ") != nullptr; }

// Errors are only shown in debug mode. The calling function returns after reporting, and nothing
// is thrown.
void error(const std::string& text) {
    if (debug_mode()) report_graphics_error(text);
}

// The pattern must take a string and then an int; snprintf cuts the result to 159 characters.
std::string format(const char* pattern, const char* name, int value) {
    char buf[160];
    std::snprintf(buf, sizeof buf, pattern, name, value);
    return buf;
}

// Every call that goes through prologue reaches stop_on_request first, even one that is then
// rejected.
void poll_interrupt() { stop_on_request(); }

// The common prologue: interrupt poll, start-up and window checks, viewport.
const Window* prologue(const char* name, int n) {
    poll_interrupt();
    if (!g().initialised) {
        error(std::string(name) + ": Grafic-System ist nicht initialisiert");
        return nullptr;
    }
    if (n < 0 || n >= kWindowCount) {
        error(format("%s: Window_Index (%d) - Out of Range", name, n));
        return nullptr;
    }
    const Window& w = g().windows[static_cast<std::size_t>(n)];
    if (!w.defined) {
        error(format("%s: Uninitialized Window: %d", name, n));
        return nullptr;
    }
    // The paint view is set to the window's rectangle. Callers still add the window origin to
    // their own coordinates.
    paint::view(w.x1, w.y1, w.x2, w.y2);
    return &w;
}

// The colour must be set before the rectangle, because paint::rect uses the current colour.
void fill(int x1, int y1, int x2, int y2, int colour) {
    paint::colour(colour);
    paint::rect(x1, y1, x2, y2);
}

// The environment variable, when it holds three integers, replaces the default red, green and
// blue. With fewer than three, for example "10 20", all three defaults stay. The slot is returned
// so the caller can store it in the matching global colour index.
int env_colour_slot(int slot, const char* variable, int r, int gr, int b) {
    if (const char* v = std::getenv(variable)) {
        int a = 0, c = 0, d = 0;
        if (std::sscanf(v, "%d%d%d", &a, &c, &d) == 3) {
            r = a;
            gr = c;
            b = d;
        }
    }
    vw::pxSCR_(slot, r, gr, b);
    return slot;
}

// Uses processor time from std::clock, not wall time. For example, 2 500 000 ticks at 1 000 000
// per second give 2500 ms.
long clock_ms() { return static_cast<long>(std::clock() * 1000.0 / CLOCKS_PER_SEC); }

// The arrow's top-left corner lies 8 pixels up and left of the stored button point, and the
// rectangle is inclusive (x1 to x1 + 13). The view is widened to the whole screen because button
// points are screen coordinates. Slots 13 and 14 are the colours set from SUNNY.CI and DARK.CI in
// XINITS; the body colour depends on the button state.
void draw_button(const BusyButton& b, int body_colour) {
    const ArrowLayers& l = arrow_layers();
    const int x1 = b.x - 8, y1 = b.y - 8, x2 = x1 + kArrowWidth - 1, y2 = y1 + kArrowHeight - 1;
    paint::view(0, 0, g().width - 1, g().height - 1);
    paint::colour(13);
    paint::mask(x1, y1, x2, y2, l.lit);
    paint::colour(14);
    paint::mask(x1, y1, x2, y2, l.shaded);
    paint::colour(body_colour);
    paint::mask(x1, y1, x2, y2, l.body);
}

// Reads every pending key; the interrupt key (code 3) or a pending request stops the run.
void drain_keys() {
    bool interrupt_key = false;
    for (int key = vw::hitkey_(); key >= 0; key = vw::hitkey_()) {
        if (key == 3) interrupt_key = true;
    }
    if (interrupt_key || interrupt_requests() != 0) signal_handler(RunSignal::interrupt, 0);
}

// Returns null after reporting `message` when the number is outside 0..kBusyButtonCount-1.
BusyButton* button_or_error(int button, const char* message) {
    if (button < 0 || button >= kBusyButtonCount) {
        error(message);
        return nullptr;
    }
    return &g().buttons[static_cast<std::size_t>(button)];
}

}  // namespace

WorldScale& world_scale() { return g().world; }
bool graphics_initialised() { return g().initialised; }
// Out-of-range numbers are clamped instead of rejected: n = -5 returns window 0, and a too-large n
// returns the last window.
const Window& graphics_window(int n) {
    return g().windows[static_cast<std::size_t>(std::clamp(n, 0, kWindowCount - 1))];
}
const BusyButton& busy_button(int n) {
    return g().buttons[static_cast<std::size_t>(std::clamp(n, 0, kBusyButtonCount - 1))];
}
int polygon_size() { return g().points; }
// The index is clamped to 0..31, like graphics_window.
const unsigned char* symbol_rows(int s) { return kSymbols[std::clamp(s, 0, 31)]; }

void hand_stdio() { kvx::KVXSetStdioFctPtr_(nullptr, nullptr); }

// pxInfo_ is asked twice: first with mode 0 to learn the current mode, then with that mode to get
// its pixel size. XINITS reads that size from _NPIXEL_X and _NPIXEL_Y right after this call.
void start_graphics_server(int debug) {
    const int connection = kvx::Init_Server_Application_(debug);
    g().server_started = true;
    vw::PxInfo info;
    vw::pxInfo_(0, &info);
    vw::pxInfo_(info.mode, &info);
    vw::_NPIXEL_X = info.width;
    vw::_NPIXEL_Y = info.height;
    kvx::initDOSCritErr_(connection);
}

// Does nothing before XINITS. Recording is settled before the kept pictures are cleared, and the
// server is only exited when this run started it.
void end_graphics_server() {
    if (!g().initialised) return;
    settle_recording();
    for (KeptPicture& k : g().kept) k = KeptPicture{};
    if (g().server_started) kvx::Exit_Server_Application_();
    g().server_started = false;
    g().initialised = false;
}

// A second call does not restart anything: it reports an error and returns the current size and
// kBusyInterval, just like a first call. The debug flag is fixed before the server starts, because
// the server start-up receives it.
int XINITS(int& width, int& height) {
    settle_recording();
    Graphics& s = g();
    if (s.initialised) {
        error("XINITS: Grafic-System ist bereits initialisiert");
        width = s.width;
        height = s.height;
        return kBusyInterval;
    }
    hand_stdio();
    s.debug = std::getenv("VIRIVAZ") != nullptr;
    start_graphics_server(s.debug ? 1 : 0);
    s.width = vw::_NPIXEL_X;
    s.height = vw::_NPIXEL_Y;
    vw::_MENUE_SHAD_CI = env_colour_slot(12, "SHADOW.CI", 97, 76, 52);
    // Windows and kept pictures are reset before window 0 is defined. Window 0 covers the whole
    // screen and is filled with the colour of KVX index -6.
    for (Window& w : s.windows) w = Window{};
    for (KeptPicture& k : s.kept) k = KeptPicture{};
    Window& screen = s.windows[0];
    screen.defined = true;
    screen.type = 0;
    screen.x2 = s.width - 1;
    screen.y2 = s.height - 1;
    screen.colour = kvx::GetKVXColor_(-6);
    kvx::KVXSetFrameTitle_(kvx::CurOb_Basicname_());
    vw::pxView_(0, 0, screen.x2, screen.y2);
    fill(0, 0, screen.x2, screen.y2, screen.colour);
    vw::_BUTTON_CI = env_colour_slot(10, "BUTTON.CI", 177, 139, 95);
    vw::_MENUE_CI = env_colour_slot(11, "MENUE.CI", 148, 116, 79);
    vw::_MENUE_SUN_CI = env_colour_slot(13, "SUNNY.CI", 229, 175, 113);
    vw::_MENUE_LIN_CI = env_colour_slot(14, "DARK.CI", 46, 36, 24);
    // Palette slot 0 is set to black and slot 15 to yellow; their global indices are set to match.
    vw::pxSCR_(0, 0, 0, 0);
    vw::_BLACK_CI = 0;
    vw::pxSCR_(15, 230, 230, 0);
    vw::_YELLOW_CI = 15;
    for (BusyButton& b : s.buttons) b = BusyButton{};
    s.points = 0;
    s.initialised = true;
    width = s.width;
    height = s.height;
    return kBusyInterval;
}

// Only windows 1..20 can be defined here; window 0 is the screen defined by XINITS. Corners are
// clamped to 1..width-2 (and 1..height-2) so the one-pixel frame drawn at x1 - 1 and x2 + 1 stays
// on screen. For example, with a width of 640, x2 = 700 becomes 638 and the frame falls on 639.
// Reversed corners are swapped.
void XINITW(int n, int type, int x1, int y1, int x2, int y2, int colour, int save) {
    poll_interrupt();
    settle_recording();
    Graphics& s = g();
    if (!s.initialised) return error("XINITW: Grafikfunktionen nicht initialsiert");
    if (n < 1 || n > 20) return error("XINITW: Window-Nr. out of Range (<1 or >20)");
    Window& w = s.windows[static_cast<std::size_t>(n)];
    if (w.defined) return error("XINITW: Window ist bereits definiert");
    if (type < 1 || type > 3) return error("XINITW: nicht definierter Window-Typ");
    auto cx = [&](int x) { return std::clamp(x, 1, std::max(1, s.width - 2)); };
    auto cy = [&](int y) { return std::clamp(y, 1, std::max(1, s.height - 2)); };
    x1 = cx(x1);
    x2 = cx(x2);
    y1 = cy(y1);
    y2 = cy(y2);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // The saved rectangle includes the frame line and is taken before anything is painted.
    if (save != 0) vw::Save_Screen_Rectangle_(x1 - 1, y1 - 1, x2 + 1, y2 + 1);
    vw::pxView_(0, 0, s.width - 1, s.height - 1);
    // Types 1 and 2 swap the two frame colours. Type 1 fills with KVX colour -1 instead of
    // `colour`, and type 3 paints nothing. All three types store `colour` as the window colour
    // that XCLW uses.
    if (type == 1 || type == 2) {
        const int top_left = kvx::GetKVXColor_(type == 1 ? -2 : -3);
        const int bottom_right = kvx::GetKVXColor_(type == 1 ? -3 : -2);
        fill(x1, y1, x2, y2, type == 1 ? kvx::GetKVXColor_(-1) : colour);
        vw::pxFgc_(top_left);
        vw::pxLine_(x1 - 1, y1 - 1, x2 + 1, y1 - 1);
        vw::pxLine_(x1 - 1, y1 - 1, x1 - 1, y2 + 1);
        vw::pxFgc_(bottom_right);
        vw::pxLine_(x1 - 1, y2 + 1, x2 + 1, y2 + 1);
        vw::pxLine_(x2 + 1, y1 - 1, x2 + 1, y2 + 1);
    }
    w = Window{true, type, x1, y1, x2, y2, save != 0, colour};
    // A newly defined window starts without a kept picture.
    s.kept[static_cast<std::size_t>(n)] = KeptPicture{};
}

void XCLW(int n, int mode) {
    const Window* w = prologue("XCLW", n);
    if (!w) return;
    if (mode == 0) return fill(w->x1, w->y1, w->x2, w->y2, w->colour);
    paint::colour(w->colour);
    for (int i = 0; i < 15; ++i) {
        for (int y = w->y1 + i; y <= w->y2; y += 15) paint::line(w->x1, y, w->x2, y);
        for (int x = w->x1 + i; x <= w->x2; x += 15) paint::line(x, w->y1, x, w->y2);
    }
}

// Only palette slots 0..9 can be changed here. The initialisation check comes before the range
// check, and recording is settled before the palette changes.
void XCOLOR(int slot, int red, int green, int blue) {
    if (!g().initialised) return error("XCOLOR: Grafikfunktionen nicht initialsiert");
    if (slot < 0 || slot > 9) return error("XCOLOR: Color-Index out of Range (<1 or >10)");
    settle_recording();
    vw::pxSCR_(slot, red, green, blue);
}

// Sets slots 1..9; slot 0 keeps the black set by XINITS.
void default_colours() {
    constexpr int colours[9][3] = {{30, 30, 30}, {255, 255, 0}, {0, 255, 255}, {60, 60, 60},   {120, 120, 120},
                                   {255, 0, 0},  {0, 255, 0},   {0, 0, 255},   {255, 251, 240}};
    for (int i = 0; i < 9; ++i) XCOLOR(i + 1, colours[i][0], colours[i][1], colours[i][2]);
}

// Coordinates are relative to the window and are offset by its top-left corner.
void XLINE(int n, int colour, int x1, int y1, int x2, int y2) {
    const Window* w = prologue("XLINE", n);
    if (!w) return;
    paint::colour(colour);
    paint::line(x1 + w->x1, y1 + w->y1, x2 + w->x1, y2 + w->y1);
}

void XSYMB(int n, int colour, int symbol, int x, int y) {
    const Window* w = prologue("XSYMB", n);
    if (!w) return;
    if (symbol < 0 || symbol > 31) return error("XSYMB: Symbol-Number out of Range");
    paint::colour(colour);
    const int cx = x + w->x1, cy = y + w->y1;
    paint::mask(cx - 3, cy - 3, cx + 3, cy + 3, kSymbols[symbol]);
}

// Starts a new point list with one point. XDFPLY appends to it, and XDRPLY and XFIPLY read it. The
// list is shared by all windows and is kept after drawing, so it can be drawn again.
void start_polygon(int x, int y) {
    g().xs[0] = x;
    g().ys[0] = y;
    g().points = 1;
}

// Once kPolygonPoints points are stored, further points are reported and dropped.
void XDFPLY(int x, int y) {
    Graphics& s = g();
    if (s.points >= kPolygonPoints) return error("XDFPLY: Zu viele Punkte im Polygonzug");
    s.xs[s.points] = x;
    s.ys[s.points] = y;
    ++s.points;
}

// The outline is closed: for the last point, j wraps to 0. A single point gives one zero-length
// line.
void XDRPLY(int n, int colour) {
    const Window* w = prologue("XDRPLY", n);
    if (!w) return;
    Graphics& s = g();
    if (s.points == 0) return error("XDRPLY: Es ist kein Polygonzug definiert");
    paint::colour(colour);
    for (int i = 0; i < s.points; ++i) {
        const int j = (i + 1) % s.points;
        paint::line(s.xs[i] + w->x1, s.ys[i] + w->y1, s.xs[j] + w->x1, s.ys[j] + w->y1);
    }
}

// The points are copied into local arrays with the window offset added, so the stored list stays
// relative to the window.
void XFIPLY(int n, int colour) {
    const Window* w = prologue("XFIPLY", n);
    if (!w) return;
    Graphics& s = g();
    if (s.points == 0) return error("XFIPLY: Es ist kein Polygonzug definiert");
    int xs[kPolygonPoints], ys[kPolygonPoints];
    for (int i = 0; i < s.points; ++i) {
        xs[i] = s.xs[i] + w->x1;
        ys[i] = s.ys[i] + w->y1;
    }
    paint::colour(colour);
    paint::fill(s.points, xs, ys);
}

namespace {

// Font numbers of 4096 and above are checked with 4096 removed, but paint::font still gets the
// full value. For example, 4097 passes as base 1. The text is converted by common::cp850 before
// painting.
void draw_text(const char* name, int n, int font, int colour, int x, int y, std::string_view utf8) {
    const Window* w = prologue(name, n);
    if (!w) return;
    const int base = font >= 4096 ? font - 4096 : font;
    if (base < 0 || base > 2) return error(std::string(name) + ": unknown Font-Number");
    const std::string text = common::cp850(utf8);
    paint::colour(colour);
    paint::font(font);
    paint::text(x + w->x1, y + w->y1, text);
}

}  // namespace

void XTEXT(int n, int font, int colour, int x, int y, std::string_view text) {
    draw_text("XTEXT", n, font, colour, x, y, text);
}

// The number is written in decimal by std::to_string.
void XNUMB(int n, int font, int colour, int x, int y, int value) {
    draw_text("XNUMB", n, font, colour, x, y, std::to_string(value));
}

// The colour-13 text is drawn first and the colour-14 copy one pixel up and left over it, so the
// second copy covers the first where they overlap.
void draw_embossed_text(int n, int font, int x, int y, std::string_view text) {
    XTEXT(n, font, 13, x, y, text);
    XTEXT(n, font, 14, x - 1, y - 1, text);
}

// Returns 0 when the window check fails or the entry is outside 0..9, and 1 otherwise. The view is
// then widened to the whole screen, and x and y are used as screen coordinates without the window
// offset.
int XLOGO(int n, int entry, int x, int y) {
    if (!prologue("XLOGO", n)) return 0;
    settle_recording();
    if (entry < 0 || entry > 9) return 0;
    vw::pxView_(0, 0, g().width - 1, g().height - 1);
    if (entry == 0) {
        vw::pxDrawTransparentDIB_(kLogos[0], x, y, x + 80, y + 57, 192, 192, 192);
        return 1;
    }
    Graphics& s = g();
    // The four logo colours are resolved to the nearest palette indices only once per
    // initialisation of this state and cached. They are loaded into RPC colours 0..3 on every
    // call.
    if (!s.logo_colours_set) {
        constexpr int rgb[4][3] = {{33, 33, 40}, {80, 80, 95}, {145, 145, 170}, {190, 190, 220}};
        for (int i = 0; i < 4; ++i) s.logo_colours[i] = vw::Nearest_Color_Index_(rgb[i][0], rgb[i][1], rgb[i][2]);
        s.logo_colours_set = true;
    }
    for (int i = 0; i < 4; ++i) vw::Set_RPC_Color_(i, s.logo_colours[i]);
    vw::Draw_RPC_File_(kLogos[entry], x, y);
    return 1;
}

// The stored point is the window-relative point plus 10, offset by the window origin. After the -8
// in draw_button, the arrow therefore starts 2 pixels right of and below the given point.
void XDEFBB(int n, int button, int x, int y) {
    const Window* w = prologue("XDEFBB", n);
    if (!w) return;
    BusyButton* b = button_or_error(button, "XDEFBB: Busy_Button_Number out of Range (<0 or >19)");
    if (!b) return;
    *b = BusyButton{x + 10 + w->x1, y + 10 + w->y1, ButtonState::defined, 0};
    draw_button(*b, vw::_BUTTON_CI);
    drain_keys();
}

// Allowed from the defined or running state. It restarts the service clock one interval ahead and
// redraws the body in colour 6.
void XINIBB(int button, int, int) {
    BusyButton* b = button_or_error(button, "XINIBB: Busy-Button-Number out of Range (<0 or >19)");
    if (!b) return;
    if (b->state == ButtonState::free) return error("XINIBB: Busy-Button nicht definiert");
    b->state = ButtonState::running;
    b->next_service = clock_ms() + kBusyInterval;
    if (g().initialised) draw_button(*b, 6);
    drain_keys();
}

// Only a running button can be ended. It goes back to `free`, not `defined`, so XINIBB refuses it
// until XDEFBB defines it again.
void XEXIBB(int button) {
    BusyButton* b = button_or_error(button, "XEXIBB: Busy-Button-Number out of Range (<0 or >19)");
    if (!b) return;
    if (b->state != ButtonState::running) return error("XEXIBB: wrong Busy-Button Status");
    b->state = ButtonState::free;
    if (g().initialised) draw_button(*b, vw::_YELLOW_CI);
    drain_keys();
}

// Reports a free or not-yet-running button. Otherwise it does nothing until the service time has
// come, and then only moves the time one interval on.
void XSHWBB(int button, int) {
    BusyButton* b = button_or_error(button, "XSHWBB: Busy-Button-Number out of Range (<0 or >19)");
    if (!b) return;
    if (b->state == ButtonState::free)
        return error(format("%s: Busy-Button (%d) ist nicht definiert", "XSHWBB", button));
    if (b->state != ButtonState::running)
        return error(format("%s: Busy-Button (%d) ist nicht initialisiert", "XSHWBB", button));
    const long now = clock_ms();
    if (now < b->next_service) return;
    // The status windows start their buttons with a total of 0: nothing changes on screen.
    b->next_service = now + kBusyInterval;
}

// The pause lets a person at the desktop see a step of the status screen before the next one
// is drawn. Our screen is a software screen that nobody watches while it is drawn (snapshots are
// taken at every flush, whatever the pause), so the running buttons are serviced once and the
// run goes on: a busy wait of the process clock would only burn the run's time, 1.4 s per
// conversion.
void wait_spinning(int hundredths) {
    // Any positive value gives the same single pass over the running buttons; the length of the
    // pause is not otherwise used.
    if (hundredths <= 0) return;
    for (int i = 0; i < kBusyButtonCount; ++i) {
        if (g().buttons[static_cast<std::size_t>(i)].state == ButtonState::running) XSHWBB(i, 0);
    }
}

// Copies the window together with its one-pixel frame. Returns 0 on success, and -1 when the
// window check fails or the copy fails.
int save_window_screen(int n) {
    const Window* w = prologue("save_window_screen", n);
    if (!w) return -1;
    settle_recording();
    return vw::Copy_Screen_Rectangle_(w->x1 - 1, w->y1 - 1, w->x2 + 1, w->y2 + 1) == 0 ? 0 : -1;
}

// Pastes back the same rectangle as save_window_screen, frame included, with the same 0 / -1
// result.
int XRSTO(int n) {
    const Window* w = prologue("XRSTO", n);
    if (!w) return -1;
    settle_recording();
    return vw::Paste_Screen_Rectangle_(w->x1 - 1, w->y1 - 1, w->x2 + 1, w->y2 + 1) == 0 ? 0 : -1;
}

void XFLUSH() {
    if (!g().initialised) return error("XFLUSH: Grafic-System ist nicht initialisiert");
    paint::flush();
}

// Numbers outside 1..10 leave the scale unchanged. The scale is the smaller of the two ratios, so
// the whole extent fits the box, and an extent under 0.001 counts as zero. For example, dx = 10,
// dz = 5, W = 400, H = 300 give min(40, 60) = 40; with dx = dz = 5 the scale is 60 and ox = x0 +
// 50, centring horizontally.
void set_world_scale(int n) {
    if (n < 1 || n > 10) return;
    WorldScale& w = g().world;
    const float dx = w.xmax - w.xmin;
    const float dz = w.zmax - w.zmin;
    const float W = w.width[n], H = w.height[n];
    const bool has_x = std::abs(dx) >= 0.001f, has_z = std::abs(dz) >= 0.001f;
    if (has_x && has_z)
        w.scale = std::min(W / dx, H / dz);
    else if (has_x)
        w.scale = W / dx;
    else if (has_z)
        w.scale = H / dz;
    else
        w.scale = 1.0f;
    w.ox = static_cast<int>(w.x0[n] + 0.5f * (W - w.scale * dx));
    // The vertical origin is the bottom edge of the box, so the extent is not centred vertically.
    // Both origins are truncated to int.
    w.oy = static_cast<int>(w.y0[n] + H);
}

// The world z axis points up and pixel y points down; zmin maps to row oy. With scale 60 and z =
// zmin + 5, py = oy - 300.
void world_to_pixel(float x, float z, int& px, int& py) {
    const WorldScale& w = g().world;
    px = static_cast<int>((x - w.xmin) * w.scale + static_cast<float>(w.ox));
    py = static_cast<int>(static_cast<float>(w.oy) - (z - w.zmin) * w.scale);
}

// Does nothing outside debug mode. Before XINITS it falls back to the server's pixel size. A band
// from 15 pixels above to 10 below the screen's middle is saved, filled with the message, and
// restored after getkey_.
void report_graphics_error(std::string_view text) {
    if (!debug_mode()) return;
    settle_recording();
    const int width = g().width > 0 ? g().width : vw::_NPIXEL_X;
    const int height = g().height > 0 ? g().height : vw::_NPIXEL_Y;
    const int y1 = height / 2 - 15, y2 = height / 2 + 10;
    vw::Save_Screen_Rectangle_(0, y1, width - 1, y2);
    vw::pxView_(0, 0, width - 1, height - 1);
    fill(0, y1, width - 1, y2, kvx::GetKVXColor_(-2));
    vw::pxFgc_(kvx::GetKVXColor_(-3));
    const std::string bytes = common::cp850(text);
    vw::pxText_(20, y1 + 8, bytes.c_str(), static_cast<int>(bytes.size()));
    vw::getkey_();  // returns at once here: a run without a terminal never waits
    vw::Restore_Screen_Rectangle_(0, y1, width - 1, y2);
}

}  // namespace calc::run::screen
