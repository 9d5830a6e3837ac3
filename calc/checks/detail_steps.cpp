/*
 * Hands each detail step of the block evaluation and the postview writers on to the detail store,
 * the detail printers or the detailed combination run, adding only the run's own state (its detail
 * store, system tables and postview node collector).
 */
#include "calc/checks/detail_steps.h"

#include "calc/checks/check_run.h"
#include "calc/checks/detail_output.h"
#include "calc/checks/detail_store.h"
#include "calc/checks/detailed_run.h"
#include "calc/checks/evaluation.h"
#include "calc/checks/postview_files.h"
#include "calc/checks/system_tables.h"

namespace calc::checks {

// Opens the store only when the tables have detail points or nodes; a store already open turns
// detail output off instead.
void prepare_detail_output(CheckRun& run) { open_detail_output(run.details, run.tables); }
void write_block_details(CheckRun& run) { print_block_details(run); }
void print_block_summary_tables(CheckRun& run, const BlockSummary& summary) { print_block_summaries(run, &summary); }
void print_list_begin_check(CheckRun& run, const CheckKindParams* params, const CheckNode* check) {
    // The print-list heading takes 0.0 for both values.
    begin_check_details(run, params, check, 0.0, 0.0);
}
void print_list_end_check(CheckRun& run, const CheckKindParams* params, const CheckNode* check,
                          const CheckResult* result) {
    // The postview node collector of the run receives the check's nodes.
    end_check_details(run, params, check, result, run.postview.node_collector, 0.0, 0.0);
}
int run_detailed_check(const CheckNode* check, CheckResult*& slot, int source) {
    return combine_detailed(check, slot, source);
}

}  // namespace calc::checks
