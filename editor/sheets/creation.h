#pragma once
// Interactive creation: nodes by mouse or by number, beams by two clicks, the popups of
// main-window actions 12 and 13, copying and moving load pictures, and deleting the selection.

#include "editor/model/entry.h"

namespace editor::sheets {

// 0 when a beam joins the two nodes already (either way round), else the largest beam number
// plus 1.
// Clicks in the drawing area: the cross hair over it and the mouse kept inside while the
// object lives; at its end the buttons are waited up.
struct ClickMode {
    explicit ClickMode(const model::ViewState& view);
    ~ClickMode();
    ClickMode(const ClickMode&) = delete;
    ClickMode& operator=(const ClickMode&) = delete;
};
// A line from the node follows the mouse in exclusive or until a button goes down.
void follow_with_line(const model::Node& start);

int beam_number_for_pair(model::Editor& editor, const model::Node* a, const model::Node* b);
// The first node drawn less than 6 pixels from the point in both directions, else a new node
// there numbered one above the largest number.
model::Node* find_or_create_node_at(model::Editor& editor, int x, int y);

void create_beam_by_clicks(model::Editor& editor);
void create_nodes_by_clicks(model::Editor& editor);
void create_node_by_number(model::Editor& editor);
void create_objects_popup(model::Editor& editor);
void edit_objects_popup(model::Editor& editor);
void copy_selected_load_pictures(model::Editor& editor);
// Gives the selected load pictures of one kind the effect and values of the first of them.
void unify_load_pictures(model::Editor& editor, int kind);
// The selected objects, after the sheet "LÖSCHAKTION": beams of a chain and nodes still used
// by a beam stay.
void delete_selected_objects(model::Editor& editor);

}  // namespace editor::sheets
