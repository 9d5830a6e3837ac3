#pragma once
// The result of one ultimate-state design of a strip section.

#include <cstdint>

namespace calc::concrete::model {

// Bits of SectionDesignResult::flags.
enum DesignResultFlag : std::uint8_t {
    kMinimumReinforcementRaised = 1,
    kEqualLayersFellBack = 2,
};

// Strains plain (tension positive), levels downward from the top fibre, areas in m².
struct SectionDesignResult {
    double strain_top = 0;
    double strain_bottom = 0;
    double strain_layer_1 = 0;
    double strain_layer_2 = 0;
    double concrete_level = 0;
    double tension_level = 0;
    double area_1 = 0;
    double area_2 = 0;
    double area_total = 0;
    double safety_factor = 0;
    double inner_outer_ratio = 0;
    std::uint8_t flags = 0;
};

// Resets every field before a design.
void clear_design_result(SectionDesignResult& result);

}  // namespace calc::concrete::model
