#pragma once
// Minimum reinforcement that limits crack widths: the tension zone Abz of the uncracked
// section from its elastic edge stresses, the admissible steel stress σs of the chosen bar
// diameter from the table of limit diameters, and As = μz·Abz with μz = k0·βbZ/σs.
//
// Section values A (m²) and I (m⁴); strengths and σs in MN/m²; bar diameters in mm; As in cm².

#include <cstdint>

#include "calc/memberdesign/section_core.h"

namespace calc::memberdesign {

struct CrackParameters {
    float ds = 0.0f;  // bar diameter (mm); 0.001 or less: no crack control
    float k0 = 0.4f;
    std::int32_t row = 1;   // row of the limit-diameter table (negative: reduced tensile strength)
    float beta_wn = 25.0f;  // nominal concrete strength
    float beta_s = 420.0f;  // steel yield strength
    float area = 0.0f;      // A of the section
};

struct CrackResult {
    float Abz = 0.0f;      // m²
    float sigma_s = 0.0f;  // MN/m²
    float As_o = 0.0f;
    float As_u = 0.0f;
};

// I is the moment of inertia of the point (`core`). An unknown section type gives kNoResult in
// both areas.
CrackResult crack_min_reinforcement(const SectionCoreState& core, const RcSection& section,
                                    const CrackParameters& parameters, float M, float N);

// Admissible steel stress for the bar diameter ds (mm) of the given table row, the limit
// diameters scaled by f for this call.
float admissible_steel_stress(float ds, std::int32_t row, float beta_bz, float f);

}  // namespace calc::memberdesign
