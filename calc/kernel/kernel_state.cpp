#include "calc/kernel/kernel_state.h"

#include "calc/run/base/entry.h"

namespace calc::analysis {

KernelState& kernel_state() { return run::run_in_progress().kept<KernelState>(run::Run::Kept::kernel_state); }

void reset_kernel_state() { kernel_state() = KernelState{}; }

}  // namespace calc::analysis
