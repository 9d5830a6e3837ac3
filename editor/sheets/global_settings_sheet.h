#pragma once
// The sheet "GLOBALE SYSTEMANGABEN": the calculation mode and the iteration settings, with the
// picture of the mode and the design-check types it allows.

namespace editor::core {

class Editor;

void edit_global_settings(Editor& editor);

// Draws below (x, y) which types the mode allows, and over which combinations.
void draw_mode_capabilities(Editor& editor, int x, int y, int mode_index, int kind);

}  // namespace editor::core
