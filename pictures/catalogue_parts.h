#pragma once
// The parts of the catalogue (catalogue.cpp puts them together in this order) and the small
// drawings that they share, drawn in the cell's own pixels.

#include <functional>
#include <string>
#include <vector>

#include "pictures/canvas.h"
#include "pictures/catalogue.h"
#include "pictures/symbols.h"

namespace pictures {

using Draw = std::function<void(Canvas&, int, int)>;
namespace k = colour;

std::vector<PictureFile> main_window_strips();  // main_window_strips.cpp
std::vector<PictureFile> sheet_strips();        // sheet_strips.cpp
std::vector<PictureFile> sheet_pictures();      // info_pictures.cpp
std::vector<PictureFile> info_pictures();       // info_pictures.cpp

// A button strip of the given cells over the transparent colour.
PictureFile strip(std::string name, std::vector<Cell> cells);
// Cells of one size, one after the other.
std::vector<Cell> row_of(int w, int h, std::vector<Draw> draws);
// A text centred on x, in the largest size up to `pixels` that fits the width.
void fitted_text(Canvas& c, int x, int y, const std::string& text, Rgb col, int width, int pixels);
// A cell of one centred word.
Draw word(std::string text, int pixels = 10, Rgb col = k::ink);
// The load kinds of the load pictures, 1 to 12, drawn on a beam over the cell's width.
void load_kind(Canvas& c, int kind, int w, int h);
Draw kind_of_load(int kind);
// A small frame: two columns on supports and a beam, in the cell.
void small_frame(Canvas& c, double l, double t, double r, double b, Rgb beam = k::ink);
void plus(Canvas& c, Point p, double half, Rgb col = k::good);
void table_grid(Canvas& c, int l, int t, int r, int b, int rows, int cols);
void tree(Canvas& c, int l, int t, int h);
// A rectangle section with reinforcement bars.
void concrete_section(Canvas& c, int l, int t, int r, int b);
void timber_section(Canvas& c, int l, int t, int r, int b);
void general_section(Canvas& c, int l, int t, int r, int b);

}  // namespace pictures
