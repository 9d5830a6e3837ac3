#pragma once
// Drawing of the system into the drawing area: section-height bands, beams with their dashed
// underside, foundation springs, hinges and labels, nodes with supports and springs, and the
// load pictures of the drawn case; with the register flag every object enters the pick index.

#include "editor/model/entry.h"

namespace editor::view {

// Modes of draw_beam and draw_node.
inline constexpr int kDrawNormal = 0;
inline constexpr int kDrawHighlighted = 77;  // while a double click opens the object's sheet
inline constexpr int kDrawKeepColour = -2;   // leaves the current colour as it is

void redraw_system(model::Editor& editor, int register_objects);
void draw_beam(model::Editor& editor, model::Beam* beam, int mode);
void draw_node(model::Editor& editor, model::Node* node, int mode);
void enter_node_pick(model::Editor& editor, model::Node* node);
void enter_beam_pick(model::Editor& editor, model::Beam* beam);
void draw_section_height_band(model::Editor& editor, const model::Beam& beam);
void draw_section_type_icon(const model::Beam& beam, int x, int y);

// The palette entry nearest to cyan, the highlight colour.
int highlight_colour(model::Editor& editor);

// A symbol of the frame drawing at (x, y), size s, direction (a, b): its local u axis runs
// along (a, b), its v axis along (-b, a).
enum class Symbol { spring, fixed_support, rotation_spring };
void draw_symbol(Symbol symbol, int x, int y, double size, double a, double b);

}  // namespace editor::view
