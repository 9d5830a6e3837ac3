/*
 * Checks the reinforcement against fatigue. For each force row it finds the steel stress at every
 * bar point and tracks the largest and smallest stress per point over all rows. It then compares
 * each layer's widest range with the admissible range. A layer whose range is too wide has its
 * area multiplied by crack_growth_factor, and the whole pass repeats, up to kPasses times, until
 * both layers hold. fatigue_check resets the stress results and then picks one of two paths: the
 * general-section path reads stresses from the kernel with the bar groups scaled to the trial
 * areas, and the parametric path builds a strip section and uses service_strain_state. Failures
 * are reported as a negative marker written into the area of layer 0.
 */
#include "calc/concrete/model/fatigue.h"

#include <algorithm>
#include <cmath>

#include "calc/concrete/kernel/entry.h"
#include "calc/concrete/model/crack_rules.h"
#include "calc/concrete/model/group_queries.h"
#include "calc/concrete/model/kernel_glue.h"
#include "calc/concrete/model/service_check.h"
#include "calc/concrete/model/service_state.h"
#include "calc/concrete/model/strip_resultants.h"
#include "calc/concrete/model/tolerances.h"

namespace calc::concrete::model {

namespace {

// Areas and ranges below this count as zero.
constexpr double kTol = 0.001;
// An area of layer 0 below this value is read as a failure marker, not as an area.
constexpr double kMarker = -0.1;
// Tracker starts from this bound, so the first added stress replaces both ends.
constexpr double kNoLimit = 3.402823466e+38;
constexpr int kPasses = 1000;
constexpr int kMaxPoints = 64;
constexpr int kMaxInnerPoints = 32;  // 32 inner and 32 outer points fill the point arrays
constexpr double kServiceCapacity = 0.995;
// fatigue_check skips the check when both layers together hold less than this.
constexpr double kLittleReinforcement = 0.1;  // cm²

// The largest and the smallest stress of a bar point over the rows of a pass.
struct Tracker {
    double largest = -kNoLimit;
    double smallest = kNoLimit;

    void add(double sigma) {
        largest = std::max(largest, sigma);
        smallest = std::min(smallest, sigma);
    }
    // A tracker that never received a stress gives a hugely negative range.
    double range() const { return largest - smallest; }
};

// The centroid depth below the top edge of a polygon form (cm); 0 when a part has no area.
double centroid_depth(const FatigueRequest& q) {
    const double h = q.h;
    if (q.section_type == kTBeam) {
        const double Aw = (h - q.t_top) * q.b, Af = q.t_top * q.b_top;
        if (Aw <= 0.0 || Af <= 0.0) return 0.0;
        // Computes the centroid height above the bottom edge and subtracts it from h. Example: h =
        // 60, t_top = 20, b = 30, b_top = 100 gives web 1200 and flange 2000. The height is
        // (2000·50 + 1200·20)/3200 = 38.75, so the depth is 21.25 cm.
        return h - (Af * (h - q.t_top + q.t_top / 2.0) + Aw * (h - q.t_top) / 2.0) / (Af + Aw);
    }
    if (q.section_type == kIBeam) {
        const double hw = h - q.t_top - q.t_bottom;
        const double Ab = q.t_bottom * q.b_bottom, Aw = hw * q.b, At = q.t_top * q.b_top;
        if (Ab <= 0.0 || Aw <= 0.0 || At <= 0.0) return 0.0;
        return h - (Ab * q.t_bottom / 2.0 + Aw * (q.t_bottom + hw / 2.0) + At * (q.t_bottom + hw + q.t_top / 2.0)) /
                       (Ab + Aw + At);
    }
    // Every other section type is taken as symmetric about mid-height.
    return h / 2.0;
}

// The bar points of one call: levels (m) and the laws of their steel; on a ring the inner
// points come first.
struct FatiguePoints {
    // Levels are in m and measured from the top edge, since stress_pass takes eps_top at level 0.
    // The law pointers refer into the StripSection, which must outlive these points.
    std::array<double, kMaxPoints> level{};
    std::array<double, kMaxPoints> area{};
    std::array<const SteelLaw*, kMaxPoints> law{};
    std::array<Tracker, kMaxPoints> tracker{};
    std::int32_t count = 0;
    std::int32_t inner = 0;
    bool ring = false;
};

void lay_out_points(const FatigueRequest& q, StripSection& s, FatiguePoints& p) {
    p.ring = q.section_type == kCircleOrRing;
    if (!p.ring) {
        // Converts the centroid depth from cm to m. Point 0 at layer2_level is tied to
        // as_layer[0], and point 1 at layer1_level to as_layer[1].
        s.axis_level = centroid_depth(q) * 0.01;
        p.level[0] = s.layer2_level;
        p.level[1] = s.layer1_level;
        p.law[0] = &s.layer2_steel;
        p.law[1] = &s.layer1_steel;
        p.count = 2;
        return;
    }
    // The inner bar count is derived from both areas and t_top, with kMaxInnerPoints passed as the
    // limit. ring_bar_levels returns the total number of levels it filled.
    p.inner = ring_inner_bar_count(q.as_layer[0], q.as_layer[1], q.t_top, kMaxInnerPoints);
    p.count = ring_bar_levels(s.axis_level, s.ring_radius_1, s.ring_radius_2, p.inner, p.level);
    std::fill(p.law.begin(), p.law.end(), &s.bar_steel);
    s.layer2_level = s.axis_level + s.ring_radius_1;
    s.layer1_level = s.axis_level - s.ring_radius_1;
    s.flags |= kRingBarsPlaced;
}

// Runs again on every pass because layers_hold grows as_layer. Areas go from cm² to m². On a ring
// the inner area is shared evenly by the inner points and the outer area by kRingOuterBars points;
// for example, 12 cm² over 4 inner points gives 0.0003 m² each.
void set_point_areas(const FatigueRequest& q, FatiguePoints& p) {
    const auto& as = q.as_layer;
    if (!p.ring) {
        p.area[0] = as[0] * 0.0001;
        p.area[1] = as[1] * 0.0001;
        return;
    }
    for (std::int32_t k = 0; k < p.count; ++k) {
        const bool inner = k < p.inner;
        p.area[static_cast<std::size_t>(k)] = inner ? as[1] / p.inner * 0.0001 : as[0] / kRingOuterBars * 0.0001;
    }
}

bool has_force(double N, double M) { return std::fabs(N) >= kFltEps || std::fabs(M) >= kFltEps; }

// The stresses of every row at every point; false when a strain state is not found.
bool stress_pass(const FatigueRequest& q, const StripSection& s, FatiguePoints& p) {
    // Trackers restart every pass, because the areas and therefore the stresses change.
    for (std::int32_t k = 0; k < p.count; ++k) p.tracker[static_cast<std::size_t>(k)] = Tracker{};
    set_point_areas(q, p);
    const ExtraLayers layers{p.area.data(), p.level.data(), p.count, 0};
    for (std::int32_t r = 0; r < q.row_count; ++r) {
        const double N = q.n_values[r], M = q.m_values[r];
        // An unloaded row still adds a zero stress, so the range then always includes zero.
        if (!has_force(N, M)) {
            for (std::int32_t k = 0; k < p.count; ++k) p.tracker[static_cast<std::size_t>(k)].add(0.0);
            continue;
        }
        double eps_top = 0.0, eps_bottom = 0.0;
        // A single row without a strain state ends the pass and with it the iteration.
        if (service_strain_state(s, layers, N, M, kServiceCapacity, eps_top, eps_bottom) != kServiceFound) return false;
        for (std::int32_t k = 0; k < p.count; ++k) {
            const auto i = static_cast<std::size_t>(k);
            // Strain varies linearly from eps_top at level 0 to eps_bottom at s.height.
            const double eps = eps_top + (eps_bottom - eps_top) * p.level[i] / s.height;
            p.tracker[i].add(0.001 * law_stress(*p.law[i], eps));
        }
    }
    return true;
}

// The point of [first, end) with the largest range, the first one on ties.
Tracker widest(const FatiguePoints& p, std::int32_t first, std::int32_t end) {
    Tracker best;
    bool found = false;
    for (std::int32_t k = first; k < end; ++k) {
        const Tracker& t = p.tracker[static_cast<std::size_t>(k)];
        // The first point is taken whatever its range, and later points only when strictly wider.
        // An empty span yields a zero tracker.
        if (!found || t.range() > best.range()) best = t;
        found = true;
    }
    return found ? best : Tracker{0.0, 0.0};
}

std::array<Tracker, 2> layer_values(const FatigueRequest& q, const FatiguePoints& p, double yield) {
    // Without a ring, points 0 and 1 map straight onto layers 0 and 1.
    std::array<Tracker, 2> v{p.tracker[0], p.tracker[1]};
    if (p.ring) {
        // On a ring the outer points (inner up to count) govern layer 0 and the inner points
        // govern layer 1. A layer without area reads zero.
        v[0] = q.as_layer[0] > kTol ? widest(p, p.inner, p.count) : Tracker{0.0, 0.0};
        v[1] = q.as_layer[1] > kTol ? widest(p, 0, p.inner) : Tracker{0.0, 0.0};
    }
    for (Tracker& t : v) {
        t.largest = std::clamp(t.largest, -yield, yield);
        t.smallest = std::clamp(t.smallest, -yield, yield);
        // After clamping, a tracker that never received a stress holds largest = -yield below
        // smallest = +yield, and it is zeroed here.
        if (t.largest < t.smallest) t = Tracker{0.0, 0.0};
    }
    return v;
}

// Grows the layers whose range is too wide; true when both keep within the admissible range.
bool layers_hold(FatigueRequest& q, const std::array<Tracker, 2>& v) {
    bool held = true;
    for (std::size_t i = 0; i < 2; ++i) {
        // Absent layers are neither checked nor grown.
        if (q.as_layer[i] < kTol) continue;
        const double range = v[i].range();
        // The required stresses are recorded only for a range above kTol; a flat layer keeps its
        // earlier values.
        if (range > kTol) {
            q.sigma_max_req[i] = v[i].largest;
            q.sigma_min_req[i] = v[i].smallest;
        }
        // Example: a range of 90 against an allowed 70 gives ratio 1.29, and the layer grows by
        // crack_growth_factor(1.29).
        const double ratio = range / q.allowed_range;
        if (ratio <= 1.0) continue;
        q.as_layer[i] *= crack_growth_factor(ratio);
        held = false;
    }
    return held;
}

// Called only on the first pass, so the base values are the stresses of the areas the check
// started with. An absent layer stores zeros.
void keep_base(FatigueRequest& q, const std::array<Tracker, 2>& v) {
    for (std::size_t i = 0; i < 2; ++i) {
        const bool present = q.as_layer[i] >= kTol;
        q.sigma_max_base[i] = present ? v[i].largest : 0.0;
        q.sigma_min_base[i] = present ? v[i].smallest : 0.0;
    }
}

bool nothing_to_check(const FatigueRequest& q) {
    // If so, fatigue_iteration returns with the areas unchanged.
    if (q.as_layer[0] < kFltEps && q.as_layer[1] < kFltEps) return true;
    for (std::int32_t r = 0; r < q.row_count; ++r) {
        if (std::fabs(q.n_values[r]) > kFltEps || std::fabs(q.m_values[r]) > kFltEps) return false;
    }
    return true;
}

void iterate(FatigueRequest& q, const StripSection& s, FatiguePoints& p) {
    // The first steel row's yield stress bounds every stress in layer_values.
    const double yield = q.material->steel_rows[0].betaS;
    for (int pass = 0; pass < kPasses; ++pass) {
        if (!stress_pass(q, s, p)) {
            // A failed strain state and running out of passes each leave their own marker in
            // as_layer[0].
            q.as_layer[0] = kFatigueNotPossible;
            return;
        }
        const std::array<Tracker, 2> v = layer_values(q, p, yield);
        if (pass == 0) keep_base(q, v);
        if (layers_hold(q, v)) return;
    }
    q.as_layer[0] = kFatigueNoConvergence;
}

FatigueRequest request_of(const KorvenState& s, const std::vector<double>& n, const std::vector<double>& m,
                          const LayerValues& As) {
    FatigueRequest q;
    q.row_count = s.row_count;
    // q holds pointers into n and m, so both vectors must outlive every use of q.
    q.n_values = n.data();
    q.m_values = m.data();
    copy_strip_section(s, q);
    q.allowed_range = s.zuldsigma;
    q.as_layer = {As[0], As[1]};
    return q;
}

std::int32_t parametric_fatigue(KorvenState& s, LayerValues& As) {
    const auto count = static_cast<std::size_t>(s.row_count);
    std::vector<double> n(count), m(count);
    for (std::size_t r = 0; r < count; ++r) {
        n[r] = s.rows[r].N;
        m[r] = s.rows[r].M;
    }
    FatigueRequest q = request_of(s, n, m, As);
    fatigue_iteration(q);
    // A marker is passed back through As[0] alone and As[1] keeps its value; the result 1 reports
    // the failure.
    if (q.as_layer[0] < kMarker) {
        As[0] = q.as_layer[0];
        return 1;
    }
    As[0] = q.as_layer[0];
    As[1] = q.as_layer[1];
    for (std::size_t i = 0; i < 2; ++i) {
        // Stresses come back multiplied by 1000, matching the kN/m² that the general path stores.
        s.dsig_max_req[i] = q.sigma_max_req[i] * 1000.0;
        s.dsig_min_req[i] = q.sigma_min_req[i] * 1000.0;
        s.dsig_max_base[i] = q.sigma_max_base[i] * 1000.0;
        s.dsig_min_base[i] = q.sigma_min_base[i] * 1000.0;
    }
    return 0;
}

// The general section: stress trackers per kernel bar point, numbered from the first point of
// layer 0 and sized from the layers' point counts.
struct GeneralFatigue {
    KorvenState& s;
    const ServiceSection& section;
    DriverVectors& v;
    LayerValues& As;
    // Holds one tracker per kernel point from first(0) to end(1). tracker(p) subtracts first(0),
    // so no point number may lie below the first point of layer 0.
    std::vector<Tracker> trackers;
    double yield = 0;  // kN/m²
    double a_top = 0;  // depth term of layer 1 in the uncracked state, cm
    double d = 0;      // depth of layer 0, cm

    std::int32_t first(std::size_t l) const { return section.points.first[l]; }
    std::int32_t end(std::size_t l) const { return section.points.end[l]; }
    Tracker& tracker(std::int32_t p) { return trackers[static_cast<std::size_t>(p - first(0))]; }
};

void scale_bar_groups(GeneralFatigue& g) {
    const double reference[2] = {g.s.layer_area_1, g.s.layer_area_2};
    for (std::size_t i = 0; i < 2; ++i) {
        double f = 1e-06;
        // The scale factor is 0.0001·As over the layer's reference area; As = 12 cm² with
        // reference 0.0012 gives 1. A missing area or reference uses 1e-06 instead.
        if (g.As[i] > kFltEps && reference[i] > kFltEps) f = 0.0001 * g.As[i] / reference[i];
        const GroupSwitch scaled{1, f};
        group_switch_swap((*g.section.groups)[kBottomBarsSlot + i], &scaled);
    }
}

void add_layer_stress(GeneralFatigue& g, std::size_t l, double sigma) {
    for (std::int32_t p = g.first(l); p < g.end(l); ++p) g.tracker(p).add(sigma);
}

// The stresses of one row with forces; 4 when the kernel fails, 1 when no state exists and the
// uncracked section is stretched, else 0.
std::int32_t general_row(GeneralFatigue& g, double N, double M) {
    KorvenState& s = g.s;
    KernelResults& r = g.v.kernel_results;
    // The kernel reads the forces from design_values, which general_pass has set. N and M here
    // feed only the uncracked fallback.
    if (korven_compute_glue(kernel::kModeStrainState, g.v.design_values, r) == 0) return 4;
    const bool found =
        std::fabs(r[kPlaceN]) >= kFltEps || std::fabs(r[kPlaceMY]) >= kFltEps || std::fabs(r[kPlaceMZ]) >= kFltEps;
    if (found) {
        for (std::size_t l = 0; l < 2; ++l) {
            for (std::int32_t p = g.first(l); p < g.end(l); ++p)
                g.tracker(p).add(r[static_cast<std::size_t>(kPlaceFirstStress + p)]);
        }
        // All trackers are clamped to ±yield, not only those of layer points.
        for (Tracker& t : g.trackers) {
            t.largest = std::clamp(t.largest, -g.yield, g.yield);
            t.smallest = std::clamp(t.smallest, -g.yield, g.yield);
        }
        return 0;
    }
    const double Ec = s.material.concrete_rows[0].Ec, Es = s.material.steel_rows[0].Es;
    const double h = s.Q_a[kHeight];
    // When no state is found, the edge strains of the uncracked section are computed from the
    // axial term and the bending term about centroid_depth.
    const double sigma_0 = 0.001 * N / s.Ab, k = M / s.second_moment;
    const double eps_top = (sigma_0 - 0.1 * k * s.centroid_depth) / Ec;
    const double eps_bottom = (sigma_0 + 0.1 * k * (h - s.centroid_depth)) / Ec;
    // A tensile strain of 0.0001 or more at either edge means the uncracked section is stretched,
    // so the check stops with a marker.
    if (eps_top >= 0.0001 || eps_bottom >= 0.0001) {
        g.As[0] = kFatigueNotPossible;
        return 1;
    }
    // Each layer's stress is Es times the strain interpolated at its depth: d for layer 0 and
    // a_top for layer 1.
    add_layer_stress(g, 0, 1000.0 * Es * (eps_top + (eps_bottom - eps_top) * g.d / h));
    add_layer_stress(g, 1, 1000.0 * Es * (eps_top + (eps_bottom - eps_top) * g.a_top / h));
    return 0;
}

// One pass over the rows; a positive result ends the check.
std::int32_t general_pass(GeneralFatigue& g) {
    std::fill(g.trackers.begin(), g.trackers.end(), Tracker{});
    // The bar groups are rescaled to the current areas before every pass.
    scale_bar_groups(g);
    for (std::int32_t r = 0; r < g.s.row_count; ++r) {
        const ForceRow& F = g.s.rows[static_cast<std::size_t>(r)];
        g.v.design_values[0] = F.N;
        g.v.design_values[1] = F.M;
        // Rows with both forces below kTol skip the kernel and add a zero stress to every tracker.
        if (std::fabs(F.N) < kTol && std::fabs(F.M) < kTol) {
            for (Tracker& t : g.trackers) t.add(0.0);
            continue;
        }
        const std::int32_t result = general_row(g, F.N, F.M);
        // A kernel failure with a marker already in As[0] gives 1. Any other non-zero result is
        // returned unchanged.
        if (result == 4 && g.As[0] < kMarker) return 1;
        if (result != 0) return result;
    }
    for (Tracker& t : g.trackers) {
        // A tracker still at its clamped start values had no stress in this pass, so it is set to
        // zero.
        if (t.largest < t.smallest - kTol) t = Tracker{0.0, 0.0};
    }
    return 0;
}

// Grows the layers whose widest range is too wide; true when both hold.
bool general_layers_hold(GeneralFatigue& g, bool first_pass) {
    KorvenState& s = g.s;
    bool held = true;
    for (std::size_t l = 0; l < 2; ++l) {
        if (g.As[l] < kTol) {
            // On the first pass an absent layer has its base stresses zeroed, so the start values
            // from fatigue_check do not remain.
            if (first_pass) s.dsig_max_base[l] = s.dsig_min_base[l] = 0.0;
            continue;
        }
        double range = 0.0;
        bool found = false;
        for (std::int32_t p = g.first(l); p < g.end(l); ++p) {
            const Tracker& t = g.tracker(p);
            // The first point of the layer is always taken, and later points only when their range
            // is strictly wider.
            if (found && !(t.range() > range)) continue;
            found = true;
            range = t.range();
            if (range > kTol) {
                s.dsig_max_req[l] = t.largest;
                s.dsig_min_req[l] = t.smallest;
            }
        }
        if (first_pass) {
            // After fatigue_check's reset to ∓kNoLimit, the first pass gives the base values
            // exactly the widest point's stresses.
            s.dsig_max_base[l] = std::max(s.dsig_max_base[l], s.dsig_max_req[l]);
            s.dsig_min_base[l] = std::min(s.dsig_min_base[l], s.dsig_min_req[l]);
        }
        // Ranges here are in kN/m², so the admissible range is scaled by 1000.
        const double ratio = range / (1000.0 * s.zuldsigma);
        if (ratio <= 1.0) continue;
        g.As[l] *= crack_growth_factor(ratio);
        held = false;
    }
    return held;
}

std::int32_t general_fatigue(KorvenState& s, const ServiceSection& section, LayerValues& As, DriverVectors& v) {
    if (section.groups == nullptr) {
        As[0] = kFatigueNotPossible;
        return 1;
    }
    GeneralFatigue g{s, section, v, As, {}};
    // The trackers span from the first point of layer 0 to the end of layer 1, and never fewer
    // than none.
    const std::int32_t points = std::max(0, section.points.end[1] - section.points.first[0]);
    g.trackers.assign(static_cast<std::size_t>(points), Tracker{});
    g.yield = 1000.0 * s.material.steel_rows[0].betaS;
    // A ring also uses the bottom-layer distance for its top layer. d is the depth of layer 0
    // below the top edge.
    g.a_top = s.section_type == kCircleOrRing ? s.hs[kBottomLayerDistance] : s.hs[kTopLayerDistance];
    g.d = s.Q_a[kHeight] - s.hs[kBottomLayerDistance];
    GroupSlots& slots = *section.groups;
    // The concrete and hole groups are switched to the design law once, before all passes.
    group_switch_swap(slots[kConcreteSlot], &switch_design);
    group_switch_swap(slots[kHoleSlot], &switch_design);
    for (int pass = 0; pass < kPasses; ++pass) {
        const std::int32_t result = general_pass(g);
        if (result != 0) return result;
        // Layers that hold still give 1 when a marker stands in As[0].
        if (general_layers_hold(g, pass == 0)) return As[0] < kMarker ? 1 : 0;
    }
    As[0] = kFatigueNoConvergence;
    return 1;
}

}  // namespace

// May return null; fatigue_iteration then marks the check as not possible.
std::unique_ptr<StripSection> build_fatigue_section(const FatigueRequest& q) {
    return build_shape_section({q.section_type, q.b, q.h, q.b_top, q.t_top, q.b_bottom, q.t_bottom}, q.a_top,
                               q.a_bottom, *q.material);
}

void fatigue_iteration(FatigueRequest& q) {
    // All four stress results are zeroed first, so every early return leaves them at zero.
    q.sigma_max_req = q.sigma_min_req = q.sigma_max_base = q.sigma_min_base = {0.0, 0.0};
    if (nothing_to_check(q)) return;
    if (q.row_count < 2) {
        q.as_layer[0] = kFatigueTooFewRows;
        return;
    }
    // The section owns the steel laws that the points refer to, so it stays alive for the whole
    // iteration.
    const std::unique_ptr<StripSection> section = build_fatigue_section(q);
    if (!section) {
        q.as_layer[0] = kFatigueNotPossible;
        return;
    }
    FatiguePoints points;
    lay_out_points(q, *section, points);
    iterate(q, *section, points);
}

std::int32_t fatigue_check(KorvenState& s, const ServiceSection& section, std::int32_t /*layer_count*/, LayerValues& As,
                           DriverVectors& vectors) {
    for (std::size_t i = 0; i < 2; ++i) {
        // The base stresses start at the extreme bounds so that the general path's first pass can
        // take them by max and min.
        s.dsig_max_base[i] = -kNoLimit;
        s.dsig_min_base[i] = kNoLimit;
        s.dsig_max_req[i] = s.dsig_min_req[i] = 0.0;
    }
    // Less than kLittleReinforcement in total returns 0 and changes nothing in the areas.
    if (As[0] + As[1] < kLittleReinforcement) return 0;
    if (s.row_count < 2) {
        // Too few rows sets the marker in As[0] but still returns 0.
        As[0] = kFatigueTooFewRows;
        return 0;
    }
    // The general-section flag in korven_globals selects the kernel path; otherwise the parametric
    // path runs.
    return korven_globals().korven_general_section == 1 ? general_fatigue(s, section, As, vectors)
                                                        : parametric_fatigue(s, As);
}

}  // namespace calc::concrete::model
