/*
 * Creates, numbers and finds the design checks held in each type's check list, and runs their part
 * of the data check. Check numbers are unique across all types, because new_design_check and
 * resolve_check_number go through check_with_number and free_check_numbers, which scan every type.
 * check_design_checks walks the active checks through check_one, which tests the mode filter,
 * counts each kind of combination, then checks rows, beam lists and imported sections; each
 * finding becomes one "M:" line in a CheckLog.
 */
#include "editor/model/design_checks.h"

#include "common/entry.h"
#include "editor/model/editor.h"
#include "editor/model/load_cases.h"
#include "editor/model/load_pictures.h"
#include "editor/model/text_format.h"

namespace editor::model {

// Falls back to the type's own number when base_type_of gives null.
int written_type_number(Editor& editor, const DesignCheckType& type) {
    const DesignCheckType* base = base_type_of(editor, type);
    return base ? base->number : type.number;
}

// Skips headings and reads the value at the matching option's index in the type's list, not at p.
// Example: options heading, L numbered 1, A numbered 2 give option_values[2] for p 2; no match
// gives 0.
int option_position_value(const DesignCheckType& type, const DesignCheck& check, int p) {
    for (int i = 0; i < type.option_count; ++i) {
        const CheckOption& o = type.options[i];
        if ((o.kind == logical_option || o.kind == alternative_option) && o.number == p)
            return check.option_values[static_cast<std::size_t>(i)];
    }
    return 0;
}

namespace {

// The lines of the data check.
struct CheckLog {
    std::vector<std::string> lines;
    // Each line is passed through common::cp850 before it is kept.
    void say(const std::string& utf8) { lines.push_back(common::cp850(utf8)); }
};

// Counts the non-empty combinations of one kind, with the lines of steps 2 and 3.
int checked_kind_count(Editor& editor, CheckLog& log, const DesignCheckType& type, const DesignCheck& check,
                       bool collectives) {
    const RecordList<Combination>& list = collectives ? check.collectives : check.extremisations;
    const int bit = collectives ? over_collectives : over_extremisations;
    const char* plural = collectives ? "Lastkollektive" : "Extremierungen";
    int n = non_empty_count(list);
    // Combinations of a kind the type forbids are reported once and count as none, so check_one
    // skips their rows.
    if (n > 0 && !(type.combination_kinds & bit)) {
        log.say(format_text("M:Nachweis %d: %s unzulässig beim gegebenen Nachweistyp\n", check.number, plural));
        return 0;
    }
    // This empty message comes only when the type allows this kind alone; with both kinds allowed,
    // check_one reports the two together.
    if (n == 0 && type.combination_kinds == bit)
        log.say(format_text("M:Nachweis %d: Es sind keine %s definiert\n", check.number, plural));
    else if (n > 0 && !(editor.load_model.mode_filter.mode_kind & bit)) {
        log.say(format_text("M:Nachweis %d: %s unsinnig im gegebenen Rechenmodus\n", check.number, plural));
        // Set to zero so that the rows of a kind the mode does not evaluate are not checked; with
        // a type allowing both kinds, this can also lead to the neither-defined message.
        n = 0;
    }
    return n;
}

bool load_case_row_known(Editor& editor, const CombinationRow& r) {
    const LoadCase* c =
        editor.load_model.load_cases.find_first([&](const LoadCase& x) { return x.number == r.number; });
    return c && c->action;
}

void check_combination_rows(Editor& editor, CheckLog& log, const DesignCheck& check,
                            const RecordList<Combination>& list, bool collectives) {
    const char* kind = collectives ? "Lastkollektiv" : "Extremierung";
    // d counts empty combinations too, so the messages number each combination by its 1-based
    // place in the list.
    int d = 0;
    for (const Combination& c : list) {
        ++d;
        if (c.rows.empty()) {
            log.say(format_text("M:Nachweis %d: %s %d ohne Angaben\n", check.number, kind, d));
            continue;
        }
        int i = 0;
        for (const CombinationRow& r : c.rows) {
            ++i;
            // Rows that name actions are reported only when the number exceeds the count of
            // actions; other Lastkollektiv rows go through combination_row_valid, which also
            // admits imperfections as -n, and other Extremierung rows need a load case that has an
            // action.
            if (c.rows_are_actions) {
                if (r.number > count_actions(editor))
                    log.say(format_text("M:Nachweis %d, %s %d, Zeile %d: Einwirkung %d existiert nicht\n", check.number,
                                        kind, d, i, r.number));
            } else if (collectives ? !combination_row_valid(editor, c, r) : !load_case_row_known(editor, r)) {
                log.say(format_text("M:Nachweis %d, %s %d, Zeile %d: Lastfall %d existiert nicht\n", check.number, kind,
                                    d, i, r.number));
            }
        }
    }
}

void check_beam_list(Editor& editor, CheckLog& log, const DesignCheckType& type, const DesignCheck& check) {
    int i = 0;
    for (int number : check.beams) {
        ++i;
        const Beam* b = find_beam_by_number(editor, number);
        // The three messages exclude each other: a missing beam first, then an imported section on
        // a concrete beam when the type covers concrete, then any other beam that beam_fits_type
        // rejects.
        if (!b)
            log.say(format_text("M:Nachweis %d, Stabauswahl Zeile %d: Stab %d existiert nicht.\n", check.number, i,
                                number));
        else if (b->material == concrete && b->section_kind == imported && (type.material_mask & concrete_bit))
            log.say(
                format_text("M:Nachweis %d, Stabauswahl Zeile %d, Stab %d: keine Stahlbetonbemessung für importierte "
                            "Querschnitte.\n",
                            check.number, i, number));
        else if (!beam_fits_type(*b, type))
            log.say(format_text("M:Nachweis %d, Stabauswahl Zeile %d, Stab %d: falscher Materialtyp.\n", check.number,
                                i, number));
    }
}

// The calculation checks stresses of imported sections only on steel beams with a thin-walled
// section; any other imported section on a steel or timber beam it covers cannot be checked.
void check_imported_sections(Editor& editor, CheckLog& log, const DesignCheckType& type, const DesignCheck& check) {
    // Only types covering steel or timber can reach an imported steel or timber beam.
    if (!(type.material_mask & (steel_bit | timber_bit))) return;
    for (int number : check_objects(editor, check, type)) {
        const Beam* b = find_beam_by_number(editor, number);
        if (!b || b->section_kind != imported || !beam_fits_type(*b, type)) continue;
        if (b->material != steel && b->material != timber) continue;
        // The lowest bit of the imported section's type flags marks it thin-walled; a beam without
        // a section record counts as not thin-walled.
        const bool thin_walled = b->imported_section && (b->imported_section->type_flags & 1);
        // Imported timber sections are always reported; steel ones only when they are not
        // thin-walled.
        if (b->material == timber || !thin_walled)
            log.say(
                format_text("M:Nachweis %d, Stab %d: kein Spannungsnachweis für importierte Querschnitte dieser Art.\n",
                            check.number, number));
    }
}

void check_one(Editor& editor, CheckLog& log, const DesignCheckType& type, const DesignCheck& check) {
    // A type the mode filter rejects gets this one message and no further tests.
    if (!type_allowed(editor, type)) {
        log.say(format_text("M:Nachweis %d: Der Nachweis kann im gegebenen Rechenmodus nicht geführt werden\n",
                            check.number));
        return;
    }
    const int e = checked_kind_count(editor, log, type, check, false);
    const int l = checked_kind_count(editor, log, type, check, true);
    if (e == 0 && l == 0 && type.combination_kinds == (over_extremisations | over_collectives))
        log.say(
            format_text("M:Nachweis %d: Es sind weder Extremierungen noch Lastkollektive definiert\n", check.number));
    // check_objects returns an explicit list as stored, so for a check with a list this message
    // means the list is empty.
    if (check_objects(editor, check, type).empty())
        log.say(check.explicit_beams
                    ? format_text("M:Nachweis %d: Stabauswahl -> keine Stäbe definiert\n", check.number)
                    : format_text("M:Nachweis %d: Es existieren keine Stäbe vom entsprechenden Materialtyp\n",
                                  check.number));
    // Rows are checked only for kinds that kept a nonzero count above.
    if (e > 0) check_combination_rows(editor, log, check, check.extremisations, false);
    if (l > 0) check_combination_rows(editor, log, check, check.collectives, true);
    if (check.explicit_beams) check_beam_list(editor, log, type, check);
    check_imported_sections(editor, log, type, check);
}

}  // namespace

DesignCheck* new_design_check(Editor& editor, DesignCheckType& type) {
    DesignCheck* check = allocate_record<DesignCheck>();
    // The number is taken before insertion, so the new check is not among those scanned: 1 unless
    // it is taken, else the smallest free number.
    check->number = resolve_check_number(editor, nullptr, 1);
    check->name = padded(format_text("Nachweis %d", check->number), kCheckNameLength);
    // Only the type's option_count positions get defaults; the rest stay 0.
    for (int i = 0; i < type.option_count; ++i)
        check->option_values[static_cast<std::size_t>(i)] = type.options[static_cast<std::size_t>(i)].default_value;
    type.checks.insert_before(nullptr, check);
    return check;
}

void delete_design_check(DesignCheckType& type, DesignCheck* check) { type.checks.remove(check); }

std::vector<DesignCheck*> all_design_checks(Editor& editor) {
    std::vector<DesignCheck*> out;
    for (DesignCheckType& t : editor.load_model.check_types)
        for (DesignCheck& c : t.checks) out.push_back(&c);
    return out;
}

// The check is found by address; the result is null when no type's list holds it.
DesignCheckType* type_of_check(Editor& editor, const DesignCheck* check) {
    for (DesignCheckType& t : editor.load_model.check_types)
        for (const DesignCheck& c : t.checks)
            if (&c == check) return &t;
    return nullptr;
}

DesignCheck* check_with_number(Editor& editor, int number, const DesignCheck* except) {
    for (DesignCheck* c : all_design_checks(editor))
        if (c != except && c->number == number) return c;
    return nullptr;
}

// Counts up from 1, skipping used numbers, until count numbers are found; each step rescans all
// checks. Example: checks 1, 2 and 4 with count 2 give 3 and 5; count 0 gives none.
std::vector<int> free_check_numbers(Editor& editor, const DesignCheck* except, int count) {
    std::vector<int> out;
    for (int n = 1; static_cast<int>(out.size()) < count; ++n)
        if (!check_with_number(editor, n, except)) out.push_back(n);
    return out;
}

int resolve_check_number(Editor& editor, const DesignCheck* check, double wanted) {
    // Values below 1 become 1, and others are truncated: 3.7 asks for 3.
    const int n = wanted < 1 ? 1 : static_cast<int>(wanted);
    if (!check_with_number(editor, n, check)) return n;
    return free_check_numbers(editor, check, 1).front();
}

// A beam fits when the type's material mask has its material's bit; a concrete beam also needs a
// section that is not imported, and any other material fits no type.
bool beam_fits_type(const Beam& b, const DesignCheckType& type) {
    switch (b.material) {
        case timber: return type.material_mask & timber_bit;
        case steel: return type.material_mask & steel_bit;
        case concrete: return (type.material_mask & concrete_bit) && b.section_kind != imported;
        case other: return type.material_mask & other_material_bit;
        default: return false;
    }
}

std::vector<int> check_objects(Editor& editor, const DesignCheck& check, const DesignCheckType& type) {
    // An explicit list is returned unchanged, even when empty or naming beams that no longer
    // exist; without one, every fitting beam is returned in model order.
    if (check.explicit_beams) return {check.beams.begin(), check.beams.end()};
    std::vector<int> out;
    for (const Beam& b : editor.model.beams)
        if (beam_fits_type(b, type)) out.push_back(b.number);
    return out;
}

bool combination_row_valid(Editor& editor, const Combination& c, const CombinationRow& row) {
    // Action rows are 1-based positions, valid from 1 to the count of actions.
    if (c.rows_are_actions) return row.number >= 1 && row.number <= count_actions(editor);
    if (load_case_exists(editor, row.number)) return true;
    // An imperfection -n counts only in a Lastkollektiv and is looked up as kImperfectionBase -
    // number, so row -2 looks up kImperfectionBase + 2.
    return c.is_collective && row.number < 0 && load_case_exists(editor, kImperfectionBase - row.number);
}

const Action* row_action(Editor& editor, const Combination& c, const CombinationRow& row) {
    // Row number n maps to action index n - 1.
    if (c.rows_are_actions) return action_by_index(editor, row.number - 1);
    const LoadCase* lc =
        editor.load_model.load_cases.find_first([&](const LoadCase& x) { return x.number == row.number; });
    return lc ? lc->action : nullptr;
}

int non_empty_count(const RecordList<Combination>& list) {
    int n = 0;
    for (const Combination& c : list) n += !c.rows.empty();
    return n;
}

int count_design_checks(Editor& editor) {
    int n = 0;
    for (const DesignCheckType& t : editor.load_model.check_types) n += t.check_count();
    return n;
}

std::vector<std::string> check_design_checks(Editor& editor) {
    CheckLog log;
    for (const DesignCheckType& t : editor.load_model.check_types)
        for (const DesignCheck& c : t.checks)
            if (c.active) check_one(editor, log, t, c);
    return log.lines;
}

}  // namespace editor::model
