/*
 * Turns the editor's load model into text in two forms and reads one of them back: the
 * calculation-input chapters EINWIRK, LOADCASES, ALTGROUPS, IMPERFEKTIONEN and LOADPICTURES, and
 * the saved model's sections #EINWIRKUNGEN, #LASTFAELLE, #ALTGROUPS and #KUK-EULERS. The saved
 * sections are read one line at a time through for_each_section_line, except #KUK-EULERS, whose
 * numbers run over several lines and are matched to the model's eigenmode imperfection cases by
 * their order alone. A model without #EINWIRKUNGEN is converted instead: its load cases carry an
 * old type code in group, and convert_old_model turns those codes into actions and alternative
 * groups. The saved model stores action_index as it is, with -1 for none, and group indices from
 * 0. The calculation input adds 1 to both and uses 0 for no action.
 */
#include "editor/files/load_model_files.h"

#include <cmath>
#include <cstring>

#include "common/entry.h"
#include "editor/files/calc_input.h"
#include "editor/files/result_lists.h"
#include "editor/model/entry.h"

namespace editor::files {

using namespace model;

namespace {

// One block of the chapter: a count line and the records of one kind that carry a value.
struct Block {
    const char* title;  // behind the slash of the count line, not read by the calculation
    int kind;
    int tested;  // values 1..tested decide whether a record is written
};
// Blocks are written in this order, and each gets its count line even when it holds no record.
// Only the first `tested` values are checked, so a trapezoid load with values {0, 0, 0, 2} is
// written, while a node load whose three values are 0 is not.
constexpr Block kBlocks[] = {
    {"Knotenlasten", node_load, 3},
    {"Stabeinzellasten", point_load, 2},
    {"Stabeinzelmomente", point_moment, 2},
    {"Dreieckslast (rechts)", triangle_rising, 1},
    {"Dreieckslast (links)", triangle_falling, 1},
    {"Gleichstreckenlast", uniform_load, 1},
    {"Trapezlast", trapezoid_load, 4},
    {"Eigengewicht", self_weight, 1},
    {"Temperatur", temperature_load, 4},
    {"Stützensenkungen", support_settlement, 3},
};

// Returns true as soon as one of the first `tested` values is nonzero. With tested 1, only the
// first value decides.
bool carries_a_value(const LoadPicture& p, int tested) {
    for (int i = 0; i < tested; ++i)
        if (p.values[static_cast<std::size_t>(i)] != 0) return true;  // -0 compares equal to 0
    return false;
}

// Formats one record by kind: the load case, the object number, the effect in quotes for the kinds
// that have one, and then only the values that kind uses, each line closed by " /". A kind outside
// the table gives an empty text.
std::string picture_record(Editor& editor, LoadPicture& p) {
    const auto& v = p.values;
    const char* effect = p.effect.data();
    switch (p.kind) {
        case node_load:
        case support_settlement: return format_text(" %d %d %f %f %f /\n", p.load_case, p.object, v[0], v[1], v[2]);
        case point_load: {
            // Point loads go to the calculation with the sign the user sees.
            flip_snow_load_direction(editor, p);
            std::string line = format_text(" %d %d '%s' %f %f /\n", p.load_case, p.object, effect, v[0], v[1]);
            // This second call comes after the line is built, so the record carries the values as
            // the first call left them.
            flip_snow_load_direction(editor, p);
            return line;
        }
        case point_moment: return format_text(" %d %d %f %f /\n", p.load_case, p.object, v[0], v[1]);
        case triangle_rising:
        case triangle_falling:
        case uniform_load: return format_text(" %d %d '%s' %f /\n", p.load_case, p.object, effect, v[0]);
        case trapezoid_load:
            return format_text(" %d %d '%s' %f %f %f %f /\n", p.load_case, p.object, effect, v[0], v[1], v[2], v[3]);
        case self_weight: return format_text(" %d %d %f /\n", p.load_case, p.object, v[0]);
        case temperature_load:
            return format_text(" %d %d %f %f %f %f /\n", p.load_case, p.object, v[0], v[1], v[2], v[3]);
        default: return "";
    }
}

// Old saved models numbered their load cases 1 to 97. read_old_load_cases skips lines with any
// other number.
constexpr int kOldLastLoadCase = 97;
// These are old type codes held in a load case's group: 2 marks a variable load, and 30 to 39 mark
// alternative groups 1 to 10, so code 32 becomes group 3.
constexpr int kOldVariableCode = 2, kOldFirstGroupCode = 30, kOldLastGroupCode = 39;
constexpr int kNoActionIndex = -1;  // a load case bound to no action, in the saved model

// Only cases in the range 1..kLastLoadCaseNumber go into LOADCASES and the result list.
bool is_load_case(const LoadCase& c) { return c.number >= 1 && c.number <= kLastLoadCaseNumber; }
// A group name counts only if it holds more than blanks, so a name of spaces is neither counted
// nor written.
bool is_named(const std::array<char, kAltGroupNameLength + 1>& name) {
    return !trimmed(std::string_view(name.data())).empty();
}

// Gives the calculation-input form of a name: quoted_for_calc's text between single quotes.
std::string quoted(std::string_view text) { return "'" + quoted_for_calc(text) + "'"; }

// Measures the length in the x-z plane between the end nodes, using the node pointers when they
// are set and looking the nodes up by number otherwise. It returns 0 when the beam or a node is
// not found. For example, nodes at (0, 0) and (3, 4) give 5.
double beam_length(Editor& editor, int beam_number) {
    const Beam* b = find_beam_by_number(editor, beam_number);
    if (!b) return 0;
    const Node* a = b->start_node ? b->start_node : find_node_by_number(editor, b->start_node_number);
    const Node* e = b->end_node ? b->end_node : find_node_by_number(editor, b->end_node_number);
    if (!a || !e) return 0;
    return std::hypot(e->x - a->x, e->z - a->z);
}

// Each count must stand before its records, so the case's inclinations and pre-curvatures are
// gathered in separate strings while being counted and joined afterwards. Other picture kinds of
// the case are ignored here.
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
    // The curvature title goes through cp850 like the block titles, as it holds a non-ASCII
    // letter.
    return format_text(" %d / Schiefstellungen\n", n_inclinations) + inclinations +
           format_text(" %d / ", n_curvatures) + common::cp850("Vorverkrümmungen") + "\n" + curvatures;
}

std::string eigenmode_imperfection_lines(const LoadCase& c) {
    // Beam and mode are held as reals but written without decimals, followed by the factor count
    // and one line per factor.
    std::string out = format_text("%.0f %.0f %f %f /\n", c.beam, c.mode, c.eccentricity, c.creep);
    out += format_text("%d /\n", static_cast<int>(c.factors.size()));
    for (const LoadCaseFactor& f : c.factors) out += format_text("%d %f /\n", f.load_case, f.factor);
    return out;
}

// The lines of a section up to its first empty line or the next keyword line, each parsed on
// its own. The writer ends every such section before the next one, so a section that runs to
// the end of the text was cut.
template <class Line>
SectionRead for_each_section_line(ModelText& text, Line line) {
    std::string row;
    while (text.read_line(row)) {
        ModelText fields(row);
        // A line the callback cannot parse, such as an empty line or the next keyword line, ends
        // the section. That line is consumed, which does no harm because each find_keyword
        // searches from the start of the text.
        if (!line(fields)) return SectionRead::whole;
    }
    return SectionRead::damaged;
}

// An old model's load cases carried a type code instead of action and group.
void convert_old_model(Editor& editor) {
    // Both actions are created first. The live one is deleted at the end if no case is left on it,
    // while the dead one always stays.
    Action* dead = append_named_action(editor, "Eigengewicht", permanent);
    Action* live = append_named_action(editor, "Verkehrslasten", variable);
    std::array<bool, kAltGroupCount + 1> used = {};
    for (LoadCase& c : editor.load_model.load_cases) {
        // The old type code sits in group, and group is cleared so that only codes 30..39 leave a
        // group behind. Every case starts on the dead action.
        const int code = c.group;
        c.group = 0;
        c.action = dead;
        if (code == kOldVariableCode) c.action = live;
        if (code >= kOldFirstGroupCode && code <= kOldLastGroupCode) {
            c.group = code - kOldFirstGroupCode + 1;
            used[static_cast<std::size_t>(c.group)] = true;
        }
    }
    // One action is made per alternative group that any case used, and it takes over that group's
    // ordinary load cases. Cases outside the ordinary range keep the dead action.
    for (int g = 1; g <= kAltGroupCount; ++g) {
        if (!used[static_cast<std::size_t>(g)]) continue;
        Action* a = append_named_action(editor, format_text("Lasten in Gruppe %c  ", kGroupLetterBase + g), variable);
        for (LoadCase& c : editor.load_model.load_cases)
            if (c.group == g && is_load_case(c)) c.action = a;
    }
    // Imperfection pictures move to imperfection case numbers: a number below kImperfectionBase is
    // offset by it. The case found or created for that number is bound to the dead action and
    // named after the old number.
    for (LoadPicture& p : editor.load_model.load_pictures) {
        if (p.kind != inclination && p.kind != pre_curvature) continue;
        const int old_number = p.load_case;
        if (p.load_case < kImperfectionBase) p.load_case += kImperfectionBase;
        LoadCase* imperfection = find_or_create_load_case(editor, p.load_case);
        imperfection->action = dead;
        set_text(imperfection->name, format_text("Imperfektion aus ehem. LF %d", old_number), true);
    }
    // This runs after the pictures have moved, so an old case whose pictures were all
    // imperfections is removed. next is taken before the case is deleted.
    for (LoadCase* c = editor.load_model.load_cases.head(); c;) {
        LoadCase* next = c->next;
        if (count_pictures_of(editor, c->number) == 0) delete_load_case(editor, c);
        c = next;
    }
    // Checked only after the empty cases are gone, so live is also deleted when every case on it
    // was removed.
    if (!editor.load_model.load_cases.find_first([&](const LoadCase& c) { return c.action == live; }))
        delete_action(editor, live);
}

SectionRead read_actions(Editor& editor, ModelText& text) {
    while (!editor.load_model.actions.empty()) delete_action(editor, editor.load_model.actions.head());
    return for_each_section_line(text, [&editor](ModelText& line) {
        std::int32_t type = 0, reserved = 0, category = 0;
        // A line without three integers ends the section. A missing or empty name keeps the new
        // action's own name.
        if (!line.read(type) || !line.read(reserved) || !line.read(category)) return false;
        Action* a = append_action(editor);
        a->type = type, a->reserved = reserved, a->category = category;
        std::string name;
        if (line.read_name(name, kActionNameLength) && !name.empty()) set_text(a->name, name, true);
        return true;
    });
}

SectionRead read_load_cases(Editor& editor, ModelText& text) {
    // All load cases are freed first. A number given twice updates the same case through
    // find_or_create_load_case.
    free_all_load_cases(editor);
    return for_each_section_line(text, [&editor](ModelText& line) {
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

SectionRead read_alt_groups(Editor& editor, ModelText& text) {
    return for_each_section_line(text, [&editor](ModelText& line) {
        std::int32_t index = 0;
        std::string name;
        if (!line.read(index)) return false;
        // Saved indices run from 0 to kAltGroupCount - 1. A line with another index or no name is
        // still accepted but changes nothing.
        if (index >= 0 && index < kAltGroupCount && line.read_name(name, kAltGroupNameLength) && !name.empty())
            set_text(editor.load_model.alt_group_names[static_cast<std::size_t>(index)], name, false);
        return true;
    });
}

// Reads straight from text across lines, taking the model's eigenmode imperfection cases in order,
// so it needs #LASTFAELLE to have set up the cases and their groups first. A failing read returns
// damaged, and the cases read before it keep their new values.
SectionRead read_eigenmode_values(Editor& editor, ModelText& text) {
    for (LoadCase& c : editor.load_model.load_cases) {
        if (!is_imperfection(c) || c.group != eigenmode_imperfection) continue;
        std::int32_t count = 0;
        double beam = 0, mode = 0, eccentricity = 0, creep = 0;
        if (!text.read(count) || !text.read(beam) || !text.read(mode) || !text.read(eccentricity) || !text.read(creep))
            return SectionRead::damaged;
        c.beam = beam, c.mode = mode, c.eccentricity = eccentricity, c.creep = creep;
        c.factors.clear();
        // Pairs are taken while they can be read; the count sizes nothing before that.
        for (int i = 0; i < count; ++i) {
            LoadCaseFactor f;
            if (!text.read(f.load_case) || !text.read(f.factor)) return SectionRead::damaged;
            c.factors.push_back(f);
        }
    }
    return SectionRead::whole;
}

}  // namespace

std::string write_action_sections(Editor& editor) {
    std::string out = format_text("\nEINWIRK\n %d /\n", count_actions(editor));
    int position = 0;
    // Actions are numbered from 1 by position, which is the number a load case's action field
    // refers to.
    for (const Action& a : editor.load_model.actions)
        out +=
            format_text("%3d %d %d %d ", ++position, a.type, a.reserved, a.category) + quoted(a.name.data()) + " /\n";
    out += format_text("\nLOADCASES\n %d /\n", count_load_cases(editor, 1));
    for (const LoadCase& c : editor.load_model.load_cases) {
        if (!is_load_case(c)) continue;
        // A case bound to no action gets action 0, which the design checks skip.
        const int action = c.action ? action_index(editor, c.action) + 1 : 0;
        // An unbound case is written with the permanent type.
        const int type = c.action ? c.action->type : permanent;
        out += format_text("%3d %d %d %d ", c.number, c.group, action, type) + quoted(c.name.data()) + " /\n";
    }
    int named = 0;
    for (const auto& name : editor.load_model.alt_group_names) named += is_named(name);
    out += format_text("\nALTGROUPS\n %d /\n", named);
    // Groups go out numbered from 1, so the name at array index 0 is written as group 1.
    for (int g = 1; g <= kAltGroupCount; ++g) {
        const auto& name = editor.load_model.alt_group_names[static_cast<std::size_t>(g - 1)];
        if (is_named(name)) out += format_text(" %d ", g) + quoted(name.data()) + " /\n";
    }
    return out;
}

std::string write_imperfections(Editor& editor) {
    std::string out = format_text("\nIMPERFEKTIONEN\n %d /\n", count_load_cases(editor, 2));
    // Each imperfection case is written with its number less kImperfectionBase, followed by either
    // the eigenmode values or, for any other group, its manual inclinations and pre-curvatures.
    for (const LoadCase& c : editor.load_model.load_cases) {
        if (!is_imperfection(c)) continue;
        out += format_text("%3d %d ", c.number - kImperfectionBase, c.group) + quoted(c.name.data()) + " /\n";
        out +=
            c.group == eigenmode_imperfection ? eigenmode_imperfection_lines(c) : manual_imperfection_lines(editor, c);
    }
    return out;
}

std::string write_action_sections_saved(Editor& editor) {
    // The saved form has no count lines and delimits names instead of quoting them. Its indices
    // are the ones the readers above expect.
    std::string out = "\n#EINWIRKUNGEN\n";
    for (const Action& a : editor.load_model.actions)
        out += format_text("%d %d %d ", a.type, a.reserved, a.category) + delimited(a.name.data()) + "\n";
    out += "\n#LASTFAELLE\n";
    for (const LoadCase& c : editor.load_model.load_cases) {
        // Only cases with a positive number are saved.
        if (c.number <= 0) continue;
        const int index = c.action ? action_index(editor, c.action) : kNoActionIndex;
        out += format_text("%d %d %d ", c.number, c.group, index) + delimited(c.name.data()) + "\n";
    }
    out += "\n#ALTGROUPS\n";
    for (int i = 0; i < kAltGroupCount; ++i) {
        const auto& name = editor.load_model.alt_group_names[static_cast<std::size_t>(i)];
        if (is_named(name)) out += format_text(" %d ", i) + delimited(name.data()) + "\n";
    }
    out += "\n#KUK-EULERS\n";
    for (const LoadCase& c : editor.load_model.load_cases) {
        if (!is_imperfection(c) || c.group != eigenmode_imperfection) continue;
        // Here the factor count comes first, while eigenmode_imperfection_lines writes it after
        // the four values. read_eigenmode_values expects this saved order.
        out += format_text("%d %.0f %.0f  %f %f\n", static_cast<int>(c.factors.size()), c.beam, c.mode, c.eccentricity,
                           c.creep);
        for (const LoadCaseFactor& f : c.factors) out += format_text("%d %f\n", f.load_case, f.factor);
    }
    return out;
}

ActionSectionsRead read_action_sections(Editor& editor, ModelText& text) {
    const int kept_mode = editor.frame.imperfection_mode;
    // The frame's imperfection mode is 0 throughout the read and is restored afterwards, whichever
    // branch ran.
    editor.frame.imperfection_mode = 0;
    ActionSectionsRead found;
    // Each keyword is searched from the start of the text, so the later sections may stand in any
    // order. A section that is not found stays absent.
    if (text.find_keyword("#EINWIRKUNGEN")) {
        found.actions = read_actions(editor, text);
        if (text.find_keyword("#LASTFAELLE")) found.load_cases = read_load_cases(editor, text);
        if (text.find_keyword("#ALTGROUPS")) found.alt_groups = read_alt_groups(editor, text);
        if (text.find_keyword("#KUK-EULERS")) found.eigenmode_values = read_eigenmode_values(editor, text);
    } else {
        // In an old model nothing more is read here, and every result stays absent.
        convert_old_model(editor);
    }
    editor.frame.imperfection_mode = kept_mode;
    return found;
}

void read_old_load_cases(Editor& editor, ModelText& text) {
    // Reads "number code name" lines until a 0 or a non-number. The code goes into group, where
    // convert_old_model takes it as the old type code. For example, "3 2 Wind" gives case 3 group
    // 2 and the name "Wind".
    for (;;) {
        std::int32_t n = 0;
        if (!text.read(n) || n == 0) return;
        std::int32_t code = 0;
        // A number outside 1..97 is skipped together with its code and the rest of its line.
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

std::string write_load_case_objects(Editor& editor) {
    std::string out;
    // Writes one item line per ordinary load case, with the case number as index and material code
    // 0.
    for (const LoadCase& c : editor.load_model.load_cases)
        if (is_load_case(c))
            out += write_psl_item_line(c.name.data(), c.number, kPslLoadCaseKind, kPslLoadCaseSymbol, 0);
    return out;
}

std::string write_load_pictures(Editor& editor) {
    std::string out = "\nLOADPICTURES\n";
    // Each block gathers its records while counting them, because the count line must stand before
    // them.
    for (const Block& block : kBlocks) {
        std::string records;
        int count = 0;
        for (LoadPicture& p : editor.load_model.load_pictures) {
            if (p.kind != block.kind || !carries_a_value(p, block.tested)) continue;
            records += picture_record(editor, p);
            ++count;
        }
        out += format_text(" %d / ", count) + common::cp850(block.title) + "\n" + records;
    }
    return out;
}

}  // namespace editor::files
