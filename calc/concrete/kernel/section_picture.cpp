// Character picture of a section: 40 rows of 64 characters, −y to the right, z downwards.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "calc/concrete/kernel/korven_common.h"
#include "calc/concrete/kernel/section.h"

namespace calc::concrete::kernel {
namespace {

// Picture units per unit of extent; picture_scale divides this by the rounded extent step.
constexpr double kUnitsPerExtent = 6.0 / 2.54;
constexpr double kCellAspect = 0.6;  // a character cell is 0.6 times as wide as high

// INT of a picture coordinate. A point far outside the picture is kept far outside, but within
// the range of int, so that no conversion overflows.
int picture_int(double v) {
    // NaN compares unequal to itself. It is sent far outside, so plot_cell drops every cell
    // plotted from it.
    if (!(v == v)) return -1000000;
    return static_cast<int>(std::trunc(std::clamp(v, -1.0e6, 1.0e6)));
}

// Rounds the offset coordinate to the nearest row (for non-negative values) and makes it 1-based.
// The set-up mode's zoff puts the middle of the extent on row 21.
int cell_row(double z, const PictureFrame& f) { return picture_int((z - f.zoff) * f.scale + 0.5) + 1; }

// Columns use −y, so +y runs to the left. Dividing by kCellAspect widens the column count, so a
// unit of y covers as much width as a unit of z covers height.
int cell_column(double y, const PictureFrame& f) {
    return picture_int((-y - f.yoff) * f.scale / kCellAspect + 0.5) + 1;
}

void set_cell(PictureGrid& grid, int row, int column, char symbol) { plot_cell(grid, row, column, column, symbol); }

}  // namespace

double picture_scale(double extent) {
    // A single point or coinciding points have no extent; they are shown at the scale of a
    // 1 m section so that the logarithm below stays defined.
    const double e = (extent > 0.0 && std::isfinite(extent)) ? extent : 1.0;
    // x is rounded up to the next half step of its decade, m·p/2. For e = 1: x ≈ 0.0656, k = −2, p
    // = 0.01, m = 14, the step is 0.07 and the scale ≈ 33.7. The extent then spans about 34 rows
    // and 56 columns.
    const double x = e / (6.0 * 2.54);
    // Adding and removing 10 makes the truncation round down for negative logarithms:
    // log10(0.0656) ≈ −1.18 gives k = −2, not −1.
    const int k = static_cast<int>(std::trunc(std::log10(x) + 10.0)) - 10;
    const double p = std::pow(10.0, k);
    const int m = static_cast<int>(std::trunc(2.0 * x / p + 1.0));
    return kUnitsPerExtent / (m * p / 2.0);
}

// Rows outside 1..40 and spans lying wholly left or right of the picture are dropped; a span
// crossing an edge is cut at it. An empty row is first widened to 64 blanks, so plotting needs no
// set-up. A span with c1 > c2 draws nothing.
void plot_cell(PictureGrid& grid, int row, int c1, int c2, char symbol) {
    if (row < 1 || row > kPictureRows) return;
    if ((c1 < 1 && c2 < 1) || (c1 > kPictureColumns && c2 > kPictureColumns)) return;
    const int a = std::clamp(c1, 1, kPictureColumns);
    const int b = std::clamp(c2, 1, kPictureColumns);
    std::string& line = grid[static_cast<std::size_t>(row - 1)];
    line.resize(kPictureColumns, ' ');
    for (int c = a; c <= b; ++c) line[static_cast<std::size_t>(c - 1)] = symbol;
}

void section_picture(PictureGrid& grid, const double* point_y, const double* point_z, int i1, int i2, std::int32_t mode,
                     char symbol, PictureFrame& frame) {
    // Point numbers are kept within 1..kMaxPoints of the coordinate arrays.
    i1 = std::max(i1, 1);
    i2 = std::min(i2, kMaxPoints);
    const auto y_of = [&](int i) { return point_y[i - 1]; };
    const auto z_of = [&](int i) { return point_z[i - 1]; };

    if (mode == kPictureOutline) {
        for (int i = i1; i <= i2; ++i) {
            // The last point joins back to the first, closing the outline.
            const int next = i == i2 ? i1 : i + 1;
            const int ra = cell_row(z_of(i), frame), ca = cell_column(y_of(i), frame);
            const int rb = cell_row(z_of(next), frame), cb = cell_column(y_of(next), frame);
            // The edge is walked in half rows. s is the column change per half row, and x, the
            // 0-based column at the current row, moves 2s per row. A horizontal edge gets d = 1
            // and is drawn in one row: ca = 3, cb = 10 fills columns 3..10.
            int d = 2 * (rb - ra);
            if (d == 0) d = 1;
            const double s = static_cast<double>(cb - ca) / std::abs(d);
            const int step = rb >= ra ? 1 : -1;
            double x = ca - 1;
            for (int r = ra;; r += step) {
                const int c = picture_int(x + 0.5) + 1;
                int c1 = c, c2 = c;
                // Where the edge moves more than half a column per half row, each row spans
                // roughly from the midpoint towards the previous row to the midpoint towards the
                // next, so the line has no gaps. The first row starts at its own column, and the
                // last row ends at cb.
                if (std::fabs(s) > 0.5) {
                    if (r != ra) c1 = c + picture_int(x - 0.99 * s - (c - 1));
                    c2 = r == rb ? cb : c + picture_int(x + 0.99 * s - (c - 1));
                }
                plot_cell(grid, r, std::min(c1, c2), std::max(c1, c2), symbol);
                if (r == rb) break;
                x += 2.0 * s;
            }
        }
        return;
    }

    if (mode == kPicturePoints) {
        for (int i = i1; i <= i2; ++i) {
            const int r = cell_row(z_of(i), frame), c = cell_column(y_of(i), frame);
            // The reference point is drawn as a cross five columns wide and three rows high with
            // 'S' at its centre.
            if (symbol == 'S') {
                plot_cell(grid, r, c - 2, c + 2, '-');
                for (int rr = r - 1; rr <= r + 1; ++rr) set_cell(grid, rr, c, '!');
                set_cell(grid, r, c, 'S');
                continue;
            }
            // The number ends at the point's column: the units digit sits there, the tens digit to
            // its left, and 100 is written in full.
            set_cell(grid, r, c, static_cast<char>('0' + i % 10));
            if (i >= 10 && i <= 99) set_cell(grid, r, c - 1, static_cast<char>('0' + i / 10));
            if (i == 100) {
                set_cell(grid, r, c - 1, '0');
                set_cell(grid, r, c - 2, '1');
            }
        }
        return;
    }

    // Set-up.
    for (auto& row : grid) row.assign(kPictureColumns, ' ');
    grid[0].replace(0, 17, "QUERSCHNITTSBILD:");
    double ymin = 1.0e30, ymax = -1.0e30, zmin = 1.0e30, zmax = -1.0e30;
    for (int i = i1; i <= i2; ++i) {
        ymin = std::min(ymin, -y_of(i));
        ymax = std::max(ymax, -y_of(i));
        zmin = std::min(zmin, z_of(i));
        zmax = std::max(zmax, z_of(i));
    }
    // With no points all extents are 0, so picture_scale falls back to its 1 m scale.
    if (i2 < i1) ymin = ymax = zmin = zmax = 0.0;
    frame.scale = picture_scale(std::max(ymax - ymin, zmax - zmin));
    // After the division by kCellAspect, 19.2/scale is 32 columns, and 20/scale is 20 rows. So the
    // middle of the extent lands on column 33, row 21.
    frame.yoff = (ymax + ymin) / 2.0 - 19.2 / frame.scale;
    frame.zoff = (zmax + zmin) / 2.0 - 20.0 / frame.scale;
    // The y axis goes in the row of z = 0, kept within rows 2..39 when that row lies outside. The
    // z axis goes likewise in the column of y = 0.
    const int r0 = std::clamp(picture_int(-frame.zoff * frame.scale + 0.5) + 1, 2, 39);
    plot_cell(grid, r0, 2, kPictureColumns, '-');
    set_cell(grid, r0, 1, 'Y');
    const int c0 = std::clamp(picture_int(-frame.yoff * frame.scale / kCellAspect + 0.5) + 1, 2, kPictureColumns);
    for (int r = 1; r <= 29; ++r) set_cell(grid, r, c0, '!');
    set_cell(grid, kPictureRows, c0, 'Z');
    // '0' marks the origin when it lies inside the points' bounding box; '+' is used otherwise.
    const bool origin_inside = ymin * ymax <= 0.0 && zmin * zmax <= 0.0;
    set_cell(grid, r0, c0, origin_inside ? '0' : '+');
}

}  // namespace calc::concrete::kernel
