// The rows a combination is made of: the small questions of the combination's type and kind,
// the factor choices of actions and load cases, and the table filled from the marked records.

#include <optional>
#include <vector>

#include "editor/loads/combination_editor.h"
#include "editor/loads/combination_factors.h"
#include "editor/loads/loads_state.h"
#include "editor/loads/sheet_frame.h"
#include "editor/model/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::loads {

namespace {

namespace vw = platform::vemowin;
using model::Action;
using model::Combination;
using model::CombinationRow;
using model::DesignCheckType;
using model::LoadCase;

constexpr int kImperfectionBase = model::kImperfectionBase;

// Questions ----------------------------------------------------------------------------------

int run_radio_question(const char* title, const char* help_key, int width, int height, const char* heading,
                       std::initializer_list<const char*> labels, std::vector<int> activity, int* choice) {
    // Callers accept 3 and 1, so closing the sheet counts as confirming the current choice.
    enum { close = 1, cancel = 2, ok = 3 };
    // Centres the sheet on the screen.
    const int x1 = (vw::_NPIXEL_X - width) / 2, y1 = (vw::_NPIXEL_Y - height) / 2;
    vw::Define_Prop_Sheet_(x1, y1, x1 + width - 1, y1 + height - 1, ui(title).c_str());
    vw::Add_Help_to_PS_(help_key);
    int y = y1 + 36;
    if (heading) vw::Draw_Funny_Text_to_PS_(x1 + 10, y, ui(heading).c_str());
    int value = 0;
    // Each label's value is its 0-based position and also indexes activity, so activity needs at
    // least as many entries as there are labels.
    for (const char* label : labels) {
        y += 22;
        vw::Add_Alternativ_Button_to_PS_({x1 + 20, y - 14, x1 + width - 20, y + 2}, {ui(label), "", -1, ""}, choice,
                                         value, 0, activity[static_cast<std::size_t>(value)]);
        ++value;
    }
    add_button({x1 + 10, y1 + height - 34, x1 + 90, y1 + height - 10}, "abbrechen", cancel);
    add_button({x1 + width - 90, y1 + height - 34, x1 + width - 10, y1 + height - 10}, "OK", ok);
    vw::Activate_Prop_Sheet_();
    int code = 0;
    // Any other code, such as a radio button click, keeps the sheet open.
    do code = vw::Edit_Prop_Sheet_();
    while (code != ok && code != cancel && code != close);
    vw::Undefine_Prop_Sheet_();
    return code;
}

// Factor choices ---------------------------------------------------------------------------

// 1 (unfavourable) when the action's two partial factors differ and the favourable one is not
// 0, so the user may choose between them; -1 for a single factor.
int factor_choice_of(const DesignCheckType& type, const Action& a, bool collectives) {
    const auto choosable = [&](double favourable, double unfavourable) {
        // Example: an unfavourable factor of 1.35 with a favourable one of 1.0 gives 1 for a
        // Lastkollektiv. Equal factors, a favourable factor of 0, or Extremierungen give
        // kNoChoice.
        return collectives && favourable != unfavourable && favourable != 0 ? 1 : kNoChoice;
    };
    if (a.type == model::permanent) return choosable(type.gamma_g_favourable, type.gamma_g_unfavourable);
    if (a.type == model::variable) return choosable(type.gamma_q_favourable, type.gamma_q_unfavourable);
    return kNoChoice;
}

// Filling the table ----------------------------------------------------------------------------

bool has_special_load(model::Editor& editor, const SelectionSettings& s) {
    // With action rows, any marked special action counts. With load case rows, only a marked
    // positive-numbered case below the imperfection base that has a special action counts.
    if (s.rows_are_actions) {
        for (const Action& a : editor.load_model.actions)
            if (a.mark && a.type == model::special) return true;
        return false;
    }
    for (const LoadCase& c : editor.load_model.load_cases)
        if (c.mark && c.number > 0 && c.number < kImperfectionBase && c.action && c.action->type == model::special)
            return true;
    return false;
}

int marked_variable_actions(model::Editor& editor) {
    int n = 0;
    for (const Action& a : editor.load_model.actions)
        n += a.mark && (a.type == model::variable || a.type == model::restraint);
    return n;
}

// The design situation of the marked records; 0 when the user cancelled the question.
int situation_of(model::Editor& editor, const DesignCheckType& type, const SelectionSettings& s) {
    // Serviceability checks ask for the kind: 1, 2 or 3 becomes rare (3), frequent (4) or
    // quasi-permanent (5). A cancelled 0 stays 0.
    if (type.limit_state != model::kUltimateLimitState) {
        const int kind = ask_combination_kind(type);
        return kind == 0 ? 0 : accidental + kind;
    }
    if (!has_special_load(editor, s)) return persistent;
    // Under the old rule the notice is skipped, but the situation is still accidental.
    if (s.rule != model::old_rule)
        show_lines({"Die Sonderlast bewirkt", "eine außergewöhnliche", "Bemesungssituation!"});
    return accidental;
}

CombinationRow action_row(const DesignCheckType& type, const Action& a, int situation, int rule) {
    const Factors f = factors_by_rule(type, a, situation, rule);
    CombinationRow row{a.number, ' ', f.psi_dom, f.psi_sub, f.gamma_sup, f.gamma_inf};
    // Under the old rule the favourable factor copies the unfavourable one for permanent actions
    // and is 0 for every other type.
    if (rule == model::old_rule) row.gamma_inf = a.type == model::permanent ? f.gamma_sup : 0.0;
    return row;
}

CombinationRow load_case_row(const DesignCheckType& type, const LoadCase& c, int situation, int rule) {
    const bool imperfection = is_imperfection(c);
    // An imperfection keeps its number below the base, negated: base + 2 becomes -2. Imperfections
    // and load cases without an action keep all factors at 1.0.
    CombinationRow row{imperfection ? -(c.number - kImperfectionBase) : c.number, '-', 1.0, 1.0, 1.0, 1.0};
    // Group 1 gives letter 'A', group 2 gives 'B'; a group outside the range keeps '-'.
    if (!imperfection && c.group >= 1 && c.group <= model::kAltGroupCount)
        row.group_letter = static_cast<char>('A' + c.group - 1);
    if (imperfection || !c.action) return row;
    const Factors f = factors_by_rule(type, *c.action, situation, rule);
    row.psi_dom = f.psi_dom, row.psi_sub = f.psi_sub, row.gamma_sup = f.gamma_sup, row.gamma_inf = f.gamma_inf;
    return row;
}

// A Lastkollektiv row keeps one combination factor and one partial factor (in psi_dom and
// gamma_sup): the leading one for the leading action (every row of a Nebenkombination), the
// favourable one when the user chose it.
CombinationRow collective_row(CombinationRow row, bool leading, int factor_choice) {
    // A choice of 0 takes the favourable factor. Both 1 and kNoChoice take the unfavourable one.
    // The other two factors become 1.0 and the group letter becomes 0.
    const double psi = leading ? row.psi_dom : row.psi_sub;
    const double gamma = factor_choice == 0 ? row.gamma_inf : row.gamma_sup;
    return {row.number, 0, psi, 1.0, gamma, 1.0};
}

}  // namespace

void prepare_factor_choices(model::Editor& editor, const DesignCheckType& type, bool collectives) {
    // Actions go first, because each load case copies the choice of its action.
    for (Action& a : editor.load_model.actions) a.factor_choice = factor_choice_of(type, a, collectives);
    for (LoadCase& c : editor.load_model.load_cases)
        c.factor_choice = c.number < kImperfectionBase && c.action ? c.action->factor_choice : kNoChoice;
}

int first_variable_action(model::Editor& editor) {
    int i = 0;
    for (const Action& a : editor.load_model.actions) {
        // Only model::variable counts here, not restraints.
        if (a.type == model::variable) return i;
        ++i;
    }
    return 0;
}

// Questions ------------------------------------------------------------------------------------

int ask_combination_type(model::Editor& editor) {
    // A reference, so a confirmed choice is the preset next time, while a cancel leaves the stored
    // choice unchanged.
    int& last = state(editor).last_combination_type;
    int choice = last;
    const int code = run_radio_question("Überlagerungstyp", "ASK_ETR_TYPE", 240, 140, nullptr,
                                        {"Extremierung", "Lastkollektiv"}, {kActive, kActive}, &choice);
    if (code != 3 && code != 1) return -1;
    return last = choice;
}

int ask_combination_kind(const DesignCheckType& type) {
    // service_combinations is a bit set; when it holds exactly one admissible combination, that
    // answer is returned without asking.
    switch (type.service_combinations) {
        case model::rare_combination: return 1;
        case model::frequent_combination: return 2;
        case model::quasi_permanent: return 3;
        default: break;
    }
    const int bits[] = {model::rare_combination, model::frequent_combination, model::quasi_permanent};
    std::vector<int> activity;
    int choice = -1;
    for (int i = 0; i < 3; ++i) {
        const bool allowed = (type.service_combinations & bits[i]) != 0;
        activity.push_back(allowed ? kActive : kInactive);
        // The first admissible combination is preselected.
        if (allowed && choice < 0) choice = i;
    }
    const int code = run_radio_question("Zusatzinformation", "ASK_KOMBINATION", 260, 170, "Bewertung der Kombination",
                                        {"seltene Kombination", "häufige Kombination", "quasi-ständige Kombination"},
                                        activity, &choice);
    // Without an admissible combination nothing can be chosen: as cancelled.
    if ((code != 3 && code != 1) || choice < 0) return 0;
    // Turns the 0-based position into 1 to 3.
    return choice + 1;
}

int choose_combination_kind(model::Editor& editor, const DesignCheckType& type) {
    constexpr int both = model::over_extremisations | model::over_collectives;
    if (type.combination_kinds == model::over_extremisations) return kExtremisationsKind;
    // Any setting other than only Extremierungen or both opens on Lastkollektive.
    if (type.combination_kinds != both) return kCollectivesKind;
    const bool e = model::mode_meets_extremisations(editor, type), l = model::mode_meets_collectives(editor, type);
    if (e && !l) return kExtremisationsKind;
    // Lastkollektive also when the mode meets neither list.
    if (!e || !l) return kCollectivesKind;
    const int mode_kind = editor.load_model.mode_filter.mode_kind;
    // With a mode filter of both, the user decides, and a cancel returns -1.
    if (mode_kind == both) return ask_combination_type(editor);
    return mode_kind == model::over_extremisations ? kExtremisationsKind : kCollectivesKind;
}

std::optional<std::vector<CombinationRow>> fill_table_from_selection(model::Editor& editor, const DesignCheckType& type,
                                                                     const SelectionSettings& s) {
    const int situation = situation_of(editor, type, s);
    if (situation == 0) return std::nullopt;
    // In a DIN 18800 Nebenkombination of a Lastkollektiv, every row is taken as leading.
    const bool secondary = s.collectives && s.rule == model::din18800 && s.kind == 1;
    // This notice is only shown; the rows are built anyway.
    if (s.rows_are_actions && secondary && situation != accidental && marked_variable_actions(editor) != 1)
        show_lines({"Nach DIN 18800 sollte bei", "Nebenkombinationen genau eine", "veränderliche Einwirkung",
                    "angegeben werden!"});
    const Action* leading = model::action_by_index(editor, s.leading_action);
    // Under DIN 18800 no action leads, so outside a Nebenkombination every row takes its
    // accompanying coefficient.
    const bool by_leading = s.rule != model::din18800;
    std::vector<CombinationRow> rows;
    if (s.rows_are_actions) {
        for (const Action& a : editor.load_model.actions) {
            if (!a.mark) continue;
            const CombinationRow row = action_row(type, a, situation, s.rule);
            rows.push_back(
                s.collectives ? collective_row(row, secondary || (by_leading && &a == leading), a.factor_choice) : row);
        }
        return rows;
    }
    for (const LoadCase& c : editor.load_model.load_cases) {
        // Unmarked load cases and those numbered 0 or less are skipped, and imperfections are left
        // out of Extremierungen.
        if (!c.mark || c.number <= 0 || (!s.collectives && c.number >= kImperfectionBase)) continue;
        const CombinationRow row = load_case_row(type, c, situation, s.rule);
        // The match is by action number, so an action's number must be leading_action + 1 for it
        // to lead.
        const bool leads = secondary || (by_leading && c.action && c.action->number == s.leading_action + 1);
        rows.push_back(s.collectives ? collective_row(row, leads, c.factor_choice) : row);
    }
    return rows;
}

void keep_rows(model::Editor& editor, Combination& combination, std::vector<CombinationRow> rows) {
    for (CombinationRow& r : rows) {
        const Action* a = nullptr;
        if (combination.rows_are_actions) {
            a = editor.load_model.actions.find_first([&](const Action& x) { return x.number == r.number; });
        } else if (r.number > 0) {
            const LoadCase* c =
                editor.load_model.load_cases.find_first([&](const LoadCase& x) { return x.number == r.number; });
            a = c ? c->action : nullptr;
        }
        // Restraints and permanent actions are reset too: only model::variable keeps its psi
        // values.
        if (!a || a->type != model::variable) r.psi_dom = r.psi_sub = 1.0;
    }
    // The rows replace the combination's old rows.
    combination.rows = std::move(rows);
}

}  // namespace editor::loads
