#pragma once
// The sheets of the display properties: DARSTELLUNG and its sub-sheet LASTBILDAUSWAHL.

namespace editor::model {
class Editor;
}

namespace editor::sheets {

// Applies the new values on OK: deselects everything (with the old flags), rebuilds the pick
// index and redraws; cancel changes nothing.
void edit_display_props(model::Editor& editor);
// The twelve load-picture kinds; only "bestätigen" takes the new choice.
void edit_load_kind_selection(model::Editor& editor);

}  // namespace editor::sheets
