/*
 * Returns the pass's own analysis state, creating an empty one on the first call.
 */
#include "calc/analysis/pass_steps.h"

#include <memory>

namespace calc::analysis {

using namespace calc::kernel;

// The state is shared through the pointer, so every call on one pass returns the same object.
PassSteps& pass_steps(Pass& pass) {
    if (!pass.steps) pass.steps = std::make_shared<PassSteps>();
    return *pass.steps;
}

}  // namespace calc::analysis
