/*
 * Software frame buffer of the bound Screen: every drawing call reads and writes the State's
 * pixels, palette, current colour, viewport, font and exclusive-or flag, and each pixel is clipped
 * to both the viewport and the screen. set_size comes first, as it allocates the pixels and resets
 * the viewport and the saved rectangles. Text goes through one process-wide FreeType face and
 * glyph caches that all screens share. Rectangles can be copied, saved, restored and pasted, and
 * write_png and flush turn the screen into PNG files.
 */
#include "platform/screen/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include "common/entry.h"
#include "platform/screen/screen_state.h"

namespace platform::screen {

namespace {

// The font file found in the places fonts are installed, loaded once for the process: a cache
// of what no program changes, so it gives every screen the same texts.
struct Fonts {
    // tried makes the font search run once even when it fails; file stays empty when no candidate
    // exists or its face does not open.
    bool tried = false;
    std::string file;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // Released at process end, the face before the library it was made from.
    ~Fonts() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

using State = Screen::State;

State& s() { return common::Binding<Screen>::bound().state(); }

// Pixel heights of fonts 0, 1 and 2.
constexpr int kFontPixels[3] = {10, 13, 11};

// The viewport may reach past the screen, so both bounds are checked.
void plot(State& st, int x, int y, Rgb c) {
    if (x < st.vx1 || x > st.vx2 || y < st.vy1 || y > st.vy2) return;
    if (x < 0 || y < 0 || x >= st.width || y >= st.height) return;
    Rgb& p = st.pixels[static_cast<std::size_t>(y) * st.width + x];
    if (!st.exclusive_or) {
        p = c;
        return;
    }
    // Exclusive or: drawing the same thing twice restores the screen.
    p = Rgb{static_cast<std::uint8_t>(p.r ^ c.r), static_cast<std::uint8_t>(p.g ^ c.g),
            static_cast<std::uint8_t>(p.b ^ c.b)};
}

void blend(State& st, int x, int y, Rgb c, int alpha) {
    if (x < st.vx1 || x > st.vx2 || y < st.vy1 || y > st.vy2) return;
    if (x < 0 || y < 0 || x >= st.width || y >= st.height) return;
    Rgb& p = st.pixels[static_cast<std::size_t>(y) * st.width + x];
    // alpha is the glyph's coverage 0..255, and the mix rounds to nearest: old 0, new 255 at alpha
    // 128 gives (0*127 + 255*128 + 127)/255 = 128. Blending ignores exclusive-or.
    if (alpha >= 255) {
        p = c;
        return;
    }
    auto mix = [alpha](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>((a * (255 - alpha) + b * alpha + 127) / 255);
    };
    p = Rgb{mix(p.r, c.r), mix(p.g, c.g), mix(p.b, c.b)};
}

// set_colour keeps the slot within 0..255, so the lookup stays inside the palette.
Rgb current() { return s().palette[s().colour]; }

Fonts& fonts() {
    static Fonts f;
    return f;
}

FT_Face face() {
    Fonts& f = fonts();
    // A failed search returns nullptr on every later call too.
    if (f.tried) return f.face;
    f.tried = true;
    static const char* const candidates[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
    };
    for (const char* c : candidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(c, ec)) {
            f.file = c;
            break;
        }
    }
    // With no font file, texts draw nothing and font_file gives an empty name.
    if (f.file.empty()) return nullptr;
    if (FT_Init_FreeType(&f.library) != 0) {
        f.library = nullptr;
        return nullptr;
    }
    // A face that does not open clears the file name, so font_file shows no font; the library
    // stays for the destructor.
    if (FT_New_Face(f.library, f.file.c_str(), 0, &f.face) != 0) {
        f.face = nullptr;
        f.file.clear();
    }
    return f.face;
}

}  // namespace

Screen::Screen() : state_(std::make_unique<State>()) {}
Screen::~Screen() = default;

void set_size(int w, int h) {
    State& st = s();
    // Sizes below 1 become 1. All pixels start black, the viewport covers the screen, and copies
    // saved at the old size are dropped.
    st.width = std::max(1, w);
    st.height = std::max(1, h);
    st.pixels.assign(static_cast<std::size_t>(st.width) * st.height, Rgb{});
    st.vx1 = st.vy1 = 0;
    st.vx2 = st.width - 1;
    st.vy2 = st.height - 1;
    st.saved.clear();
}

int width() { return s().width; }
int height() { return s().height; }

void set_palette(int slot, int red, int green, int blue) {
    // Slots outside 0..255 are ignored; components are clamped, so 300 stores 255.
    if (slot < 0 || slot > 255) return;
    auto c = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    s().palette[slot] = Rgb{c(red), c(green), c(blue)};
}

Rgb palette(int slot) { return slot < 0 || slot > 255 ? Rgb{} : s().palette[slot]; }

void set_viewport(int x1, int y1, int x2, int y2) {
    State& st = s();
    // Corners may come in either order.
    st.vx1 = std::min(x1, x2);
    st.vx2 = std::max(x1, x2);
    st.vy1 = std::min(y1, y2);
    st.vy2 = std::max(y1, y2);
}

void get_viewport(int* x1, int* y1, int* x2, int* y2) {
    const State& st = s();
    *x1 = st.vx1, *y1 = st.vy1, *x2 = st.vx2, *y2 = st.vy2;
}

void set_colour(int slot) { s().colour = std::clamp(slot, 0, 255); }

void line(int x1, int y1, int x2, int y2) {
    const Rgb c = current();
    // Bresenham; the far end of a very long line is bounded by the screen's clip per pixel.
    long dx = std::labs(long(x2) - x1), dy = -std::labs(long(y2) - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    long err = dx + dy;
    long steps = std::max(dx, -dy);
    // The cap keeps a line with far-off ends from stepping through billions of off-screen points;
    // such a line stops after 100001 plotted points.
    if (steps > 100000) steps = 100000;
    int x = x1, y = y1;
    State& st = s();
    for (long i = 0; i <= steps; ++i) {
        plot(st, x, y, c);
        // The end point itself is plotted before this exit.
        if (x == x2 && y == y2) break;
        const long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void set_exclusive_or(bool on) { s().exclusive_or = on; }
bool exclusive_or() { return s().exclusive_or; }
int colour() { return s().colour; }

void arc(int cx, int cy, int radius, double start_degrees, double end_degrees) {
    if (radius <= 0) return;
    constexpr double kPi = 3.14159265358979323846;
    const double sweep = end_degrees - start_degrees;
    // About eight chords per unit of radius over a full turn, at least 4: radius 10 over 90
    // degrees gives 0.25*8*10 = 20 chords.
    const int steps = std::max(4, static_cast<int>(std::fabs(sweep) / 360.0 * 8 * radius));
    // Screen rows grow downwards: a positive angle turns counter-clockwise on the screen.
    int px = cx + static_cast<int>(std::lround(radius * std::cos(start_degrees * kPi / 180)));
    int py = cy - static_cast<int>(std::lround(radius * std::sin(start_degrees * kPi / 180)));
    for (int i = 1; i <= steps; ++i) {
        const double a = (start_degrees + sweep * i / steps) * kPi / 180;
        const int x = cx + static_cast<int>(std::lround(radius * std::cos(a)));
        const int y = cy - static_cast<int>(std::lround(radius * std::sin(a)));
        line(px, py, x, y);
        px = x;
        py = y;
    }
}

void fill_rect(int x1, int y1, int x2, int y2) {
    State& st = s();
    const Rgb c = current();
    // The rectangle is cut to the viewport and the screen first. The colour is written directly,
    // without exclusive-or.
    const int xa = std::max({std::min(x1, x2), st.vx1, 0}), xb = std::min({std::max(x1, x2), st.vx2, st.width - 1});
    const int ya = std::max({std::min(y1, y2), st.vy1, 0}), yb = std::min({std::max(y1, y2), st.vy2, st.height - 1});
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x <= xb; ++x) st.pixels[static_cast<std::size_t>(y) * st.width + x] = c;
}

void fill_polygon(const std::vector<int>& xs, const std::vector<int>& ys) {
    const std::size_t n = std::min(xs.size(), ys.size());
    // Fewer than three points enclose no area: one point draws nothing, two draw a line.
    if (n < 3) {
        for (std::size_t i = 0; i + 1 < n; ++i) line(xs[i], ys[i], xs[i + 1], ys[i + 1]);
        return;
    }
    State& st = s();
    const Rgb c = current();
    const int ymin = std::max({*std::min_element(ys.begin(), ys.begin() + long(n)), st.vy1, 0});
    const int ymax = std::min({*std::max_element(ys.begin(), ys.begin() + long(n)), st.vy2, st.height - 1});
    std::vector<double> cuts;
    for (int y = ymin; y <= ymax; ++y) {
        cuts.clear();
        // Samples each scanline at pixel centres, with vertices also taken at their centres. An
        // edge counts only when it spans yc half-open, so a vertex shared by two edges counts once
        // and horizontal edges never do.
        const double yc = y + 0.5;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            const double ya = ys[i] + 0.5, yb = ys[j] + 0.5;
            if ((ya <= yc && yb > yc) || (yb <= yc && ya > yc))
                cuts.push_back(xs[i] + 0.5 + (yc - ya) / (yb - ya) * (xs[j] - xs[i]));
        }
        std::sort(cuts.begin(), cuts.end());
        // Sorted crossings pair up into inside spans (even-odd rule), and each span fills the
        // pixels whose centres lie in it: cuts 2.5 and 6.5 fill x 2 to 6.
        for (std::size_t k = 0; k + 1 < cuts.size(); k += 2) {
            const int xa = std::max({static_cast<int>(std::ceil(cuts[k] - 0.5)), st.vx1, 0});
            const int xb = std::min({static_cast<int>(std::floor(cuts[k + 1] - 0.5)), st.vx2, st.width - 1});
            for (int x = xa; x <= xb; ++x) st.pixels[static_cast<std::size_t>(y) * st.width + x] = c;
        }
    }
    // The outline pixels belong to the fill as well.
    for (std::size_t i = 0; i < n; ++i) line(xs[i], ys[i], xs[(i + 1) % n], ys[(i + 1) % n]);
}

void mask(int x1, int y1, int x2, int y2, const unsigned char* rows) {
    if (!rows) return;
    const Rgb c = current();
    // Mask rows are w bits padded to whole bytes, leftmost pixel in the top bit: w 10 gives stride
    // 2, and pixel 9 tests 0x40 of the second byte. Set bits plot the current colour; clear bits
    // leave the screen as it is.
    const int w = x2 - x1 + 1, h = y2 - y1 + 1;
    // A reversed rectangle, or one wider or taller than 4096, draws nothing.
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return;
    const int stride = (w + 7) / 8;
    State& st = s();
    for (int r = 0; r < h; ++r)
        for (int k = 0; k < w; ++k)
            if (rows[r * stride + k / 8] & (0x80 >> (k % 8))) plot(st, x1 + k, y1 + r, c);
}

// Font numbers from 4096 up count from 4096, so 4097 selects font 1.
void set_font(int font) { s().font = font >= 4096 ? font - 4096 : font; }

namespace {

struct Symbol {
    unsigned char byte;
    char32_t glyph;
};
// Two bytes each stand for alpha, gamma and phi: the sheets took them from two font tables.
constexpr Symbol kSymbols[] = {
    {0xE0, U'\u03B1'},  // alpha
    {0xBA, U'\u03B1'},  // alpha (thermal coefficient)
    {0xE2, U'\u03B3'},  // gamma
    {0xC0, U'\u03B3'},  // gamma (partial factor, unit weight)
    {0xE8, U'\u03C6'},  // phi
    {0xA5, U'\u03C6'},  // phi (rotation, inclination)
    {0xCC, U'\u03C3'},  // sigma
    {0xD6, U'\u03C4'},  // tau
    {0xB8, U'\u03C8'},  // psi
    {0xF3, U'\u2264'},  // less or equal
    {0xA3, U'\u0394'},  // capital delta
    {0xFA, U'\u00B3'},  // superscript three
};

}  // namespace

// Bytes listed in kSymbols map to their character first; every other byte maps through code page
// 850.
char32_t glyph_of(unsigned char byte) {
    for (const Symbol& sym : kSymbols)
        if (sym.byte == byte) return sym.glyph;
    return common::to_unicode(byte, common::CodePage::cp850);
}

namespace {

// A rendered glyph, kept per font and character: rendering is the slow part of a text.
struct Glyph {
    int left = 0, top = 0, advance = 0;
    int width = 0, rows = 0;
    std::vector<unsigned char> alpha;
};

const Glyph* render_glyph(int font, char32_t c) {
    // A cache of the one font file's renderings: the same on every screen.
    static std::map<std::pair<int, char32_t>, Glyph> cache;
    const auto key = std::make_pair(font, c);
    if (auto it = cache.find(key); it != cache.end()) return &it->second;
    FT_Face f = face();
    // Fonts 0 to 2 share one face, so the pixel size is set on each rendering.
    if (!f || FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(kFontPixels[font])) != 0) return nullptr;
    if (FT_Load_Char(f, c, FT_LOAD_RENDER) != 0) return nullptr;
    const FT_GlyphSlot g = f->glyph;
    const FT_Bitmap& b = g->bitmap;
    Glyph out;
    out.left = g->bitmap_left;
    out.top = g->bitmap_top;
    // The advance is in 26.6 fixed point; the shift keeps whole pixels.
    out.advance = static_cast<int>(g->advance.x >> 6);
    out.width = static_cast<int>(b.width);
    out.rows = static_cast<int>(b.rows);
    out.alpha.resize(static_cast<std::size_t>(out.width) * out.rows);
    for (unsigned r = 0; r < b.rows; ++r)
        for (unsigned k = 0; k < b.width; ++k)
            out.alpha[r * b.width + k] = b.buffer[r * static_cast<unsigned>(std::abs(b.pitch)) + k];
    return &cache.emplace(key, std::move(out)).first->second;
}

// The glyph of a text byte in a font, looked up once per font and byte (a repaint of a large
// frame draws thousands of number labels).
const Glyph* glyph(int font, unsigned char byte) {
    struct Entry {
        bool known = false;
        const Glyph* glyph = nullptr;
    };
    static Entry table[3][256];
    // Each font and byte is rendered once, a null result included.
    Entry& e = table[font][byte];
    if (!e.known) {
        e.glyph = render_glyph(font, glyph_of(byte));
        e.known = true;
    }
    return e.glyph;
}

// Draws the glyphs along the baseline; `upwards` turns the picture a quarter counter-clockwise
// around (x, y).
void draw_text(int x, int y, std::string_view cp850, bool upwards) {
    if (!face()) return;
    State& st = s();
    const int font = std::clamp(st.font, 0, 2);
    const Rgb c = current();
    // pen moves along the baseline by each advance; left and top place the bitmap relative to the
    // pen and the baseline.
    int pen = 0;
    for (unsigned char byte : cp850) {
        const Glyph* g = glyph(font, byte);
        if (!g) continue;
        for (int r = 0; r < g->rows; ++r)
            for (int k = 0; k < g->width; ++k) {
                const int a = g->alpha[static_cast<std::size_t>(r * g->width + k)];
                if (a <= 0) continue;
                const int dx = pen + g->left + k, dy = r - g->top;
                // Turned upwards, the text runs from (x, y) towards smaller y, and the parts below
                // the baseline go to larger x.
                if (upwards)
                    blend(st, x + dy, y - dx, c, a);
                else
                    blend(st, x + dx, y + dy, c, a);
            }
        pen += g->advance;
    }
}

}  // namespace

void text(int x, int y, std::string_view cp850) { draw_text(x, y, cp850, false); }
void text_upwards(int x, int y, std::string_view cp850) { draw_text(x, y, cp850, true); }

ScreenCopy copy_rect(int x1, int y1, int x2, int y2) {
    const State& st = s();
    // Corners are normalised, and the copy covers the whole rectangle even where it leaves the
    // screen.
    ScreenCopy copy{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), {}};
    const std::size_t width = static_cast<std::size_t>(copy.x2) - static_cast<std::size_t>(copy.x1) + 1;
    copy.pixels.assign(width * (static_cast<std::size_t>(copy.y2) - static_cast<std::size_t>(copy.y1) + 1), Rgb{});
    // Row by row; what lies off the screen stays black, as pixel() reads it.
    const int from = std::max(copy.x1, 0), to = std::min(copy.x2, st.width - 1);
    // from <= to skips a rectangle wholly left or right of the screen, leaving its copy black.
    for (int y = std::max(copy.y1, 0); y <= std::min(copy.y2, st.height - 1) && from <= to; ++y) {
        const auto row = st.pixels.begin() + static_cast<std::ptrdiff_t>(y) * st.width;
        std::copy(row + from, row + to + 1,
                  copy.pixels.begin() + static_cast<std::ptrdiff_t>((y - copy.y1) * static_cast<std::ptrdiff_t>(width) +
                                                                    (from - copy.x1)));
    }
    return copy;
}

void paste_into(const ScreenCopy& copy, std::vector<Rgb>& pixels, int width, int height) {
    const std::ptrdiff_t w = copy.x2 - copy.x1 + 1;
    // Nothing is pasted when the copy's pixel count disagrees with its corners or the target
    // buffer's size disagrees with width and height.
    if (w <= 0 || copy.pixels.size() != static_cast<std::size_t>(w) * (copy.y2 - copy.y1 + 1)) return;
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return;
    // Only the part lying on the target is written; the viewport and exclusive-or play no part in
    // pasting.
    const int from = std::max(copy.x1, 0), to = std::min(copy.x2, width - 1);
    for (int y = std::max(copy.y1, 0); y <= std::min(copy.y2, height - 1) && from <= to; ++y) {
        const auto source = copy.pixels.begin() + (y - copy.y1) * w + (from - copy.x1);
        std::copy(source, source + (to - from + 1), pixels.begin() + static_cast<std::ptrdiff_t>(y) * width + from);
    }
}

void paste(const ScreenCopy& copy) {
    State& st = s();
    paste_into(copy, st.pixels, st.width, st.height);
}

void save_rect(int x1, int y1, int x2, int y2) {
    State& st = s();
    ScreenCopy copy = copy_rect(x1, y1, x2, y2);
    // restore_rect finds the newest copy of a rectangle: an older one of the same rectangle is
    // out of reach and would only hold its megabytes (the analysis screen keeps its picture
    // window once per load case).
    std::erase_if(st.saved, [&](const ScreenCopy& c) {
        return c.x1 == copy.x1 && c.y1 == copy.y1 && c.x2 == copy.x2 && c.y2 == copy.y2;
    });
    // A run keeps a few windows at a time; older copies beyond that are dropped.
    if (st.saved.size() >= 32) st.saved.erase(st.saved.begin());
    st.saved.push_back(std::move(copy));
}

bool restore_rect(int x1, int y1, int x2, int y2) {
    const State& st = s();
    const int a = std::min(x1, x2), b = std::min(y1, y2), c = std::max(x1, x2), d = std::max(y1, y2);
    // Searching from the newest restores the latest save. The copy stays saved, so the same
    // rectangle can be restored again.
    for (auto it = st.saved.rbegin(); it != st.saved.rend(); ++it) {
        if (it->x1 != a || it->y1 != b || it->x2 != c || it->y2 != d) continue;
        paste(*it);
        return true;
    }
    return false;
}

void put_pixel(int x, int y, Rgb colour) { plot(s(), x, y, colour); }

const std::vector<Rgb>& pixels() { return s().pixels; }

Rgb pixel(int x, int y) {
    const State& st = s();
    if (x < 0 || y < 0 || x >= st.width || y >= st.height) return Rgb{};
    return st.pixels[static_cast<std::size_t>(y) * st.width + x];
}

bool write_png(const std::string& path) {
    const State& st = s();
    return write_png(path, st.pixels, st.width, st.height);
}

bool write_png(const std::string& path, const std::vector<Rgb>& pixels, int width, int height) {
    // A pixel count that disagrees with width times height fails before the file is opened.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports write errors by jumping back here; the unique_ptr then closes the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Each row of Rgb values is handed to libpng as packed RGB bytes, which needs Rgb to be
    // exactly three bytes.
    static_assert(sizeof(Rgb) == 3);
    for (int y = 0; y < height; ++y) {
        auto* row =
            const_cast<png_bytep>(reinterpret_cast<const png_byte*>(&pixels[static_cast<std::size_t>(y) * width]));
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Success also needs the buffered bytes to reach the file; fclose follows through the
    // unique_ptr.
    return std::fflush(file.get()) == 0;
}

void flush() {
    const char* dir = std::getenv("PLANEFRAME_SCREEN_DIR");
    // Without PLANEFRAME_SCREEN_DIR nothing is written and the count stays.
    if (!dir || !*dir) return;
    char name[32];
    // Files are numbered from 1 in the order written, screen-0001.png first. The count rises only
    // on a successful write, so a failed number is tried again by the next flush.
    std::snprintf(name, sizeof name, "screen-%04d.png", s().flushes + 1);
    if (write_png((std::filesystem::path(dir) / name).string())) ++s().flushes;
}

int flush_count() { return s().flushes; }

const std::string& font_file() {
    // Runs the font search first, so the name reflects its result.
    face();
    return fonts().file;
}

}  // namespace platform::screen
