#pragma once
// The strain plane in equilibrium with given service forces, by relaxation of the plane; the
// failure plane of the ultimate-state solver when the action is at the section's capacity.

#include <cstdint>

#include "calc/concrete/model/strip_section.h"
#include "calc/concrete/model/ultimate_state.h"

namespace calc::concrete::model {

enum ServiceResult : std::int32_t {
    kServiceFound = 0,           // converged, or the action at the capacity
    kServiceUltimateFailed = 1,  // no convergence and no ultimate state
    kServiceBeyondCapacity = 2,  // the safety factor is below the capacity factor
    kServiceNoConvergence = 3,   // no convergence from the scaled failure plane either
};

// The ultimate-state solver the relaxation falls back on.
using UltimateSolver = std::int32_t (*)(const StripSection&, const ExtraLayers&, double, double, UltimateState&);

// Start step of the relaxation for a section of this height.
double service_start_step(double height);

// Strains at z = 0 and z = `height` under N and M (about `axis_level`); capacity_factor is
// slightly below 1 (callers pass 0.995). Results 1 to 3 give zero strains.
std::int32_t service_strain_state(const StripSection& section, const ExtraLayers& layers, double N, double M,
                                  double capacity_factor, double& eps_top, double& eps_bottom,
                                  UltimateSolver ultimate = ultimate_state_for_forces);

}  // namespace calc::concrete::model
