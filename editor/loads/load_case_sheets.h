#pragma once
// The sheets of actions, load cases and imperfections, and of the alternative groups' names.

#include "editor/model/entry.h"

namespace editor::loads {

// Each sheet opens where it stood the last time in the editor.
// "LASTFALLEIGENSCHAFTEN": the load case that was current when it closed.
int edit_load_case_props(model::Editor& editor, int number);
// "IMPERFEKTIONEN": n = 0 asks for the first existing one; the current one, 0 when none remains.
int edit_imperfections(model::Editor& editor, int n);
// "EINWIRKUNGEN", starting on the action (the first when null); works on copies until OK.
void edit_actions(model::Editor& editor, model::Action* action = nullptr);
void edit_creep_buckling(model::Editor& editor, model::LoadCase& imperfection);
void edit_alt_group_names(model::Editor& editor);
// The load case (or, in imperfection mode, imperfection) picked by name, 0 for none.
int choose_load_case_by_name(model::Editor& editor, int number);
void show_load_case_summary(model::Editor& editor);

// The action sheet's working copies: the list replaced by copies set `aside`, each load case
// bound to its action's copy with the former binding kept; restored or dropped at the end.
void backup_actions(model::Editor& editor, model::RecordList<model::Action>& aside);
void restore_actions(model::Editor& editor, model::RecordList<model::Action>& aside);
void drop_action_backup(model::Editor& editor, model::RecordList<model::Action>& aside);

}  // namespace editor::loads
