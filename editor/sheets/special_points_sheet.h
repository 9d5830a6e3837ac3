#pragma once
// The sheet "Sondernachweispunkte": the special nodes and beam points in two tables.

namespace editor::core {

class Editor;

// OK replaces the store by the sheet's two tables.
void edit_special_points(Editor& editor);

}  // namespace editor::core
