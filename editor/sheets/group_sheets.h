#pragma once
// The sheets of beam groups: a new group from the selected beams, the list of the defined
// groups, the definition of one group, and the orientation of a beam chain.

#include "editor/core/model_store.h"
#include "platform/vemowin/sheets.h"

namespace editor::core {

class Editor;

void create_group_from_selection(Editor& editor);
void edit_groups(Editor& editor);
// 1 when confirmed. A new group (flag 1) may become a chain when the selected beams form one.
int edit_group_definition(Editor& editor, BeamGroup& group, const char* title, int new_group);
void edit_chain_orientation(Editor& editor, BeamGroup& group);

// Where the orientation sheet draws a model point of the chain (its preview's mapping).
void chain_preview_pixel(Editor& editor, const BeamGroup& group, double x, double z, int* px, int* py);

}  // namespace editor::core
