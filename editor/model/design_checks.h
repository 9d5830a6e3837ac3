#pragma once
// The design checks of all types: their creation and numbering, the beams and load cases they
// name, and their pass of the data check.

#include <string>
#include <vector>

#include "editor/model/design_check_types.h"
#include "editor/model/load_cases.h"
#include "editor/model/model_store.h"

namespace editor::model {

class Editor;

// A new check of the type, numbered with the smallest free number, named "Nachweis %d".
DesignCheck* new_design_check(Editor& editor, DesignCheckType& type);
void delete_design_check(DesignCheckType& type, DesignCheck* check);
// Every check of every type, in type and list order.
std::vector<DesignCheck*> all_design_checks(Editor& editor);
DesignCheckType* type_of_check(Editor& editor, const DesignCheck* check);
// The other check (of any type) that has the number, or null.
DesignCheck* check_with_number(Editor& editor, int number, const DesignCheck* except);
// The smallest `count` numbers from 1 that no check but `except` uses.
std::vector<int> free_check_numbers(Editor& editor, const DesignCheck* except, int count);
// The wanted number truncated (at least 1) when no other check has it, else the smallest
// free one.
int resolve_check_number(Editor& editor, const DesignCheck* check, double wanted);

// The type number the calculation reads for the type's checks.
int written_type_number(Editor& editor, const DesignCheckType& type);
// Position p (from 1) of the option line: the value of the first L or A option numbered p.
int option_position_value(const DesignCheckType& type, const DesignCheck& check, int p);
// A beam is checked by a type of its material (concrete beams only with a section of their own).
bool beam_fits_type(const Beam& beam, const DesignCheckType& type);
// The beam numbers a check applies to, in list or beam-list order.
std::vector<int> check_objects(Editor& editor, const DesignCheck& check, const DesignCheckType& type);
// A row names an existing action (by position), load case or imperfection (-n in a Lastkollektiv).
bool combination_row_valid(Editor& editor, const Combination& c, const CombinationRow& row);
// The action a row stands for: the action itself or its load case's; null for an imperfection.
const Action* row_action(Editor& editor, const Combination& c, const CombinationRow& row);
int non_empty_count(const RecordList<Combination>& list);
// The number of design checks of all types.
int count_design_checks(Editor& editor);

// The "M:" lines of the data check on the design checks, each counted as a message.
std::vector<std::string> check_design_checks(Editor& editor);

}  // namespace editor::model
