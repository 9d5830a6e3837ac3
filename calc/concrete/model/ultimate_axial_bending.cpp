// The ultimate state under pure bending or pure normal force: one state steered along the
// failure boundary by the sign of the resultant that must vanish.

#include <cmath>

#include "calc/concrete/kernel/entry.h"
#include "calc/concrete/model/strain_line.h"
#include "calc/concrete/model/strip_resultants.h"
#include "calc/concrete/model/ultimate_state.h"

namespace calc::concrete::model {

namespace {

using calc::concrete::kernel::round_decimals;

// Resultants within ±kSmall count as zero; kTolerance is the convergence bound on the steering
// values.
constexpr double kSmall = 1e-5;
constexpr double kTolerance = 1e-4;

bool small(double v) { return -kSmall < v && v < kSmall; }
// Zero counts as positive.
int sign(double v) { return v < 0.0 ? -1 : 1; }

// Branches of the failure boundary.
enum Mode : int {
    // Modes up to kTensionSteelAtLimit move the compressed-edge strain a_ along the steel branch;
    // the higher modes move the far-edge strain b_.
    kNoMode = 0,
    kBothSteelsAtLimit = 1,
    kTensionSteelAtLimit = 2,
    kConcreteSteelYielding = 3,
    kConcreteSteelElastic = 4,
    kFarEdgeCompressed = 5,
};

// a_ is the strain at zA and b_ at zB. For side 1, zA is the top and zt the lower layer; side 0
// mirrors this, with zpiv = ratio·h, which is h - (1 - ratio)·h. St is the tension steel, Sc the
// other one.
struct Side {
    int side;  // 1: tension at the bottom
    double zA, zB, zt, zc, zpiv;
    const SteelLaw* St;
    const SteelLaw* Sc;
    double eps_yd;
};

Side side_geometry(const StripSection& s, int side, std::int32_t steel_choice) {
    const double ratio = s.parabola_strain / s.concrete_limit_strain;
    Side g{};
    g.side = side;
    if (side == 1) {
        g = {1,
             0.0,
             s.height,
             s.layer2_level,
             s.layer1_level,
             (1.0 - ratio) * s.height,
             &s.layer2_steel,
             &s.layer1_steel,
             0.0};
    } else {
        g = {0, s.height, 0.0, s.layer1_level, s.layer2_level, ratio * s.height, &s.layer1_steel, &s.layer2_steel, 0.0};
    }
    if (steel_choice != 0) {
        g.St = &s.bar_steel;
        g.Sc = &s.bar_steel;
    }
    // Yield strain of the tension steel. For example, 500000 kN/m² / 200000000 kN/m² = 0.0025.
    g.eps_yd = g.St->yield_stress / g.St->modulus;
    return g;
}

struct Steering {
    // n_ratio and m_ratio compare the section resultants with the targets; diff tracks the
    // residual that must reach zero.
    double n_ratio = 0, m_ratio = 0, diff = 0;
};

// One steered state and its round.
class Round {
public:
    // The round counts as pure bending when |N| < 1e-5, and as pure normal force otherwise.
    Round(const StripSection& s, const ExtraLayers& layers, double N, double M, int side, int phase, double s0,
          int limit)
        : s_(s),
          layers_(layers),
          N_(N),
          M_(M),
          bending_(small(N)),
          g_(side_geometry(s, side, layers.steel_choice)),
          phase_(phase),
          s0_(s0),
          limit_(limit) {}

    // True when the round is accepted; `out` then holds its factor and plane.
    bool run(UltimateState& out) {
        // A round is accepted when both ratios are at least -kTolerance and |diff| is within
        // kTolerance. Reaching the step limit, or a ratio near zero, rejects it. The factor is the
        // moment ratio in bending and the force ratio otherwise, and a_/b_ are mapped back to top
        // and bottom by side.
        start();
        evaluate();
        first_steering();
        step_ = s0_;
        for (int i = 0;;) {
            if (v_.n_ratio >= -kTolerance && v_.m_ratio >= -kTolerance && std::fabs(v_.diff) <= kTolerance) break;
            if (!keep_going_) break;
            take_step();
            back_onto_boundary();
            evaluate();
            update(i);
            // Once the limit is reached, the next pass breaks out at the keep_going_ test, so run
            // returns false.
            if (++i == limit_) keep_going_ = false;
        }
        if (!keep_going_ || std::fabs(v_.n_ratio) < kSmall || std::fabs(v_.m_ratio) < kSmall) return false;
        out.factor = bending_ ? v_.m_ratio : v_.n_ratio;
        out.eps_top = g_.side == 1 ? a_ : b_;
        out.eps_bottom = g_.side == 1 ? b_ : a_;
        return true;
    }

    bool ran_out() const { return !keep_going_; }

private:
    double line(double z1, double e1, double z2, double e2, double z) const { return line_through(z1, e1, z2, e2, z); }
    // Far-edge strain of the line through the compressed edge and the tension steel at its limit
    // strain.
    double steel_branch_b(double a) const { return line(g_.zA, a, g_.zt, g_.St->limit_strain, g_.zB); }

    void start() {
        const double eps_c2 = s_.parabola_strain, eps_cu = s_.concrete_limit_strain;
        const double zN = N_ == 0.0 ? kUnbounded : M_ / N_ + s_.axis_level;
        const int last = std::max(s_.strip_count - 1, 0);
        const auto steel_branch_start = [&] {
            a_ = eps_cu / 2;
            b_ = steel_branch_b(a_);
            mode_ = kTensionSteelAtLimit;
        };
        // A line of action outside the strips' depth span starts on the steel branch with a =
        // εcu/2. N = 0 also lands here, because zN is then unbounded.
        if (zN < s_.strip_top[0] || zN > s_.strip_bottom[static_cast<std::size_t>(last)]) {
            steel_branch_start();
        } else if (N_ <= 0.0) {
            const double e = std::fabs(M_ / N_);
            if (M_ == 0.0 || (e < 0.001 && phase_ < 2)) {
                a_ = b_ = eps_c2;
                mode_ = kFarEdgeCompressed;
            } else if (e < 0.001) {
                a_ = eps_cu;
                b_ = 0.0;
                mode_ = kFarEdgeCompressed;
            } else if (e >= 1.0 || phase_ == 2) {
                a_ = eps_cu;
                b_ = line(g_.zA, eps_cu, g_.zt, g_.eps_yd, g_.zB);
                mode_ = kConcreteSteelElastic;
            } else {
                a_ = eps_cu;
                b_ = 0.0;
                mode_ = kFarEdgeCompressed;
            }
        } else if (phase_ == 2 && small(M_)) {
            steel_branch_start();
        } else {
            // Both steels at their limit strains, with the line extended to the two edges.
            a_ = line(g_.zc, g_.Sc->limit_strain, g_.zt, g_.St->limit_strain, g_.zA);
            b_ = line(g_.zc, g_.Sc->limit_strain, g_.zt, g_.St->limit_strain, g_.zB);
            mode_ = kBothSteelsAtLimit;
        }
    }

    void evaluate() {
        const double top = g_.side == 1 ? a_ : b_, bottom = g_.side == 1 ? b_ : a_;
        layer_set_forces(s_, layers_.areas, layers_.levels, layers_.n, top, bottom, layers_.steel_choice, nr_, mr_);
    }

    Steering steering(double previous_m_ratio) const {
        Steering v;
        if (bending_) {
            // In bending, n_ratio is -1 while the normal resultant is not yet zero, which steers
            // the step towards cancelling it.
            v.n_ratio = small(nr_) ? kUnbounded : -1.0;
            v.m_ratio = mr_ / M_;
            v.diff = previous_m_ratio - v.m_ratio;
        } else {
            v.n_ratio = nr_ / N_;
            // In axial mode, the moment itself is the residual; once it vanishes, the force ratio
            // also serves as m_ratio.
            if (small(mr_)) {
                v.diff = 0.0;
                v.m_ratio = v.n_ratio;
            } else {
                v.diff = mr_;
                v.m_ratio = kUnbounded;
            }
        }
        return v;
    }

    void first_steering() {
        if (bending_) {
            v_ = {kUnbounded, mr_ / M_, kUnbounded};
        } else {
            v_ = steering(0.0);
            // An unbounded diff prevents acceptance before the first step.
            if (!small(mr_)) v_.diff = kUnbounded;
        }
    }

    // The sign of the step: +1 or -1 for the strain the mode moves.
    int step_sign() const {
        const bool steel_modes = mode_ <= kTensionSteelAtLimit;
        // The checks run in order: a wrong-signed force ratio first, then a wrong-signed moment
        // ratio, then whichever ratio is smaller. The flags set in back_onto_boundary reverse the
        // direction after the boundary has been passed.
        if (v_.n_ratio < -kSmall) return nr_ > 0.0 ? -1 : 1;
        if (v_.m_ratio < -kSmall) return steel_modes ? -1 : 1;
        if (v_.n_ratio < v_.m_ratio) {
            if (reached_tension_end_) return -1;
            return N_ >= 0.0 ? 1 : -1;
        }
        if (!crossed_balance_) return steel_modes ? -1 : 1;
        return N_ >= 0.0 ? -1 : 1;
    }

    void take_step() {
        const double ds = step_sign() * step_;
        // Steel modes move a_ and keep the tension steel at its limit; the other modes move b_
        // with a_ fixed.
        if (mode_ <= kTensionSteelAtLimit) {
            a_ += ds;
            b_ = steel_branch_b(a_);
        } else {
            b_ += ds;
        }
    }

    void back_onto_boundary() {
        const double eps_c2 = s_.parabola_strain, eps_cu = s_.concrete_limit_strain;
        // top and b5 describe the state with the far edge compressed: b is clamped to at least
        // εc2, and a comes from the line through the pivot, clamped to at least εcu.
        double top = eps_cu, b5 = 0.0;
        if (b_ < 0.0) {
            b5 = std::max(b_, eps_c2);
            const double a5 = line(g_.zB, b5, g_.zpiv, eps_c2, g_.zA);
            top = std::max(a5, eps_cu);
        }
        const double eps_t = line(g_.zA, a_, g_.zB, b_, g_.zt);
        if (mode_ <= kTensionSteelAtLimit) {
            // Passing the other steel's limit clamps a_ there and marks the tension end. Passing
            // the concrete limit clamps a_ to top and marks the balance as crossed.
            if (a_ > g_.Sc->limit_strain) {
                a_ = g_.Sc->limit_strain;
                mode_ = kBothSteelsAtLimit;
                reached_tension_end_ = true;
            } else if (a_ < 0.0) {
                mode_ = kTensionSteelAtLimit;
                if (a_ < top) {
                    a_ = top;
                    mode_ = kConcreteSteelYielding;
                    crossed_balance_ = true;
                }
            }
        } else if (eps_t > g_.St->limit_strain) {
            b_ = steel_branch_b(a_);
            mode_ = kTensionSteelAtLimit;
            crossed_balance_ = true;
        } else if (eps_t >= g_.eps_yd) {
            mode_ = kConcreteSteelYielding;
        } else {
            mode_ = kConcreteSteelElastic;
            if (b_ < 0.0) {
                mode_ = kFarEdgeCompressed;
                b_ = b5;
                a_ = top;
            }
        }
    }

    void update(int i) {
        const Steering previous = v_;
        const Steering next = steering(previous.m_ratio);
        if (bending_) {
            // In bending, the step is halved whenever the change in the moment ratio flips its
            // sign.
            if (sign(next.diff) != sign(previous.diff)) step_ *= 0.5;
            v_ = next;
            return;
        }
        v_ = next;
        const int k = small(mr_) ? 1 : sign(mr_);
        // In axial mode, a flip of the moment's sign against the previous residual reverses the
        // step and halves it.
        if (k != sign(previous.diff)) step_ *= -0.5;
        const double half = limit_ * 0.5;
        // When the residual does not shrink within one mode, the step is reversed after half the
        // limit. Before that, the first such state is saved, and the search returns to it at
        // exactly half the limit, restarting with step -s0.
        if (std::fabs(v_.diff) >= std::fabs(previous.diff) && mode_ == previous_mode_) {
            if (i >= half) {
                step_ = -step_;
            } else if (!best_saved_) {
                best_ = {a_, b_, v_, mode_};
                best_saved_ = true;
            }
        }
        if (i == half && best_saved_) {
            a_ = best_.a;
            b_ = best_.b;
            v_ = best_.v;
            mode_ = best_.mode;
            step_ = -s0_;
        }
        previous_mode_ = mode_;
    }

    struct Saved {
        double a = 0, b = 0;
        Steering v;
        int mode = kNoMode;
    };

    const StripSection& s_;
    const ExtraLayers& layers_;
    const double N_, M_;
    const bool bending_;
    const Side g_;
    const int phase_;
    const double s0_;
    const int limit_;

    double a_ = 0, b_ = 0;
    int mode_ = kNoMode;
    int previous_mode_ = kNoMode;
    double nr_ = 0, mr_ = 0;
    Steering v_;
    double step_ = 0;
    bool keep_going_ = true;
    bool crossed_balance_ = false;
    bool reached_tension_end_ = false;
    bool best_saved_ = false;
    Saved best_;
};

}  // namespace

std::int32_t ultimate_state_axial_or_bending(const StripSection& section, const ExtraLayers& layers, double N, double M,
                                             UltimateState& out) {
    // A non-negative moment starts with the tension at the bottom; each failed phase switches the
    // side.
    int side = M >= 0.0 ? 1 : 0;
    double s0 = 1e-4;
    int limit = 2000;
    bool ran_out = false;
    for (int phase = 0; phase <= 3; ++phase) {
        Round round(section, layers, N, M, side, phase, s0, limit);
        UltimateState found;
        if (round.run(found)) {
            // Results are rounded to 5 decimals for the factor and 10 for the strains.
            out.factor = round_decimals(found.factor, 5);
            out.eps_top = round_decimals(found.eps_top, 10);
            out.eps_bottom = round_decimals(found.eps_bottom, 10);
            return kUltimateFound;
        }
        ran_out = round.ran_out();
        side = 1 - side;
        // After phase 0, the step shrinks to 1e-5 and the limit grows to 20000 for phases 1 to 3.
        if (phase == 0) {
            s0 *= 0.1;
            limit *= 10;
        }
    }
    out = {};
    // Only the last round decides the code: 1 when it ran out of steps, 0 otherwise.
    return ran_out ? 1 : 0;
}

}  // namespace calc::concrete::model
