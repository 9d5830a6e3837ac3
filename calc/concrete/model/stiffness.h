#pragma once
// The centroid depth and the second moment of area of the section, fixed before any force row
// is designed: by closed formulas on the strip section, by two kernel probes with a linear test
// law on the general section.

#include <array>
#include <cstdint>

#include "calc/concrete/model/design_errors.h"
#include "calc/concrete/model/group_queries.h"
#include "calc/concrete/model/kernel_glue.h"
#include "calc/concrete/model/korven_state.h"
#include "calc/concrete/model/strip_section.h"

namespace calc::concrete::model {

// A linear law of modulus 10000 kN/m² per per mille for strains from -1 to 0.999999.
inline constexpr LineParameters ProbeLine{10000.0, 10000.0, -1.0, 0.999999, -1.0, 0.0, 1.0, 0.0};

// The line parameters of the concrete and the two bar groups as the design found them.
struct SlotLines {
    LineParameters concrete;
    LineParameters bars_1;
    LineParameters bars_2;
};

// Closed formulas per section type (lengths in cm); sets `centroid_depth`, `second_moment` and,
// for the polygon forms, the section's axis level.
void parametric_stiffness_values(KorvenState& state, StripSection& strips);

// Probes the general section through the kernel. `row_copies` receives the line parameters the
// row design restores at every row. Returns kDesignDone or kResultantsFailed (the probe laws then
// stay on the section).
DesignErrorKind general_stiffness_values(KorvenState& state, const GroupSlots& slots, DriverVectors& vectors,
                                         SlotLines& row_copies);

}  // namespace calc::concrete::model
