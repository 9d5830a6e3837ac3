/*
 * Stores the kernel's scalars in the run's kept slot; reset replaces them with a fresh
 * KernelState.
 */
#include "calc/kernel/kernel_state.h"

#include "calc/run/base/entry.h"

namespace calc::kernel {

KernelState& kernel_state() {
    return run::base::run_in_progress().kept<KernelState>(run::base::Run::Kept::kernel_state);
}

void reset_kernel_state() { kernel_state() = KernelState{}; }

}  // namespace calc::kernel
