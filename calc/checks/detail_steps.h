#pragma once
// The detail output of the design checks as the block evaluation and the postview writers call
// it: the detail store of a run, the detail sections of the block's points and nodes, the
// print-list parts around a check, and the detailed combination run of the families with a
// per-point evaluation. A step without detail output of its own does nothing.

#include "calc/checks/check_records.h"

namespace calc::checks {

class CheckRun;

// Before the first block, when the system tables of `run` have detail points or nodes.
void prepare_detail_output(CheckRun& run);
// The captions, section descriptions and load-case results of the block's detail points and
// nodes, before the checks are evaluated.
void write_block_details(CheckRun& run);
// The summary tables of the block's detail points, after BEMS.PVW is written.
void print_block_summary_tables(CheckRun& run, const BlockSummary& summary);
// The print-list parts of begin_check and end_check.
void print_list_begin_check(CheckRun& run, const CheckKindParams* params, const CheckNode* check);
void print_list_end_check(CheckRun& run, const CheckKindParams* params, const CheckNode* check,
                          const CheckResult* result);
// The detailed run of a check whose family evaluates point by point (temp.xtr).
int run_detailed_check(const CheckNode* check, CheckResult*& slot, int source);

}  // namespace calc::checks
