#pragma once
// Ultimate states of a strip section with given reinforcement: the failure strain plane whose
// resistance points along the action (N, M) and the factor by which it exceeds the action.
//
// The reinforcement is the section's concrete plus extra layers (areas at levels) with the law
// choice of layer_set_forces. Strains plain, tension positive; M about `axis_level`.

#include <cstdint>

#include "calc/concrete/model/strip_section.h"

namespace calc::concrete::model {

// Extra reinforcement layers of a solve.
struct ExtraLayers {
    const double* areas = nullptr;
    const double* levels = nullptr;
    std::int32_t n = 0;
    std::int32_t steel_choice = 0;
};

// The failure plane found: its strains at z = 0 and z = `height`.
struct UltimateState {
    double factor = 0;
    double eps_top = 0;
    double eps_bottom = 0;
};

// Results of the solvers.
enum UltimateResult : std::int32_t {
    kUltimateFound = 0,
    kStartSearchUnsettled = 1,  // combined solve; pure cases: the last round ran out of iterations
    kStepExhausted = 2,
};

// Pure bending (|N| < 1e-5) or pure normal force (|M| < 1e-5): one state steered along the
// boundary until the unwanted resultant vanishes. Factor rounded to 5 decimals, strains to 10.
std::int32_t ultimate_state_axial_or_bending(const StripSection& section, const ExtraLayers& layers, double N, double M,
                                             UltimateState& out);

// Any action: N and M both small give the factor 1e100; one small goes to
// ultimate_state_axial_or_bending; otherwise the boundary is walked and the sign changes of the
// angle between action and resistance are refined.
std::int32_t ultimate_state_for_forces(const StripSection& section, const ExtraLayers& layers, double N, double M,
                                       UltimateState& out);

// Signed angle (radians) between the action and the resistance of the plane, and the multiple
// of the action that the resistance's projection makes.
double resistance_direction(const StripSection& section, const ExtraLayers& layers, double N, double M, double eps_top,
                            double eps_bottom, double& factor);

}  // namespace calc::concrete::model
