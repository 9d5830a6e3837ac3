#pragma once
// Beam groups: loose groups and ordered beam chains, with their chapter of the calculation
// input and their sections of the saved model.

#include <string>

#include "editor/core/model_store.h"
#include "editor/core/model_text.h"

namespace editor::core {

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

// The chapter GROUPS of the calculation input. Single quotes of the names become back quotes
// in the model too, as the calculation reads no quote inside a quoted name.
std::string write_groups(Editor& editor);

// The sections GROUPS and SPECIALGROUPS of the saved model.
std::string write_groups_saved(Editor& editor);
// GROUPS: creates the groups; the beams of the body then join them by number.
void read_groups(Editor& editor, ModelText& text);
// SPECIALGROUPS: the chain lists; a chain whose list does not match its members becomes a
// loose group.
void read_special_groups(Editor& editor, ModelText& text);

// The chains' lines of the object list of the result selection.
std::string write_chain_psl_items(Editor& editor);

}  // namespace editor::core
