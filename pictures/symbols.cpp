/*
 * Draws the structural symbols (members, joints, supports, springs, load arrows, moments, marks
 * and an I-section) onto a Canvas, using the palette in pictures/symbols.h. Every symbol is built
 * only from the Canvas line, circle, arc, polyline and polygon calls, so each function is
 * independent and can be called in any order. Composite symbols reuse the simpler ones: supports
 * draw ground, and loads and moments draw arrow.
 */
#include "pictures/symbols.h"

#include <cmath>
#include <numbers>

namespace pictures {

void member(Canvas& c, Point a, Point b, Rgb col) { c.line(a, b, col, 2.2); }

void node(Canvas& c, Point p) { c.fill_circle(p, 2.2, colour::ink); }

// The fill is drawn before the outline so the ink ring stays on top of the coloured disc.
void hinge(Canvas& c, Point p, Rgb fill) {
    c.fill_circle(p, 3.2, fill);
    c.circle(p, 3.2, colour::ink);
}

void ground(Canvas& c, double x1, double x2, double y) {
    c.line({x1, y}, {x2, y}, colour::ink);
    // Hatches start 2 units in and step by 3, each slanting 3 left and 3 down; the 0.5 tolerance
    // lets a hatch land on x2 despite rounding. For x1=0, x2=10 the hatches start at x=2, 5 and 8.
    for (double x = x1 + 2; x <= x2 + 0.5; x += 3) c.line({x, y + 1}, {x - 3, y + 4}, colour::ink);
}

void wall(Canvas& c, double x, double y1, double y2, int side) {
    c.line({x, y1}, {x, y2}, colour::ink, 2);
    // side multiplies the x offsets, so -1 mirrors the hatch to the left of the wall line and +1
    // puts it on the right.
    for (double y = y1 + 1; y <= y2; y += 3) c.line({x + side * 1.0, y}, {x + side * 4.0, y + 3}, colour::ink);
}

void clamp(Canvas& c, Point p, double half) {
    c.line({p.x - half, p.y}, {p.x + half, p.y}, colour::ink, 2);
    for (double x = p.x - half + 2; x <= p.x + half + 0.5; x += 3) c.line({x, p.y + 1}, {x - 3, p.y + 4}, colour::ink);
}

void pinned(Canvas& c, Point p, double size) {
    c.polyline({{p.x, p.y}, {p.x - size, p.y + size}, {p.x + size, p.y + size}, {p.x, p.y}}, colour::ink);
    // The ground sits 1 unit below the triangle's base and reaches 2 units past each corner.
    ground(c, p.x - size - 2, p.x + size + 2, p.y + size + 1);
}

void roller(Canvas& c, Point p, double size) {
    c.polyline({{p.x, p.y}, {p.x - size, p.y + size}, {p.x + size, p.y + size}, {p.x, p.y}}, colour::ink);
    c.line({p.x - size - 1, p.y + size + 2}, {p.x + size + 1, p.y + size + 2}, colour::ink);
    ground(c, p.x - size - 2, p.x + size + 2, p.y + size + 4);
}

void spring(Canvas& c, Point a, Point b, double amplitude, int turns, Rgb col) {
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // (nx, ny) is the unit direction rotated a quarter turn, used to push zigzag points to either
    // side of the axis.
    const double ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
    const double lead = len * 0.2;
    std::vector<Point> pts{a, {a.x + ux * lead, a.y + uy * lead}};
    const int n = turns * 2;
    for (int i = 1; i <= n; ++i) {
        // The straight leads take 20% of the length at each end, and the middle 60% is cut into
        // 2*turns slices with one peak at each slice's midpoint, alternating sides. For len=100
        // and turns=2 the peaks fall at 27.5, 42.5, 57.5 and 72.5 on sides +, -, +, -.
        const double s = lead + (len - 2 * lead) * (i - 0.5) / n, side = i % 2 ? amplitude : -amplitude;
        pts.push_back({a.x + ux * s + nx * side, a.y + uy * s + ny * side});
    }
    pts.push_back({b.x - ux * lead, b.y - uy * lead});
    pts.push_back(b);
    c.polyline(pts, col);
}

void arrow(Canvas& c, Point from, Point to, Rgb col, double head, double thickness) {
    const double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len;
    // The shaft stops at the base of the head, 1.4*head back from the tip, so a thick shaft does
    // not show past the point; the head is 0.8*head wide on each side. For head=4 the base is 5.6
    // back and the head is 6.4 wide.
    const Point base{to.x - ux * head * 1.4, to.y - uy * head * 1.4};
    c.line(from, base, col, thickness);
    c.fill_polygon({to,
                    {base.x - uy * head * 0.8, base.y + ux * head * 0.8},
                    {base.x + uy * head * 0.8, base.y - ux * head * 0.8}},
                   col);
}

void line_load(Canvas& c, double x1, double x2, double top1, double top2, double y, int arrows) {
    c.line({x1, top1}, {x2, top2}, colour::load);
    for (int i = 0; i < arrows; ++i) {
        // Arrows are spread evenly with both ends included, so 3 arrows sit at t=0, 0.5 and 1; a
        // single arrow goes to the middle.
        const double t = arrows == 1 ? 0.5 : static_cast<double>(i) / (arrows - 1);
        const double x = x1 + (x2 - x1) * t, top = top1 + (top2 - top1) * t;
        // Arrows shorter than 4 units are left out, so the load line is drawn even where it nearly
        // meets y.
        if (y - top >= 4) arrow(c, {x, top}, {x, y}, colour::load, 2.2);
    }
}

void moment(Canvas& c, Point p, double radius, Rgb col) {
    c.arc(p, radius, 200, -60, col, 1.4);
    const double a = -60 * std::numbers::pi / 180;
    // Subtracting the sine turns the maths angle into screen coordinates, where y grows downwards,
    // so -60 degrees lands below and to the right of p. The head is placed just past that end.
    const Point end{p.x + radius * std::cos(a), p.y - radius * std::sin(a)};
    arrow(c, {end.x + 2.5, end.y + 3.0}, {end.x - 1.5, end.y + 5.5}, col, 3);
}

void cross(Canvas& c, Point p, double half, Rgb col, double thickness) {
    c.line({p.x - half, p.y - half}, {p.x + half, p.y + half}, col, thickness);
    c.line({p.x - half, p.y + half}, {p.x + half, p.y - half}, col, thickness);
}

void check_mark(Canvas& c, Point p, double size, Rgb col) {
    c.polyline({{p.x - size, p.y}, {p.x - size / 3, p.y + size * 0.7}, {p.x + size, p.y - size * 0.8}}, col, 2.5);
}

void magnifier(Canvas& c, Point p, double radius) {
    // Filling with paper first hides whatever lies under the lens.
    c.fill_circle(p, radius, colour::paper);
    c.circle(p, radius, colour::ink, 2);
    const double d = radius * 0.72;
    // With d = 0.72*radius the handle starts just outside the ring on the down-right diagonal and
    // runs 0.9*radius further out.
    c.line({p.x + d + 1, p.y + d + 1}, {p.x + d + radius * 0.9, p.y + d + radius * 0.9}, colour::ink, 3);
}

void pencil(Canvas& c, Point tip, double length) {
    // Dividing by the square root of 2 makes a 45-degree body of the given length, running up and
    // to the right from the tip.
    const double d = length / std::sqrt(2.0);
    c.line({tip.x + 2, tip.y - 2}, {tip.x + d, tip.y - d}, Rgb{230, 170, 0}, 4);
    c.fill_polygon({tip, {tip.x + 4, tip.y - 1}, {tip.x + 1, tip.y - 4}}, colour::ink);
}

void i_section(Canvas& c, Point m, double w, double h, double t, double s, Rgb fill) {
    const double l = m.x - w / 2, r = m.x + w / 2, top = m.y - h / 2, bot = m.y + h / 2;
    const std::vector<Point> outline{
        {l, top}, {r, top}, {r, top + t}, {m.x + s / 2, top + t}, {m.x + s / 2, bot - t}, {r, bot - t},
        {r, bot}, {l, bot}, {l, bot - t}, {m.x - s / 2, bot - t}, {m.x - s / 2, top + t}, {l, top + t}};
    c.fill_polygon(outline, fill);
    std::vector<Point> closed = outline;
    // Repeating the first point closes the outline, because polyline does not join the ends on its
    // own.
    closed.push_back(outline.front());
    c.polyline(closed, colour::ink);
}

}  // namespace pictures
