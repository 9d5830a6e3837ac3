#pragma once
// The sheets of the display properties: DARSTELLUNG and its sub-sheet LASTBILDAUSWAHL.

namespace editor::core {

class Editor;

// Applies the new values on OK: deselects everything (with the old flags), rebuilds the pick
// index and redraws; cancel changes nothing.
void edit_display_props(Editor& editor);
// The twelve load-picture kinds; only "bestätigen" takes the new choice.
void edit_load_kind_selection(Editor& editor);

}  // namespace editor::core
