// The design of two independent main layers: closed form, least-reinforcement search, or the
// kernel's strain iteration.

#include <algorithm>
#include <cmath>

#include "calc/concrete/kernel/entry.h"
#include "calc/concrete/model/strain_line.h"
#include "calc/concrete/model/strip_resultants.h"
#include "calc/concrete/model/ultimate_design.h"
#include "calc/concrete/model/ultimate_state.h"

namespace calc::concrete::model {

namespace {

namespace kernel = calc::concrete::kernel;

// The scans move the strain by 0.1 per mille per step; the refinement moves it by 0.01 per mille.
constexpr double kScanStep = 0.0001;
constexpr double kRefineStep = 0.00001;
constexpr double kNoArea = 1e10;

// Family A turns the plane about the concrete limit strain at the top, family B about the
// parabola-strain pivot, and the uniform plane is used for zero moment.
enum Family { kFamilyA, kFamilyB, kUniform };

// A candidate plane by its family and strain at the bottom.
struct Plane {
    // The plane is the line through (za, a0) and (zb, eb); family A takes za = 0, so a0 is the top
    // strain.
    double a0, zb, eb;  // through (0, a0) ... as two points (za, ea), (zb, eb)
    double za;
    double at(double z) const { return line_through(za, a0, zb, eb, z); }
};

// A candidate is valid when neither area falls below -kAreaTolerance; total is the sum of the two
// areas.
struct Candidate {
    Plane plane;
    double gamma = 0;
    TwoLayerAreas areas;
    bool valid = false;
    double total = 0;
};

class Search {
public:
    Search(const StripSection& s, double N, double M, double given) : s_(s), N_(N), M_(M), given_(given) {
        // zp_ is the depth at which a plane with εcu at the top reaches εc2. For example, εc2 =
        // -0.002, εcu = -0.0035 and h = 0.5 give zp = (1 - 0.571)·0.5 ≈ 0.214 m.
        zp_ = (1.0 - s.parabola_strain / s.concrete_limit_strain) * s.height;
    }

    // Family A through (0, εcu) and (z, e); family B through the pivot and (h, εb).
    Plane family_a(double z, double e) const { return {s_.concrete_limit_strain, z, e, 0.0}; }
    // If the pivot line would push the top strain past εcu (more negative), the plane falls back
    // to family A through (h, εb), so the top strain never goes beyond the concrete limit.
    Plane family_b(double eb) const {
        const Plane pivot{s_.parabola_strain, s_.height, eb, zp_};
        if (pivot.at(0.0) < s_.concrete_limit_strain) return family_a(s_.height, eb);
        return pivot;
    }
    Plane plane_of(Family f, double eb) const { return f == kFamilyA ? family_a(s_.height, eb) : family_b(eb); }

    Candidate evaluate(Family f, const Plane& p) const {
        Candidate c;
        c.plane = p;
        // A factor given outside the zero band always wins. Otherwise family A uses the
        // strain-dependent factor at the lower layer, and the other families use 2.1.
        if (!in_zero_band(given_)) {
            c.gamma = given_;
        } else {
            c.gamma = f == kFamilyA ? safety_factor_for_strain(p.at(s_.layer2_level)) : 2.1;
        }
        two_layer_areas(s_, c.gamma * M_, c.gamma * N_, p.at(s_.layer1_level), p.at(s_.layer2_level), c.areas);
        c.valid = c.areas.area_1 > -kAreaTolerance && c.areas.area_2 > -kAreaTolerance;
        c.total = c.areas.area_1 + c.areas.area_2;
        return c;
    }

    // An invalid candidate whose concrete alone already supplies the factored force and moment
    // hints that no reinforcement is needed.
    bool concrete_alone(const Candidate& c) const {
        return !c.valid && c.areas.concrete_force <= c.gamma * N_ && c.areas.concrete_moment >= c.gamma * M_;
    }

    // Steps 1 to 5; false when the shortcut to the unreinforced state was taken.
    bool run(bool shortcut, std::int32_t& code, SectionDesignResult& r) {
        // With no moment, one uniform plane at εc2 is evaluated; code keeps the caller's value.
        if (in_zero_band(M_)) {
            const double c2 = s_.parabola_strain;
            write(kUniform, evaluate(kUniform, {c2, s_.height, c2, 0.0}), r);
            return true;
        }
        double best = kNoArea;
        Family best_family = kFamilyA;
        double best_eb = 0.0;
        bool found = false;
        const auto consider = [&](Family f, const Candidate& c) {
            if (c.valid && c.total < best) {
                best = c.total;
                best_family = f;
                best_eb = c.plane.at(s_.height);
                found = true;
            }
        };
        // The scan starts with the lower layer at its steel limit strain and lowers that strain
        // step by step. It stops after the first plane whose bottom strain is no longer positive,
        // because last is refreshed from each candidate.
        double es = s_.layer2_steel.limit_strain;
        for (double last = family_a(s_.layer2_level, es).at(s_.height); last > 0.0; es -= kScanStep) {
            const Candidate c = evaluate(kFamilyA, family_a(s_.layer2_level, es));
            if (shortcut && concrete_alone(c)) return false;
            consider(kFamilyA, c);
            last = c.plane.at(s_.height);
        }
        // The scan runs εb from 0 down to εc2; the margin of 0.00005 keeps the step at εc2 despite
        // rounding. For example, εc2 = -0.002 gives 21 planes.
        for (double eb = 0.0; eb > s_.parabola_strain - 0.00005; eb -= kScanStep) {
            const Candidate c = evaluate(kFamilyB, family_b(eb));
            if (shortcut && concrete_alone(c)) return false;
            consider(kFamilyB, c);
        }
        // When no plane gave a valid candidate, the areas already in the result stay unchanged and
        // code 1 reports the failure.
        if (!found) {
            r.area_total = r.area_1 + r.area_2;
            code = 1;
            return true;
        }
        const auto total = [&](double eb) {
            const Candidate c = evaluate(best_family, plane_of(best_family, eb));
            // An invalid probe counts as best + 999, so it can never replace the best total.
            return c.valid ? c.total : best + 999.0;
        };
        // The refinement probes ±0.00001 around the best bottom strain, takes the cheaper
        // direction, and keeps stepping while the total falls. If neither probe is cheaper than
        // best, nothing moves.
        const double minus = total(best_eb - kRefineStep), plus = total(best_eb + kRefineStep);
        const double d = plus < minus ? kRefineStep : -kRefineStep;
        for (double t = d > 0 ? plus : minus; t < best; t = total(best_eb + d)) {
            best = t;
            best_eb += d;
        }
        write(best_family, evaluate(best_family, plane_of(best_family, best_eb)), r);
        code = 0;
        return true;
    }

    void write(Family f, const Candidate& c, SectionDesignResult& r) const {
        r.strain_top = c.plane.at(0.0);
        r.strain_bottom = c.plane.at(s_.height);
        r.strain_layer_1 = c.plane.at(s_.layer1_level);
        r.strain_layer_2 = c.plane.at(s_.layer2_level);
        r.safety_factor = c.gamma;
        r.area_1 = c.areas.area_1;
        r.area_2 = c.areas.area_2;
        const double nc = c.areas.concrete_force, mc = c.areas.concrete_moment;
        // When the uniform plane needs negative steel, the areas are set to zero and the factor
        // becomes the concrete force over N.
        if (f == kUniform && (r.area_1 < 0.0 || r.area_2 < 0.0)) {
            r.area_1 = 0.0;
            r.area_2 = 0.0;
            r.safety_factor = nc / N_;
        }
        // The concrete resultant acts at axis + Mc/Nc; with no concrete force, the axis level is
        // used.
        r.concrete_level = nc == 0.0 ? s_.axis_level : s_.axis_level + mc / nc;
        r.area_total = r.area_1 + r.area_2;
    }

    // Step 6; true when the concrete alone reaches the required factor.
    bool unreinforced(std::int32_t& code, SectionDesignResult& r) const {
        code = write_unreinforced_state(s_, N_, M_, 0, r) != 0 ? 1 : 0;
        // Returns false when the concrete alone falls short of the required factor; the caller
        // then runs the full search.
        if (r.safety_factor < required_safety_factor(given_, r.strain_layer_2)) return false;
        r.area_1 = r.area_2 = r.area_total = 0.0;
        double n = 0.0, m = 0.0;
        // The resultant is recomputed with no steel layers, to place the concrete force.
        layer_set_forces(s_, nullptr, nullptr, 0, r.strain_top, r.strain_bottom, 0, n, m);
        r.concrete_level = n == 0.0 ? s_.axis_level : s_.axis_level + m / n;
        return true;
    }

private:
    const StripSection& s_;
    const double N_, M_, given_;
    double zp_ = 0;
};

// The section turned upside down, and its scratch result.
StripSection turned;
SectionDesignResult turned_result;

// Levels map to h - z, so strip k of the copy is source strip n-1-k with its top and bottom widths
// swapped. For example, with h = 0.6 the strip [0, 0.15] becomes [0.45, 0.6]. The layers swap both
// their levels and their laws.
void build_turned(const StripSection& s) {
    turned = s;
    const double h = s.height;
    turned.axis_level = h - s.axis_level;
    // The clamp keeps indexing inside the arrays; entries beyond n are left as copied from the
    // source.
    const int n = std::clamp(s.strip_count, 0, kMaxStrips);
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i), j = static_cast<std::size_t>(n - 1 - i);
        turned.strip_top[k] = h - s.strip_bottom[j];
        turned.strip_bottom[k] = h - s.strip_top[j];
        turned.width_top[k] = s.width_bottom[j];
        turned.width_bottom[k] = s.width_top[j];
        const double depth = turned.strip_bottom[k] - turned.strip_top[k];
        if (depth == 0.0) {
            turned.width_slope[k] = 0.0;
            turned.width_at_zero[k] = kUnbounded;
        } else {
            turned.width_slope[k] = (turned.width_bottom[k] - turned.width_top[k]) / depth;
            turned.width_at_zero[k] = turned.width_top[k] - turned.width_slope[k] * turned.strip_top[k];
        }
    }
    turned.layer1_level = h - s.layer2_level;
    turned.layer2_level = h - s.layer1_level;
    turned.layer1_steel = s.layer2_steel;
    turned.layer2_steel = s.layer1_steel;
    turned.flags = 0;
}

// The section in the layout of the kernel's strain iteration.
struct KernelTables {
    kernel::ConcreteLayers concrete;
    kernel::ReinforcementLayers list_a, list_b;
    kernel::StrainLimits limits;
};
KernelTables tables;

kernel::ReinforcementLayers bar_list(const SteelLaw& law, double level) {
    kernel::ReinforcementLayers l;
    l.count = 1;
    l.fy = law.yield_stress;
    // The kernel works with strains in per mille (note the ×1000 in the limits), so the modulus is
    // scaled to stress per per mille.
    l.modulus = law.modulus * 0.001;  // stress per per mille
    l.hardening = law.strength_ratio;
    l.x[0] = level;
    l.capacity[0] = 7853980.0;
    return l;
}

void build_tables(const StripSection& s, double M) {
    kernel::ConcreteLayers& c = tables.concrete;
    c.count = s.strip_count;
    c.height = s.height;
    c.beta = s.concrete_strength;
    c.ref_x = s.axis_level;
    for (std::size_t i = 0; i < kMaxStrips; ++i) {
        c.top[i] = s.strip_top[i];
        c.bottom[i] = s.strip_bottom[i];
        c.width_slope[i] = s.width_slope[i];
        c.width_at_0[i] = s.width_at_zero[i];
    }
    tables.list_a = bar_list(s.layer1_steel, s.layer1_level);
    tables.list_b = bar_list(s.layer2_steel, s.layer2_level);
    // A negative moment puts the tension in the upper layer, so its law sets the steel strain
    // limits.
    const SteelLaw& tension = M < 0.0 ? s.layer1_steel : s.layer2_steel;
    tables.limits = {0.0,
                     1000.0 * s.concrete_limit_strain,
                     1000.0 * s.parabola_strain,
                     1000.0 * tension.limit_strain,
                     1000.0 * tension.second_strain,
                     s.parabola_exponent};
}

// Areas within ±kAreaTolerance are snapped to zero.
double zero_small(double a) { return -kAreaTolerance <= a && a <= kAreaTolerance ? 0.0 : a; }

std::int32_t unreinforced_state(const StripSection& s, double N, double M, double given, bool check_factor,
                                SectionDesignResult& r) {
    const std::int32_t code = write_unreinforced_state(s, N, M, 0, r);
    if (code > 0) return code;
    r.area_1 = r.area_2 = r.area_total = 0.0;
    // When check_factor is set, code 1 reports that the concrete alone does not reach the required
    // factor.
    if (check_factor && r.safety_factor < required_safety_factor(given, r.strain_layer_2)) return 1;
    return code;
}

std::int32_t kernel_design(StripSection& s, double N, double M, double given, SectionDesignResult& r) {
    if ((s.flags & kKernelTablesBuilt) == 0) build_tables(s, M);
    s.flags |= kKernelTablesBuilt;
    // With no given factor, the kernel uses 1.75.
    const double gamma = in_zero_band(given) ? 1.75 : given;
    r.safety_factor = gamma;
    kernel::LayerDesignResult k;
    // A zero return from the iteration counts as failure, reported as code 1.
    if (kernel::strain_iteration(tables.concrete, tables.list_a, tables.list_b, tables.limits, N, M, gamma, 0, nullptr,
                                 nullptr, k) == 0) {
        return 1;
    }
    const double a1 = zero_small(k.area_a[0]), a2 = zero_small(k.area_b[0]);
    // Without a moment the iteration designs nothing; the section must then carry the force
    // unreinforced.
    const bool nothing_designed = std::fabs(M) < 0.001;
    // With no moment, or when one area is more negative than the other is positive, the section is
    // treated as unreinforced.
    if (nothing_designed || (a1 < -kAreaTolerance && -a1 > a2) || (a2 < -kAreaTolerance && -a2 > a1)) {
        return unreinforced_state(s, N, M, given, nothing_designed, r);
    }
    r.concrete_level = k.ratio;
    // The kernel's strains are in per mille.
    const double edge = 0.001 * k.eps_edge, layer = 0.001 * k.eps_reinf;
    // For a positive moment, the kernel's edge strain is at the top and its layer strain at the
    // lower layer. For a negative moment, they are at the bottom and at the upper layer. The other
    // strains are extrapolated along the same line.
    if (M > 0.0) {
        r.strain_top = edge;
        r.strain_layer_2 = layer;
        r.strain_layer_1 = line_through(0.0, edge, s.layer2_level, layer, s.layer1_level);
        r.strain_bottom = line_through(0.0, edge, s.layer2_level, layer, s.height);
    } else {
        r.strain_bottom = edge;
        r.strain_layer_1 = layer;
        r.strain_layer_2 = line_through(s.height, edge, s.layer1_level, layer, s.layer2_level);
        r.strain_top =
            s.height == s.layer1_level ? kUnbounded : line_through(s.height, edge, s.layer1_level, layer, 0.0);
    }
    r.area_1 = a1;
    r.area_2 = a2;
    r.area_total = a1 + a2;
    return 0;
}

}  // namespace

// The factor is 1.75 from 3 per mille of steel strain upward and 2.1 for compression, linear in
// between. For example, eps = 0.0015 gives 1.75 + 0.35·0.5 = 1.925, and eps = 0 gives 2.1, so the
// law is continuous.
double safety_factor_for_strain(double eps) {
    if (eps >= 0.003) return 1.75;
    if (eps < 0.0) return 2.1;
    return 1.75 + 0.35 * (0.003 - eps) * 333.3333333333333;
}

// Ultimate state with no extra layers; the layer strains are interpolated along the line between
// the top and bottom edges.
std::int32_t write_unreinforced_state(const StripSection& s, double N, double M, std::int32_t steel_choice,
                                      SectionDesignResult& r) {
    UltimateState u;
    const std::int32_t code = ultimate_state_for_forces(s, {nullptr, nullptr, 0, steel_choice}, N, M, u);
    r.safety_factor = u.factor;
    r.strain_top = u.eps_top;
    r.strain_bottom = u.eps_bottom;
    r.strain_layer_1 = line_through(0.0, u.eps_top, s.height, u.eps_bottom, s.layer1_level);
    r.strain_layer_2 = line_through(0.0, u.eps_top, s.height, u.eps_bottom, s.layer2_level);
    return code;
}

double required_safety_factor(double given, double tension_strain) {
    return in_zero_band(given) ? safety_factor_for_strain(tension_strain) : given;
}

std::int32_t search_two_layer_design(const StripSection& section, double N, double M, double safety_factor,
                                     SectionDesignResult& result) {
    Search search(section, N, M, safety_factor);
    std::int32_t code = 0;
    // The search first runs with the shortcut. If the shortcut was taken and the concrete alone
    // suffices, that result stands; otherwise the search reruns without the shortcut, starting
    // from code 0.
    if (search.run(true, code, result)) return code;
    if (search.unreinforced(code, result)) return code;
    code = 0;
    search.run(false, code, result);
    return code;
}

std::int32_t design_two_layer_section(StripSection& s, double N, double M, double safety_factor, SectionDesignResult& r,
                                      TwoLayerSearch search) {
    // e is the depth of the force's line of action. N = 0 gives a far-off value, so that case
    // never counts as between the layers.
    const double e = N == 0.0 ? 99999999.0 : M / N + s.axis_level;
    const bool between = s.layer1_level <= e && e <= s.layer2_level;
    // A tensile force between the layers is carried by the two steels alone, each at its limit
    // strain, split by the lever rule. For example, layers at 0.05 and 0.55 with the force at 0.30
    // give a lever of 0.5 and send half of n/σ to each layer.
    if (between && N > 0.0) {
        const double gamma = in_zero_band(safety_factor) ? 1.75 : safety_factor;
        r.concrete_level = 0.0;
        r.safety_factor = gamma;
        const double n = gamma * N, m = gamma * M;
        r.strain_top = r.strain_layer_1 = s.layer1_steel.limit_strain;
        r.strain_bottom = r.strain_layer_2 = s.layer2_steel.limit_strain;
        const double sigma_1 = law_stress(s.layer1_steel, s.layer1_steel.limit_strain);
        const double sigma_2 = law_stress(s.layer2_steel, s.layer2_steel.limit_strain);
        const double level = m / n + s.axis_level;
        const double lever = s.layer2_level - s.layer1_level;
        r.area_1 = n / sigma_1 * (s.layer2_level - level) / lever;
        r.area_2 = n / sigma_2 * (level - s.layer1_level) / lever;
        r.area_total = r.area_1 + r.area_2;
        return 0;
    }
    if (between && N < 0.0) {
        std::int32_t code = 0;
        if (M >= 0.0) {
            code = search(s, N, M, safety_factor, r);
        } else {
            // A negative moment is designed on the turned copy with -M, so the search only ever
            // sees positive moments. The levels are then mapped back as h - z, and the top/bottom
            // strains and the two areas are swapped.
            if ((s.flags & kMirroredCopyBuilt) == 0) build_turned(s);
            s.flags |= kMirroredCopyBuilt;
            clear_design_result(turned_result);
            code = search(turned, N, -M, safety_factor, turned_result);
            if (code <= 0) {
                const SectionDesignResult& t = turned_result;
                r.safety_factor = t.safety_factor;
                r.concrete_level = s.height - t.concrete_level;
                r.tension_level = s.height - t.tension_level;
                r.strain_top = t.strain_bottom;
                r.strain_bottom = t.strain_top;
                r.strain_layer_1 = t.strain_layer_2;
                r.strain_layer_2 = t.strain_layer_1;
                r.area_1 = t.area_2;
                r.area_2 = t.area_1;
                r.area_total = t.area_total;
            }
        }
        // A failed search (code > 0) falls through to the kernel.
        if (code <= 0) return code;
    }
    // Every other case ends here: force outside the layers, N = 0, or a failed search.
    return kernel_design(s, N, M, safety_factor, r);
}

}  // namespace calc::concrete::model
