/*
 * Runs one design of the section for all force rows of the state. It first forms the stiffness
 * values. Outside run kind 4 it then runs the bending design of each row with the shear stage and
 * a scan for failed rows. It then applies the given reinforcement as a floor and last runs the
 * crack and fatigue stages. The per-layer maxima ASB, dASR and dASS and total_reinforcement in
 * KorvenState hold the shared results. Each stage adds only its increase over the earlier ones and
 * writes a failure into them as a negative code in the first area.
 */
#include "calc/concrete/model/design_driver.h"

#include <algorithm>
#include <cmath>

#include "calc/concrete/model/group_queries.h"
#include "calc/concrete/model/tolerances.h"

namespace calc::concrete::model {

namespace {

constexpr double kMarker = -0.1;       // a first area below this carries a failure code
constexpr double kNotPossible = -1.0;  // the failure code of a check that could not be made
constexpr double kFatigueNotRun = -5.0;
constexpr double kSmallIncrease = 0.001;   // cm²
constexpr double kLargestDiameter = 99.0;  // mm
// Any of these on a row leaves no usable bending reinforcement for any layer.
constexpr std::int32_t kNoReinforcement = 0x0b40;

// The strip section takes the parametric values and cannot fail here; the general section returns
// the kernel's error kind.
DesignErrorKind stiffness_values(RowDesignContext& ctx) {
    if (ctx.section.general == nullptr) {
        parametric_stiffness_values(ctx.state, *ctx.section.strips);
        return kDesignDone;
    }
    return general_stiffness_values(ctx.state, *ctx.section.slots, ctx.vectors, ctx.saved_lines);
}

// The layers' distance from the centroid must not vanish on the general section.
bool layer_arm_usable(const KorvenState& s, double h) {
    // Both arms are formed in m from lengths in cm; on a circle or ring both use the bottom layer
    // distance, so the sum is twice that arm.
    double a_1 = (s.centroid_depth - s.hs[kTopLayerDistance]) * 0.01;
    double a_2 = (h - s.centroid_depth - s.hs[kBottomLayerDistance]) * 0.01;
    if (s.section_type == kCircleOrRing) a_1 = a_2 = (s.centroid_depth - s.hs[kBottomLayerDistance]) * 0.01;
    // A zero sum makes the driver return kGeneralError before any row is designed, e.g. h 20,
    // centroid depth 10 and both layer distances 10 give 0 + 0.
    return std::fabs(a_1 + a_2) >= kFltEps;
}

DesignErrorKind ultimate_rows(RowDesignContext& ctx) {
    KorvenState& s = ctx.state;
    for (std::int32_t i = 0; i < s.row_count; ++i) {
        // The first row error ends the loop; later rows stay as cleared and the shear stage does
        // not run.
        const DesignErrorKind kind = design_force_row(ctx, i);
        if (kind != kDesignDone) return kind;
    }
    if (s.schub != 0) shear_design_stage(s, ctx.h);
    return kDesignDone;
}

// A failed row marks the maxima it leaves unusable and fails the design.
bool failure_scan(KorvenState& s) {
    // Only the first failed row is looked at, and it alone decides which maxima are overwritten.
    for (std::int32_t i = 0; i < s.row_count; ++i) {
        const std::int32_t flags = s.results[static_cast<std::size_t>(i)].flags;
        if ((flags & kBendingFailed) == 0) continue;
        // kNoReinforcement is a mask of several flag bits; any one of them voids the bending
        // maxima, otherwise ASB keeps its values while the total still reads -1.
        if ((flags & kNoReinforcement) != 0) s.ASB.fill(kNotPossible);
        if (s.riss != 0) s.dASR.fill(kNotPossible);
        if (s.swing != 0) s.dASS.fill(kNotPossible);
        s.total_reinforcement = kNotPossible;
        return true;
    }
    return false;
}

void add_given_reinforcement(KorvenState& s) {
    const LayerValues& given = korven_globals().given_reinforcement;
    for (std::size_t l = 0; l < 2; ++l) {
        // A layer whose ASB already carries a negative code is neither raised nor counted.
        if (s.ASB[l] > -kFltEps) {
            // The given area is a floor: a designed 3.2 with 4.0 given becomes 4.0, and 4.0 goes
            // into total_reinforcement.
            s.ASB[l] = std::max(s.ASB[l], given[l]);
            s.total_reinforcement += s.ASB[l];
        }
    }
}

// Keeps a code the check already wrote into the first area, e.g. -3 stays -3, while -0.05 or a
// positive area becomes -1.
double failure_code(double first_area) { return first_area < kMarker ? first_area : kNotPossible; }

// The width of the tension zone, the height and the inner radius the crack check takes.
ServiceSection service_section(const RowDesignContext& ctx) {
    const KorvenState& s = ctx.state;
    ServiceSection c;
    c.h = ctx.h;
    c.b = s.Q_a[kWebWidth];
    // A T-beam whose top flange is narrower than the web takes the flange width.
    if (s.section_type == kTBeam && s.Q_a[kTopFlangeWidth] < s.Q_a[kWebWidth]) c.b = s.Q_a[kTopFlangeWidth];
    if (s.section_type == kCircleOrRing) {
        // A circle or ring takes twice Q_a[kHeight] as width and its top flange thickness as inner
        // radius.
        c.b = 2.0 * s.Q_a[kHeight];
        c.r_inner = s.Q_a[kTopFlangeThickness];
    }
    c.points = ctx.points;
    c.section = ctx.section.general;
    c.groups = ctx.section.slots;
    return c;
}

std::int32_t crack_stage(RowDesignContext& ctx) {
    KorvenState& s = ctx.state;
    CrackLayers layers;
    for (std::size_t l = 0; l < 2; ++l) layers.As[l] = s.ASB[l];
    const std::int32_t result = serviceability_design(s, service_section(ctx), 2, layers, ctx.vectors);
    if (result > 0) {
        // The failure must reach the rows even though the design ends here.
        s.dASR[0] = failure_code(layers.As[0]);
        // -5 tells the rows the fatigue check was skipped because the crack stage ended the
        // design.
        if (s.swing != 0) s.dASS[0] = kFatigueNotRun;
        return result;
    }
    for (std::size_t l = 0; l < 2; ++l) {
        // A negative area without an error result stops the design quietly; the code goes into
        // dASR[0] whichever layer carried it.
        if (layers.As[l] < 0.0) {
            s.dASR[0] = layers.As[l];
            if (s.swing != 0) s.dASS[0] = kFatigueNotRun;
            return -1;  // ends the design without an error
        }
    }
    for (std::size_t l = 0; l < 2; ++l) {
        s.lim_ds[l] = std::min(layers.limit_values[l], kLargestDiameter);
        s.minAs[l] = layers.min_As[l];
        double increase = layers.As[l] - s.ASB[l];
        // An increase below 0.001 cm² counts as none, e.g. 5.0 needed over 4.9995 gives 0.
        if (increase < kSmallIncrease) increase = 0.0;
        s.dASR[l] = increase;
        // total_reinforcement already holds ASB, so only the increase is added.
        s.total_reinforcement += increase;
    }
    return 0;
}

std::int32_t fatigue_stage(RowDesignContext& ctx) {
    KorvenState& s = ctx.state;
    LayerValues As{};
    for (std::size_t l = 0; l < 2; ++l) {
        As[l] = s.ASB[l];
        // The crack increases are added only after a crack run whose dASR[0] carries no code.
        if (s.riss != 0 && s.dASR[0] > -kSmallIncrease) As[l] += s.dASR[l];
    }
    const std::int32_t result = fatigue_check(s, service_section(ctx), 2, As, ctx.vectors);
    if (result > 0) {
        s.dASS[0] = failure_code(As[0]);
        return result;
    }
    for (std::size_t l = 0; l < 2; ++l) {
        if (As[l] < 0.0) {
            s.dASS[0] = As[l];
            return -1;
        }
    }
    for (std::size_t l = 0; l < 2; ++l) {
        // The fatigue increase is what exceeds both the bending and the crack areas, so the three
        // maxima together give the area the fatigue check needs.
        double increase = As[l] - s.ASB[l] - s.dASR[l];
        if (increase < kSmallIncrease) increase = 0.0;
        s.dASS[l] = increase;
        s.total_reinforcement += increase;
    }
    return 0;
}

// The checks on top of the reinforcement: a positive result ends the driver with it, -1 ends it
// without an error.
std::int32_t serviceability_stages(RowDesignContext& ctx) {
    KorvenState& s = ctx.state;
    // The crack stage comes first because fatigue starts from its areas; any nonzero crack result,
    // -1 included, skips fatigue.
    if (s.riss != 0) {
        const std::int32_t result = crack_stage(ctx);
        if (result != 0) return result;
    }
    if (s.swing != 0) return fatigue_stage(ctx);
    return 0;
}

}  // namespace

KernelPointRanges kernel_point_ranges(const KorvenState& s, const GroupSlots& slots) {
    KernelPointRanges p;
    std::int32_t n0 = polygon_group_edge_count(slots[kConcreteSlot]);
    if (s.section_type == kCircleOrRing) {
        // A circle has circle_divisions concrete points, a ring (inner radius in the top flange
        // thickness) twice as many.
        n0 = s.Q_a[kTopFlangeThickness] > 0.0 ? 2 * circle_divisions : circle_divisions;
    }
    const std::int32_t n1 = bar_group_bar_count(slots[kBottomBarsSlot]);
    const std::int32_t n2 = bar_group_bar_count(slots[kTopBarsSlot]);
    // Points run concrete, bottom bars, top bars: e.g. 4 edges, 3 bottom and 2 top bars give layer
    // 0 the indices 4 to 7 and layer 1 the indices 7 to 9, ends excluded.
    p.first = {n0, n0 + n1};
    p.end = {n0 + n1, n0 + n1 + n2};
    p.concrete_points = n0;
    return p;
}

DesignErrorKind korven_design_driver(KorvenState& state, GeneralSection* general, DriverSection section,
                                     std::int32_t /*row_group*/, std::int32_t /*layer_count*/) {
    section.general = general;
    SectionDesignResult design;
    RowDesignContext ctx{state, section, &design, state.driver_vectors, {}, {}, driver_height(state)};
    const bool on_general = general != nullptr;

    DesignErrorKind kind = stiffness_values(ctx);
    if (kind != kDesignDone) return kind;
    DriverVectors& v = ctx.vectors;
    v.resultant_values = {state.kernel_values[0], state.kernel_values[1], state.kernel_values[2], 2.0};
    v.design_values[2] = 0.0;
    if (on_general) {
        if (!layer_arm_usable(state, ctx.h)) return kGeneralError;
        v.design_values[5] = state.maxmue_eff;
        ctx.points = kernel_point_ranges(state, *section.slots);
    }
    // In run kind 4 the ultimate rows and the scan are skipped, so ASB starts from the cleared
    // zeros and takes the given reinforcement.
    if (state.run_kind != 4) {
        kind = ultimate_rows(ctx);
        if (kind != kDesignDone) return kind;
        if (failure_scan(state)) return kGeneralError;
    }
    add_given_reinforcement(state);
    if (state.riss != 0 || state.swing != 0) {
        const std::int32_t result = serviceability_stages(ctx);
        // A -1 from the stages ends with kDesignDone, its code already in dASR or dASS.
        if (result > 0) return static_cast<DesignErrorKind>(result);
    }
    return kDesignDone;
}

}  // namespace calc::concrete::model
