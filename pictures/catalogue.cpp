// The catalogue of the programs' picture files in the order they are drawn, the drawing of one
// file, and the small drawings that the button strips and the pictures share (catalogue_parts.h).
// The files themselves are drawn in main_window_strips.cpp, sheet_strips.cpp and
// info_pictures.cpp.

#include "pictures/catalogue.h"

#include <algorithm>
#include <cmath>

#include "pictures/catalogue_parts.h"
#include "pictures/symbols.h"

namespace pictures {

// Every strip is a bitmap whose background is k::key, the colour the cut treats as transparent, so
// anything a cell leaves undrawn becomes see-through on the button.
PictureFile strip(std::string name, std::vector<Cell> cells) {
    return PictureFile{std::move(name), Format::bmp, k::key, std::move(cells)};
}

// Cells of one size, one after the other.
std::vector<Cell> row_of(int w, int h, std::vector<Draw> draws) {
    std::vector<Cell> cells;
    // Each cell's index is its position in `draws`, and render places cell i at i * w, so
    // row_of(24, 22, {a, b, c}) gives cells starting at x 0, 24 and 48. The drawings are moved out
    // of the by-value vector.
    for (std::size_t i = 0; i < draws.size(); ++i) cells.push_back({static_cast<int>(i), w, h, std::move(draws[i])});
    return cells;
}

// A text centred on x, in the largest size up to `pixels` that fits the width.
void fitted_text(Canvas& c, int x, int y, const std::string& text, Rgb col, int width, int pixels) {
    while (pixels > 7 && Canvas::text_width(text, pixels) > width) --pixels;
    // The loop above shrinks the size one pixel at a time but stops at 7, so a text that is too
    // wide even at 7 pixels is still drawn at 7, whatever `width` is.
    c.centred_text(x, y, text, col, pixels);
}

Draw word(std::string text, int pixels, Rgb col) {
    // The text is captured by value, so the Draw can outlive the caller's string. (h - pixels) / 2
    // - 1 centres the text's height in the cell, one pixel high: h = 22 and pixels = 10 give y =
    // 5.
    return [text, pixels, col](Canvas& c, int w, int h) {
        c.centred_text(w / 2, (h - pixels) / 2 - 1, text, col, pixels);
    };
}

// The load kinds of the load pictures, 1 to 12, drawn on a beam over the cell's width.
void load_kind(Canvas& c, int kind, int w, int h) {
    // x1 and x2 keep about 3 pixels clear at each side. The beam lies at 68% of the height and the
    // loads rise to 18%, so w = 40 and h = 30 give x2 = 36, y = 20.4 and top = 5.4.
    const double x1 = 3, x2 = w - 4, y = h * 0.68, top = h * 0.18;
    const auto beam = [&] { member(c, {x1, y}, {x2, y}); };
    switch (kind) {
        case 1:  // triangle rising to the right
            beam();
            // The loads end at y - 1 so they stand on the beam instead of covering it. Kind 1
            // rises from nothing at x1 to `top` at x2, and kind 2 below mirrors it.
            c.line({x1, y - 1}, {x2, top}, k::load);
            c.line({x2, top}, {x2, y - 1}, k::load);
            line_load(c, x1, x2, y - 1, top, y - 1, 4);
            break;
        case 2:
            beam();
            c.line({x1, top}, {x2, y - 1}, k::load);
            c.line({x1, top}, {x1, y - 1}, k::load);
            line_load(c, x1, x2, top, y - 1, y - 1, 4);
            break;
        case 3:
            beam();
            line_load(c, x1, x2, top + 3, top + 3, y - 1, 5);
            break;
        case 4:
            beam();
            // A trapezoid: 6 pixels lower at the left end than at the right, with a closing edge
            // drawn at the left.
            line_load(c, x1, x2, top + 6, top, y - 1, 5);
            c.line({x1, top + 6}, {x1, y - 1}, k::load);
            break;
        case 5:
            beam();
            arrow(c, {w / 2.0, top - 2}, {w / 2.0, y - 1}, k::load, 3.5, 2);
            break;
        case 6:
            beam();
            moment(c, {w / 2.0, y}, std::min(w, h) * 0.28);
            break;
        case 7: {  // inclination of a column
            const double bx = w * 0.35, by = h - 4, tx = w * 0.62, ty = 4;
            c.dashed_line({bx, by}, {bx, ty}, k::grey, 2);
            member(c, {bx, by}, {tx, ty});
            c.arc({bx, by}, h * 0.45, 90, 72, k::load, 1.4);
            c.text(static_cast<int>(bx) - 9, static_cast<int>(ty) + 1, "ψ", k::load, 9);
            break;
        }
        case 8: {  // pre-curvature of a column
            const double x = w * 0.4, t = 4, b = h - 4;
            c.dashed_line({x, b}, {x, t}, k::grey, 2);
            std::vector<Point> bow;
            // Thirteen points of a sine half-wave from the foot to the head, bulging at most 0.25
            // w at mid-height (s = 0.5) and ending near x again.
            for (int i = 0; i <= 12; ++i) {
                const double s = i / 12.0;
                bow.push_back({x + std::sin(s * 3.14159) * w * 0.25, b + (t - b) * s});
            }
            c.polyline(bow, k::ink, 2.2);
            c.text(static_cast<int>(x + w * 0.27), static_cast<int>(h / 2.0) - 5, "w", k::load, 9);
            break;
        }
        case 9:  // self weight
            beam();
            line_load(c, x1, x2, top + 3, top + 3, y - 1, 4);
            // The paper patch is drawn after the load lines so that it clears a gap in them, and
            // "g" reads on a plain ground.
            c.fill_rect(w / 2 - 4, static_cast<int>(top) - 1, w / 2 + 4, static_cast<int>(top) + 7, k::paper);
            c.centred_text(w / 2, static_cast<int>(top) - 3, "g", k::load, 10);
            break;
        case 10: {  // temperature: warm top, cold bottom
            beam();
            c.centred_text(w / 2, static_cast<int>(top) - 3, "ΔT", k::load, 10);
            c.text(static_cast<int>(x1), static_cast<int>(y) + 2, "+", k::load, 9);
            c.text(static_cast<int>(x2) - 6, static_cast<int>(y) + 2, "−", k::load, 9);
            break;
        }
        case 11: {  // node loads
            const Point n{w / 2.0 + 2, h * 0.55};
            member(c, {3, n.y}, n);
            member(c, n, {n.x, h - 2.0});
            node(c, n);
            arrow(c, {n.x, 2}, {n.x, n.y - 3}, k::load, 3, 1.6);
            arrow(c, {w - 2.0, n.y}, {n.x + 3, n.y}, k::load, 3, 1.6);
            break;
        }
        case 12: {  // settlement of a support
            const Point p{w / 2.0 - 3, h * 0.3};
            member(c, {3, p.y}, {w - 6.0, p.y});
            c.dashed_line({p.x, p.y + 5}, {p.x - 7, p.y + 5}, k::grey, 2);
            pinned(c, {p.x, p.y + 5}, 5);
            arrow(c, {w - 6.0, p.y + 3}, {w - 6.0, h - 3.0}, k::load, 3, 1.6);
            break;
        }
        // Kinds outside 1 to 12 draw nothing and leave the cell as background.
        default: break;
    }
}

Draw kind_of_load(int kind) {
    return [kind](Canvas& c, int w, int h) { load_kind(c, kind, w, h); };
}

// A small frame: two columns on supports and a beam, in the cell.
void small_frame(Canvas& c, double l, double t, double r, double b, Rgb beam) {
    // The beam is drawn last, in its own colour, over the column tops, and the nodes go over both
    // at the corners.
    member(c, {l, b}, {l, t});
    member(c, {r, b}, {r, t});
    member(c, {l, t}, {r, t}, beam);
    node(c, {l, t});
    node(c, {r, t});
}

void plus(Canvas& c, Point p, double half, Rgb col) {
    c.line({p.x - half, p.y}, {p.x + half, p.y}, col, 2.5);
    c.line({p.x, p.y - half}, {p.x, p.y + half}, col, 2.5);
}

void table_grid(Canvas& c, int l, int t, int r, int b, int rows, int cols) {
    // The fill, the light header row and the frame come first, then the inner lines. The header is
    // (b - t) / rows high in integer pixels, so t = 10, b = 85 and rows = 6 give a header up to y
    // = 22. The inner lines are placed in doubles so they stay evenly spaced. rows and cols must
    // be at least 1.
    c.fill_rect(l, t, r, b, k::paper);
    c.fill_rect(l, t, r, t + (b - t) / rows, k::light);
    c.frame_rect(l, t, r, b, k::ink);
    for (int i = 1; i < rows; ++i)
        c.line({double(l), t + (b - t) * i / double(rows)}, {double(r), t + (b - t) * i / double(rows)}, k::ink);
    for (int i = 1; i < cols; ++i)
        c.line({l + (r - l) * i / double(cols), double(t)}, {l + (r - l) * i / double(cols), double(b)}, k::ink);
}

void tree(Canvas& c, int l, int t, int h) {
    // Three branches sit one step apart, each 2 pixels below a step: h = 40 gives step 10 and
    // branches at t + 12, t + 22 and t + 32. The middle leaf is in the load colour.
    const int step = h / 4;
    c.fill_rect(l, t, l + 5, t + 4, k::section);
    c.line({l + 2.0, t + 4.0}, {l + 2.0, t + 3.0 * step + 2}, k::ink);
    for (int i = 1; i <= 3; ++i) {
        const int y = t + i * step + 2;
        c.line({l + 2.0, double(y)}, {l + 8.0, double(y)}, k::ink);
        c.fill_rect(l + 9, y - 2, l + 15, y + 2, i == 2 ? k::load : k::steel);
    }
}

// A rectangle section with reinforcement bars.
void concrete_section(Canvas& c, int l, int t, int r, int b) {
    c.fill_rect(l, t, r, b, k::concrete);
    c.frame_rect(l, t, r, b, k::ink);
    // Three bars along the bottom and two along the top, each 4 pixels inside the edges.
    for (int x : {l + 4, (l + r) / 2, r - 4}) c.fill_circle({double(x), b - 4.0}, 1.6, k::ink);
    for (int x : {l + 4, r - 4}) c.fill_circle({double(x), t + 4.0}, 1.6, k::ink);
}

void timber_section(Canvas& c, int l, int t, int r, int b) {
    c.fill_rect(l, t, r, b, k::wood);
    // Three arcs are centred 2 pixels below the bottom edge, with radii of 0.3, 0.6 and 0.9 of the
    // height. The frame is drawn after them so it stays on top.
    for (int i = 1; i <= 3; ++i) c.arc({(l + r) / 2.0, b + 2.0}, (b - t) * 0.3 * i, 25, 155, k::wood_grain);
    c.frame_rect(l, t, r, b, k::ink);
}

void general_section(Canvas& c, int l, int t, int r, int b) {
    c.fill_polygon(
        {{double(l), double(b)}, {double(l + 3), double(t)}, {double(r), double(t + 4)}, {double(r - 2), double(b)}},
        k::section);
    // The polyline repeats the first point to close the outline around the filled quadrilateral.
    c.polyline({{double(l), double(b)},
                {double(l + 3), double(t)},
                {double(r), double(t + 4)},
                {double(r - 2), double(b)},
                {double(l), double(b)}},
               k::ink);
}

std::vector<PictureFile> catalogue() {
    // The files come in this order: main window strips, sheet strips, sheet pictures, info
    // pictures. Each part's files are moved out of its temporary vector.
    std::vector<PictureFile> all = main_window_strips();
    for (auto* part : {&sheet_strips, &sheet_pictures, &info_pictures})
        for (PictureFile& f : (*part)()) all.push_back(std::move(f));
    return all;
}

Canvas render(const PictureFile& file) {
    // The width is the furthest right end of any cell, so the cells can come in any order and gaps
    // stay background. Three cells at index 0 to 2, 24 wide, give 72. The height is the tallest
    // cell's.
    int width = 0, height = 0;
    for (const Cell& cell : file.cells) {
        width = std::max(width, (cell.index + 1) * cell.width);
        height = std::max(height, cell.height);
    }
    Canvas canvas(width, height, file.background);
    for (const Cell& cell : file.cells) {
        const int x = cell.index * cell.width;
        // The clip is in canvas pixels, so it is offset by x, while the origin lets the cell draw
        // in its own coordinates. Both are set before the draw, so a drawing cannot spill into its
        // neighbour.
        canvas.set_clip(x, 0, x + cell.width, cell.height);
        canvas.set_origin(x, 0);
        cell.draw(canvas, cell.width, cell.height);
    }
    return canvas;
}

}  // namespace pictures
