#pragma once
// The cracked strain state of a reinforced-concrete section with given reinforcement under M
// and N: the edge strains from which the cracked-state member step takes its curvature.

#include "calc/memberdesign/bending_design.h"
#include "calc/memberdesign/section_core.h"

namespace calc::memberdesign {

// Failure markers of the strain state: strip sections, circular sections. Callers test for
// strains below kStrainFailureTest.
inline constexpr float kStripStateFailed = -1.0e10f;
inline constexpr float kCircleStateFailed = -1.0e6f;
inline constexpr float kStrainFailureTest = -90000.0f;

// Given reinforcement as ratios of the concrete area: top (inner bar ring of a ring section),
// bottom (outer bar ring of a circle) and distributed web reinforcement.
struct GivenReinforcement {
    float rho_o = 0.0f;
    float rho_u = 0.0f;
    float rho_w = 0.0f;
};

// Strains of the top and bottom fibre in eps_o and eps_u of `state`; for strip sections also
// the areas ρ·Ac·10⁴ (cm²) at their physical sides, for circles the areas are left as passed.
// f scales the load; `core` must hold Ac, I and E/1000 of the section.
void strain_state_given_reinforcement(const SectionCoreState& core, const RcSection& section,
                                      const RcMaterials& materials, float M, float N, float f,
                                      const GivenReinforcement& given, BendingResult& state);

// The same for circles and rings (strains only).
void circle_strain_state(const SectionCoreState& core, const RcSection& section, const RcMaterials& materials, float M,
                         float N, float f, const GivenReinforcement& given, BendingResult& state);

}  // namespace calc::memberdesign
