#pragma once
// Beam groups: loose groups and ordered beam chains, with their chapter of the calculation
// input and their sections of the saved model.

#include <string>

#include "editor/core/model_store.h"
#include "editor/core/model_text.h"

namespace editor::core {

// A new loose group "neue Gruppe" at the tail.
BeamGroup* new_group();
// The name cut or padded to the 19 characters of the record.
void set_group_name(BeamGroup& group, std::string_view name);
void delete_group(BeamGroup* group);
void delete_all_groups();
BeamGroup* find_group(int number);
// Numbers 1..n in list order.
void renumber_groups();
int count_chains();
int group_count();

// The chapter GROUPS of the calculation input. Single quotes of the names become back quotes
// in the model too, as the calculation reads no quote inside a quoted name.
std::string write_groups();

// The sections GROUPS and SPECIALGROUPS of the saved model.
std::string write_groups_saved();
// GROUPS: creates the groups; the beams of the body then join them by number.
void read_groups(ModelText& text);
// SPECIALGROUPS: the chain lists; a chain whose list does not match its members becomes a
// loose group.
void read_special_groups(ModelText& text);

// The chains' lines of the object list of the result selection.
std::string write_chain_psl_items();

}  // namespace editor::core
