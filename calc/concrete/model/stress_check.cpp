/*
 * Finds the steel stresses of the two bar layers and the most compressive concrete stress that a
 * given reinforcement carries. stress_check resets the four result arrays in the state and then
 * takes one of two paths. The parametric path builds a StressCheckBlock from the state and the
 * first force row, runs the strip check (or the installed test seam) and copies the stresses back
 * scaled by 1000. The general path switches the kernel's groups to the design laws and scaled bar
 * areas, then collects over all rows the largest steel stress per kernel point and the least
 * concrete stress. Both paths keep the signed values as the "first" stresses, then clip steel
 * below 0 and concrete above 0; a failure is reported as a negative A1 in `areas` with
 * kStressCheckFailed.
 */
#include "calc/concrete/model/stress_check.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "calc/concrete/kernel/entry.h"
#include "calc/concrete/model/group_queries.h"
#include "calc/concrete/model/service_state.h"
#include "calc/concrete/model/strip_resultants.h"
#include "calc/concrete/model/tolerances.h"

namespace calc::concrete::model {

namespace {

// Force threshold below which N and M count as zero in general_row_stress_free; also the g
// threshold for the steel cap in the general path.
constexpr double kTol = 0.001;
// Marks a stress not yet found: any real stress beats it under std::max, and the general path
// keeps entries equal to it out of clamping.
constexpr double kNoStress = -3.402823466e+38;
constexpr double kServiceCapacity = 0.995;
constexpr int kOuterBars = 32;
constexpr int kMaxInnerBars = 32;
// At most 32 outer and 32 inner ring bars, so the two ring passes of place_bars stay within the
// BarSet arrays.
constexpr int kMaxBars = kOuterBars + kMaxInnerBars;
constexpr double kAreaUnit = 0.0001;  // cm² to m²

// Centroid depth below the top edge (cm) of the block's form; 0 for a degenerate flanged form.
double block_centroid_depth(const StressCheckBlock& b) {
    const double h = b.h;
    switch (b.form) {
        case kTBeam: {
            // Example: h = 60, t1 = 10, b = 30 and b1 = 100 give aw = 1500 and af = 1000. The
            // centroid then lies (1500·25 + 1000·55) / 2500 = 37 above the bottom edge, so 23 is
            // returned.
            const double aw = (h - b.t1) * b.b, af = b.t1 * b.b1;
            if (aw <= 0.0 || af <= 0.0) return 0.0;
            return h - (aw * (h - b.t1) / 2.0 + af * ((h - b.t1) + b.t1 / 2.0)) / (aw + af);
        }
        case kIBeam: {
            // Same weighting, with the bottom flange t2 at the bottom edge and the web between the
            // two flanges.
            const double aw = (h - b.t1 - b.t2) * b.b, af = b.t1 * b.b1, ab = b.t2 * b.b2;
            if (aw <= 0.0 || af <= 0.0 || ab <= 0.0) return 0.0;
            return h -
                   (aw * ((h - b.t1 - b.t2) / 2.0 + b.t2) + af * (h - b.t1 / 2.0) + ab * (b.t2 / 2.0)) / (aw + af + ab);
        }
        case kCircleOrRing: return h;  // the outer radius
        default: return h / 2.0;
    }
}

// Bars of one stress check: the area (m²) and level of each bar, with n of them in use.
struct BarSet {
    std::array<double, kMaxBars> areas{};
    std::array<double, kMaxBars> levels{};
    std::int32_t n = 0;
};

// Spreads count bars evenly round the full circle (8·atan(1) = 2π) about axis_level, each with
// `area` converted from cm².
void add_ring(BarSet& bars, const StripSection& s, int count, double radius, double area) {
    const double full = 8.0 * std::atan(1.0);
    for (int k = 0; k < count; ++k) {
        const auto i = static_cast<std::size_t>(bars.n++);
        bars.levels[i] = s.axis_level + radius * std::sin(k * full / count);
        bars.areas[i] = area * kAreaUnit;
    }
}

// Non-circular forms get two bars: the lower layer2_level carries A1 and the upper layer1_level
// carries A2, and axis_level is set from zs in cm to m. Rings keep the section's own axis_level.
BarSet place_bars(StripSection& s, const StressCheckBlock& b, double zs) {
    BarSet bars;
    if (b.form != kCircleOrRing) {
        s.axis_level = zs * 0.01;
        bars.n = 2;
        bars.levels[0] = s.layer2_level;  // layer 1, the lower one
        bars.areas[0] = b.A1 * kAreaUnit;
        bars.levels[1] = s.layer1_level;
        bars.areas[1] = b.A2 * kAreaUnit;
        return bars;
    }
    int inner = 0;
    // The inner ring count follows the area ratio: A1 = 16 and A2 = 4 give 32·4/16 = 8 inner bars
    // of 0.5 cm², beside 32 outer bars of 0.5 cm². With t1 or A1 not positive there is no inner
    // ring.
    if (b.t1 > 0.0 && b.A1 > 0.0) inner = std::min(static_cast<int>(32.0 * b.A2 / b.A1), kMaxInnerBars);
    if (inner > 0) add_ring(bars, s, inner, s.ring_radius_2, b.A2 / inner);
    add_ring(bars, s, kOuterBars, s.ring_radius_1, b.A1 / kOuterBars);
    s.flags |= kRingBarsPlaced;
    // After the rings are placed, the layer levels become the top and bottom of the outer ring,
    // one outer radius above and below the axis.
    s.layer1_level = s.axis_level - s.ring_radius_1;
    s.layer2_level = s.axis_level + s.ring_radius_1;
    return bars;
}

// Strain varies linearly from `top` at level 0 to `bottom` at `height`.
struct StrainPlane {
    double top = 0, bottom = 0, height = 1;
    double at(double z) const { return top + (bottom - top) * z / height; }
};

// Solves the section's service strain state with the bars as extra layers at capacity factor
// 0.995; any outcome other than kServiceFound gives false.
bool strain_plane(const StripSection& s, const BarSet& bars, double N, double M, StrainPlane& plane) {
    plane.height = s.height;
    const ExtraLayers layers{bars.areas.data(), bars.levels.data(), bars.n, 0};
    return service_strain_state(s, layers, N, M, kServiceCapacity, plane.top, plane.bottom) == kServiceFound;
}

void steel_stresses(StressCheckBlock& b, const StripSection& s, const BarSet& bars, const StrainPlane& plane) {
    if (b.form != kCircleOrRing) {
        // stress_1 belongs to the lower layer (layer2_level, layer2_steel) and stress_2 to the
        // upper one, matching place_bars; law values are scaled by 0.001.
        b.stress_1 = law_stress(s.layer2_steel, plane.at(s.layer2_level)) * 0.001;
        b.stress_2 = law_stress(s.layer1_steel, plane.at(s.layer1_level)) * 0.001;
    } else {
        // Rings report a single stress, that of the most stretched bar; stress_2 stays at
        // kNoStress and is raised to 0 below.
        double largest = plane.at(bars.levels[0]);
        for (std::int32_t k = 1; k < bars.n; ++k) largest = std::max(largest, plane.at(bars.levels[k]));
        b.stress_1 = law_stress(s.bar_steel, largest) * 0.001;
        b.stress_2 = kNoStress;
    }
    // Both stresses are capped at the first steel row's betaZ and stored signed as first values;
    // only then are they raised to at least 0, so compression reads as 0.
    const double cap = b.materials->steel_rows[0].betaZ;
    b.stress_1 = std::min(b.stress_1, cap);
    b.stress_2 = std::min(b.stress_2, cap);
    b.first_stress_1 = b.stress_1;
    b.first_stress_2 = b.stress_2;
    b.stress_1 = std::max(b.stress_1, 0.0);
    b.stress_2 = std::max(b.stress_2, 0.0);
}

// The parabola-rectangle law of the first concrete row at a strain in per mille (MN/m²).
double concrete_stress_at(const ConcreteRow& c, double e) {
    if (e >= 0.0) return 0.0;
    if (e <= c.epsc2) return -c.betaR;
    // Example: epsc2 = -2, expc = 2 and e = -1 give -betaR·(1 − 0.5²) = -0.75·betaR.
    return -c.betaR * (1.0 - std::pow(1.0 - e / c.epsc2, c.expc));
}

void concrete_stress(StressCheckBlock& b, const StripSection& s, const StrainPlane& plane) {
    const ConcreteRow& c = b.materials->concrete_rows[0];
    double least = 0.0;
    for (std::int32_t k = 0; k < s.strip_count; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // The more compressive edge strain of each strip, in per mille, gives that strip's peak
        // compression. The least over all strips is kept, or 0 when nothing is compressed.
        const double e = 1000.0 * std::min(plane.at(s.strip_top[i]), plane.at(s.strip_bottom[i]));
        least = std::min(least, concrete_stress_at(c, e));
    }
    b.concrete_stress = least;
    b.first_concrete_stress = least;
}

// Marks the block as failed through A1 = -1, which parametric_stress_check reads before the return
// code.
std::int32_t fail_block(StressCheckBlock& b) {
    b.A1 = -1.0;
    return kStressCheckFailed;
}

// Test seam handed out by strip_stress_check_override; while it is null, strip_stress_check runs.
StripStressCheck stress_check_seam = nullptr;

// Only the given row is checked, with the same N and M for the steel and concrete stresses; the
// block's stresses in MN/m² go to the state times 1000.
std::int32_t parametric_stress_check(KorvenState& state, const ForceRow& row, std::array<double, 2>& areas) {
    StressCheckBlock b;
    b.N = b.Nc = row.N;
    b.M = b.Mc = row.M;
    b.form = state.section_type;
    const auto& q = state.Q_a;
    b.h = q[kHeight];
    b.b = q[kWebWidth];
    b.t1 = q[kTopFlangeThickness];
    b.b1 = q[kTopFlangeWidth];
    b.t2 = q[kBottomFlangeThickness];
    b.b2 = q[kBottomFlangeWidth];
    b.d1 = state.hs[kTopLayerDistance];
    b.d2 = state.hs[kBottomLayerDistance];
    b.materials = &state.material;
    b.A1 = areas[0];
    b.A2 = areas[1];
    const std::int32_t code = stress_check_seam != nullptr ? stress_check_seam(b) : strip_stress_check(b);
    // An A1 below -0.1 is a failure code and is checked before the return code. Only this code
    // reaches areas[0], and the state's stresses stay as reset.
    if (b.A1 < -0.1) {
        areas[0] = b.A1;
        return kStressCheckFailed;
    }
    if (code != kStressChecked) return code;
    areas = {b.A1, b.A2};
    state.sigma_s_check[0] = 1000.0 * b.stress_1;
    state.sigma_s_check[1] = 1000.0 * b.stress_2;
    state.sigma_s_check_first[0] = 1000.0 * b.first_stress_1;
    state.sigma_s_check_first[1] = 1000.0 * b.first_stress_2;
    state.sigma_b_check[0] = 1000.0 * b.concrete_stress;
    state.sigma_b_check_first[0] = 1000.0 * b.first_concrete_stress;
    return kStressChecked;
}

// Scales the bar group by the designed-to-modelled area ratio times 1e-4, so 12 against 6 cm²
// gives 2e-4. An area at or below kFltEps on either side switches the group off.
void set_bar_switch(SectionGroup* group, double area, double model_area) {
    if (area > kFltEps && model_area > kFltEps) {
        const GroupSwitch scaled = switch_scaled(area / model_area * kAreaUnit);
        group_switch_swap(group, &scaled);
    } else {
        group_switch_swap(group, &switch_off);
    }
}

// For each kernel point, the largest steel stress found over the rows; for the concrete, the least
// stress.
struct GeneralTable {
    std::array<double, calc::concrete::kernel::kResultCount> steel{};
    double concrete = 0.0;
};

std::int32_t general_stress_check(KorvenState& state, std::span<const ForceRow> rows, double h,
                                  const KernelPointRanges& p, const GroupSlots& slots, std::span<double> forces,
                                  KernelResults& results, std::array<double, 2>& areas) {
    // The group laws and bar scales are set once, before the row loop, and stay as set for every
    // row.
    group_switch_swap(slots[kConcreteSlot], &switch_design);
    if (slots[kHoleSlot] != nullptr) group_switch_swap(slots[kHoleSlot], &switch_design);
    set_bar_switch(slots[kBottomBarsSlot], areas[0], state.layer_area_1);
    set_bar_switch(slots[kTopBarsSlot], areas[1], state.layer_area_2);

    GeneralTable table;
    table.steel.fill(kNoStress);
    // Whether kernel point i lies in the [first, end) range of either bar layer.
    const auto in_layers = [&](std::int32_t i) {
        return (i >= p.first[0] && i < p.end[0]) || (i >= p.first[1] && i < p.end[1]);
    };
    const std::int32_t last_point = std::max(p.end[0], p.end[1]);
    // The stress of point i sits at results[kPlaceFirstStress + i]; point_count bounds every read.
    const auto point_count = static_cast<std::int32_t>(results.size()) - kPlaceFirstStress;
    for (const ForceRow& row : rows) {
        forces[0] = row.N;
        forces[1] = row.M;
        bool stress_free = general_row_stress_free(state, row, areas);
        if (!stress_free) {
            // A zero return from the strain-state call aborts the whole check with
            // kStressKernelFailed.
            if (korven_compute_glue(calc::concrete::kernel::kModeStrainState, forces, results) == 0)
                return kStressKernelFailed;
            // All three resultants near zero mean the kernel found no strain plane. The gross
            // section must then carry the row alone; otherwise the check fails with -1 in
            // areas[0].
            if (std::fabs(results[kPlaceN]) < kFltEps && std::fabs(results[kPlaceMY]) < kFltEps &&
                std::fabs(results[kPlaceMZ]) < kFltEps) {
                if (!gross_section_holds(state, h, row.N, row.M)) {
                    areas[0] = -1.0;
                    return kStressCheckFailed;
                }
                stress_free = true;
            }
        }
        if (stress_free) {
            // A stress-free row raises every steel entry, kNoStress included, to at least 0 and
            // skips the cap below.
            for (double& v : table.steel) v = std::max(v, 0.0);
            table.concrete = std::min(table.concrete, 0.0);
            continue;
        }
        for (std::int32_t i = 0; i < std::min(last_point, point_count); ++i) {
            if (in_layers(i)) {
                const auto k = static_cast<std::size_t>(i);
                table.steel[k] = std::max(table.steel[k], results[static_cast<std::size_t>(kPlaceFirstStress + i)]);
            }
        }
        for (std::int32_t i = 0; i < std::min(p.concrete_points, point_count); ++i) {
            table.concrete = std::min(table.concrete, results[static_cast<std::size_t>(kPlaceFirstStress + i)]);
        }
        // The cap is the first steel row's betaS times 1000; for run_kind 0 it is divided by the
        // row's g, or scaled by a fixed factor when g is below kTol. The clamp acts on the running
        // table, so entries from earlier rows are capped by this row's value too.
        double cap = state.material.steel_rows[0].betaS * 1000.0;
        if (state.run_kind == 0) cap = row.g < kTol ? cap * 0.5714285714285714 : cap / row.g;
        for (double& v : table.steel) {
            if (v != kNoStress) v = std::clamp(v, -cap, cap);
        }
    }
    // Each layer takes the largest entry within its own range; a range without valid points leaves
    // kNoStress.
    for (int l = 0; l < 2; ++l) {
        double largest = kNoStress;
        for (std::int32_t i = p.first[static_cast<std::size_t>(l)]; i < p.end[static_cast<std::size_t>(l)]; ++i) {
            if (i >= 0 && i < point_count) largest = std::max(largest, table.steel[static_cast<std::size_t>(i)]);
        }
        state.sigma_s_check[static_cast<std::size_t>(l)] = largest;
    }
    state.sigma_b_check[0] = table.concrete;
    // The signed values become the first stresses before steel is held to tension only and
    // concrete to compression only.
    state.sigma_s_check_first = state.sigma_s_check;
    state.sigma_b_check_first = state.sigma_b_check;
    state.sigma_s_check[0] = std::max(state.sigma_s_check[0], 0.0);
    state.sigma_s_check[1] = std::max(state.sigma_s_check[1], 0.0);
    state.sigma_b_check[0] = std::min(state.sigma_b_check[0], 0.0);
    return kStressChecked;
}

}  // namespace

// Returns the seam by reference so tests can set or clear it.
StripStressCheck& strip_stress_check_override() { return stress_check_seam; }

// The gross concrete section carries the row alone when the kernel finds no strain plane: its
// edge stresses (tension positive) must stay below the steel's yield stress; compression of any
// size holds.
bool gross_section_holds(const KorvenState& state, double h, double N, double M) {
    // Edge stresses are N/Ab ∓ 100·M/I times the distance from the centroid to the top (zs) or
    // bottom (h − zs); a positive M raises the bottom value. The limit is betaS·1000·1e-4, so
    // betaS = 500 gives 50, and both edges must stay strictly below it.
    const double I = state.second_moment, zs = state.centroid_depth;
    const double top = N / state.Ab - 100.0 * M / I * zs;
    const double bottom = N / state.Ab + 100.0 * M / I * (h - zs);
    const double limit = state.material.steel_rows[0].betaS * 1000.0 * 0.0001;
    return top < limit && bottom < limit;
}

// No forces, or no steel in layer 1 and no model bars in layer 2: nothing to compute.
bool general_row_stress_free(const KorvenState& state, const ForceRow& row, const std::array<double, 2>& areas) {
    if (std::fabs(row.N) < kTol && std::fabs(row.M) < kTol) return true;
    // Layer 1 is judged by the designed area areas[0] and layer 2 by the modelled layer_area_2;
    // areas[1] plays no part.
    return areas[0] < kFltEps && state.layer_area_2 < kFltEps;
}

std::unique_ptr<StripSection> strip_section_from_block(const StressCheckBlock& b) {
    // A failed allocation yields null rather than throwing, and strip_stress_check reports it as a
    // failed block.
    std::unique_ptr<StripSection> section(new (std::nothrow) StripSection{});
    if (!section) return nullptr;
    init_strip_section(*section, b.form, b.h, b.b, b.t1, b.b1, b.t2, b.b2, b.d1, b.d2, -1.0, *b.materials);
    return section;
}

std::int32_t strip_stress_check(StressCheckBlock& b) {
    // Outputs start at 0, so a block with zero forces returns kStressChecked with all stresses 0.
    b.stress_1 = b.stress_2 = b.first_stress_1 = b.first_stress_2 = 0.0;
    b.concrete_stress = b.first_concrete_stress = 0.0;
    if (std::fabs(b.N) < kFltEps && std::fabs(b.M) < kFltEps) return kStressChecked;
    const double zs = block_centroid_depth(b);
    const std::unique_ptr<StripSection> section = strip_section_from_block(b);
    if (!section) return fail_block(b);
    const BarSet bars = place_bars(*section, b, zs);
    StrainPlane plane;
    // One plane object serves twice: first for N and M (steel stresses), then recomputed for Nc
    // and Mc (concrete stress). Either solve failing marks the block as failed.
    if (!strain_plane(*section, bars, b.N, b.M, plane)) return fail_block(b);
    steel_stresses(b, *section, bars, plane);
    if (!strain_plane(*section, bars, b.Nc, b.Mc, plane)) return fail_block(b);
    concrete_stress(b, *section, plane);
    return kStressChecked;
}

std::int32_t stress_check(KorvenState& state, std::span<const ForceRow> rows, double h, const KernelPointRanges& points,
                          const GroupSlots* slots, std::span<double> forces, KernelResults& results,
                          std::array<double, 2>& areas) {
    // Results are reset before any early return, so an empty row list, or a total area under 0.1
    // for run_kind 4, reports zero stresses.
    state.sigma_s_check.fill(0.0);
    state.sigma_s_check_first.fill(0.0);
    state.sigma_b_check.fill(0.0);
    state.sigma_b_check_first.fill(0.0);
    if (rows.empty()) return kStressChecked;
    if (state.run_kind == 4 && areas[0] + areas[1] < 0.1) return kStressChecked;
    // The parametric path runs when the general-section switch is off or no slots are given, and
    // it checks only the first row.
    if (korven_globals().korven_general_section == 0 || slots == nullptr)
        return parametric_stress_check(state, rows.front(), areas);
    return general_stress_check(state, rows, h, points, *slots, forces, results, areas);
}

}  // namespace calc::concrete::model
