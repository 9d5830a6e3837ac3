#pragma once
// The steel and timber families in the evaluation: their operations of CheckKindOps (the
// extremisation row, the load-collective row and the result store) and their lines in the
// frames of the detail print list (check heading, section description, summaries). Each reads
// the point's design record through the check data and leaves the computation to
// steel_checks.h and timber_checks.h.

#include <cstdint>

#include "calc/checks/check_hooks.h"

namespace calc::checks {

ExtremisationRowOp steel_extremisation_row;
CollectiveRowOp evaluate_steel_point;
StoreResultOp store_steel_point;

ExtremisationRowOp timber_extremisation_row;
CollectiveRowOp evaluate_timber_point;
StoreResultOp store_timber_point;

// Registers the steel and timber lines in the family printers of the detail print list.
void fill_member_check_printers(CheckRun& run);

}  // namespace calc::checks
