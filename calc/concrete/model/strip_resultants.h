#pragma once
// Forces and moments of a plane strain state of a strip section: the concrete compression over
// the strips, a set of layers with one common unknown area, the two unknown main layers, and
// the whole section with extra layers. Nothing here allocates or keeps state.
//
// Forces are negative in compression; tension strains are positive.

#include <cstdint>
#include <span>

#include "calc/concrete/model/design_result.h"
#include "calc/concrete/model/strip_section.h"

namespace calc::concrete::model {

// The stress of `law` at strain `eps`.
double law_stress(const SteelLaw& law, double eps);

// Concrete force and moment about level 0 for the plane through the strains (per mille)
// `strain_a` at `level_a` and `strain_b` at `level_b`. Zero when `level_b` is not above 0 or the
// two levels coincide.
void concrete_strip_resultants(const StripSection& section, double strain_a, double strain_b, double level_a,
                               double level_b, double& force, double& moment);

struct UniformLayerResultants {
    double stress_sum = 0;             // Σ σk
    double stress_moment_sum = 0;      // Σ σk·(zk − axis_level)
    double stress_abs_moment_sum = 0;  // Σ |zk − axis_level|·|σk|
    double concrete_level = 0;         // level of the concrete force (its moment about level 0 / force)
    double concrete_force = 0;
    double concrete_moment = 0;  // about axis_level
    double total_moment = 0;     // concrete and layers, about axis_level
    double layer_area = 0;       // the common area of the layers, not negative
};

// Layers at `levels` with `laws` carrying one common area that balances `target_force` with the
// concrete, for the plane with `strain_top` at level 0 and `strain_bottom` at `height`. Returns
// the force left unbalanced (0 inside the zero band).
double uniform_layer_resultants(const StripSection& section, std::span<const SteelLaw> laws,
                                std::span<const double> levels, double target_force, double strain_top,
                                double strain_bottom, UniformLayerResultants& out);

struct TwoLayerAreas {
    double concrete_force = 0;
    double concrete_moment = 0;  // about axis_level
    double area_1 = 0;           // at layer1_level; negative: the layer is not needed
    double area_2 = 0;           // at layer2_level
};

// The areas of the two main layers that balance `force` and `moment` (about axis_level) with
// the concrete, for the plane with `strain_1` at layer1_level and `strain_2` at layer2_level.
// Returns area_1 / area_2, or 1e10 when area_2 is 0.
double two_layer_areas(const StripSection& section, double moment, double force, double strain_1, double strain_2,
                       TwoLayerAreas& out);

// Force and moment about axis_level of the concrete and the extra layers (`areas` at `levels`)
// for the plane with `eps_top` at level 0 and `eps_bottom` at `height`. The layers take
// `bar_steel`, except that two layers with steel_choice 0 take the main layers' laws by level:
// the upper one layer1_steel, the other (also at an equal level: layer 0) layer2_steel.
// Returns 1.
std::int32_t layer_set_forces(const StripSection& section, const double* areas, const double* levels, std::int32_t n,
                              double eps_top, double eps_bottom, std::int32_t steel_choice, double& force,
                              double& moment);

// How often layer_set_forces has run in this process (for measurements).
std::uint64_t layer_set_forces_calls();

// Force-weighted mean level of the layers in tension, less the circle offset of the section
// the layers belong to; 0 when no layer carries tension.
double tension_resultant_depth(std::int32_t n, const double* areas, const double* levels, const SteelLaw* laws,
                               double eps_top, double eps_bottom, double height, double circle_offset);

}  // namespace calc::concrete::model
