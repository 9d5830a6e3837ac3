#pragma once
// Section values, the section report and its character picture.

#include <array>
#include <cstdint>
#include <string>

namespace calc::concrete::kernel {

// Derives the section values (group areas, concrete area, extents, the reference point and
// results 21, 22) and, when output is on, prints the section report; picture = 1 adds the
// character picture. Consumes `reference_option` (cleared to 0).
void section_report(std::int32_t unit, std::int32_t picture);

inline constexpr int kPictureRows = 40;
inline constexpr int kPictureColumns = 64;

// 40 rows of 64 characters.
using PictureGrid = std::array<std::string, kPictureRows>;

// Scale and offsets of a picture, set by the set-up mode.
struct PictureFrame {
    double scale = 0, yoff = 0, zoff = 0;
};

enum PictureMode : std::int32_t { kPictureSetUp = 1, kPictureOutline = 2, kPicturePoints = 3 };

// Draws points i1..i2 (1-based) of the coordinate arrays: mode 2 the closed polygon through
// them, mode 3 their numbers (or, with symbol 'S', the reference mark), any other mode sets
// the picture up over them.
void section_picture(PictureGrid& grid, const double* point_y, const double* point_z, int i1, int i2, std::int32_t mode,
                     char symbol, PictureFrame& frame);

// Writes `symbol` into columns c1..c2 of `row` (1-based), cut at the picture's edges.
void plot_cell(PictureGrid& grid, int row, int c1, int c2, char symbol);

// The scale of the set-up mode for an extent e (m).
double picture_scale(double extent);

}  // namespace calc::concrete::kernel
