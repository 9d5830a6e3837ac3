/*
 * Computes closed-form section values for standard shapes along two paths. quer1 picks a
 * single-precision builder by shape code and fills the nine SectionValues entries from dimensions
 * in their own unit; each builder that needs a torsion constant calls torsio, which looks up the
 * eta factor of a solid rectangle by its side ratio. stbqu picks a double-precision builder by
 * signed code from cm parameters and scales the results to metre units. The plate-stacking
 * builders share stacked, which finds the common centroid and applies the parallel-axis rule.
 * Neither path keeps state between calls.
 */
#include "calc/sections/standard_shapes.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace calc::sections {

namespace {

using enum SectionValue::Index;

constexpr float pi_f = 3.14159265f;
constexpr double pi_d = 3.14159265358979;

// Side ratios and the torsion factor eta of a solid rectangle (I_t = eta a^3 c).
constexpr std::array<float, 7> eta_ratio{1.0f, 1.25f, 1.5f, 1.7f, 2.0f, 3.0f, 4.0f};
constexpr std::array<float, 7> eta_value{0.140f, 0.171f, 0.196f, 0.209f, 0.229f, 0.263f, 0.281f};

// Below a ratio of 4 this interpolates linearly between neighbouring table entries; at 4 and above
// it uses the closed formula. For r = 1.6 the loop stops at i = 3 (ratio 1.7): f = (1.6 - 1.5) /
// 0.2 = 0.5, giving 0.196 + 0.5 * 0.013 = 0.2025. At r = 4 the formula gives (1 - 0.1575) / 3 ≈
// 0.281, the last table entry, so the two branches meet.
float torsion_factor(float r) {
    if (r >= 4.0f) return (1.0f - 0.63f / r) / 3.0f;
    for (std::size_t i = 1; i < eta_ratio.size(); ++i) {
        if (r <= eta_ratio[i]) {
            const float f = (r - eta_ratio[i - 1]) / (eta_ratio[i] - eta_ratio[i - 1]);
            return eta_value[i - 1] + f * (eta_value[i] - eta_value[i - 1]);
        }
    }
    return eta_value.back();
}

SectionValues rectangle_values(float h, float b) {
    SectionValues v{};
    v[a] = h * b;
    v[im] = b * h * h * h / 12.0f;
    v[in] = h * b * b * b / 12.0f;
    v[it] = torsio(b, h);
    v[hm] = b;
    v[hn] = h;
    v[km] = v[kn] = 1.2f;
    return v;
}

SectionValues t_beam_values(float b, float d0, float b0, float hw) {
    const float a1 = b * d0;
    const float a2 = b0 * hw;
    // Distances from the top edge.
    const float z1 = d0 / 2.0f;
    const float z2 = d0 + hw / 2.0f;
    const float zs = (z1 * a1 + z2 * a2) / (a1 + a2);
    SectionValues v{};
    v[a] = a1 + a2;
    // Each part adds its own moment plus its area times its squared offset from zs. For b = 100,
    // d0 = 20, b0 = 30 and hw = 60: a1 = 2000, a2 = 1800, z1 = 10, z2 = 50, so zs = (20000 +
    // 90000) / 3800 ≈ 28.9.
    v[im] = d0 * d0 * a1 / 12.0f + hw * hw * a2 / 12.0f + (zs - z1) * (zs - z1) * a1 + (zs - z2) * (zs - z2) * a2;
    // Both parts share one vertical axis of symmetry, so in adds only their own moments and has no
    // offset term.
    v[in] = d0 * b * b * b / 12.0f + hw * b0 * b0 * b0 / 12.0f;
    v[it] = torsio(d0 + hw, b0);  // the web over the full height only
    v[hm] = std::max(b, b0);
    v[hn] = d0 + hw;
    v[km] = 1.2f;
    v[kn] = v[a] / (b0 * v[hm]);
    return v;
}

SectionValues double_t_values(std::span<const float> g) {
    const float d_o = g[0], b_o = g[1], d_m = g[2], b_m = g[3], d_u = g[4], b_u = g[5];
    const std::array<float, 3> area{b_o * d_o, b_m * d_m, b_u * d_u};
    const std::array<float, 3> thickness{d_o, d_m, d_u};
    // Distances from the bottom edge.
    const std::array<float, 3> z{d_u + d_m + d_o / 2.0f, d_u + d_m / 2.0f, d_u / 2.0f};
    const float total = area[0] + area[1] + area[2];
    const float zs = (z[0] * area[0] + z[1] * area[1] + z[2] * area[2]) / total;
    SectionValues v{};
    for (std::size_t i = 0; i < 3; ++i) {
        v[im] += thickness[i] * thickness[i] * area[i] / 12.0f + (zs - z[i]) * (zs - z[i]) * area[i];
    }
    v[in] = d_o * b_o * b_o * b_o / 12.0f + d_m * b_m * b_m * b_m / 12.0f + d_u * b_u * b_u * b_u / 12.0f;
    v[a] = total;
    v[hm] = std::max({b_o, b_m, b_u});
    v[hn] = d_o + d_m + d_u;
    // The torsion constant is that of the middle part alone, its width b_m taken over the full
    // height hn.
    v[it] = torsio(b_m, v[hn]);
    v[km] = 1.2f;
    // kn divides the total area by the areas of the two outer parts only.
    v[kn] = total / (area[0] + area[2]);
    return v;
}

SectionValues circle_values(float d, float d_inner) {
    const float ra = d / 2.0f;
    const float ri = d_inner / 2.0f;
    SectionValues v{};
    v[a] = pi_f * (ra * ra - ri * ri);
    v[im] = v[in] = pi_f * (ra * ra * ra * ra - ri * ri * ri * ri) / 4.0f;
    v[hm] = v[hn] = d;
    // An inner diameter of exactly zero selects the solid circle, whose torsion constant is the
    // polar moment 2I. Any other value takes the ring branch, which works from the mean radius rm
    // and the wall thickness ra - ri.
    if (ri == 0.0f) {
        v[it] = 2.0f * v[im];
        v[km] = v[kn] = 1.1f;
    } else {
        const float rm = (ra + ri) / 2.0f;
        v[it] = pi_f * rm * rm * rm * (ra - ri);
        v[km] = v[kn] = 1.9f;
    }
    return v;
}

// One plate of a stacked shape: area, own moment about its centroid, centroid height.
struct Plate {
    double area;
    double own;
    double z;
};

// Moment of inertia of stacked plates about their common centroid, and that centroid.
std::pair<double, double> stacked(std::span<const Plate> plates) {
    double area = 0, moment = 0;
    for (const Plate& p : plates) {
        area += p.area;
        moment += p.area * p.z;
    }
    // zs is the area-weighted centroid height. The second pass adds each plate's own moment and
    // its parallel-axis term about zs.
    const double zs = moment / area;
    double inertia = 0;
    for (const Plate& p : plates) inertia += p.own + (p.z - zs) * (p.z - zs) * p.area;
    return {inertia, zs};
}

MemberShapeValues member_rectangle(const std::array<double, 11>& p) {
    const double b = p[0], d = p[1];
    MemberShapeValues v;
    // Parameters are in cm: 1e-4 turns cm^2 into m^2, 1e-8 turns cm^4 into m^4 and 1e-6 turns cm^3
    // into m^3, as in each member builder here.
    v.area = b * d * 1e-4;
    v.inertia = b * d * d * d / 12.0 * 1e-8;
    v.w_top = v.w_bottom = b * d * d / 6.0 * 1e-6;
    // b d^2 / 8 is kept as the analysis has it; members that are not steel do not use it.
    v.w_plastic = b * d * d / 8.0 * 1e-6;
    return v;
}

MemberShapeValues member_t_beam(const std::array<double, 11>& p) {
    const double b0 = p[0], d0 = p[1], b = p[7], d = p[8];
    // p[8] is taken as the overall depth and p[1] as the flange thickness, so the web height is
    // their difference. Plate heights are measured from the web's foot.
    const double hw = d - d0;
    const std::array<Plate, 2> plates{Plate{b0 * hw, b0 * hw * hw * hw / 12.0, hw / 2.0},
                                      Plate{b * d0, b * d0 * d0 * d0 / 12.0, hw + d0 / 2.0}};
    const auto [inertia, zs] = stacked(plates);
    MemberShapeValues v;
    v.area = (b0 * hw + b * d0) * 1e-4;
    v.inertia = inertia * 1e-8;
    // Each section modulus divides the inertia by the distance from the centroid to that outer
    // fibre.
    v.w_top = inertia / (d - zs) * 1e-6;
    v.w_bottom = inertia / zs * 1e-6;
    return v;
}

MemberShapeValues member_i_shape(std::int32_t type, const std::array<double, 11>& p) {
    const double b_o = p[7], d_o = p[8], b_m = p[9], b_u = p[0], d_u = p[1];
    // Subtype 4 applies only to positive codes. Adding 0.1 before truncating lets a stored value
    // slightly below 4 still count: 3.98 becomes 4.08 and truncates to 4.
    const bool subtype_4 = type > 0 && static_cast<int>(p[2] + 0.1) == 4;
    MemberShapeValues v;
    double inertia = 0, zs = 0, d_m = 0, a_top = 0, a_web = 0, top_fibre = 0;
    if (subtype_4) {
        // Centroids counted from the web's foot; the bottom part has its centroid at p(5).
        d_m = p[10] - d_o;
        const double b_bottom = b_o - 2.0 * p[3] - b_m / 2.0;
        const double z_bottom = static_cast<float>(p[4]);
        a_top = b_o * d_o;
        a_web = b_m * d_m;
        const std::array<Plate, 3> plates{Plate{b_bottom * d_u, b_bottom * d_u * d_u * d_u / 12.0, z_bottom},
                                          Plate{a_web, b_m * d_m * d_m * d_m / 12.0, d_m / 2.0},
                                          Plate{a_top, b_o * d_o * d_o * d_o / 12.0, d_m + d_o / 2.0}};
        std::tie(inertia, zs) = stacked(plates);
        v.area = (a_top + a_web + b_bottom * d_u) * 1e-4;
        top_fibre = d_o + d_m;
    } else {
        // Code -4 takes p[10] as the web height itself. The other codes take p[10] as the overall
        // depth and subtract both flange thicknesses from it.
        d_m = type == -4 ? p[10] : p[10] - d_o - d_u;
        a_top = b_o * d_o;
        a_web = b_m * d_m;
        const std::array<Plate, 3> plates{Plate{b_u * d_u, b_u * d_u * d_u * d_u / 12.0, d_u / 2.0},
                                          Plate{a_web, b_m * d_m * d_m * d_m / 12.0, d_u + d_m / 2.0},
                                          Plate{a_top, b_o * d_o * d_o * d_o / 12.0, d_u + d_m + d_o / 2.0}};
        std::tie(inertia, zs) = stacked(plates);
        v.area = (a_top + a_web + b_u * d_u) * 1e-4;
        top_fibre = d_u + d_m + d_o;
    }
    v.inertia = inertia * 1e-8;
    v.w_top = inertia / (top_fibre - zs) * 1e-6;
    v.w_bottom = inertia / zs * 1e-6;
    // Only codes 1 and 3 set a plastic modulus; every other code keeps 0.
    if (type == 1 || type == 3) v.w_plastic = (a_top * (d_m + d_o) + a_web * d_m / 4.0) * 1e-6;
    return v;
}

MemberShapeValues member_weak_axis_i(const std::array<double, 11>& p) {
    const double b = p[0], t = p[1], s = p[9], hw = p[10];
    MemberShapeValues v;
    v.area = (2.0 * b * t + hw * s) * 1e-4;
    v.inertia = (2.0 * t * b * b * b + hw * s * s * s) / 12.0 * 1e-8;
    // b is in cm, so b / 200 is the half width in m. For b = 20 the fibre distance is 0.1 m, so W
    // = I / 0.1 = 10 I.
    v.w_top = v.w_bottom = v.inertia * 200.0 / b;
    // Plastic modulus about the weak axis: both flanges (t b^2 / 4 each) and the web.
    v.w_plastic = (t * b * b / 2.0 + hw * s * s / 4.0) * 1e-6;
    return v;
}

MemberShapeValues member_circle(const std::array<double, 11>& p) {
    const double ra = p[0];
    const double ri = static_cast<float>(p[1]);
    MemberShapeValues v;
    v.area = pi_d * (ra * ra - ri * ri) * 1e-4;
    v.inertia = pi_d / 4.0 * (ra * ra * ra * ra - ri * ri * ri * ri) * 1e-8;
    // p[0] is used as the outer radius in cm, and ra / 100 is the fibre distance in m. No plastic
    // modulus is set.
    v.w_top = v.w_bottom = v.inertia * 100.0 / ra;
    return v;
}

}  // namespace

float rect_moment_of_inertia(float b, float h) { return b * h * h * h / 12.0f; }

float torsio(float b, float h) {
    float r = h / b;
    // The ratio is flipped to be at least 1, so torsion_factor only sees the table's range. For b
    // = 10 and h = 20: r = 2, eta = 0.229 and I_t = 0.229 * 10^3 * 20 = 4580.
    if (r < 1.0f) r = 1.0f / r;
    const float shorter = std::min(b, h);
    const float longer = std::max(b, h);
    return torsion_factor(r) * shorter * shorter * shorter * longer;
}

SectionValues quer1(std::int32_t type, std::span<const float> g) {
    // Code 1 and any unlisted code both fall to the rectangle, which reads only g[0] and g[1].
    switch (type) {
        case 2: return t_beam_values(g[0], g[1], g[2], g[3]);
        case 3: return double_t_values(g);
        case 4: return circle_values(g[0], g[1]);
        default: return rectangle_values(g[0], g[1]);
    }
}

MemberShapeValues stbqu(std::int32_t type, const std::array<double, 11>& p) {
    if (type > 0) {
        switch (type) {
            case 1:
            case 2:
            case 3: return member_i_shape(type, p);
            case 4: return member_weak_axis_i(p);
            case 5: return member_circle(p);
            default: return member_rectangle(p);
        }
    }
    switch (type) {
        case -2:
        case -3: return member_t_beam(p);
        case -4: return member_i_shape(type, p);
        case -5: return member_circle(p);
        default: return member_rectangle(p);
    }
}

}  // namespace calc::sections
