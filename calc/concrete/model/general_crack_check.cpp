/*
 * Runs the crack check on the general section by raising the layer areas until every evaluated
 * layer passes. start gathers the section and material values into a GeneralCrack.
 * general_crack_check puts the concrete and hole groups into design with the concrete group's
 * line, then repeats iteration up to kIterations times. Each iteration scales the bar groups to
 * the current As, and row_pass finds the governing row and steel stress per layer from kernel
 * strain states. crack_zone then supplies the effective area and psi, check_values the mode's
 * limit value, and layer_tests grows the failing layers. The kernel result vector is shared and
 * overwritten by every strain_state call.
 */
#include "calc/concrete/model/general_crack_check.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "calc/concrete/kernel/entry.h"
#include "calc/concrete/model/crack_rules.h"
#include "calc/concrete/model/group_queries.h"
#include "calc/concrete/model/kernel_glue.h"
#include "calc/concrete/model/service_check.h"
#include "calc/concrete/model/tolerances.h"

namespace calc::concrete::model {

namespace {

// Threshold for negligible forces, areas, stresses and strains throughout the check.
constexpr double kTol = 0.001;
// After the loop, a value of As[0] below this marker means a status was stored there, and the
// result becomes 1.
constexpr double kMarker = -0.1;
// Start value of the stress maximum searches, and the eccentricity returned when N·h vanishes.
constexpr double kNoLimit = 3.402823466e+38;
// Iteration cap; a loop that ends without a passing iteration stores kCheckNoConvergence.
constexpr int kIterations = 1000;
// Lower bound on betaW in every mode except Noakowski.
constexpr double kLowestStrength = 35.0;  // MN/m²
// Marks a layer for which no row governed; such layers are skipped by crack_zone and the value
// functions.
constexpr std::int32_t kNoRow = -1;

double pi() { return 4.0 * std::atan(1.0); }

// Packs the section type and the flange dimensions from Q_a for effective_tension_areas and
// bending_tension_zones.
FlangedShape shape_of(const KorvenState& s) {
    const auto& q = s.Q_a;
    return {s.section_type,           q[kWebWidth],           q[kHeight],
            q[kTopFlangeWidth],       q[kTopFlangeThickness], q[kBottomFlangeWidth],
            q[kBottomFlangeThickness]};
}

// The values the check holds for one call.
struct GeneralCrack {
    // The referenced objects are written in place: s.sigma_max, out.As, out.limit_values and the
    // kernel vectors.
    KorvenState& s;
    const ServiceSection& section;
    std::size_t n;
    CrackLayers& out;
    DriverVectors& v;
    std::array<double, 2> a{};  // edge distance per layer
    // For a circle both are √π·R, so b·h equals the circle area πR²; otherwise the section's own
    // values.
    double h = 0, b = 0;
    double betaW = 0;
    double k = 0;
    // Starts at 1.0; crack_zone sets 2.0 for a circle whose governing row leaves the first strain
    // non-negative.
    double rf = 1.0;
    // Row of the crack table chosen from zeile, used by the bar diameter mode.
    std::int32_t row = 0;
    double fy = 0, Es = 0, Ec = 0;
    // Per iteration.
    std::array<double, 2> As_r{}, psi{}, a_eff{}, sigma{};
    // Index of the governing force row per layer, or kNoRow.
    std::array<std::int32_t, 2> gov{};

    // A circle or ring has only the outer bar layer 0 evaluated.
    bool circle() const { return s.section_type == kCircleOrRing; }
    std::size_t evaluated() const { return circle() ? 1 : 2; }
    KernelResults& results() const { return v.kernel_results; }
};

// With magnitude set, a circle gets |M|; crack_zone passes false so the kernel sees the signed
// moment of the governing row.
void set_forces(GeneralCrack& g, const ForceRow& F, bool magnitude) {
    g.v.design_values[0] = F.N;
    g.v.design_values[1] = magnitude && g.circle() ? std::fabs(F.M) : F.M;
}

enum class State { kFound, kNotFound, kKernelFailed };

// A return of 0 from the kernel glue is a failure; a strain state counts as found when any of the
// N, MY or MZ results exceeds kFltEps.
State strain_state(GeneralCrack& g) {
    KernelResults& r = g.results();
    if (korven_compute_glue(kernel::kModeStrainState, g.v.design_values, r) == 0) return State::kKernelFailed;
    const bool found =
        std::fabs(r[kPlaceN]) >= kFltEps || std::fabs(r[kPlaceMY]) >= kFltEps || std::fabs(r[kPlaceMZ]) >= kFltEps;
    return found ? State::kFound : State::kNotFound;
}

// Layer 0 (bottom) can govern only under M ≥ 0, layer 1 (top) only under M ≤ 0; M = 0 fits both.
bool sign_fits(std::size_t k, double M) { return k == 0 ? M >= 0.0 : M <= 0.0; }

// Returns a writable reference, so row_pass can overwrite a point's stress with the elastic edge
// stress.
double& point_stress(GeneralCrack& g, std::int32_t p) {
    return g.results()[static_cast<std::size_t>(kPlaceFirstStress + p)];
}

// The factor turns As in cm² into m² and divides by the model area, e.g. 12 cm² on a reference of
// 0.0012 m² gives 12·0.0001/0.0012 = 1.0. A zero area or zero reference switches the group off.
void scale_layers(GeneralCrack& g) {
    const double reference[2] = {g.s.layer_area_1, g.s.layer_area_2};
    for (std::size_t j = 0; j < 2; ++j) {
        SectionGroup* group = (*g.section.groups)[kBottomBarsSlot + j];
        if (g.out.As[j] > kFltEps && reference[j] > kFltEps) {
            const GroupSwitch scaled{1, g.out.As[j] * 0.0001 / reference[j]};
            group_switch_swap(group, &scaled);
        } else {
            group_switch_swap(group, &switch_off);
        }
    }
}

// The elastic edge stresses (kN/m²) with the height as the driver passes it.
std::array<double, 2> edge_stresses(const GeneralCrack& g, const ForceRow& F) {
    const KorvenState& s = g.s;
    const double M = g.circle() ? std::fabs(F.M) : F.M;
    // Navier stresses at the bottom and top edges: positive M adds tension at the bottom, whose
    // distance from the centroid is h minus the centroid depth.
    const double bottom = F.N / s.Ab + M / s.second_moment * (g.section.h - s.centroid_depth) * 100.0;
    const double top = F.N / s.Ab - M / s.second_moment * s.centroid_depth * 100.0;
    return {bottom, top};
}

// The stress of a row per layer from the kernel's bar points.
std::array<double, 2> row_stresses(GeneralCrack& g) {
    // A layer without tensioned points keeps -kNoLimit, so it never raises sigma in row_pass.
    std::array<double, 2> t{-kNoLimit, -kNoLimit};
    const auto& first = g.section.points.first;
    const auto& end = g.section.points.end;
    // For a circle only the outer bar group is read: when every bar is in tension the largest
    // stress counts; otherwise it is the z-weighted mean Σσ·z/Σz over the tensioned bars.
    if (g.circle()) {
        const common::PointerArray* bars = (*g.section.groups)[kBottomBarsSlot]->members;
        const std::int32_t count = end[0] - first[0];
        double sum_z = 0.0, sum_sz = 0.0, sum_s = 0.0, largest = -kNoLimit;
        std::int32_t c = 0;
        for (std::int32_t p = first[0]; p < end[0]; ++p) {
            const double sp = point_stress(g, p);
            const auto* bar = static_cast<const BarEntry*>(common::ptr_array_item(bars, p - first[0]));
            // Compressed bars and entries without a node take no part in the sums or in the count
            // c.
            if (sp <= 0.0 || bar == nullptr || bar->node == nullptr) continue;
            ++c;
            largest = std::max(largest, sp);
            sum_z += bar->node->z * 100.0;
            sum_sz += sp * bar->node->z * 100.0;
            sum_s += sp;
        }
        if (sum_s > 0.0) {
            t[0] = c == count ? largest : sum_sz / sum_z;
            // The per-bar area times Σz over the distance from the centre to the bars gives the
            // effective tension reinforcement of the ring.
            g.As_r[0] = (g.out.As[0] / count) * sum_z / (0.5 * g.h - g.a[0]);
        }
    } else {
        for (std::size_t k = 0; k < 2; ++k) {
            // A flanged section takes the largest point stress of each layer's index range
            // first[k]..end[k].
            for (std::int32_t p = first[k]; p < end[k]; ++p) t[k] = std::max(t[k], point_stress(g, p));
        }
    }
    // Caps at fy converted from MN/m² to kN/m², the unit of the kernel stresses.
    for (double& v : t) v = std::min(v, g.fy * 1000.0);
    return t;
}

// The row pass: the governing row and the steel stress per layer; a positive result ends the
// check.
std::int32_t row_pass(GeneralCrack& g) {
    KorvenState& s = g.s;
    const bool unreinforced = g.out.As[0] < kFltEps && g.out.As[1] < kFltEps;
    for (std::int32_t r = 0; r < s.row_count; ++r) {
        const ForceRow& F = s.rows[static_cast<std::size_t>(r)];
        set_forces(g, F, true);
        const double M = g.v.design_values[1];
        // A row with negligible moment and N below kTol (compression included) is skipped.
        if (F.N < kTol && std::fabs(M) < kTol) continue;
        // With both limits zero nothing is checked, and the stresses stay zero.
        if (s.grenzstab[0] < kTol && s.grenzstab[1] < kTol) {
            g.sigma = {0.0, 0.0};
            continue;
        }
        const std::array<double, 2> edge = edge_stresses(g, F);
        // Without reinforcement, gov[k] takes the first sign-fitting row that comes while sigma[k]
        // is still 0, and sigma then carries the edge stresses of the row.
        if (unreinforced) {
            for (std::size_t k = 0; k < 2; ++k) {
                if (g.sigma[k] == 0.0 && sign_fits(k, M)) g.gov[k] = r;
            }
            g.sigma = edge;
            continue;
        }
        const State state = strain_state(g);
        if (state == State::kKernelFailed) return 4;
        if (state == State::kNotFound) {
            if (edge[1] >= 100.0 * g.fy || edge[0] >= 100.0 * g.fy) {
                g.out.As[0] = kCheckNotPossible;
                return 1;
            }
            g.sigma = edge;
            // Writing the edge stresses into the kernel's point stresses lets row_stresses read
            // the layers as if the kernel had computed them.
            for (std::size_t k = 0; k < 2; ++k) {
                for (std::int32_t p = g.section.points.first[k]; p < g.section.points.end[k]; ++p)
                    point_stress(g, p) = edge[k];
            }
        }
        const std::array<double, 2> t = row_stresses(g);
        for (std::size_t k = 0; k < g.evaluated(); ++k) {
            // A row governs layer k when the layer has reinforcement, its stress is not below the
            // current one and the moment sign fits; the other layer is raised to this row's stress
            // if that is larger.
            if (!(g.As_r[k] > kTol && g.sigma[k] <= t[k] && sign_fits(k, M))) continue;
            g.gov[k] = r;
            g.sigma[k] = t[k];
            const std::size_t o = 1 - k;
            if (g.sigma[o] < t[o]) g.sigma[o] = t[o];
        }
    }
    // Back from kN/m² to MN/m² and capped at fy.
    for (double& v : g.sigma) v = std::min(v * 0.001, g.fy);
    return 0;
}

// Eccentricity relative to h: e.g. M = 50, N = 200, h = 50 gives t = 100 and e = 0.5. A zero
// moment gives 0.
double eccentricity(const GeneralCrack& g, const ForceRow& F) {
    if (std::fabs(F.M) < kTol) return 0.0;
    const double t = F.N * g.h * 0.01;
    return std::fabs(t) <= kTol ? kNoLimit : F.M / t;
}

double effective_area(const GeneralCrack& g, std::size_t i, double y) {
    return effective_tension_areas(shape_of(g.s), g.a[0], g.a[1], y)[i];
}

// The crack zone of the governing row of layer i; a positive result ends the check.
std::int32_t crack_zone(GeneralCrack& g, std::size_t i) {
    KorvenState& s = g.s;
    const ForceRow& F = s.rows[static_cast<std::size_t>(g.gov[i])];
    set_forces(g, F, false);
    double eps_1 = 0.0, eps_2 = 0.0;
    if (g.out.As[0] >= kFltEps || g.out.As[1] >= kFltEps) {
        const State state = strain_state(g);
        if (state == State::kKernelFailed) return 4;
        if (state == State::kNotFound) {
            g.out.As[0] = kCheckNotPossible;
            return 1;
        }
        eps_1 = g.results()[kPlaceEps1B];
        eps_2 = g.results()[kPlaceEps2S];
    } else {
        eps_1 = std::min(g.sigma[0], g.sigma[1]) * 0.000001 / (g.Ec * 0.001);
    }
    const double e = eccentricity(g, F);
    // Either the whole section is in tension (eps_1 ≥ 0) or the steel is not tensioned; the latter
    // gets no effective area.
    if (eps_1 >= 0.0 || eps_2 <= 0.0) {
        if (eps_1 < 0.0) {
            g.a_eff[i] = 0.0;
            return 0;
        }
        if (g.circle()) g.rf = 2.0;
        // Noakowski takes the eccentricity as psi, other modes 1.0; only Heft400 needs an
        // effective area.
        g.psi[i] = s.modus == kCrackWidthNoakowski ? e : 1.0;
        if (s.modus != kCrackWidthHeft400) return 0;
        const double y = 0.5 * s.Q_a[kHeight];
        if (g.circle()) {
            const double R = s.Q_a[kHeight], r = s.Q_a[kTopFlangeThickness];
            const double inner = g.section.r_inner > kTol ? r : 0.0;
            g.a_eff[i] =
                std::min(ring_tension_area(R, inner, s.hs[kBottomLayerDistance], s.hs[kTopLayerDistance], R - r),
                         s.Ab * 10000.0);
        } else {
            g.a_eff[i] = effective_area(g, i, y);
        }
        return 0;
    }
    if (s.modus == kCrackWidthNoakowski) g.psi[i] = e;
    if (s.modus != kCrackWidthHeft400) return 0;
    const double H = g.circle() ? g.h : s.Q_a[kHeight];
    // Compression depth by similar triangles: eps_1 = -2, eps_2 = 3, H = 50, a = 5 gives x =
    // 0.4·45 = 18 and y = (50-18)/3 ≈ 10.7.
    const double x = eps_1 / (eps_1 - eps_2) * (H - g.a[i]);
    const double y = (H - x) / 3.0;
    g.a_eff[i] = g.circle() ? g.b * std::min(y, 2.5 * g.a[0]) : effective_area(g, i, y);
    g.psi[i] = 0.5;
    return 0;
}

// The check value of mode 1 for layer i; false when the bars are beyond the table.
bool table_value(GeneralCrack& g, std::size_t i) {
    KorvenState& s = g.s;
    if (g.gov[i] == kNoRow || g.sigma[i] < kTol) return true;
    if (g.sigma[i] > 0.8 * g.fy) g.sigma[i] = 0.8 * g.fy;
    const TableDiameter t = table_diameter(g.row, g.sigma[i]);
    g.out.limit_values[i] = t.diameter;
    g.out.bar_spacing[i] = t.spacing;
    if (t.beyond_table && t.diameter < s.grenzstab[i]) return false;
    const double f = bar_distance_factor(g.circle(), g.h, s.Q_a[kHeight], g.a[i], s.hs[kBottomLayerDistance]);
    g.out.limit_values[i] = std::min(g.out.limit_values[i] * f, 99.0);
    return true;
}

// rho turns cm² into m² over Ab: As_r = 10, Ab = 0.25 gives 0.004. A zero ratio or effective area
// leaves the limit value as it was; a zero stress or psi sets it to 0.
void heft400_value(GeneralCrack& g, std::size_t i) {
    KorvenState& s = g.s;
    if (g.gov[i] == kNoRow) return;
    const double rho = g.As_r[i] / s.Ab * 0.0001;
    if (rho <= kFltEps || g.a_eff[i] <= kFltEps) return;
    if (g.sigma[i] < kTol || g.psi[i] < kTol) {
        g.out.limit_values[i] = 0.0;
        return;
    }
    const double F = std::pow(g.betaW, 2.0 / 3.0) * 0.3 * g.k * s.kzt;
    const Heft400Layer layer{g.sigma[i], rho, s.Ab * 10000.0 / g.a_eff[i], g.psi[i], F, g.rf, s.k0, s.verbund,
                             s.wcal,     g.Es};
    g.out.limit_values[i] = heft400_diameter(layer).diameter;
}

// When noakowski_diameter yields nothing, the previous limit value stays.
void noakowski_value(GeneralCrack& g, std::size_t i) {
    KorvenState& s = g.s;
    if (g.gov[i] == kNoRow) return;
    if (g.sigma[i] < kTol) {
        g.out.limit_values[i] = 0.0;
        return;
    }
    const NoakowskiLayer layer{
        g.sigma[i], g.As_r[i] / s.Ab * 0.0001, g.psi[i], g.h, g.betaW, s.kzt, g.rf, s.k0, s.verbund, s.wcal, g.Es};
    if (const std::optional<double> d = noakowski_diameter(layer)) g.out.limit_values[i] = *d;
}

// Only the bar diameter mode can fail. The strain mode writes per mille strains for both layers,
// even for a circle; an unknown mode leaves the values unchanged.
bool check_values(GeneralCrack& g) {
    switch (g.s.modus) {
        case kSteelStrainMode:
            for (std::size_t i = 0; i < 2; ++i) g.out.limit_values[i] = std::min(g.sigma[i] / g.Es * 1000.0, 99.0);
            return true;
        case kBarDiameterMode:
            for (std::size_t i = 0; i < g.evaluated(); ++i) {
                if (!table_value(g, i)) return false;
            }
            return true;
        case kCrackWidthHeft400:
            for (std::size_t i = 0; i < g.evaluated(); ++i) heft400_value(g, i);
            return true;
        case kCrackWidthNoakowski:
            for (std::size_t i = 0; i < g.evaluated(); ++i) noakowski_value(g, i);
            return true;
        default: return true;
    }
}

enum class LayerTest { kPass, kRaise, kFail };

// q > 1 means the layer misses its limit, and As grows by crack_growth_factor(q); e.g. strain mode
// with value 2.4 and limit 2.0 gives q = 1.2. In the other modes a value below 1 cannot be met.
LayerTest test_layer(GeneralCrack& g, std::size_t i) {
    const KorvenState& s = g.s;
    double& As = g.out.As[i];
    const double value = g.out.limit_values[i], limit = s.grenzstab[i];
    if (As < kTol || value <= kTol) return LayerTest::kPass;
    // An admissible strain of 0 asks for no check of the layer.
    if (s.modus == kSteelStrainMode && limit < kTol) return LayerTest::kPass;
    double q = 0.0;
    if (s.modus == kSteelStrainMode) {
        q = value / limit;
    } else {
        if (value < 1.0) return LayerTest::kFail;
        q = limit / value;
    }
    if (q <= 1.0) return LayerTest::kPass;
    As *= crack_growth_factor(q);
    return LayerTest::kRaise;
}

// 0 all layers pass, -1 a layer grew, 1 a layer failed.
std::int32_t layer_tests(GeneralCrack& g) {
    // A circle with outer bars tests only layer 0; one without them tests both entries.
    const std::size_t last = g.circle() && g.out.As[0] >= kTol ? 0 : 1;
    bool passed = true;
    for (std::size_t i = 0; i <= last; ++i) {
        const LayerTest t = test_layer(g, i);
        if (t == LayerTest::kFail) {
            g.out.As[0] = kCheckNotPossible;
            return 1;
        }
        if (t == LayerTest::kRaise) passed = false;
    }
    return passed ? 0 : -1;
}

// Returns positive codes from row_pass, crack_zone or a table failure, 0 when all layers pass and
// -1 when a layer grew. sigma_max is written again after check_values because table_value may cap
// sigma at 0.8·fy.
std::int32_t iteration(GeneralCrack& g) {
    g.As_r = {g.out.As[0], g.out.As[1]};
    g.psi = {0.4, 0.4};
    g.a_eff = {0.0, 0.0};
    g.gov = {kNoRow, kNoRow};
    g.sigma = {0.0, 0.0};
    scale_layers(g);
    std::int32_t result = row_pass(g);
    if (result != 0) return result;
    for (std::size_t i = 0; i < g.evaluated(); ++i) {
        if (g.gov[i] == kNoRow) continue;
        result = crack_zone(g, i);
        if (result != 0) return result;
    }
    for (std::size_t i = 0; i < 2; ++i) g.s.sigma_max[i] = g.sigma[i];
    if (!check_values(g)) {
        g.out.As[0] = kCheckNotPossible;
        return 1;
    }
    for (std::size_t i = 0; i < 2; ++i) g.s.sigma_max[i] = g.sigma[i];
    return layer_tests(g);
}

// k is only needed by Heft400 and stays 0 otherwise; the material values come from the first
// concrete and steel rows.
GeneralCrack start(KorvenState& s, const ServiceSection& section, std::size_t n, CrackLayers& out, DriverVectors& v) {
    GeneralCrack g{s, section, n, out, v};
    g.a = {s.hs[kBottomLayerDistance], s.hs[kTopLayerDistance]};
    g.h = section.h;
    g.b = section.b;
    if (g.circle()) g.h = g.b = std::sqrt(pi()) * s.Q_a[kHeight];
    const double betaWN = s.material.concrete_rows[0].betaWN;
    g.betaW = s.modus == kCrackWidthNoakowski ? betaWN : std::max(betaWN, kLowestStrength);
    g.k = s.modus == kCrackWidthHeft400 ? crack_size_factor(g.h) : 0.0;
    g.row = crack_table_row(s.zeile);
    g.fy = s.material.steel_rows[0].betaS;
    g.Es = s.material.steel_rows[0].Es;
    g.Ec = s.material.concrete_rows[0].Ec;
    return g;
}

}  // namespace

// A positive iteration result returns at once with its code, -1 repeats and 0 ends the loop.
std::int32_t general_crack_check(KorvenState& s, const ServiceSection& section, std::size_t n, CrackLayers& out,
                                 DriverVectors& v) {
    if (section.groups == nullptr) {
        out.As[0] = kCheckNotPossible;
        return 1;
    }
    GeneralCrack g = start(s, section, n, out, v);
    GroupSlots& slots = *section.groups;
    // The concrete group's line is read once and put into both the concrete and the hole group
    // before the loop.
    const LineParameters line = group_line_read(slots[kConcreteSlot]);
    for (int slot : {kConcreteSlot, kHoleSlot}) {
        group_switch_swap(slots[static_cast<std::size_t>(slot)], &switch_design);
        group_line_swap(slots[static_cast<std::size_t>(slot)], &line);
    }
    bool done = false;
    for (int it = 0; it < kIterations && !done; ++it) {
        const std::int32_t result = iteration(g);
        if (result > 0) return result;
        done = result == 0;
    }
    if (!done) {
        out.As[0] = kCheckNoConvergence;
        return 1;
    }
    // The minimum reinforcement is computed only for a restraint below kNoRestraint.
    if (s.k0 < kNoRestraint) minimum_crack_reinforcement(s, n, g.b, g.h, section.r_inner, out.min_As);
    return out.As[0] < kMarker ? 1 : 0;
}

// The tension zone act times the ratio of the mode gives min_As per layer; Heft400 and Noakowski
// use the whole Ac as act and leave the area dependence to their ratio.
std::int32_t minimum_crack_reinforcement(KorvenState& s, std::size_t n, double b, double h, double r_inner,
                                         LayerValues& min_As) {
    if (s.kzt < kTol) s.kzt = 1.0;
    const bool circle = s.section_type == kCircleOrRing;
    const double betaWN = s.material.concrete_rows[0].betaWN;
    const double betaW = s.modus == kCrackWidthNoakowski ? betaWN : std::max(betaWN, kLowestStrength);
    const double Ac = s.Ab * 10000.0, zt = s.centroid_depth, zb = h - zt;
    const double R = s.Q_a[kHeight], r = s.Q_a[kTopFlangeThickness];
    const std::array<double, 2> a{s.hs[kBottomLayerDistance], s.hs[kTopLayerDistance]};
    const double fy = s.material.steel_rows[0].betaS, Es = s.material.steel_rows[0].Es;
    const std::size_t layers = circle ? 1 : 2;
    std::array<double, 2> ratio{}, act{};
    if (s.modus == kBarDiameterMode) {
        const double fct = 0.25 * s.kzt * std::pow(betaW, 2.0 / 3.0);
        if (s.k0 == kCentricRestraint) {
            // Under centric restraint each of the two layers takes half of Ac, and a circle's
            // single layer takes all of it.
            act.fill(circle ? Ac : Ac / 2.0);
        } else if (circle) {
            act[0] = circle_tension_zone(R, zb, zt);
        } else {
            act = bending_tension_zones(shape_of(s), zb, zt);
        }
        for (std::size_t i = 0; i < layers; ++i) {
            const double f = bar_distance_factor(circle, h, R, a[i], s.hs[kBottomLayerDistance]);
            ratio[i] = minimum_ratio_by_table(s.grenzstab[i], fct, f, crack_table_row(s.zeile), s.k0, kNoLimit);
        }
    } else if (s.modus == kCrackWidthHeft400) {
        const double k = crack_size_factor(h);
        const double fct = s.kzt * k * 0.3 * std::pow(betaW, 2.0 / 3.0);
        std::array<double, 2> a_eff = effective_tension_areas(shape_of(s), a[0], a[1], 0.5 * R);
        if (circle && s.k0 == kCentricRestraint) {
            a_eff[0] = ring_tension_area(R, r_inner > kTol ? r : 0.0, a[0], a[1], (R - r) / 2.0);
        } else if (circle) {
            a_eff[0] = b * std::min(2.5 * a[0], 0.5 * h);
        }
        act.fill(Ac);
        for (std::size_t i = 0; i < layers; ++i)
            ratio[i] = minimum_ratio_heft400(s.grenzstab[i], fct, k, a_eff[i], Ac, s.k0, s.verbund, s.wcal, Es, fy);
    } else if (s.modus == kCrackWidthNoakowski) {
        act.fill(Ac);
        for (std::size_t i = 0; i < layers; ++i)
            ratio[i] = minimum_ratio_noakowski(s.grenzstab[i], h, betaW, s.kzt, s.k0, s.verbund, s.wcal, Es, circle);
    }
    for (std::size_t i = 0; i < layers; ++i) {
        // A layer with a zero limit gets neither ratio nor area.
        if (s.grenzstab[i] < kTol) ratio[i] = act[i] = 0.0;
    }
    // Only min(n, 2) entries are written, and a zero tension zone gives 0.
    for (std::size_t i = 0; i < n && i < 2; ++i) min_As[i] = act[i] > kTol ? ratio[i] * act[i] : 0.0;
    return 1;
}

}  // namespace calc::concrete::model
