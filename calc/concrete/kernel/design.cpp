/*
 * Searches for the reinforcement ratio MUE, between a minimum and a maximum, at which the safety
 * factor from sicher matches the required one. Results and their forces are written back through
 * bemess's reference arguments. Design wraps one evaluation: it sets the shared KorvenCommon
 * multiplier from a ratio, runs sicher on the design forces and, when the caller's gamma is zero,
 * derives the required factor from the steel strain. bemess tries the minimum ratio, then the
 * maximum, and runs a Pegasus iteration on the quotient reached / required only when the required
 * factor lies between them. Each sicher call sees the mue set just before it in the shared state.
 */
#include "calc/concrete/kernel/design.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calc/concrete/kernel/korven_common.h"
#include "calc/concrete/kernel/report.h"
#include "calc/concrete/kernel/resultants.h"
#include "calc/concrete/kernel/safety.h"

namespace calc::concrete::kernel {
namespace {

constexpr int kStepLimit = 50;
constexpr double kSafetyTolerance = 0.0010000000474974513;  // 0.001 in single precision

// Required safety factor of the strain-dependent rule, from the steel strain of the failure.
double strain_dependent_gamma(double eps2s) { return std::clamp(2.1 - 0.35 * eps2s / 3.0, 1.75, 2.1); }

struct Pair {
    // A ratio x with its quotient f of reached to required safety factor.
    double x, f;
};

class Design {
public:
    // gamma_ refers to the caller's gamma, so every change made here lands there. A gamma of zero
    // selects the strain rule.
    Design(std::int32_t unit, double a0, double n, double my, double mz, double& gamma)
        : unit_(unit), a0_(a0), action_{n, my, mz}, gamma_(gamma), strain_rule_(std::fabs(gamma) < 1.0e-12) {}

    // The multiplier on the design groups for a ratio MUE (per cent of the concrete area).
    double multiplier(double mue_percent, double threshold) const {
        const KorvenCommon& c = korven_common();
        if (a0_ <= threshold) return 0.0;
        // Example: concrete area 1000, a0 10 and MUE 2 give 1000 / 10 * 2 / 100 = 2. An a0 at or
        // below the threshold gives 0.
        return c.concrete_area / a0_ * mue_percent / 100.0;
    }

    // The safety factor with the ratio MUE; with the strain rule the required factor follows.
    bool evaluate(double mue_percent, double& sf, std::int32_t& err, double threshold = 1.0e-12) {
        KorvenCommon& c = korven_common();
        c.mue = multiplier(mue_percent, threshold);
        // The forces are reset from the action before each call, so whatever sicher leaves in
        // forces_ comes from this evaluation alone.
        forces_[0] = action_[0];
        forces_[1] = action_[1];
        forces_[2] = action_[2];
        sicher(unit_, 0.0, kNoLimitState, forces_[0], forces_[1], forces_[2], sf, err);
        // The required factor changes only after a successful evaluation.
        if (err == 0 && strain_rule_) gamma_ = strain_dependent_gamma(c.eps2s);
        return err == 0;
    }

    void table_row(const std::string& head, double mue_percent, double sf) const {
        const KorvenCommon& c = korven_common();
        const auto f9 = [](double v) { return fmt_f(v, 9, print_decimals(v)); };
        report_line(unit_, head + f9(gamma_) + f9(c.mue) + f9(mue_percent) + f9(forces_[0]) + f9(forces_[1]) +
                               f9(forces_[2]) + f9(sf));
    }

    double gamma() const { return gamma_; }
    void set_gamma(double g) { gamma_ = g; }
    const double* forces() const { return forces_; }

private:
    std::int32_t unit_;
    double a0_;
    double action_[3];
    double forces_[3] = {0, 0, 0};
    double& gamma_;
    bool strain_rule_;
};

bool tracing(int level) { return korven_common().trace_level >= level; }

void message(std::int32_t unit, const std::string& text) {
    if (tracing(0)) report_line(unit, text);
}

// A line with one blank and an indented note, counted as the design's notes are.
void note(std::int32_t unit, const std::string& text) {
    if (!tracing(0)) return;
    report_line(unit, " ");
    report_line(unit, blanks(9) + text);
    // Example: trace level 3 counts 1 + int(1.6) = 2 lines.
    count_lines(unit, 1 + static_cast<int>(0.5 * korven_common().trace_level + 0.1));
}

}  // namespace

// Selector 3 starts by copying point 1 into point 3. Otherwise q compares the residuals of points
// 2 and 1. A sign change (q < 0) moves the old point 1 into point 3, and selector 1 with 0 ≤ q ≤ 1
// shrinks f3 by 1 / (1 + q). Point 2 then becomes point 1, and the secant to t gives the new x2.
// Example: new x1 = 1, f1 = 0.8, x3 = 3, f3 = 1.4 and t = 1 give x2 ≈ 1.667.
void pegasus_step(std::int32_t selector, double& x3, double& x1, double& x2, double& f3, double& f1, double& f2,
                  double t, std::int32_t& ierr) {
    ierr = 0;
    if (selector == 3) {
        x3 = x1;
        f3 = f1;
    } else {
        double q = 1.0;
        // With both residuals at the target q stays 1. With only f1 at the target, q would divide
        // by zero, so the step fails.
        if (!(std::fabs(f2 - t) < 1.0e-12 && std::fabs(f1 - t) < 1.0e-12)) {
            if (std::fabs(f1 - t) < 1.0e-12) {
                ierr = 1;
                return;
            }
            q = (f2 - t) / (f1 - t);
        }
        if (q < 0.0) {
            x3 = x1;
            f3 = f1;
        } else if (selector == 1 && q <= 1.0) {
            f3 = t + (f3 - t) / (1.0 + q);
        }
    }
    f1 = f2;
    x1 = x2;
    // Equal residuals at points 1 and 3 would give a zero secant slope.
    if (std::fabs(f1 - f3) < 1.0e-12) {
        ierr = 1;
        return;
    }
    x2 = x1 - (x1 - x3) * (f1 - t) / (f1 - f3);
}

namespace {

const char* const kTableHead = " I    GAMMA   FAKTOR      MUE      N.U     M.YU     M.ZU    GAMM3";

void print_design_head(std::int32_t unit, double gamma, double a0) {
    const KorvenCommon& c = korven_common();
    entry_trace(unit, "bemess");
    announce_block(unit, 6);
    report_line(unit, " ");
    print_values(unit, "GAMMA", "A.B", "A.S", "=", gamma, c.concrete_area, a0);
    report_line(unit, blanks(9) + kTableHead);
    count_lines(unit, 4);
}

// The minimum ratio; true when it is more than sufficient and the design ends with it: the
// minimum ratio is then referred to the statically required area instead of the present one.
bool minimum_suffices(std::int32_t unit, Design& d, double minmue, Pair& p1, double& n, double& my, double& mz,
                      double& mue_result, std::int32_t& ierr) {
    KorvenCommon& c = korven_common();
    double sf1 = 0.0;
    std::int32_t err = 0;
    // A zero multiplier, from a non-positive a0 or ratio, counts as a failed evaluation, and
    // bemess goes on with p1.f = 0.
    const bool lower_ok = d.multiplier(minmue, 0.0) > 1.0e-12 && d.evaluate(minmue, sf1, err, 0.0);
    if (!lower_ok) {
        message(unit, " bemess - sicher **** ???? minmue");
        return false;
    }
    p1.f = sf1 / d.gamma();
    message(unit, listed(" minmue: g2=", p1.f));
    if (c.trace_level > 0) {
        d.table_row(blanks(11), minmue, sf1);
        count_lines(unit, 1);
    }
    // The slot is 0 while the minimum is being judged, and set to 1 only when the design ends
    // through the minimum.
    c.result_at(535) = 0.0;
    if (p1.f <= 1.0) return false;
    // Example: minmue 0.8 with a quotient of 2 gives 0.4. sicher then runs on the caller's forces,
    // and gamma takes the safety reached, or 1 if sicher fails.
    mue_result = minmue / p1.f;
    c.mue = d.multiplier(mue_result, 1.0e-12);
    double reached = 0.0;
    std::int32_t e = 0;
    sicher(unit, 0.0, kNoLimitState, n, my, mz, reached, e);
    c.result_at(535) = 1.0;
    if (e == 0) {
        d.set_gamma(reached);
        note(unit, "ERF.AS = MUE X VORH.AB / 100 = MIN.MUE X STAT.ERF. AB / 100");
    } else {
        d.set_gamma(1.0);
    }
    ierr = 0;
    return true;
}

// The maximum ratio; false when its safety cannot be found.
bool evaluate_maximum(std::int32_t unit, Design& d, double maxmue, Pair& p2, double& sf2) {
    const KorvenCommon& c = korven_common();
    std::int32_t err = 0;
    if (!d.evaluate(maxmue, sf2, err)) {
        message(unit, " bemess - sicher **** ???? maxmue");
        return false;
    }
    p2.f = sf2 / d.gamma();
    message(unit, listed(" maxmue: g3=", p2.f));
    if (c.trace_level > 0) {
        d.table_row(blanks(11), maxmue, sf2);
        count_lines(unit, 1);
    }
    return true;
}

// One row (and at higher levels the three points) of the iteration table.
void trace_pegasus_step(std::int32_t unit, const Design& d, int k, const Pair& p1, const Pair& p2, const Pair& p3,
                        double sf2) {
    const int level = korven_common().trace_level;
    const int half = static_cast<int>(0.5 * level + 0.1);
    int count = 4 * half + 1;
    // The reserved line count depends on the trace level and is recounted when announce_block
    // starts a new page.
    if (announce_block(unit, count) == kNewPage) {
        count = 3 * half + 2;
        if (level == 1) report_line(unit, "");
    }
    if (level != 1) report_line(unit, blanks(9) + kTableHead);
    d.table_row(blanks(9) + fmt_i(k, 2), p2.x, sf2);
    if (level > 1) {
        const double g = d.gamma();
        print_values(unit, "MUE1", "MUE2", "MUE3", "=", p3.x, p1.x, p2.x);
        print_values(unit, "GAMMA1", "GAMMA2", "GAMMA3", "=", p3.f * g, p1.f * g, p2.f * g);
        report_line(unit, " ");
    }
    count_lines(unit, count);
}

// Pegasus iteration on the ratio reached / required between the bounds p1 and p2; the partner
// starts at the lower bound, which the start step makes it anyway. True when p2 holds the
// ratio found (sf2 its safety factor), false when the design fails (ierr set).
bool pegasus_design(std::int32_t unit, Design& d, Pair p1, Pair& p2, double& sf2, std::int32_t& ierr) {
    // Point 3 starts at the lower bound, as the first step's selector 3 sets it anyway.
    Pair p3 = p1;
    // The last triple that evaluated successfully, restored whenever an evaluation fails.
    Pair saved[3] = {p1, p2, p3};
    double target = 1.0;
    for (int k = 1; k <= kStepLimit; ++k) {
        std::int32_t perr = 0;
        pegasus_step(k == 1 ? 3 : 1, p3.x, p1.x, p2.x, p3.f, p1.f, p2.f, target, perr);
        if (perr != 0) {
            message(unit, " iterat abgebrochen");
            ierr = 1;
            return false;
        }
        const bool ok = d.evaluate(p2.x, sf2, ierr);
        if (!ok && k < kStepLimit) {
            // Aim higher: more reinforcement, where the safety factor is more likely found.
            p1 = saved[0];
            p2 = saved[1];
            p3 = saved[2];
            // The target rises by a tenth of its distance to the larger bound quotient, at most by
            // 1. For example, target 1 with quotients 0.5 and 3 becomes 1.2. The target is then
            // capped at the largest quotient.
            target += std::min(0.1 * std::fabs(target - std::max(p1.f, p2.f)), 1.0);
            if (target > p1.f && target > p2.f && target > p3.f) {
                message(unit, " bemess: gg > g1, g2, g3");
                target = std::max({p1.f, p2.f, p3.f});
            }
            message(unit, listed(" bemess: neues gg=", target));
            continue;
        }
        if (ok) {
            p2.f = sf2 / d.gamma();
            saved[0] = p1;
            saved[1] = p2;
            saved[2] = p3;
            // After a success the target returns to the required quotient 1.
            target = 1.0;
        }
        if (tracing(0)) trace_pegasus_step(unit, d, k, p1, p2, p3, sf2);
        // The search converges once the reached safety lies within 0.001 of the required factor.
        if (std::fabs(sf2 - d.gamma()) < kSafetyTolerance) {
            if (tracing(0)) {
                announce_block(unit, 2);
                report_line(unit, "");
                report_line(unit, blanks(9) + fmt_i(k, 3) + " ITERATIONEN");
                count_lines(unit, 2);
            }
            return true;
        }
        // If the bracket has collapsed, the ratio is accepted with the required factor as its
        // safety.
        if (std::fabs(p1.x - p3.x) < 1.0e-8) {
            message(unit, " bemess: mue2-mue1 < sleps");
            sf2 = d.gamma();
            return true;
        }
        if (k == kStepLimit) {
            message(unit, " bemess: maxiter erreicht");
            // At the step limit, the larger ratio of the last good pair is evaluated once more and
            // accepted if sicher succeeds.
            p2.x = std::max(saved[2].x, saved[0].x);
            if (d.evaluate(p2.x, sf2, ierr)) return true;
            ierr = 1;
            if (tracing(0)) {
                report_line(unit, "");
                report_line(unit, " ITERATION DES  BEW.-VERHAELTNISSES NACH " + fmt_i(kStepLimit, 3) +
                                      " SCHRITTEN ABGEBROCHEN");
                count_lines(unit, 3);
            }
            return false;
        }
    }
    return false;  // not reached: the last step returns
}

}  // namespace

void bemess(std::int32_t output_unit, double a0, double& n, double& my, double& mz, double minmue, double maxmue,
            double& mue_result, double& gamma, std::int32_t& ierr) {
    KorvenCommon& c = korven_common();
    const std::int32_t unit = output_unit;
    Design d(unit, a0, n, my, mz, gamma);
    if (c.trace_level > 0) print_design_head(unit, gamma, a0);

    Pair p1{minmue, 0.0};
    if (minimum_suffices(unit, d, minmue, p1, n, my, mz, mue_result, ierr)) return;
    Pair p2{maxmue, 0.0};
    double sf2 = 0.0;
    if (!evaluate_maximum(unit, d, maxmue, p2, sf2)) {
        ierr = 1;
        return;
    }

    // The ratio found, with the forces of its evaluation.
    const auto finish = [&]() {
        mue_result = p2.x;
        // c.mue is set again from the result, because later evaluations changed it. The caller's
        // gamma then takes the reached safety sf2.
        c.mue = d.multiplier(p2.x, 1.0e-12);
        n = d.forces()[0];
        my = d.forces()[1];
        mz = d.forces()[2];
        d.set_gamma(sf2);
    };
    // If even the maximum ratio reaches almost no safety, the result is ratio 0 with the required
    // factor.
    if (p2.f < 1.0e-8) {
        p2.x = 0.0;
        sf2 = d.gamma();
        return finish();
    }
    // If the maximum falls short of the required factor, the output is at the maximum ratio.
    if (p2.f < 1.0) {
        p2.x = maxmue;
        note(unit, " AUSGABE FUER MUE = MAX MUE, DA VORH. GAMMA < ERF. GAMMA");
        return finish();
    }
    // Equal bounds leave nothing to search between, so the maximum is taken.
    if (std::fabs(maxmue - minmue) < 1.0e-8) {
        p2.x = maxmue;
        return finish();
    }
    // On failure, pegasus_design has set ierr and mue_result stays unchanged.
    if (pegasus_design(unit, d, p1, p2, sf2, ierr)) finish();
}

}  // namespace calc::concrete::kernel
