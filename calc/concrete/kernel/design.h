#pragma once
// Reinforcement design: the reinforcement ratio of the design groups for which the section
// reaches the required safety factor.

#include <cstdint>

namespace calc::concrete::kernel {

// Designs MUE (per cent of the concrete area) between minmue and maxmue for the action N, MY,
// MZ. gamma in: the required safety factor (0: 2.1 .. 1.75 by the steel strain of the failure
// state); out: the safety factor reached. A0 is the present area of the design groups. On
// return `mue` of the kernel storage holds the multiplier of the result; ierr = 1 when the
// design failed (the caller passes 0).
void bemess(std::int32_t output_unit, double a0, double& n, double& my, double& mz, double minmue, double maxmue,
            double& mue_result, double& gamma, std::int32_t& ierr);

// One step of the regula falsi (Pegasus variant) towards f = t: selector 3 starts (the
// previous point becomes the bracketing partner), any other continues; gives the next x2.
void pegasus_step(std::int32_t selector, double& x3, double& x1, double& x2, double& f3, double& f1, double& f2,
                  double t, std::int32_t& ierr);

}  // namespace calc::concrete::kernel
