#pragma once
// The sheets of actions, load cases and imperfections, and of the alternative groups' names.

namespace editor::core {
struct Action;
struct LoadCase;
}  // namespace editor::core

namespace editor::loads {

// "LASTFALLEIGENSCHAFTEN": the load case that was current when it closed.
int edit_load_case_props(int number);
// "IMPERFEKTIONEN": n = 0 asks for the first existing one; the current one, 0 when none remains.
int edit_imperfections(int n);
// "EINWIRKUNGEN", starting on the action (the first when null); works on copies until OK.
void edit_actions(core::Action* action = nullptr);
void edit_creep_buckling(core::LoadCase& imperfection);
void edit_alt_group_names();
// The load case (or, in imperfection mode, imperfection) picked by name, 0 for none.
int choose_load_case_by_name(int number);
void show_load_case_summary();

// The action sheet's working copies: the list replaced by copies, each load case bound to
// its action's copy with the former binding kept; restored or dropped at the end.
void backup_actions();
void restore_actions();
void drop_action_backup();

}  // namespace editor::loads
