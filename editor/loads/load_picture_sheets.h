#pragma once
// Creating load pictures on the open sheet's beam or node or on the selected ones, and
// editing the selected (or the double-clicked) load pictures through the sheet of the first;
// one create/edit sheet per group of kinds.

#include "editor/model/entry.h"

namespace editor::loads {

inline constexpr int kCreateMode = 0, kEditMode = 1;

void create_load_pictures(model::Editor& editor, int kind);
void edit_selected_load_pictures(model::Editor& editor);
void edit_clicked_load_picture(model::Editor& editor, model::LoadPicture& picture);

// The sheets: 1 when confirmed, the template then holds the shown values and letter.
int edit_line_load(model::Editor& editor, int mode, model::LoadPicture& p);
int edit_trapezoid_load(model::Editor& editor, int mode, model::LoadPicture& p);
int edit_point_load(model::Editor& editor, int mode, model::LoadPicture& p);
int edit_point_moment(model::Editor& editor, int mode, model::LoadPicture& p);
int edit_self_weight_load(model::Editor& editor, int mode, model::LoadPicture& p);
int edit_precurvature_load(model::Editor& editor, int mode, model::LoadPicture& p);
int edit_temperature_load(model::Editor& editor, int mode, model::LoadPicture& p);
int edit_node_load(model::Editor& editor, int mode, model::LoadPicture& p);
// The sheet of the record's kind.
int edit_load_picture(model::Editor& editor, int mode, model::LoadPicture& p);

}  // namespace editor::loads
