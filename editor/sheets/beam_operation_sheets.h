#pragma once
// The small sheets through which the beam sheet divides, moves, lengthens, detaches, reverses
// and deletes its beam and chooses the kind of a new load picture on it. Each returns 0 when
// it did nothing and leaves the redrawing to its caller.

#include "editor/core/model_store.h"
#include "platform/vemowin/sheets.h"

namespace editor::core {
class Editor;
}

namespace editor::core {

int divide_beam(Editor& editor, Beam& beam);
int move_beam(Editor& editor, Beam& beam);
int change_beam_length(Editor& editor, Beam& beam);
// 1 the start node, 2 the end node, 0 cancelled.
int choose_end_to_detach(Editor& editor, Beam& beam);
// The user clicks the node (or empty space, which makes a node) the end goes to.
void pick_new_end_node(Editor& editor, Beam& beam, int end);
int switch_beam_direction(Editor& editor, Beam& beam);
// 0 no, 1 delete the beam, 2 delete it with its load pictures.
int ask_delete_beam(int beam_number);
// A load-picture kind 1 to 10, or 0.
int choose_new_load_kind(Editor& editor, int beam_number);

void draw_beam_preview(const platform::vemowin::Rect& r, const Beam& beam);
void draw_node_knob(int x, int y);

}  // namespace editor::core
