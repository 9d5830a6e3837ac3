#pragma once
// The evaluation of the design checks over one set of items (the beam points or the nodes of
// the current block): every check's extremisations and load collectives combined into result
// envelopes, the family's check values computed for every combined row and extremised, every
// intermediate result handed to the output operations, everything merged into one result per
// check, and the check's governing values folded into the block summary.
//
// Every operation returns 1 for success and 0 for failure.

#include <cstdint>

#include "calc/checks/check_hooks.h"
#include "calc/checks/check_records.h"
#include "calc/checks/combination_rules.h"

namespace calc::checks {

// A check filter of the run: 1 when the check is evaluated.
// The run filter: the check data whose check_enabled decides (null: every check runs).
using CheckFilter = const CheckDataHooks*;

int evaluate_checks(const CheckTree* tree, BlockSummary* summary, int source, CheckFilter filter);
int evaluate_check(const CheckNode* check, BlockSummary* summary, int source);
int combine_plain(const CheckNode* check, CheckResult*& slot, int source);
int evaluate_extremisation(const CheckNode* check, const ExtremisationNode* extremisation, CheckResult* result,
                           int source);
int evaluate_load_collective(const CheckNode* check, const LoadCollectiveNode* collective, CheckResult* result,
                             int source);
void apply_flag_decoder(CheckRun& run, const CheckKindParams* params, std::span<std::uint32_t> item_words,
                        const ResultEnvelope& values, DecodeFlagsOp* decoder);
int store_check_results(CheckRun& run, const CheckKindParams* params, const CheckNode* check, const CheckResult* result,
                        BlockSummary* summary, StoreResultOp* handler);
int merge_extremisation_result(const ExtremisationResult* from, CheckResult* into);
int merge_collective_result(const CollectiveResult* from, CheckResult* into);

// Row j of the minimum (bound 0) or maximum (bound 1) block of an item of an envelope, and row
// `item` of a matrix.
double* envelope_row(const ResultEnvelope& envelope, std::int32_t item, int bound, std::int32_t j);
double* matrix_row(const ValueMatrix& matrix, std::int32_t item);

// Value row j of the minimum (bound 0) or maximum (bound 1) rows of an item of an extremisation
// result; a non-zero word keeps that row in the item's value envelope and joins its item word.
double* extremisation_value_row(ExtremisationResult& result, std::int32_t item, int bound, std::int32_t j);
void keep_extremisation_values(ExtremisationResult& result, std::int32_t item, int bound, std::int32_t j,
                               std::uint32_t word);

// The items of a source: the beam points of the block (-1) or a further source (0: the nodes).
struct SelectedSource {
    std::int32_t count = 0;
    const ResultAccess* access = nullptr;
};
bool select_item_source(const CheckKindDescriptor& descriptor, int source, SelectedSource& out);

// The load-case view over a ResultAccess (the view argument).
int result_access_view(const LoadCaseNode* load_case, const void* access, ResultMatrix& out);

// The forces of a load collective over a source: the analysis's own combination results when
// the source's combination extract holds entries, else superposed from the load cases. True
// when delivered.
bool collective_forces(const LoadCollectiveNode* collective, const ResultAccess& access, ValueMatrix& forces);

// True when point `item` of the block is an object of the check.
bool is_check_object(const CheckKindParams& params, std::int32_t item);

}  // namespace calc::checks
