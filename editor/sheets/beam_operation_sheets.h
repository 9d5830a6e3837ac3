#pragma once
// The small sheets through which the beam sheet divides, moves, lengthens, detaches, reverses
// and deletes its beam and chooses the kind of a new load picture on it. Each returns 0 when
// it did nothing and leaves the redrawing to its caller.

#include "editor/model/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sheets {

int divide_beam(model::Editor& editor, model::Beam& beam);
int move_beam(model::Editor& editor, model::Beam& beam);
int change_beam_length(model::Editor& editor, model::Beam& beam);
// 1 the start node, 2 the end node, 0 cancelled.
int choose_end_to_detach(model::Editor& editor, model::Beam& beam);
// The user clicks the node (or empty space, which makes a node) the end goes to.
void pick_new_end_node(model::Editor& editor, model::Beam& beam, int end);
int switch_beam_direction(model::Editor& editor, model::Beam& beam);
// 0 no, 1 delete the beam, 2 delete it with its load pictures.
int ask_delete_beam(int beam_number);
// A load-picture kind 1 to 10, or 0.
int choose_new_load_kind(model::Editor& editor, int beam_number);

void draw_beam_preview(const platform::vemowin::Rect& r, const model::Beam& beam);
void draw_node_knob(int x, int y);

}  // namespace editor::sheets
