#pragma once
// Creating load pictures on the open sheet's beam or node or on the selected ones, and
// editing the selected (or the double-clicked) load pictures through the sheet of the first;
// one create/edit sheet per group of kinds.

#include "editor/core/load_pictures.h"

namespace editor::core {
class Editor;
}

namespace editor::loads {

inline constexpr int kCreateMode = 0, kEditMode = 1;

void create_load_pictures(core::Editor& editor, int kind);
void edit_selected_load_pictures(core::Editor& editor);
void edit_clicked_load_picture(core::Editor& editor, core::LoadPicture& picture);

// The sheets: 1 when confirmed, the template then holds the shown values and letter.
int edit_line_load(core::Editor& editor, int mode, core::LoadPicture& p);
int edit_trapezoid_load(core::Editor& editor, int mode, core::LoadPicture& p);
int edit_point_load(core::Editor& editor, int mode, core::LoadPicture& p);
int edit_point_moment(core::Editor& editor, int mode, core::LoadPicture& p);
int edit_self_weight_load(core::Editor& editor, int mode, core::LoadPicture& p);
int edit_precurvature_load(core::Editor& editor, int mode, core::LoadPicture& p);
int edit_temperature_load(core::Editor& editor, int mode, core::LoadPicture& p);
int edit_node_load(core::Editor& editor, int mode, core::LoadPicture& p);
// The sheet of the record's kind.
int edit_load_picture(core::Editor& editor, int mode, core::LoadPicture& p);

}  // namespace editor::loads
