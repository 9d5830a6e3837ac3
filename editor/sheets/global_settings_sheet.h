#pragma once
// The sheet "GLOBALE SYSTEMANGABEN": the calculation mode and the iteration settings, with the
// picture of the mode and the design-check types it allows.

namespace editor::model {
class Editor;
}

namespace editor::sheets {

void edit_global_settings(model::Editor& editor);

// Draws below (x, y) which types the mode allows, and over which combinations.
void draw_mode_capabilities(model::Editor& editor, int x, int y, int mode_index, int kind);

}  // namespace editor::sheets
