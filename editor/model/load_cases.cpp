/*
 * Manages the action list and the load-case list of the load model, where numbers above 1000
 * denote imperfections, and checks both against the load pictures. Load cases point at their
 * action; delete_action clears those pointers and rebind_load_cases moves them. Action positions
 * are 0-based, unlike the 1-based numbers set by renumber_actions.
 */
#include "editor/model/load_cases.h"

#include <array>
#include <cstdlib>

#include "common/entry.h"
#include "editor/model/editor.h"
#include "editor/model/frame.h"
#include "editor/model/load_pictures.h"
#include "editor/model/model_store.h"
#include "editor/model/text_format.h"

namespace editor::model {

namespace {

constexpr int kNearestRange = 100;

}  // namespace

bool is_imperfection(const LoadCase& c) { return c.number > kImperfectionBase; }

Action* append_named_action(Editor& editor, std::string_view name, int type) {
    Action* a = append_action(editor);
    // The UTF-8 name goes through common::cp850 before it is stored, overwriting the default name
    // set by append_action.
    set_text(a->name, common::cp850(name), true);
    a->type = type;
    return a;
}

Action* append_action(Editor& editor) {
    Action* a = editor.load_model.actions.append();
    set_text(a->name, "neue Einwirkung", true);
    return a;
}

void delete_action(Editor& editor, Action* action) {
    // Both the bound and the saved action pointer are cleared, so no load case keeps pointing at
    // the removed record.
    for (LoadCase& c : editor.load_model.load_cases) {
        if (c.action == action) c.action = nullptr;
        if (c.saved_action == action) c.saved_action = nullptr;
    }
    editor.load_model.actions.remove(action);
}

void ensure_default_action(Editor& editor) {
    // Only an empty action list gets the default: a permanent action numbered 1, bound to load
    // case 1, which is created if missing.
    if (!editor.load_model.actions.empty()) return;
    Action* a = append_named_action(editor, "ständige Lasten", permanent);
    a->number = 1;
    find_or_create_load_case(editor, 1)->action = a;
}

int action_index(Editor& editor, const Action* action) {
    // 0-based position in list order; an absent action also gives 0.
    int i = 0;
    for (const Action& a : editor.load_model.actions) {
        if (&a == action) return i;
        ++i;
    }
    return 0;
}

Action* action_by_index(Editor& editor, int index) {
    if (index < 0) return nullptr;
    Action* a = editor.load_model.actions.head();
    for (int i = 0; a && i < index; ++i) a = a->next;
    return a;
}

int count_actions(Editor& editor) { return editor.load_model.actions.count(); }

void renumber_actions(Editor& editor) {
    int n = 0;
    for (Action& a : editor.load_model.actions) a.number = ++n;
}

int move_action(Editor& editor, int from, int to) {
    Action* moved = action_by_index(editor, from);
    if (from == to || !moved) return 0;
    editor.load_model.actions.unlink(moved);
    // The target is resolved after the unlink, so the moved action ends at index `to`: with
    // A,B,C,D, from 0 to 2 gives B,C,A,D and from 3 to 1 gives A,D,B,C.
    editor.load_model.actions.insert_before(action_by_index(editor, to), moved);
    return 1;
}

void rebind_load_cases(Editor& editor, const Action* from, Action* to) {
    for (LoadCase& c : editor.load_model.load_cases)
        if (c.action == from) c.action = to;
}

LoadCase* find_or_create_load_case(Editor& editor, int number) {
    // Returns the first record with the number; otherwise appends one at the tail with an empty
    // name, so the list stays unsorted until sort_load_cases.
    if (LoadCase* c = editor.load_model.load_cases.find_first([&](const LoadCase& r) { return r.number == number; }))
        return c;
    LoadCase* c = editor.load_model.load_cases.append();
    c->number = number;
    set_text(c->name, "", true);
    return c;
}

int load_case_exists(Editor& editor, int number) {
    return editor.load_model.load_cases.find_first([&](const LoadCase& r) { return r.number == number; }) ? 1 : 0;
}

void delete_load_case(Editor& editor, LoadCase* record) { editor.load_model.load_cases.remove(record); }

void free_all_load_cases(Editor& editor) { editor.load_model.load_cases.clear(); }

LoadCase* nearest_load_case(Editor& editor, int number) {
    LoadCase* best = nullptr;
    // Starting at the range limit, a case counts only when it is strictly less than 100 away, and
    // among equal distances the first in list order wins: cases 5 and 9 for number 7 give 5.
    int best_difference = kNearestRange;
    for (LoadCase& c : editor.load_model.load_cases) {
        const int difference = std::abs(c.number - number);
        if (difference < best_difference) best = &c, best_difference = difference;
    }
    return best;
}

const char* load_case_name(Editor& editor, int number) {
    // While the frame's imperfection mode is 1, the number is read as an imperfection number, so 3
    // looks up record 1003.
    const int wanted = number + (editor.frame.imperfection_mode == 1 ? kImperfectionBase : 0);
    const LoadCase* c = editor.load_model.load_cases.find_first([&](const LoadCase& r) { return r.number == wanted; });
    return c ? c->name.data() : nullptr;
}

int count_load_cases(Editor& editor, int kind) {
    int n = 0;
    for (const LoadCase& c : editor.load_model.load_cases) {
        if (c.number <= 0) continue;
        // Kind 1 counts 1..999 and kind 2 numbers above 1000; a record numbered exactly 1000 is
        // counted only by kind 0.
        n += kind == 0 || (kind == 1 && c.number < kImperfectionBase) || (kind == 2 && c.number > kImperfectionBase);
    }
    return n;
}

int count_load_pictures(Editor& editor, int number) {
    return count_pictures_of(editor, number + (editor.frame.imperfection_mode == 1 ? kImperfectionBase : 0));
}

void sort_load_cases(Editor& editor) {
    // Selection sort in place: each pass moves the earliest smallest number from position onward
    // before position, and position advances only once it holds that minimum, so equal numbers
    // keep their order.
    for (LoadCase* position = editor.load_model.load_cases.head(); position;) {
        LoadCase* smallest = position;
        for (LoadCase* c = position->next; c; c = c->next)
            if (c->number < smallest->number) smallest = c;
        if (smallest != position) {
            editor.load_model.load_cases.unlink(smallest);
            editor.load_model.load_cases.insert_before(position, smallest);
        } else {
            position = position->next;
        }
    }
}

std::vector<std::string> check_loads(Editor& editor) {
    std::vector<std::string> lines;
    auto say = [&](const std::string& utf8) { lines.push_back(common::cp850(utf8)); };
    for (const LoadPicture& p : editor.load_model.load_pictures) {
        if (load_case_exists(editor, p.load_case)) continue;
        if (p.load_case > kImperfectionBase)
            say(format_text("M:Imperfektion %d ist nicht definiert, enthält jedoch Lastbilder\n",
                            p.load_case - kImperfectionBase));
        else
            say(format_text("M:Lastfall %d ist nicht definiert, enthält jedoch Lastbilder\n", p.load_case));
    }
    // Marks are reset here, then count each action's bound load cases for the final check of
    // actions that have none.
    for (Action& a : editor.load_model.actions) a.mark = 0;
    std::array<int, kAltGroupCount + 1> members = {};
    for (const LoadCase& c : editor.load_model.load_cases) {
        if (c.number >= kImperfectionBase || c.number <= 0) continue;
        if (!c.action)
            say(format_text("M:Überprüfen Sie die Einwirkungszuordnung von Lastfall %d\n", c.number));
        else
            ++c.action->mark;
        if (count_pictures_of(editor, c.number) == 0)
            say(format_text("M:Der definierte Lastfall %d enthält keine Lastbilder\n", c.number));
        if (c.group >= 1 && c.group <= kAltGroupCount) ++members[static_cast<std::size_t>(c.group)];
    }
    // A group with exactly one member is reported, an empty one is not; group 1 prints as the
    // letter 'A' (64 + 1).
    for (int g = 1; g <= kAltGroupCount; ++g)
        if (members[static_cast<std::size_t>(g)] == 1)
            say(format_text("M:Die alternative Verkehrslastgruppe %c enthält nur einen Lastfall\n",
                            kGroupLetterBase + g));
    for (const LoadCase& c : editor.load_model.load_cases) {
        if (!is_imperfection(c)) continue;
        const int n = c.number - kImperfectionBase;
        // Eigenmode imperfections are checked for their beam and their factor list; other
        // imperfections only for having pictures.
        if (c.group == eigenmode_imperfection) {
            const int beam = static_cast<int>(c.beam);
            if (!find_beam_by_number(editor, beam))
                say(format_text("M:Der in der Imperfektion %d angegebene Stab %d existiert nicht\n", n, beam));
            if (c.factors.empty()) say(format_text("M:Imperfektion %d: Es sind keine Lastfälle angegeben\n", n));
            for (const LoadCaseFactor& f : c.factors)
                if (!load_case_exists(editor, f.load_case))
                    say(format_text("M:Der in der Imperfektion %d angegebene Lastfall %d existiert nicht\n", n,
                                    f.load_case));
        } else if (count_pictures_of(editor, c.number) == 0) {
            say(format_text("M:Die Imperfektion %d enthält keine Lastbilder\n", n));
        }
    }
    // Each pair of load cases in one alternative group is compared once; a pair bound to different
    // actions, one unbound case included, gives two lines.
    for (const LoadCase* a = editor.load_model.load_cases.head(); a; a = a->next) {
        if (a->number >= kImperfectionBase || a->number <= 0 || a->group == 0) continue;
        for (const LoadCase* b = a->next; b; b = b->next) {
            if (b->number >= kImperfectionBase || b->number <= 0 || b->group != a->group) continue;
            if (a->action == b->action) continue;
            say(format_text("M:Die Lastfälle %d und %d sind der selben alternativen Gruppe,\n", a->number, b->number));
            say("M:... jedoch unterschiedlichen Einwirkungen zugeordnet.\n");
        }
    }
    // Actions are reported by their 1-based list position, not by their number field.
    int position = 0;
    for (const Action& a : editor.load_model.actions) {
        ++position;
        if (a.mark == 0) say(format_text("M:Der Einwirkung %d ist kein Lastfall zugeordnet\n", position));
    }
    return lines;
}

}  // namespace editor::model
