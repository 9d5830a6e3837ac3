/*
 * Both functions reach the kernel record stored in the run in progress; a reset replaces it with a
 * default-built record.
 */
#include "calc/run/base/kernel_state.h"

#include "calc/run/base/run.h"

namespace calc::analysis {

KernelState& kernel_state() { return run::run_in_progress().storage.kernel; }

void reset_kernel_state() { kernel_state() = KernelState{}; }

}  // namespace calc::analysis
