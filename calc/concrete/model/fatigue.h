#pragma once
// The fatigue check of the longitudinal reinforcement: over all force rows of a beam point the
// steel stress of each bar layer swings between a largest and a smallest value, and a layer
// whose range exceeds the admissible range grows until it keeps within it.
//
// Lengths in cm, areas in cm², forces in kN and kNm, stresses in MN/m² (the results in the
// design state in kN/m²).

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "calc/concrete/model/korven_state.h"
#include "calc/concrete/model/serviceability_design.h"
#include "calc/concrete/model/strip_section.h"

namespace calc::concrete::model {

// Status values of the first area.
inline constexpr double kFatigueNotPossible = -1.0;
inline constexpr double kFatigueNoConvergence = -2.0;
inline constexpr double kFatigueTooFewRows = -3.0;

// Per-layer arrays hold layer 0 (bottom; ring: outer bars) first.
struct FatigueRequest {
    std::int32_t row_count = 0;
    const double* n_values = nullptr;  // tension positive
    const double* m_values = nullptr;
    std::int32_t section_type = 0;
    double b = 0, h = 0;          // circle or ring: h is the outer radius
    double b_top = 0, t_top = 0;  // ring: t_top is the inner radius
    double b_bottom = 0, t_bottom = 0;
    double a_top = 0, a_bottom = 0;
    const MaterialPart* material = nullptr;
    double allowed_range = 0;
    std::array<double, 2> as_layer{};  // in: the areas; out: the areas that pass, or a status in [0]
    std::array<double, 2> sigma_max_req{}, sigma_min_req{};    // the last pass
    std::array<double, 2> sigma_max_base{}, sigma_min_base{};  // the first pass
};

std::unique_ptr<StripSection> build_fatigue_section(const FatigueRequest& request);

void fatigue_iteration(FatigueRequest& request);

// 0 done (also when nothing is checked, and with -3.0 in `As`[0] for fewer than two rows); 1
// when `As`[0] carries a status; 4 when a strain state of the kernel failed. Writes the
// stress extremes of the state.
std::int32_t fatigue_check(KorvenState& state, const ServiceSection& section, std::int32_t layer_count, LayerValues& As,
                           DriverVectors& vectors);

}  // namespace calc::concrete::model
