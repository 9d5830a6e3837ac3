#pragma once
// The sheet "Sondernachweispunkte": the special nodes and beam points in two tables.

namespace editor::model {
class Editor;
}

namespace editor::sheets {

// OK replaces the store by the sheet's two tables.
void edit_special_points(model::Editor& editor);

}  // namespace editor::sheets
