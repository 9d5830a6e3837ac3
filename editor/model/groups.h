#pragma once
// Beam groups: loose groups and ordered beam chains.

#include <string>

#include "editor/model/model_store.h"

namespace editor::model {

class Editor;

// A new loose group "neue Gruppe" at the tail.
BeamGroup* new_group(Editor& editor);
// The name cut or padded to the 19 characters of the record.
void set_group_name(BeamGroup& group, std::string_view name);
void delete_group(Editor& editor, BeamGroup* group);
void delete_all_groups(Editor& editor);
BeamGroup* find_group(Editor& editor, int number);
// Numbers 1..n in list order.
void renumber_groups(Editor& editor);
int count_chains(Editor& editor);
int group_count(Editor& editor);

}  // namespace editor::model
