#pragma once
// The system table: the whole node list and beam list edited as two tables; confirming builds
// both lists again from the tables' lines.

namespace editor::model {
class Editor;
}

namespace editor::sheets {

void edit_system_table(model::Editor& editor);

}  // namespace editor::sheets
