#pragma once
// The member design steps that the iteration calls by kernel mode. Until the member design of
// the analysis is wired in they do what the steps do for a model that gives them nothing to
// design: the steel check with no hinge allowed, the cracked-state step for a model without
// cracked-state members, no concrete design.

#include <cstdint>

namespace calc::analysis {

// Kernel mode 21: ends the combination's iteration (theory 20, phase 3, LAST cleared); status
// is 0.
void steel_plastic_check(std::int32_t& status);

// Kernel mode 22: every member counts as settled; the first call lowers ktheo to 20 and
// restarts the combination. maxchange is 0, tolerance tol3 times 0.2 (percent).
void stbmk(double& maxchange, double& tolerance);

// Kernel mode 2: the reinforced-concrete design after a combination (nothing yet).
void stbem();

}  // namespace calc::analysis
