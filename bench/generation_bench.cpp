// Generation of a design check's Lastkollektive: 32 slots that cannot change a candidate
// (permanent loads without the favourable form, special loads, equal factors), and a
// model of 10 load cases with two alternative groups of three and two imperfections, under
// each superposition rule.

#include <benchmark/benchmark.h>

#include "bench/ui_session.h"

#include "editor/loads/load_model.h"
#include "editor/model/entry.h"

namespace {

using namespace editor::model;

// Factors of an ultimate-limit-state check: favourable and unfavourable factors differ for
// permanent loads (1.0 and 1.35) and for variable loads (0.0 and 1.5), and every entry of each psi
// array takes one value.
void fill_factors(DesignCheckType& t) {
    t.gamma_g_favourable = 1.0;
    t.gamma_g_unfavourable = 1.35;
    t.gamma_q_favourable = 0.0;
    t.gamma_q_unfavourable = 1.5;
    t.gamma_restraint = 1.0;
    t.psi0.fill(0.7);
    t.psi1.fill(0.5);
    t.psi2.fill(0.3);
    t.limit_state = kUltimateLimitState;
}

// Appends an action, sets its type and category, and renumbers all actions after each append, so
// the returned action already carries its final number.
Action* action(Editor& editor, int type, int category = 1) {
    Action* a = append_action(editor);
    a->type = type;
    a->category = category;
    renumber_actions(editor);
    return a;
}

// Binds load case `number`, found or created, to action `a`. Cases given no group argument get
// group 0.
void load_case(Editor& editor, int number, Action* a, int group = 0) {
    LoadCase* c = find_or_create_load_case(editor, number);
    c->action = a;
    c->group = group;
}

// The values are passed as benchmark arguments and read back through state.range(0), so their
// order (0, 1, 2) is what the argument list selects.
enum Degenerate { permanent_option_off, special_loads, equal_factors };

void BM_DegenerateSlots(benchmark::State& state) {
    const auto kind = static_cast<Degenerate>(state.range(0));
    DesignCheckType type;
    fill_factors(type);
    // Setting the favourable variable factor to the unfavourable one (both 1.5) means the choice
    // between the two cannot change a candidate.
    if (kind == equal_factors) type.gamma_q_favourable = type.gamma_q_unfavourable;
    // Each benchmark on a model of its own.
    Editor editor;
    Action* lead = action(editor, variable);
    // For permanent_option_off and special_loads the slots take a new permanent or special action;
    // for equal_factors they reuse the variable lead action, whose factors are now equal.
    Action* a = kind == permanent_option_off ? action(editor, permanent)
                : kind == special_loads      ? action(editor, special)
                                             : lead;
    // Every slot from 1 to kMaxGenerationSlots holds a case of the same action in group 0.
    for (int n = 1; n <= editor::loads::kMaxGenerationSlots; ++n) load_case(editor, n, a);
    editor::loads::GenerationOptions options;
    options.eurocode_favourable_permanent = 0;
    // The model is built once outside the timed loop; each iteration generates all collectives
    // anew from it.
    for (auto _ : state) {
        auto run = editor::loads::generate_collectives(editor, options, type, eurocode);
        benchmark::DoNotOptimize(run.candidates.data());
    }
}
BENCHMARK(BM_DegenerateSlots)->ArgName("kind")->Arg(permanent_option_off)->Arg(special_loads)->Arg(equal_factors);

void BM_GroupsAndImperfections(benchmark::State& state) {
    const int rule = static_cast<int>(state.range(0));
    DesignCheckType type;
    fill_factors(type);
    Editor editor;
    Action* dead = action(editor, permanent);
    // Two variable actions of categories 1 and 4. Cases 3 to 5 and 6 to 8 form groups 1 and 2 of
    // three cases each, while cases 9 and 10 take the same actions outside any group.
    Action* live = action(editor, variable, 1);
    Action* wind = action(editor, variable, 4);
    load_case(editor, 1, dead);
    load_case(editor, 2, dead);
    load_case(editor, 3, live, 1);
    load_case(editor, 4, live, 1);
    load_case(editor, 5, live, 1);
    load_case(editor, 6, wind, 2);
    load_case(editor, 7, wind, 2);
    load_case(editor, 8, wind, 2);
    load_case(editor, 9, live);
    load_case(editor, 10, wind);
    // Cases 1001 and 1002 are created with no action or group set here.
    find_or_create_load_case(editor, 1001);
    find_or_create_load_case(editor, 1002);
    // Default options, unlike BM_DegenerateSlots, which switches eurocode_favourable_permanent
    // off.
    const editor::loads::GenerationOptions options;
    for (auto _ : state) {
        auto run = editor::loads::generate_collectives(editor, options, type, rule);
        benchmark::DoNotOptimize(run.candidates.data());
    }
}
BENCHMARK(BM_GroupsAndImperfections)->ArgName("rule")->Arg(eurocode)->Arg(din18800)->Arg(old_rule);

}  // namespace

int main(int argc, char** argv) { return bench::run_benchmarks_in_session(argc, argv); }
