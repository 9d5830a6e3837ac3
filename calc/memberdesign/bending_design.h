#pragma once
// Longitudinal reinforcement that M and N require at one point of a concrete member, by the
// limit-strain method: concrete edge strain at most -3.5 per mille, steel strain at most 5 per
// mille, parabola-rectangle block, safety factor 1.75 rising to 2.1 as the steel strain falls
// from 3 to 0 per mille, and the symmetric design of compression members.
//
// M in kNm, positive when it compresses the top; N in kN, positive in tension; areas in cm².

#include <cstdint>

#include "calc/memberdesign/section_core.h"

namespace calc::memberdesign {

// Areas (cm²) and edge strains (per mille) of a design; kNoResult in all four when a search
// did not settle or the section type is unknown.
struct BendingResult {
    float As_o = 0.0f;
    float As_u = 0.0f;
    float eps_o = 0.0f;
    float eps_u = 0.0f;
};

BendingResult no_result();
bool is_no_result(float value);

// Stress (MN/m²) of the top reinforcement of the strain state eps_o (top) .. eps_u (bottom):
// elastic with 210 MN/m² per per mille up to the integer part of βS/1000.
float compression_steel_stress(float eps_o, float eps_u, float a_o, float a_u, float h, float beta_s);

// Compression-member option of the member input: -1 skips the minimum rules.
inline constexpr std::int32_t kNoMinimumRules = -1;

// Designs the section for M and N (gamma_in > 0 replaces the code's safety factors) and runs
// the minimum rules; leaves z, ζ, x, ξ of the design in `core`, which must hold Ac, I and E/1000
// of the section.
BendingResult rc_bending_design(SectionCoreState& core, const RcSection& section, const RcMaterials& materials, float M,
                                float N, float gamma_in, std::int32_t option);

}  // namespace calc::memberdesign
