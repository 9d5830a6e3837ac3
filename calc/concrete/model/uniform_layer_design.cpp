// The design of layers that all receive one area: the failure plane walked through the strain
// regions of the ultimate limit state until the section balances the factored force and moment.

#include <algorithm>
#include <array>
#include <cmath>

#include "calc/concrete/model/strain_line.h"
#include "calc/concrete/model/strip_resultants.h"
#include "calc/concrete/model/ultimate_design.h"
#include "calc/concrete/model/ultimate_state.h"

namespace calc::concrete::model {

namespace {

// Limits of the walk: at most kRounds steps per orientation try, steps that shrink toward zero
// from kLateRound on, and the relative moment residual that counts as balanced.
constexpr int kRounds = 10000;
constexpr int kLateRound = 5000;
constexpr double kMomentTolerance = 0.0001;

// Zero counts as positive, so sign(0.0) equals sign(5.0); carries and the step halving rely on
// this.
int sign(double v) { return v < 0.0 ? -1 : 1; }

// The law of every layer.
std::array<SteelLaw, kMaxStrips> layer_laws;

// For a normal orientation the compression edge is z = 0 and the far edge is z = height; the
// tension layer zt is layer 2. zp is the pivot level of planes where the whole section is
// compressed, with parabola strain there.
struct Orientation {
    bool normal;  // compression at the top
    double edge, far, zt, zp;
};

// R is the force residual from uniform_layer_resultants, A the area each layer gets, and Mt the
// total moment. Nc, Mc and level are the concrete's share. residual is the relative moment error
// that convergence tests.
struct Evaluation {
    double R = 0, A = 0, Mt = 0, Nc = 0, Mc = 0, level = 0, gamma = 0, residual = 0;
    double stress_sum = 0, abs_moment_sum = 0;
};

class UniformDesign {
public:
    // eu_ is the steel limit strain and ey_ the yield strain fy / E; with fy = 500 and E = 200000,
    // ey_ = 0.0025.
    UniformDesign(StripSection& s, const double* levels, std::int32_t n, double N, double M, double given)
        : s_(s), levels_(levels), n_(n), N_(N), M_(M), given_(given) {
        eu_ = s.bar_steel.limit_strain;
        ey_ = s.bar_steel.yield_stress / s.bar_steel.modulus;
    }

    // At most two attempts run. kRestartWithoutShortcut comes only from concrete_only, which
    // attempt reaches only while the shortcut is enabled, so the second pass always returns.
    std::int32_t run(SectionDesignResult& r) {
        bool alone_enabled = true;
        for (;;) {
            const std::int32_t code = attempt(r, alone_enabled);
            if (code != kRestartWithoutShortcut) return code;
            alone_enabled = false;
        }
    }

private:
    // Internal codes above the result codes. kNotConverged is consumed by attempt and
    // kRestartWithoutShortcut by run.
    static constexpr std::int32_t kRestartWithoutShortcut = 100;
    static constexpr std::int32_t kNotConverged = 101;

    // ratio places zp. With ratio 0.5 and h = 0.4, zp = 0.2 in both orientations. The mirrored one
    // puts the compression edge at h and uses layer 1 as the tension layer.
    Orientation orientation(bool normal) const {
        const double h = s_.height, ratio = s_.parabola_strain / s_.concrete_limit_strain;
        if (normal) return {true, 0.0, h, s_.layer2_level, (1.0 - ratio) * h};
        return {false, h, 0.0, s_.layer1_level, ratio * h};
    }

    // J is always the compression-edge strain and H the far-edge strain; top and bottom map them
    // back to the section's z = 0 and z = height.
    double top(const Orientation& o, double J, double H) const { return o.normal ? J : H; }
    double bottom(const Orientation& o, double J, double H) const { return o.normal ? H : J; }
    double strain_at(const Orientation& o, double J, double H, double z) const {
        return line_through(o.edge, J, o.far, H, z);
    }
    // The far-edge strain of the plane pivoting on the steel limit strain at the tension layer.
    // With edge 0, zt 0.45, far 0.5, J = -0.0035 and eu_ = 0.025, the slope is 0.0285 / 0.45 and H
    // = 0.0281667.
    double steel_branch_H(const Orientation& o, double J) const { return line_through(o.edge, J, o.zt, eu_, o.far); }

    // The compression-edge strain allowed for far-edge strain H. Any non-negative H gives the
    // concrete limit strain. Otherwise the plane runs through strain max(H, c2) at the far edge
    // and c2 at zp, extrapolated to the edge and kept no more compressive than cu.
    double edge_limit(const Orientation& o, double H) const {
        const double cu = s_.concrete_limit_strain, c2 = s_.parabola_strain;
        if (H >= 0.0) return cu;
        return std::max(line_through(o.far, std::max(H, c2), o.zp, c2, o.edge), cu);
    }

    // A given factor of zero means the factor follows from the tension-layer strain of this plane.
    double plane_gamma(const Orientation& o, double J, double H) const {
        return in_zero_band(given_) ? safety_factor_for_strain(strain_at(o, J, H, o.zt)) : given_;
    }

    // The layer laws cover the first n_ entries, filled by design_uniform_layers. Example: gamma
    // 1.75, M = 100 and Mt = 170 give residual |175 - 170| / 175 = 0.0286, far above
    // kMomentTolerance.
    Evaluation evaluate(const Orientation& o, double J, double H, double gamma, double M) const {
        Evaluation e;
        e.gamma = gamma;
        UniformLayerResultants u;
        e.R = uniform_layer_resultants(s_, {layer_laws.data(), static_cast<std::size_t>(n_)},
                                       {levels_, static_cast<std::size_t>(n_)}, gamma * N_, top(o, J, H),
                                       bottom(o, J, H), u);
        e.A = u.layer_area;
        e.Mt = u.total_moment;
        e.Nc = u.concrete_force;
        e.Mc = u.concrete_moment;
        e.level = u.concrete_level;
        e.stress_sum = u.stress_sum;
        e.abs_moment_sum = u.stress_abs_moment_sum;
        if (M != 0.0) {
            e.residual = std::fabs((gamma * M - e.Mt) / (gamma * M));
        } else {
            e.residual = in_zero_band(e.Mt) ? 0.0 : kUnbounded;
        }
        return e;
    }

    // True when both values lie in the zero band, or when they have the same sign and the concrete
    // value is at least as large. Nc = -500 carries an action of -400 but not one of -600.
    static bool carries(double concrete, double action) {
        if (in_zero_band(concrete) && in_zero_band(action)) return true;
        return sign(concrete) == sign(action) && std::fabs(concrete) >= std::fabs(action);
    }
    bool concrete_alone(const Evaluation& e, double M) const {
        return carries(e.Nc, e.gamma * N_) && carries(e.Mc, e.gamma * M);
    }

    // Both layer strains are read off the plane between z = 0 and z = height. Every one of the n_
    // layers gets area A.
    void write(const Orientation& o, double J, double H, const Evaluation& e, SectionDesignResult& r) const {
        r.strain_top = top(o, J, H);
        r.strain_bottom = bottom(o, J, H);
        r.strain_layer_1 = line_through(0.0, r.strain_top, s_.height, r.strain_bottom, s_.layer1_level);
        r.strain_layer_2 = line_through(0.0, r.strain_top, s_.height, r.strain_bottom, s_.layer2_level);
        r.concrete_level = e.level;
        r.safety_factor = e.gamma;
        r.area_1 = r.area_2 = e.A;
        r.area_total = n_ * e.A;
    }

    // The section without layers (step 7): kRestartWithoutShortcut when it falls short.
    std::int32_t concrete_only(const Orientation& o, SectionDesignResult& r) const {
        // On failure the code is returned at once, with all areas already zeroed.
        const std::int32_t code = write_unreinforced_state(s_, N_, M_, 1, r);
        r.area_1 = r.area_2 = r.area_total = 0.0;
        if (code != 0) return code;
        double n = 0.0, m = 0.0;
        layer_set_forces(s_, nullptr, nullptr, 0, r.strain_top, r.strain_bottom, 1, n, m);
        // The concrete level is the axis level plus the lever arm m / n; with no force the axis
        // level itself is used.
        r.concrete_level = n == 0.0 ? s_.axis_level : s_.axis_level + m / n;
        const double tension = line_through(0.0, r.strain_top, s_.height, r.strain_bottom, o.zt);
        // The required factor depends on the tension-layer strain. Falling short sends run into a
        // retry without the shortcut.
        if (r.safety_factor < required_safety_factor(given_, tension)) return kRestartWithoutShortcut;
        return 0;
    }

    std::int32_t attempt(SectionDesignResult& r, bool alone_enabled) {
        // A moment inside the zero band is treated as exactly zero from here on.
        double M = in_zero_band(M_) ? 0.0 : M_;
        if (M == 0.0) {
            const Orientation o = orientation(true);
            const double c2 = s_.parabola_strain;
            if (N_ == 0.0) {
                clear_design_result(r);
                r.safety_factor = kUnbounded;
                return 0;
            }
            // Pure normal force uses a uniform plane: parabola strain under compression, steel
            // limit strain under tension. The default factors are 2.1 and 1.75.
            const double J = N_ < 0.0 ? c2 : eu_;
            const double gamma = in_zero_band(given_) ? (N_ < 0.0 ? 2.1 : 1.75) : given_;
            Evaluation e = evaluate(o, J, J, gamma, 0.0);
            std::int32_t code = 0;
            if (!in_zero_band(e.R)) {
                // Tension, or concrete force above gamma·N (less compression than required), means
                // no layer area balances. Otherwise the concrete alone is stronger and its factor
                // is reported: N = -1000 with Nc = -2500 gives gamma 2.5 and no area.
                if (N_ > 0.0 || e.Nc > gamma * N_) {
                    code = 1;
                } else {
                    e.A = 0.0;
                    e.gamma = e.Nc / N_;
                }
            }
            // A uniform plane with a non-zero layer moment falls through to the walk.
            if (in_zero_band(e.Mt)) {
                write(o, J, J, e, r);
                return code;
            }
        }
        bool normal = M >= 0.0;
        BestPlane best;
        // Three tries alternate the orientation, starting with the one the moment's sign suggests;
        // k = 2 starts from a far edge with zero strain. A try that converges or fails for another
        // reason ends the attempt.
        for (int k = 0; k < 3; ++k) {
            const std::int32_t code = iterate(orientation(normal), k, M, alone_enabled, r, best);
            if (code != kNotConverged) return code;
            normal = !normal;
        }
        if (best.have) {
            r = best.result;
            // -2 marks a remembered plane of stress-free layers that never fully balanced.
            return -2;
        }
        return 1;
    }

    // The failure plane being walked: its two edge strains, its strain region and the step state.
    struct Walk {
        double J = 0.0, H = 0.0;
        int region = 2;
        // sF and sM are the force and moment step lengths, q damps the secant moment step, and d
        // flips the turning direction whenever the moment residual grows.
        double sF = 0.0001, sM = 0.0001, q = 0.1, d = 1.0;
        double previous_R = 0.0, previous_residual = 0.0;
    };

    // The remembered best plane of the stress-free layers, reported when no retry converges.
    struct BestPlane {
        bool have = false;
        double R = 0.0;
        SectionDesignResult result{};
    };

    void region_2_start(const Orientation& o, Walk& w) const {
        w.J = 0.5 * s_.concrete_limit_strain;
        w.H = steel_branch_H(o, w.J);
        w.region = 2;
    }
    void region_34_start(const Orientation& o, int k, Walk& w) const {
        w.J = s_.concrete_limit_strain;
        // k = 2 starts with zero far-edge strain; otherwise the tension layer starts at the yield
        // strain.
        w.H = k == 2 ? 0.0 : line_through(o.edge, s_.concrete_limit_strain, o.zt, ey_, o.far);
        w.region = 4;
    }
    void region_4_edge_start(Walk& w) const {
        w.J = s_.concrete_limit_strain;
        w.H = 0.0;
        w.region = 4;
    }

    // The starting region from the eccentricity of the force and the retry count k.
    Walk starting_plane(const Orientation& o, int k, double M) const {
        const double h = s_.height, c2 = s_.parabola_strain;
        Walk w;
        // e is the level of the force's line of action. No force makes e unbounded, so it lies
        // outside every strip.
        const double e = N_ == 0.0 ? kUnbounded : M / N_ + s_.axis_level;
        const int last = std::max(s_.strip_count - 1, 0);
        if (e < s_.strip_top[0] || e > s_.strip_bottom[static_cast<std::size_t>(last)]) {
            if (k == 2) {
                region_4_edge_start(w);
            } else {
                region_2_start(o, w);
            }
        } else if (N_ > 0.0) {
            const double dmin = std::min(std::fabs(e), std::fabs(e - h));
            // Tension inside the strips: a small relative eccentricity, such as M/N = 0.04 with h
            // = 0.5 (0.08 ≤ 0.1), starts with the whole section at the steel limit strain.
            if (std::fabs(M / N_) / h <= 0.1) {
                w.J = w.H = eu_;
                w.region = 1;
            } else if (dmin / h > 0.3) {
                w.J = 0.0;
                w.H = line_through(o.edge, 0.0, o.zt, eu_, o.far);
                w.region = 1;
            } else {
                region_2_start(o, w);
            }
        } else {
            // Compression inside the strips: if a uniform parabola-strain plane balances the force
            // exactly and its moment points the needed way (reversed for the mirrored
            // orientation), the walk starts in region 5.
            const double gamma = in_zero_band(given_) ? 2.1 : given_;
            const Evaluation u = evaluate(o, c2, c2, gamma, M);
            const bool directed = o.normal ? sign(u.Mt) == sign(M) : sign(u.Mt) == -sign(M);
            if (u.R == 0.0 && directed && !in_zero_band(u.Mt)) {
                if (k == 2) {
                    region_4_edge_start(w);
                } else {
                    w.J = w.H = c2;
                    w.region = 5;
                }
            } else {
                region_34_start(o, k, w);
            }
        }
        return w;
    }

    // From round kLateRound on the steps shrink with the rounds left.
    static void cap_late_steps(int round, Walk& w) {
        // At kLateRound, steps that have shrunk too far are restored. From then on they are capped
        // by 0.0001 times the share of rounds left; round 7500 gives a cap of 0.000025.
        if (round == kLateRound) {
            w.sF = std::max(w.sF, 0.0001);
            w.sM = std::max(w.sM, 0.0001);
        }
        if (round >= kLateRound) {
            const double cap = 0.0001 * (kRounds - round) / kRounds;
            w.sF = std::min(w.sF, cap);
            w.sM = std::min(w.sM, cap);
        }
    }

    // Moves the plane by the force step while the force residual lies outside the zero band.
    void force_step(const Orientation& o, const Evaluation& ev, Walk& w) const {
        // The step is halved when the force residual changes sign or the last step was a moment
        // step. Regions 1 and 2 move the compression edge about the steel-limit pivot; the other
        // regions move the far edge.
        if (sign(ev.R) != sign(w.previous_R) || in_zero_band(w.previous_R)) w.sF *= 0.5;
        const double ds = ev.R <= 0.0 ? -w.sF : w.sF;
        if (w.region <= 2) {
            w.J += ds;
            w.H = steel_branch_H(o, w.J);
        } else {
            w.H += ds;
        }
    }

    // Turns the plane by the secant moment step once the force balances.
    void moment_step(const Orientation& o, const Evaluation& ev, double M, double moment_residual, Walk& w) const {
        // The moment steps shrink on a residual sign change and right after force steps.
        if (sign(moment_residual) != sign(w.previous_residual) || !in_zero_band(w.previous_R)) {
            w.q *= 0.5;
            w.sM *= 0.5;
        }
        const double kappa = (w.H - w.J) / s_.height;
        double length = 0.0;
        int direction = 0;
        if (M != 0.0 && !in_zero_band(ev.Mt)) {
            // Secant step (gamma·M / Mt - 1)·kappa·q, measured over the height and clamped to
            // [0.1·sM, sM]. Example: gamma·M/Mt = 1.2, kappa 0.01, q 0.1 and h 0.5 give 0.0001.
            const double s = ((ev.gamma * M / ev.Mt) * kappa - kappa) * w.q;
            length = std::clamp(std::fabs(s * s_.height), 0.1 * w.sM, w.sM);
            direction = s < 0.0 ? -1 : (s > 0.0 ? 1 : 0);
        } else if (M != 0.0) {
            length = w.sM;
            direction = sign(moment_residual);
        } else {
            length = w.sM;
            direction = in_zero_band(ev.Mt) ? 0 : sign(ev.Mt);
        }
        // Without a moment, a residual that merely fails to fall counts as grown.
        const bool grew = M != 0.0 ? std::fabs(moment_residual) > std::fabs(w.previous_residual)
                                   : std::fabs(moment_residual) >= std::fabs(w.previous_residual);
        if (grew) {
            w.sM *= 0.75;
            w.d = -w.d;
        }
        const double value = direction * w.d;
        // A zero direction turns the plane the negative way when H is not negative. In regions 1
        // and 2, J moves opposite to H.
        const bool negative = value < 0.0 || (value == 0.0 && w.H >= 0.0);
        if (w.region <= 2) {
            w.J += negative ? length : -length;
            w.H = steel_branch_H(o, w.J);
        } else {
            w.H += negative ? -length : length;
        }
    }

    // Puts the moved plane back into the strain region its strains now belong to.
    void update_region(const Orientation& o, Walk& w) const {
        // In regions 1 and 2, J above eu_ is clamped to eu_ (region 1, the whole section in
        // tension). A negative J beyond the edge limit is clamped to it (region 3). J between 0
        // and eu_ keeps its region.
        if (w.region <= 2) {
            if (w.J > eu_) {
                w.J = eu_;
                w.region = 1;
            } else if (w.J < 0.0) {
                const double limit = edge_limit(o, w.H);
                if (w.J >= limit) {
                    w.region = 2;
                } else {
                    w.J = limit;
                    w.region = 3;
                }
            }
        } else {
            // Other regions follow the tension-layer strain: past the steel limit back to region
            // 2, yielding region 3, a compressed far edge region 5 with the edge strain at its
            // limit, else region 4.
            const double et = strain_at(o, w.J, w.H, o.zt);
            if (et > eu_) {
                w.H = steel_branch_H(o, w.J);
                w.region = 2;
            } else if (et >= ey_) {
                w.region = 3;
            } else if (w.H < 0.0) {
                w.H = std::max(w.H, s_.parabola_strain);
                w.J = edge_limit(o, w.H);
                w.region = 5;
            } else {
                w.region = 4;
            }
        }
    }

    // Layers without stress: the area from the moment residual, the plane converged or remembered.
    void stress_free_layers(const Orientation& o, const Walk& w, double M, Evaluation& ev, BestPlane& best) const {
        // Area zero, the moment not balanced, near-zero layer stress and a non-zero moment sum:
        // the missing moment is spread by the summed stress moments. A force residual below 0.5 is
        // accepted as balanced.
        if (in_zero_band(ev.A) && ev.residual >= 1e-05 &&
            std::fabs(ev.stress_sum) < 0.001 * s_.bar_steel.yield_stress && ev.abs_moment_sum != 0.0) {
            ev.A = std::fabs(ev.gamma * M - ev.Mt) / ev.abs_moment_sum;
            if (std::fabs(ev.R) < 0.5) {
                ev.R = 0.0;
                ev.residual = 0.0;
            } else if (!best.have || ev.R < best.R) {
                best.have = true;
                best.R = ev.R;
                write(o, w.J, w.H, ev, best.result);
            }
        }
    }

    std::int32_t iterate(const Orientation& o, int k, double M, bool alone_enabled, SectionDesignResult& r,
                         BestPlane& best) {
        Walk w = starting_plane(o, k, M);
        Evaluation ev = evaluate(o, w.J, w.H, plane_gamma(o, w.J, w.H), M);
        if (alone_enabled && concrete_alone(ev, M)) return concrete_only(o, r);

        w.previous_R = ev.R;
        w.previous_residual = ev.gamma * M - ev.Mt;
        for (int round = 0; round < kRounds; ++round) {
            if (ev.residual <= kMomentTolerance && in_zero_band(ev.R)) {
                write(o, w.J, w.H, ev, r);
                return 0;
            }
            cap_late_steps(round, w);
            const double moment_residual = ev.gamma * M - ev.Mt;
            if (!in_zero_band(ev.R)) {
                force_step(o, ev, w);
            } else {
                moment_step(o, ev, M, moment_residual, w);
            }
            // The walk is stuck in region 1 late in the rounds with exactly two layers; the design
            // is handed to the independent-layer solver.
            if (w.region == 1 && in_zero_band(moment_residual - w.previous_residual) && round > kLateRound && n_ == 2) {
                return equal_areas_from_two_layers(r);
            }
            w.previous_R = ev.R;
            w.previous_residual = moment_residual;
            update_region(o, w);

            ev = evaluate(o, w.J, w.H, plane_gamma(o, w.J, w.H), M);
            if (alone_enabled && concrete_alone(ev, M)) return concrete_only(o, r);
            stress_free_layers(o, w, M, ev, best);
        }
        return kNotConverged;
    }

    std::int32_t equal_areas_from_two_layers(SectionDesignResult& r) const {
        // The larger of the two independent areas goes to both layers, and -1 marks this route.
        const std::int32_t code = section_ultimate_design(s_, N_, M_, given_, kIndependentLayers, r);
        if (code != 0) return code;
        const double a = std::max(r.area_1, r.area_2);
        r.area_1 = r.area_2 = a;
        r.area_total = 2.0 * a;
        return -1;
    }

    StripSection& s_;
    const double* levels_;
    const std::int32_t n_;
    const double N_, M_, given_;
    double eu_ = 0, ey_ = 0;
};

}  // namespace

std::int32_t design_uniform_layers(StripSection& section, const double* layer_levels, std::int32_t n, double N,
                                   double M, double safety_factor, SectionDesignResult& result) {
    // layer_laws is file-level state that every call refills with the bar steel before designing.
    // The clamped n also bounds how many entries of layer_levels are read.
    std::fill_n(layer_laws.begin(), std::clamp(n, 0, kMaxStrips), section.bar_steel);
    UniformDesign design(section, layer_levels, std::clamp(n, 0, kMaxStrips), N, M, safety_factor);
    return design.run(result);
}

}  // namespace calc::concrete::model
