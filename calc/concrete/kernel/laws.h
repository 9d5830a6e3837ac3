#pragma once
// The stress-strain law of every kernel material and the stresses at the section points.
//
// One parametric law serves concrete and steel: a curved branch 1 - (1 - r)^n up to the peak
// strain, a straight branch of slope k beyond it, in compression (negative) and tension.

#include <cstdint>

#include "calc/concrete/kernel/korven_common.h"

namespace calc::concrete::kernel {

// Parameters of the law as the integrators evaluate it.
struct LawParams {
    double beta;    // compressive peak strength, positive
    double beta_z;  // effective tensile strength
    double eps_d;   // strain at the compressive peak (negative)
    double eps_z;   // strain at the tensile peak (positive)
    double exponent;
    double slope;  // kN/m² per per mille beyond the peaks
};

// Stress (kN/m²) of material strain e (per mille).
double law_stress(const LawParams& law, double e);

// Tensile strength of a line under the current strain plane: BETA for a steel-like line; for a
// concrete-like line the secant strength at EPS.Z, reduced linearly to 0 while the largest
// concrete strain `max_eps` grows from EPS.Z to 2 per mille.
double effective_tensile_strength(const LineParams& line, bool concrete_like, double max_eps);

// A strain divisor kept away from zero with its sign (+ for 0).
double safe_divisor(double eps);

// Stress and material strain of every point under the current plane, stored as results
// 22 + j and 278 + j; prints the table when the trace level allows.
void sigeps(std::int32_t output_unit, std::int32_t input_unit);

}  // namespace calc::concrete::kernel
