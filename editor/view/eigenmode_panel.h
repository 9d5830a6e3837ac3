#pragma once
// The panel that the drawing area shows instead of the frame while the drawn case is an
// eigenmode imperfection: its beam and eigenmode numbers, eccentricity, creep coefficient
// and the load cases with their factors, edited in place on the main sheet.

namespace editor::model {
class Editor;
}

namespace editor::view {

// Creates the panel's four fields and its table on the main sheet being defined, inactive;
// each field ends the main sheet's edit with `return_code`.
void add_eigenmode_panel_fields(model::Editor& editor, int return_code);
// Shows the panel when the drawn case is an eigenmode imperfection, else takes it down
// (storing it first) when it is up; true while it is shown.
bool show_eigenmode_panel_for(model::Editor& editor, int drawn_case);
// Copies the panel's values back into the imperfection it shows.
void store_eigenmode_panel(model::Editor& editor);
bool eigenmode_panel_up(model::Editor& editor);

}  // namespace editor::view
