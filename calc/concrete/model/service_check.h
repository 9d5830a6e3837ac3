#pragma once
// The serviceability check of a parametric section under one pair of service forces: the stress
// state with the current reinforcement, the check of the requested mode per layer and the raise
// of every layer that fails, until both pass.
//
// Lengths in cm, areas in cm², forces in kN, moments in kNm, stresses in MN/m²; the levels of
// the strip section and of the bars run downward from the top edge in m.

#include <array>
#include <cstdint>
#include <memory>

#include "calc/concrete/model/crack_rules.h"
#include "calc/concrete/model/korven_state.h"
#include "calc/concrete/model/strip_section.h"

namespace calc::concrete::model {

// Per-layer arrays hold the bottom layer (ring: outer bars) at 0 and the top one (ring: inner) at 1.
struct ServiceCheckRequest {
    double n = 0;  // tension positive
    double m = 0;  // positive stretches the bottom; the check may reverse it
    std::int32_t section_type = 0;
    double b = 0;
    double h = 0;  // circle or ring: the outer radius
    double b_top = 0;
    double t_top = 0;  // ring: the inner radius
    double b_bottom = 0;
    double t_bottom = 0;
    double a_top = 0;
    double a_bottom = 0;
    const MaterialPart* material = nullptr;
    std::int32_t modus = 0;
    std::int32_t k0 = 0;
    std::int32_t zeile = 0;
    std::int32_t verbund = 0;
    double kzt = 0;
    double wcal = 0;
    std::array<double, 2> as_layer{};     // in: start areas; out: the areas that pass, or a status in [0]
    std::array<double, 2> check_value{};  // in: bar diameter (mm) or admissible strain (‰); out: computed
    std::array<double, 2> spacing{};
    std::array<double, 2> as_min{};
    std::array<double, 2> sigma_s{};
};

// Status values of `as_layer`[0].
inline constexpr double kCheckNotPossible = -1.0;
inline constexpr double kCheckNoConvergence = -2.0;

// A new strip section of a standard form with its two bar layers, or null without memory.
std::unique_ptr<StripSection> build_shape_section(const FlangedShape& shape, double a_top, double a_bottom,
                                                  const MaterialPart& material);
std::unique_ptr<StripSection> build_request_section(const ServiceCheckRequest& request);

// 0 when `as_layer`[0] is not a status at the end, else 1. After the iterations, unless `k0`
// asks for none, `as_min` receives the minimum reinforcement against cracking under restraint.
std::int32_t korven_service_check(std::int32_t code, ServiceCheckRequest& request);

// Test seam: when set, the crack-check requests of the strip section go here instead (a member
// of the engine's run in progress, engine_run.h; a test sets it on its own run).
using ServiceCheck = std::int32_t (*)(std::int32_t code, ServiceCheckRequest& request);
ServiceCheck& service_check_override();

}  // namespace calc::concrete::model
