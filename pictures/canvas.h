#pragma once
// A small raster canvas for the programs' pictures: pixels without anti-aliasing (the
// pictures are cut with a colour key, so every edge pixel is either the colour or not),
// thick lines, circles, filled polygons, text, and the writers of the
// formats the programs read (Windows bitmaps, indexed PNG for the RPC pictures).

#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct Point {
    double x = 0, y = 0;
};

class Canvas {
public:
    Canvas(int width, int height, Rgb background);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const std::vector<Rgb>& pixels() const { return pixels_; }

    // The origin of the following drawing calls (a picture of a strip draws in its own cell).
    void set_origin(int x, int y) { ox_ = x, oy_ = y; }
    // Drawing outside the clip rectangle (in canvas pixels, right and bottom exclusive) is dropped.
    void set_clip(int x1, int y1, int x2, int y2) { cx1_ = x1, cy1_ = y1, cx2_ = x2, cy2_ = y2; }

    void put(int x, int y, Rgb c);
    void fill_rect(int x1, int y1, int x2, int y2, Rgb c);  // inclusive
    void frame_rect(int x1, int y1, int x2, int y2, Rgb c, int thickness = 1);
    void line(Point a, Point b, Rgb c, double thickness = 1);
    void dashed_line(Point a, Point b, Rgb c, double dash = 3, double thickness = 1);
    void polyline(const std::vector<Point>& points, Rgb c, double thickness = 1);
    void fill_polygon(const std::vector<Point>& points, Rgb c);
    void circle(Point centre, double radius, Rgb c, double thickness = 1);
    void fill_circle(Point centre, double radius, Rgb c);
    // An arc from angle `from` to `to` (degrees, counter-clockwise, 0 to the right).
    void arc(Point centre, double radius, double from, double to, Rgb c, double thickness = 1);
    // Text (UTF-8) in the sans-serif bold font, `pixels` high, without anti-aliasing; its top
    // left at (x, y). The width it takes.
    void text(int x, int y, const std::string& s, Rgb c, int pixels);
    static int text_width(const std::string& s, int pixels);
    // Centred on x.
    void centred_text(int x, int y, const std::string& s, Rgb c, int pixels);

private:
    int width_, height_;
    std::vector<Rgb> pixels_;
    int ox_ = 0, oy_ = 0;
    int cx1_, cy1_, cx2_, cy2_;
};

// A 24-bit uncompressed Windows bitmap, rows bottom up.
std::string encode_bmp(const Canvas& c);
// An 8-bit indexed PNG whose palette is `palette`; every pixel must be one of its colours.
bool write_indexed_png(const std::string& path, const Canvas& c, const std::vector<Rgb>& palette);
// An RGB PNG, to look at the pictures.
bool write_rgb_png(const std::string& path, const Canvas& c);

}  // namespace pictures
