#pragma once
// What the analysis keeps for one pass beside its kernel state: the load records its steps list,
// the factors of its last first-order stiffness matrix, its combination extract and the source
// of the kept design maxima it starts its concrete members from. Made at the
// first step that asks for it, it ends with the pass, so that a second pass of the process
// starts from nothing the first one left.

#include "calc/analysis/kept_factors.h"
#include "calc/analysis/lkex_file.h"
#include "calc/analysis/member_bookkeeping.h"
#include "calc/analysis/step_records.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"

namespace calc::analysis {

struct PassSteps {
    StepRecords load_records;
    KeptFactors first_order_factors;
    LkexFile lkex;
    BeamMaximaSource beam_maxima = run::base::fetch_beam_maxima;
};

PassSteps& pass_steps(kernel::Pass& pass);

}  // namespace calc::analysis
