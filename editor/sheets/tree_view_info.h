#pragma once
// The info boxes of the tree view: the data of the clicked item's object drawn into the panel
// beside the tree.

#include "editor/sheets/tree_view.h"

namespace editor::model {
class Editor;
}

namespace editor::sheets {

// The panel's frame, empty.
void info_panel_frame(const InfoPanel& panel);
// The frame with the item's info box in it.
void draw_item_info(model::Editor& editor, const InfoPanel& panel, const TreeItem& item);

}  // namespace editor::sheets
