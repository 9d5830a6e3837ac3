/*
 * Sizes the crack-control minimum reinforcement of one section point. crack_min_reinforcement
 * finds the tension zone Abz from the uncracked elastic edge stresses, mirroring a strip section
 * so that the tension lies at the bottom. It then takes σs for the bar diameter from
 * admissible_steel_stress and turns μz·Abz into the areas of the tensioned layers, swapping them
 * back for a mirrored section.
 */
#include "calc/memberdesign/crack_control.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace calc::memberdesign {

namespace {

constexpr float kLoadTolerance = 0.001f;

// Limit diameters (mm) at the steel stresses of kSteelStress; table A for rows |r| < 2.
constexpr std::array<float, 6> kSteelStress{160.0f, 200.0f, 240.0f, 280.0f, 350.0f, 400.0f};
// Both tables fall from left to right, so entry 0 is the largest diameter and entry 5 the
// smallest; the clamp and interpolation below rely on that order.
constexpr std::array<float, 6> kLimitDiameterA{36.5f, 36.0f, 28.0f, 25.0f, 16.0f, 10.0f};
constexpr std::array<float, 6> kLimitDiameterB{28.0f, 20.0f, 16.0f, 12.0f, 8.0f, 5.0f};

// Area of the segment of a circle of radius r below the level at x from the top of the outer
// circle of radius R.
float segment_below(float R, float r, float x) {
    // x equal to R puts the level through the centre: alpha is π/2 and the result is πr²/2, half
    // the circle.
    const float alpha = safe_arccos((x - R) / r);
    return r * r * (alpha - std::sin(alpha) * std::cos(alpha));
}

// Area of the strips below the height y.
float strip_area_below(const RcSection& section, float y) {
    float area = 0.0f;
    for (std::int32_t k = 0; k < section.nstrips; ++k) {
        const Strip& s = section.strips[static_cast<std::size_t>(k)];
        if (s.y2 <= y) {
            area += (s.b1 + s.b2) / 2.0f * (s.y2 - s.y1);
        } else if (s.y1 < y) {
            // Width at the cut, interpolated linearly between b1 at y1 and b2 at y2.
            const float by = s.b1 + (s.b2 - s.b1) / (s.y2 - s.y1) * (y - s.y1);
            area += (by + s.b1) / 2.0f * (y - s.y1);
        }
    }
    return area;
}

}  // namespace

float admissible_steel_stress(float ds, std::int32_t row, float beta_bz, float f) {
    // The scaled table lives for this call only.
    std::array<float, 6> table = std::abs(row) < 2 ? kLimitDiameterA : kLimitDiameterB;
    for (float& t : table) {
        t *= f;
    }
    // A negative row converts the diameter by 2.1/βbZ before the lookup.
    float d = row < 0 ? ds * 2.1f / beta_bz : ds;
    // Diameters outside the scaled table take the stress of the nearest end, 160 or 400.
    d = std::clamp(d, table[5], table[0]);
    // Linear interpolation between neighbouring entries: with table A, f 1 and d 26.5 mm, the pair
    // 28/25 gives 240 + 40·(26.5−28)/(25−28) = 260 MN/m².
    for (std::size_t i = 0; i + 1 < table.size(); ++i) {
        if (table[i] >= d && d >= table[i + 1]) {
            return kSteelStress[i] +
                   (kSteelStress[i + 1] - kSteelStress[i]) * (d - table[i]) / (table[i + 1] - table[i]);
        }
    }
    return kSteelStress[5];
}

CrackResult crack_min_reinforcement(const SectionCoreState& core, const RcSection& section, const CrackParameters& p,
                                    float M, float N) {
    CrackResult out;
    if (section.nstrips == kUnknownSectionStrips) {
        out.As_o = out.As_u = kNoResult;
        return out;
    }
    // No bar diameter or no load returns all zeros.
    if (p.ds <= 0.001f || (std::fabs(M) <= kLoadTolerance && std::fabs(N) <= kLoadTolerance)) {
        return out;
    }
    const bool circle = section.is_circle();
    const float h = section.height();
    const float zc = circle ? section.radius : strips_area(section).height;

    const float a = M < 0.0f ? section.a_o : section.a_u;
    float f = 1.0f;
    // Small cover on the tension side raises the limit diameters: h 0.5 and a 0.04 give a/h 0.08
    // and f = 0.5/0.4 = 1.25.
    if (std::fabs(a) > 0.001f && a / h < 0.1f) {
        f = std::max(h / (10.0f * a), 1.0f);
    }

    // Edge stresses of the uncracked section, tension positive.
    float sigma_u = N / p.area + M * zc / core.I;
    float sigma_o = N / p.area - M * (h - zc) / core.I;
    if (sigma_u <= 0.0f && sigma_o <= 0.0f) {
        return out;
    }
    const bool both = sigma_u > 0.0f && sigma_o > 0.0f;
    bool mirrored = false;
    // With both edges in tension each layer of a strip section takes half its area; the doubling
    // below reports the whole area again.
    if (both) {
        out.Abz = circle ? p.area : p.area / 2.0f;
    } else {
        RcSection s = section;
        if (sigma_o > 0.0f) {
            std::swap(sigma_o, sigma_u);
            if (!circle) {
                s = mirror_section(section);
                mirrored = true;
            }
        }
        // After the swap sigma_u holds the tensile edge stress, so x is the compressed depth from
        // the top, from 0 up to h.
        const float x = sigma_o * h / (sigma_o - sigma_u);
        if (circle) {
            out.Abz = segment_below(section.radius, section.radius, x);
            if (section.is_ring()) {
                out.Abz -= segment_below(section.radius, section.inner_radius, x);
            }
        } else {
            out.Abz = std::clamp(strip_area_below(s, h - x), 0.0f, p.area);
        }
    }

    // βWN below 35 counts as 35, so βbZ is at least about 2.68.
    float beta_bz = 0.25f * std::pow(std::max(p.beta_wn, 35.0f), 2.0f / 3.0f);
    if (p.row < 0) {
        beta_bz /= 2.0f;
    }
    out.sigma_s = std::min(admissible_steel_stress(p.ds, p.row, beta_bz, f), 0.8f * p.beta_s);
    // μz is a percentage: k0 0.4, βbZ 2.68 and σs 260 give about 0.41, and the factor 100 on Abz
    // in m² yields cm², 4.1 for Abz 0.1.
    const float mu_z = p.k0 * beta_bz / out.sigma_s * 100.0f;
    if (sigma_u > 0.0f) {
        out.As_u = mu_z * out.Abz * 100.0f;
    }
    if (sigma_o > 0.0f) {
        out.As_o = mu_z * out.Abz * 100.0f;
    }
    if (both) {
        out.Abz *= 2.0f;
    }
    // A circle's bottom area is its bar ring, whichever edge is in tension.
    if (mirrored) {
        std::swap(out.As_o, out.As_u);
    }
    return out;
}

}  // namespace calc::memberdesign
