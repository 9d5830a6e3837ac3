// The bending design of one force row: the passes with and without minimum reinforcement, the
// core step on the strip section, the tail both section kinds share and the failure markers.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/concrete/model/design_driver.h"
#include "calc/concrete/model/tolerances.h"
#include "calc/concrete/model/ultimate_design.h"

namespace calc::concrete::model {

namespace {

constexpr double kTol = 0.001;
// Values reset_pass writes before every pass; finish_row replaces them only when the strains
// allow, and caps xd at 99.
constexpr double kNoNeutralAxis = 99.0;
constexpr double kNoLeverArm = 1.1;
// Below this eccentricity per cm of height a compression row is designed with equal layers.
constexpr double kSmallEccentricity = 0.0035;

// When set through strip_design_override, strip_design_step calls it in place of
// section_ultimate_design.
StripDesign strip_design_seam = nullptr;

bool is_ring(const KorvenState& s) { return s.section_type == kCircleOrRing; }

// A ring measures both edges by the bottom layer distance.
double edge_1(const KorvenState& s) { return is_ring(s) ? s.hs[kBottomLayerDistance] : s.hs[kTopLayerDistance]; }
double edge_2(const KorvenState& s) { return s.hs[kBottomLayerDistance]; }

// The depth reported for a row with no load: the height less the smaller edge distance.
double unloaded_depth(const KorvenState& s, double h) {
    if (is_ring(s)) return h - s.hs[kBottomLayerDistance];
    return h - std::min(s.hs[kTopLayerDistance], s.hs[kBottomLayerDistance]);
}

bool no_load(const ForceRow& F) { return std::fabs(F.N) < kTol && std::fabs(F.M) < kTol; }

// Equal layers for a compression that acts near the centroid or between it and the layer on
// its side.
std::int32_t arrangement(const KorvenState& s, const ForceRow& F, double h) {
    // druck 3 already means equal layers, and tension or zero N keeps the given arrangement. e =
    // M/N is in m while h is in cm: h = 50, N = -1000, M = 100 gives |e| = 0.1 and 0.1/50 = 0.002
    // < 0.0035, so equal layers.
    std::int32_t c = s.druck;
    if (c == 3 || F.N >= -kTol) return c;
    const double e = F.M / F.N;  // m
    if (std::fabs(e) / h < kSmallEccentricity) return 3;
    // The centroid-to-layer distance is in cm and scaled by 0.01 to compare with e in m.
    if (F.M > 0.0 && -e < (s.centroid_depth - edge_1(s)) * 0.01) return 3;
    if (F.M < 0.0 && e < (h - s.centroid_depth - edge_2(s)) * 0.01) return 3;
    return c;
}

// The steel limit strain (per mille) of a section wholly in tension.
double tension_limit_strain(const KorvenState& s, const ForceRow& F, double h) {
    // Only druck 1 can leave epssu. For a non-ring section in tension, e is the depth of the
    // resultant in cm (centroid depth plus 100·M/N); a resultant between the two layers keeps
    // epssu, otherwise epss2 applies.
    const SteelRow& steel = s.material.steel_rows[0];
    if (s.druck != 1) return steel.epssu;
    if (!is_ring(s) && F.N > kTol) {
        const double e = s.centroid_depth + 100.0 * F.M / F.N;
        if (e + kFltEps > edge_1(s) && e - kFltEps < h - edge_2(s)) return steel.epssu;
    }
    return steel.epss2;
}

// Scales the areas down once the ratio reaches the maximum within tolerance: rho 5 % with a
// maximum of 4 % gives f = 0.8. A ring has a single total area to scale.
void scale_to_maximum(const KorvenState& s, SectionDesignResult& d, RowLocal& local) {
    if (local.rho > kFltEps && local.rho > s.maxmue_eff - kTol) {
        const double f = s.maxmue_eff / local.rho;
        if (is_ring(s)) {
            d.area_total *= f;
        } else {
            d.area_1 *= f;
            d.area_2 *= f;
        }
        local.rho = s.maxmue_eff;
    }
}

// Areas of the design in cm², layer 1 first; values below the tolerance keep their markers.
void copy_areas(const KorvenState& s, const SectionDesignResult& d, ResultRow& R) {
    // A ring's total area in m² is split by inner_outer_ratio: t = 0.0012 with ratio 1 gives 6 cm²
    // per layer. Negative markers pass through unscaled.
    if (is_ring(s)) {
        const double t = d.area_total;
        if (t > -kFltEps) {
            R.As_1 = 10000.0 * t / (d.inner_outer_ratio + 1.0);
            R.As_2 = 10000.0 * t - R.As_1;
        } else {
            R.As_1 = R.As_2 = t;
        }
        return;
    }
    // The strip section's upper layer is layer 2 of the state.
    R.As_1 = d.area_2 > kFltEps ? 10000.0 * d.area_2 : d.area_2;
    R.As_2 = d.area_1 > kFltEps ? 10000.0 * d.area_1 : d.area_1;
}

void copy_strains(const KorvenState& s, const ForceRow& F, const SectionDesignResult& d, double h, ResultRow& R,
                  RowLocal& local) {
    // When both edges stretch, all three strains take the tension limit, d_eff uses the smaller
    // edge distance and a_c the larger. Otherwise the less stretched edge becomes layer 1's
    // concrete edge; strains go from 1 to per mille and levels from m to cm.
    if (d.strain_top > kFltEps && d.strain_bottom > kFltEps) {
        const double limit = tension_limit_strain(s, F, h);
        R.eps_b1u = R.eps_s2u = R.eps_b2u = limit;
        R.d_eff = h - std::min(edge_1(s), edge_2(s));
        local.a_c = std::max(edge_1(s), edge_2(s));
    } else if (d.strain_top > d.strain_bottom) {
        R.eps_b1u = 1000.0 * d.strain_bottom;
        R.eps_b2u = 1000.0 * d.strain_top;
        R.eps_s2u = 1000.0 * d.strain_layer_1;
        R.d_eff = h - 100.0 * d.tension_level;
        local.a_c = h - 100.0 * d.concrete_level;
    } else {
        R.eps_b1u = 1000.0 * d.strain_top;
        R.eps_b2u = 1000.0 * d.strain_bottom;
        R.eps_s2u = 1000.0 * d.strain_layer_2;
        R.d_eff = 100.0 * d.tension_level;
        local.a_c = 100.0 * d.concrete_level;
    }
    // A depth outside (0, h) falls back to the height less the smaller edge distance.
    if (R.d_eff < kTol || R.d_eff > h - kTol) R.d_eff = h - std::min(edge_1(s), edge_2(s));
}

// The minimum ratio goes both to the strip section, when there is one, and into slot 4 of the
// design values.
void set_min_ratio(RowDesignContext& ctx, double mu_min) {
    if (ctx.section.strips != nullptr) ctx.section.strips->min_ratio = mu_min;
    ctx.vectors.design_values[4] = mu_min;
}

void reset_pass(ResultRow& R) {
    R.eps_b1u = R.eps_s2u = R.eps_b2u = 0.0;
    R.xd = kNoNeutralAxis;
    R.zd = kNoLeverArm;
}

// The report stresses of the designed row under its factored forces; copies of the areas go to
// the check, so that a failing check never changes the design.
void section_stress_results(RowDesignContext& ctx, const ForceRow& F, ResultRow& R) {
    KorvenState& s = ctx.state;
    if (s.stress_rows.rows.empty()) s.stress_rows.rows.resize(1);
    const std::int32_t kept_count = s.stress_rows.count;
    const double kept_N = s.stress_rows.rows[0].N, kept_M = s.stress_rows.rows[0].M;
    s.stress_rows.count = 1;
    s.stress_rows.rows[0].N = R.gamma_B * F.N;
    s.stress_rows.rows[0].M = R.gamma_B * F.M;
    std::array<double, 2> areas{R.As_1, R.As_2};
    const std::int32_t code =
        stress_check(s, std::span<const ForceRow>(s.stress_rows.rows.data(), 1), ctx.h, ctx.points, ctx.section.slots,
                     ctx.vectors.design_values, ctx.vectors.kernel_results, areas);
    if (code == kStressChecked) {
        R.sigma_b_min = s.sigma_b_check[0];
        R.sigma_s_1 = s.sigma_s_check[0];
        R.sigma_s_2 = s.sigma_s_check[1];
    }
    s.sigma_b_check[0] = 0.0;
    s.sigma_s_check[0] = s.sigma_s_check[1] = 0.0;
    s.stress_rows.count = kept_count;
    s.stress_rows.rows[0].N = kept_N;
    s.stress_rows.rows[0].M = kept_M;
}

// Non-ring sections use 2/3 h. A ring uses 3π/8·(r⁴-ri⁴)/(r³-ri³), and a solid circle 3π/8·r: r =
// 30 cm gives about 35.3 cm.
double minimum_lever_arm(const KorvenState& s, double h) {
    if (!is_ring(s)) return 2.0 / 3.0 * h;
    const double r = s.Q_a[kHeight], ri = s.Q_a[kTopFlangeThickness];
    if (ri >= kTol)
        return 0.375 * std::numbers::pi * (std::pow(r, 4.0) - std::pow(ri, 4.0)) /
               (std::pow(r, 3.0) - std::pow(ri, 3.0));
    return 0.375 * std::numbers::pi * r;
}

// Effective depth, neutral-axis and lever-arm ratios from the strains of the passes.
DesignErrorKind finish_row(RowDesignContext& ctx, const ForceRow& F, ResultRow& R, const RowLocal& local) {
    const KorvenState& s = ctx.state;
    // Report stresses are computed only while the engine's global switch asks for them.
    if (korven_globals().korven_stress_results != 0) section_stress_results(ctx, F, R);
    if (!is_ring(s)) {
        if (std::fabs(R.eps_b2u - R.eps_b1u) > kTol) {
            // The depth where the layer strain lies on the line between the edge strains: edges
            // -3.5 and 5 with the layer at 4 give d = 7.5/8.5·h, about 0.88h.
            const double d = (R.eps_s2u - R.eps_b1u) / (R.eps_b2u - R.eps_b1u) * ctx.h;
            if (d > kTol) R.d_eff = d;
        }
    } else if (ctx.section.general != nullptr) {
        // A general ring section takes its depth from general_ring_depth, which may end the row
        // with an error.
        const DesignErrorKind kind = general_ring_depth(ctx, R);
        if (kind != kDesignDone) return kind;
    }
    // Only a compressed edge gives a neutral-axis ratio: -3.5 against 4 gives 3.5/7.5, about 0.47.
    if (R.eps_b1u < kFltEps && R.eps_b1u != R.eps_s2u) {
        R.xd = std::min(R.eps_b1u / (R.eps_b1u - R.eps_s2u), kNoNeutralAxis);
    }
    R.zd = (R.d_eff - local.a_c) / R.d_eff;
    const double selected = s.check_option4 != 0 ? R.eps_s2u : R.eps_b2u;
    // With shear design and a negative selected strain, a positive lever arm ratio is raised to
    // the minimum lever arm over d_eff.
    if (s.schub != 0 && selected < 0.0) {
        const double z_min = minimum_lever_arm(s, ctx.h);
        if (R.zd > kTol && R.zd < z_min / R.d_eff) R.zd = z_min / R.d_eff;
    }
    if (R.zd < 0.0) R.zd = 0.0;
    return kDesignDone;
}

// Negative areas, ratios and a zero depth mark the row as failed; γ falls back to the row's own
// factor.
void mark_row_failed(const ForceRow& F, ResultRow& R) {
    R.eps_b1u = R.eps_s2u = R.eps_b2u = 0.0;
    R.As_1 = R.As_2 = -1.0;
    R.xd = R.zd = -1.0;
    R.d_eff = 0.0;
    R.gamma_B = F.g;
}

enum class PassEnd { kFinish, kRowDone };

// The passes of one row: the first, and the repeat without minimum reinforcement that a raised
// design asks for.
DesignErrorKind run_passes(RowDesignContext& ctx, const ForceRow& F, ResultRow& R, RowLocal& local, PassEnd& end) {
    KorvenState& s = ctx.state;
    const bool general = ctx.section.general != nullptr;
    for (;;) {
        reset_pass(R);
        // A general section takes its own step; others use the strip section.
        const StepOutcome step = general ? general_design_step(ctx, F, R, local) : strip_design_step(ctx, F, R, local);
        if (step.kind != kDesignDone) return step.kind;
        end = step.row_done ? PassEnd::kRowDone : PassEnd::kFinish;
        if (step.row_done || local.second_pass) return kDesignDone;
        s.ASB[0] = std::max(s.ASB[0], R.As_1);
        s.ASB[1] = std::max(s.ASB[1], R.As_2);
        if (local.rho > s.maxmue_eff - kTol) R.flags |= kRatioAboveMaximum;
        if ((R.flags & kNoShearStrainState) != 0) {
            end = PassEnd::kRowDone;
            return kDesignDone;
        }
        if ((R.flags & kMinimumRatioApplied) == 0) return kDesignDone;
        // No compression at edge 1: the minimum flag is dropped and the row is designed again
        // without minimum.
        if (R.eps_b1u >= 0.0) {
            R.flags &= ~kMinimumRatioApplied;
        } else if (s.schub != 0) {
            // Strains, depth and lever arm without the minimum reinforcement, for the shear design.
            local.second_pass = true;
        } else {
            return kDesignDone;
        }
        local.mu_min = 0.0;
        set_min_ratio(ctx, 0.0);
    }
}

}  // namespace

// Hands out the seam by reference so that a caller can set or clear the design function.
StripDesign& strip_design_override() { return strip_design_seam; }

// A ring's Q_a height is its radius, so the height used is twice it.
double driver_height(const KorvenState& state) {
    return is_ring(state) ? 2.0 * state.Q_a[kHeight] : state.Q_a[kHeight];
}

StepOutcome strip_design_step(RowDesignContext& ctx, const ForceRow& F, ResultRow& R, RowLocal& local) {
    const KorvenState& s = ctx.state;
    StripSection& strips = *ctx.section.strips;
    SectionDesignResult& d = *ctx.design;
    const double h = ctx.h;
    // The fallback γ of 1.75 is used only for a row without load.
    const double g0 = F.g > kTol ? F.g : 1.75;
    if (no_load(F)) {
        R.As_1 = R.As_2 = 0.0;
        R.gamma_B = g0;
        R.d_eff = unloaded_depth(s, h);
        return {kDesignDone, true};
    }
    std::int32_t mode = kIndependentLayers;
    if (is_ring(s)) {
        mode = kRingBars;
        // A ring with equal layers puts all of its bars into the inner fraction share; any other
        // arrangement puts none there.
        strips.inner_bar_fraction = s.druck == 3 ? 1.0 : 0.0;
    } else if (arrangement(s, F, h) == 3) {
        mode = kEqualLayers;
    }
    const StripDesign design = strip_design_seam != nullptr ? strip_design_seam : section_ultimate_design;
    // A positive return means no strain state was found; the row is flagged and ends without
    // areas.
    if (design(strips, F.N, F.M, F.g, mode, d) > 0) {
        R.flags |= kStrainStateNotFound;
        return {kDesignDone, true};
    }
    // The ratio in percent of Ab; a ring counts its total area.
    local.rho = is_ring(s) ? 100.0 * d.area_total / s.Ab : 100.0 * (d.area_1 + d.area_2) / s.Ab;
    if ((d.flags & kMinimumReinforcementRaised) != 0) R.flags |= kMinimumRatioApplied;
    if (!local.second_pass) R.gamma_B = d.safety_factor;
    scale_to_maximum(s, d, local);
    // A positive γ given with the row overrides the design's safety factor.
    if (F.g > kFltEps) R.gamma_B = F.g;
    if (!local.second_pass) copy_areas(s, d, R);
    copy_strains(s, F, d, h, R, local);
    return {kDesignDone, false};
}

// At most two rounds run: a failed bending with a minimum ratio in force is repeated once with mu
// 0, and a failure then marks the row. Errors from the passes or finish_row end the design at
// once.
DesignErrorKind design_force_row(RowDesignContext& ctx, std::int32_t i) {
    KorvenState& s = ctx.state;
    const ForceRow& F = s.rows[static_cast<std::size_t>(i)];
    ResultRow& R = s.results[static_cast<std::size_t>(i)];
    RowLocal local;
    local.mu_min = s.minmue_eff;
    for (;;) {
        set_min_ratio(ctx, local.mu_min);
        R.flags = 0;
        local.second_pass = false;
        local.equal_retry = false;
        PassEnd end = PassEnd::kFinish;
        DesignErrorKind kind = run_passes(ctx, F, R, local, end);
        // finish_row runs only when the passes ended normally, not when they already completed the
        // row.
        if (kind == kDesignDone && end == PassEnd::kFinish) kind = finish_row(ctx, F, R, local);
        if (kind != kDesignDone) return kind;
        if (local.mu_min > kTol && (R.flags & kBendingFailed) != 0) {
            local.mu_min = 0.0;  // once more without minimum reinforcement
            continue;
        }
        if ((R.flags & kBendingFailed) != 0) mark_row_failed(F, R);
        return kDesignDone;
    }
}

}  // namespace calc::concrete::model
