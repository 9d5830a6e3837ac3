/*
 * Keeps the load model's actions, load cases, imperfections and alternative-group names in their
 * record lists, and turns them into text in two forms. The calculation input form has counts,
 * 1-based action numbers and quoted names. The saved-model form has no counts, uses a 0-based
 * action index with -1 for none, and uses delimited names. read_action_sections reads
 * #EINWIRKUNGEN before #LASTFAELLE, so the load cases' action indices resolve against the new
 * action list, and it reads the eigenmode values last, once the imperfection records exist. A
 * model without these sections is converted from its old type codes. check_loads reports
 * inconsistencies as "M:" lines.
 */
#include "editor/core/load_cases.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/codepage.h"
#include "editor/core/calc_input.h"
#include "editor/core/editor.h"
#include "editor/core/frame.h"
#include "editor/core/load_pictures.h"
#include "editor/core/model_store.h"
#include "editor/core/palette.h"
#include "editor/core/result_lists.h"
#include "editor/core/text_format.h"
#include "platform/vemowin/sheets.h"
#include "platform/vemowin/vemowin.h"

namespace editor::core {

namespace vw = platform::vemowin;

namespace {

// Group 1 gives 'A' (65) and group 10 gives 'J'.
constexpr char kGroupLetterBase = 64;  // group g is the letter 64 + g
// nearest_load_case only takes a case whose number differs by less than this.
constexpr int kNearestRange = 100;
// In read_old_load_cases, old-model numbers above this, or below 1, are skipped with their line.
constexpr int kOldLastLoadCase = 97;
// Old type codes: 2 was a variable load and 30..39 were the alternative groups A..J; any other
// code ends up on the permanent action.
constexpr int kOldVariableCode = 2, kOldFirstGroupCode = 30, kOldLastGroupCode = 39;
// action_by_index turns this back into null when the model is read.
constexpr int kNoActionIndex = -1;  // a load case bound to no action, in the saved model

// Copies text into a fixed, zero-terminated field of N - 1 usable characters, either cut to that
// length or passed through padded. The field is zeroed first, so nothing of an older, longer text
// remains behind the new one.
template <std::size_t N>
void set_text(std::array<char, N>& field, std::string_view text, bool pad) {
    const std::string value = pad ? padded(text, N - 1) : std::string(text.substr(0, N - 1));
    field.fill('\0');
    std::memcpy(field.data(), value.data(), value.size());
}

template <std::size_t N>
std::string text_of(const std::array<char, N>& field) {
    return std::string(field.data());
}

// Real load cases are numbered 1..999, and imperfection n is stored above kImperfectionBase, so
// these two tests split the same list.
bool is_load_case(const LoadCase& c) { return c.number >= 1 && c.number <= kLastLoadCaseNumber; }
bool is_imperfection(const LoadCase& c) { return c.number > kImperfectionBase; }
// A group counts as named when its name holds more than blanks; unnamed groups are left out of
// both written forms.
bool is_named(const std::array<char, kAltGroupNameLength + 1>& name) {
    return !trimmed(std::string_view(name.data())).empty();
}

// The calculation's quoted-name form: the text after quoted_for_calc, between single quotes.
std::string quoted(std::string_view text) { return "'" + quoted_for_calc(text) + "'"; }

// The length in the x-z plane between the beam's end nodes. It uses the linked node, or else a
// lookup by number, and gives 0 when the beam or a node is not found. Nodes at (0, 0) and (3, 4)
// give 5.
double beam_length(Editor& editor, int beam_number) {
    const Beam* b = find_beam_by_number(editor, beam_number);
    if (!b) return 0;
    const Node* a = b->start_node ? b->start_node : find_node_by_number(editor, b->start_node_number);
    const Node* e = b->end_node ? b->end_node : find_node_by_number(editor, b->end_node_number);
    if (!a || !e) return 0;
    return std::hypot(e->x - a->x, e->z - a->z);
}

// Lists only this imperfection's own pictures. First come the count and lines of the inclinations
// (object, value), then those of the pre-curvatures (object, value, length). Both counts are
// written even when zero, and pictures of other kinds are ignored.
std::string manual_imperfection_lines(Editor& editor, const LoadCase& c) {
    std::string inclinations, curvatures;
    int n_inclinations = 0, n_curvatures = 0;
    for (const LoadPicture& p : editor.load_model.load_pictures) {
        if (p.load_case != c.number) continue;
        if (p.kind == inclination) {
            inclinations += format_text(" %d %f /\n", p.object, p.values[0]);
            ++n_inclinations;
        } else if (p.kind == pre_curvature) {
            // The calculation takes the beam's own length as the reference length.
            curvatures += format_text(" %d %f %f/\n", p.object, p.values[0], beam_length(editor, p.object));
            ++n_curvatures;
        }
    }
    // The counts are known only after the scan, so the lines are gathered apart and joined here;
    // the label with the umlaut is converted to code page 850.
    return format_text(" %d / Schiefstellungen\n", n_inclinations) + inclinations +
           format_text(" %d / ", n_curvatures) + common::cp850("Vorverkrümmungen") + "\n" + curvatures;
}

// Beam and mode are doubles written without decimals (12.0 gives "12"), followed by the factor
// count and one line per load case and factor.
std::string eigenmode_imperfection_lines(const LoadCase& c) {
    std::string out = format_text("%.0f %.0f %f %f /\n", c.beam, c.mode, c.eccentricity, c.creep);
    out += format_text("%d /\n", static_cast<int>(c.factors.size()));
    for (const LoadCaseFactor& f : c.factors) out += format_text("%d %f /\n", f.load_case, f.factor);
    return out;
}

// The lines of a section up to its first empty line or the next keyword line, each parsed on
// its own.
template <class Line>
void for_each_section_line(ModelText& text, Line line) {
    std::string row;
    while (text.read_line(row)) {
        ModelText fields(row);
        if (!line(fields)) return;
    }
}

// A new action at the tail, with the name converted to code page 850 and padded, and the given
// type.
Action* append_named_action(Editor& editor, std::string_view name, int type) {
    Action* a = append_action(editor);
    set_text(a->name, common::cp850(name), true);
    a->type = type;
    return a;
}

// An old model's load cases carried a type code instead of action and group.
void convert_old_model(Editor& editor) {
    // Every converted case starts on the dead-load action, and code 2 moves it to the live-load
    // action. Codes 30..39 put it into group code - 29, so code 32 gives group 3, letter C, which
    // is then marked as used.
    Action* dead = append_named_action(editor, "Eigengewicht", permanent);
    Action* live = append_named_action(editor, "Verkehrslasten", variable);
    std::array<bool, kAltGroupCount + 1> used = {};
    for (LoadCase& c : editor.load_model.load_cases) {
        const int code = c.group;
        c.group = 0;
        c.action = dead;
        if (code == kOldVariableCode) c.action = live;
        if (code >= kOldFirstGroupCode && code <= kOldLastGroupCode) {
            c.group = code - kOldFirstGroupCode + 1;
            used[static_cast<std::size_t>(c.group)] = true;
        }
    }
    // Each used group gets its own variable action named after its letter, and that group's cases
    // (1..999 only) are rebound to it.
    for (int g = 1; g <= kAltGroupCount; ++g) {
        if (!used[static_cast<std::size_t>(g)]) continue;
        Action* a = append_named_action(editor, format_text("Lasten in Gruppe %c  ", kGroupLetterBase + g), variable);
        for (LoadCase& c : editor.load_model.load_cases)
            if (c.group == g && is_load_case(c)) c.action = a;
    }
    // Inclination and pre-curvature pictures move to the imperfection of the same number, so a
    // picture of case 3 goes to kImperfectionBase + 3. That imperfection is created if needed,
    // bound to the dead-load action and named after the old case. A new one keeps group 0, a
    // manual imperfection.
    for (LoadPicture& p : editor.load_model.load_pictures) {
        if (p.kind != inclination && p.kind != pre_curvature) continue;
        const int old_number = p.load_case;
        if (p.load_case < kImperfectionBase) p.load_case += kImperfectionBase;
        LoadCase* imperfection = find_or_create_load_case(editor, p.load_case);
        imperfection->action = dead;
        set_text(imperfection->name, format_text("Imperfektion aus ehem. LF %d", old_number), true);
    }
    // Cases without pictures are dropped only after the pictures have moved, so a case that held
    // only imperfection pictures disappears. next is read before the removal, so the walk does not
    // use the removed record.
    for (LoadCase* c = editor.load_model.load_cases.head(); c;) {
        LoadCase* next = c->next;
        if (count_pictures_of(editor, c->number) == 0) delete_load_case(editor, c);
        c = next;
    }
    // The live-load action is removed again when no case is left on it; the dead-load action
    // always stays.
    if (!editor.load_model.load_cases.find_first([&](const LoadCase& c) { return c.action == live; }))
        delete_action(editor, live);
}

// All actions are deleted through delete_action first, so no load case keeps a pointer to an old
// one. A line without its three numbers ends the section. A missing or empty name keeps the
// default name given by append_action.
void read_actions(Editor& editor, ModelText& text) {
    while (!editor.load_model.actions.empty()) delete_action(editor, editor.load_model.actions.head());
    for_each_section_line(text, [&editor](ModelText& line) {
        std::int32_t type = 0, reserved = 0, category = 0;
        if (!line.read(type) || !line.read(reserved) || !line.read(category)) return false;
        Action* a = append_action(editor);
        a->type = type, a->reserved = reserved, a->category = category;
        std::string name;
        if (line.read_name(name, kActionNameLength) && !name.empty()) set_text(a->name, name, true);
        return true;
    });
}

// Duplicate numbers in the section update the same record, and the later line wins. A line without
// a name leaves the padded empty name of a new record.
void read_load_cases(Editor& editor, ModelText& text) {
    free_all_load_cases(editor);
    for_each_section_line(text, [&editor](ModelText& line) {
        std::int32_t number = 0, group = 0, index = 0;
        if (!line.read(number) || !line.read(group) || !line.read(index)) return false;
        LoadCase* c = find_or_create_load_case(editor, number);
        c->group = group;
        // An index naming no action (an unbound case, or a damaged file) reads as unbound.
        c->action = action_by_index(editor, index);
        std::string name;
        if (line.read_name(name, kLoadCaseNameLength)) set_text(c->name, name, true);
        return true;
    });
}

// Indices are 0-based here, with 0 for group A. A line with an index outside 0..9, or without a
// name, is skipped but does not end the section. Groups not listed keep their current name, and
// the names read are stored unpadded.
void read_alt_groups(Editor& editor, ModelText& text) {
    for_each_section_line(text, [&editor](ModelText& line) {
        std::int32_t index = 0;
        std::string name;
        if (!line.read(index)) return false;
        if (index >= 0 && index < kAltGroupCount && line.read_name(name, kAltGroupNameLength) && !name.empty())
            set_text(editor.load_model.alt_group_names[static_cast<std::size_t>(index)], name, false);
        return true;
    });
}

// The blocks carry no number; they go by position to the eigenmode imperfections in list order,
// the order write_action_sections_saved writes them in. The first unreadable block header ends the
// reading, and the remaining imperfections keep their values.
void read_eigenmode_values(Editor& editor, ModelText& text) {
    for (LoadCase& c : editor.load_model.load_cases) {
        if (!is_imperfection(c) || c.group != eigenmode_imperfection) continue;
        std::int32_t count = 0;
        double beam = 0, mode = 0, eccentricity = 0, creep = 0;
        if (!text.read(count) || !text.read(beam) || !text.read(mode) || !text.read(eccentricity) || !text.read(creep))
            return;
        c.beam = beam, c.mode = mode, c.eccentricity = eccentricity, c.creep = creep;
        c.factors.clear();
        // Pairs are taken while they can be read; the count sizes nothing before that.
        for (int i = 0; i < count; ++i) {
            LoadCaseFactor f;
            if (!text.read(f.load_case) || !text.read(f.factor)) break;
            c.factors.push_back(f);
        }
    }
}

}  // namespace

// New actions go to the tail, so the positions of existing actions do not change.
Action* append_action(Editor& editor) {
    Action* a = editor.load_model.actions.append();
    set_text(a->name, "neue Einwirkung", true);
    return a;
}

// Both the current and the saved binding are cleared before the record leaves the list, so no load
// case points at it afterwards.
void delete_action(Editor& editor, Action* action) {
    for (LoadCase& c : editor.load_model.load_cases) {
        if (c.action == action) c.action = nullptr;
        if (c.saved_action == action) c.saved_action = nullptr;
    }
    editor.load_model.actions.remove(action);
}

// Only acts on an empty action list. It adds a permanent action numbered 1, creates load case 1 if
// needed and binds it to that action.
void ensure_default_action(Editor& editor) {
    if (!editor.load_model.actions.empty()) return;
    Action* a = append_named_action(editor, "ständige Lasten", permanent);
    a->number = 1;
    find_or_create_load_case(editor, 1)->action = a;
}

// Gives the 0-based position in list order; an action not in the list also gives 0.
int action_index(Editor& editor, const Action* action) {
    int i = 0;
    for (const Action& a : editor.load_model.actions) {
        if (&a == action) return i;
        ++i;
    }
    return 0;
}

// Walks index steps from the head. A negative index, or one at or past the count, gives null: with
// two actions, index 2 steps off the end.
Action* action_by_index(Editor& editor, int index) {
    if (index < 0) return nullptr;
    Action* a = editor.load_model.actions.head();
    for (int i = 0; a && i < index; ++i) a = a->next;
    return a;
}

int count_actions(Editor& editor) { return editor.load_model.actions.count(); }

// Numbers follow list order, so the third action gets 3.
void renumber_actions(Editor& editor) {
    int n = 0;
    for (Action& a : editor.load_model.actions) a.number = ++n;
}

// from and to are 0-based positions, and to is looked up after the moved action is unlinked: with
// A B C, moving 2 to 0 gives C A B. Returns 0 when nothing moves and 1 otherwise. Load cases keep
// pointing at the same record.
int move_action(Editor& editor, int from, int to) {
    Action* moved = action_by_index(editor, from);
    if (from == to || !moved) return 0;
    editor.load_model.actions.unlink(moved);
    editor.load_model.actions.insert_before(action_by_index(editor, to), moved);
    return 1;
}

// Only the current binding changes; saved_action is left as it is.
void rebind_load_cases(Editor& editor, const Action* from, Action* to) {
    for (LoadCase& c : editor.load_model.load_cases)
        if (c.action == from) c.action = to;
}

// Returns the first record with the number. A new one goes to the tail with a padded empty name,
// group 0 and no action, so the list is not kept sorted.
LoadCase* find_or_create_load_case(Editor& editor, int number) {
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

// Returns the case closest to number, if it is less than 100 away; on equal distances the earlier
// one in the list wins. For 5 with cases 3 and 7 in that order it returns case 3; with only case
// 200 it returns null.
LoadCase* nearest_load_case(Editor& editor, int number) {
    LoadCase* best = nullptr;
    int best_difference = kNearestRange;
    for (LoadCase& c : editor.load_model.load_cases) {
        const int difference = std::abs(c.number - number);
        if (difference < best_difference) best = &c, best_difference = difference;
    }
    return best;
}

// number is as the selector shows it; in imperfection mode 1 it is shifted by kImperfectionBase to
// the stored number.
const char* load_case_name(Editor& editor, int number) {
    const int wanted = number + (editor.frame.imperfection_mode == 1 ? kImperfectionBase : 0);
    const LoadCase* c = editor.load_model.load_cases.find_first([&](const LoadCase& r) { return r.number == wanted; });
    return c ? c->name.data() : nullptr;
}

// Records numbered 0 or below never count. Kind 1 takes numbers under kImperfectionBase and kind 2
// those above it; any other kind counts nothing.
int count_load_cases(Editor& editor, int kind) {
    int n = 0;
    for (const LoadCase& c : editor.load_model.load_cases) {
        if (c.number <= 0) continue;
        n += kind == 0 || (kind == 1 && c.number < kImperfectionBase) || (kind == 2 && c.number > kImperfectionBase);
    }
    return n;
}

// Uses the same mode shift as load_case_name, so it counts the pictures of the case shown under
// that number.
int count_load_pictures(Editor& editor, int number) {
    return count_pictures_of(editor, number + (editor.frame.imperfection_mode == 1 ? kImperfectionBase : 0));
}

std::vector<LoadCaseListEntry> load_case_list_entries(Editor& editor) {
    // The palette slot nearest to that light green.
    const int pale = vw::Nearest_Color_Index_(192, 224, 128);
    // In imperfection mode 1 the existence check runs on kImperfectionBase + n.
    const int base = kImperfectionBase * editor.frame.imperfection_mode;
    std::vector<LoadCaseListEntry> entries;
    for (int n = 1; n <= kLoadCaseListEntries; ++n) {
        char text[8];
        // Right-aligned in two places, so 7 gives " 7".
        std::snprintf(text, sizeof text, "%2d", n);
        // count_load_pictures applies the mode shift itself, so it is given n, not n + base.
        const int colour = load_case_exists(editor, n + base)    ? palette::black
                           : count_load_pictures(editor, n) != 0 ? palette::red
                                                                 : pale;
        entries.push_back({text, colour});
    }
    return entries;
}

void fill_load_case_list(Editor& editor, int list) {
    vw::Clear_Stringlist_(list);
    for (const LoadCaseListEntry& e : load_case_list_entries(editor))
        vw::Add_String_to_Stringlist_(list, e.text.c_str(), e.colour);
}

// Selection sort in place: the smallest record from position onward is moved before position, and
// position advances only once it is itself the smallest. 3 1 2 becomes 1 3 2, then 1 2 3. The
// strict comparison keeps equal numbers in their order.
void sort_load_cases(Editor& editor) {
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

// Actions are numbered by position from 1, and load cases refer to them by that number.
std::string write_action_sections(Editor& editor) {
    std::string out = format_text("\nEINWIRK\n %d /\n", count_actions(editor));
    int position = 0;
    for (const Action& a : editor.load_model.actions)
        out +=
            format_text("%3d %d %d %d ", ++position, a.type, a.reserved, a.category) + quoted(a.name.data()) + " /\n";
    out += format_text("\nLOADCASES\n %d /\n", count_load_cases(editor, 1));
    for (const LoadCase& c : editor.load_model.load_cases) {
        if (!is_load_case(c)) continue;
        // A case bound to no action gets action 0, which the design checks skip.
        const int action = c.action ? action_index(editor, c.action) + 1 : 0;
        // An unbound case is written as permanent.
        const int type = c.action ? c.action->type : permanent;
        out += format_text("%3d %d %d %d ", c.number, c.group, action, type) + quoted(c.name.data()) + " /\n";
    }
    // The named groups are counted first because the count line comes before them. Each group is
    // written under its 1-based number, so group C appears as 3.
    int named = 0;
    for (const auto& name : editor.load_model.alt_group_names) named += is_named(name);
    out += format_text("\nALTGROUPS\n %d /\n", named);
    for (int g = 1; g <= kAltGroupCount; ++g) {
        const auto& name = editor.load_model.alt_group_names[static_cast<std::size_t>(g - 1)];
        if (is_named(name)) out += format_text(" %d ", g) + quoted(name.data()) + " /\n";
    }
    return out;
}

// Imperfection n is written under n, not its stored number, with its type. Type 1 is followed by
// the eigenmode values and any other type by its load pictures.
std::string write_imperfections(Editor& editor) {
    std::string out = format_text("\nIMPERFEKTIONEN\n %d /\n", count_load_cases(editor, 2));
    for (const LoadCase& c : editor.load_model.load_cases) {
        if (!is_imperfection(c)) continue;
        out += format_text("%3d %d ", c.number - kImperfectionBase, c.group) + quoted(c.name.data()) + " /\n";
        out +=
            c.group == eigenmode_imperfection ? eigenmode_imperfection_lines(c) : manual_imperfection_lines(editor, c);
    }
    return out;
}

// These sections differ from the calculation input: there are no counts, actions are referred to
// by 0-based index (-1 for none), groups by 0-based index, and imperfections keep their stored
// numbers.
std::string write_action_sections_saved(Editor& editor) {
    std::string out = "\n#EINWIRKUNGEN\n";
    for (const Action& a : editor.load_model.actions)
        out += format_text("%d %d %d ", a.type, a.reserved, a.category) + delimited(a.name.data()) + "\n";
    out += "\n#LASTFAELLE\n";
    for (const LoadCase& c : editor.load_model.load_cases) {
        if (c.number <= 0) continue;
        const int index = c.action ? action_index(editor, c.action) : kNoActionIndex;
        out += format_text("%d %d %d ", c.number, c.group, index) + delimited(c.name.data()) + "\n";
    }
    out += "\n#ALTGROUPS\n";
    for (int i = 0; i < kAltGroupCount; ++i) {
        const auto& name = editor.load_model.alt_group_names[static_cast<std::size_t>(i)];
        if (is_named(name)) out += format_text(" %d ", i) + delimited(name.data()) + "\n";
    }
    // One block per eigenmode imperfection, in list order and without its number; the reader
    // matches the blocks by position.
    out += "\n#KUK-EULERS\n";
    for (const LoadCase& c : editor.load_model.load_cases) {
        if (!is_imperfection(c) || c.group != eigenmode_imperfection) continue;
        out += format_text("%d %.0f %.0f  %f %f\n", static_cast<int>(c.factors.size()), c.beam, c.mode, c.eccentricity,
                           c.creep);
        for (const LoadCaseFactor& f : c.factors) out += format_text("%d %f\n", f.load_case, f.factor);
    }
    return out;
}

// The imperfection mode is set to 0 for the reading and restored afterwards. Without
// #EINWIRKUNGEN, the load cases already in the list are converted instead.
void read_action_sections(Editor& editor, ModelText& text) {
    const int kept_mode = editor.frame.imperfection_mode;
    editor.frame.imperfection_mode = 0;
    if (text.find_keyword("#EINWIRKUNGEN")) {
        read_actions(editor, text);
        if (text.find_keyword("#LASTFAELLE")) read_load_cases(editor, text);
        if (text.find_keyword("#ALTGROUPS")) read_alt_groups(editor, text);
        if (text.find_keyword("#KUK-EULERS")) read_eigenmode_values(editor, text);
    } else {
        convert_old_model(editor);
    }
    editor.frame.imperfection_mode = kept_mode;
}

// Reads lines of number, type code and name until a number 0 or an unreadable number. The code
// goes into group for convert_old_model to decode. "5 2 Schnee" gives case 5, code 2 and the name
// "Schnee".
void read_old_load_cases(Editor& editor, ModelText& text) {
    for (;;) {
        std::int32_t n = 0;
        if (!text.read(n) || n == 0) return;
        std::int32_t code = 0;
        if (n < 1 || n > kOldLastLoadCase) {
            text.read(code);
            text.skip_line();
            continue;
        }
        LoadCase* c = find_or_create_load_case(editor, n);
        if (text.read(code)) c->group = code;
        std::string rest;
        text.read_line(rest);
        // The name stands one blank behind the code.
        set_text(c->name, rest.size() > 1 ? std::string_view(rest).substr(1) : std::string_view(), true);
    }
}

// Messages are written in UTF-8 and converted to code page 850. A picture in an undefined case is
// reported once per picture, so three pictures give three lines.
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
    // mark counts the load cases on each action; it is reset here and read by the last check, so
    // this order must stay.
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
        // Counts the members of each alternative group for the single-member warning; groups
        // outside 1..10 are not counted.
        if (c.group >= 1 && c.group <= kAltGroupCount) ++members[static_cast<std::size_t>(c.group)];
    }
    for (int g = 1; g <= kAltGroupCount; ++g)
        if (members[static_cast<std::size_t>(g)] == 1)
            say(format_text("M:Die alternative Verkehrslastgruppe %c enthält nur einen Lastfall\n",
                            kGroupLetterBase + g));
    for (const LoadCase& c : editor.load_model.load_cases) {
        if (!is_imperfection(c)) continue;
        const int n = c.number - kImperfectionBase;
        if (c.group == eigenmode_imperfection) {
            // The beam number is stored as a double and truncated here.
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
    // Each pair of cases in the same alternative group is compared once, with b always after a;
    // group 0 is additive and skipped. A pair on different actions gives two lines.
    for (const LoadCase* a = editor.load_model.load_cases.head(); a; a = a->next) {
        if (a->number >= kImperfectionBase || a->number <= 0 || a->group == 0) continue;
        for (const LoadCase* b = a->next; b; b = b->next) {
            if (b->number >= kImperfectionBase || b->number <= 0 || b->group != a->group) continue;
            if (a->action == b->action) continue;
            say(format_text("M:Die Lastfälle %d und %d sind der selben alternativen Gruppe,\n", a->number, b->number));
            say("M:... jedoch unterschiedlichen Einwirkungen zugeordnet.\n");
        }
    }
    // Actions are reported by their 1-based position, as in the calculation input.
    int position = 0;
    for (const Action& a : editor.load_model.actions) {
        ++position;
        if (a.mark == 0) say(format_text("M:Der Einwirkung %d ist kein Lastfall zugeordnet\n", position));
    }
    return lines;
}

// Writes one object line per load case 1..999 in list order; imperfections are excluded.
std::string write_load_case_objects(Editor& editor) {
    std::string out;
    for (const LoadCase& c : editor.load_model.load_cases)
        if (is_load_case(c))
            out += write_psl_item_line(c.name.data(), c.number, kPslLoadCaseKind, kPslLoadCaseSymbol, 0);
    return out;
}

}  // namespace editor::core
