#pragma once
// The crack check of one beam point in a serviceability run: per reinforcement layer the
// reinforcement that the crack criterion needs under all force rows, the minimum reinforcement
// against cracking under restraint, the steel stress and the check value with its bar spacing.
//
// Lengths in cm, areas in cm², stresses in MN/m², strains in per mille, bar diameters in mm.

#include <cstdint>

#include "calc/concrete/model/general_section.h"
#include "calc/concrete/model/korven_state.h"
#include "calc/concrete/model/stiffness.h"
#include "calc/concrete/model/stress_check.h"

namespace calc::concrete::model {

// The per-layer arrays of the design driver, layer 1 first.
struct CrackLayers {
    LayerValues As{};  // in: the start reinforcement; out: the required one, or a status in [0]
    LayerValues limit_values{};
    LayerValues min_As{};
    LayerValues crack_As{};
    LayerValues bar_spacing{};
};

// What the check takes of the section besides the design state: the width of the tension zone,
// the height (a circle's diameter), the inner radius of a ring and, on the general section, its
// model and the kernel's point ranges of the two bar layers.
struct ServiceSection {
    double b = 0;
    double h = 0;
    double r_inner = 0;
    KernelPointRanges points;
    GroupSlots* groups = nullptr;
    GeneralSection* section = nullptr;
};

// 0 done; 1 the check cannot be met (`As`[0] holds the status); 4 a strain state of the kernel
// failed. Writes `sigma_max` of the state.
std::int32_t serviceability_design(KorvenState& state, const ServiceSection& section, std::int32_t layer_count,
                                   CrackLayers& layers, DriverVectors& vectors);

}  // namespace calc::concrete::model
