// Factor look-ups by superposition rule and the automatic generation of combinations.

#include "editor/loads/generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "editor/loads/combination_factors.h"
#include "editor/model/entry.h"
#include "tests/editor/fresh_editor.h"

namespace {

using namespace editor::model;
using editor::loads::Factors;
using editor::loads::GeneratedCollective;
using editor::loads::GenerationOptions;

// The psi values differ for each category, so every looked-up factor shows which category it came
// from. Index category−1 is used: category 2 gives 0.72, 0.52 and 0.32, and category 6 gives 0.76,
// 0.56 and 0.36.
void fill_factors(DesignCheckType& t) {
    t.gamma_g_favourable = 1.0;
    t.gamma_g_unfavourable = 1.35;
    t.gamma_q_favourable = 0.1;
    t.gamma_q_unfavourable = 1.5;
    t.gamma_restraint = 1.2;
    t.psi0 = {0.71, 0.72, 0.73, 0.74, 0.75, 0.76};
    t.psi1 = {0.51, 0.52, 0.53, 0.54, 0.55, 0.56};
    t.psi2 = {0.31, 0.32, 0.33, 0.34, 0.35, 0.36};
    t.limit_state = kUltimateLimitState;
}

// A single static type is refilled on every call, so the factors are reset to these values each
// time one is taken.
const DesignCheckType& factor_type() {
    static DesignCheckType t;
    fill_factors(t);
    return t;
}

struct Generation : ::testing::Test {
    // Renumbering after each append keeps action numbers current. The extremisation test relies on
    // these numbers (1, 2, 3, …) as row numbers.
    static Action* action(int type, int category = 1) {
        Action* a = append_action(editortest::test_editor());
        a->type = type;
        a->category = category;
        renumber_actions(editortest::test_editor());
        return a;
    }
    // Group 0 means no alternative group. Members of groups 1 and up share one slot and are used
    // one at a time.
    static LoadCase* load_case(int number, Action* a, int group = 0) {
        LoadCase* c = find_or_create_load_case(editortest::test_editor(), number);
        c->action = a;
        c->group = group;
        return c;
    }
    // Only the candidates are returned. Tests that need too_many_slots or steps call
    // generate_collectives directly.
    std::vector<GeneratedCollective> run(int rule, const DesignCheckType& type = factor_type()) const {
        return editor::loads::generate_collectives(editortest::test_editor(), options, type, rule).candidates;
    }
    GenerationOptions options;
};

// Each row traces one look-up through the factors above. For example, a Eurocode variable action
// in situation 2 gives 1.5 and 0.1 for gamma, with psi_dom taken from psi1 and psi_sub from psi2
// of category 2 (0.52 and 0.32). A Eurocode special action gets factors only in situation 2.
TEST(CombinationFactors, EachRuleGivesItsFactorsForEverySituationAndActionType) {
    const DesignCheckType& t = factor_type();
    struct Case {
        int rule, action_type, situation;
        Factors f;
    };
    // The variable action is of category 2, the restraint takes category 6.
    const Case cases[] = {
        {eurocode, permanent, 1, {1.35, 1.0, 1, 1}},
        {eurocode, permanent, 2, {1.35, 1.0, 1, 1}},
        {eurocode, permanent, 5, {1.35, 1.0, 1, 1}},
        {eurocode, variable, 1, {1.5, 0.1, 1, 0.72}},
        {eurocode, variable, 2, {1.5, 0.1, 0.52, 0.32}},
        {eurocode, variable, 3, {1.5, 0.1, 1, 0.72}},
        {eurocode, variable, 4, {1.5, 0.1, 0.52, 0.32}},
        {eurocode, variable, 5, {1.5, 0.1, 0.32, 0.32}},
        {eurocode, restraint, 1, {1.2, 0.1, 1, 0.76}},
        {eurocode, restraint, 4, {1.2, 0.1, 0.56, 0.36}},
        {eurocode, restraint, 5, {1.2, 0.1, 0.36, 0.36}},
        {eurocode, special, 2, {1, 0, 1, 1}},
        {eurocode, special, 1, {0, 0, 0, 0}},
        {eurocode, special, 4, {0, 0, 0, 0}},
        {din18800, permanent, 2, {1, 1, 1, 1}},
        {din18800, permanent, 1, {1.35, 1.0, 1, 1}},
        {din18800, permanent, 3, {1.35, 1.0, 1, 1}},
        {din18800, variable, 2, {1, 0, 0.72, 0.72}},
        {din18800, variable, 1, {1.5, 0.1, 1, 0.72}},
        {din18800, variable, 5, {1.5, 0.1, 1, 0.72}},
        {din18800, restraint, 2, {1, 0, 0.76, 0.76}},
        {din18800, restraint, 4, {1.2, 0.1, 1, 0.76}},
        {din18800, special, 1, {1, 0, 1, 1}},
        {din18800, special, 2, {1, 0, 1, 1}},
        {old_rule, variable, 1, {1.5, 0.1, 1, 0.72}},
    };
    for (const Case& c : cases) {
        Action a;
        a.type = c.action_type;
        // Category 2 is fixed, so every psi in the table comes from index 1 of its array.
        a.category = 2;
        const Factors f = editor::loads::factors_by_rule(t, a, c.situation, c.rule);
        EXPECT_EQ((std::vector<double>{f.gamma_sup, f.gamma_inf, f.psi_dom, f.psi_sub}),
                  (std::vector<double>{c.f.gamma_sup, c.f.gamma_inf, c.f.psi_dom, c.f.psi_sub}))
            << "rule " << c.rule << " type " << c.action_type << " situation " << c.situation;
    }
    Action odd;
    odd.type = variable;
    // Situation 1 uses psi0 for psi_sub. The out-of-range category 42 yields 0.76, the sixth and
    // last category.
    odd.category = 42;  // taken as the last category
    EXPECT_EQ(editor::loads::factors_eurocode(t, odd, 1).psi_sub, 0.76);
}

// Both load cases belong to one permanent action. With the option on, each case can be favourable
// (1.0) or unfavourable (1.35), giving 2×2 = 4 candidates. Their order runs from both favourable
// to both unfavourable.
TEST_F(Generation, FavourablePermanentLoadsAreLookedAtOnlyWithTheOption) {
    Action* dead = action(permanent);
    load_case(1, dead);
    load_case(2, dead);
    options.old_without_imperfection = 1;
    EXPECT_EQ(run(old_rule).size(), 1u) << "the old rule never looks at favourable permanent loads";
    options.eurocode_favourable_permanent = 0;
    const auto off = run(eurocode);
    EXPECT_TRUE(off.empty()) << "Eurocode generates nothing without a variable action";
    // The new variable action has no load case. Its presence alone lets Eurocode produce a
    // candidate, which still holds only the two permanent cases.
    action(variable);
    ASSERT_EQ(run(eurocode).size(), 1u);
    EXPECT_EQ(run(eurocode)[0].partial_factors, (std::vector<double>{1.35, 1.35}));
    options.eurocode_favourable_permanent = 1;
    const auto on = run(eurocode);
    ASSERT_EQ(on.size(), 4u);
    EXPECT_EQ(on[0].partial_factors, (std::vector<double>{1.0, 1.0}));
    EXPECT_EQ(on[3].partial_factors, (std::vector<double>{1.35, 1.35}));
}

// A zero favourable factor drops the variable case from a candidate instead of giving it a factor.
// Each candidate is therefore either case 1 alone or cases 1 and 2.
TEST_F(Generation, AVariableLoadWithoutFavourableFactorComesWithAndWithoutItsLoadCase) {
    DesignCheckType t;
    fill_factors(t);
    t.gamma_q_favourable = 0;
    load_case(1, action(permanent));
    load_case(2, action(variable));
    options.eurocode_favourable_permanent = 0;
    const auto c = run(eurocode, t);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].numbers, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(c[1].numbers, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(c[1].combination_factors, (std::vector<double>{1.0, 1.0})) << "the leading action takes psi_dom";
}

// Cases 3 and 4 form group 1 of the variable action, while case 5 stands alone. Every rule must
// pick at most one member of the group.
TEST_F(Generation, MembersOfOneAlternativeGroupNeverComeTogether) {
    Action* live = action(variable);
    load_case(1, action(permanent));
    load_case(3, live, 1);
    load_case(4, live, 1);
    load_case(5, live);
    for (int rule : {eurocode, din18800, old_rule}) {
        const auto c = run(rule);
        ASSERT_FALSE(c.empty());
        for (const GeneratedCollective& g : c) {
            const bool three = std::count(g.numbers.begin(), g.numbers.end(), 3) > 0;
            const bool four = std::count(g.numbers.begin(), g.numbers.end(), 4) > 0;
            EXPECT_FALSE(three && four) << "rule " << rule;
        }
    }
}

TEST_F(Generation, WithoutTheOptionEveryCollectiveEndsWithAnImperfection) {
    load_case(1, action(permanent));
    load_case(2, action(variable));
    // Cases 1001 and 1002 have no action. The checks below show them entering candidates as
    // imperfections, numbered −1 and −2 with factors of 1.0.
    find_or_create_load_case(editortest::test_editor(), 1001);
    find_or_create_load_case(editortest::test_editor(), 1002);
    options.eurocode_without_imperfection = 0;
    const auto without = run(eurocode);
    ASSERT_FALSE(without.empty());
    for (const GeneratedCollective& g : without) {
        EXPECT_TRUE(g.numbers.back() == -1 || g.numbers.back() == -2);
        EXPECT_EQ(g.partial_factors.back(), 1.0);
        EXPECT_EQ(g.combination_factors.back(), 1.0);
    }
    options.eurocode_without_imperfection = 1;
    const auto with = run(eurocode);
    // Two imperfections give two passes. The option adds a third pass without any imperfection, so
    // the count grows by 3/2. That pass comes first, as the positive last number of the front
    // candidate shows.
    EXPECT_EQ(with.size(), without.size() * 3 / 2) << "one pass more, without imperfection";
    EXPECT_GT(with.front().numbers.back(), 0);
}

// Snow (category 5) and wind (category 4) are the two variable actions. The check's leading_action
// runs from 1 for snow to 2 for wind.
TEST_F(Generation, EurocodeNamesEachCollectiveAfterItsLeadingAction) {
    load_case(1, action(permanent));
    Action* snow = action(variable, 5);
    Action* wind = action(variable, 4);
    load_case(2, snow);
    load_case(3, wind);
    options.eurocode_favourable_permanent = 0;
    const auto candidates = run(eurocode);
    DesignCheck check;
    editor::loads::take_over_collectives(editortest::test_editor(), check, eurocode, candidates);
    ASSERT_EQ(check.collective_count(), static_cast<int>(candidates.size()));
    std::vector<int> leading;
    for (const Combination& c : check.collectives) {
        // The name carries the collective's number and leading_action + 1, padded to 20
        // characters.
        EXPECT_EQ(c.name, padded(format_text("Auto %d (%d)", c.number, c.leading_action + 1), kCombinationNameLength));
        EXPECT_EQ(c.name.size(), 20u);
        leading.push_back(c.leading_action);
        // Row 0 is the permanent case. Favourable permanent loads are off, but its gamma_inf is
        // still 1.0 and its psi_sub is 1.
        EXPECT_EQ((std::vector<double>{c.rows[0].psi_sub, c.rows[0].gamma_inf}), (std::vector<double>{1.0, 1.0}));
    }
    EXPECT_EQ(leading.front(), 1);
    EXPECT_EQ(leading.back(), 2);
    // The DIN 18800 candidates are numbered from 1 again. Main combinations are tagged "HK", and
    // the last collective is a secondary one ("NK") of combination_kind 1.
    editor::loads::take_over_collectives(editortest::test_editor(), check, din18800, run(din18800));
    EXPECT_EQ(trimmed(check.collectives.head()->name), "Auto 1 (HK)");
    EXPECT_EQ(trimmed(check.collectives.tail()->name), format_text("Auto %d (NK)", check.collective_count()));
    EXPECT_EQ(check.collectives.tail()->combination_kind, 1);
}

TEST_F(Generation, Din18800SecondaryCombinationsHoldOnlyTheLeadingAndPermanentLoads) {
    load_case(1, action(permanent));
    load_case(2, action(variable));
    load_case(3, action(variable));
    // With main combinations off, every candidate is secondary. It holds the permanent case and at
    // most one of the two variable cases.
    options.din_main_combinations = 0;
    options.din_favourable_permanent = 0;
    for (const GeneratedCollective& g : run(din18800)) {
        EXPECT_EQ(g.tag, editor::loads::secondary_combination_tag);
        EXPECT_FALSE(std::count(g.numbers.begin(), g.numbers.end(), 2) &&
                     std::count(g.numbers.begin(), g.numbers.end(), 3));
    }
    // These lines make both variable actions permanent: the tail is the third action, and
    // head->next is the second. With no leading action left, a single pass holds all three cases.
    editortest::test_editor().load_model.actions.tail()->type = permanent;
    editortest::test_editor().load_model.actions.head()->next->type = permanent;
    const auto only_permanent = run(din18800);
    ASSERT_EQ(only_permanent.size(), 1u) << "one pass without a leading action";
    EXPECT_EQ(only_permanent[0].numbers, (std::vector<std::int32_t>{1, 2, 3}));
}

// The 32 ungrouped cases and group 1 make 33 slots, since the group's two members share one slot.
// Removing case 1 brings the count down to 32, which is accepted.
TEST_F(Generation, MoreThan32SlotsAreRefused) {
    Action* live = action(variable);
    for (int n = 1; n <= 32; ++n) load_case(n, live);
    load_case(40, live, 1);
    load_case(41, live, 1);  // a group is one slot
    EXPECT_TRUE(editor::loads::generate_collectives(editortest::test_editor(), options, factor_type(), eurocode)
                    .too_many_slots);
    editortest::test_editor().load_model.load_cases.remove(editortest::test_editor().load_model.load_cases.head());
    EXPECT_FALSE(editor::loads::generate_collectives(editortest::test_editor(), options, factor_type(), eurocode)
                     .too_many_slots);
}

// In each case, none of the 32 slots can alter a candidate. A permanent load with the option off
// has only gamma_sup. Special loads get zero factors in situation 1, which leaves no rows. Equal
// variable factors make both choices the same. Generation must finish in at most two steps instead
// of running through 2^32 masks.
TEST_F(Generation, ThirtyTwoSlotsThatCannotChangeACandidateEndAtOnce) {
    DesignCheckType equal;
    fill_factors(equal);
    equal.gamma_q_favourable = equal.gamma_q_unfavourable;
    const struct {
        const char* what;
        int type;
        const DesignCheckType& factors;
        std::size_t rows;
    } cases[] = {{"permanent, option off", permanent, factor_type(), 32},
                 {"special loads", special, factor_type(), 0},
                 {"equal factors", variable, equal, 32}};
    for (const auto& c : cases) {
        // Each case starts from a fresh editor. The lead variable action exists in every case
        // because Eurocode generates nothing without one.
        editortest::renew_editor();
        Action* lead = action(variable);
        Action* a = c.type == variable ? lead : action(c.type);
        for (int n = 1; n <= 32; ++n) load_case(n, a);
        options.eurocode_favourable_permanent = 0;
        const auto run = editor::loads::generate_collectives(editortest::test_editor(), options, c.factors, eurocode);
        ASSERT_EQ(run.candidates.size(), 1u) << c.what;
        EXPECT_EQ(run.candidates[0].numbers.size(), c.rows) << c.what;
        EXPECT_LE(run.steps, 2) << c.what;
    }
}

// The Part's enumeration without any shortcut: every mask, every member choice.
std::vector<GeneratedCollective> reference_old_rule(const DesignCheckType& t, bool favourable_permanent) {
    // Ungrouped cases each take a slot. A group takes one slot, marked by nullptr, at its first
    // member's position. Cases outside 1…1000, such as the imperfections, are skipped.
    std::vector<const LoadCase*> slots;
    std::vector<std::vector<const LoadCase*>> groups(kAltGroupCount);
    std::vector<int> slot_group;
    for (const LoadCase& c : editortest::test_editor().load_model.load_cases) {
        if (c.number < 1 || c.number > 1000) continue;
        if (c.group == 0) {
            slots.push_back(&c);
            slot_group.push_back(0);
            continue;
        }
        if (groups[c.group - 1].empty()) {
            slots.push_back(nullptr);
            slot_group.push_back(c.group);
        }
        groups[c.group - 1].push_back(&c);
    }
    std::vector<GeneratedCollective> out;
    // Bit j of a mask set means slot j is unfavourable (gamma_sup). With n slots there are 2^n
    // masks.
    const std::uint64_t masks = std::uint64_t{1} << slots.size();
    std::vector<std::size_t> choice(kAltGroupCount, 0);
    // The recursion picks one member for each group in turn, so every combination of members is
    // tried for the mask. A group without members still runs one iteration so the recursion
    // reaches the end.
    std::function<void(std::uint64_t, int)> nest = [&](std::uint64_t mask, int g) {
        if (g < kAltGroupCount) {
            for (choice[g] = 0; choice[g] < std::max<std::size_t>(groups[g].size(), 1); ++choice[g]) nest(mask, g + 1);
            return;
        }
        GeneratedCollective c;
        for (std::size_t j = 0; j < slots.size(); ++j) {
            const LoadCase* lc = slot_group[j] ? groups[slot_group[j] - 1][choice[slot_group[j] - 1]] : slots[j];
            // A load case without an action adds nothing to a candidate.
            if (!lc->action) continue;
            const Factors f = editor::loads::factors_eurocode(t, *lc->action, 1);
            const double partial = mask >> j & 1 ? f.gamma_sup : f.gamma_inf;
            // A favourable permanent load whose two factors differ drops the whole candidate, not
            // just the row.
            if (lc->action->type == permanent && !favourable_permanent && partial == f.gamma_inf &&
                f.gamma_inf != f.gamma_sup)
                return;
            // A row is added only when both its partial factor and psi_dom are above zero. This is
            // why different masks can produce the same candidate.
            if (partial > 0 && f.psi_dom > 0) {
                c.numbers.push_back(lc->number);
                c.partial_factors.push_back(partial);
                c.combination_factors.push_back(f.psi_dom);
            }
        }
        // Duplicates are dropped while the first occurrence keeps its place. The test compares
        // this order exactly.
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    };
    for (std::uint64_t mask = 0; mask < masks; ++mask) nest(mask, 0);
    return out;
}

TEST_F(Generation, HeldSlotsAndLeftOutMembersKeepTheCandidatesAndTheirOrder) {
    // The fixed seed makes the 40 models repeat exactly. They vary the favourable factors (equal,
    // 0 or 0.4 for variable; equal or 1.0 for permanent), the number of cases (2 to 7), and each
    // case's action (kind 4 gives none) and group (0 to 2).
    std::mt19937 random(7);
    DesignCheckType t;
    fill_factors(t);
    for (int model = 0; model < 40; ++model) {
        editortest::renew_editor();
        std::vector<Action*> a = {action(permanent), action(variable), action(restraint), action(special)};
        t.gamma_q_favourable = model % 3 == 0 ? t.gamma_q_unfavourable : (model % 3 == 1 ? 0.0 : 0.4);
        t.gamma_g_favourable = model % 4 == 0 ? t.gamma_g_unfavourable : 1.0;
        const int cases = 2 + static_cast<int>(random() % 6);
        for (int n = 1; n <= cases; ++n) {
            const int kind = static_cast<int>(random() % 5);
            load_case(n, kind == 4 ? nullptr : a[kind], static_cast<int>(random() % 3));
        }
        options.old_without_imperfection = 1;
        // The reference uses Eurocode factors for situation 1. In the table above, the old rule's
        // variable factors for that situation match Eurocode's.
        EXPECT_EQ(run(old_rule, t), reference_old_rule(t, false)) << "model " << model;
    }
}

// The actions are numbered 1 to 4: permanent, special, variable of category 4, special. One
// extremisation leaves out both special actions, and there is one more for each special action.
// This gives rows {1,3}, {1,2,3} and {1,3,4}.
TEST_F(Generation, ExtremisationsOverTheActionsOnePerSpecialLoad) {
    action(permanent);
    action(special);
    action(variable, 4);
    action(special);
    DesignCheck check;
    const DesignCheckType& t = factor_type();
    EXPECT_EQ(editor::loads::make_extremes(editortest::test_editor(), t, check, din18800), 3);
    std::vector<std::string> names;
    std::vector<std::vector<int>> rows;
    for (const Combination& c : check.extremisations) {
        names.push_back(c.name);
        std::vector<int> numbers;
        for (const CombinationRow& r : c.rows) numbers.push_back(r.number);
        rows.push_back(numbers);
        EXPECT_EQ((std::vector<int>{c.rows_are_actions, c.is_collective, c.superposition_rule}),
                  (std::vector<int>{1, 0, din18800}));
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"automat. Extrem. 1  ", "automat. Extrem. 2  ", "automat. Extrem. 3  "}));
    EXPECT_EQ(rows, (std::vector<std::vector<int>>{{1, 3}, {1, 2, 3}, {1, 3, 4}}));
    // Action 3 has category 4, and psi0 for category 4 is 0.74.
    EXPECT_EQ(check.extremisations.head()->rows[1].psi_sub, 0.74) << "persistent situation";
    EXPECT_EQ(check.extremisations.tail()->rows[0].gamma_sup, 1.0) << "accidental situation by DIN 18800";
    DesignCheckType service;
    fill_factors(service);
    service.limit_state = 0;
    // With limit_state 0 and Eurocode, the special actions add no extremisation, so only one is
    // made. Action 3's psi_dom is psi1 of category 4.
    EXPECT_EQ(editor::loads::make_extremes(editortest::test_editor(), service, check, eurocode), 1);
    EXPECT_EQ(check.extremisations.head()->rows[1].psi_dom, 0.54) << "the frequent combination";
}

}  // namespace
