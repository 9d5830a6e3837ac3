#include "calc/concrete/model/stiffness.h"
#include "calc/concrete/model/tolerances.h"

#include <cmath>
#include <span>

#include "calc/concrete/kernel/entry.h"

namespace calc::concrete::model {

namespace {

constexpr double kZero = kFltEps;
constexpr double kRingLimit = 0.001;  // cm: a smaller inner radius is a full circle
constexpr double kMomentUnit = 0.0001;

struct Part {
    double area, level, own;  // area, centroid level above the bottom, own second moment
};

// Centroid above the bottom and second moment about it of stacked rectangles; both 0 when a
// part has no area.
void composite(KorvenState& state, std::span<const Part> parts) {
    double sum_a = 0.0, sum_ac = 0.0;
    for (const Part& p : parts) {
        if (p.area <= 0.0) {
            state.second_moment = 0.0;
            state.centroid_depth = 0.0;
            return;
        }
        sum_a += p.area;
        sum_ac += p.area * p.level;
    }
    const double y = sum_ac / sum_a;
    double i = 0.0;
    for (const Part& p : parts) i += p.own + p.area * (y - p.level) * (y - p.level);
    state.second_moment = i * kMomentUnit;
    state.centroid_depth = state.Q_a[kHeight] - y;
}

void set_slot_switch(SectionGroup* group, const GroupSwitch& value) { group_switch_swap(group, &value); }

}  // namespace

void parametric_stiffness_values(KorvenState& state, StripSection& strips) {
    const auto& q = state.Q_a;
    const double h = q[kHeight];
    switch (state.section_type) {
        case kRectangle: {
            const double b = q[kWebWidth];
            state.second_moment = h * h * h * b * (1.0 / 12.0) * kMomentUnit;
            state.centroid_depth = 0.5 * h;
            break;
        }
        case kTBeam: {
            const double to = q[kTopFlangeThickness], bo = q[kTopFlangeWidth], bw = q[kWebWidth];
            const double hw = h - to;
            const Part parts[] = {{hw * bw, 0.5 * hw, hw * hw * hw * bw / 12.0},
                                  {to * bo, hw + 0.5 * to, to * to * to * bo / 12.0}};
            composite(state, parts);
            break;
        }
        case kIBeam: {
            const double to = q[kTopFlangeThickness], bo = q[kTopFlangeWidth], bw = q[kWebWidth];
            const double tu = q[kBottomFlangeThickness], bu = q[kBottomFlangeWidth];
            const double hw = h - to - tu;
            const Part parts[] = {{tu * bu, 0.5 * tu, bu * tu * tu * tu / 12.0},
                                  {hw * bw, tu + 0.5 * hw, bw * hw * hw * hw / 12.0},
                                  {to * bo, tu + hw + 0.5 * to, bo * to * to * to / 12.0}};
            composite(state, parts);
            break;
        }
        default: {
            // Q_a[kHeight] is the radius here, so the ring formula uses the diameters 2r and 2ri.
            const double r = h, ri = q[kTopFlangeThickness];
            const double pi = 4.0 * std::atan(1.0);
            if (ri >= kRingLimit) {
                state.second_moment = (std::pow(2.0 * r, 4.0) - std::pow(2.0 * ri, 4.0)) * pi / 64.0 * kMomentUnit;
            } else {
                state.second_moment = r * r * r * r * pi / 4.0 * kMomentUnit;
            }
            state.centroid_depth = r;
            return;  // the circle keeps the axis level of its strip model
        }
    }
    // The strip model takes the axis level in m.
    strips.axis_level = state.centroid_depth * 0.01;
}

DesignErrorKind general_stiffness_values(KorvenState& state, const GroupSlots& slots, DriverVectors& v,
                                         SlotLines& row_copies) {
    SectionGroup* concrete = slots[kConcreteSlot];
    SectionGroup* bars_1 = slots[kBottomBarsSlot];
    SectionGroup* bars_2 = slots[kTopBarsSlot];
    SectionGroup* hole = slots[kHoleSlot];
    // The saved lines also go to the caller through row_copies.
    const SlotLines saved{group_line_read(concrete), group_line_read(bars_1), group_line_read(bars_2)};
    row_copies = saved;

    const bool circle = state.section_type == kCircleOrRing;
    const double r = state.Q_a[kHeight];
    const double h = circle ? 2.0 * r : state.Q_a[kHeight];
    const bool ring = circle && state.Q_a[kTopFlangeThickness] > 0.0;

    v.design_values.fill(0.0);
    v.resultant_values.fill(0.0);
    v.kernel_results.fill(0.0);

    // Only the concrete, and a ring's hole, stay in the design with the probe line; both bar
    // layers are switched off.
    group_line_swap(concrete, &ProbeLine);
    set_slot_switch(concrete, switch_design);
    if (ring) {
        group_line_swap(hole, &ProbeLine);
        set_slot_switch(hole, switch_design);
    }
    set_slot_switch(bars_1, switch_off);
    set_slot_switch(bars_2, switch_off);

    using calc::concrete::kernel::kModeResultants;
    if (circle) {
        state.centroid_depth = r;
    } else {
        // A uniform strain of -1: the moment about the kernel's reference point gives the centroid.
        v.resultant_values = {0.0, -1.0, -1.0, 1.0};
        if (korven_compute_glue(kModeResultants, v.resultant_values, v.kernel_results) == 0) return kResultantsFailed;
        const double n = v.kernel_results[kPlaceN];
        // A failed kernel run leaves the force at 0.
        if (std::fabs(n) < kZero) return kResultantsFailed;
        const double e = v.kernel_results[kPlaceMY] / n;
        // The lever of the moment about the kernel's reference point, converted from m to cm.
        state.centroid_depth = (v.kernel_results[kPlaceRefZ] + e) * 100.0;
    }

    // A strain plane that is zero at the centroid and 1 per m of depth, scaled down until both
    // fibre strains lie inside the probe law.
    v.resultant_values = {90.0, -state.centroid_depth * 0.01, (h - state.centroid_depth) * 0.01, 1.0};
    double scale = 1.0;
    // Example: h = 250, centroid 125 gives ±1.25, so one step gives ±0.125 with scale 10, which
    // the moment is multiplied back by.
    while (std::fabs(v.resultant_values[1]) > 1.0 || std::fabs(v.resultant_values[2]) > 1.0) {
        scale *= 10.0;
        v.resultant_values[1] *= 0.1;
        v.resultant_values[2] *= 0.1;
    }
    if (korven_compute_glue(kModeResultants, v.resultant_values, v.kernel_results) == 0) return kResultantsFailed;
    const double m = v.kernel_results[kPlaceMY];
    if (m <= 0.0) return kResultantsFailed;
    state.second_moment = m * scale;

    // The hole is given the concrete's saved line, and both bar layers return to the design.
    group_line_swap(concrete, &saved.concrete);
    if (ring) group_line_swap(hole, &saved.concrete);
    group_line_swap(bars_1, &saved.bars_1);
    set_slot_switch(bars_1, switch_design);
    group_line_swap(bars_2, &saved.bars_2);
    set_slot_switch(bars_2, switch_design);
    return kDesignDone;
}

}  // namespace calc::concrete::model
