#pragma once
// The system table: the whole node list and beam list edited as two tables; confirming builds
// both lists again from the tables' lines.

namespace editor::core {

class Editor;

void edit_system_table(Editor& editor);

}  // namespace editor::core
