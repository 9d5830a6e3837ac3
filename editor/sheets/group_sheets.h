#pragma once
// The sheets of beam groups: a new group from the selected beams, the list of the defined
// groups, the definition of one group, and the orientation of a beam chain.

#include "editor/model/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::sheets {

void create_group_from_selection(model::Editor& editor);
void edit_groups(model::Editor& editor);
// 1 when confirmed. A new group (flag 1) may become a chain when the selected beams form one.
int edit_group_definition(model::Editor& editor, model::BeamGroup& group, const char* title, int new_group);
void edit_chain_orientation(model::Editor& editor, model::BeamGroup& group);

// Where the orientation sheet draws a model point of the chain (its preview's mapping).
void chain_preview_pixel(model::Editor& editor, const model::BeamGroup& group, double x, double z, int* px, int* py);

}  // namespace editor::sheets
