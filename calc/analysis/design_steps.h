#pragma once
// The member design steps that the iteration calls by kernel mode: the plastic hinges of steel
// members (steel_plastic_step.cpp), the cracked-state stiffness of concrete members
// (cracked_state_loop.cpp) and the concrete design after each combination
// (concrete_design_step.cpp). They steer the iteration only through the kernel state.

#include <cstdint>

#include "calc/kernel/entry.h"

namespace calc::analysis {

// Kernel mode 21: one new plastic hinge per call where a steel member's moment exceeds its
// plastic limit moment by the largest share, the limit moments of existing hinges refreshed, and
// the iteration state that repeats the combination or ends it; LAST cleared. status is 0 (an
// interaction without solution and a hinge that cannot be inserted stop the run: 9940, 9920).
void steel_plastic_check(kernel::Pass& pass, std::int32_t& status);

// Kernel mode 22: one cracked-state pass over the members with the cracked-state flag; restarts
// the combination and lowers ktheo to 20 once every member has settled. maxchange receives the
// largest change in percent, tolerance the bound tol3 times 0.2.
void stbmk(kernel::Pass& pass, double& maxchange, double& tolerance);

// Kernel mode 2: the concrete design of every designed concrete member at its 12 points after
// a combination.
void stbem(kernel::Pass& pass);

}  // namespace calc::analysis
