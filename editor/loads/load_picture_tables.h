#pragma once
// The load pictures of the whole model as tables: one table sheet per kind, the choice sheet
// of the twelve tables, and the register sheet holding all twelve. Confirming a table
// replaces every load picture of its kinds by the table's lines.

#include "editor/model/entry.h"

namespace editor::loads {

void edit_line_load_table(model::Editor& editor, int kind);
void edit_trapezoid_table(model::Editor& editor);
void edit_point_load_table(model::Editor& editor);
void edit_point_moment_table(model::Editor& editor);
void edit_self_weight_table(model::Editor& editor, int kind);
void edit_precurvature_table(model::Editor& editor);
void edit_temperature_table(model::Editor& editor);
void edit_node_load_table(model::Editor& editor, int kind);
// The table sheet of a kind 1 to 12.
void edit_load_table(model::Editor& editor, int kind);

void choose_load_picture_kind(editor::model::Editor& editor);
// The register of the twelve tables, where it stood the last time in the editor.
void edit_all_load_pictures(model::Editor& editor);

}  // namespace editor::loads
