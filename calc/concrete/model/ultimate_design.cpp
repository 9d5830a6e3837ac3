// The bending design of one force row on a strip section: the arrangement of the mode, the
// rework of a negative layer, the minimum reinforcement and the tension level.

#include <algorithm>
#include <array>
#include <cmath>

#include "calc/concrete/model/strain_line.h"
#include "calc/concrete/model/strip_resultants.h"
#include "calc/concrete/model/ultimate_design.h"
#include "calc/concrete/model/ultimate_state.h"

namespace calc::concrete::model {

namespace {

// The work copy of the section and the layer table of the design; they live for the run.
StripSection work;

// The layers of the current design. Entries below `count` are used; set_main_layers fills two of
// them and place_ring_bars fills the inner plus the 32 outer bars. section_ultimate_design then
// reads areas, levels and laws from it.
struct LayerTable {
    std::array<double, kMaxStrips> levels{};
    std::array<double, kMaxStrips> areas{};
    std::array<SteelLaw, kMaxStrips> laws{};
    std::int32_t count = 0;
};
LayerTable layers;

// Copies only when the argument is not `work` itself; design_equal_layers passes `work` back into
// section_ultimate_design, and the check keeps that call from assigning the work copy onto itself.
void copy_into_work(const StripSection& section) {
    if (&section != &work) work = section;
}

// Sets only levels and laws of the two main layers; their areas are written later by
// section_ultimate_design from the design result.
void set_main_layers(const StripSection& s) {
    layers.count = 2;
    layers.levels[0] = s.layer1_level;
    layers.levels[1] = s.layer2_level;
    layers.laws[0] = s.layer1_steel;
    layers.laws[1] = s.layer2_steel;
}

// Marks a failed design: strains and factor become zero, and the levels and areas become -1.
void clear_for_failure(SectionDesignResult& r) {
    r.strain_top = r.strain_bottom = r.strain_layer_1 = r.strain_layer_2 = 0.0;
    r.safety_factor = 0.0;
    r.concrete_level = r.tension_level = -1.0;
    r.area_1 = r.area_2 = r.area_total = -1.0;
}

bool area_present(double a) { return a > kAreaTolerance; }
bool area_negative(double a) { return a < -kAreaTolerance; }

// Designs both main layers with design_two_layer_section. When a layer comes out negative, the net
// difference goes into the larger layer: for example area_1 = 2e-4 and area_2 = -1e-4 give net_1 =
// 3e-4 and net_2 = 0. The section is then analysed with that one layer. Areas under kAreaTolerance
// are set to zero at the end, which includes negative ones left when the redesign fails with a
// positive code.
std::int32_t design_independent_layers(double N, double M, double safety_factor, SectionDesignResult& r) {
    set_main_layers(work);
    std::int32_t code = design_two_layer_section(work, N, M, safety_factor, r);
    if (code <= 0 && (area_negative(r.area_1) || area_negative(r.area_2))) {
        // A negative layer: the net area goes into one layer.
        const double net_1 = r.area_1 >= r.area_2 ? r.area_1 - r.area_2 : 0.0;
        const double net_2 = r.area_1 >= r.area_2 ? 0.0 : r.area_2 - r.area_1;
        const double areas[] = {net_1, net_2};
        UltimateState u;
        // Analyses the two net areas at the main layer levels with steel choice 0.
        ultimate_state_for_forces(work, {areas, layers.levels.data(), 2, 0}, N, M, u);
        // When the net layer reaches at least the first factor, the section is redesigned with
        // that reached factor as the target. Otherwise the net areas are kept with their lower
        // factor, and the check below decides whether that factor is short.
        if (u.factor >= r.safety_factor) {
            code = design_two_layer_section(work, N, M, u.factor, r);
        } else {
            r.area_1 = net_1;
            r.area_2 = net_2;
            r.area_total = net_1 + net_2;
            r.safety_factor = u.factor;
            code = 0;
        }
        if (code <= 0) {
            if ((area_present(r.area_1) && area_present(r.area_2)) || area_negative(r.area_1) ||
                area_negative(r.area_2)) {
                // No one-layer solution: the search over the factor would accept nothing.
                return kNoDesign;
            }
            // A shortfall of up to 0.005 against the required factor, taken from the given factor
            // and the strain of layer 2, is still accepted as designed.
            if (required_safety_factor(safety_factor, r.strain_layer_2) - 0.005 > r.safety_factor) code = kFactorShort;
        }
    }
    if (r.area_1 < kAreaTolerance) r.area_1 = 0.0;
    if (r.area_2 < kAreaTolerance) r.area_2 = 0.0;
    return code;
}

}  // namespace

// Concrete area `ac` is the sum of strips taken as trapezoids. For example, one strip 1.0 wide at
// top and bottom from 0 to 0.3 gives ac = 0.3, and min_ratio 0.2 (a percentage) gives rho = 0.002.
// A total `ad` at or above rho·ac returns 0 and leaves the areas untouched.
std::int32_t raise_to_minimum_reinforcement(const StripSection& s, double* areas, const double* levels,
                                            std::int32_t layer_negative, std::int32_t layer_positive, std::int32_t n,
                                            double N, double M, std::int32_t mode, double safety_factor,
                                            SectionDesignResult& r) {
    const double rho = 0.01 * s.min_ratio;
    double ac = 0.0;
    for (int i = 0; i < std::clamp(s.strip_count, 0, kMaxStrips); ++i) {
        const auto k = static_cast<std::size_t>(i);
        ac += 0.5 * (s.width_top[k] + s.width_bottom[k]) * (s.strip_bottom[k] - s.strip_top[k]);
    }
    double ad = 0.0;
    for (std::int32_t j = 0; j < n; ++j) ad += areas[j];
    if (ad / ac >= rho) return 0;

    // Shares keep the designed proportions. A total in the zero band puts everything into
    // `layer_negative` or `layer_positive` by the sign of M in the independent-layer mode;
    // otherwise the shares are equal.
    std::array<double, kMaxStrips> shares{};
    if (!in_zero_band(ad)) {
        for (std::int32_t j = 0; j < n; ++j) shares[static_cast<std::size_t>(j)] = areas[j] / ad;
    } else if (mode == kIndependentLayers && M < 0.0) {
        shares[static_cast<std::size_t>(layer_negative)] = 1.0;
    } else if (mode == kIndependentLayers && M > 0.0) {
        shares[static_cast<std::size_t>(layer_positive)] = 1.0;
    } else {
        for (std::int32_t j = 0; j < n; ++j) shares[static_cast<std::size_t>(j)] = 1.0 / n;
    }
    // Trial areas lie exactly at the minimum ratio and are analysed once to find the factor that
    // this much steel reaches.
    std::array<double, kMaxStrips> trial{};
    for (std::int32_t j = 0; j < n; ++j)
        trial[static_cast<std::size_t>(j)] = ac * rho * shares[static_cast<std::size_t>(j)];

    UltimateState u;
    const std::int32_t solved = ultimate_state_for_forces(s, {trial.data(), levels, n, mode}, N, M, u);
    const auto layer_strain = [&](const UltimateState& state, double z) {
        return line_through(0.0, state.eps_top, s.height, state.eps_bottom, z);
    };
    // The tension layer is layer 1 for a negative moment and layer 2 otherwise; its strain chooses
    // the automatic factor when the given one is in the zero band.
    const double tension = M < 0.0 ? layer_strain(u, s.layer1_level) : layer_strain(u, s.layer2_level);
    const double required = in_zero_band(safety_factor) ? safety_factor_for_strain(tension) : safety_factor;
    std::int32_t code = 0;
    double scale = 0.0;
    // With no usable factor, code 1 is returned and scale stays 0, so `needed` is 0 and the areas
    // are not raised.
    if (in_zero_band(u.factor) || solved != 0) {
        code = 1;
    } else {
        // Scales the minimum ratio by required over reached factor. For example, rho 0.002,
        // required 1.75 and reached 3.5 give scale 0.001. The area needed can therefore fall below
        // rho·ac.
        scale = rho * required / u.factor;
    }
    const double needed = scale * ac;
    if (needed > ad) {
        for (std::int32_t j = 0; j < n; ++j) areas[j] = needed * shares[static_cast<std::size_t>(j)];
        if (code == 0) {
            UltimateState raised;
            // Analyses the raised areas and overwrites the strains and factor in the result with
            // that state.
            code = ultimate_state_for_forces(s, {areas, levels, n, mode}, N, M, raised);
            r.safety_factor = raised.factor;
            r.strain_top = raised.eps_top;
            r.strain_bottom = raised.eps_bottom;
            r.strain_layer_1 = layer_strain(raised, s.layer1_level);
            r.strain_layer_2 = layer_strain(raised, s.layer2_level);
            double nc = 0.0, mc = 0.0;
            // Strains go to the concrete resultants multiplied by 1000. The concrete level is the
            // moment over the force of the concrete, and 0 when the force is exactly 0.
            concrete_strip_resultants(s, 1000.0 * raised.eps_top, 1000.0 * raised.eps_bottom, 0.0, s.height, nc, mc);
            r.concrete_level = nc == 0.0 ? 0.0 : mc / nc;
            r.flags |= kMinimumReinforcementRaised;
        }
    }
    return code;
}

namespace {

// Designs both layers with one area under the spread-bar law. On failure, it falls back on the
// independent design through a recursive call and gives both layers the larger area. That call
// rebuilds the layer table with the main layer laws, and the caller continues with it. A fallback
// code of -1 or below is reported as kEqualAreasFromTwoLayers.
std::int32_t design_equal_layers(double N, double M, double safety_factor, SectionDesignResult& r) {
    set_main_layers(work);
    // The layers are designed with the law of spread bars.
    layers.laws[0] = layers.laws[1] = work.bar_steel;
    const std::int32_t code = design_uniform_layers(work, layers.levels.data(), 2, N, M, safety_factor, r);
    if (code <= 0) return code;
    const std::int32_t fallback = section_ultimate_design(work, N, M, safety_factor, kIndependentLayers, r);
    const double a = std::max(r.area_1, r.area_2);
    r.area_1 = r.area_2 = a;
    r.area_total = 2.0 * a;
    r.flags |= kEqualLayersFellBack;
    return fallback <= -1 ? kEqualAreasFromTwoLayers : fallback;
}

constexpr int kOuterBars = 32;
// Kept across calls, because design_ring_bars reports it even when the bars were placed by an
// earlier call.
double ring_ratio = 0.0;  // inner bars per outer bar of the placed rings

// Inner bar count is 32 times inner_bar_fraction, truncated and capped at 32; fraction 0.5 gives
// 16 bars and ratio 0.5. The radii are swapped so that radius 1 is the outer one. Bar k of a ring
// sits at axis_level + r·sin(2πk/count); for 32 bars, k = 8 gives axis_level + r. The main levels
// become the extremes of the outer ring, and the flag makes this run once per section.
void place_ring_bars(StripSection& section) {
    const int inner = std::min(static_cast<int>(32.0 * section.inner_bar_fraction), kOuterBars);
    ring_ratio = static_cast<double>(inner) / kOuterBars;
    if (section.ring_radius_2 > section.ring_radius_1) std::swap(section.ring_radius_1, section.ring_radius_2);
    const double full = 8.0 * std::atan(1.0);
    layers.count = 0;
    const auto add = [&](int count, double radius, const SteelLaw& law) {
        for (int k = 0; k < count; ++k) {
            const auto i = static_cast<std::size_t>(layers.count++);
            layers.levels[i] = section.axis_level + radius * std::sin(k * full / count);
            layers.laws[i] = law;
        }
    };
    add(inner, section.ring_radius_2, section.layer1_steel);
    add(kOuterBars, section.ring_radius_1, section.layer2_steel);
    section.layer2_level = section.axis_level + section.ring_radius_1;
    section.layer1_level = section.axis_level - section.ring_radius_1;
    section.flags |= kRingBarsPlaced;
}

// The section is copied after placement so that the work copy carries the ring levels. The ring
// areas are reported only in area_total, and the two main areas are set to zero.
std::int32_t design_ring_bars(StripSection& section, double N, double M, double safety_factor, SectionDesignResult& r) {
    if ((section.flags & kRingBarsPlaced) == 0) place_ring_bars(section);
    r.inner_outer_ratio = ring_ratio;
    copy_into_work(section);
    const std::int32_t code = design_uniform_layers(work, layers.levels.data(), layers.count, N, M, safety_factor, r);
    r.area_1 = r.area_2 = 0.0;
    return code;
}

}  // namespace

// Positive codes are failures and clear the result, except kFactorShort, which keeps its areas.
// Zero and negative codes go on to fill the layer areas, where rings share area_total evenly, then
// to the minimum reinforcement and the tension level.
std::int32_t section_ultimate_design(StripSection& section, double N, double M, double safety_factor, std::int32_t mode,
                                     SectionDesignResult& r) {
    clear_design_result(r);
    std::int32_t code = kNoDesign;
    if (mode == kRingBars) {
        code = design_ring_bars(section, N, M, safety_factor, r);
    } else {
        copy_into_work(section);
        code = mode == kEqualLayers ? design_equal_layers(N, M, safety_factor, r)
                                    : design_independent_layers(N, M, safety_factor, r);
    }
    if (code > 0) {
        if (code != kFactorShort) clear_for_failure(r);
        return code;
    }
    const bool rings = mode == kRingBars;
    const std::int32_t count = layers.count;
    for (std::int32_t j = 0; j < count; ++j) {
        layers.areas[static_cast<std::size_t>(j)] = rings ? r.area_total / count : (j == 0 ? r.area_1 : r.area_2);
    }
    // The minimum is applied only with a positive ratio and some force outside the zero band;
    // layer 0 takes the negative moment and layer 1 the positive.
    if (work.min_ratio > 0.0 && (!in_zero_band(N) || !in_zero_band(M))) {
        const std::int32_t raised = raise_to_minimum_reinforcement(work, layers.areas.data(), layers.levels.data(), 0,
                                                                   1, count, N, M, mode, safety_factor, r);
        double total = 0.0;
        for (std::int32_t j = 0; j < count; ++j) total += layers.areas[static_cast<std::size_t>(j)];
        if (!rings) {
            r.area_1 = layers.areas[0];
            r.area_2 = layers.areas[1];
        }
        r.area_total = total;
        // A raise whose state was not found still returns its areas, marked only by
        // kMinimumStateNotFound.
        if (raised != 0) code = kMinimumStateNotFound;
    }
    // Uses the strains in the result, which the minimum raise may have replaced.
    r.tension_level = tension_resultant_depth(count, layers.areas.data(), layers.levels.data(), layers.laws.data(),
                                              r.strain_top, r.strain_bottom, work.height, work.circle_offset);
    return code;
}

}  // namespace calc::concrete::model
