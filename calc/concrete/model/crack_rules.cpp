/*
 * Crack-control rules for concrete sections: table lookups between steel stress, limiting bar
 * diameter and spacing; factor sets by restraint and bond; the bar diameters and minimum
 * reinforcement ratios of the heft400 and noakowski methods; and the tension-zone areas of
 * flanged, circular and ring sections. Every function is stateless and reads only the constant
 * tables below. Row, restraint and bond indices outside the tables are clamped into them, not
 * rejected. crack_table_row turns an input row into the four table rows that table_diameter and
 * table_stress_for_diameter search.
 */
#include "calc/concrete/model/crack_rules.h"
#include "calc/concrete/model/tolerances.h"

#include <algorithm>
#include <cmath>

namespace calc::concrete::model {

namespace {

// The zero test for layer spacings, stresses and divisors below.
constexpr double kTol = 0.001;
// Every computed bar diameter (mm) is clamped into this range.
constexpr double kMinDiameter = 1.0;
constexpr double kMaxDiameter = 99.0;
// What table_stress_for_diameter returns beyond either end of a diameter row; these equal the last
// and first entries of kTableStress.
constexpr double kTableLowStress = 160.0;
constexpr double kTableHighStress = 500.0;
// Below this tensile strength (MN/m²) the table's bar diameters are scaled up.
constexpr double kTableStrength = 2.1;

// The crack-control tables of the bar-diameter method: stresses (MN/m²), limiting diameters (mm)
// and admissible spacings (cm) per environment row.
constexpr std::array<double, 8> kTableStress = {500, 450, 400, 350, 280, 240, 200, 160};
// Diameters in each row never fall as the stress column falls, so both searches below find a
// bracketing step.
constexpr std::array<std::array<double, 8>, 4> kTableDiameter = {{
    {6, 8, 10, 16, 25, 28, 36, 36.01},
    {0, 3, 5, 8, 12, 16, 20, 28},
    {0, 0, 4, 5, 8, 12, 16, 25},
    {0, 0, 0, 3, 5, 8, 12, 16},
}};
// Interpolated at the same step as the diameters, in table_diameter only.
constexpr std::array<std::array<double, 8>, 4> kTableSpacing = {{
    {0, 0, 0, 15, 20, 25, 25, 25.01},
    {0, 0, 0, 7, 10, 15, 20, 25},
    {0, 0, 0, 0, 5, 10, 15, 20},
    {0, 0, 0, 0, 0, 5, 10, 15},
}};

// By restraint (bending, centric, none) and by bond (good, poor).
constexpr std::array<double, 3> kKt2 = {0.2, 0.5, 0.0};
constexpr std::array<double, 3> kKt3 = {0.22, 0.5, 0.0};
constexpr std::array<double, 3> kKc = {0.4, 1.0, 0.0};
constexpr std::array<double, 3> kQ = {0.5, 1.0, 0.0};
constexpr std::array<double, 2> kK1 = {0.8, 1.6};
constexpr std::array<double, 2> kB1 = {1.0, 0.5};
constexpr std::array<double, 2> kX1 = {0.88, 0.8};
constexpr std::array<double, 2> kX2 = {1.12, 1.2};

// atan(1) is π/4.
double pi() { return 4.0 * std::atan(1.0); }

double clamp_diameter(double d) { return std::clamp(d, kMinDiameter, kMaxDiameter); }

// Clamping makes any int a valid table row.
const std::array<double, 8>& diameters(std::int32_t row) {
    return kTableDiameter[static_cast<std::size_t>(std::clamp(row, 0, 3))];
}

// The crack-width term of Noakowski shared by the diameter and the minimum reinforcement.
double noakowski_strength(double betaWN) { return std::pow(betaWN + 5.0, 2.0 / 3.0); }
// Falls linearly with h and reaches 0.65 from h = 100 on.
double noakowski_height_factor(double h) { return std::max(0.85 - 0.002 * h, 0.65); }
// For example, h = 10 gives (2.4 + 2.6) / (1 + 4) = 1.0.
double noakowski_bending_factor(double h) { return (0.24 * h + 2.6) / (1.0 + 0.4 * h); }

}  // namespace

// Row 0 and below give 0, rows 1 to 3 give 1, row 4 gives 2, and higher rows give 3.
std::int32_t crack_table_row(std::int32_t zeile) {
    if (zeile <= 0) return 0;
    if (zeile <= 3) return 1;
    if (zeile == 4) return 2;
    return 3;
}

// Finds the first column whose stress is below sigma and interpolates from the column before it.
// Example, row 1 with sigma = 300: k = 4 and t = (300 − 350)/(280 − 350) ≈ 0.714, which gives a
// diameter of 8 + 0.714·4 ≈ 10.9 and a spacing of 7 + 0.714·3 ≈ 9.1. Above 500 the first column is
// returned. At or below 160 the last column is returned, and only then is the flag true.
TableDiameter table_diameter(std::int32_t row, double sigma) {
    const auto& D = diameters(row);
    const auto& P = kTableSpacing[static_cast<std::size_t>(std::clamp(row, 0, 3))];
    std::size_t k = 0;
    while (k < kTableStress.size() && !(sigma > kTableStress[k])) ++k;
    if (k == kTableStress.size()) return {D[7], P[7], true};
    if (k == 0) return {D[0], P[0], false};
    const double t = (sigma - kTableStress[k - 1]) / (kTableStress[k] - kTableStress[k - 1]);
    return {D[k - 1] + t * (D[k] - D[k - 1]), P[k - 1] + t * (P[k] - P[k - 1]), false};
}

// The inverse of table_diameter. Example, row 1 with ds = 10: k = 4, so 350 + (10 − 8)/(12 −
// 8)·(280 − 350) = 315.
double table_stress_for_diameter(std::int32_t row, double ds) {
    const auto& D = diameters(row);
    if (ds < D[0]) return kTableHighStress;
    std::size_t k = 1;
    while (k < D.size() && !(ds < D[k])) ++k;
    if (k == D.size()) return kTableLowStress;
    // D[k - 1] <= ds < D[k], so the step is not empty.
    return kTableStress[k - 1] + (ds - D[k - 1]) / (D[k] - D[k - 1]) * (kTableStress[k] - kTableStress[k - 1]);
}

// Example: a slab with h = 60 and a_layer = 4 gives 1.5. A ring with R = 50 and a_ring = 5 gives q
// = 0.9 and f = 1/(2.5·0.1·3.5) ≈ 1.14. The result is never below 1.
double bar_distance_factor(bool ring, double h, double R, double a_layer, double a_ring) {
    if (a_layer <= kTol) return 1.0;
    double f = 1.0;
    if (ring) {
        const double q = (R - a_ring) / R;
        f = 1.0 / (2.5 * (1.0 - q) * (5.0 * q - 1.0));
    } else {
        f = h / (10.0 * a_layer);
    }
    return std::max(f, 1.0);
}

// Linear between the two limits, so it is continuous at both; h = 55 gives 0.8 − 25·0.004 = 0.7.
double crack_size_factor(double h) {
    if (h <= 30.0) return 0.8;
    if (h >= 80.0) return 0.6;
    return 0.8 - (h - 30.0) * 0.004;
}

// Clamps q into the range 1.1 to 4.
double crack_growth_factor(double q) { return q > 4.0 ? 4.0 : std::max(q, 1.1); }

// For example, k0 = 1 and verbund = 1 give kt2 = 0.5, kt3 = 0.5, k1 = 1.6, b1 = 0.5, x1 = 0.8, x2
// = 1.2, kc = 1.0 and q = 1.0.
CrackFactors crack_factors(std::int32_t k0, std::int32_t verbund) {
    const auto r = static_cast<std::size_t>(std::clamp(k0, 0, 2));
    const auto b = static_cast<std::size_t>(std::clamp(verbund, 0, 1));
    return {kKt2[r], kKt3[r], kK1[b], kB1[b], kX1[b], kX2[b], kKc[r], kQ[r]};
}

Heft400Diameter heft400_diameter(const Heft400Layer& l) {
    const CrackFactors f = crack_factors(l.k0, l.verbund);
    double rho = l.rho;
    double sigma_sr = l.tension_factor * f.kt2 * l.fct / rho;
    // When the crack stress would exceed sigma_s, it is held at sigma_s and the returned ratio is
    // lowered to kt2·fct/sigma_s, which leaves tension_factor out.
    if (sigma_sr > l.sigma_s) {
        sigma_sr = l.sigma_s;
        rho = f.kt2 * l.fct / l.sigma_s;
    } else if (sigma_sr < kTol) {
        sigma_sr = l.sigma_s;
    }
    const double ratio = sigma_sr / l.sigma_s;
    const double beta = std::min(0.5 * f.b1 * ratio * ratio, 0.6);
    const double d = 4.0 * rho * l.g * (l.wcal * l.Es / (1.7 * (1.0 - beta) * l.sigma_s) - 50.0) / (f.k1 * l.zone);
    return {clamp_diameter(d), rho, beta};
}

std::optional<double> noakowski_diameter(const NoakowskiLayer& l) {
    const CrackFactors f = crack_factors(l.k0, l.verbund);
    const double e = l.eccentricity;
    const double t = 1.0 + 6.0 * e;
    // With e near −1/6 the divisor of kf vanishes, so no diameter is given.
    if (std::fabs(t) <= kTol) return std::nullopt;
    const double P = noakowski_strength(l.betaWN);
    // kf blends the bending factor and 0.6 by eccentricity; e = 0 gives exactly 0.6.
    const double kf = (noakowski_bending_factor(l.h) * 6.0 * e + 0.6) / t;
    const double fct = kf * noakowski_height_factor(l.h) * 0.46 * P * l.kzt;
    if (l.rho <= kFltEps) return std::nullopt;
    double sigma_sr = l.tension_factor * f.kt3 * fct / l.rho;
    // The factor c is 0.75 normally and 1.0 once the crack stress is capped at sigma_s. Q and D
    // both use it.
    double c = 0.75;
    if (sigma_sr > l.sigma_s) {
        sigma_sr = l.sigma_s;
        c = 1.0;
    } else if (sigma_sr < kTol) {
        sigma_sr = l.sigma_s;
    }
    const double Q = l.wcal * l.Es / (c * 1.5 * 3.1);
    const double D = l.sigma_s - c * 0.56 * sigma_sr;
    // D divides Q below, so no diameter is given when sigma_s is at or below c·0.56·sigma_sr.
    if (D <= kTol) return std::nullopt;
    return clamp_diameter(P / std::pow(sigma_sr, f.x1) * std::pow(std::fabs(Q / D), f.x2));
}

// Example: ds = 10, fct = 2.1, factor = 1, row 1, k0 = 0 and a high stress_cap give a stress of
// 315 and a ratio of 0.4·2.1/315 ≈ 0.0027. Below the table strength the diameter is scaled up
// first, by 2.1/fct. kc depends only on restraint, so bond index 0 is passed.
double minimum_ratio_by_table(double ds, double fct, double factor, std::int32_t row, std::int32_t k0,
                              double stress_cap) {
    if (fct < kFltEps) return 0.0;
    if (fct < kTableStrength) ds *= kTableStrength / fct;
    ds /= factor;
    const double sigma = std::min(table_stress_for_diameter(row, ds), stress_cap);
    return crack_factors(k0, 0).kc * fct / sigma;
}

double minimum_ratio_heft400(double ds, double fct, double k, double a_eff, double Ac, std::int32_t k0,
                             std::int32_t verbund, double wcal, double Es, double fy) {
    const CrackFactors f = crack_factors(k0, verbund);
    const double kt = f.kt2;
    const double B = wcal * Es / 1.7;
    const double p = -25.0 * kt * fct;
    const double c = (-0.125 * k) * f.k1 * f.q * kt * fct * ds * a_eff / Ac;
    const double disc = p * p - 4.0 * B * c;
    if (disc < 0.0) return 0.0;
    // The non-negative root of B·r² + p·r + c = 0. With restraint index 2, kt2 and q are 0, so p =
    // c = 0 and the ratio is 0.
    double ratio = (std::sqrt(disc) - p) * 0.5 / B;
    // The crack stress must stay within 0.8 fy.
    if (ratio > kFltEps && fct / ratio > 0.8 * fy / kt) ratio = fct / (0.8 * fy / kt);
    return ratio;
}

double minimum_ratio_noakowski(double ds, double h, double betaWN, double kzt, std::int32_t k0, std::int32_t verbund,
                               double wcal, double Es, bool ring) {
    const CrackFactors f = crack_factors(k0, verbund);
    const double P = noakowski_strength(betaWN);
    // The bending factor is used only for bending restraint; other restraints use the fixed 0.6.
    const double kf = k0 == kBendingRestraint ? noakowski_bending_factor(h) : 0.6;
    const double y = 0.44 * 4.65 / (wcal * Es);
    const double ratio = f.kt3 * std::pow(ds * std::pow(y, f.x2) / P, 1.0 / (f.x1 + f.x2)) * 0.46 * kzt * kf *
                         noakowski_height_factor(h) * P;
    // A ring doubles the ratio.
    return ring ? 2.0 * ratio : ratio;
}

// Returns the area of the tension zone of depth zb measured from the bottom and of depth zt
// measured from the top. Type 1 has a top flange over a web, type 2 has flanges at both edges, and
// any other type is a rectangle of width b. Example, type 1 with h = 60, t_top = 15, b = 30 and
// b_top = 100: zb = 20 gives 600, and zt = 20 gives 5·30 + 15·100 = 1650.
std::array<double, 2> bending_tension_zones(const FlangedShape& s, double zb, double zt) {
    const double hw = s.h - s.t_top - s.t_bottom;
    switch (s.section_type) {
        case 1: {
            const double below = zb > s.h - s.t_top ? (zb - s.h + s.t_top) * s.b_top + (s.h - s.t_top) * s.b : zb * s.b;
            const double above = zt > s.t_top ? (zt - s.t_top) * s.b + s.t_top * s.b_top : zt * s.b_top;
            return {below, above};
        }
        case 2: {
            double below = zb * s.b_bottom;
            if (zb > s.t_bottom) {
                below = s.t_bottom * s.b_bottom +
                        (zb <= s.h - s.t_top ? (zb - s.t_bottom) * s.b : hw * s.b + (zb - s.h + s.t_top) * s.b_top);
            }
            double above = zt * s.b_top;
            if (zt > s.t_top) {
                above = s.t_top * s.b_top + (zt <= s.h - s.t_bottom ? (zt - s.t_top) * s.b
                                                                    : hw * s.b + (zt - s.h + s.t_bottom) * s.b_bottom);
            }
            return {below, above};
        }
        default: return {zb * s.b, zt * s.b};
    }
}

// Uses the deeper zone s as a circular segment: theta is its central angle, from cos(θ/2) = 1 −
// s/R. Example: s = R gives θ = π and area πR²/2. Depths past 2R are capped at the full circle.
double circle_tension_zone(double R, double zb, double zt) {
    const double s = std::max(zb, zt);
    const double theta = 4.0 * std::asin(std::sqrt(std::min(s / (2.0 * R), 1.0)));
    return R * R / 2.0 * (theta - std::sin(theta));
}

// Each depth is 2.5 times its cover distance, at most y. It is then capped at the part of the
// section it lies in (web or flange) and multiplied by that part's width.
std::array<double, 2> effective_tension_areas(const FlangedShape& s, double a_bottom, double a_top, double y) {
    const double bottom = std::min(2.5 * a_bottom, y);
    const double top = std::min(2.5 * a_top, y);
    switch (s.section_type) {
        case 1: return {s.b * std::min(bottom, s.h - s.t_top), s.b_top * std::min(top, s.t_top)};
        case 2: return {s.b_bottom * std::min(bottom, s.t_bottom), s.b_top * std::min(top, s.t_top)};
        default: return {s.b * bottom, s.b * top};
    }
}

// An outer band of thickness t_o inside R, plus an inner band outside ri when there is an inner
// face. Example: R = 50, a_outer = 4 and band = 20 give t_o = 10 and π(2500 − 1600) ≈ 2827.
double ring_tension_area(double R, double ri, double a_outer, double a_inner, double band) {
    const double t_o = std::min(2.5 * a_outer, band);
    double area = pi() * (R * R - (R - t_o) * (R - t_o));
    if (ri > kTol) {
        const double t_i = std::min(2.5 * a_inner, band);
        area += pi() * ((ri + t_i) * (ri + t_i) - ri * ri);
    }
    return area;
}

// Scales kRingOuterBars by the area ratio, limits it to max_inner and truncates. The result is 0
// when ri or either area is not positive.
std::int32_t ring_inner_bar_count(double A0, double A1, double ri, std::int32_t max_inner) {
    if (ri <= 0.0 || A0 <= 0.0 || A1 <= 0.0) return 0;
    // Compared as a double: a tiny outer area must not overflow the conversion.
    const double count = std::min(kRingOuterBars * A1 / A0, static_cast<double>(max_inner));
    return static_cast<std::int32_t>(count);
}

// Inner bars come first, then outer bars, each evenly spaced by angle from angle 0 at height axis
// + r·sin. Writing stops when levels is full, and the number written is returned. An inner count
// of 0 or less writes no inner levels and never divides.
std::int32_t ring_bar_levels(double axis, double outer_radius, double inner_radius, std::int32_t inner,
                             std::span<double> levels) {
    const double full = 2.0 * pi();
    std::size_t k = 0;
    for (std::int32_t i = 0; i < inner && k < levels.size(); ++i)
        levels[k++] = axis + inner_radius * std::sin(i * full / inner);
    for (int i = 0; i < kRingOuterBars && k < levels.size(); ++i)
        levels[k++] = axis + outer_radius * std::sin(i * full / kRingOuterBars);
    return static_cast<std::int32_t>(k);
}

}  // namespace calc::concrete::model
