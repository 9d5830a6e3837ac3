#include "calc/memberdesign/plastic_interaction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/run/base/entry.h"
#include "common/entry.h"

namespace calc::memberdesign {

namespace {

// Shear thresholds below which the web (or the plates) keep their full area.
constexpr double kWebShearThreshold = 0.33333;
constexpr double kPlateShearThreshold = 0.25;
// Kind 1: the shear share up to which the formulas hold.
constexpr double kRolledShearLimit = 0.9;
// Kinds 4 and 5: the limit moment is capped at this multiple of the elastic moment.
constexpr double kElasticCap = 1.25;

// A limit moment before its sign, with the moment it is measured against (the full plastic
// moment of the kind), or the failure that leaves none.
struct Limit {
    double mgr = 0.0;
    double reference = 0.0;
    double n = 0.0, q = 0.0;  // the shares that enter the ratio
    std::optional<InteractionFailure> failure;
};

Limit fail(std::string_view text, double value, double limit) { return {0.0, 0.0, 0.0, 0.0, {{text, value, limit}}}; }

// A section whose shear takes all of the part that carries the moment (q = 1 exactly): no limit
// moment is left, and its shares are not defined.
Limit no_limit_moment() { return fail(kNoLimitMomentText, 0.0, 0.0); }

double web_factor(double q, double threshold) { return q > threshold ? std::sqrt(1.0 - q * q) : 1.0; }

double shear_resistance(double area, double fy) { return area * fy / std::numbers::sqrt3; }

Limit rolled_i(const PlasticSection& s, double N, double Q) {
    const auto& [A, h, web, wpl, fy] = s.values;
    const double qpl = shear_resistance(h * web, fy), npl = A * fy, mpl = wpl * fy;
    const double n = std::abs(N) / npl, q = std::abs(Q) / qpl;
    if (n > 1.0) return fail(kNormalForceText, n, 1.0);
    if (q > kRolledShearLimit) return fail(kShearText, q, kRolledShearLimit);
    double mgr = mpl;
    if (s.din18800) {
        const bool high_n = n > 0.1, high_q = q > 0.33;
        if (high_n && !high_q) mgr = mpl * (1.0 - n) / 0.9;
        if (high_n && high_q) mgr = mpl * (1.0 - 0.33 * q - 0.89 * n) / 0.8;
        if (!high_n && high_q) mgr = mpl * (1.0 - 0.37 * q) / 0.88;
    } else {
        const bool high_n = n > 1.0 / 11.0, high_q = q > 1.0 / 3.0;
        if (high_n && !high_q) mgr = 1.1 * (1.0 - n) * mpl;
        if (high_n && high_q) mgr = (1.25 - 0.45 * q - 1.11 * n) * mpl;
        if (!high_n && high_q) mgr = (1.15 - 0.45 * q) * mpl;
    }
    return {mgr, mpl, n, q, {}};
}

Limit two_flanges_web(const PlasticSection& s, double N, double M, double Q) {
    double a1 = s.values[0], a2 = s.values[1];
    const double aw = s.values[2], h = s.values[3], fy = s.values[4];
    if (M < 0.0) std::swap(a1, a2);  // the flange in compression changes with the sign of M
    const double q = std::abs(Q) / shear_resistance(aw, fy);
    if (q > 1.0) return fail(kShearText, q, 1.0);
    const double rho = web_factor(q, kWebShearThreshold);
    const double ar = rho * aw + a1 + a2;
    const double al1 = a1 / ar, al2 = a2 / ar, alw = rho * aw / ar;
    const double npl = ar * fy;
    const double n = N / npl;  // signed: compression lowers the limit from the other flange
    if (std::abs(n) > 1.0) return fail(kReducedNormalForceText, std::abs(n), 1.0);
    const double b1 = 2.0 * al1 - 1.0, b2 = 1.0 - 2.0 * al2;
    const auto limit = [&](double x) {
        const double f = (al1 + alw / 2.0) * (1.0 - x);
        if (x >= b2) return f * h * npl;
        if (x > b1) return (f - (b2 - x) * (b2 - x) / (4.0 * alw)) * h * npl;
        return (1.0 + x) * (al2 + alw / 2.0) * h * npl;
    };
    return {limit(n), limit(0.0), n, q, {}};
}

Limit doubly_symmetric(const PlasticSection& s, double N, double Q) {
    const auto& [A, aw, h, unused, fy] = s.values;
    const double q = std::abs(Q) / shear_resistance(aw, fy);
    if (q > 1.0) return fail(kShearText, q, 1.0);
    const double rho = web_factor(q, kWebShearThreshold);
    const double ar = A - (1.0 - rho) * aw;
    const double delta = rho * aw / ar;
    const double npl = ar * fy;
    const double mp = (2.0 - delta) * h * npl / 4.0;
    const double n = std::abs(N) / npl;
    if (n > 1.0) return fail(kNormalForceText, n, 1.0);
    // With the web all shear (delta = 0) the first range holds only n = 0: the flanges' Mp.
    const double web_range = 1.0 - (1.0 - delta) * (1.0 - delta);
    const double low_n = web_range > 0.0 ? (1.0 - n * n / web_range) * mp : mp;
    const double mgr = n <= delta ? low_n : (1.0 - n) / (1.0 - delta / 2.0) * mp;
    return {mgr, mp, n, q, {}};
}

double elastic_cap(const PlasticSection& s) { return kElasticCap * s.wel_cm3 * s.values[4] * 1e-6; }

Limit outer_plates(const PlasticSection& s, double N, double Q) {
    const auto& [ap, ab, h, unused, fy] = s.values;
    const double q = std::abs(Q) / shear_resistance(2.0 * ap, fy);
    if (q > 1.0) return fail(kShearText, q, 1.0);
    const double rho = web_factor(q, kPlateShearThreshold);
    const double ar = 2.0 * rho * ap + ab;
    if (!(2.0 * rho * ap > 0.0)) return no_limit_moment();
    const double delta = ab / ar;
    const double npl = ar * fy;
    const double mp = (1.0 - delta) * h * npl / 4.0;
    const double n = std::abs(N) / npl;
    double mgr = mp;
    if (n > delta) {
        const double r = 1.0 - (1.0 - n) / (1.0 - delta);
        mgr = mp * (1.0 - r * r);
    }
    return {std::min(mgr, elastic_cap(s)), mp, n, q, {}};
}

Limit tube(const PlasticSection& s, double N, double M, double Q) {
    const double d = s.values[0], t = s.values[1], fy = s.values[4];
    const double q = std::abs(Q) / shear_resistance(2.0 * d * t, fy);
    if (q > 1.0) return fail(kShearText, q, 1.0);
    const double rho = web_factor(q, kPlateShearThreshold);
    const double npl = rho * std::numbers::pi * d * t * fy;
    if (!(npl > 0.0)) return no_limit_moment();
    const double mp = d * npl / std::numbers::pi;
    const double n = std::abs(N) / npl;
    if (n > 1.0) return fail(kNormalForceText, n, 1.0);
    if (std::abs(M) / mp > 1.0) return fail(kMomentText, std::abs(M) / mp, 1.0);
    return {std::min(mp * std::cos(n * std::numbers::pi / 2.0), elastic_cap(s)), mp, n, q, {}};
}

std::optional<Limit> limit_of_kind(const PlasticSection& s, double N, double M, double Q) {
    switch (s.kind) {
        case static_cast<std::int32_t>(PlasticSectionKind::rolled_i): return rolled_i(s, N, Q);
        case static_cast<std::int32_t>(PlasticSectionKind::two_flanges_web): return two_flanges_web(s, N, M, Q);
        case static_cast<std::int32_t>(PlasticSectionKind::doubly_symmetric): return doubly_symmetric(s, N, Q);
        case static_cast<std::int32_t>(PlasticSectionKind::outer_plates): return outer_plates(s, N, Q);
        case static_cast<std::int32_t>(PlasticSectionKind::tube): return tube(s, N, M, Q);
        default: return std::nullopt;
    }
}

}  // namespace

PlasticInteraction plastic_limit_moment(const PlasticSection& section, double n, double m, double q,
                                        double previous_mgr) {
    PlasticInteraction out;
    out.mgr = m;
    const std::optional<Limit> limit = limit_of_kind(section, n, m, q);
    if (!limit) {
        out.mgr = previous_mgr;
        return out;
    }
    if (limit->failure) {
        out.failure = limit->failure;
        return out;
    }
    // A limit of 0 or below would make |M/Mgr| undefined or turn the moment's sign: the section
    // has no interaction left.
    if (!(limit->mgr > 0.0)) {
        out.failure = InteractionFailure{kNoLimitMomentText, limit->mgr / limit->reference, 0.0};
        return out;
    }
    out.mgr = m >= 0.0 ? limit->mgr : -limit->mgr;
    out.ratio = std::max({std::abs(m / out.mgr), limit->n, limit->q});
    out.hinge = out.ratio >= 1.0;
    return out;
}

void plastic_interaction(const PlasticSection& section, double n, double m, double q, double& mgr, std::int32_t& hinge,
                         std::int32_t member, std::int32_t& error, double& ratio) {
    const PlasticInteraction r = plastic_limit_moment(section, n, m, q, mgr);
    mgr = r.mgr;
    hinge = r.hinge ? 1 : 0;
    ratio = r.ratio;
    error = 0;
    if (!r.failure) return;
    error = kInteractionWithoutSolution;
    const InteractionFailure& f = *r.failure;
    run::base::NumberRecord(-kInteractionWithoutSolution)
        .text(f.text)
        .text(common::format_g(f.value, 13, 4))
        .integer(member, 6)
        .text(" ")
        .text(f.text)
        .text(common::format_g(f.limit, 13, 4))
        .write();
    run::base::run_status(-kInteractionWithoutSolution);
}

}  // namespace calc::memberdesign
