#pragma once
// Drawing of the load pictures of the drawn load case or imperfection, all in one scale;
// with the register flag each picture enters the pick index and keeps the screen shapes by
// which a click decides whether it hits the picture.

#include "editor/model/entry.h"

namespace editor::view {

// Model metres per unit of load ordinate of the drawn case; 0 when it has no scaled loads.
double load_scale(model::Editor& editor);
void compute_load_scales(model::Editor& editor, int load_case);

// Every shown load picture of the case, before the beams are drawn over them; and the point
// and node loads once more on top of beams and nodes.
void draw_load_pictures_of(model::Editor& editor, int load_case, int register_objects);
void draw_point_loads_on_top(model::Editor& editor, int load_case);
// One load picture as it is now (selected, deselected or highlighted); nothing when its beam
// or node is missing.
void redraw_load_picture(model::Editor& editor, model::LoadPicture& picture, int register_objects = 0);

// Tip and tail in screen pixels.
void draw_arrow(int tip_x, int tip_y, int tail_x, int tail_y);

// While set, load pictures are drawn in the highlight colour.
int& highlight_load_picture(model::Editor& editor);

// The click callback of load pictures (in load_picture_clicks.cpp) and its test of one hit
// shape: 2 on a segment, 1 on the inner side of an area edge (or beside a segment), 0 outside an
// edge.
int load_picture_clicked(model::Editor& editor, void* picture, int x, int y);
// Registers the load pictures' pick kind of the editor with that callback.
void register_load_picture_clicks(model::Editor& editor);
int hit_test_segment(const model::HitShape& shape, int x, int y);

}  // namespace editor::view
