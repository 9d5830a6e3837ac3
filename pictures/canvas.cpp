/*
 * Draws into an in-memory grid of RGB pixels and writes it out as BMP or PNG. Every drawing method
 * ends in put, which shifts by the offset ox_, oy_ and drops pixels outside the clip rectangle or
 * the canvas. Callers may therefore draw past any edge. Lines, circles and polygons pick pixels by
 * testing pixel centres against the shape, and text is drawn from one bold FreeType face as
 * monochrome bitmaps. encode_bmp builds a 24-bit bottom-up bitmap in a string; write_png hands
 * rows to libpng as palette indices or plain RGB.
 */
#include "pictures/canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace pictures {

namespace {

// The font, opened once for the run of the generator.
struct Font {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    Font() {
        if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType cannot start");
        // The paths are tried in order and the first that opens wins. If none opens, an exception
        // is thrown, as for a failed library start.
        for (const char* file :
             {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
              "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf"})
            if (FT_New_Face(library, file, 0, &face) == 0) return;
        throw std::runtime_error("the font DejaVuSans-Bold.ttf is not installed (fonts-dejavu-core)");
    }
    ~Font() {
        // The face is freed before the library that owns it.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

FT_Face font(int pixels) {
    // The one bold font, loaded once for the program: a cache of an installed file that gives
    // every picture the same texts (only its pixel size is set per use).
    static Font f;
    // The one face is shared by every size, so a returned face is valid only for the size
    // requested last.
    FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(pixels));
    return f.face;
}

// Code points of a UTF-8 text.
std::vector<char32_t> code_points(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
            // Two-byte sequence: five bits from the lead byte, six from the next. C3 A4 gives
            // 0xE4.
            out.push_back(((c & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F));
            i += 2;
        } else if ((c & 0xF0) == 0xE0 && i + 2 < s.size()) {
            out.push_back(((c & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
                          (static_cast<unsigned char>(s[i + 2]) & 0x3F));
            i += 3;
        } else {
            // Four-byte lead bytes, stray continuation bytes and sequences cut off at the end are
            // skipped one byte at a time.
            ++i;
        }
    }
    return out;
}

double distance_to_segment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // t is the projection of p onto the segment as a fraction of its length; a zero-length segment
    // uses a itself.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    // With p = (5,0), a = (0,0) and b = (2,0), t is 2.5, clamped to 1, so the distance is 3 to the
    // end point.
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

void put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, std::uint32_t v) {
    // Low 16 bits first, giving the little-endian order of the BMP header fields.
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

}  // namespace

// The clip rectangle starts as the whole canvas; cx2_ and cy2_ are exclusive.
Canvas::Canvas(int width, int height, Rgb background)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * height, background),
      cx1_(0),
      cy1_(0),
      cx2_(width),
      cy2_(height) {}

void Canvas::put(int x, int y, Rgb c) {
    x += ox_, y += oy_;
    // The offset is applied first, then both the clip rectangle and the canvas bounds are checked.
    // A pixel outside either is dropped.
    if (x < cx1_ || y < cy1_ || x >= cx2_ || y >= cy2_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

void Canvas::fill_rect(int x1, int y1, int x2, int y2, Rgb c) {
    // Corners may come in either order, and both end rows and columns are filled, so (0,0)-(2,1)
    // fills 3 × 2 pixels.
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) put(x, y, c);
}

void Canvas::frame_rect(int x1, int y1, int x2, int y2, Rgb c, int thickness) {
    // Each round draws one ring inset by t. Thickness 2 on (0,0)-(9,9) draws the outer ring and
    // the ring from (1,1) to (8,8).
    for (int t = 0; t < thickness; ++t) {
        for (int x = x1 + t; x <= x2 - t; ++x) put(x, y1 + t, c), put(x, y2 - t, c);
        for (int y = y1 + t; y <= y2 - t; ++y) put(x1 + t, y, c), put(x2 - t, y, c);
    }
}

// A line is every pixel whose centre lies within half the thickness of the segment through the
// pixel centres; a thin line falls back to Bresenham's steps so that it stays one pixel wide.
void Canvas::line(Point a, Point b, Rgb c, double thickness) {
    if (thickness <= 1.0) {
        int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
        const int x1 = static_cast<int>(std::lround(b.x)), y1 = static_cast<int>(std::lround(b.y));
        // dy is kept negative so that err = dx + dy tracks the error of both axes at once; sx and
        // sy point towards the end.
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            put(x0, y0, c);
            if (x0 == x1 && y0 == y1) break;
            const int e2 = 2 * err;
            // Both steps may be taken in one round, which makes a diagonal step.
            if (e2 >= dy) err += dy, x0 += sx;
            if (e2 <= dx) err += dx, y0 += sy;
        }
        return;
    }
    const double r = thickness / 2;
    // Only the bounding box of the segment, grown by the radius, is tested pixel by pixel.
    const int x1 = static_cast<int>(std::floor(std::min(a.x, b.x) - r)),
              x2 = static_cast<int>(std::ceil(std::max(a.x, b.x) + r));
    const int y1 = static_cast<int>(std::floor(std::min(a.y, b.y) - r)),
              y2 = static_cast<int>(std::ceil(std::max(a.y, b.y) + r));
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (distance_to_segment({static_cast<double>(x), static_cast<double>(y)}, a, b) <= r - 0.01) put(x, y, c);
}

void Canvas::dashed_line(Point a, Point b, Rgb c, double dash, double thickness) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len <= 0) return;
    // Dashes and gaps of equal length alternate along the segment. With length 10 and dash 3, the
    // segment draws 0–3 and 6–9.
    for (double s = 0; s < len; s += 2 * dash) {
        const double e = std::min(len, s + dash);
        line({a.x + (b.x - a.x) * s / len, a.y + (b.y - a.y) * s / len},
             {a.x + (b.x - a.x) * e / len, a.y + (b.y - a.y) * e / len}, c, thickness);
    }
}

void Canvas::polyline(const std::vector<Point>& points, Rgb c, double thickness) {
    for (std::size_t i = 1; i < points.size(); ++i) line(points[i - 1], points[i], c, thickness);
}

// Even-odd fill of the pixel centres inside the polygon.
void Canvas::fill_polygon(const std::vector<Point>& points, Rgb c) {
    // Fewer than three points enclose no area.
    if (points.size() < 3) return;
    double top = points[0].y, bottom = points[0].y;
    for (const Point& p : points) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    for (int y = static_cast<int>(std::floor(top)); y <= static_cast<int>(std::ceil(bottom)); ++y) {
        const double yc = y;
        std::vector<double> xs;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point p = points[i], q = points[(i + 1) % points.size()];
            // The half-open test counts a shared vertex once and skips horizontal edges. This
            // keeps crossings in pairs and avoids dividing by zero.
            if ((p.y <= yc && q.y > yc) || (q.y <= yc && p.y > yc))
                xs.push_back(p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x <= static_cast<int>(std::floor(xs[i + 1] + 0.5));
                 ++x)
                put(x, y, c);
    }
}

void Canvas::circle(Point centre, double radius, Rgb c, double thickness) {
    // The scan square reaches the ring's outer edge plus the thickness.
    const int r = static_cast<int>(std::ceil(radius + thickness));
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x) {
            // Distances are measured from the true centre, while pixels are placed around the
            // rounded centre. A centre of (10.4, 5) is drawn around pixel (10,5).
            const double d = std::hypot(x + std::round(centre.x) - centre.x, y + std::round(centre.y) - centre.y);
            // A thick ring takes pixels within half the thickness of the radius. A thin one
            // (thickness ≤ 1) must also lie under half a pixel off, giving a one-pixel outline.
            if (std::abs(d - radius) <= thickness / 2 + 0.01 && (thickness > 1 || std::abs(d - radius) < 0.5))
                put(static_cast<int>(std::round(centre.x)) + x, static_cast<int>(std::round(centre.y)) + y, c);
        }
}

void Canvas::fill_circle(Point centre, double radius, Rgb c) {
    const int r = static_cast<int>(std::ceil(radius));
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            if (std::hypot(x + std::round(centre.x) - centre.x, y + std::round(centre.y) - centre.y) <= radius + 0.01)
                put(static_cast<int>(std::round(centre.x)) + x, static_cast<int>(std::round(centre.y)) + y, c);
}

void Canvas::arc(Point centre, double radius, double from, double to, Rgb c, double thickness) {
    std::vector<Point> points;
    // About one segment per 6 degrees, at least 8; a 90-degree arc gets 15 segments.
    const int steps = std::max(8, static_cast<int>(std::abs(to - from) / 6));
    for (int i = 0; i <= steps; ++i) {
        const double a = (from + (to - from) * i / steps) * std::numbers::pi / 180;
        // Angles are in degrees, anticlockwise from the positive x axis. y is subtracted because
        // rows grow downwards.
        points.push_back({centre.x + radius * std::cos(a), centre.y - radius * std::sin(a)});
    }
    polyline(points, c, thickness);
}

int Canvas::text_width(const std::string& s, int pixels) {
    FT_Face f = font(pixels);
    long advance = 0;
    for (char32_t cp : code_points(s))
        if (FT_Load_Char(f, cp, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) == 0) advance += f->glyph->advance.x;
    return static_cast<int>(advance >> 6);
}

void Canvas::text(int x, int y, const std::string& s, Rgb c, int pixels) {
    FT_Face f = font(pixels);
    // Glyph tops are measured up from the baseline, which lies ascender pixels below y, so y is
    // the top of the line.
    const int ascender = static_cast<int>(f->size->metrics.ascender >> 6);
    long pen = static_cast<long>(x) << 6;
    for (char32_t cp : code_points(s)) {
        if (FT_Load_Char(f, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) continue;
        const FT_GlyphSlot g = f->glyph;
        const FT_Bitmap& b = g->bitmap;
        const int left = static_cast<int>(pen >> 6) + g->bitmap_left, top = y + ascender - g->bitmap_top;
        for (unsigned row = 0; row < b.rows; ++row)
            for (unsigned col = 0; col < b.width; ++col)
                if (b.buffer[row * b.pitch + col / 8] & (0x80 >> (col % 8)))
                    put(left + static_cast<int>(col), top + static_cast<int>(row), c);
        pen += g->advance.x;
    }
}

void Canvas::centred_text(int x, int y, const std::string& s, Rgb c, int pixels) {
    // Half the measured width to the left puts the text's middle on x; y is still the top of the
    // line.
    text(x - text_width(s, pixels) / 2, y, s, c, pixels);
}

std::string encode_bmp(const Canvas& c) {
    // Rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes, stored in 16.
    const std::uint32_t stride = (static_cast<std::uint32_t>(c.width()) * 3 + 3) / 4 * 4;
    const std::uint32_t data = stride * static_cast<std::uint32_t>(c.height());
    std::string s = "BM";
    // The file size is the 54 header bytes plus the padded rows. The headers are a 14-byte file
    // header and the 40-byte info header; the offset two fields later points just past them.
    put32(s, 54 + data);
    put32(s, 0);
    put32(s, 54);
    put32(s, 40);
    put32(s, static_cast<std::uint32_t>(c.width()));
    // A positive height means rows stored bottom-up, which is why the loop below starts at the
    // last row.
    put32(s, static_cast<std::uint32_t>(c.height()));
    put16(s, 1);
    // One plane, 24 bits per pixel and, in the next field, no compression.
    put16(s, 24);
    put32(s, 0);
    put32(s, data);
    put32(s, 2835);
    put32(s, 2835);
    put32(s, 0);
    put32(s, 0);
    for (int y = c.height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < c.width(); ++x) {
            const Rgb p = c.at(x, y);
            // Each pixel is written blue, green, red.
            row += static_cast<char>(p.b);
            row += static_cast<char>(p.g);
            row += static_cast<char>(p.r);
        }
        row.resize(stride, '\0');
        s += row;
    }
    return s;
}

namespace {

bool write_png(const std::string& path, const Canvas& c, const std::vector<Rgb>* palette) {
    // The file is closed by fclose on every return path.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(c.height()));
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const Rgb p = c.at(x, y);
            if (palette) {
                // Each pixel becomes the index of its first match in the palette; a colour missing
                // from the palette fails the whole write.
                const auto it = std::find(palette->begin(), palette->end(), p);
                if (it == palette->end()) {
                    png_destroy_write_struct(&png, &info);
                    return false;
                }
                rows[static_cast<std::size_t>(y)].push_back(static_cast<png_byte>(it - palette->begin()));
            } else {
                rows[static_cast<std::size_t>(y)].insert(rows[static_cast<std::size_t>(y)].end(), {p.r, p.g, p.b});
            }
        }
    // libpng reports errors by jumping back here, where its structures are freed and false is
    // returned.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(c.width()), static_cast<png_uint_32>(c.height()), 8,
                 palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    if (palette) {
        for (const Rgb& p : *palette) colours.push_back(png_color{p.r, p.g, p.b});
        // The palette is set after the header, which declares the palette colour type it needs.
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    }
    std::vector<png_bytep> pointers;
    for (auto& r : rows) pointers.push_back(r.data());
    // libpng keeps these pointers into rows, which stay alive until png_write_png has finished.
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    // The structures are freed here; the file itself is closed when file goes out of scope.
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_indexed_png(const std::string& path, const Canvas& c, const std::vector<Rgb>& palette) {
    return write_png(path, c, &palette);
}

bool write_rgb_png(const std::string& path, const Canvas& c) { return write_png(path, c, nullptr); }

}  // namespace pictures
