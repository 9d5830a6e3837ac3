#include "calc/run/base/kernel_state.h"

namespace calc::analysis {

KernelState& kernel_state() {
    static KernelState state;
    return state;
}

void reset_kernel_state() { kernel_state() = KernelState{}; }

}  // namespace calc::analysis
