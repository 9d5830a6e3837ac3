// The bending design of one force row on the general section, through the kernel: the
// arrangement of the layers, the steel couple with the kernel's concrete share, the kernel's own
// design of one or both layers and the minimum reinforcement.
//
// Forces in kN and kNm, strains in per mille, areas in cm², layer distances in m.

#include <algorithm>
#include <cmath>

#include "calc/concrete/kernel/entry.h"
#include "calc/concrete/model/design_driver.h"
#include "calc/concrete/model/group_queries.h"
#include "calc/concrete/model/tolerances.h"

namespace calc::concrete::model {

namespace {

namespace kernel = calc::concrete::kernel;

constexpr double kTol = 0.001;
// A compressive row with |M/N|/h below this counts as nearly centric and gets equal layers.
constexpr double kSmallEccentricity = 0.0035;
// After this many safety recomputations the couple gives way to a one-layer design.
constexpr int kCoupleIterations = 10;
// Allowed deviation in per mille of the result strains from one plane in end_of_step.
constexpr double kPlaneTolerance = 0.1;     // per mille
constexpr double kModelAreaUnit = 10000.0;  // m² of the layer reference area to cm²
// Turns cm² into m² for the group scale factors.
constexpr double kScaleUnit = 0.0001;

// kOne is the bottom (ring: outer) bar slot, kTwo the top slot.
enum class Layer { kOne, kTwo };

// Compared with s.druck, from which the arrangement starts; kEqual designs both layers with one
// factor.
enum Arrangement : std::int32_t { kOneLayer = 0, kCouple = 1, kEqual = 3 };

// Where a step goes next.
enum class Next { kClassify, kCouple, kOneLayer, kRatio, kKernelRatio, kEnd, kRowDone, kError };

// Working state of one row's design. g0 is F.g or 1.75, a_1 and a_2 are in m (cm·0.01), and
// kernel_designed tells whether the kernel results belong to a design of this row.
struct GeneralRow {
    RowDesignContext& ctx;
    const ForceRow& F;
    ResultRow& R;
    RowLocal& local;
    KorvenState& s;
    GroupSlots& slots;
    DriverVectors& v;
    double h, g0, N, M;
    double a_1 = 0, a_2 = 0, z = 0;  // layer distances from the centroid and the lever arm
    Layer u = Layer::kOne;           // the tension layer
    double A_1 = 0, A_2 = 0;
    double F_b = 0, F_o = 0;  // couple forces of the bottom and the top layer
    double eps_b = 0, eps_o = 0;
    bool kernel_designed = false;
    DesignErrorKind error = kDesignDone;

    bool ring() const { return s.section_type == kCircleOrRing; }
    // The strain pair the resultant mode reads: strain_1 at the compressed edge, strain_2 at the
    // tension layer.
    double& strain_1() { return v.resultant_values[1]; }
    double& strain_2() { return v.resultant_values[2]; }
    const SteelRow& steel(int i) const { return s.material.steel_rows[static_cast<std::size_t>(i)]; }
    SectionGroup* group(Layer l) const { return slots[l == Layer::kOne ? kBottomBarsSlot : kTopBarsSlot]; }
    Layer other(Layer l) const { return l == Layer::kOne ? Layer::kTwo : Layer::kOne; }
    double layer_area(Layer l) const { return l == Layer::kOne ? s.layer_area_1 : s.layer_area_2; }
    // A ring measures every layer from the bottom distance.
    double edge(Layer l) const {
        return l == Layer::kOne || ring() ? s.hs[kBottomLayerDistance] : s.hs[kTopLayerDistance];
    }
    double& area(Layer l) { return l == Layer::kOne ? A_1 : A_2; }
};

// Puts the saved bar lines back after a kernel configuration is left; every failure exit of
// compute does it too.
void restore_bars(GeneralRow& w) {
    group_line_swap(w.slots[kBottomBarsSlot], &w.ctx.saved_lines.bars_1);
    group_line_swap(w.slots[kTopBarsSlot], &w.ctx.saved_lines.bars_2);
}

void set_switch(SectionGroup* group, const GroupSwitch& value) { group_switch_swap(group, &value); }

// E.g. 8 cm² on a model area of 0.0008 m² gives 8/0.0008·0.0001 = 1.0; a zero area switches the
// group off.
void set_scaled(SectionGroup* group, double area, double model_area) {
    if (area > kFltEps && model_area > kFltEps) {
        set_switch(group, switch_scaled(area / model_area * kScaleUnit));
    } else {
        set_switch(group, switch_off);
    }
}

double result(const GeneralRow& w, KernelPlace p) { return w.v.kernel_results[static_cast<std::size_t>(p)]; }

// A kernel computation; a failure ends the design with `kind` and the bar lines restored.
bool compute(GeneralRow& w, std::int32_t mode, DesignErrorKind kind) {
    const auto& values = mode == kernel::kModeResultants ? w.v.resultant_values : w.v.design_values;
    if (korven_compute_glue(mode, values, w.v.kernel_results) != 0) return true;
    restore_bars(w);
    w.error = kind;
    return false;
}

// The steel law of a layer's row: strains in per mille, stresses in MN/m².
double layer_stress(const SteelRow& row, double eps) {
    const double fy = row.betaS, ft = row.betaZ, es = row.Es;
    const double eps_y = 1000.0 * fy / es;
    const double eh = (ft - fy) / (row.epssu - eps_y);
    if (eps > eps_y) return fy + eh * (eps - eps_y);
    if (eps < -eps_y) return (eps + eps_y) * eh - fy;
    return 0.001 * es * eps;
}

// Interpolates linearly between strain_1 at the compressed edge and strain_2 at the tension layer;
// for M < 0 the roles of top and bottom swap.
void layer_strains(GeneralRow& w) {
    const double s1 = w.strain_1(), s2 = w.strain_2();
    const auto& hs = w.s.hs;
    if (w.M < 0.0) {
        w.eps_o = s2;
        w.eps_b = s1 + hs[kBottomLayerDistance] * (w.eps_o - s1) / (w.h - hs[kTopLayerDistance]);
    } else {
        w.eps_b = s2;
        w.eps_o = s1 + hs[kTopLayerDistance] * (s2 - s1) / (w.h - hs[kBottomLayerDistance]);
    }
}

bool no_strain_state(const GeneralRow& w) {
    return std::fabs(result(w, kPlaceEps1B)) < kFltEps && std::fabs(result(w, kPlaceEps2B)) < kFltEps &&
           std::fabs(result(w, kPlaceEps2S)) < kFltEps;
}

// The couple of the layers that carries the factored forces less the concrete's share; false
// when the kernel failed or found no strain state (the row then carries 0x40).
bool couple_with_concrete(GeneralRow& w, bool& row_done) {
    set_switch(w.slots[kBottomBarsSlot], switch_off);
    set_switch(w.slots[kTopBarsSlot], switch_off);
    if (!compute(w, kernel::kModeResultants, kResultantsFailed)) return false;
    if (no_strain_state(w)) {
        w.R.flags |= kStrainStateNotFound;
        row_done = true;
        return false;
    }
    const double Nc = result(w, kPlaceN), Mc = result(w, kPlaceMY);
    const double dN = w.g0 * w.N - Nc, dM = w.g0 * w.M - Mc;
    w.F_b = (dM + dN * w.a_2) / w.z;
    w.F_o = (dN * w.a_1 - dM) / w.z;
    return true;
}

// The arrangement of the layers: equal areas, the steel couple or one layer.
Next classify(GeneralRow& w, std::int32_t& f, bool& row_done) {
    if (w.ring() || f == kEqual) return Next::kEnd;
    const double cd = w.s.centroid_depth;
    const double e = w.N != 0.0 ? cd + 100.0 * w.M / w.N : 1e100;
    const bool between = e + kFltEps > w.s.hs[kTopLayerDistance] && e - kFltEps < w.h - w.s.hs[kBottomLayerDistance];
    if (w.N < -kTol && std::fabs(w.M / w.N) / w.h < kSmallEccentricity) {
        f = kEqual;
    } else if (w.N < -kTol && between) {
        f = kEqual;
    } else if (w.N > kTol && between) {
        if (f == kCouple) {
            w.strain_2() = w.steel(0).epssu;
            restore_bars(w);
        }
        w.F_b = (w.g0 * w.M + w.g0 * w.N * w.a_2) / w.z;
        w.F_o = (w.g0 * w.N * w.a_1 - w.g0 * w.M) / w.z;
        if (w.F_b > kFltEps || w.F_o > kFltEps) {
            w.strain_1() = w.strain_2();
            layer_strains(w);
            f = kCouple;
        } else if (f == kCouple) {
            f = kEqual;
        }
    } else {
        set_switch(w.slots[kBottomBarsSlot], switch_off);
        set_switch(w.slots[kTopBarsSlot], switch_off);
        if (f == kCouple) {
            if (!couple_with_concrete(w, row_done)) return row_done ? Next::kRowDone : Next::kError;
            if (w.F_b > kFltEps || w.F_o > kFltEps) {
                layer_strains(w);
                // A layer strain of zero would leave that layer without stress, so the design
                // falls back to one layer and classifies again.
                if (std::fabs(w.eps_b) < kFltEps || std::fabs(w.eps_o) < kFltEps) {
                    restore_bars(w);
                    w.strain_2() = w.steel(0).epssu;
                    f = kOneLayer;
                    return Next::kClassify;
                }
            } else {
                f = kEqual;
            }
        } else if (f == kOneLayer && w.s.druck != 1) {
            w.strain_2() = w.steel(0).epss2;
            if (!couple_with_concrete(w, row_done)) return row_done ? Next::kRowDone : Next::kError;
            layer_strains(w);
            // The couple is kept only when both layer strains act in the direction of their
            // forces.
            if (w.eps_o * w.F_o > kFltEps && w.eps_b * w.F_b > kFltEps) f = kCouple;
            w.strain_2() = w.steel(0).epssu;
        }
    }
    return Next::kEnd;
}

// Areas of a kernel design: a layer in the design carries its model area scaled by the kernel.
void kernel_design_areas(GeneralRow& w, bool both) {
    const double scale = result(w, kPlaceFaktor);
    w.area(w.u) = scale * kModelAreaUnit * w.layer_area(w.u);
    const Layer t = w.other(w.u);
    w.area(t) = both ? scale * kModelAreaUnit * w.layer_area(t) : 0.0;
    w.kernel_designed = true;
}

// On failure a ring, or a second try, ends the row as not found; the first failure retries once as
// a couple and marks equal_retry so end_of_step equalizes the areas.
Next equal_layers(GeneralRow& w, std::int32_t& f) {
    set_switch(w.group(w.u), switch_design);
    set_switch(w.group(w.other(w.u)), switch_design);
    if (!compute(w, kernel::kModeDesign, kDesignFailed)) return Next::kError;
    if (result(w, kPlaceFactor) >= kFltEps) {
        kernel_design_areas(w, true);
        return Next::kKernelRatio;
    }
    restore_bars(w);
    if (w.ring() || w.local.equal_retry) {
        w.R.flags |= kStrainStateNotFound;
        return Next::kRowDone;
    }
    w.local.equal_retry = true;
    f = kCouple;
    return Next::kClassify;
}

Next one_layer(GeneralRow& w) {
    set_switch(w.group(w.u), switch_design);
    set_switch(w.group(w.other(w.u)), switch_off);
    if (!compute(w, kernel::kModeDesign, kDesignFailed)) return Next::kError;
    if (result(w, kPlaceFactor) < kFltEps) {
        w.R.flags |= kStrainStateNotFound;
        return Next::kRowDone;
    }
    kernel_design_areas(w, false);
    return Next::kKernelRatio;
}

// Both layers in tension: the strains follow from the layer strains without the kernel.
void tension_strains(GeneralRow& w) {
    const double d_o = w.s.hs[kTopLayerDistance], d_b = w.h - w.s.hs[kBottomLayerDistance];
    const double slope = (w.eps_b - w.eps_o) / (d_b - d_o);
    const double top = w.eps_o - slope * d_o, bottom = w.eps_b + slope * (w.h - d_b);
    auto& r = w.v.kernel_results;
    const bool bottom_governs = w.eps_b >= w.eps_o;
    r[kPlaceEps2S] = std::max(w.eps_b, w.eps_o);
    r[kPlaceEps2B] = bottom_governs ? bottom : top;
    r[kPlaceEps1B] = bottom_governs ? top : bottom;
    r[kPlaceFactor] = w.g0;
}

// Linear from 2.1 at 0‰ to 1.75 at 3‰: 1.5‰ gives 2.1 - 0.175 = 1.925.
double automatic_factor(double eps_s) {
    if (eps_s < 0.0) return 2.1;
    if (eps_s > 3.0) return 1.75;
    return 2.1 - eps_s * (1.0 / 3.0) * 0.35;
}

// kN over MN/m² gives cm² through the factor 10: 311 kN at 435 MN/m² gives about 7.15 cm².
double area_of(double force, double stress) { return std::fabs(stress) < kFltEps ? 0.0 : 10.0 * force / stress; }

// Loops until the safety factor settles. With both layers tensioned it finishes without the
// kernel. Otherwise the groups are scaled to the areas and the kernel's safety factor is taken, or
// a strain-based one when F.g is not given. An unsettled factor replaces g0, refreshes the strains
// and the concrete share, and loops; a given F.g settles after one pass.
Next couple_iteration(GeneralRow& w, std::int32_t& f) {
    for (int c = 0;; ++c) {
        layer_strains(w);
        const double sigma_b = layer_stress(w.steel(0), w.eps_b);
        const double sigma_o = layer_stress(w.steel(1), w.eps_o);
        if (w.F_o * sigma_o < -kFltEps || w.F_b * sigma_b < -kFltEps) {
            // One layer would need a negative area.
            w.strain_2() = w.steel(0).epssu;
            restore_bars(w);
            set_switch(w.group(w.u), switch_design);
            f = kOneLayer;
            return Next::kOneLayer;
        }
        w.A_1 = area_of(w.F_b, sigma_b);
        w.A_2 = area_of(w.F_o, sigma_o);
        if (sigma_o > kFltEps && sigma_b > kFltEps) {
            tension_strains(w);
            return Next::kRatio;
        }
        set_scaled(w.slots[kBottomBarsSlot], w.A_1, w.s.layer_area_1);
        set_scaled(w.slots[kTopBarsSlot], w.A_2, w.s.layer_area_2);
        w.v.design_values[0] = w.g0 * w.N;
        w.v.design_values[1] = w.g0 * w.M;
        if (!compute(w, kernel::kModeSafety, kSafetyFactorFailed)) return Next::kError;
        bool settled = false;
        if (result(w, kPlaceFactor) < kFltEps) {
            w.R.flags |= kNoShearStrainState;
            settled = true;
        } else {
            const double gamma =
                w.F.g >= kFltEps ? result(w, kPlaceFactor) * w.F.g : automatic_factor(result(w, kPlaceEps2S));
            if (c == kCoupleIterations) {
                f = kOneLayer;
                return Next::kOneLayer;
            }
            settled = w.F.g >= kFltEps || std::fabs(gamma - w.g0) <= kTol;
            if (!settled) {
                w.g0 = gamma;
                w.strain_1() = result(w, kPlaceEps1B);
                w.strain_2() = result(w, kPlaceEps2S);
                bool row_done = false;
                if (!couple_with_concrete(w, row_done)) return row_done ? Next::kRowDone : Next::kError;
            }
        }
        if (settled) {
            // The settled factor goes into the result place, and the unfactored forces go back
            // into the design values.
            w.v.kernel_results[kPlaceFactor] = w.g0;
            w.v.design_values[0] = w.N;
            w.v.design_values[1] = w.M;
            return Next::kRatio;
        }
    }
}

// The minimum ratio of the pass, or the maximum one.
Next ratio_limits(GeneralRow& w) {
    double rho = (w.A_1 + w.A_2) * 0.01 / w.s.Ab;
    w.local.rho = rho;
    if (rho <= kFltEps) return Next::kKernelRatio;
    if (w.local.mu_min > kFltEps && rho < w.local.mu_min + kTol) {
        set_scaled(w.slots[kBottomBarsSlot], w.A_1, w.s.layer_area_1);
        set_scaled(w.slots[kTopBarsSlot], w.A_2, w.s.layer_area_2);
        if (!compute(w, kernel::kModeDesign, kDesignFailed)) return Next::kError;
        if (result(w, kPlaceFactor) < kFltEps) {
            w.R.flags |= kStrainStateNotFound;
            return Next::kRowDone;
        }
        w.A_1 *= result(w, kPlaceFaktor);
        w.A_2 *= result(w, kPlaceFaktor);
        w.kernel_designed = true;
    } else if (rho > w.s.maxmue_eff - kTol) {
        w.A_1 *= w.s.maxmue_eff / rho;
        w.A_2 *= w.s.maxmue_eff / rho;
        w.local.rho = w.s.maxmue_eff;
        w.R.flags |= kRatioAboveMaximum;
    }
    return Next::kKernelRatio;
}

// The reached ratio and the minimum-reinforcement indicator are the kernel's only after one of
// its designs of this row; otherwise they would be left from an earlier computation.
void kernel_ratio(GeneralRow& w) {
    if (!w.kernel_designed) return;
    w.local.rho = result(w, kPlaceMue);
    if (result(w, kPlaceMinimumIndicator) > kTol) w.R.flags |= kMinimumRatioApplied;
}

void end_of_step(GeneralRow& w, std::int32_t f) {
    ResultRow& R = w.R;
    const bool second = w.local.second_pass;
    if (!second) R.gamma_B = result(w, kPlaceFactor);
    restore_bars(w);
    if (w.F.g > kFltEps) R.gamma_B = w.F.g;
    if (w.local.equal_retry && w.A_1 > -kFltEps && w.A_2 > -kFltEps) w.A_1 = w.A_2 = std::max(w.A_1, w.A_2);
    if (!second) {
        R.As_1 = w.A_1;
        R.As_2 = w.A_2;
    }
    R.eps_b1u = result(w, kPlaceEps1B);
    R.eps_b2u = result(w, kPlaceEps2B);
    R.eps_s2u = result(w, kPlaceEps2S);
    if (second) return;
    const double gm = R.gamma_B * w.M;
    // Without a moment, a tensioned edge outside the equal arrangement gets the uniform steel
    // strain.
    if (R.eps_b1u > 0.0 && std::fabs(gm) < kTol && f != kEqual) R.eps_b1u = R.eps_b2u = R.eps_s2u;
    if (w.ring() || std::fabs(gm) <= kTol || R.eps_s2u == R.eps_b2u) return;
    // The result strains must lie on one plane through both edges and the steel; when neither
    // layer distance fits, the row is discarded with areas -1.
    const auto off_plane = [&](double a) {
        return std::fabs(R.eps_s2u - a / (w.h - a) * (R.eps_b1u - R.eps_s2u) - R.eps_b2u) > kPlaneTolerance;
    };
    if (off_plane(w.s.hs[kTopLayerDistance]) && off_plane(w.s.hs[kBottomLayerDistance])) {
        R.eps_b1u = R.eps_b2u = R.eps_s2u = 0.0;
        R.As_1 = R.As_2 = -1.0;
        R.flags |= kStrainStateNotFound;
    }
}

// Distance of the centroid from the compressed edge, which is the bottom when the top layer is in
// tension.
double compressed_side_centroid(const GeneralRow& w) {
    return w.u == Layer::kTwo ? w.h - w.s.centroid_depth : w.s.centroid_depth;
}

// The level of the concrete resultant below the compressed edge.
Next concrete_level(GeneralRow& w) {
    const ResultRow& R = w.R;
    if (R.eps_b1u > 0.0) {
        w.local.a_c = std::max(w.s.hs[kTopLayerDistance], w.s.hs[kBottomLayerDistance]);
        return Next::kEnd;
    }
    set_switch(w.slots[kConcreteSlot], switch_design);
    if (w.slots[kHoleSlot] != nullptr) set_switch(w.slots[kHoleSlot], switch_design);
    set_switch(w.slots[kBottomBarsSlot], switch_off);
    set_switch(w.slots[kTopBarsSlot], switch_off);
    w.strain_1() = R.eps_b1u;
    w.strain_2() = R.eps_s2u;
    if (!compute(w, kernel::kModeResultants, kResultantsFailed)) return Next::kError;
    const double Nc = result(w, kPlaceN), Mc = result(w, kPlaceMY);
    if (std::fabs(Nc) < kFltEps && std::fabs(Mc) < kFltEps && std::fabs(result(w, kPlaceMZ)) < kFltEps) {
        w.R.flags |= kStrainStateNotFound;
        return Next::kRowDone;
    }
    const double a0 = compressed_side_centroid(w);
    w.local.a_c = std::fabs(Nc) > kFltEps ? a0 + 100.0 * std::fabs(Mc) / Nc : a0;
    return Next::kEnd;
}

// An error ends the row with its kind; otherwise the row ends only on kRowDone.
StepOutcome outcome_of(const GeneralRow& w, Next next) {
    if (next == Next::kError) return {w.error, true};
    return {kDesignDone, next == Next::kRowDone};
}

// classify repeats while it asks for it, and an equal-layer retry returns here too; one_layer
// takes over from couple_iteration's fallback, and ratio_limits follows a couple result.
Next arrange_and_design(GeneralRow& w, std::int32_t& f) {
    bool row_done = false;
    for (;;) {
        const Next c = classify(w, f, row_done);
        if (c == Next::kClassify) continue;
        if (c != Next::kEnd) return c;
        Next n = Next::kEnd;
        if (f == kEqual) {
            n = equal_layers(w, f);
            if (n == Next::kClassify) continue;
        } else if (f == kOneLayer) {
            n = Next::kOneLayer;
        } else {
            n = couple_iteration(w, f);
        }
        if (n == Next::kOneLayer) n = one_layer(w);
        if (n == Next::kRatio) n = ratio_limits(w);
        return n;
    }
}

}  // namespace

// Starts from the concrete's epsc2u and the steel's epss2 or epssu. s.druck gives the starting
// arrangement, which is kept in local before classify can change it. A zero row ends at once with
// zero areas.
StepOutcome general_design_step(RowDesignContext& ctx, const ForceRow& F, ResultRow& R, RowLocal& local) {
    KorvenState& s = ctx.state;
    GeneralRow w{ctx, F, R, local, s, *ctx.section.slots, ctx.vectors, ctx.h, F.g > kTol ? F.g : 1.75, F.N, F.M};
    restore_bars(w);
    if (std::fabs(F.N) < kTol && std::fabs(F.M) < kTol) {
        R.As_1 = R.As_2 = 0.0;
        R.gamma_B = w.g0;
        R.d_eff = w.ring() ? w.h - s.hs[kBottomLayerDistance]
                           : w.h - std::min(s.hs[kTopLayerDistance], s.hs[kBottomLayerDistance]);
        return {kDesignDone, true};
    }
    w.v.design_values[0] = F.N;
    w.v.design_values[1] = F.M;
    w.v.design_values[3] = F.g;
    // Layer one is in tension for a ring or for M ≥ -kFltEps, and the resultant sign follows the
    // same choice.
    w.u = w.ring() || F.M >= -kFltEps ? Layer::kOne : Layer::kTwo;
    w.v.resultant_values[0] = w.ring() || F.M >= -kFltEps ? 90.0 : -90.0;
    R.d_eff = w.h - w.edge(w.u);
    const SteelRow& steel = s.material.steel_rows[0];
    w.strain_1() = s.material.concrete_rows[0].epsc2u;
    w.strain_2() = s.druck == 1 ? steel.epss2 : steel.epssu;
    const double cd = s.centroid_depth;
    w.a_2 = (cd - s.hs[kTopLayerDistance]) * 0.01;
    w.a_1 = (w.h - cd - s.hs[kBottomLayerDistance]) * 0.01;
    // In a ring both layers lie at the bottom distance from the centroid.
    if (w.ring()) w.a_1 = w.a_2 = (cd - s.hs[kBottomLayerDistance]) * 0.01;
    w.z = w.a_1 + w.a_2;
    std::int32_t f = s.druck;
    w.local.arrangement = f;
    Next n = arrange_and_design(w, f);
    if (n == Next::kKernelRatio) {
        kernel_ratio(w);
        end_of_step(w, f);
        n = (R.flags & kStrainStateNotFound) != 0 ? Next::kRowDone : concrete_level(w);
    }
    return outcome_of(w, n);
}

// Applies only when one edge is compressed and the other tensioned. The bars alone, unable to take
// compression, are integrated at the row's strains, and d_eff becomes the depth of their resultant
// when that is positive.
DesignErrorKind general_ring_depth(RowDesignContext& ctx, ResultRow& R) {
    KorvenState& s = ctx.state;
    GroupSlots& slots = *ctx.section.slots;
    DriverVectors& v = ctx.vectors;
    if (!(R.eps_b1u < 0.0 && R.eps_b2u > 0.0)) return kDesignDone;
    const bool inner = s.Q_a[kTopFlangeThickness] > 0.0;
    // The bars take no compression while the depth of their tension resultant is measured.
    LineParameters bars_1 = ctx.saved_lines.bars_1, bars_2 = ctx.saved_lines.bars_2;
    bars_1.strain_1 = 0.0;
    bars_2.strain_1 = 0.0;
    group_line_swap(slots[kBottomBarsSlot], &bars_1);
    if (inner) group_line_swap(slots[kTopBarsSlot], &bars_2);
    set_switch(slots[kConcreteSlot], switch_off);
    if (slots[kHoleSlot] != nullptr) set_switch(slots[kHoleSlot], switch_off);
    set_switch(slots[kBottomBarsSlot], R.As_1 > 0.0 && s.layer_area_1 > kFltEps ? switch_design : switch_off);
    set_switch(slots[kTopBarsSlot], R.As_2 > 0.0 && s.layer_area_2 > kFltEps ? switch_design : switch_off);
    v.resultant_values[1] = R.eps_b1u;
    v.resultant_values[2] = R.eps_s2u;
    const bool computed = korven_compute_glue(kernel::kModeResultants, v.resultant_values, v.kernel_results) != 0;
    // The compression strains are rebuilt as -strength_1/Es of each steel row before the lines are
    // swapped back.
    bars_1.strain_1 = -ctx.saved_lines.bars_1.strength_1 / s.material.steel_rows[0].Es;
    bars_2.strain_1 = -ctx.saved_lines.bars_2.strength_1 / s.material.steel_rows[1].Es;
    group_line_swap(slots[kBottomBarsSlot], &bars_1);
    if (inner) group_line_swap(slots[kTopBarsSlot], &bars_2);
    // The concrete takes part again in the next row's computations.
    set_switch(slots[kConcreteSlot], switch_design);
    if (slots[kHoleSlot] != nullptr) set_switch(slots[kHoleSlot], switch_design);
    // The groups are restored before the failure is reported, so a kernel failure leaves them as
    // for the next row.
    if (!computed) return kResultantsFailed;
    const double Nc = v.kernel_results[kPlaceN], Mc = v.kernel_results[kPlaceMY];
    if (std::fabs(Nc) > kFltEps) {
        const double d = std::fabs(Mc) / Nc * 100.0 + s.centroid_depth;
        if (d > kTol) R.d_eff = d;
    }
    return kDesignDone;
}

}  // namespace calc::concrete::model
