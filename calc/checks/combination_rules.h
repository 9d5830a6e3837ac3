#pragma once
// The combination rules of extremisations and load collectives: which load case enters which
// kernel with which factors, and in which order. An extremisation becomes the envelope of its
// combinations (every variable action leading once, accompanying actions with their
// combination factors, permanent actions with the unfavourable or favourable partial factor,
// alternative load cases competing, nested load-case groups); a load collective a plain sum.
//
// All operations work on every item of a set at once and return 1, or 0 for a missing argument
// or exhausted memory. A load case that the view cannot deliver contributes nothing.

#include <cstdint>
#include <vector>

#include "calc/checks/check_records.h"
#include "calc/checks/load_model.h"
#include "calc/checks/result_file.h"

namespace calc::checks {

// The results of one load case for all items of the set; 1 when delivered.
using LoadCaseView = int (*)(const LoadCaseNode* load_case, const void* argument, ResultMatrix& out);

// The row values of an extremisation as the input line gives them; the row stores them in
// reverse order.
namespace extremisation_value {
inline constexpr int favourable = 0;
inline constexpr int unfavourable = 1;
inline constexpr int accompanying = 2;
inline constexpr int leading = 3;
}  // namespace extremisation_value

// Alternative classes: load cases of one class exclude one another.
inline constexpr std::int32_t kFirstAlternativeClass = 30;
inline constexpr std::int32_t kLastAlternativeClass = 56;
bool is_alternative_class(std::int32_t load_case_class);

struct CombinationContext {
    std::int32_t has_data = 0;  // 0 while the envelope holds no contribution since the last reset
    LoadCaseView view = nullptr;
    const void* argument = nullptr;
    // Data null: allocated at the first contribution (stride 2 width^2, minimum at 0, maximum at
    // width^2) into `owned`. items and width are set by the caller.
    ResultEnvelope envelope;
    std::vector<double> owned;
    bool fresh = false;  // owned envelope not written yet (it may hold the values of an earlier level)
    // The run's spare envelopes of finished levels, taken and given back by size (null: none).
    std::vector<std::vector<double>>* spares = nullptr;
};

struct CollectiveContext {
    std::int32_t has_data = 0;
    LoadCaseView view = nullptr;
    const void* argument = nullptr;
    ValueMatrix matrix;  // data null: allocated at the first row with stride = width
    std::vector<double> owned;
};

int combine_extremisation(const ExtremisationNode* extremisation, CombinationContext& context);
int combine_for_lead(const ExtremisationNode* extremisation, CombinationContext& context, const ActionNode* lead);
int combine_group_tree(const ExtremisationNode* extremisation, CombinationContext& context, const ActionNode* lead,
                       const LoadCaseGroupNode* group);
int combine_rows_with_alternatives(const ExtremisationNode* extremisation, CombinationContext& context,
                                   const ActionNode* lead, const LoadCaseGroupNode* group);
// class_filter -1 admits every independent load case and no alternative; 30 .. 56 exactly the
// load cases of that class.
int combine_row(const ExtremisationRow& row, CombinationContext& context, const ActionNode* lead,
                std::int32_t class_filter, const LoadCaseGroupNode* group_filter);

// Frees the envelopes the working levels of the combinations keep for the next ones.

int superpose_collective(const LoadCollectiveNode* collective, CollectiveContext* context);
int superpose_collective_row(const LoadCollectiveRow& row, CollectiveContext& context);

}  // namespace calc::checks
