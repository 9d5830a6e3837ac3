/*
 * Checks steel sections for the plastic interaction of normal force, moment and shear, and checks
 * plates against width-to-thickness limits. eval_steel_section dispatches on the kind to one
 * routine per shape. Each routine forms its plastic resistances from the six-value row p, whose
 * p[4] is the strength f. A routine returns through failed when a quotient exceeds its bound and
 * through invalid when a resistance is not positive; otherwise computed gives the reduced moment
 * and the largest quotient. plate_width_limit turns two edge stresses into compressions and
 * divides c/t by the limit of the plate's support and method.
 */
#include "calc/sections/plastic_interaction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace calc::sections {

namespace {

const double sqrt3 = std::sqrt(3.0);

// The state of one interaction: the quotients that the ratio takes into account.
struct Interaction {
    // The force quotient: two_flanges keeps the sign of N, while the other routines take its
    // absolute value.
    double n = 0;
    double v = 0;
    // The reduced plastic moment, kept positive; computed gives it the sign of the moment.
    double reduced = 0;
};

// The moment passes through unreduced, and the ratio is quotient over limit; e.g. shear 0.95 over
// 0.9 gives about 1.056.
InteractionResult failed(std::int32_t code, double moment, double quotient, double limit) {
    InteractionResult r;
    r.code = code;
    r.reduced_moment = moment;
    r.exceeded = 1;
    r.ratio = quotient / limit;
    r.pair = {quotient, limit};
    return r;
}

InteractionResult invalid(double moment) {
    InteractionResult r;
    r.code = interaction_invalid;
    r.reduced_moment = moment;
    // A non-positive resistance gives ratio 0, and exceeded is not set here.
    r.ratio = 0;
    return r;
}

InteractionResult computed(const Interaction& in, double moment) {
    InteractionResult r;
    r.reduced_moment = std::copysign(in.reduced, moment);
    // Exceeded when |M| tops the reduced moment or any quotient reaches 1. E.g. M = 80, reduced =
    // 100, n = 0.3, v = 0.2 gives ratio 0.8; a reduced moment of 0 adds nothing from M.
    r.exceeded = in.reduced < std::abs(moment) ? 1 : 0;
    const double m_ratio = in.reduced == 0.0 ? 0.0 : std::abs(moment / in.reduced);
    r.ratio = std::max({m_ratio, std::abs(in.n), in.v});
    if (r.ratio >= 1.0) r.exceeded = 1;
    return r;
}

// Reduction of the shear area by the shear force above a threshold.
double shear_factor(double v, double threshold) { return v > threshold ? std::sqrt(1.0 - v * v) : 1.0; }

// Doubly symmetric I: the interaction table of DIN 18800-1.
InteractionResult double_symmetric_i(double n_force, double moment, double shear, std::span<const double, 6> p) {
    const double f = p[4];
    const double n_pl = p[0] * f;
    // p[1] * p[2] forms the shear area.
    const double v_pl = p[1] * p[2] * f / sqrt3;
    const double m_pl = p[3] * f;
    if (n_pl <= 0.0 || v_pl <= 0.0 || m_pl <= 0.0) return invalid(moment);
    Interaction in;
    in.n = std::abs(n_force) / n_pl;
    in.v = std::abs(shear) / v_pl;
    if (in.n > 0.1) {
        if (in.n > 1.0) return failed(interaction_normal_force, moment, in.n, 1.0);
        if (in.v > 0.9) return failed(interaction_shear, moment, in.v, 0.9);
        // With small shear, the reduction runs as (1 - n) / 0.9, so n = 0.5 leaves about 0.556
        // m_pl. Larger shear uses the three-term formula.
        in.reduced = in.v <= 0.33 ? (1.0 - in.n) * m_pl / 0.9 : 1.25 * (1.0 - 0.89 * in.n - 0.33 * in.v) * m_pl;
    } else {
        if (in.v > 0.9) return failed(interaction_shear, moment, in.v, 0.9);
        in.reduced = in.v <= 0.33 ? m_pl : (1.0 - 0.37 * in.v) * m_pl / 0.88;
    }
    return computed(in, moment);
}

// Two flanges and a web; the flange on the compression side of M comes first.
InteractionResult two_flanges(double n_force, double moment, double shear, std::span<const double, 6> p) {
    const double f = p[4];
    // For a negative moment, p[0] and p[1] swap roles.
    const double a = moment < 0.0 ? p[1] : p[0];
    const double b = moment < 0.0 ? p[0] : p[1];
    const double v_pl = p[2] * f / sqrt3;
    if (v_pl <= 0.0) return invalid(moment);
    Interaction in;
    in.v = std::abs(shear) / v_pl;
    if (in.v > 1.0) return failed(interaction_shear, moment, in.v, 1.0);
    // Shear above one third reduces the web area before it joins the flanges in s.
    const double web = shear_factor(in.v, 0.33333) * p[2];
    const double s = a + b + web;
    const double n_pl = s * f;
    if (n_pl <= 0.0 || p[3] <= 0.0) return invalid(moment);
    // The sign of N is kept, because it selects the branch of the moment formula below.
    in.n = n_force / n_pl;
    if (std::abs(in.n) > 1.0) return failed(interaction_flange_force, moment, std::abs(in.n), 1.0);
    const double alpha_a = a / s;
    const double alpha_b = b / s;
    const double alpha_w = web / s;
    double m = (alpha_a + alpha_w / 2.0) * (1.0 - in.n);
    // E.g. alpha_a = alpha_b = 0.4, alpha_w = 0.2, n = 0: m starts at 0.5, n lies between -0.2 and
    // 0.2, d = 0.2, and m becomes 0.5 - 0.04 / 0.8 = 0.45.
    if (in.n < 1.0 - 2.0 * alpha_b) {
        if (in.n > 2.0 * alpha_a - 1.0) {
            const double d = 1.0 - 2.0 * alpha_b - in.n;
            if (alpha_w > 0.0) m -= d * d / (4.0 * alpha_w);
        } else {
            m = (in.n + 1.0) * (alpha_b + alpha_w / 2.0);
        }
    }
    in.reduced = m * p[3] * n_pl;
    return computed(in, moment);
}

InteractionResult box(double n_force, double moment, double shear, std::span<const double, 6> p) {
    const double f = p[4];
    const double v_pl = p[1] * f / sqrt3;
    if (v_pl <= 0.0) return invalid(moment);
    Interaction in;
    in.v = std::abs(shear) / v_pl;
    if (in.v > 1.0) return failed(interaction_shear, moment, in.v, 1.0);
    const double w = shear_factor(in.v, 0.33333);
    // The shear area p[1] counts only with its reduced share w, and alpha is that share of the
    // reduced area.
    const double area = p[0] - (1.0 - w) * p[1];
    const double n_pl = area * f;
    if (n_pl <= 0.0 || p[2] <= 0.0) return invalid(moment);
    const double alpha = w * p[1] / area;
    in.n = std::abs(n_force) / n_pl;
    if (in.n > 1.0) return failed(interaction_normal_force, moment, in.n, 1.0);
    double k = 1.0;
    // Above alpha the reduction is linear in n, otherwise quadratic; d at 0 leaves k at 1.
    if (in.n > alpha) {
        k = (1.0 - in.n) / (1.0 - alpha / 2.0);
    } else {
        const double d = 1.0 - (1.0 - alpha) * (1.0 - alpha);
        if (d > 0.0) k = 1.0 - in.n * in.n / d;
    }
    in.reduced = k * (2.0 - alpha) * p[2] * n_pl / 4.0;
    return computed(in, moment);
}

// 1.25 times the elastic moment: the bound of the reduced moment of kinds 4 and 5.
double elastic_bound(std::span<const double, 6> p) { return 1.25 * p[5] * 1.0e-6 * p[4]; }

InteractionResult weak_axis_i(double n_force, double moment, double shear, std::span<const double, 6> p) {
    const double f = p[4];
    const double v_pl = 2.0 * p[0] * f / sqrt3;
    if (v_pl <= 0.0 || elastic_bound(p) <= 0.0) return invalid(moment);
    Interaction in;
    in.v = std::abs(shear) / v_pl;
    if (in.v > 1.0) return failed(interaction_shear, moment, in.v, 1.0);
    // Shear is carried by twice p[0], which the shear reduction scales before p[1] is added.
    const double area = 2.0 * shear_factor(in.v, 0.25) * p[0] + p[1];
    const double alpha = p[1] / area;
    const double n_pl = area * f;
    const double m_pl = (1.0 - alpha) * p[2] * n_pl / 4.0;
    if (n_pl <= 0.0 || m_pl <= 0.0) return invalid(moment);
    in.n = std::abs(n_force) / n_pl;
    // Up to alpha, m_pl stays whole; beyond it the reduction is parabolic in (n - alpha) / (1 -
    // alpha). Either result is capped by the elastic bound.
    if (in.n > alpha) {
        const double q = (in.n - alpha) / (1.0 - alpha);
        in.reduced = (1.0 - q * q) * m_pl;
    } else {
        in.reduced = m_pl;
    }
    in.reduced = std::min(in.reduced, elastic_bound(p));
    return computed(in, moment);
}

InteractionResult round_tube(double n_force, double moment, double shear, std::span<const double, 6> p) {
    const double f = p[4];
    const double v_pl = 2.0 * p[0] * p[1] * f / sqrt3;
    if (v_pl <= 0.0 || elastic_bound(p) <= 0.0) return invalid(moment);
    Interaction in;
    in.v = std::abs(shear) / v_pl;
    if (in.v > 1.0) return failed(interaction_shear, moment, in.v, 1.0);
    const double n_pl = shear_factor(in.v, 0.25) * std::numbers::pi * p[0] * p[1] * f;
    const double m_pl = p[0] * n_pl / std::numbers::pi;
    if (n_pl <= 0.0 || m_pl <= 0.0) return invalid(moment);
    in.n = std::abs(n_force) / n_pl;
    if (in.n > 1.0) return failed(interaction_normal_force, moment, in.n, 1.0);
    const double m = std::abs(moment) / m_pl;
    if (m > 1.0) return failed(interaction_moment, moment, m, 1.0);
    // E.g. n = 0.5 leaves cos(pi / 4), about 0.707 m_pl, before the cap.
    in.reduced = std::min(std::cos(in.n * std::numbers::pi / 2.0) * m_pl, elastic_bound(p));
    return computed(in, moment);
}

}  // namespace

InteractionResult eval_steel_section(double n_force, double moment, double shear, std::span<const double, 6> p,
                                     std::int32_t kind) {
    switch (static_cast<InteractionKind>(kind)) {
        case InteractionKind::double_symmetric_i: return double_symmetric_i(n_force, moment, shear, p);
        case InteractionKind::two_flanges: return two_flanges(n_force, moment, shear, p);
        case InteractionKind::box: return box(n_force, moment, shear, p);
        case InteractionKind::weak_axis_i: return weak_axis_i(n_force, moment, shear, p);
        case InteractionKind::round_tube: return round_tube(n_force, moment, shear, p);
    }
    // A kind outside the enumeration leaves the switch and comes out as invalid.
    return invalid(moment);
}

namespace {

double tube_limit(double a, double b, double sigma_max, double m, PlateMethod method) {
    const double mean = (a + b) / 2.0;
    // A mean in tension (compressions are positive here) gives the limit 1000.
    if (mean < 0.0) return 1000.0;
    switch (method) {
        case PlateMethod::elastic_elastic: return (90.0 - 20.0 * std::abs(mean / sigma_max)) * 240.0 / (sigma_max * m);
        case PlateMethod::elastic_plastic: return 70.0 * 240.0 / m;
        case PlateMethod::plastic_plastic: break;
    }
    // plastic_plastic, and any method code outside the enumeration, use this limit.
    return 50.0 * 240.0 / m;
}

double outstand_limit(double a, double b, double psi, double sigma_max, double m, std::int32_t support,
                      PlateMethod method) {
    switch (method) {
        case PlateMethod::elastic_elastic: {
            const double eps = std::sqrt(240.0 / (sigma_max * m));
            // The larger compression lies at the supported edge when b >= a for a plate supported
            // at its second end, and when a > b otherwise. In that case k takes the second
            // formula; e.g. psi = 0 gives 0.578 / 0.34 = 1.7.
            const bool larger_at_support = support == plate_supported_at_second_end ? a <= b : a > b;
            double k = 0.57 - 0.21 * psi + 0.07 * psi * psi;
            if (larger_at_support) k = psi >= 0.0 ? 0.578 / (psi + 0.34) : 1.7 - 5.0 * psi + 17.1 * psi * psi;
            return 19.7 * std::sqrt(k) * eps;
        }
        case PlateMethod::elastic_plastic: return 11.0 * std::sqrt(240.0 / m);
        case PlateMethod::plastic_plastic: break;
    }
    return 9.0 * std::sqrt(240.0 / m);
}

double internal_limit(double sigma_1, double sigma_2, double psi, double sigma_max, double m, PlateMethod method) {
    if (method == PlateMethod::elastic_elastic) {
        const double eps = std::sqrt(240.0 / (sigma_max * m));
        if (psi >= 0.0) return 27.1 * std::sqrt(8.2 / (psi + 1.05)) * (1.0 - 0.278 * psi - 0.025 * psi * psi) * eps;
        return 27.1 * std::sqrt(7.81 - 6.29 * psi + 9.78 * psi * psi) * eps;
    }
    // A fully compressed plate takes alpha 1, otherwise 1 / (|psi| + 1) but at least 0.5; e.g. psi
    // = -0.5 gives about 0.667, which raises the limit 1.5 times.
    const double alpha = sigma_1 < 0.0 && sigma_2 < 0.0 ? 1.0 : std::max(1.0 / (std::abs(psi) + 1.0), 0.5);
    const double base = method == PlateMethod::elastic_plastic ? 37.0 : 32.0;
    return base * std::sqrt(240.0 / m) / alpha;
}

}  // namespace

PlateUtilisation plate_width_limit(double c_over_t, std::int32_t support, double sigma_1, double sigma_2, double m,
                                   std::int32_t method_code) {
    PlateUtilisation r;
    const auto method = static_cast<PlateMethod>(method_code);
    // Compressions positive from here on.
    const double a = -sigma_1;
    const double b = -sigma_2;
    const double sigma_max = std::max(a, b);
    // A largest compression of 0.1 or less leaves both utilisations at their defaults.
    if (sigma_max <= 0.1) return r;
    if (support == plate_tube) {
        r.internal = c_over_t / tube_limit(a, b, sigma_max, m, method);
        return r;
    }
    // psi is the smaller compression over the larger, held at -1 or above; e.g. a = 100 and b =
    // -250 give -2.5, held at -1.
    const double psi = std::max(std::min(a, b) / sigma_max, -1.0);
    // Support codes other than the tube and the three plate codes leave the result unchanged.
    if (support == plate_supported_at_second_end || support == plate_supported_at_first_end) {
        r.outstand = c_over_t / outstand_limit(a, b, psi, sigma_max, m, support, method);
    } else if (support == plate_supported_at_both_ends) {
        r.internal = c_over_t / internal_limit(sigma_1, sigma_2, psi, sigma_max, m, method);
    }
    return r;
}

}  // namespace calc::sections
