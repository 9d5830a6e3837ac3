/*
 * Checks a reinforced section in service. It finds the strain state under the request's n and m
 * and derives steel stresses. The mode then yields a steel strain, a limiting diameter from the
 * table, or a diameter after Heft 400 or Noakowski, compared with the admissible value the request
 * brings in check_value. A layer that fails has its area raised and the loop repeats up to 1000
 * times; markers in as_layer[0] report impossible or non-converging checks. Unless k0 is
 * kNoRestraint or above, the minimum reinforcement follows last.
 */
#include "calc/concrete/model/service_check.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "calc/concrete/model/service_state.h"
#include "calc/concrete/model/strip_resultants.h"
#include "calc/concrete/model/tolerances.h"

namespace calc::concrete::model {

namespace {

constexpr double kTol = 0.001;
// kServiceCapacity goes to every strain-state search; a value of as_layer[0] below kMarker means a
// marker was set; kNoLimit, the largest float, stands in for an eccentricity when n·h is close to
// zero.
constexpr int kIterations = 1000;
constexpr int kMaxInnerBars = 31;  // 32 outer and 31 inner depths fill the depth table
constexpr int kMaxDepths = 63;
constexpr double kServiceCapacity = 0.995;
constexpr double kMarker = -0.1;
constexpr double kNoLimit = 3.402823466e+38;
// The tensile strength formulas take the nominal strength at least at this value (MN/m²).
constexpr double kLowestStrength = 35.0;

double pi() { return 4.0 * std::atan(1.0); }

// h_eq is the height the crack formulas use; a circle or ring gets the side of the square of equal
// area, e.g. r = 30 gives about 53.2.
struct ShapeValues {
    double Ac = 0, I = 0, z_top = 0, z_bottom = 0, h_eq = 0, depth = 0, b_eq = 0;
    double r = 0, ri = 0;  // circle or ring
};

struct Part {
    double area, level, own;  // level of the centroid above the bottom edge
};

void stacked_parts(ShapeValues& v, std::initializer_list<Part> parts, double h) {
    double sum_a = 0.0, sum_az = 0.0;
    for (const Part& p : parts) {
        if (p.area <= 0.0) return;  // zero section values
        sum_a += p.area;
        sum_az += p.area * p.level;
    }
    const double zs = sum_az / sum_a;
    double i = 0.0;
    for (const Part& p : parts) i += p.own + p.area * (p.level - zs) * (p.level - zs);
    v.Ac = sum_a;
    v.I = i;
    v.z_top = h - zs;
}

ShapeValues shape_values(const ServiceCheckRequest& q) {
    ShapeValues v;
    const double h = q.h, b = q.b;
    v.h_eq = h;
    v.depth = h;
    switch (q.section_type) {
        case kRectangle:
            v.Ac = b * h;
            v.I = b * h * h * h / 12.0;
            v.z_top = h / 2.0;
            break;
        case kTBeam: {
            const double hw = h - q.t_top;
            stacked_parts(v,
                          {{b * hw, hw / 2.0, b * hw * hw * hw / 12.0},
                           {q.b_top * q.t_top, hw + q.t_top / 2.0, q.b_top * std::pow(q.t_top, 3.0) / 12.0}},
                          h);
            break;
        }
        case kIBeam: {
            const double hw = h - q.t_top - q.t_bottom;
            stacked_parts(
                v,
                {{q.b_bottom * q.t_bottom, q.t_bottom / 2.0, q.b_bottom * std::pow(q.t_bottom, 3.0) / 12.0},
                 {b * hw, q.t_bottom + hw / 2.0, b * hw * hw * hw / 12.0},
                 {q.b_top * q.t_top, q.t_bottom + hw + q.t_top / 2.0, q.b_top * std::pow(q.t_top, 3.0) / 12.0}},
                h);
            break;
        }
        // Every other section type is a circle: h is its radius and t_top its inner radius, zero
        // for a solid one.
        default: {
            v.r = h;
            v.ri = q.t_top >= kTol ? q.t_top : 0.0;
            v.Ac = pi() * (v.r * v.r - v.ri * v.ri);
            v.I = pi() * (std::pow(v.r, 4.0) - std::pow(v.ri, 4.0)) / 4.0;
            v.z_top = v.r;
            v.h_eq = v.b_eq = std::sqrt(pi() * v.r * v.r);
            v.depth = 2.0 * v.r;
            break;
        }
    }
    v.z_bottom = v.depth - v.z_top;
    return v;
}

FlangedShape flanged(const ServiceCheckRequest& q) {
    return {q.section_type, q.b, q.h, q.b_top, q.t_top, q.b_bottom, q.t_bottom};
}

// What the crack zone of one iteration hands to the crack-width modes, carried over to the next
// iteration where a strain case leaves a side alone.
struct CrackZone {
    // The defaults hold until a strain case sets the coefficients; Heft 400 sets 0.5 or 0,
    // Noakowski the eccentricity.
    std::array<double, 2> zone_coef{0.4, 0.4};
    std::array<double, 2> a_eff{};  // cm²
    double tension_factor = 1.0;    // 2 once a ring was stretched all over
};

// The working values of one call.
struct ServiceCall {
    ServiceCheckRequest& q;
    ShapeValues shape;
    std::array<double, 2> limit{};
    std::int32_t row = 0;
    double fy = 0, Es = 0, Ec = 0;
    double betaWN = 0;
    double beta = 0;  // strength of the tensile strength formulas
    double k = 0;     // size factor
    double d = 0;     // effective depth, cm
    StripSection* section = nullptr;
    std::array<double, kMaxDepths> depth{};
    std::array<double, kMaxDepths + 1> area{};
    std::int32_t layer_count = 0;
    std::int32_t inner_count = 0;
    double eps_top = 0, eps_bottom = 0;
    std::array<double, 2> eps_layer{};
    std::array<double, 2> as_eff{};
    CrackZone zone;

    ServiceCall(ServiceCheckRequest& request, const ShapeValues& values) : q(request), shape(values) {}
    bool ring() const { return q.section_type == kCircleOrRing; }
    // A ring is checked by its outer bars.
    std::size_t checked_layers() const { return ring() ? 1 : 2; }
    // Linear strain between the edges over the strip height: z = 0 gives eps_top, z = height gives
    // eps_bottom.
    double eps_at(double z) const { return eps_top + (eps_bottom - eps_top) / section->height * z; }
};

// Two-layer sections take the two layer levels of the strip section. A ring gets up to 31 inner
// bars by its areas and inner radius, then levels for all bars, and its layer levels are set at
// the axis ± the first radius.
void lay_out_bars(ServiceCall& c) {
    StripSection& s = *c.section;
    if (!c.ring()) {
        c.depth[0] = s.layer2_level;
        c.depth[1] = s.layer1_level;
        c.inner_count = 1;
        c.layer_count = 2;
        return;
    }
    const auto& as = c.q.as_layer;
    c.inner_count = ring_inner_bar_count(as[0], as[1], c.shape.ri, kMaxInnerBars);
    c.layer_count = ring_bar_levels(s.axis_level, s.ring_radius_1, s.ring_radius_2, c.inner_count, c.depth);
    s.layer2_level = s.axis_level + s.ring_radius_1;
    s.layer1_level = s.axis_level - s.ring_radius_1;
    s.flags |= kRingBarsPlaced;
}

// Areas go from cm² to m². A ring fills inner bars first with equal shares of as[1], then the
// outer bars with shares of as[0].
void set_bar_areas(ServiceCall& c) {
    const auto& as = c.q.as_layer;
    if (!c.ring()) {
        c.area[0] = as[0] * 0.0001;
        c.area[1] = as[1] * 0.0001;
        return;
    }
    std::int32_t k = 0;
    for (std::int32_t i = 0; i < c.inner_count; ++i)
        c.area[static_cast<std::size_t>(k++)] = as[1] / c.inner_count * 0.0001;
    for (int i = 0; i < kRingOuterBars; ++i) c.area[static_cast<std::size_t>(k++)] = as[0] / kRingOuterBars * 0.0001;
}

bool solve_strains(ServiceCall& c) {
    const ExtraLayers layers{c.area.data(), c.depth.data(), c.layer_count, 0};
    return service_strain_state(*c.section, layers, c.q.n, c.q.m, kServiceCapacity, c.eps_top, c.eps_bottom) ==
           kServiceFound;
}

// A small moment on a section reinforced on one side only may find no state with its sign.
bool reverse_moment_helps(const ServiceCall& c) {
    const auto& as = c.q.as_layer;
    const double m = c.q.m, h_eq = c.shape.h_eq;
    if (as[0] < kFltEps && m > kFltEps && 100.0 * m / h_eq < 0.1) return true;
    return !c.ring() && as[1] < kFltEps && m < -kFltEps && 100.0 * m / h_eq > -0.1;
}

// Only stretched layers with area carry stress; in a stress-based mode a stress above fy is
// replaced by the steel law's, scaled by 0.001.
void two_layer_stresses(ServiceCall& c) {
    const SteelLaw* laws[2] = {&c.section->layer2_steel, &c.section->layer1_steel};
    for (std::size_t i = 0; i < 2; ++i) {
        c.eps_layer[i] = c.eps_at(c.depth[i]);
        double sigma = 0.0;
        if (c.q.as_layer[i] > kTol && c.eps_layer[i] > 0.0) {
            sigma = c.Es * c.eps_layer[i];
            if (c.q.modus >= 1 && sigma > c.fy) sigma = law_stress(*laws[i], c.eps_layer[i]) * 0.001;
        }
        c.q.sigma_s[i] = sigma;
    }
}

// Only the outer bars count. eps_layer takes the deepest and shallowest bar strains, and the
// stress is the strain weighted by lever e over the stretched bars. When all are stretched or the
// levers cancel, the largest strain decides and as_eff keeps the full area.
void ring_stresses(ServiceCall& c) {
    double deepest = -1e100, shallowest = 1e100;
    double sum_eps = 0.0, sum_e = 0.0, sum_eps_e = 0.0, largest = 0.0;
    int stretched = 0;
    for (std::int32_t k = c.inner_count; k < c.layer_count; ++k) {
        const double z = c.depth[static_cast<std::size_t>(k)];
        const double eps = c.eps_at(z);
        if (z > deepest) {
            deepest = z;
            c.eps_layer[0] = eps;
        }
        if (z < shallowest) {
            shallowest = z;
            c.eps_layer[1] = eps;
        }
        if (eps > 0.0) {
            ++stretched;
            largest = std::max(largest, eps);
            const double e = 100.0 * z - c.shape.r;
            sum_eps += eps;
            sum_e += e;
            sum_eps_e += eps * e;
        }
    }
    if (sum_eps <= 0.0) return;
    if (stretched == kRingOuterBars || std::fabs(sum_e) < kFltEps) {
        c.q.sigma_s[0] = largest * c.Es;
        return;
    }
    c.q.sigma_s[0] = sum_eps_e / sum_e * c.Es;
    c.as_eff[0] = sum_e * (c.q.as_layer[0] / kRingOuterBars) / (c.shape.h_eq / 2.0 - c.q.a_bottom);
}

// The stress state of one iteration; false when no strain state exists.
bool stress_state(ServiceCall& c) {
    ServiceCheckRequest& q = c.q;
    c.eps_top = c.eps_bottom = 0.0;
    c.eps_layer = {0.0, 0.0};
    q.sigma_s = {0.0, 0.0};
    c.as_eff = q.as_layer;
    const ShapeValues& v = c.shape;
    if (q.as_layer[0] < kFltEps && q.as_layer[1] < kFltEps) {
        // Uncracked and linear.
        const double top = 10.0 * q.n / v.Ac - 1000.0 * q.m / v.I * v.z_top;
        const double bottom = 10.0 * q.n / v.Ac + 1000.0 * q.m / v.I * v.z_bottom;
        q.sigma_s = {bottom, top};
        c.eps_top = top / c.Ec;
        c.eps_bottom = bottom / c.Ec;
        return true;
    }
    set_bar_areas(c);
    if (!solve_strains(c)) {
        if (!reverse_moment_helps(c)) return false;
        q.m = -q.m;
        if (!solve_strains(c)) return false;
    }
    if (c.ring()) {
        ring_stresses(c);
    } else {
        two_layer_stresses(c);
    }
    // No steel stress is reported above fy.
    for (double& s : q.sigma_s) s = std::min(s, c.fy);
    return true;
}

enum class StrainCase { kBottomStretched, kTopStretched, kAllStretched, kOther };

// Tension reaches the bottom layer with a compressed top, or the top layer with a compressed
// bottom, or both edges; anything else counts as kOther.
StrainCase strain_case(const ServiceCall& c) {
    if (c.eps_top < 0.0 && c.eps_layer[0] > 0.0) return StrainCase::kBottomStretched;
    if (c.eps_layer[1] > 0.0 && c.eps_bottom < 0.0) return StrainCase::kTopStretched;
    if (std::min(c.eps_top, c.eps_bottom) >= 0.0) return StrainCase::kAllStretched;
    return StrainCase::kOther;
}

// The moment over the normal force times the height, as the method after Noakowski takes it.
double eccentricity(const ServiceCall& c) {
    if (std::fabs(c.q.m) < kTol) return 0.0;
    const double lever = c.q.n * c.shape.h_eq * 0.01;
    return std::fabs(lever) <= kFltEps ? kNoLimit : c.q.m / lever;
}

// Heft 400 takes the compression depth x = eps_c/(eps_c - eps_s)·d (-0.001 and 0.002 with d = 45
// give 15) and a tension zone of (h - x)/3, with coefficient 0.5 only on a stretched edge.
// Noakowski uses the eccentricity there; other modes change nothing.
void one_side_stretched(ServiceCall& c) {
    const ServiceCheckRequest& q = c.q;
    CrackZone& z = c.zone;
    if (q.modus == kCrackWidthHeft400) {
        const double eps_c = std::min(c.eps_top, c.eps_bottom);
        const double eps_s = std::max(c.eps_layer[1], c.eps_layer[0]);
        const double depth = c.ring() ? c.shape.h_eq - q.a_bottom : c.d;
        const double x = eps_c / (eps_c - eps_s) * depth;
        if (c.ring()) {
            const double h_t = (c.shape.h_eq - x) / 3.0;
            z.a_eff[0] = c.shape.b_eq * std::min(2.5 * q.a_bottom, h_t);
        } else {
            z.a_eff = effective_tension_areas(flanged(q), q.a_bottom, q.a_top, (q.h - x) / 3.0);
        }
        z.zone_coef[1] = c.eps_top > 0.0 ? 0.5 : 0.0;
        z.zone_coef[0] = c.eps_bottom > 0.0 ? 0.5 : 0.0;
    } else if (q.modus == kCrackWidthNoakowski) {
        const double e = eccentricity(c);
        z.zone_coef[1] = c.eps_top > 0.0 ? e : 0.0;
        z.zone_coef[0] = c.eps_bottom > 0.0 ? e : 0.0;
    }
}

// Once a ring has been stretched all over, its tension factor stays 2 for the rest of the call,
// since the zone is carried over.
void all_stretched(ServiceCall& c) {
    const ServiceCheckRequest& q = c.q;
    CrackZone& z = c.zone;
    if (c.ring()) z.tension_factor = 2.0;
    const double coef = q.modus == kCrackWidthNoakowski ? eccentricity(c) : 1.0;
    z.zone_coef = {coef, coef};
    if (q.modus != kCrackWidthHeft400) return;
    if (c.ring()) {
        const ShapeValues& v = c.shape;
        z.a_eff[0] = std::min(ring_tension_area(v.r, v.ri, q.a_bottom, q.a_top, v.r - v.ri), v.Ac);
    } else {
        z.a_eff = effective_tension_areas(flanged(q), q.a_bottom, q.a_top, q.h / 2.0);
    }
}

void crack_zone(ServiceCall& c) {
    switch (strain_case(c)) {
        case StrainCase::kBottomStretched:
        case StrainCase::kTopStretched: one_side_stretched(c); break;
        case StrainCase::kAllStretched: all_stretched(c); break;
        // Without a usable zone heft400_values skips the layers, so their last values stay.
        case StrainCase::kOther: c.zone.a_eff = {0.0, 0.0}; break;
    }
}

double distance_factor(const ServiceCall& c, std::size_t i) {
    const double a = i == 0 ? c.q.a_bottom : c.q.a_top;
    return bar_distance_factor(c.ring(), c.shape.h_eq, c.shape.r, a, c.q.a_bottom);
}

// The limiting diameter of layer i from the table; false when even the table's lowest stress
// does not admit the layer's bars.
bool table_values(ServiceCall& c, std::size_t i) {
    ServiceCheckRequest& q = c.q;
    if (q.sigma_s[i] < kFltEps) {
        q.check_value[i] = 0.0;
        return true;
    }
    if (q.sigma_s[i] > 0.8 * c.fy) q.sigma_s[i] = 0.8 * c.fy;
    const TableDiameter t = table_diameter(c.row, q.sigma_s[i]);
    q.check_value[i] = t.diameter;
    q.spacing[i] = t.spacing;
    if (t.beyond_table && t.diameter < c.limit[i]) return false;
    q.check_value[i] = std::clamp(q.check_value[i] * distance_factor(c, i), 1.0, 99.0);
    return true;
}

void heft400_values(ServiceCall& c) {
    ServiceCheckRequest& q = c.q;
    // Tensile strength from β^(2/3): β = 35 gives about 10.7, times 0.3 about 3.2 with k and kzt
    // at 1.
    const double fct = std::pow(c.beta, 2.0 / 3.0) * 0.3 * c.k * q.kzt;
    for (std::size_t i = 0; i < c.checked_layers(); ++i) {
        const double rho = c.as_eff[i] / c.shape.Ac;
        const double zone = c.zone.zone_coef[i];
        if (q.sigma_s[i] < kTol || zone < kTol) {
            q.check_value[i] = 0.0;
            continue;
        }
        // No value in this state: the last one stays.
        if (rho <= kFltEps || c.zone.a_eff[i] <= kTol) continue;
        const Heft400Layer layer{
            q.sigma_s[i], rho, c.shape.Ac / c.zone.a_eff[i], zone, fct, c.zone.tension_factor, q.k0, q.verbund,
            q.wcal,       c.Es};
        q.check_value[i] = heft400_diameter(layer).diameter;
    }
}

void noakowski_values(ServiceCall& c) {
    ServiceCheckRequest& q = c.q;
    for (std::size_t i = 0; i < c.checked_layers(); ++i) {
        if (q.sigma_s[i] < kFltEps) {
            q.check_value[i] = 0.0;
            continue;
        }
        const NoakowskiLayer layer{q.sigma_s[i],
                                   c.as_eff[i] / c.shape.Ac,
                                   c.zone.zone_coef[i],
                                   c.shape.h_eq,
                                   c.betaWN,
                                   q.kzt,
                                   c.zone.tension_factor,
                                   q.k0,
                                   q.verbund,
                                   q.wcal,
                                   c.Es};
        // When no diameter comes back the layer keeps its previous value.
        if (const std::optional<double> d = noakowski_diameter(layer)) q.check_value[i] = *d;
    }
}

// The value of the mode per layer; false ends the check as not possible.
bool evaluate_mode(ServiceCall& c) {
    ServiceCheckRequest& q = c.q;
    switch (q.modus) {
        case kSteelStrainMode:
            for (std::size_t i = 0; i < 2; ++i)
                q.check_value[i] = q.sigma_s[i] >= kFltEps ? q.sigma_s[i] / c.Es * 1000.0 : 0.0;
            return true;
        case kBarDiameterMode: return table_values(c, 0) && table_values(c, 1);
        case kCrackWidthHeft400: heft400_values(c); return true;
        case kCrackWidthNoakowski: noakowski_values(c); return true;
        default: return true;
    }
}

enum class LayerTest { kPass, kRaise, kFail };

// The strain mode fails a layer when its strain exceeds the limit; the diameter modes fail it when
// the admissible diameter is below the bars. A ratio above 1 raises the area by
// crack_growth_factor and asks for another iteration; a diameter below 1 ends the check.
LayerTest test_layer(ServiceCall& c, std::size_t i) {
    ServiceCheckRequest& q = c.q;
    if (q.as_layer[i] < kTol || q.check_value[i] <= kTol) return LayerTest::kPass;
    // An admissible strain of 0 asks for no check of the layer.
    if (q.modus == kSteelStrainMode && c.limit[i] < kTol) return LayerTest::kPass;
    double ratio = 0.0;
    if (q.modus == kSteelStrainMode) {
        ratio = q.check_value[i] / c.limit[i];
    } else {
        if (q.check_value[i] < 1.0) return LayerTest::kFail;
        ratio = c.limit[i] / q.check_value[i];
    }
    if (ratio <= 1.0) return LayerTest::kPass;
    q.as_layer[i] *= crack_growth_factor(ratio);
    return LayerTest::kRaise;
}

// Both layers, or for a ring the layer that carries its bars, pass; false ends the check.
bool layers_pass(ServiceCall& c, bool& passed) {
    std::size_t first = 0, last = 1;
    // A ring tests one layer only: layer 0, or layer 1 when layer 0 has no area.
    if (c.ring()) first = last = c.q.as_layer[0] < kTol ? 1 : 0;
    passed = true;
    for (std::size_t i = first; i <= last; ++i) {
        const LayerTest t = test_layer(c, i);
        if (t == LayerTest::kFail) return false;
        if (t == LayerTest::kRaise) passed = false;
    }
    return true;
}

// Each round rebuilds the stresses from the areas raised in the round before; 1000 rounds without
// passing leave the non-convergence marker.
void iterate(ServiceCall& c) {
    ServiceCheckRequest& q = c.q;
    for (int it = 0; it < kIterations; ++it) {
        bool passed = false;
        if (!stress_state(c)) {
            q.as_layer[0] = kCheckNotPossible;
            return;
        }
        crack_zone(c);
        if (!evaluate_mode(c) || !layers_pass(c, passed)) {
            q.as_layer[0] = kCheckNotPossible;
            return;
        }
        if (passed) return;
    }
    q.as_layer[0] = kCheckNoConvergence;
}

// Minimum reinforcement ratios and tension zones per side, by the method of the mode.
struct MinimumSides {
    std::array<double, 2> ratio{};
    std::array<double, 2> act{};
};

// The centric case gives a ring its whole area and other sections half per side; bending takes the
// zones below and above the centroid. A side with an admissible value of 0 gets no minimum.
void minimum_by_table(const ServiceCall& c, MinimumSides& m) {
    const ServiceCheckRequest& q = c.q;
    const ShapeValues& v = c.shape;
    const double fct = 0.25 * q.kzt * std::pow(c.beta, 2.0 / 3.0);
    const double zt = v.z_top, zb = v.h_eq - v.z_top;
    if (q.k0 == kCentricRestraint) {
        m.act.fill(c.ring() ? v.Ac : v.Ac / 2.0);
    } else if (c.ring()) {
        m.act[0] = circle_tension_zone(v.r, zb, zt);
    } else {
        m.act = bending_tension_zones(flanged(q), zb, zt);
    }
    for (std::size_t i = 0; i < c.checked_layers(); ++i) {
        if (c.limit[i] < kTol) {
            m.act[i] = 0.0;
            continue;
        }
        m.ratio[i] = minimum_ratio_by_table(c.limit[i], fct, distance_factor(c, i), c.row, q.k0, 0.8 * c.fy);
    }
}

// Heft 400's effective tension areas: half the height for two-layer sections, half the wall for a
// ring.
std::array<double, 2> minimum_tension_areas(const ServiceCall& c) {
    const ServiceCheckRequest& q = c.q;
    const ShapeValues& v = c.shape;
    if (!c.ring()) return effective_tension_areas(flanged(q), q.a_bottom, q.a_top, q.h / 2.0);
    const double band = (v.r - v.ri) / 2.0;
    if (q.k0 == kCentricRestraint) return {ring_tension_area(v.r, v.ri, q.a_bottom, q.a_top, band), 0.0};
    return {v.b_eq * std::min(2.5 * q.a_bottom, band), 0.0};
}

void minimum_by_heft400(const ServiceCall& c, MinimumSides& m) {
    const ServiceCheckRequest& q = c.q;
    const std::array<double, 2> a_eff = minimum_tension_areas(c);
    const double fct = q.kzt * c.k * 0.3 * std::pow(c.beta, 2.0 / 3.0);
    m.act.fill(c.shape.Ac);
    for (std::size_t i = 0; i < c.checked_layers(); ++i) {
        if (c.limit[i] < kTol) {
            m.act[i] = 0.0;
            continue;
        }
        m.ratio[i] =
            minimum_ratio_heft400(c.limit[i], fct, c.k, a_eff[i], c.shape.Ac, q.k0, q.verbund, q.wcal, c.Es, c.fy);
    }
}

void minimum_by_noakowski(const ServiceCall& c, MinimumSides& m) {
    const ServiceCheckRequest& q = c.q;
    m.act.fill(c.shape.Ac);
    for (std::size_t i = 0; i < c.checked_layers(); ++i) {
        if (c.limit[i] < kTol) {
            m.act[i] = 0.0;
            continue;
        }
        m.ratio[i] =
            minimum_ratio_noakowski(c.limit[i], c.shape.h_eq, c.betaWN, q.kzt, q.k0, q.verbund, q.wcal, c.Es, c.ring());
    }
}

void minimum_reinforcement(ServiceCall& c) {
    MinimumSides m;
    switch (c.q.modus) {
        case kBarDiameterMode: minimum_by_table(c, m); break;
        case kCrackWidthHeft400: minimum_by_heft400(c, m); break;
        case kCrackWidthNoakowski: minimum_by_noakowski(c, m); break;
        default: break;
    }
    // Ratio times zone per side; the steel strain mode and unknown modes leave both at 0.
    for (std::size_t i = 0; i < 2; ++i) c.q.as_min[i] = m.act[i] > kTol ? m.ratio[i] * m.act[i] : 0.0;
}

bool crack_width_mode(std::int32_t modus) { return modus == kCrackWidthHeft400 || modus == kCrackWidthNoakowski; }

// check_value brings the admissible values in and is cleared for the results. β is at least 35
// except for Noakowski, and d is measured from the tension side by the sign of m.
ServiceCall start_call(ServiceCheckRequest& q) {
    ServiceCall c(q, shape_values(q));
    c.limit = q.check_value;
    q.check_value = {0.0, 0.0};
    q.as_min = {0.0, 0.0};
    q.sigma_s = {0.0, 0.0};
    c.row = crack_table_row(q.zeile);
    c.fy = q.material->steel_rows[0].betaS;
    c.Es = q.material->steel_rows[0].Es;
    c.Ec = q.material->concrete_rows[0].Ec;
    c.betaWN = q.material->concrete_rows[0].betaWN;
    c.beta = q.modus == kCrackWidthNoakowski ? c.betaWN : std::max(c.betaWN, kLowestStrength);
    c.k = crack_size_factor(c.shape.h_eq);
    c.d = c.shape.h_eq - (q.m < 0.0 ? q.a_top : q.a_bottom);
    return c;
}

}  // namespace

std::unique_ptr<StripSection> build_shape_section(const FlangedShape& shape, double a_top, double a_bottom,
                                                  const MaterialPart& material) {
    // A failed allocation returns null, and the caller marks the check as not possible.
    std::unique_ptr<StripSection> section(new (std::nothrow) StripSection{});
    if (!section) return nullptr;
    init_strip_section(*section, shape.section_type, shape.h, shape.b, shape.t_top, shape.b_top, shape.t_bottom,
                       shape.b_bottom, a_top, a_bottom, -1.0, material);
    return section;
}

std::unique_ptr<StripSection> build_request_section(const ServiceCheckRequest& q) {
    return build_shape_section(flanged(q), q.a_top, q.a_bottom, *q.material);
}

// Returns 1 with a marker in as_layer[0], else 0. Only a positive n or a moment of at least the
// tolerance starts the iteration, so compression without moment goes straight to the minimum
// reinforcement. The section lives only for the iteration.
std::int32_t korven_service_check(std::int32_t /*code*/, ServiceCheckRequest& q) {
    ServiceCall c = start_call(q);
    // A section without area or stiffness, or a crack width of 0, admits no check.
    if (c.shape.Ac <= 0.0 || c.shape.I <= 0.0 || (crack_width_mode(q.modus) && q.wcal < kTol)) {
        q.as_layer[0] = kCheckNotPossible;
        return 1;
    }
    if (q.n >= kTol || std::fabs(q.m) >= kTol) {
        const std::unique_ptr<StripSection> section = build_request_section(q);
        if (!section) {
            q.as_layer[0] = kCheckNotPossible;
            return 1;
        }
        c.section = section.get();
        // A two-layer section puts its axis at the centroid, taken from the top in m.
        if (!c.ring()) section->axis_level = c.shape.z_top * 0.01;
        lay_out_bars(c);
        iterate(c);
        if (q.as_layer[0] < kMarker) return 1;
    }
    if (q.k0 >= kNoRestraint) return 0;
    // A kzt of 0 is taken as 1 for the minimum reinforcement.
    if (q.kzt < kTol) q.kzt = 1.0;
    minimum_reinforcement(c);
    return 0;
}

}  // namespace calc::concrete::model
