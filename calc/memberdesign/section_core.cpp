#include "calc/memberdesign/section_core.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace calc::memberdesign {

namespace {

constexpr float kForceTolerance = 1.0e-4f;
constexpr float kPivotTolerance = 1.0e-5f;
constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

float RcSection::height() const {
    if (is_circle()) {
        return 2.0f * radius;
    }
    return nstrips > 0 ? strips[static_cast<std::size_t>(nstrips - 1)].y2 : 0.0f;
}

float concrete_stress(float e, float f) {
    if (e >= 0.0f) {
        return 0.0f;
    }
    if (e >= -2.0f) {
        return f * (-e / 4.0f) * (e + 4.0f);
    }
    return f;
}

namespace {

// Force and moment about y1 of the parabola part (-2 <= ε <= 0) of one strip; both negative
// for compression.
struct StripPart {
    float force = 0.0f;
    float moment = 0.0f;
};

StripPart parabola_part(const Strip& s, float e1, float e2, float f) {
    const float t = s.y2 - s.y1;
    const float de = e2 - e1;
    const float db = s.b2 - s.b1;
    float ua = 0.0f;
    float ub = t;
    if (std::fabs(de) > kForceTolerance) {
        const float u0 = std::clamp((0.0f - e1) * t / de, 0.0f, t);
        const float u1 = std::clamp((-2.0f - e1) * t / de, 0.0f, t);
        ua = std::min(u0, u1);
        ub = std::max(u0, u1);
    }
    // b(u)·ε(u)·(ε(u) + 4) as a cubic in u.
    const float c0 = s.b1 * e1 * (e1 + 4.0f);
    const float c1 = (db * e1 * (e1 + 4.0f) + s.b1 * de * (2.0f * e1 + 4.0f)) / t;
    const float c2 = de * (s.b1 * de + db * (2.0f * e1 + 4.0f)) / (t * t);
    const float c3 = db * de * de / (t * t * t);
    auto power = [&](int k) { return std::pow(ub, static_cast<float>(k)) - std::pow(ua, static_cast<float>(k)); };
    const float p1 = power(1), p2 = power(2), p3 = power(3), p4 = power(4), p5 = power(5);
    return {f * (c0 * p1 / 4.0f + c1 * p2 / 8.0f + c2 * p3 / 12.0f + c3 * p4 / 16.0f),
            f * (c0 * p2 / 8.0f + c1 * p3 / 12.0f + c2 * p4 / 16.0f + c3 * p5 / 20.0f)};
}

// Force and moment about y1 of a trapezoid of length len starting at distance start from y1,
// widths wa and wb at its ends, under the constant stress -f.
StripPart constant_stress_trapezoid(float start, float len, float wa, float wb, float f) {
    const float sum = wa + wb;
    if (len <= 0.0f || sum <= 0.0f) {
        return {};
    }
    const float force = -f * len * sum / 2.0f;
    return {force, force * (start + len * (wa + 2.0f * wb) / (3.0f * sum))};
}

StripPart rectangle_part(const Strip& s, float h, float e0, float eh, float e1, float e2, float f) {
    const float t = s.y2 - s.y1;
    const float db = s.b2 - s.b1;
    const bool whole = e1 <= -2.0f && e2 <= -2.0f;
    const float s2 = whole ? 0.0f : std::clamp((e0 + 2.0f) * h / (e0 - eh) - s.y1, 0.0f, t);
    const float bs = s.b1 + db * s2 / t;
    if (whole || e2 < e1) {
        return constant_stress_trapezoid(s2, t - s2, bs, s.b2, f);
    }
    return constant_stress_trapezoid(0.0f, s2, s.b1, bs, f);
}

}  // namespace

Resultant strip_block_resultant(const Strip& strip, float h, float e0, float eh, float f) {
    const float e1 = e0 - (e0 - eh) * strip.y1 / h;
    const float e2 = e0 - (e0 - eh) * strip.y2 / h;
    if ((e1 > 0.0f && e2 > 0.0f) || strip.y2 <= strip.y1) {
        return {};
    }
    StripPart p;
    if (e1 > -2.0f || e2 > -2.0f) {
        p = parabola_part(strip, e1, e2, f);
    }
    StripPart r;
    if (e1 <= -2.0f || e2 <= -2.0f) {
        r = rectangle_part(strip, h, e0, eh, e1, e2, f);
    }
    const float force = std::fabs(p.force + r.force);
    if (force < kForceTolerance) {
        return {};
    }
    return {force, std::fabs(p.moment + r.moment) / force + strip.y1};
}

Resultant strips_compression_resultant(const RcSection& section, float e0, float eh, float f) {
    const float h = section.height();
    float force = 0.0f;
    float moment = 0.0f;
    for (std::int32_t k = 0; k < section.nstrips; ++k) {
        const Resultant r = strip_block_resultant(section.strips[static_cast<std::size_t>(k)], h, e0, eh, f);
        force += r.force;
        moment += r.force * r.height;
    }
    if (std::fabs(force) < kForceTolerance) {
        return {force, 0.0f};
    }
    return {force, moment / force};
}

Resultant strips_area(const RcSection& section) { return strips_compression_resultant(section, -3.5f, -3.5f, 1.0f); }

RcSection mirror_section(const RcSection& section) {
    RcSection m = section;
    std::swap(m.a_o, m.a_u);
    if (section.nstrips <= 0) {
        return m;
    }
    const float h = section.height();
    const std::int32_t n = section.nstrips;
    for (std::int32_t k = 0; k < n; ++k) {
        const Strip& s = section.strips[static_cast<std::size_t>(k)];
        m.strips[static_cast<std::size_t>(n - 1 - k)] = {h - s.y2, h - s.y1, s.b2, s.b1};
    }
    return m;
}

float safe_arccos(float c) {
    if (c >= 1.0f) {
        return 0.0f;
    }
    if (c <= -1.0f) {
        return kPi;
    }
    return std::acos(c);
}

namespace {

// σ/βS of elastic-plastic steel.
float steel_ratio(float eps, float eps_y) { return std::clamp(eps / eps_y, -1.0f, 1.0f); }

}  // namespace

Resultant web_steel_resultant(float eps_top, float eps_bottom, const RcSection& section, const RcMaterials& materials,
                              float rho_w) {
    const Strip& first = section.strips[0];
    const float h = section.height();
    const float ya = section.a_u;
    const float yb = h - section.a_o;
    const float length = yb - ya;
    if (length <= 0.0f || rho_w <= 0.0f) {
        return {};
    }
    const float area_per_m = rho_w * first.b1 * (first.y2 - first.y1) / length;
    float diff = eps_top - eps_bottom;
    if (std::fabs(diff) < kForceTolerance) {
        diff = diff < 0.0f ? -kForceTolerance : kForceTolerance;
    }
    const float eps_y = materials.yield_strain();
    auto strain_at = [&](float y) { return eps_bottom + diff * y / h; };
    auto level_of = [&](float eps) { return (eps - eps_bottom) * h / diff; };
    // The yield lines split the band into segments with a linear stress each, integrated exactly.
    std::array<float, 4> cuts{ya, std::clamp(level_of(-eps_y), ya, yb), std::clamp(level_of(eps_y), ya, yb), yb};
    std::sort(cuts.begin(), cuts.end());
    float force = 0.0f;
    float moment = 0.0f;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const float y1 = cuts[i];
        const float y2 = cuts[i + 1];
        if (y2 <= y1) {
            continue;
        }
        const float s1 = materials.beta_s * steel_ratio(strain_at(y1), eps_y) * area_per_m;
        const float s2 = materials.beta_s * steel_ratio(strain_at(y2), eps_y) * area_per_m;
        const float len = y2 - y1;
        force += (s1 + s2) * len / 2.0f;
        moment += len / 6.0f * (s1 * (2.0f * y1 + y2) + s2 * (y1 + 2.0f * y2));
    }
    if (std::fabs(force) < kForceTolerance) {
        return {force, 0.0f};
    }
    return {force, moment / force};
}

float steel_layer_force(float area, float eps, const RcMaterials& materials) {
    if (std::fabs(eps) >= materials.yield_strain()) {
        return eps < 0.0f ? -area * materials.beta_s : area * materials.beta_s;
    }
    return area * materials.Es * eps;
}

RcSection with_width(const RcSection& section, float width) {
    RcSection reduced = section;
    for (Strip& s : reduced.strips) {
        s.b1 = width;
        s.b2 = width;
    }
    return reduced;
}

void NewtonWorkspace::newton_trial_points(std::int32_t m) {
    for (std::int32_t j = 0; j <= m; ++j) {
        trial[static_cast<std::size_t>(j)] = x;
        if (j > 0) {
            trial[static_cast<std::size_t>(j)][static_cast<std::size_t>(j - 1)] +=
                step[static_cast<std::size_t>(j - 1)];
        }
    }
}

// In-place Gauss-Jordan inversion of J + 1 without pivot search: every diagonal element carries
// an extra 1, so the pivot of row k is its diagonal minus 1, and subtracting the 1 again at the
// end leaves the inverse. A pivot below 1e-5 is replaced by the diagonal with its 1, which for
// a singular matrix gives a step of 0 instead of a division by zero.
void NewtonWorkspace::invert_jacobian(std::int32_t m) {
    const auto n = static_cast<std::size_t>(m);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            matrix[i][j] = (residual[j + 1][i] - residual[0][i]) / step[j];
        }
        matrix[i][i] += 1.0f;
    }
    for (std::size_t k = 0; k < n; ++k) {
        float pivot = matrix[k][k] - 1.0f;
        if (std::fabs(pivot) < kPivotTolerance) {
            pivot = matrix[k][k];
        }
        for (std::size_t j = 0; j < n; ++j) {
            matrix[k][j] /= pivot;
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (i == k) {
                continue;
            }
            const float factor = matrix[i][k];
            for (std::size_t j = 0; j < n; ++j) {
                matrix[i][j] -= factor * matrix[k][j];
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        matrix[i][i] -= 1.0f;
    }
}

void NewtonWorkspace::state_newton_step(std::int32_t m, const std::array<float, kMaxUnknowns>& r) {
    invert_jacobian(m);
    const auto n = static_cast<std::size_t>(m);
    for (std::size_t i = 0; i < n; ++i) {
        float sum = 0.0f;
        for (std::size_t j = 0; j < n; ++j) {
            sum += matrix[i][j] * r[j];
        }
        delta[i] = sum;
    }
}

void NewtonWorkspace::newton_step(std::int32_t m) {
    std::array<float, kMaxUnknowns> r{};
    for (std::size_t i = 0; i < static_cast<std::size_t>(m); ++i) {
        r[i] = -residual[0][i];
    }
    state_newton_step(m, r);
}

float damped_step(float delta, float previous, float limit) {
    if ((delta < 0.0f) != (previous < 0.0f) && std::fabs(delta) > std::fabs(previous)) {
        delta = -0.9f * previous;
    }
    return std::clamp(delta, -limit, limit);
}

float safety_factor(float steel_strain, float gamma_in) {
    if (gamma_in > 0.0f) {
        return gamma_in;
    }
    if (steel_strain <= 0.0f) {
        return 2.1f;
    }
    if (steel_strain >= 3.0f) {
        return 1.75f;
    }
    return 2.1f - 0.35f * steel_strain / 3.0f;
}

// ---- Circular sections ------------------------------------------------------------------

float CircleModel::A2() const { return Ri > kRadiusTolerance ? R * R - Ri * Ri : R * R; }

namespace {

// Eight-point Gauss-Legendre rule on [-1, 1]; each integrand below is smooth between its cuts,
// so the rule is exact to the precision of 4-byte reals.
constexpr std::array<float, 8> kGaussNodes{-0.9602898565f, -0.7966664774f, -0.5255324099f, -0.1834346425f,
                                           0.1834346425f,  0.5255324099f,  0.7966664774f,  0.9602898565f};
constexpr std::array<float, 8> kGaussWeights{0.1012285363f, 0.2223810345f, 0.3137066459f, 0.3626837834f,
                                             0.3626837834f, 0.3137066459f, 0.2223810345f, 0.1012285363f};

// The strain plane of a circle: εc at v = R (the compressed edge), εo at v = -R.
struct CirclePlane {
    float R;
    float eps_c;
    float eps_o;
    float at(float v) const { return eps_c + (eps_o - eps_c) * (R - v) / (2.0f * R); }
    // Level v at which the plane has strain e (outside ±R when it has none there).
    float level_of(float e) const {
        const float diff = eps_o - eps_c;
        if (std::fabs(diff) < 1.0e-5f) {
            return 2.0f * R;
        }
        return R - (e - eps_c) * 2.0f * R / diff;
    }
};

struct Sums {
    float compression_force = 0.0f;
    float compression_moment = 0.0f;
    float tension_force = 0.0f;
    float tension_moment = 0.0f;
    // Concrete always belongs to the compression part (a subtracted hole reduces it); bars
    // belong to the part of their stress.
    void add(float force, float moment, bool concrete) {
        if (concrete || force < 0.0f) {
            compression_force += force;
            compression_moment += moment;
        } else {
            tension_force += force;
            tension_moment += moment;
        }
    }
};

// Integrates over the angle φ in [0, π] (v = ρ·cos φ), split at the levels where the plane
// reaches the given strains; value(v) is the stress per unit of weight(φ), and every segment adds
// its force and moment about the centre to `sums` with the given factor (±1).
template <typename Value, typename Weight, std::size_t K>
void integrate_by_angle(float rho, const CirclePlane& plane, const std::array<float, K>& strains, Value&& value,
                        Weight&& weight, float factor, bool concrete, Sums& sums) {
    std::array<float, K + 2> cuts{};
    cuts[0] = 0.0f;
    cuts[K + 1] = kPi;
    for (std::size_t i = 0; i < K; ++i) {
        cuts[i + 1] = safe_arccos(plane.level_of(strains[i]) / rho);
    }
    std::sort(cuts.begin(), cuts.end());
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const float half = (cuts[i + 1] - cuts[i]) / 2.0f;
        if (half <= 0.0f) {
            continue;
        }
        const float mid = (cuts[i + 1] + cuts[i]) / 2.0f;
        float force = 0.0f;
        float moment = 0.0f;
        for (std::size_t g = 0; g < kGaussNodes.size(); ++g) {
            const float phi = mid + half * kGaussNodes[g];
            const float v = rho * std::cos(phi);
            const float dF = value(v) * weight(phi) * kGaussWeights[g] * half;
            force += dF;
            moment += dF * v;
        }
        sums.add(factor * force, factor * moment, concrete);
    }
}

// Concrete of a disk of radius ρ (stress over βR, compression negative).
void disk_concrete(float rho, const CirclePlane& plane, float factor, Sums& sums) {
    if (rho <= 0.0f) {
        return;
    }
    integrate_by_angle(
        rho, plane, std::array<float, 2>{0.0f, -2.0f}, [&](float v) { return -concrete_stress(plane.at(v), 1.0f); },
        [&](float phi) { return 2.0f * rho * rho * std::sin(phi) * std::sin(phi); }, factor, true, sums);
}

// Bars smeared on a ring of radius r with mechanical ratio ω of π·A2 (stress over βR, tension
// positive): the ring's βS·As/βR is ω·π·A2, spread over 2π.
void bar_ring(float r, float omega, float A2, float eps_y, const CirclePlane& plane, Sums& sums) {
    if (r <= 0.0f || omega == 0.0f) {
        return;
    }
    const float per_angle = omega * A2 / 2.0f;
    // Both halves of the ring (φ and -φ) give the same values.
    integrate_by_angle(
        r, plane, std::array<float, 3>{0.0f, -eps_y, eps_y}, [&](float v) { return steel_ratio(plane.at(v), eps_y); },
        [&](float) { return 2.0f * per_angle; }, 1.0f, false, sums);
}

}  // namespace

CircleResultants circle_resultants(const CircleModel& model, float eps_compressed, float eps_opposite) {
    const CirclePlane plane{model.R, eps_compressed, eps_opposite};
    Sums sums;
    disk_concrete(model.R, plane, 1.0f, sums);
    if (model.Ri > kRadiusTolerance) {
        disk_concrete(model.Ri, plane, -1.0f, sums);
    }
    const float A2 = model.A2();
    bar_ring(model.rs, model.omega_outer, A2, model.eps_y, plane, sums);
    bar_ring(model.ri, model.omega_inner, A2, model.eps_y, plane, sums);
    CircleResultants r;
    r.compression_force = sums.compression_force;
    r.compression_moment = sums.compression_moment;
    r.tension_force = sums.tension_force;
    r.tension_moment = sums.tension_moment;
    r.axial = sums.compression_force + sums.tension_force;
    r.moment = sums.compression_moment + sums.tension_moment;
    return r;
}

namespace {

// Width of the compression zone of depth x of a circle or ring.
float circle_zone_width(float R, float Ri, float x) {
    float width = 2.0f * R * std::sin(safe_arccos((R - x) / R));
    if (Ri > kRadiusTolerance) {
        width -= 2.0f * Ri * std::sin(safe_arccos((R - x) / Ri));
    }
    return width;
}

// Width of the assumed compression zone without a strain state: the chord at 40 degrees.
float circle_rest_width(float R, float Ri) {
    const float angle = 40.0f * kPi / 180.0f;
    float width = 2.0f * R * std::sin(angle);
    if (Ri > kRadiusTolerance) {
        width = 2.0f * (R * std::sin(angle) - Ri * std::sin(safe_arccos(R * std::cos(angle) / Ri)));
    }
    return width;
}

}  // namespace

void circle_lever_arm(SectionCoreState& core, const CircleModel& model, float eps1, float eps2,
                      const CircleResultants& sums) {
    const float R = model.R;
    const float d = R + model.rs;
    if (eps1 == 0.0f && eps2 == 0.0f) {
        core.z = 1.38f * R;
        core.zeta = 1.0f;
        core.x = 0.0f;
        core.xi = 0.0f;
        core.compression_width = circle_rest_width(R, model.Ri);
        return;
    }
    if (eps1 >= 10000.0f && eps2 >= 10000.0f) {
        core.z = 1.38f * R;
        core.zeta = core.z / d;
        core.x = R;
        core.xi = 0.0f;
        core.compression_width = circle_rest_width(R, model.Ri);
        return;
    }
    if (eps1 == 5.0f && eps2 == 5.0f) {
        core.z = model.rs;
        core.x = 0.0f;
        core.compression_width = 0.0f;
    } else {
        float z = 0.0f;
        if (sums.compression_force != 0.0f) {
            z += sums.compression_moment / sums.compression_force;
        }
        if (sums.tension_force != 0.0f) {
            z += std::fabs(sums.tension_moment / sums.tension_force);
        }
        const float e_min = std::min(eps1, eps2);
        const float e_max = std::max(eps1, eps2);
        float diff = e_min - e_max;
        if (std::fabs(diff) < 1.0e-5f) {
            diff = -1.0e-5f;
        }
        const float x = std::clamp(2.0f * R * e_min / diff, 0.0f, 2.0f * R);
        core.x = x;
        if (x <= 0.0f || x >= 2.0f * R) {
            core.compression_width = 0.0f;
            core.z = 0.0f;
        } else {
            core.compression_width = circle_zone_width(R, model.Ri, x);
            core.z = z;
        }
    }
    core.zeta = core.z / d;
    core.xi = core.x / d;
}

}  // namespace calc::memberdesign
