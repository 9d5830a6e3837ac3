/*
 * Designs one force row of a parametric section in shear. section_shear_design clears the outputs,
 * checks the geometry and mirrors a T-beam whose flange is narrower than its web. It then runs
 * either the principal-stress check alone or shear_design_din1045. That routine scales the forces,
 * builds one ShearContext and picks one of three cases: cracked bending, wholly in tension or
 * wholly compressed. The case follows from the neutral-axis depth and the sign of the normal
 * force. Each case writes the nominal stresses, ranges, design stresses and limit into the record,
 * then stirrups turns the design stresses into cm²/m. The returned bits carry the state and any
 * failure.
 */
#include "calc/concrete/model/shear_design.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace calc::concrete::model {

// One row per concrete grade, chosen by limits_of with the grade clamped to 0..4, and one column
// per ShearLimitColumn; classify_beam_part relies on kTau012 < kTau02 < kTau03 within a row.
const std::array<ShearLimitRow, 5> ShearStressLimits = {{
    {0.5, 1.2, 2.0, 0.35, 1.2, 0.25},
    {0.75, 1.8, 3.0, 0.5, 1.8, 0.35},
    {1.0, 2.4, 4.0, 0.6, 2.4, 0.4},
    {1.1, 2.7, 4.5, 0.7, 2.7, 0.5},
    {1.25, 3.0, 5.0, 0.8, 3.0, 0.55},
}};

namespace {

// Below this a value counts as zero; limit_strut also accepts a strut stress up to this much above
// the limit.
constexpr double kTol = 0.001;
// Divides the factored shear force into Qs and multiplies the stirrup area in stirrups, so a load
// factor equal to it leaves |Q| unchanged.
constexpr double kGamma = 1.75;
// A stirrup lever arm of seven eighths of the effective depth, and of 1.38 times the outer
// radius for a circle or ring, when the bending design gives none.
constexpr double kDefaultLeverArm = 0.875;
constexpr double kCircleLeverArm = 1.38;
// Reduced coverage never designs for less than this share of the nominal stress; in range 1 of a
// beam it is exactly this share.
constexpr double kMinimumCoverage = 0.4;
// Tension-side flange share used when none is given and the flange actually overhangs the web.
constexpr double kDefaultFlangeShare = 0.3;
// Below this height a beam may not be designed in shear range 3.
constexpr double kRange3MinimumHeight = 30.0;

// Maps the steel grade to βS. Negative grades count as 0 and grades above 5 as 2, so every grade
// other than 0, 1 and 5 yields 500; grade 5 reads the first steel row when there is one.
double stirrup_strength(const ShearDesignRecord& r) {
    // Grades outside the table fall back as the material rows normalise them.
    std::int32_t grade = r.steel_grade;
    if (grade < 0) grade = 0;
    if (grade > 5) grade = 2;
    switch (grade) {
        case 0: return 220.0;
        case 1: return 420.0;
        case 5:
            if (r.material != nullptr && !r.material->steel_rows.empty()) return r.material->steel_rows[0].betaS;
            return 500.0;
        default: return 500.0;
    }
}

// Uses the grade of the first concrete row, or 0 without one; the clamp keeps any grade inside the
// five table rows.
const ShearLimitRow& limits_of(const ShearDesignRecord& r) {
    std::int32_t grade = 0;
    if (r.material != nullptr && !r.material->concrete_rows.empty()) grade = r.material->concrete_rows[0].btg;
    return ShearStressLimits[static_cast<std::size_t>(std::clamp(grade, 0, 4))];
}

// The -1 values mean "not designed": classify only handles parts whose tau0 is not negative, so a
// rectangle's or circle's flange slots stay at -1.
void clear_outputs(ShearDesignRecord& r) {
    r.tau0.fill(-1.0);
    r.tau.fill(-1.0);
    r.limit = -1.0;
    r.strut_stress = -1.0;
    r.stirrups.fill(0.0);
    r.range.fill(0);
}

// A circle needs only its bottom edge distance; other shapes also need top and both side edges.
bool geometry_valid(const ShearDesignRecord& r) {
    if (r.web_width < kTol || r.edge_bottom < kTol || r.effective_depth < kTol || r.area < kTol ||
        r.moment_of_inertia < kTol)
        return false;
    if (r.shape != kShearCircle && (r.edge_top < kTol || r.edge_side1 < kTol || r.edge_side2 < kTol)) return false;
    return true;
}

// A T-beam whose flange is narrower than its web is designed upside down.
void mirror_inverted_t(ShearDesignRecord& r) {
    std::swap(r.web_width, r.flange1_width);
    std::swap(r.edge_top, r.edge_bottom);
    std::swap(r.edge_side1, r.edge_side2);
    r.flange1_thickness = r.height - r.flange1_thickness;
    r.centroid_depth = r.height - r.centroid_depth;
}

// What the row design of one record works with.
struct ShearContext {
    const ShearLimitRow& lim;
    double h, b0;
    double Qs;  // factored to the service level of the table
    double rq;  // reduced over full shear force
    double z;   // lever arm
    double x;   // neutral-axis depth
    double bound;
    double k;  // slab factor
    bool slab;
};

// Uses the bending design's ratio only inside [kTol, 0.999]; the ratio 1.1 set for a row without
// bending lands on the defaults. Example: d = 50, ratio 0 gives 0.875·50 = 43.75.
double lever_arm(const ShearDesignRecord& r) {
    const double ratio = r.lever_arm_ratio;
    if (ratio >= kTol && ratio <= 0.999) return ratio * r.effective_depth;
    // A ring takes the full circle's lever arm: it is continuous as the hole closes, and the
    // hole enters through the web width.
    if (r.shape == kShearCircle) return kCircleLeverArm * r.flange1_thickness;
    return kDefaultLeverArm * r.effective_depth;
}

// kN over cm² times 10 gives MN/m². Example: Qs = 100, b0 = 30, z = 43.75 gives 1000/1312.5 =
// 0.76.
double web_tau0(const ShearContext& c) { return 10.0 * c.Qs / (c.b0 * c.z); }

// The nominal stress of flange `part` from the web's: on the compression side by the share of
// the compression zone, on the tension side by the given or the default share.
double flange_tau0(const ShearDesignRecord& r, const ShearContext& c, int part, bool compression_side) {
    const double b = part == kFlange1 ? r.flange1_width : r.flange2_width;
    const double t = part == kFlange1 ? r.flange1_thickness : r.flange2_thickness;
    const double a = std::max(0.0, (b - c.b0) / 2.0);
    const double web = r.tau0[kWeb];
    if (compression_side) {
        if (c.x >= t) return web * c.b0 * a * t / (t * (b * t + (c.x - t) * c.b0));
        return web * c.b0 * a / (t * b);
    }
    double share = r.flange_share[static_cast<std::size_t>(part - 1)];
    if (share < 0.0) share = a > kTol ? kDefaultFlangeShare : 0.0;
    return web * c.b0 / t * share;
}

// Flange 1 sits at the top and is compressed by a non-negative moment, flange 2 by a negative one;
// in tension neither is.
void set_flange_tau0(ShearDesignRecord& r, const ShearContext& c, bool all_tension) {
    if (r.shape == kShearTBeam || r.shape == kShearIBeam) {
        const bool flange1_compressed = !all_tension && r.moment >= 0.0;
        r.tau0[kFlange1] = flange_tau0(r, c, kFlange1, flange1_compressed);
    }
    if (r.shape == kShearIBeam) {
        const bool flange2_compressed = !all_tension && r.moment < 0.0;
        r.tau0[kFlange2] = flange_tau0(r, c, kFlange2, flange2_compressed);
    }
}

// The shear range of a beam part from its nominal stress; full coverage when `full` is set.
void classify_beam_part(ShearDesignRecord& r, const ShearContext& c, int part, bool full, bool tension,
                        std::int32_t& bits) {
    const auto p = static_cast<std::size_t>(part);
    const double t0 = r.tau0[p];
    const int reached = (t0 >= c.lim[kTau012]) + (t0 >= c.lim[kTau02]) + (t0 >= c.lim[kTau03]);
    const std::int32_t coverage = full ? 0 : r.coverage;
    const bool web = part == kWeb;
    if (!web && reached >= 2) {
        bits |= kShearBitFlangeRange3;
        r.tau[p] = c.rq * t0;
        r.range[p] = 2;
        return;
    }
    switch (reached) {
        case 0:
            r.tau[p] = coverage != 0 ? c.rq * kMinimumCoverage * t0 : c.rq * t0;
            r.range[p] = 1;
            if (web) r.limit = c.lim[kTau012];
            break;
        case 1:
            r.tau[p] = coverage == 1 ? c.rq * std::max(t0 * t0 / c.lim[kTau02], kMinimumCoverage * t0) : c.rq * t0;
            r.range[p] = 2;
            if (web) r.limit = c.lim[kTau02];
            break;
        case 2:
            r.tau[p] = c.rq * t0;
            // Range 3 needs at least kRange3MinimumHeight and no tension; otherwise the web stays
            // in range 2 and is flagged as over the limit.
            if (c.h < kRange3MinimumHeight || tension) {
                bits |= kShearBitLimit;
                r.range[p] = 2;
                r.limit = c.lim[kTau02];
            } else {
                r.range[p] = 3;
                r.limit = c.lim[kTau03];
            }
            break;
        default:
            r.tau[p] = c.rq * t0;
            r.range[p] = 3;
            bits |= kShearBitLimit;
            r.limit = c.lim[kTau03];
            break;
    }
}

// A slab classifies only its web. It is in range 1 while t0 stays below k times τ011 of its member
// kind, and then carries no design stress under reduced coverage. A member_kind above 2 always
// goes to range 2.
void classify_slab_web(ShearDesignRecord& r, const ShearContext& c, bool full, bool tension, std::int32_t& bits) {
    const double t0 = r.tau0[kWeb];
    if (t0 < 0.0) return;
    const std::int32_t coverage = full ? 0 : r.coverage;
    bool range1 = false;
    if (r.member_kind == 2 && t0 < c.k * c.lim[kTau011Staggered]) {
        range1 = true;
        r.limit = c.lim[kTau011Staggered];
    } else if (r.member_kind == 1 && t0 < c.k * c.lim[kTau011Slab]) {
        range1 = true;
        r.limit = c.lim[kTau011Slab];
    } else {
        r.limit = c.lim[kTau02Slab];
        // Only the range-2 slab limit is checked here; nothing in this path assigns range 3.
        if (t0 >= c.lim[kTau02Slab]) bits |= kShearBitLimit;
    }
    if (range1) {
        r.range[kWeb] = 1;
        r.tau[kWeb] = coverage == 0 ? c.rq * t0 : 0.0;
        return;
    }
    r.range[kWeb] = 2;
    if (tension && coverage != 0) {
        // Past range 1 the tension slab is designed from the nominal stress, not the principal one.
        r.tau0[kWeb] = web_tau0(c);
        r.tau[kWeb] = c.rq * r.tau0[kWeb];
        return;
    }
    r.tau[kWeb] = coverage == 1 ? c.rq * std::max(t0 * t0 / c.lim[kTau02Slab], kMinimumCoverage * t0) : c.rq * t0;
}

// The beam loop skips parts whose tau0 is still negative, which are exactly the flanges
// set_flange_tau0 did not fill.
void classify(ShearDesignRecord& r, const ShearContext& c, bool full, bool tension, std::int32_t& bits) {
    if (c.slab) {
        classify_slab_web(r, c, full, tension, bits);
        return;
    }
    for (int part = kWeb; part <= kFlange2; ++part) {
        if (r.tau0[static_cast<std::size_t>(part)] >= 0.0) classify_beam_part(r, c, part, full, tension, bits);
    }
}

// Neutral axis inside the section: coverage applies as given.
void cracked_bending(ShearDesignRecord& r, const ShearContext& c, std::int32_t& bits) {
    r.tau0[kWeb] = web_tau0(c);
    set_flange_tau0(r, c, false);
    classify(r, c, false, false, bits);
}

void wholly_in_tension(ShearDesignRecord& r, const ShearContext& c, std::int32_t& bits) {
    bits |= kShearBitTension;
    // Only a slab with reduced coverage uses the principal tension. Every other case passes full =
    // true to classify, which designs with full coverage.
    const bool principal = c.slab && r.coverage != 0;
    if (principal) {
        r.tau0[kWeb] =
            principal_stress_profile(r.shape, c.h, c.b0, r.flange1_thickness, r.flange1_width, r.flange2_thickness,
                                     r.area, r.moment_of_inertia, r.centroid_depth, r.normal_force, r.moment, c.Qs)
                .largest_tension;
    } else {
        r.tau0[kWeb] = web_tau0(c);
    }
    set_flange_tau0(r, c, true);
    classify(r, c, !principal, true, bits);
}

// Example: limit 2.0 with a strut stress of 2.0005 is pulled down to 2.0, while 2.01 sets the
// limit bit.
void limit_strut(ShearDesignRecord& r, std::int32_t& bits) {
    if (r.strut_stress > r.limit) {
        if (r.strut_stress < r.limit + kTol) {
            r.strut_stress = r.limit;
        } else {
            bits |= kShearBitLimit;
        }
    }
}

// Range 0 marks this case. The design stress is the largest principal tension, but at least
// 0.4·t0, and a slab below its τ011 bound needs none. Each flange takes the web's values scaled by
// b0·a/(b·t).
void wholly_compressed(ShearDesignRecord& r, const ShearContext& c, std::int32_t& bits) {
    bits |= kShearBitCompressed;
    const PrincipalStresses p =
        principal_stress_profile(r.shape, c.h, c.b0, r.flange1_thickness, r.flange1_width, r.flange2_thickness, r.area,
                                 r.moment_of_inertia, r.centroid_depth, r.normal_force, r.moment, c.Qs);
    const double t0 = web_tau0(c);
    r.tau0[kWeb] = t0;
    r.tau[kWeb] = c.rq * std::max(p.largest_tension, kMinimumCoverage * t0);
    r.range[kWeb] = 0;
    if ((r.member_kind == 2 && t0 < c.k * c.lim[kTau011Staggered]) ||
        (r.member_kind == 1 && t0 < c.k * c.lim[kTau011Slab]))
        r.tau[kWeb] = 0.0;
    const auto flange = [&](int part, double b, double t) {
        const auto i = static_cast<std::size_t>(part);
        const double a = std::max(0.0, (b - c.b0) / 2.0);
        r.range[i] = r.range[kWeb];
        r.tau0[i] = r.tau0[kWeb] * c.b0 * a / (b * t);
        r.tau[i] = r.tau[kWeb] * c.b0 * a / (b * t);
    };
    if (r.shape == kShearTBeam || r.shape == kShearIBeam) flange(kFlange1, r.flange1_width, r.flange1_thickness);
    if (r.shape == kShearIBeam) flange(kFlange2, r.flange2_width, r.flange2_thickness);

    // Mode 1 derives tan θ from the profile and falls back to 0.4 without shear. Below 0.4 it
    // takes s1/τ when that lies in (kTol, 0.4), otherwise 0.4. The strut stress is rq·t0/(sin
    // θ·cos θ), checked against 0.25·βWN, which is 0 without a concrete row.
    if (r.principal_mode == 1) {
        double theta = std::atan(0.4);
        if (p.largest_shear > kTol) {
            const double s1 = std::fabs(p.largest_tension);
            double t = (1.0 - 0.6 * c.lim[kTau02] / p.largest_shear) * s1 / p.largest_shear;
            if (t < 0.4) {
                const double plain = s1 / p.largest_shear;
                t = (plain > kTol && plain < 0.4) ? plain : 0.4;
            }
            theta = std::atan(t);
        }
        const double sc = std::sin(theta) * std::cos(theta);
        if (sc <= kTol) {
            r.strut_stress = 0.0;
            bits |= kShearBitLimit;
        } else {
            r.strut_stress = c.rq * t0 / sc;
        }
        const double beta_wn =
            r.material != nullptr && !r.material->concrete_rows.empty() ? r.material->concrete_rows[0].betaWN : 0.0;
        r.limit = 0.25 * beta_wn;
    } else {
        // Otherwise the sum of the principal stresses, capped at 2.9·t0, is checked against twice
        // τ03.
        r.strut_stress = c.rq * std::min(p.largest_sum, 2.9 * t0);
        r.limit = 2.0 * c.lim[kTau03];
    }
    limit_strut(r, bits);
}

// With the limit bit set, the stirrups keep the zeros from clear_outputs. Flanges use their
// thickness as width. Example: τ = 0.94, b = 30, βS = 500 gives 0.94·1.75·30·100/500 ≈ 9.9 cm²/m.
void stirrups(ShearDesignRecord& r, double beta_s, std::int32_t bits) {
    if ((bits & kShearBitLimit) != 0) return;
    const auto per_metre = [&](std::size_t part, double width) {
        if (r.tau[part] >= 0.0) r.stirrups[part] = r.tau[part] * kGamma * width * 100.0 / beta_s;
    };
    per_metre(kWeb, r.web_width);
    if (r.shape == kShearTBeam || r.shape == kShearIBeam) per_metre(kFlange1, r.flange1_thickness);
    if (r.shape == kShearIBeam) per_metre(kFlange2, r.flange2_thickness);
    if ((bits & kShearBitFlangeRange3) != 0) {
        r.stirrups[kFlange1] = -1.0;
        r.stirrups[kFlange2] = -1.0;
    }
}

}  // namespace

// It is zero at both faces (c = 0 and c = 2·half_height) and largest, b·h²/8, at mid-height.
double rectangle_static_moment(double b, double half_height, double c) { return (half_height - c / 2.0) * b * c; }

// Samples eleven fibres in steps of h/10, from the top (z = −zs) to the bottom. The factors 10 and
// 1000 turn the force and moment terms into MN/m². The rectangle uses the web's static moment; a
// full circle uses a parabola and a ring a square-root profile. The extremes start at 0, so
// largest_tension never drops below 0 and smallest never rises above 0.
PrincipalStresses principal_stress_profile(std::int32_t shape, double h, double b0, double /*t1*/, double /*b1*/,
                                           double t2, double A, double I, double zs, double N, double M, double Q) {
    PrincipalStresses out;
    const double step = h / 10.0;
    for (int i = 0; i <= 10; ++i) {
        const double z = -zs + i * step;  // downward from the centroid
        const double sigma = 10.0 * N / A + 1000.0 * M * z / I;
        double tau = 0.0;
        if (shape != kShearCircle) {
            const double s = rectangle_static_moment(b0, h / 2.0, zs + z);
            tau = 10.0 * Q * s / (b0 * h * h * h / 12.0 * b0);
        } else if (t2 <= kTol) {
            const double c = std::min(1.0, std::pow(z / (h / 2.0), 2.0));
            tau = 10.0 * (1.0 - c) * 1.5 * Q / A;
        } else {
            const double c = std::min(1.0, std::pow(z / ((h / 2.0 + t2) / 2.0), 2.0));
            tau = 10.0 * std::sqrt(1.0 - c) * 2.0 * Q / A;
        }
        const double root = std::sqrt(sigma * sigma + 4.0 * tau * tau);
        const double s1 = (sigma + root) / 2.0;
        const double s2 = (sigma - root) / 2.0;
        out.largest_tension = std::max(out.largest_tension, s1);
        out.largest_sum = std::max(out.largest_sum, std::fabs(s1) + std::fabs(s2));
        out.largest_shear = std::max(out.largest_shear, tau);
        out.smallest = std::min(out.smallest, s2);
    }
    return out;
}

// The strut stress is the largest principal compression as a positive number; the limit is 0
// without a concrete row. Unlike the full design, the failed bit is never added here.
std::int32_t principal_stress_check(ShearDesignRecord& r) {
    const PrincipalStresses p = principal_stress_profile(
        r.shape, r.height, r.web_width, r.flange1_thickness, r.flange1_width, r.flange2_thickness, r.area,
        r.moment_of_inertia, r.centroid_depth, r.normal_force, r.moment, r.shear_force);
    const double beta_r =
        r.material != nullptr && !r.material->concrete_rows.empty() ? r.material->concrete_rows[0].betaR : 0.0;
    r.limit = beta_r / 2.1;
    r.strut_stress = -p.smallest;
    std::int32_t bits = 0;
    limit_strut(r, bits);
    return bits;
}

std::int32_t shear_design_din1045(ShearDesignRecord& r) {
    const double beta_s = stirrup_strength(r);
    const double g = r.load_factor;
    // Example: a load factor of 1.75 gives Qs = |Q|.
    const double Qs = std::fabs(r.shear_force) * g / kGamma;
    const double Qr = std::fabs(r.reduced_shear_force) * g / kGamma;
    if (std::fabs(r.normal_force) < kTol && std::fabs(r.moment) < kTol) {
        r.lever_arm_ratio = 1.1;  // no bending result
        r.neutral_axis_ratio = 0.0;
    }
    // A circle is always designed with its bottom edge as the tension edge.
    const bool top_compressed = r.moment >= 0.0 || r.shape == kShearCircle;
    const double tension_edge = top_compressed ? r.edge_bottom : r.edge_top;
    const double h = r.height;
    std::int32_t bits = 0;
    // Without shear or load factor, every part is put in range 1 with zero stresses and stirrups,
    // and no bits are set.
    if (Qs < kTol || g < kTol) {
        r.tau0.fill(0.0);
        r.tau.fill(0.0);
        r.stirrups.fill(0.0);
        r.range.fill(1);
        r.limit = 0.0;
        return bits;
    }
    // Snapping x to exactly 0 or to the bound keeps values that are off only by rounding inside
    // the cracked-bending test below.
    double x = r.neutral_axis_ratio * r.effective_depth;
    if (std::fabs(x) < kTol) x = 0.0;
    const double bound = r.use_effective_depth != 0 ? h - tension_edge : h;
    if (std::fabs(x - bound) < kTol) x = bound;
    const ShearContext c{limits_of(r),
                         h,
                         r.web_width,
                         Qs,
                         Qr <= kTol ? 1.0 : Qr / Qs,
                         lever_arm(r),
                         x,
                         bound,
                         std::clamp(20.0 / h + 0.33, 0.5, 1.0),
                         r.member_kind >= 1};
    const double N = r.normal_force;
    // A zero normal force or a neutral axis inside [0, bound] means cracked bending; otherwise the
    // sign of N picks tension or compression.
    if (std::fabs(N) < kTol || (x >= 0.0 && x <= bound)) {
        cracked_bending(r, c, bits);
    } else if (N > 0.0) {
        wholly_in_tension(r, c, bits);
    } else {
        wholly_compressed(r, c, bits);
    }
    stirrups(r, beta_s, bits);
    // Any limit breach also marks the row as failed.
    if ((bits & kShearBitLimit) != 0) bits |= kShearBitFailed;
    return bits;
}

std::int32_t section_shear_design(std::int32_t /*code*/, ShearDesignRecord& r) {
    clear_outputs(r);
    bool valid = geometry_valid(r);
    if (valid && r.shape == kShearTBeam && r.flange1_width < r.web_width) {
        mirror_inverted_t(r);
        valid = r.web_width >= kTol;
    }
    // An invalid record reports failure, and also the limit bit when it carries a shear force.
    if (!valid) return kShearBitFailed | (std::fabs(r.shear_force) > kTol ? kShearBitLimit : 0);
    if (r.principal_mode < 0) return principal_stress_check(r);
    return shear_design_din1045(r);
}

}  // namespace calc::concrete::model
