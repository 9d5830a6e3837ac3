#pragma once
// Interactive creation: nodes by mouse or by number, beams by two clicks, the popups of
// main-window actions 12 and 13, copying and moving load pictures, and deleting the selection.

#include "editor/core/model_store.h"

namespace editor::core {

class Editor;
struct ViewState;

// 0 when a beam joins the two nodes already (either way round), else the largest beam number
// plus 1.
// Clicks in the drawing area: the cross hair over it and the mouse kept inside while the
// object lives; at its end the buttons are waited up.
struct ClickMode {
    explicit ClickMode(const ViewState& view);
    ~ClickMode();
    ClickMode(const ClickMode&) = delete;
    ClickMode& operator=(const ClickMode&) = delete;
};
// A line from the node follows the mouse in exclusive or until a button goes down.
void follow_with_line(const Node& start);

int beam_number_for_pair(Editor& editor, const Node* a, const Node* b);
// The first node drawn less than 6 pixels from the point in both directions, else a new node
// there numbered one above the largest number.
Node* find_or_create_node_at(Editor& editor, int x, int y);

void create_beam_by_clicks(Editor& editor);
void create_nodes_by_clicks(Editor& editor);
void create_node_by_number(Editor& editor);
void create_objects_popup(Editor& editor);
void edit_objects_popup(Editor& editor);
void copy_selected_load_pictures(Editor& editor);
// Gives the selected load pictures of one kind the effect and values of the first of them.
void unify_load_pictures(Editor& editor, int kind);
// The selected objects, after the sheet "LÖSCHAKTION": beams of a chain and nodes still used
// by a beam stay.
void delete_selected_objects(Editor& editor);

}  // namespace editor::core
