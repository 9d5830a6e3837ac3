#include "platform/vemowin/vemowin.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "platform/screen/screen.h"

namespace platform::vemowin {

int _BLACK_CI = 0, _YELLOW_CI = 15, _BUTTON_CI = 10, _MENUE_CI = 11, _MENUE_SUN_CI = 13, _MENUE_LIN_CI = 14,
    _MENUE_SHAD_CI = 12;
int _NPIXEL_X = 0, _NPIXEL_Y = 0;

namespace {

struct Screen {
    int palette[256][3] = {};
    std::deque<int> keys;
    std::FILE* trace = nullptr;
    bool trace_checked = false;
};

Screen& screen() {
    static Screen s;
    return s;
}

void trace(const std::string& line) {
    Screen& s = screen();
    if (!s.trace_checked) {
        s.trace_checked = true;
        const char* name = std::getenv("PLANEFRAME_DRAW_TRACE");
        if (name && *name) s.trace = std::fopen(name, "ab");
    }
    if (!s.trace) return;
    std::fprintf(s.trace, "%s\n", line.c_str());
    std::fflush(s.trace);
}

std::string ints(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) {
        out += ' ';
        out += std::to_string(v);
    }
    return out;
}

}  // namespace

void pxInfo_(int which, PxInfo* info) {
    trace("pxInfo_" + ints({which}));
    if (!info) return;
    info->mode = which;
    info->width = platform::screen::width();
    info->height = platform::screen::height();
    info->colours = 256;
}

void pxSCR_(int slot, int red, int green, int blue) {
    trace("pxSCR_" + ints({slot, red, green, blue}));
    if (slot < 0 || slot > 255) return;
    screen().palette[slot][0] = red;
    screen().palette[slot][1] = green;
    screen().palette[slot][2] = blue;
    platform::screen::set_palette(slot, red, green, blue);
}

int Nearest_Color_Index_(int red, int green, int blue) {
    int best = 0;
    long best_distance = -1;
    for (int i = 0; i < 256; ++i) {
        const int* c = screen().palette[i];
        const long d = long(c[0] - red) * (c[0] - red) + long(c[1] - green) * (c[1] - green) +
                       long(c[2] - blue) * (c[2] - blue);
        if (best_distance < 0 || d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    trace("Nearest_Color_Index_" + ints({red, green, blue, best}));
    return best;
}

void pxView_(int x1, int y1, int x2, int y2) {
    trace("pxView_" + ints({x1, y1, x2, y2}));
    platform::screen::set_viewport(x1, y1, x2, y2);
}
void pxFgc_(int colour) {
    trace("pxFgc_" + ints({colour}));
    platform::screen::set_colour(colour);
}
void pxLine_(int x1, int y1, int x2, int y2) {
    trace("pxLine_" + ints({x1, y1, x2, y2}));
    platform::screen::line(x1, y1, x2, y2);
}
void pxRect_(int x1, int y1, int x2, int y2) {
    trace("pxRect_" + ints({x1, y1, x2, y2}));
    platform::screen::fill_rect(x1, y1, x2, y2);
}

void pxFill_(int count, const int* xs, const int* ys, int mode) {
    std::string line = "pxFill_" + ints({count});
    for (int i = 0; xs && ys && i < count; ++i) line += ints({xs[i], ys[i]});
    trace(line + ints({mode}));
    if (xs && ys && count > 0)
        platform::screen::fill_polygon(std::vector<int>(xs, xs + count), std::vector<int>(ys, ys + count));
}

void pxMask_(int x1, int y1, int x2, int y2, const unsigned char* rows, int mode) {
    std::string line = "pxMask_" + ints({x1, y1, x2, y2});
    char hex[4];
    // One bit per pixel, rows padded to whole bytes.
    const int n = (y2 - y1 + 1) * ((x2 - x1 + 1 + 7) / 8);
    for (int i = 0; rows && i < n && i < 256; ++i) {
        std::snprintf(hex, sizeof hex, " %02X", rows[i]);
        line += hex;
    }
    trace(line + ints({mode}));
    platform::screen::mask(x1, y1, x2, y2, rows);
}

void pxSFnt_(int font) {
    trace("pxSFnt_" + ints({font}));
    platform::screen::set_font(font);
}

void pxText_(int x, int y, const char* text, int length) {
    std::string t = text ? std::string(text, static_cast<std::size_t>(length > 0 ? length : 0)) : std::string();
    trace("pxText_" + ints({x, y}) + " \"" + t + "\"");
    platform::screen::text(x, y, t);
}

void pxFlsh_() {
    trace("pxFlsh_");
    platform::screen::flush();
}

void Save_Screen_Rectangle_(int x1, int y1, int x2, int y2) {
    trace("Save_Screen_Rectangle_" + ints({x1, y1, x2, y2}));
    platform::screen::save_rect(x1, y1, x2, y2);
}
void Restore_Screen_Rectangle_(int x1, int y1, int x2, int y2) {
    trace("Restore_Screen_Rectangle_" + ints({x1, y1, x2, y2}));
    platform::screen::restore_rect(x1, y1, x2, y2);
}
int Copy_Screen_Rectangle_(int x1, int y1, int x2, int y2) {
    trace("Copy_Screen_Rectangle_" + ints({x1, y1, x2, y2}));
    platform::screen::save_rect(x1, y1, x2, y2);
    return 0;
}
int Paste_Screen_Rectangle_(int x1, int y1, int x2, int y2) {
    trace("Paste_Screen_Rectangle_" + ints({x1, y1, x2, y2}));
    return platform::screen::restore_rect(x1, y1, x2, y2) ? 0 : -1;
}

void Draw_RPC_File_(const char* file, int x, int y) {
    trace(std::string("Draw_RPC_File_ ") + (file ? file : "") + ints({x, y}));
}
void Set_RPC_Color_(int picture_colour, int palette_index) { trace("Set_RPC_Color_" + ints({picture_colour, palette_index})); }
void pxDrawTransparentDIB_(const char* file, int x1, int y1, int x2, int y2, int red, int green, int blue) {
    trace(std::string("pxDrawTransparentDIB_ ") + (file ? file : "") + ints({x1, y1, x2, y2, red, green, blue}));
}

int hitkey_() {
    Screen& s = screen();
    if (s.keys.empty()) return -1;
    const int key = s.keys.front();
    s.keys.pop_front();
    return key;
}

int getkey_() {
    const int key = hitkey_();
    return key < 0 ? 13 : key;
}

void push_key(int key) { screen().keys.push_back(key); }

void reset_screen() {
    Screen& s = screen();
    s.keys.clear();
    if (s.trace) std::fclose(s.trace);
    s.trace = nullptr;
    s.trace_checked = false;
}

}  // namespace platform::vemowin
