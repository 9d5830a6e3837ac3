#include "calc/checks/detail_steps.h"

#include "calc/checks/evaluation.h"

namespace calc::checks {

void prepare_detail_output() {}
void write_block_details() {}
void print_block_summary_tables(const BlockSummary&) {}
void print_list_begin_check(const CheckKindParams*, const CheckNode*) {}
void print_list_end_check(const CheckKindParams*, const CheckNode*, const CheckResult*) {}
int run_detailed_check(const CheckNode* check, CheckResult*& slot, int source) {
    return combine_plain(check, slot, source);
}

}  // namespace calc::checks
