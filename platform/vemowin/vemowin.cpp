/*
 * Draws the library's screen calls onto the software screen of platform::screen. It keeps each
 * session's own state in Session::Drawing, reached through the bound session: a copy of the
 * palette, pending keys, the trace file, the font stack, the picture colour map, the buffer mode
 * and the picture caches. A drawing call first appends a trace line when tracing is on, then
 * forwards to platform::screen. Font calls rewrite the global _RFONT_ metrics. pxQTxX_ and the
 * aligned-text calls read those metrics, so text widths follow the last Set, Push or Pop. Pictures
 * are looked up by name at every draw but read only once per absolute path.
 */
#include "platform/vemowin/vemowin.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/entry.h"
#include "platform/screen/entry.h"
#include "platform/vemowin/session.h"

namespace platform::vemowin {

int _BLACK_CI = 0, _YELLOW_CI = 15, _BUTTON_CI = 10, _MENUE_CI = 11, _MENUE_SUN_CI = 13, _MENUE_LIN_CI = 14,
    _MENUE_SHAD_CI = 12;
int _NPIXEL_X = 0, _NPIXEL_Y = 0;
// These are the metrics of raster font 0 (8 x 14, space 1), the first entry of kRasterFonts, so
// text widths are right before any font call.
int _RFONT_WIDTH = 8, _RFONT_HEIGHT = 14, _RFONT_SPACE = 1;

// The drawing state of a session: its palette, the keys waiting, the draw trace, the raster
// fonts pushed, the colours of a picture's palette and the buffer mode.
struct Session::Drawing {
    // RGB values set through pxSCR_, slot by slot; a slot never set stays {0, 0, 0} and so counts
    // as black in Nearest_Color_Index_.
    int palette[256][3] = {};
    // push_key appends at the back and hitkey_ takes from the front, so keys come out in the order
    // they were pushed.
    std::deque<int> keys;
    // Read when the session is made (and at read_draw_trace_variable), not at every call.
    common::EnvironmentFile trace{"PLANEFRAME_DRAW_TRACE", common::EnvironmentFile::Reading::when_asked};
    // Starts with font 0 so back() always has an entry; Pop_RFont_ never removes the last one.
    std::vector<int> font_stack{0};
    // Indexed by picture colour; -1 marks a colour that has not been set.
    std::vector<int> rpc_colours;  // as set by Set_RPC_Color_
    int buffer_mode = 0;
    // The pictures read so far, by the path they were found at (nullopt: unreadable). They are
    // the installation's own files, which no run changes, so a picture read once draws the same
    // as one read again; a name is still looked up at every draw, so a changed picture folder or
    // working folder finds its own file.
    std::map<std::string, std::optional<platform::screen::Picture>> bitmaps, indexed_pictures;
};

// Each session starts with an all-zero palette, no keys, the font stack {0}, no RPC colours and
// buffer mode 0.
std::shared_ptr<Session::Drawing> Session::new_drawing() { return std::make_shared<Drawing>(); }

namespace {

using Screen = Session::Drawing;

// Every state lookup goes through the session bound at the time of the call, so palette, keys and
// fonts follow whichever session is bound.
Screen& screen() { return bound_session().drawing(); }

// Whether the calls are traced; the lines are only built then.
bool tracing() { return screen().trace.file() != nullptr; }

// Flushing after each line lets a test read every call so far from the file, even while the run
// goes on.
void trace(const std::string& line) {
    std::FILE* file = screen().trace.file();
    if (!file) return;
    std::fprintf(file, "%s\n", line.c_str());
    std::fflush(file);
}

// Each value gets a leading space, e.g. {1, -2} gives " 1 -2", so "pxLine_" + ints(...) reads
// "pxLine_ 1 -2 ...".
std::string ints(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) {
        out += ' ';
        out += std::to_string(v);
    }
    return out;
}

}  // namespace

void read_draw_trace_variable() { screen().trace.read_variable(); }

void trace_mark(const std::string& line) { trace(line); }

// The call is traced even when info is null; mode echoes `which`, and colours is always 256.
void pxInfo_(int which, PxInfo* info) {
    if (tracing()) trace("pxInfo_" + ints({which}));
    if (!info) return;
    info->mode = which;
    info->width = platform::screen::width();
    info->height = platform::screen::height();
    info->colours = 256;
}

void pxSCR_(int slot, int red, int green, int blue) {
    if (tracing()) trace("pxSCR_" + ints({slot, red, green, blue}));
    // A slot outside 0..255 is still traced, but neither the palette copy nor the screen changes.
    if (slot < 0 || slot > 255) return;
    screen().palette[slot][0] = red;
    screen().palette[slot][1] = green;
    screen().palette[slot][2] = blue;
    platform::screen::set_palette(slot, red, green, blue);
}

// Searches all 256 slots for the smallest squared RGB distance; only a strictly smaller distance
// replaces the best, so ties go to the lowest slot. For example, with slot 5 at (255,255,255) and
// all other slots black, (200,200,200) is 3*55² = 9075 from slot 5 and 120000 from black, so the
// result is 5.
int Nearest_Color_Index_(int red, int green, int blue) {
    int best = 0;
    long best_distance = -1;
    for (int i = 0; i < 256; ++i) {
        const int* c = screen().palette[i];
        const long d =
            long(c[0] - red) * (c[0] - red) + long(c[1] - green) * (c[1] - green) + long(c[2] - blue) * (c[2] - blue);
        if (best_distance < 0 || d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    if (tracing()) trace("Nearest_Color_Index_" + ints({red, green, blue, best}));
    return best;
}

void pxView_(int x1, int y1, int x2, int y2) {
    if (tracing()) trace("pxView_" + ints({x1, y1, x2, y2}));
    platform::screen::set_viewport(x1, y1, x2, y2);
}
void pxFgc_(int colour) {
    if (tracing()) trace("pxFgc_" + ints({colour}));
    platform::screen::set_colour(colour);
}
void pxLine_(int x1, int y1, int x2, int y2) {
    if (tracing()) trace("pxLine_" + ints({x1, y1, x2, y2}));
    platform::screen::line(x1, y1, x2, y2);
}
void pxRect_(int x1, int y1, int x2, int y2) {
    if (tracing()) trace("pxRect_" + ints({x1, y1, x2, y2}));
    platform::screen::fill_rect(x1, y1, x2, y2);
}

// With null xs or ys, or a count of 0 or less, nothing is drawn, but the call is still traced with
// its count and mode.
void pxFill_(int count, const int* xs, const int* ys, int mode) {
    if (tracing()) {
        std::string line = "pxFill_" + ints({count});
        for (int i = 0; xs && ys && i < count; ++i) line += ints({xs[i], ys[i]});
        trace(line + ints({mode}));
    }
    if (xs && ys && count > 0)
        platform::screen::fill_polygon(std::vector<int>(xs, xs + count), std::vector<int>(ys, ys + count));
}

void pxMask_(int x1, int y1, int x2, int y2, const unsigned char* rows, int mode) {
    if (tracing()) {
        std::string line = "pxMask_" + ints({x1, y1, x2, y2});
        char hex[4];
        // One bit per pixel, rows padded to whole bytes.
        const int n = (y2 - y1 + 1) * ((x2 - x1 + 1 + 7) / 8);
        // At most the first 256 mask bytes appear in the trace line.
        for (int i = 0; rows && i < n && i < 256; ++i) {
            std::snprintf(hex, sizeof hex, " %02X", rows[i]);
            line += hex;
        }
        trace(line + ints({mode}));
    }
    platform::screen::mask(x1, y1, x2, y2, rows);
}

void pxSFnt_(int font) {
    if (tracing()) trace("pxSFnt_" + ints({font}));
    platform::screen::set_font(font);
}

// Exactly `length` bytes are taken, whatever a terminator says; a null text or a length of 0 or
// less gives an empty text.
void pxText_(int x, int y, const char* text, int length) {
    std::string t = text ? std::string(text, static_cast<std::size_t>(length > 0 ? length : 0)) : std::string();
    if (tracing()) trace("pxText_" + ints({x, y}) + " \"" + t + "\"");
    platform::screen::text(x, y, t);
}

namespace {

struct RasterFont {
    int font, width, height, space;
};
// A font not listed here keeps the previous metrics but is still passed to set_font.
constexpr RasterFont kRasterFonts[] = {{0, 8, 14, 1}, {2, 6, 10, 1}, {4096, 5, 8, 1}};

std::vector<int>& font_stack() { return screen().font_stack; }

void select_raster_font(int font) {
    for (const auto& f : kRasterFonts)
        if (f.font == font) {
            _RFONT_WIDTH = f.width;
            _RFONT_HEIGHT = f.height;
            _RFONT_SPACE = f.space;
        }
    platform::screen::set_font(font);
}

}  // namespace

// Replaces the top entry, so a later Pop_RFont_ returns to the font below it, not to the one
// replaced.
void Set_RFont_(int font) {
    font_stack().back() = font;
    select_raster_font(font);
}
void Push_RFont_(int font) {
    font_stack().push_back(font);
    select_raster_font(font);
}
// With a single entry left, nothing is popped and that font is selected again.
void Pop_RFont_() {
    if (font_stack().size() > 1) font_stack().pop_back();
    select_raster_font(font_stack().back());
}
// For example, "abc" in font 0 measures 3 * (8 + 1) = 27; bytes are counted up to the terminator,
// and a null text measures 0.
int pxQTxX_(const char* text) {
    const int n = text ? static_cast<int>(std::string(text).size()) : 0;
    return n * (_RFONT_WIDTH + _RFONT_SPACE);
}

void pxFlsh_() {
    if (tracing()) trace("pxFlsh_");
    platform::screen::flush();
}

void Save_Screen_Rectangle_(int x1, int y1, int x2, int y2) {
    if (tracing()) trace("Save_Screen_Rectangle_" + ints({x1, y1, x2, y2}));
    platform::screen::save_rect(x1, y1, x2, y2);
}
void Restore_Screen_Rectangle_(int x1, int y1, int x2, int y2) {
    if (tracing()) trace("Restore_Screen_Rectangle_" + ints({x1, y1, x2, y2}));
    platform::screen::restore_rect(x1, y1, x2, y2);
}
// Saves just as Save_Screen_Rectangle_ does and always reports 0.
int Copy_Screen_Rectangle_(int x1, int y1, int x2, int y2) {
    if (tracing()) trace("Copy_Screen_Rectangle_" + ints({x1, y1, x2, y2}));
    platform::screen::save_rect(x1, y1, x2, y2);
    return 0;
}
int Paste_Screen_Rectangle_(int x1, int y1, int x2, int y2) {
    if (tracing()) trace("Paste_Screen_Rectangle_" + ints({x1, y1, x2, y2}));
    // Reports -1 when restore_rect cannot restore the rectangle.
    return platform::screen::restore_rect(x1, y1, x2, y2) ? 0 : -1;
}

namespace {

// Colours of an RPC picture's first palette entries, as set by Set_RPC_Color_.
std::vector<int>& rpc_colours() { return screen().rpc_colours; }

// A missing RPC picture has no size of its own, so its frame takes this fixed size.
constexpr int kMissingPictureWidth = 64, kMissingPictureHeight = 40;

// The picture `name` as `read` delivers it from its file, each file read at its first use only;
// nullopt when no file of that name is found or it cannot be read.
template <typename Read>
std::optional<platform::screen::Picture> cached_picture(
    std::map<std::string, std::optional<platform::screen::Picture>>& cache, const std::string& name, Read read) {
    // The name is resolved on every call so that changed folders take effect; only the reading of
    // a file is cached.
    const auto found = platform::screen::find_picture(name);
    if (!found) return std::nullopt;
    std::error_code error;
    const std::string path = std::filesystem::absolute(*found, error).string();
    // When no absolute path can be formed, the file is read without caching.
    if (error) return read(*found);
    auto it = cache.find(path);
    // A failed read is cached as nullopt too, so an unreadable file is not read again.
    if (it == cache.end()) it = cache.emplace(path, read(*found)).first;
    // The optional is returned by value, so the caller may change its copy without touching the
    // cache.
    return it->second;
}

}  // namespace

void Draw_RPC_File_(const char* file, int x, int y) {
    const std::string name = file ? file : "";
    if (tracing()) trace("Draw_RPC_File_ " + name + ints({x, y}));
    // A copy: the picture colours are mapped in it.
    auto picture = cached_picture(screen().indexed_pictures, name, platform::screen::read_indexed_png);
    if (!picture) {
        platform::screen::draw_missing_picture(x, y, kMissingPictureWidth, kMissingPictureHeight, name);
        return;
    }
    // A pixel whose palette index has a set entry (>= 0) takes the screen palette colour of that
    // slot at draw time; other pixels keep the PNG's colour. After Set_RPC_Color_(1, 15), pixels
    // of index 1 draw in slot 15's current colour.
    const std::vector<int>& set = rpc_colours();
    for (std::size_t i = 0; i < picture->pixels.size(); ++i) {
        const unsigned index = picture->indices[i];
        if (index < set.size() && set[index] >= 0) picture->pixels[i] = platform::screen::palette(set[index]);
    }
    platform::screen::draw_picture(x, y, *picture);
}

void Set_RPC_Color_(int picture_colour, int palette_index) {
    if (tracing()) trace("Set_RPC_Color_" + ints({picture_colour, palette_index}));
    if (picture_colour < 0 || picture_colour > 255) return;
    std::vector<int>& set = rpc_colours();
    // Grows with -1 gaps, e.g. setting colour 3 on an empty map gives {-1, -1, -1, index}, leaving
    // colours 0..2 unset.
    if (set.size() <= static_cast<std::size_t>(picture_colour))
        set.resize(static_cast<std::size_t>(picture_colour) + 1, -1);
    // A negative palette_index leaves the colour unmapped again, because Draw_RPC_File_ skips
    // entries below 0.
    set[static_cast<std::size_t>(picture_colour)] = palette_index;
}

void pxDrawTransparentDIB_(const char* file, int x1, int y1, int x2, int y2, int red, int green, int blue) {
    const std::string name = file ? file : "";
    if (tracing()) trace("pxDrawTransparentDIB_ " + name + ints({x1, y1, x2, y2, red, green, blue}));
    const auto picture = cached_picture(screen().bitmaps, name, platform::screen::read_bmp);
    if (!picture) {
        // The frame of a missing bitmap covers the requested rectangle; a bitmap that is found is
        // drawn from (x1, y1) at its own size.
        platform::screen::draw_missing_picture(x1, y1, x2 - x1 + 1, y2 - y1 + 1, name);
        return;
    }
    platform::screen::draw_picture(
        x1, y1, *picture,
        platform::screen::Rgb{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                              static_cast<std::uint8_t>(blue)});
}

int pxSBop_(int operation) {
    if (tracing()) trace("pxSBop_" + ints({operation}));
    // Any operation other than kRasterXor selects copy.
    const int previous = platform::screen::exclusive_or() ? kRasterXor : kRasterCopy;
    platform::screen::set_exclusive_or(operation == kRasterXor);
    return previous;
}

// The mode is only kept and reported here; no drawing call in this file reads it.
int pxBuff_(int mode) {
    int& buffer_mode = screen().buffer_mode;
    if (tracing()) trace("pxBuff_" + ints({mode}));
    const int previous = buffer_mode;
    if (mode >= 0) buffer_mode = mode;
    return previous;
}

int pxQFgc_() { return platform::screen::colour(); }

void pxArc_(int x, int y, int radius, double start_degrees, double end_degrees) {
    if (tracing())
        trace("pxArc_" + ints({x, y, radius}) + " " + std::to_string(start_degrees) + " " +
              std::to_string(end_degrees));
    platform::screen::arc(x, y, radius, start_degrees, end_degrees);
}

namespace {

// Alignment = 100 h + 10 v + a digit of no meaning here: h places the text horizontally
// (0 or 1 left end, 2 centre, 3 right end at x), v vertically (0 baseline, 1 middle, 2 top
// at y). The codes 1234 (draw) and 466 (measure) turn the text a quarter upwards, centred on
// the point.
bool turned(int alignment) { return alignment == 1234 || alignment == 466; }

// For example, "abc" in font 0 is 27 wide, so alignment 210 (centre, middle) gives ox = x - 13 and
// oy = y + 7. A turned text gives ox = x + 7 and oy = y + 13 instead.
void aligned_origin(int x, int y, const char* text, int alignment, int* ox, int* oy) {
    const int w = pxQTxX_(text);
    if (turned(alignment)) {
        *ox = x + _RFONT_HEIGHT / 2;
        *oy = y + w / 2;
        return;
    }
    const int horizontal = (alignment / 100) % 10, vertical = (alignment / 10) % 10;
    *ox = horizontal == 2 ? x - w / 2 : horizontal == 3 ? x - w : x;
    *oy = vertical == 1 ? y + _RFONT_HEIGHT / 2 : vertical == 2 ? y + _RFONT_HEIGHT : y;
}

}  // namespace

// Unturned text goes through pxText_, so it is traced as pxText_ at the computed origin; only
// turned text writes a pxBTxt_ line.
void pxBTxt_(int x, int y, const char* text, int alignment) {
    int ox = 0, oy = 0;
    aligned_origin(x, y, text, alignment, &ox, &oy);
    const std::string t = text ? text : "";
    if (!turned(alignment)) {
        pxText_(ox, oy, t.c_str(), static_cast<int>(t.size()));
        return;
    }
    if (tracing()) trace("pxBTxt_" + ints({x, y}) + " \"" + t + "\"" + ints({alignment}));
    platform::screen::text_upwards(ox, oy, t);
}

// The origin is the lower end of the text. For example, "abc" in font 0 with alignment 0 at (10,
// 20) gives the box (10, 7, 36, 20). A turned text is font-height wide and text-width tall, with
// its right and bottom edges at the origin. The result is always 0.
int pxBTxX_(int x, int y, const char* text, int alignment, int* box) {
    int ox = 0, oy = 0;
    aligned_origin(x, y, text, alignment, &ox, &oy);
    if (turned(alignment)) {
        box[0] = ox - _RFONT_HEIGHT + 1;
        box[1] = oy - pxQTxX_(text) + 1;
        box[2] = ox;
        box[3] = oy;
        return 0;
    }
    box[0] = ox;
    box[1] = oy - _RFONT_HEIGHT + 1;
    box[2] = ox + pxQTxX_(text) - 1;
    box[3] = oy;
    return 0;
}

// Returns -1 at once when no key is pending; it never waits.
int hitkey_() {
    Screen& s = screen();
    if (s.keys.empty()) return -1;
    const int key = s.keys.front();
    s.keys.pop_front();
    return key;
}

// An empty queue gives 13, so a wait for a key goes on as if Enter had been pressed.
int getkey_() {
    const int key = hitkey_();
    return key < 0 ? 13 : key;
}

void push_key(int key) { screen().keys.push_back(key); }

}  // namespace platform::vemowin
