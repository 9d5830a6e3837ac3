#pragma once
// What a click on a drawn node or beam does: it selects the object or takes its selection back;
// a double click opens the object's sheet. These are the callbacks of the node and beam pick
// kinds.

namespace editor::model {
class Editor;
}

namespace editor::sheets {

// The node and beam kinds, registered once each with these callbacks, which act on the editor
// given.
void register_node_pick(model::Editor& editor);
void register_beam_pick(model::Editor& editor);

// (object, x, y) with x, y >= 0 tests a click at the pixel; (object, -1, -1) toggles the
// object's selection.
int node_clicked(model::Editor& editor, void* node, int x, int y);
int beam_clicked(model::Editor& editor, void* beam, int x, int y);

}  // namespace editor::sheets
