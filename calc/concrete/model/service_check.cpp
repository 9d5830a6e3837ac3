#include "calc/concrete/model/service_check.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "calc/concrete/model/service_state.h"
#include "calc/concrete/model/strip_resultants.h"

namespace calc::concrete::model {

namespace {

constexpr double kFltEps = 1.192092896e-07;
constexpr double kTol = 0.001;
constexpr int kIterations = 1000;
constexpr int kOuterBars = 32;
constexpr int kMaxInnerBars = 31;  // 32 outer and 31 inner depths fill the depth table
constexpr int kMaxDepths = 63;
constexpr double kServiceCapacity = 0.995;
constexpr double kMarker = -0.1;

// The crack-control tables of the bar-diameter mode: stresses (MN/m²), limiting diameters (mm)
// and admissible spacings (cm) per environment row.
constexpr std::array<double, 8> kTableStress = {500, 450, 400, 350, 280, 240, 200, 160};
constexpr std::array<std::array<double, 8>, 4> kTableDiameter = {{
    {6, 8, 10, 16, 25, 28, 36, 36.01},
    {0, 3, 5, 8, 12, 16, 20, 28},
    {0, 0, 4, 5, 8, 12, 16, 25},
    {0, 0, 0, 3, 5, 8, 12, 16},
}};
constexpr std::array<std::array<double, 8>, 4> kTableSpacing = {{
    {0, 0, 0, 15, 20, 25, 25, 25.01},
    {0, 0, 0, 7, 10, 15, 20, 25},
    {0, 0, 0, 0, 5, 10, 15, 20},
    {0, 0, 0, 0, 0, 5, 10, 15},
}};

double pi() { return 4.0 * std::atan(1.0); }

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

std::int32_t table_row(std::int32_t zeile) {
    if (zeile <= 0) return 0;
    if (zeile <= 3) return 1;
    if (zeile == 4) return 2;
    return 3;
}

// The working values of one call.
struct ServiceCall {
    ServiceCheckRequest& q;
    ShapeValues shape;
    std::array<double, 2> limit{};
    std::int32_t row = 0;
    double fy = 0, Es = 0, Ec = 0;
    StripSection* section = nullptr;
    std::array<double, kMaxDepths> depth{};
    std::array<double, kMaxDepths + 1> area{};
    std::int32_t layer_count = 0;
    std::int32_t inner_count = 0;
    double eps_top = 0, eps_bottom = 0;
    std::array<double, 2> eps_layer{};
    std::array<double, 2> as_eff{};

    bool ring() const { return q.section_type == kCircleOrRing; }
    double eps_at(double z) const { return eps_top + (eps_bottom - eps_top) / section->height * z; }
};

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
    int inner = 0;
    if (c.shape.ri > 0.0 && as[0] > 0.0) inner = std::min(static_cast<int>(32.0 * as[1] / as[0]), kMaxInnerBars);
    const double full = 2.0 * pi();
    int k = 0;
    for (int i = 0; i < inner; ++i)
        c.depth[static_cast<std::size_t>(k++)] = s.axis_level + s.ring_radius_2 * std::sin(i * full / inner);
    for (int i = 0; i < kOuterBars; ++i)
        c.depth[static_cast<std::size_t>(k++)] = s.axis_level + s.ring_radius_1 * std::sin(i * full / kOuterBars);
    c.inner_count = inner;
    c.layer_count = k;
    s.layer2_level = s.axis_level + s.ring_radius_1;
    s.layer1_level = s.axis_level - s.ring_radius_1;
    s.flags |= kRingBarsPlaced;
}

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
    for (int i = 0; i < kOuterBars; ++i) c.area[static_cast<std::size_t>(k++)] = as[0] / kOuterBars * 0.0001;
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
    if (stretched == kOuterBars || std::fabs(sum_e) < kFltEps) {
        c.q.sigma_s[0] = largest * c.Es;
        return;
    }
    c.q.sigma_s[0] = sum_eps_e / sum_e * c.Es;
    c.as_eff[0] = sum_e * (c.q.as_layer[0] / kOuterBars) / (c.shape.h_eq / 2.0 - c.q.a_bottom);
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
    for (double& s : q.sigma_s) s = std::min(s, c.fy);
    return true;
}

double distance_factor(const ServiceCall& c, std::size_t i) {
    const double a = i == 0 ? c.q.a_bottom : c.q.a_top;
    if (a <= kTol) return 1.0;
    double f = 1.0;
    if (!c.ring()) {
        f = c.shape.h_eq / (10.0 * a);
    } else {
        const double q = (c.shape.r - c.q.a_bottom) / c.shape.r;
        f = 1.0 / (2.5 * (1.0 - q) * (5.0 * q - 1.0));
    }
    return std::max(f, 1.0);
}

// The limiting diameter of layer i from the table; false when even the table's lowest stress
// does not admit the layer's bars.
bool table_diameter(ServiceCall& c, std::size_t i) {
    ServiceCheckRequest& q = c.q;
    if (q.sigma_s[i] < kFltEps) {
        q.check_value[i] = 0.0;
        return true;
    }
    double sigma = q.sigma_s[i];
    if (sigma > 0.8 * c.fy) {
        sigma = 0.8 * c.fy;
        q.sigma_s[i] = sigma;
    }
    std::size_t k = 0;
    while (k < kTableStress.size() && !(sigma > kTableStress[k])) ++k;
    const auto& D = kTableDiameter[static_cast<std::size_t>(c.row)];
    const auto& P = kTableSpacing[static_cast<std::size_t>(c.row)];
    if (k == kTableStress.size()) {
        q.check_value[i] = D[7];
        q.spacing[i] = P[7];
        if (D[7] < c.limit[i]) return false;
    } else if (k == 0) {
        q.check_value[i] = D[0];
        q.spacing[i] = P[0];
    } else {
        const double t = (sigma - kTableStress[k - 1]) / (kTableStress[k] - kTableStress[k - 1]);
        q.check_value[i] = D[k - 1] + t * (D[k] - D[k - 1]);
        q.spacing[i] = P[k - 1] + t * (P[k] - P[k - 1]);
    }
    q.check_value[i] = std::clamp(q.check_value[i] * distance_factor(c, i), 1.0, 99.0);
    return true;
}

// The value of the mode per layer; false ends the check as not possible.
bool evaluate_mode(ServiceCall& c) {
    ServiceCheckRequest& q = c.q;
    switch (q.modus) {
        case kSteelStrainMode:
            for (std::size_t i = 0; i < 2; ++i)
                q.check_value[i] = q.sigma_s[i] >= kFltEps ? q.sigma_s[i] / c.Es * 1000.0 : 0.0;
            return true;
        case kBarDiameterMode: return table_diameter(c, 0) && table_diameter(c, 1);
        case kCrackWidthHeft400:
        case kCrackWidthNoakowski:
            // The crack-width modes are not built yet: they never pass.
            return false;
        default: return true;
    }
}

enum class LayerTest { kPass, kRaise, kFail };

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
    q.as_layer[i] *= ratio > 4.0 ? 4.0 : std::max(ratio, 1.1);
    return LayerTest::kRaise;
}

// Both layers, or for a ring the layer that carries its bars, pass; false ends the check.
bool layers_pass(ServiceCall& c, bool& passed) {
    std::size_t first = 0, last = 1;
    if (c.ring()) first = last = c.q.as_layer[0] < kTol ? 1 : 0;
    passed = true;
    for (std::size_t i = first; i <= last; ++i) {
        const LayerTest t = test_layer(c, i);
        if (t == LayerTest::kFail) return false;
        if (t == LayerTest::kRaise) passed = false;
    }
    return true;
}

void iterate(ServiceCall& c) {
    ServiceCheckRequest& q = c.q;
    for (int it = 0; it < kIterations; ++it) {
        bool passed = false;
        if (!stress_state(c) || !evaluate_mode(c) || !layers_pass(c, passed)) {
            q.as_layer[0] = kCheckNotPossible;
            return;
        }
        if (passed) return;
    }
    q.as_layer[0] = kCheckNoConvergence;
}

}  // namespace

double crack_size_factor(double h_eq) {
    if (h_eq <= 30.0) return 0.8;
    if (h_eq >= 80.0) return 0.6;
    return 0.8 - (h_eq - 30.0) * 0.004;
}

std::unique_ptr<StripSection> build_request_section(const ServiceCheckRequest& q) {
    std::unique_ptr<StripSection> section(new (std::nothrow) StripSection{});
    if (!section) return nullptr;
    init_strip_section(*section, q.section_type, q.h, q.b, q.t_top, q.b_top, q.t_bottom, q.b_bottom, q.a_top,
                       q.a_bottom, -1.0, *q.material);
    return section;
}

std::int32_t korven_service_check(std::int32_t /*code*/, ServiceCheckRequest& q) {
    ServiceCall c{q, shape_values(q)};
    c.limit = q.check_value;
    q.check_value = {0.0, 0.0};
    q.as_min = {0.0, 0.0};
    q.sigma_s = {0.0, 0.0};
    c.row = table_row(q.zeile);
    c.fy = q.material->steel_rows[0].betaS;
    c.Es = q.material->steel_rows[0].Es;
    c.Ec = q.material->concrete_rows[0].Ec;
    if (c.shape.Ac <= 0.0 || c.shape.I <= 0.0) {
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
        if (!c.ring()) section->axis_level = c.shape.z_top * 0.01;
        lay_out_bars(c);
        iterate(c);
        if (q.as_layer[0] < kMarker) return 1;
    }
    if (q.k0 < 2 && q.kzt < kTol) q.kzt = 1.0;
    return 0;
}

}  // namespace calc::concrete::model
