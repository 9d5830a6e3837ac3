#pragma once
// The sheets of beam groups: a new group from the selected beams, the list of the defined
// groups, the definition of one group, and the orientation of a beam chain.

#include "editor/core/model_store.h"
#include "platform/vemowin/sheets.h"

namespace editor::core {

void create_group_from_selection();
void edit_groups();
// 1 when confirmed. A new group (flag 1) may become a chain when the selected beams form one.
int edit_group_definition(BeamGroup& group, const char* title, int new_group);
void edit_chain_orientation(BeamGroup& group);

// Where the orientation sheet draws a model point of the chain (its preview's mapping).
void chain_preview_pixel(const BeamGroup& group, double x, double z, int* px, int* py);

}  // namespace editor::core
