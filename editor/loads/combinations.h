#pragma once
// The operations on a design check's two lists of combinations (Extremierungen and
// Lastkollektive).

#include "editor/model/entry.h"

namespace editor::loads {

using CombinationList = model::RecordList<model::Combination>;

// Which of a check's two lists.
enum class CombinationKind { extremisations, collectives };
CombinationList& combinations_of(model::DesignCheck& check, CombinationKind kind);

// A new record with 20 blanks as its name, every integer 0 and no rows, at the list's tail.
model::Combination* new_combination(CombinationList& list);
void delete_combination(CombinationList& list, model::Combination* combination);
// Both lists of the check emptied.
void free_combinations(model::DesignCheck& check);
// Appends to the target's list a copy of each combination of the source's list, rows included.
void append_combination_copies(const model::DesignCheck& source, model::DesignCheck& target, CombinationKind kind);
// Moves the combination at 0-based position `from` to position `to`; 1 when it moved.
int move_combination(CombinationList& list, int from, int to);
model::Combination* combination_at(const CombinationList& list, int index);
int combination_index(const CombinationList& list, const model::Combination* combination);
// Numbers 1..n in list order.
void renumber_combinations(CombinationList& list);

}  // namespace editor::loads
