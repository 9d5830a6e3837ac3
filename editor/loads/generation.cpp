/*
 * Builds load combinations for a design check: generate_collectives enumerates candidate
 * collectives of the load cases under a superposition rule, take_over_collectives writes
 * candidates into the check, and make_extremes builds extremisations from the actions.
 * gather_model turns the load cases into slots, one per ungrouped case and one per alternative
 * group, plus imperfection numbers. Generator runs one or more Pass values over that model, each
 * as an Enumeration that gives every slot its favourable or unfavourable factor and every group
 * one member. All passes append to the same GenerationRun, so a candidate equal to one collected
 * earlier is skipped and the candidate limit counts the whole run.
 */
#include "editor/loads/generation.h"

#include <algorithm>
#include <cmath>

#include "editor/loads/combination_factors.h"
#include "editor/model/entry.h"

namespace editor::loads {

namespace {

using model::Action;
using model::Combination;
using model::CombinationRow;
using model::DesignCheck;
using model::DesignCheckType;
using model::LoadCase;

enum class Mode { eurocode, din_main, din_secondary, old_rule };

// One enumeration: a rule's way of choosing rows, an optional leading action and imperfection.
struct Pass {
    Mode mode = Mode::eurocode;
    // The action that gets psi_dom in the eurocode and din_secondary modes; null for none.
    const Action* leading = nullptr;
    int imperfection = 0;  // n of imperfection 1000 + n, 0 none
    // When false, a permanent load case on its favourable factor, with gamma_inf differing from
    // gamma_sup, discards the whole candidate.
    bool favourable_permanent = true;
    // Copied into each candidate: the leading action's number for the eurocode,
    // main_combination_tag or secondary_combination_tag for DIN 18800, 0 for the old rule.
    int tag = 0;
    // The run stops once the collected candidates exceed this count.
    std::size_t limit = kCandidateStop;
};

// What a slot's load case contributes with its favourable or unfavourable factor.
struct RowForm {
    // drop discards the whole candidate, none adds no row, row adds one row with the fields below.
    enum Kind { drop, none, row } kind = none;
    std::int32_t number = 0;
    double partial = 0, combination = 0;
    bool operator==(const RowForm&) const = default;
};

struct Slot {
    int group = 0;                         // 0 additive, 1..10 the alternative group
    std::vector<const LoadCase*> members;  // the additive load case, or the group's members
};

struct Model {
    std::vector<Slot> slots;
    // The member lists of groups A..J (indexes 0..9) in list order.
    std::array<std::vector<const LoadCase*>, model::kAltGroupCount> groups;
    std::vector<int> imperfections;
    // Count of actions of type variable or restraint.
    int variable_actions = 0;
};

bool is_variable(const Action& a) { return a.type == model::variable || a.type == model::restraint; }

// Cases above kImperfectionBase become imperfection numbers (number minus base), cases below 1 are
// ignored, ungrouped cases get a slot each, and a group's slot sits where its first member
// appears: cases 1 (no group), 2 (group 3), 3 (no group), 4 (group 3) give slots [1], [group 3: 2,
// 4], [3].
Model gather_model(model::Editor& editor) {
    Model m;
    // Slot index of each group's slot, −1 until the group's first member is met.
    std::array<int, model::kAltGroupCount> group_slot;
    group_slot.fill(-1);
    for (const LoadCase& c : editor.load_model.load_cases) {
        if (c.number > model::kImperfectionBase) {
            m.imperfections.push_back(c.number - model::kImperfectionBase);
            continue;
        }
        if (c.number < 1) continue;
        if (c.group < 1 || c.group > model::kAltGroupCount) {
            m.slots.push_back({0, {&c}});
            continue;
        }
        const std::size_t g = static_cast<std::size_t>(c.group - 1);
        m.groups[g].push_back(&c);
        if (group_slot[g] < 0) {
            group_slot[g] = static_cast<int>(m.slots.size());
            m.slots.push_back({c.group, {}});
        }
        m.slots[static_cast<std::size_t>(group_slot[g])].members.push_back(&c);
    }
    for (const Action& a : editor.load_model.actions) m.variable_actions += is_variable(a);
    return m;
}

// Factors always come from factors_eurocode for the persistent situation, whatever the mode; e.g.
// in eurocode mode a non-leading variable case on its unfavourable side gets gamma_sup and
// psi_sub, the leading one psi_dom.
RowForm row_form(const DesignCheckType& type, const Pass& pass, const LoadCase& lc, bool unfavourable) {
    const Action* a = lc.action;
    if (!a) return {};
    const Factors f = factors_eurocode(type, *a, persistent);
    const double partial = unfavourable ? f.gamma_sup : f.gamma_inf;
    if (a->type == model::permanent && !pass.favourable_permanent && partial == f.gamma_inf &&
        f.gamma_inf != f.gamma_sup)
        return {RowForm::drop};
    // In DIN secondary combinations only permanent cases and the leading action's cases
    // contribute.
    if (pass.mode == Mode::din_secondary && a != pass.leading && a->type != model::permanent) return {};
    double combination = f.psi_dom;
    // psi_sub goes to every action in din_main and to non-leading actions in eurocode mode; all
    // other cases keep psi_dom.
    if (pass.mode == Mode::din_main || (pass.mode == Mode::eurocode && a != pass.leading)) combination = f.psi_sub;
    // A zero, negative or NaN factor leaves the case out instead of adding a row.
    if (!(partial > 0 && combination > 0)) return {};
    return {RowForm::row, lc.number, partial, combination};
}

// The enumeration of one pass. A slot bit that cannot change a candidate is held fixed and a
// group member that contributes as an earlier one does is left out: the combinations skipped
// either drop or repeat a candidate made before them, so the candidates and their order are
// those of the full enumeration.
class Enumeration {
public:
    // Builds, per slot and per member, the pair of forms {favourable, unfavourable}, then prunes
    // group members and slot bits.
    Enumeration(const DesignCheckType& type, const Model& model, const Pass& pass) : model_(model), pass_(pass) {
        for (const Slot& s : model.slots) {
            std::vector<std::array<RowForm, 2>> forms;
            for (const LoadCase* lc : s.members)
                forms.push_back({row_form(type, pass, *lc, false), row_form(type, pass, *lc, true)});
            forms_.push_back(std::move(forms));
        }
        choose_group_members();
        classify_slot_bits();
    }

    // False when the run must stop (too many candidates).
    bool run(GenerationRun& out, const std::function<void(const GenerationRun&)>& progress) {
        // Bit j of a mask picks slot j's favourable (0) or unfavourable (1) form; only free bits
        // are enumerated, the others stay fixed.
        const std::uint64_t free_masks = std::uint64_t{1} << free_bits_.size();
        for (std::uint64_t k = 0; k < free_masks; ++k) {
            const std::uint64_t mask = fixed_ones_ | deposit(k);
            std::array<std::size_t, model::kAltGroupCount> choice = {};
            do {
                // steps counts every member choice tried, including those that drop or repeat.
                ++out.steps;
                add_candidate(out, mask, choice);
                if (progress) progress(out);
                // The limit is checked against the whole run, including candidates from earlier
                // passes.
                if (out.candidates.size() > pass_.limit) return false;
            } while (next_choice(choice));
        }
        return true;
    }

private:
    // Members of each group whose forms differ from every earlier member's.
    void choose_group_members() {
        for (std::size_t j = 0; j < model_.slots.size(); ++j) {
            const Slot& s = model_.slots[j];
            if (s.group == 0) continue;
            std::vector<std::size_t>& kept = members_[static_cast<std::size_t>(s.group - 1)];
            for (std::size_t m = 0; m < s.members.size(); ++m) {
                // A member whose form pair equals a kept member's is not kept, since each of its
                // combinations would repeat one made with that member.
                const bool repeats =
                    std::any_of(kept.begin(), kept.end(), [&](std::size_t r) { return forms_[j][r] == forms_[j][m]; });
                if (!repeats) kept.push_back(m);
            }
        }
    }

    // Ungrouped slots have the single member 0; grouped slots use the kept members of their group.
    const std::vector<std::size_t>& members_of(std::size_t j) const {
        static const std::vector<std::size_t> single = {0};
        const Slot& s = model_.slots[j];
        return s.group == 0 ? single : members_[static_cast<std::size_t>(s.group - 1)];
    }

    void classify_slot_bits() {
        for (std::size_t j = 0; j < model_.slots.size(); ++j) {
            const std::vector<std::size_t>& ms = members_of(j);
            const bool favourable_drops =
                std::all_of(ms.begin(), ms.end(), [&](std::size_t m) { return forms_[j][m][0].kind == RowForm::drop; });
            const bool forms_equal =
                std::all_of(ms.begin(), ms.end(), [&](std::size_t m) { return forms_[j][m][0] == forms_[j][m][1]; });
            // If every kept member drops on its favourable side, bit 0 could only make drops, so
            // the bit is held at 1; if every member has equal forms on both sides, the bit changes
            // nothing and stays 0.
            if (favourable_drops)
                fixed_ones_ |= std::uint64_t{1} << j;
            else if (!forms_equal)
                free_bits_.push_back(j);
        }
    }

    // Spreads the bits of k onto the free slot positions: with free_bits_ {1, 3}, k = 2 (binary
    // 10) gives mask 8 and k = 3 gives mask 10.
    std::uint64_t deposit(std::uint64_t k) const {
        std::uint64_t mask = 0;
        for (std::size_t i = 0; i < free_bits_.size(); ++i)
            if (k >> i & 1) mask |= std::uint64_t{1} << free_bits_[i];
        return mask;
    }

    // Group J turns fastest, group A slowest.
    bool next_choice(std::array<std::size_t, model::kAltGroupCount>& choice) const {
        // An odometer over the kept members of groups A..J; a group with no kept members counts as
        // one choice. E.g. A with 2 and J with 3 gives (A, J) = (0,0), (0,1), (0,2), (1,0)…; false
        // after the last, with all choices back at 0.
        for (std::size_t g = model::kAltGroupCount; g-- > 0;) {
            const std::size_t count = std::max<std::size_t>(members_[g].size(), 1);
            if (++choice[g] < count) return true;
            choice[g] = 0;
        }
        return false;
    }

    void add_candidate(GenerationRun& out, std::uint64_t mask,
                       const std::array<std::size_t, model::kAltGroupCount>& choice) const {
        GeneratedCollective c;
        c.tag = pass_.tag;
        for (std::size_t j = 0; j < model_.slots.size(); ++j) {
            const Slot& s = model_.slots[j];
            // Ungrouped slots use member 0; a grouped slot uses the kept member selected for its
            // group.
            const std::size_t m =
                s.group == 0 ? 0 : members_[static_cast<std::size_t>(s.group - 1)][choice[s.group - 1]];
            const RowForm& f = forms_[j][m][mask >> j & 1];
            // A drop abandons the candidate before it is added.
            if (f.kind == RowForm::drop) return;
            if (f.kind == RowForm::none) continue;
            c.numbers.push_back(f.number);
            c.partial_factors.push_back(f.partial);
            c.combination_factors.push_back(f.combination);
        }
        // An imperfection adds a last row with the negated imperfection number and both factors 1.
        if (pass_.imperfection) {
            c.numbers.push_back(-pass_.imperfection);
            c.partial_factors.push_back(1.0);
            c.combination_factors.push_back(1.0);
        }
        // Candidates equal to one already collected are skipped, found by a linear search over the
        // run.
        if (std::find(out.candidates.begin(), out.candidates.end(), c) == out.candidates.end())
            out.candidates.push_back(std::move(c));
    }

    const Model& model_;
    Pass pass_;
    std::vector<std::vector<std::array<RowForm, 2>>> forms_;
    std::array<std::vector<std::size_t>, model::kAltGroupCount> members_;
    std::uint64_t fixed_ones_ = 0;
    std::vector<std::size_t> free_bits_;
};

// Pass 0 means no imperfection and comes first when requested or when there are none;
// imperfections {1, 2} give {1, 2}, or {0, 1, 2} with the flag.
std::vector<int> imperfection_passes(const Model& m, bool without_imperfection) {
    std::vector<int> passes;
    if (without_imperfection || m.imperfections.empty()) passes.push_back(0);
    passes.insert(passes.end(), m.imperfections.begin(), m.imperfections.end());
    return passes;
}

// An estimate of the full enumeration, ignoring pruning: (imperfections + 1) × 2^slots (2 with no
// slots) × each group's size × variable actions, the last factor left out for DIN 18800. E.g. 1
// imperfection, 3 slots, a group of 2 and 2 variable actions under the eurocode give 2 × 8 × 2 × 2
// = 64.
double announced_total(const Model& m, int rule) {
    double total = (static_cast<double>(m.imperfections.size()) + 1) *
                   (m.slots.empty() ? 2.0 : std::ldexp(1.0, static_cast<int>(m.slots.size())));
    for (const auto& g : m.groups) total *= static_cast<double>(std::max<std::size_t>(g.size(), 1));
    if (rule != model::din18800) total *= std::max(m.variable_actions, 1);
    return total;
}

class Generator {
public:
    Generator(model::Editor& editor, const GenerationOptions& options, const DesignCheckType& type,
              const std::function<void(const GenerationRun&)>& progress)
        : editor(editor), options_(options), type_(type), model_(gather_model(editor)), progress_(progress) {}

    GenerationRun run(int rule) {
        model::renumber_actions(editor);
        // More than kMaxGenerationSlots slots end the run with no candidates and too_many_slots
        // set.
        if (model_.slots.size() > static_cast<std::size_t>(kMaxGenerationSlots)) {
            out_.too_many_slots = true;
            return out_;
        }
        out_.announced_total = announced_total(model_, rule);
        // Any rule other than DIN 18800 and the old rule is treated as the eurocode.
        switch (rule) {
            case model::din18800: din18800(); break;
            case model::old_rule: old_rule(); break;
            default: eurocode(); break;
        }
        return out_;
    }

private:
    model::Editor& editor;
    // False means the candidate limit was passed; each caller then skips all remaining passes.
    bool pass(const Pass& p) { return Enumeration(type_, model_, p).run(out_, progress_); }

    void eurocode() {
        const GenerationOptions& o = options_;
        // One pass per imperfection and per variable action allowed to lead, tagged with that
        // action's number.
        for (int imperfection : imperfection_passes(model_, o.eurocode_without_imperfection))
            for (const Action& a : editor.load_model.actions) {
                if (!is_variable(a) || !may_lead(editor, o, a)) continue;
                if (!pass({Mode::eurocode, &a, imperfection, o.eurocode_favourable_permanent != 0, a.number})) return;
            }
    }

    void din18800() {
        const GenerationOptions& o = options_;
        const std::vector<int> imperfections = imperfection_passes(model_, o.din_without_imperfection);
        const bool favourable = o.din_favourable_permanent != 0;
        // Main combinations come first, with no leading action.
        if (o.din_main_combinations)
            for (int imperfection : imperfections)
                if (!pass({Mode::din_main, nullptr, imperfection, favourable, main_combination_tag})) return;
        if (!o.din_secondary_combinations) return;
        for (int imperfection : imperfections) {
            const Pass secondary{Mode::din_secondary,    nullptr, imperfection, favourable, secondary_combination_tag,
                                 kSecondaryCandidateStop};
            // Secondary passes carry kSecondaryCandidateStop as their limit; with no variable
            // actions one pass runs without a leading action, otherwise each variable action leads
            // one pass.
            if (model_.variable_actions == 0 && !pass(secondary)) return;
            for (const Action& a : editor.load_model.actions) {
                if (!is_variable(a)) continue;
                Pass led = secondary;
                led.leading = &a;
                if (!pass(led)) return;
            }
        }
    }

    void old_rule() {
        for (int imperfection : imperfection_passes(model_, options_.old_without_imperfection))
            if (!pass({Mode::old_rule, nullptr, imperfection, false, 0})) return;
    }

    const GenerationOptions& options_;
    const DesignCheckType& type_;
    Model model_;
    const std::function<void(const GenerationRun&)>& progress_;
    GenerationRun out_;
};

// E.g. b = 3 gives "Auto 3 (5)" for eurocode tag 5 and "Auto 3 (HK)" for a DIN 18800 main
// combination, padded to kCombinationNameLength.
std::string collective_name(int b, int rule, int tag) {
    std::string name = model::format_text("Auto %d ", b);
    if (rule == model::eurocode) name += model::format_text("(%d)", tag);
    if (rule == model::din18800) name += tag == main_combination_tag ? "(HK)" : "(NK)";
    return model::padded(name, model::kCombinationNameLength);
}

void add_action_row(const DesignCheckType& type, Combination& c, const Action& a, int situation, int rule) {
    const Factors f = factors_by_rule(type, a, situation, rule);
    c.rows.push_back({a.number, ' ', f.psi_dom, f.psi_sub, f.gamma_sup, f.gamma_inf});
}

}  // namespace

GenerationRun generate_collectives(model::Editor& editor, const GenerationOptions& options, const DesignCheckType& type,
                                   int rule, const std::function<void(const GenerationRun&)>& progress) {
    return Generator(editor, options, type, progress).run(rule);
}

// The index-th action of type variable or restraint in list order, or null when there are fewer.
Action* variable_action_by_index(model::Editor& editor, int index) {
    int i = 0;
    for (Action& a : editor.load_model.actions)
        if (is_variable(a) && i++ == index) return &a;
    return nullptr;
}

// Counts the variable actions before this one; positions at or past kLeadFlags may always lead,
// the others follow options.may_lead. An action not in the list gets the number of variable
// actions as its position.
int may_lead(model::Editor& editor, const GenerationOptions& options, const Action& action) {
    int position = 0;
    for (const Action& a : editor.load_model.actions) {
        if (!is_variable(a)) continue;
        if (&a == &action) break;
        ++position;
    }
    return position >= kLeadFlags ? 1 : options.may_lead[static_cast<std::size_t>(position)];
}

void take_over_collectives(model::Editor& editor, DesignCheck& check, int rule,
                           const std::vector<GeneratedCollective>& candidates) {
    // Replaces all collectives of the check, numbered 1..n in candidate order.
    check.collectives.clear();
    int b = 0;
    for (const GeneratedCollective& g : candidates) {
        Combination& c = *check.collectives.append();
        c.name = collective_name(++b, rule, g.tag);
        c.number = b;
        c.is_collective = 1;
        c.rows_are_actions = 0;
        c.superposition_rule = rule;
        if (rule == model::eurocode) {
            // For the eurocode the tag is the leading action's number; leading_action stores that
            // action's index, 0 when no action has the number.
            const Action* leading =
                editor.load_model.actions.find_first([&](const Action& a) { return a.number == g.tag; });
            c.leading_action = leading ? model::action_index(editor, leading) : 0;
        }
        // combination_kind 0 marks a main combination, 1 a secondary one.
        if (rule == model::din18800) c.combination_kind = g.tag == main_combination_tag ? 0 : 1;
        // Each row puts the combination factor and the partial factor where add_action_row puts
        // psi_dom and gamma_sup, with 1.0 in the other two places.
        for (std::size_t i = 0; i < g.numbers.size(); ++i)
            c.rows.push_back({g.numbers[i], ' ', g.combination_factors[i], 1.0, g.partial_factors[i], 1.0});
    }
}

int make_extremes(model::Editor& editor, const DesignCheckType& type, DesignCheck& check, int rule) {
    model::renumber_actions(editor);
    check.extremisations.clear();
    // In the ultimate limit state the first extremisation uses the persistent situation and one
    // accidental extremisation follows per special action; otherwise only the first is made, in
    // the frequent situation.
    const bool ultimate = type.limit_state == model::kUltimateLimitState;
    auto new_extreme = [&](int number) -> Combination& {
        Combination& c = *check.extremisations.append();
        c.name = model::padded(model::format_text("automat. Extrem. %d", number), model::kCombinationNameLength);
        c.number = number;
        c.rows_are_actions = 1;
        c.superposition_rule = rule;
        return c;
    };
    Combination& first = new_extreme(1);
    for (const Action& a : editor.load_model.actions)
        if (a.type != model::special) add_action_row(type, first, a, ultimate ? persistent : frequent, rule);
    if (!ultimate) return 1;
    int k = 0;
    for (const Action& special : editor.load_model.actions) {
        if (special.type != model::special) continue;
        // Special action k gets number k + 1 and rows for all non-special actions plus itself; two
        // special actions give extremisations 1, 2 and 3.
        Combination& c = new_extreme(++k + 1);
        for (const Action& a : editor.load_model.actions)
            if (a.type != model::special || &a == &special) add_action_row(type, c, a, accidental, rule);
    }
    return check.extremisation_count();
}

}  // namespace editor::loads
