#pragma once
// Automatic generation of a design check's combinations: the Lastkollektive by Eurocode,
// DIN 18800 or the old rule, enumerated over sign masks, alternative-group members and
// imperfections, and the Extremierungen over the actions.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "editor/model/entry.h"

namespace editor::loads {

inline constexpr int kMaxGenerationSlots = 32;
inline constexpr int kLeadFlags = 100;
// Candidates beyond these stop a run (the calculation takes at most 99 Lastkollektive).
inline constexpr int kCandidateStop = 100;
inline constexpr int kSecondaryCandidateStop = 1000;
inline constexpr int kMaxTakenOver = 99;
inline constexpr int kPresetYesLimit = 50;

// Tags of DIN 18800 candidates.
enum DinTag : int { main_combination_tag = 1, secondary_combination_tag = 2 };

struct GeneratedCollective {
    int tag = 0;
    std::vector<std::int32_t> numbers;  // load cases, imperfection n as -n
    std::vector<double> partial_factors;
    std::vector<double> combination_factors;
    bool operator==(const GeneratedCollective& o) const {
        return numbers == o.numbers && partial_factors == o.partial_factors &&
               combination_factors == o.combination_factors;
    }
};

// The options of the three generators, kept in the editor until it ends; every one starts on.
struct GenerationOptions {
    int eurocode_favourable_permanent = 1;
    int eurocode_without_imperfection = 1;
    std::array<int, kLeadFlags> may_lead = filled_flags();
    int din_favourable_permanent = 1;
    int din_main_combinations = 1;
    int din_secondary_combinations = 1;
    int din_without_imperfection = 1;
    int old_without_imperfection = 1;

private:
    static std::array<int, kLeadFlags> filled_flags() {
        std::array<int, kLeadFlags> a;
        a.fill(1);
        return a;
    }
};

struct GenerationRun {
    std::vector<GeneratedCollective> candidates;
    bool too_many_slots = false;
    double announced_total = 0;  // combinations the progress notice announces
    long long steps = 0;         // combinations looked at
};

// The candidates of one rule over the model's load cases, actions and imperfections. Every
// step (one combination looked at) is reported to `progress` when given.
GenerationRun generate_collectives(model::Editor& editor, const GenerationOptions& options,
                                   const model::DesignCheckType& type, int rule,
                                   const std::function<void(const GenerationRun&)>& progress = {});

// The action of type 1 or 2 at the index among them.
model::Action* variable_action_by_index(model::Editor& editor, int index);
int may_lead(model::Editor& editor, const GenerationOptions& options, const model::Action& action);

// Replaces the check's Lastkollektive by the candidates.
void take_over_collectives(model::Editor& editor, model::DesignCheck& check, int rule,
                           const std::vector<GeneratedCollective>& candidates);
// Replaces the check's Extremierungen by those over the actions; the number made.
int make_extremes(model::Editor& editor, const model::DesignCheckType& type, model::DesignCheck& check, int rule);

// The generators with their notices and questions; 1 when the result was taken over.
int generate_eurocode(model::Editor& editor, const GenerationOptions& options, const model::DesignCheckType& type,
                      model::DesignCheck& check, int rule, int special_actions);
int generate_din18800(model::Editor& editor, const GenerationOptions& options, const model::DesignCheckType& type,
                      model::DesignCheck& check, int rule, int special_actions);
int generate_old_norm(model::Editor& editor, const GenerationOptions& options, const model::DesignCheckType& type,
                      model::DesignCheck& check, int rule, int special_actions);
int generate_extremes(model::Editor& editor, const model::DesignCheckType& type, model::DesignCheck& check, int rule,
                      int special_actions);

// The sheets: the start sheet (1 when generated and taken over) and the options of each rule.
// The options are the editor's.
int start_generation(model::Editor& editor, model::DesignCheckType& type, model::DesignCheck& check);
int edit_eurocode_options(model::Editor& editor, GenerationOptions& options);
int edit_din18800_options(model::Editor& editor, GenerationOptions& options);
int edit_old_rule_options(model::Editor& editor, GenerationOptions& options);

}  // namespace editor::loads
