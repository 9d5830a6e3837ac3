/*
 * Keeps a design check's two combination lists, Extremierungen and Lastkollektive, chosen by
 * CombinationKind. It adds, removes, clears and copies combinations between checks, finds them by
 * 0-based position, and moves them. Each position is found by walking the list from its head.
 * Renumbering gives each combination its 1-based place in list order, so it belongs after any
 * move, insert or delete.
 */
#include "editor/loads/combinations.h"

namespace editor::loads {

using model::Combination;

CombinationList& combinations_of(model::DesignCheck& check, CombinationKind kind) {
    return kind == CombinationKind::collectives ? check.collectives : check.extremisations;
}

Combination* new_combination(CombinationList& list) { return list.append(); }

void delete_combination(CombinationList& list, Combination* combination) { list.remove(combination); }

void free_combinations(model::DesignCheck& check) {
    check.extremisations.clear();
    check.collectives.clear();
}

void append_combination_copies(const model::DesignCheck& source, model::DesignCheck& target, CombinationKind kind) {
    const CombinationList& from = kind == CombinationKind::collectives ? source.collectives : source.extremisations;
    CombinationList& to = combinations_of(target, kind);
    // The source's count is taken first: copying a check's list onto itself ends there.
    const int count = from.count();
    const Combination* c = from.head();
    for (int i = 0; i < count && c; ++i, c = c->next) {
        Combination* copy = new_combination(to);
        // The copy overwrites the appended node, so its list link is saved first and restored
        // afterwards, and next is set to null because the new node is the tail.
        Combination* const prev = copy->prev;
        *copy = *c;
        copy->prev = prev;
        copy->next = nullptr;
    }
}

// Gives nullptr when index is negative or past the end.
Combination* combination_at(const CombinationList& list, int index) {
    int i = 0;
    for (Combination& c : list)
        if (i++ == index) return &c;
    return nullptr;
}

int combination_index(const CombinationList& list, const Combination* combination) {
    int i = 0;
    for (const Combination& c : list) {
        if (&c == combination) return i;
        ++i;
    }
    return -1;
}

int move_combination(CombinationList& list, int from, int to) {
    Combination* moved = combination_at(list, from);
    // Returns 0 when nothing moved: the same position, or a from outside the list.
    if (from == to || !moved) return 0;
    list.unlink(moved);
    // The target index is counted in the list after the moved combination has been unlinked.
    list.insert_before(combination_at(list, to), moved);
    return 1;
}

void renumber_combinations(CombinationList& list) {
    int n = 0;
    for (Combination& c : list) c.number = ++n;
}

}  // namespace editor::loads
