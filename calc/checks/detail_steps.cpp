#include "calc/checks/detail_steps.h"

#include "calc/checks/detail_output.h"
#include "calc/checks/detail_store.h"
#include "calc/checks/detailed_run.h"
#include "calc/checks/evaluation.h"
#include "calc/checks/postview_files.h"
#include "calc/checks/system_tables.h"

namespace calc::checks {

void prepare_detail_output(const SystemTables& tables) { open_detail_output(tables); }
void write_block_details() { print_block_details(); }
void print_block_summary_tables(const BlockSummary& summary) { print_block_summaries(&summary); }
void print_list_begin_check(const CheckKindParams* params, const CheckNode* check) {
    begin_check_details(params, check, 0.0, 0.0);
}
void print_list_end_check(const CheckKindParams* params, const CheckNode* check, const CheckResult* result) {
    end_check_details(params, check, result, check_node_collector(), 0.0, 0.0);
}
int run_detailed_check(const CheckNode* check, CheckResult*& slot, int source) {
    return combine_detailed(check, slot, source);
}

}  // namespace calc::checks
