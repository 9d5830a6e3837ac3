/*
 * Computes the shear stresses and required shear reinforcement as_q of a section and reports its
 * warnings. shear_stress_limits takes tabulated limits by concrete class, scales slab limits by
 * depth and converts them to kN/m². shear_design decides whether the section is cracked; cracked
 * sections use tau0 = |Q|/(b0·z) through ShearCheck::range_rules, uncracked ones use
 * principal_tension_scan over eleven levels. ShearCheck writes as_q and warnings straight into the
 * caller's ShearResult, and report_shear_warning turns a set warning into a record and a run
 * status.
 */
#include "calc/memberdesign/shear_design.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "calc/run/base/entry.h"

namespace calc::memberdesign {

namespace {

// Below this a shear force, moment or axial force counts as absent.
constexpr float kLoadTolerance = 0.001f;

// Shear-stress limits in MN/m² by concrete class B 15 .. B 55.
constexpr std::array<float, 5> kTau012Beams{0.50f, 0.75f, 1.00f, 1.10f, 1.25f};
constexpr std::array<float, 5> kTau011RowA{0.25f, 0.35f, 0.40f, 0.50f, 0.55f};
constexpr std::array<float, 5> kTau011RowB{0.35f, 0.50f, 0.60f, 0.70f, 0.80f};
constexpr std::array<float, 5> kTau02{1.20f, 1.80f, 2.40f, 2.70f, 3.00f};
constexpr std::array<float, 5> kTau03{2.00f, 3.00f, 4.00f, 4.50f, 5.00f};

// Types up to 2 are beams; every other type follows the slab rules.
bool is_beam(std::int32_t type) { return type <= 2; }
// Types 7 and 8 take the full shear stress in the slab range.
bool is_full_coverage_slab(std::int32_t type) { return type == 7 || type == 8; }

}  // namespace

ShearLimits shear_stress_limits(std::int32_t concrete_class, std::int32_t type, float h) {
    // Classes outside 1..5 use the nearest column.
    const auto k = static_cast<std::size_t>(std::clamp(concrete_class, 1, 5) - 1);
    ShearLimits limits;
    limits.tau02 = kTau02[k];
    limits.tau03_compressed = kTau03[k];
    if (is_beam(type)) {
        limits.tau012 = kTau012Beams[k];
        limits.tau03 = kTau03[k];
    } else {
        // Slab limits are scaled by depth: h = 0.5 gives kappa1 ≈ 0.73 and kappa2 = 0.84; h = 0.2
        // gives about 1.33 and 1.2, both clamped to 1.
        const float kappa1 = std::clamp(0.2f / h + 0.33f, 0.5f, 1.0f);
        const float kappa2 = std::clamp(0.12f / h + 0.6f, 0.7f, 1.0f);
        switch (type) {
            case 3:
            case 7: limits.tau012 = kappa1 * kTau011RowA[k]; break;
            case 4:
            case 8: limits.tau012 = kappa2 * kTau011RowA[k]; break;
            case 5: limits.tau012 = kappa1 * kTau011RowB[k]; break;
            case 6: limits.tau012 = kappa2 * kTau011RowB[k]; break;
            default: limits.tau012 = kTau011RowA[k]; break;
        }
        limits.tau03 = 0.0f;
    }
    // Limits leave in kN/m², a thousand times the table values.
    limits.tau012 *= 1000.0f;
    limits.tau02 *= 1000.0f;
    limits.tau03 *= 1000.0f;
    limits.tau03_compressed *= 1000.0f;
    return limits;
}

namespace {

// Shear stress of a circle or tube at the level y from its centre: |Q|·S(y)/(I·b(y)).
float circle_shear_stress(float R, float Ri, float y, float Q, float I) {
    // For a solid circle, or a level outside the hole, S = 2/3·(R²-y²)^1.5 and b = 2·√(R²-y²), so
    // the ratio reduces to |Q|·(R²-y²)/(3I).
    const float outer = R * R - y * y;
    if (Ri < kRadiusTolerance || std::fabs(y) >= Ri) {
        return std::fabs(Q) * outer / (3.0f * I);
    }
    // Within the hole the inner circle's moment and width are subtracted.
    const float inner = Ri * Ri - y * y;
    const float S = 2.0f / 3.0f * (std::pow(outer, 1.5f) - std::pow(inner, 1.5f));
    const float b = 2.0f * (std::sqrt(outer) - std::sqrt(inner));
    return std::fabs(Q) * S / (I * b);
}

float circle_width(float R, float Ri, float y) {
    // fabs keeps the root defined when rounding puts |y| just past R.
    float b = 2.0f * std::sqrt(std::fabs(R * R - y * y));
    if (Ri >= kRadiusTolerance && std::fabs(y) < Ri) {
        b -= 2.0f * std::sqrt(std::fabs(Ri * Ri - y * y));
    }
    return b;
}

}  // namespace

PrincipalTension principal_tension_scan(float web_width, const RcSection& section, float A, float I, float zc, float M,
                                        float N, float Q) {
    const bool circle = section.is_circle();
    const float h = section.height();
    PrincipalTension best;
    best.web_width = web_width;
    float best_measure = 0.0f;
    // Eleven levels in tenths of h; y is measured from mid-height.
    for (int i = 0; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10.0f;
        const float y = (t - 0.5f) * h;
        const float e = zc - (1.0f - t) * h;
        float sigma_x = e * M / I + N / A;
        // Under a moment, positive normal stress is set to zero.
        if (std::fabs(M) > kLoadTolerance && sigma_x > 0.0f) {
            sigma_x = 0.0f;
        }
        float tau = circle ? circle_shear_stress(section.radius, section.inner_radius, y, Q, I)
                           : 6.0f * std::fabs(Q) / (web_width * h * h * h) * (h * h / 4.0f - y * y);
        const float sigma1 = (std::sqrt(sigma_x * sigma_x + 4.0f * tau * tau) + sigma_x) / 2.0f;
        // A near-zero tau is replaced by sigma1, so the ratio at that level is 1.
        if (std::fabs(tau) < 0.1f) {
            tau = sigma1;
        }
        const float width = circle ? circle_width(section.radius, section.inner_radius, y) : web_width;
        // Circles rank levels by sigma1 times the width there, others by sigma1; the first level
        // with the largest positive measure wins, and with none best keeps only the input web
        // width.
        const float measure = circle ? sigma1 * width : sigma1;
        if (measure > best_measure) {
            best_measure = measure;
            best.sigma1 = sigma1;
            best.ratio = tau != 0.0f ? sigma1 / tau : 1.0f;
            best.tau = tau;
            if (circle) {
                best.web_width = width;
            }
        }
    }
    return best;
}

namespace {

// The working values of one shear check.
struct ShearCheck {
    // References to the parameters and the caller's result: a ShearCheck must not outlive either.
    const ShearParameters& p;
    ShearLimits limits;
    float h = 0.0f;
    float b0 = 0.0f;
    float z = 0.0f;
    float sigma_w = 0.0f;
    float Q = 0.0f;
    ShearResult& out;
    float tau0 = 0.0f;  // kN/m²
    float tau = 0.0f;

    // A warning marks as_q as -1.
    void fail(std::int32_t number, float value, float second = 0.0f) {
        out.warning = {number, value, second};
        out.as_q = -1.0f;
    }
    // The area is the governing stress times b0 over sigma_w, the steel strength over its safety
    // factor, times the area factor 10000.
    void reinforce(float stress) { out.as_q = stress * b0 / sigma_w * 10000.0f; }

    // The range rules of the cracked section for the computational shear stress tau0.
    void range_rules() {
        if (is_beam(p.type)) {
            // Beams: up to tau012 a reduced 0.4·tau0; up to tau02 type 2 takes tau0 and others
            // tau0²/tau02, e.g. 1500²/2400 = 937.5; up to tau03 the full tau0, but only for h ≥
            // 0.3.
            if (tau0 <= limits.tau012) {
                tau = 0.4f * tau0;
            } else if (tau0 <= limits.tau02) {
                tau = p.type == 2 ? tau0 : std::min(tau0 * tau0 / limits.tau02, tau0);
            } else if (tau0 <= limits.tau03) {
                tau = tau0;
                if (h < 0.3f) {
                    fail(kShearRange3TooShallow, h);
                    return;
                }
            } else {
                fail(kShearStressTooHigh, tau0 / 1000.0f);
                return;
            }
        } else {
            // Slabs: below tau012 no stress; up to tau02 eta·tau0 with eta between 0.4 and 1, or
            // the full tau0 for types 7 and 8.
            if (tau0 < limits.tau012) {
                tau = 0.0f;
            } else if (tau0 <= limits.tau02) {
                const float eta = std::max(tau0 / limits.tau02, 0.4f);
                tau = is_full_coverage_slab(p.type) ? tau0 : std::min(eta * tau0, tau0);
            } else {
                fail(kShearStressTooHigh, tau0 / 1000.0f);
                return;
            }
        }
        // Every failing branch returns before this, so as_q stays -1.
        reinforce(tau);
    }
};

}  // namespace

ShearResult shear_design(const SectionCoreState& core, const RcSection& section, const ShearParameters& parameters,
                         float M, float N, float Q) {
    ShearResult out;
    // xi and zeta are copied first so every early return carries them.
    out.xi = core.xi;
    out.zeta = core.zeta;
    if (section.nstrips == kUnknownSectionStrips) {
        out.as_q = kNoResult;
        return out;
    }
    // No check for a non-positive type or a negligible shear force.
    if (parameters.type <= 0 || std::fabs(Q) < kLoadTolerance) {
        return out;
    }
    const bool circle = section.is_circle();
    const float h = section.height();
    const float zc = circle ? section.radius : strips_area(section).height;
    const float core_area = std::numbers::pi_v<float> * (section.radius - section.a_u) * (section.radius - section.a_u);
    const float sigma_a = N / core.Ac + (M * h / core.I) / 2.0f;
    const float sigma_b = N / core.Ac - (M * h / core.I) / 2.0f;

    ShearCheck c{parameters, shear_stress_limits(parameters.concrete_class, parameters.type, h),
                 h,          0.0f,
                 core.z,     parameters.beta_s_w / parameters.gamma_w,
                 Q,          out};
    // b0 is the compression-zone width for circles, the second strip for the two web-second types,
    // else the first strip.
    if (circle) {
        c.b0 = core.compression_width;
    } else if (section.type == kTWebSecond || section.type == kISection) {
        c.b0 = section.strips[1].b1;
    } else {
        c.b0 = section.strips[0].b1;
    }
    // A zero lever arm falls back to 0.9·h.
    if (c.z == 0.0f) {
        c.z = 0.9f * h;
    }

    // Cracked without load, with a neutral axis inside the section, or when the edge stresses
    // differ in sign or one is zero; that last case also sets z to 0.97·(h - a_u), xi 0.08 and
    // zeta 0.97. Only both edges strictly of one sign leave it uncracked.
    bool cracked = true;
    if (std::fabs(M) < kLoadTolerance && std::fabs(N) < kLoadTolerance) {
        cracked = true;
    } else if (core.x > 0.0f && core.x < h) {
        cracked = true;
    } else if ((sigma_a <= 0.0f) != (sigma_b <= 0.0f) || sigma_a == 0.0f || sigma_b == 0.0f) {
        c.z = 0.97f * (h - section.a_u);
        out.xi = 0.08f;
        out.zeta = 0.97f;
    } else {
        cracked = false;
    }

    if (cracked) {
        // A zero web width returns out without stresses.
        if (c.b0 == 0.0f) {
            return out;
        }
        c.tau0 = std::fabs(Q) / (c.b0 * c.z);
        c.range_rules();
    } else {
        const PrincipalTension scan = principal_tension_scan(c.b0, section, core.Ac, core.I, zc, M, N, Q);
        if (circle) {
            c.b0 = scan.web_width;
        }
        // Both edges positive: tau0 is |Q| over the core circle or over the web between the bar
        // layers.
        if (sigma_a > 0.0f) {
            const float Ae = circle ? core_area : c.b0 * (h - section.a_o - section.a_u);
            c.tau0 = std::fabs(Q) / Ae;
            // Principal tension within tau012 uses the range rules; above it, tau0 beyond tau02
            // fails and otherwise tau0 is taken in full.
            if (scan.sigma1 <= c.limits.tau012) {
                c.range_rules();
            } else if (c.tau0 > c.limits.tau02) {
                c.fail(kShearStressTooHigh, c.tau0 / 1000.0f);
            } else {
                c.tau = c.tau0;
                c.reinforce(c.tau);
            }
        } else {
            // Both edges negative: beams take at least 0.4·|Q|/(b0·z), types 7 and 8 take sigma1,
            // other slabs get no as_q here.
            float sigma1 = scan.sigma1;
            if (is_beam(parameters.type)) {
                sigma1 = std::max(sigma1, 0.4f * std::fabs(Q) / (c.b0 * c.z));
                c.reinforce(std::fabs(sigma1));
            } else if (is_full_coverage_slab(parameters.type)) {
                c.reinforce(std::fabs(sigma1));
            }
            c.tau0 = sigma1;
            c.tau = 0.0f;
            // 2.9·|Q|/(z·b0) is checked against twice tau03_compressed; exceeding it overwrites
            // as_q with -1.
            const float v = 2.9f * std::fabs(Q) / (c.z * c.b0);
            if (v > 2.0f * c.limits.tau03_compressed) {
                c.fail(kCompressedShearTooHigh, v / 1000.0f, 2.0f * c.limits.tau03_compressed / 1000.0f);
            }
        }
    }
    // Both stresses leave in MN/m², also after a warning.
    out.tau0 = c.tau0 / 1000.0f;
    out.tau = c.tau / 1000.0f;
    return out;
}

void report_shear_warning(const ShearWarning& warning, std::int32_t member_number) {
    // Number 0 means no warning.
    if (warning.number == 0) {
        return;
    }
    run::base::NumberRecord record(warning.number);
    record.real(warning.value, 10, 3).integer(member_number, 5);
    // Only the compressed-shear warning carries its limit as a second value.
    if (warning.number == kCompressedShearTooHigh) {
        record.real(warning.second_value, 10, 3);
    }
    record.write();
    run::base::run_status(warning.number);
}

}  // namespace calc::memberdesign
