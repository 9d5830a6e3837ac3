#pragma once
// Shear check and stirrup reinforcement of a concrete section at one point: the computational
// shear stress τ0 against the limits τ012, τ02, τ03 of the concrete class (shear ranges 1 to
// 3), the reduced design shear stress τ, and for sections without a cracked compression zone
// the principal tension of the uncracked section. Runs after the bending design of the same
// point and reuses its lever arm and compression depth.
//
// Stresses in kN/m² inside, MN/m² in the outputs τ0 and τ; reinforcement in cm²/m.

#include <cstdint>

#include "calc/memberdesign/section_core.h"

namespace calc::memberdesign {

// Warnings of the shear check (the run goes on, the point gets as,q = -1).
inline constexpr std::int32_t kShearStressTooHigh = -1051;      // τ0 above the admissible limit
inline constexpr std::int32_t kShearRange3TooShallow = -1052;   // range 3 needs h >= 0.3 m
inline constexpr std::int32_t kCompressedShearTooHigh = -1055;  // compressed member

// Shear design types: 1, 2 beams (2 full coverage), 3..8 slabs (7, 8 full coverage).
struct ShearParameters {
    std::int32_t type = 0;            // <= 0: no shear design
    float beta_s_w = 420000.0f;       // yield strength of the stirrups, kN/m²
    float gamma_w = 1.75f;            // their safety factor
    std::int32_t concrete_class = 2;  // 1..5 for B 15 .. B 55
};

// Limits of the concrete class (kN/m²); τ03 is 0 for slabs (no range 3).
struct ShearLimits {
    float tau012 = 0.0f;
    float tau02 = 0.0f;
    float tau03 = 0.0f;
    float tau03_compressed = 0.0f;
};
ShearLimits shear_stress_limits(std::int32_t concrete_class, std::int32_t type, float h);

// Largest principal tension of the uncracked section over eleven levels; for circles also the
// width at that level, which becomes the web width.
struct PrincipalTension {
    float sigma1 = 0.0f;
    float ratio = 1.0f;  // σ1/τ
    float tau = kNoResult;
    float web_width = 0.0f;
};
PrincipalTension principal_tension_scan(float web_width, const RcSection& section, float A, float I, float zc, float M,
                                        float N, float Q);

// A warning the check raised: its number and the values of its message record.
struct ShearWarning {
    std::int32_t number = 0;  // 0: none
    float value = 0.0f;
    float second_value = 0.0f;  // -1055 only
};

struct ShearResult {
    float xi = 0.0f;
    float zeta = 0.0f;
    float tau0 = 0.0f;  // MN/m²
    float tau = 0.0f;   // MN/m²
    float as_q = 0.0f;  // cm²/m, -1 after a failed check, kNoResult for an unknown section type
    ShearWarning warning;
};

// `core` holds what the bending design of the point left (z, ζ, x, ξ, the compression width of
// a circle) and the section values Ac and I.
ShearResult shear_design(const SectionCoreState& core, const RcSection& section, const ShearParameters& parameters,
                         float M, float N, float Q);

// Writes the message record of a raised warning ("#NO" I5 F10.3 I5, -1055 with a further F10.3)
// and counts it with the run status.
void report_shear_warning(const ShearWarning& warning, std::int32_t member_number);

}  // namespace calc::memberdesign
