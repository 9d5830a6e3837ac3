#include "calc/run/base/kernel_state.h"

#include "calc/run/base/node_table.h"

namespace calc::analysis {

KernelState& kernel_state() {
    static KernelState state;
    return state;
}

void reset_kernel_state() {
    kernel_state() = KernelState{};
    node_table().clear();  // it belongs to the node list of the state just dropped
}

}  // namespace calc::analysis
