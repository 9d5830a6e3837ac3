#pragma once
// The structural symbols every picture is drawn from, in one style: black members and
// supports, red loads, blue-grey section areas.

#include "pictures/canvas.h"

namespace pictures {

namespace colour {
constexpr Rgb ink{20, 20, 20};
constexpr Rgb load{200, 0, 0};
constexpr Rgb section{110, 140, 190};
constexpr Rgb steel{90, 110, 140};
constexpr Rgb wood{196, 140, 70};
constexpr Rgb wood_grain{120, 75, 30};
constexpr Rgb concrete{175, 175, 170};
constexpr Rgb good{0, 130, 0};
constexpr Rgb paper{255, 255, 255};
constexpr Rgb grey{128, 128, 128};
constexpr Rgb light{225, 225, 225};
constexpr Rgb key{255, 0, 255};  // the transparent colour of the button strips
}  // namespace colour

void member(Canvas& c, Point a, Point b, Rgb col = colour::ink);
void node(Canvas& c, Point p);
void hinge(Canvas& c, Point p, Rgb fill);
// A ground line with hatch below it, from x1 to x2 at y.
void ground(Canvas& c, double x1, double x2, double y);
// A hatched wall: a vertical clamp line at x from y1 to y2, hatched to the left (-1) or right (+1).
void wall(Canvas& c, double x, double y1, double y2, int side);
void clamp(Canvas& c, Point p, double half);   // fixed support below p
void pinned(Canvas& c, Point p, double size);  // triangle with ground
void roller(Canvas& c, Point p, double size);  // triangle on a gap line
void spring(Canvas& c, Point a, Point b, double amplitude, int turns, Rgb col = colour::ink);
void arrow(Canvas& c, Point from, Point to, Rgb col = colour::load, double head = 4, double thickness = 1);
// A row of load arrows from the line (x1, top1)-(x2, top2) down to y (a distributed load).
void line_load(Canvas& c, double x1, double x2, double top1, double top2, double y, int arrows);
void moment(Canvas& c, Point p, double radius, Rgb col = colour::load);
void cross(Canvas& c, Point p, double half, Rgb col, double thickness = 2);
void check_mark(Canvas& c, Point p, double size, Rgb col = colour::good);
void magnifier(Canvas& c, Point p, double radius);
void pencil(Canvas& c, Point tip, double length);
void i_section(Canvas& c, Point centre, double width, double height, double flange, double web, Rgb fill);

}  // namespace pictures
