#pragma once
// One design of the section of the design state for all its force rows: the stiffness values,
// the bending design of every row, the shear stage, the failure scan, the per-layer maxima and,
// in a serviceability run, the crack-width and fatigue checks.

#include <cstdint>

#include "calc/concrete/model/design_errors.h"
#include "calc/concrete/model/design_result.h"
#include "calc/concrete/model/fatigue.h"
#include "calc/concrete/model/general_section.h"
#include "calc/concrete/model/korven_state.h"
#include "calc/concrete/model/serviceability_design.h"
#include "calc/concrete/model/stiffness.h"
#include "calc/concrete/model/stress_check.h"
#include "calc/concrete/model/strip_section.h"

namespace calc::concrete::model {

// The section a design runs on: the strip section, or the general section with its slots.
struct DriverSection {
    StripSection* strips = nullptr;
    GeneralSection* general = nullptr;
    GroupSlots* slots = nullptr;
};

// What every row design of one driver run shares.
struct RowDesignContext {
    KorvenState& state;
    DriverSection section;
    SectionDesignResult* design = nullptr;  // strip section only
    DriverVectors& vectors;
    SlotLines saved_lines;  // general section: the lines each row starts from
    KernelPointRanges points;
    double h = 0;  // section height; the diameter of a circle or ring
};

// Values of one row that its passes share.
struct RowLocal {
    double mu_min = 0;
    bool second_pass = false;
    double rho = 0;  // percent
    double a_c = 0;  // level of the concrete resultant below the compressed edge, cm
    std::int32_t arrangement = 0;
    bool equal_retry = false;
};

// The outcome of the core design step of a pass.
struct StepOutcome {
    DesignErrorKind kind = kDesignDone;
    bool row_done = false;  // no load or no design: the passes end
};

double driver_height(const KorvenState& state);

// The bending design of force row `i` into result row `i`; an error kind only for a kernel
// failure on the general section.
DesignErrorKind design_force_row(RowDesignContext& ctx, std::int32_t i);

// The core steps of a pass on either section kind.
StepOutcome strip_design_step(RowDesignContext& ctx, const ForceRow& F, ResultRow& R, RowLocal& local);
StepOutcome general_design_step(RowDesignContext& ctx, const ForceRow& F, ResultRow& R, RowLocal& local);
// General section after the passes: the effective depth of a circle or ring from the bars.
DesignErrorKind general_ring_depth(RowDesignContext& ctx, ResultRow& R);

// The shear design of every row after the bending design.
void shear_design_stage(KorvenState& state, double h);

// Kernel point ranges of the two bar layers on the general section.
KernelPointRanges kernel_point_ranges(const KorvenState& state, const GroupSlots& slots);

DesignErrorKind korven_design_driver(KorvenState& state, GeneralSection* general, DriverSection section,
                                     std::int32_t row_group, std::int32_t layer_count);

// Test seam: replaces the strip section's ultimate-state design of a row when set.
using StripDesign = std::int32_t (*)(StripSection&, double, double, double, std::int32_t, SectionDesignResult&);
StripDesign& strip_design_override();

}  // namespace calc::concrete::model
