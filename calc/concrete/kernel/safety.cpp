#include "calc/concrete/kernel/safety.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "calc/concrete/kernel/direction.h"
#include "calc/concrete/kernel/korven_common.h"
#include "calc/concrete/kernel/report.h"
#include "calc/concrete/kernel/resultants.h"

namespace calc::concrete::kernel {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegrees = 180.0 / kPi;
constexpr int kIterationLimit = 100;
constexpr int kLastAttempt = 100;
constexpr double kIncrement = 0.001;                      // of dkz and of alf (radians) for the quotients
constexpr double kOscillationShift = 0.6000000238418579;  // 0.6 in single precision

// A magnitude raised to at least 1e-12, keeping its sign (0 counts as positive).
double raised(double x) {
    const double m = std::max(std::fabs(x), 1.0e-12);
    return x < 0.0 ? -m : m;
}

enum class Outcome { converged, restart, failed };

// Working values of one call.
struct Search {
    std::int32_t unit;
    double start_alf, start_dkz;
    double& n;
    double& my;
    double& mz;
    std::int32_t& ierr;

    double alfm = 0, alfn = 0, length = 0;  // of the normalised action
    double dkz = 0, alf = 0;                // current trial state
    bool biaxial = false;
    const char* tag = "(G)";
    double r = 0, dalfm = 0, dalfn = 0, norm = 0;  // latest trial evaluation
    double norm1 = 0, norm2 = 0;                   // NORM one and two steps back
    int attempt = 1;
    int steps = 0;  // of the converged attempt
    std::string state_text = std::string(48, ' ');
};

bool tracing(int level) { return korven_common().trace_level >= level; }

void message(const Search& s, const std::string& text) {
    if (tracing(0)) report_line(s.unit, text);
}

bool failed(Search& s, const std::string& text) {
    message(s, text);
    s.ierr = 1;
    return false;
}

Outcome iteration_failed(Search& s, const std::string& text) {
    failed(s, text);
    return Outcome::failed;
}

// One trial evaluation of (alf, dkz) into the search's latest values.
bool evaluate_trial(Search& s, double alf, double dkz, const char* failure) {
    differ(s.unit, s.state_text, alf, dkz, s.alfm, s.alfn, s.r, s.dalfm, s.dalfn, s.norm, s.n, s.my, s.mz, s.ierr);
    if (s.ierr != 0) return failed(s, failure);
    return true;
}

// The start of an attempt: the secant stiffnesses of the two bending states, the choice of
// uniaxial or biaxial bending, the start direction and the first trial.
bool start_attempt(Search& s) {
    KorvenCommon& c = korven_common();
    double n1 = 0, my1 = 0, mz1 = 0, a = 0, b = 0, len = 0;
    spareg(s.unit, s.my < 0.0 ? -kPi / 2 : kPi / 2, s.dkz, n1, my1, mz1, s.ierr);
    if (s.ierr != 0) return failed(s, " sicher ... spareg4");
    tranor(s.unit, n1, my1, mz1, a, b, len, s.ierr);
    if (s.ierr != 0) return failed(s, " sicher ... tranor2");
    const double kz = c.deps_dz;
    if (std::fabs(kz) < 1.0e-12) return failed(s, " sicher **** ???? kz = 0");
    if (tracing(1)) report_line(s.unit, listed(" kz............", kz));
    const double mykz = my1 / kz, mzkz = mz1 / kz;

    double n2 = 0, my2 = 0, mz2 = 0;
    spareg(s.unit, s.mz < 0.0 ? 0.0 : kPi, s.dkz, n2, my2, mz2, s.ierr);
    if (s.ierr != 0) return failed(s, " sicher ... spareg5");
    tranor(s.unit, n2, my2, mz2, a, b, len, s.ierr);
    if (s.ierr != 0) return failed(s, " sicher ... tranor3");
    const double ky = c.deps_dy;
    if (tracing(1)) report_line(s.unit, listed(" ky============", ky));
    if (std::fabs(ky) < 1.0e-12) return failed(s, " sicher **** ???? ky = 0");
    const double mzky = mz2 / ky, myky = my2 / ky;

    const bool both_moments = std::fabs(s.my) > 1.0e-8 && std::fabs(s.mz) > 1.0e-8;
    if (std::fabs(mzky) >= 1.0e-12 && std::fabs(mykz) >= 1.0e-12) {
        const bool coupled = std::fabs(myky / mzky) > 1.0e-4 && std::fabs(mzkz / mykz) > 1.0e-4;
        s.biaxial = coupled || both_moments;
    } else {
        s.biaxial = both_moments;
        message(s, listed(" sicher **** ???? mzky=", mzky, " mykz=", mykz));
    }
    message(s, listed(" schiefe Biegung: ", s.biaxial));

    if (!s.biaxial) {
        s.alf = angwrap(s.alfm + kPi / 2);
        s.tag = "(G)";
    } else {
        s.tag = "(S)";
        if (s.start_dkz <= 33.0) {
            s.alf = s.start_alf;
        } else {
            // The curvature that the secant stiffnesses give for the action.
            const double det = myky * mzkz - mzky * mykz;
            if (std::fabs(det) < 1.0e-12) return failed(s, " sicher **** ???? MYKY*MZKZ = MZKY*MYKZ");
            const double cy = (s.my * mzkz - s.mz * mykz) / det;
            const double cz = (s.mz * myky - s.my * mzky) / det;
            c.deps_dy = cy;
            c.deps_dz = cz;
            s.alf = safe_atan2(cz, cy);
        }
    }
    return evaluate_trial(s, s.alf, s.dkz, " sicher ... differ");
}

void print_table_header(const Search& s) {
    report_line(s.unit, "");
    report_line(s.unit, blanks(6) + s.tag + " DKZ     ALF" + blanks(8) + "N" + blanks(7) + "MY" + blanks(7) +
                            "MZ   DIFF    " + "V.DKZ    V.ALF");
}

void print_table_row(const Search& s, double ddkz, double dalf) {
    const int level = korven_common().trace_level;
    int count = level == 1 ? 1 : 3;
    if (announce_block(s.unit, count) == kNewPage) {
        count = level == 1 ? 2 : 4;
        if (level == 1) report_line(s.unit, "");
    }
    if (level >= 2) print_table_header(s);
    const double dalf_deg = dalf * kDegrees;
    report_line(s.unit, blanks(8) + fmt_a(s.state_text, 48) + fmt_f(ddkz, 9, print_decimals(ddkz)) +
                            fmt_f(dalf_deg, 9, print_decimals(dalf_deg)));
    count_lines(s.unit, count);
}

struct PlaneStep {
    double ddkz = 0.0, dalf = 0.0;
};

// The Newton step (ddkz, dalf) of iteration `it` at dkz, limited: wide in the second half of the
// attempt, narrowing back towards its end; one step covers at most half the distance to either
// end of 0..33. When both parts are limited, the step keeps its direction. nullopt when a part
// of the unlimited step is 0 and the direction cannot be kept.
std::optional<PlaneStep> limited_step(int it, double dkz, double ddkz, double dalf) {
    const int k = it - kIterationLimit / 2;
    double dkz_up = 1.0, dkz_low = -1.1, alf_up = 0.22, alf_low = -0.2;
    if (k > 0) {
        const double q = static_cast<double>(kIterationLimit) / k;
        dkz_up = 0.9 * q - 0.8;
        dkz_low = 0.88 - 0.99 * q;
        alf_up = 0.198 * q - 0.176;
        alf_low = 0.16 - 0.18 * q;
    }
    dkz_up = std::min(dkz_up, (33.0 - dkz) / 2.0);
    dkz_low = std::max(dkz_low, -dkz / 2.0);
    PlaneStep step{std::max(dkz_low, std::min(dkz_up, ddkz)), std::max(alf_low, std::min(alf_up, dalf))};
    if (std::fabs(step.ddkz) > 1.0e-8 && std::fabs(step.dalf) > 1.0e-8) {
        if (std::fabs(ddkz) < 1.0e-12 || std::fabs(dalf) < 1.0e-12) return std::nullopt;
        const double r1 = step.ddkz / ddkz, r2 = step.dalf / dalf;
        if (std::fabs(r2) < std::fabs(r1))
            step.ddkz = ddkz * r2;
        else
            step.dalf = dalf * r1;
    }
    return step;
}

// The difference quotients of the two direction differences (DALFN, DALFM) with respect to
// dkz and alf.
struct Quotients {
    double jn_dkz = 0, jm_dkz = 0, jn_alf = 0, jm_alf = 0;
};

void print_attempt_start(Search& s) {
    message(s, "");
    message(s, listed(" SICHER-START: ALF=", s.alf, " DKZ=", s.dkz));
    message(s, listed("     ALFM=", s.alfm, " ALFN=", s.alfn));
    message(s, listed("     NORM=", s.norm, " DALFM=", s.dalfm, " DALFN=", s.dalfn));
}

void print_iteration_state(Search& s, int it) {
    const KorvenCommon& c = korven_common();
    message(s, "");
    message(s, listed(" ITERATION", it, ": NORM=", s.norm));
    message(s, listed("       ALF=", s.alf, "   DKZ=", s.dkz));
    message(s, listed("     DALFM=", s.dalfm, " DALFN=", s.dalfn));
    message(s, listed("     EPS1B=", c.eps1b, " EPS2S=", c.eps2s, " EPS2B=", c.eps2b));
}

// Difference quotients against the base state, whose values stay; those with respect to alf
// only in biaxial bending. False when a trial fails.
bool refresh_quotients(Search& s, Quotients& q) {
    double r = 0, dm = 0, dn = 0, nrm = 0;
    message(s, " NEUER DIFF.QUOT:");
    differ(s.unit, s.state_text, s.alf, s.dkz + kIncrement, s.alfm, s.alfn, r, dm, dn, nrm, s.n, s.my, s.mz, s.ierr);
    if (s.ierr != 0) return failed(s, " sicher ... differ2");
    message(s, listed("     DKZ+INK: NORM=", nrm, " DALFM=", dm, " DALFN=", dn));
    q.jn_dkz = (dn - s.dalfn) / kIncrement;
    q.jm_dkz = (dm - s.dalfm) / kIncrement;
    if (s.biaxial) {
        differ(s.unit, s.state_text, s.alf + kIncrement, s.dkz, s.alfm, s.alfn, r, dm, dn, nrm, s.n, s.my, s.mz,
               s.ierr);
        if (s.ierr != 0) return failed(s, " sicher ... differ3");
        message(s, listed("     ALF+INK: NORM=", nrm, " DALFM=", dm, " DALFN=", dn));
        q.jn_alf = (dn - s.dalfn) / kIncrement;
        q.jm_alf = (dm - s.dalfm) / kIncrement;
    }
    return true;
}

// The Newton correction (ddkz, dalf) that turns both direction differences to 0; alf stays in
// uniaxial bending.
PlaneStep newton_correction(Search& s, const Quotients& q) {
    if (!s.biaxial) return {-s.dalfn / raised(q.jn_dkz), 0.0};
    const double det_raw = q.jn_dkz * q.jm_alf - q.jm_dkz * q.jn_alf;
    const double det = raised(det_raw);
    const PlaneStep step{(s.dalfm * q.jn_alf - s.dalfn * q.jm_alf) / det,
                         (s.dalfn * q.jm_dkz - s.dalfm * q.jn_dkz) / det};
    message(s, " NEWTON-ITERATION:");
    message(s, listed("   Matrix ", q.jn_dkz, q.jn_alf));
    message(s, listed("          ", q.jm_dkz, q.jm_alf));
    message(s, listed("   Det=", det_raw));
    message(s, " NEWTON-VERBESSERUNG:");
    message(s, listed("   Ddkz=", step.ddkz, " Dalf=", step.dalf, " Det=", det));
    return step;
}

enum class StepEnd { taken, shifted, failed };

// The limited step from the current plane, halved while the norm stalls; a stalled step too
// small in dkz shifts dkz instead (the iteration then goes on from there without counting it).
StepEnd take_step(Search& s, int& it, const PlaneStep& step) {
    s.norm2 = s.norm1;
    s.norm1 = s.norm;
    const double alf_old = s.alf, dkz_old = s.dkz;
    double lambda = 1.0;
    const auto trial = [&]() {
        s.alf = angwrap(alf_old + lambda * step.dalf);
        s.dkz = dkz_old + lambda * step.ddkz;
        if (!evaluate_trial(s, s.alf, s.dkz, " sicher ... differ4")) return false;
        message(s, listed(" VERBESSERUNG: Ddkz=", step.ddkz, " Dalf=", step.dalf));
        message(s, listed("   ALF=", s.alf, " DKZ=", s.dkz));
        message(s, listed("   NORM=", s.norm, " DALFM=", s.dalfm, " DALFN=", s.dalfn));
        return true;
    };
    if (!trial()) return StepEnd::failed;
    while (std::fabs(s.norm2 - s.norm) < 1.0e-6 && it < kIterationLimit) {
        if (std::fabs(step.ddkz) < 0.001) {
            s.dkz += kOscillationShift;
            message(s, " *** Oszillation 1 ***");
            return StepEnd::shifted;
        }
        if (lambda <= 0.2) break;
        message(s, " *** Oszillation 2 ***");
        lambda /= 2.0;
        ++it;
        if (!trial()) return StepEnd::failed;
    }
    return StepEnd::taken;
}

// An attempt out of steps: the next one starts one higher in dkz (33 at most, the last
// attempt); the last one fails.
Outcome attempt_exhausted(Search& s, int it, double attempt_dkz) {
    if (s.attempt == kLastAttempt) {
        message(s, " ITERATION DES SICHERHEITSNACHWEISES NACH" + fmt_i(it, 4) + " SCHRITTEN ABGEBROCHEN");
        count_lines(s.unit, 3);
        s.ierr = 1;
        return Outcome::failed;
    }
    s.dkz = attempt_dkz + 1.0;
    if (s.dkz >= 33.0) {
        s.dkz = 33.0;
        s.attempt = kLastAttempt;
    } else {
        ++s.attempt;
    }
    message(s, listed(" --> Neues dkz=", s.dkz));
    return Outcome::restart;
}

// Convergence on the corrections before limiting; a correction that has vanished without
// convergence stalls the attempt, whose next step then ends it.
bool converged(const Search& s, const PlaneStep& correction, int& it) {
    const double ddkz = correction.ddkz, dalf = correction.dalf;
    if (std::fabs(dalf) > 1.0e-6 || std::fabs(ddkz) > 1.0e-6) return s.norm <= 1.0e-6;
    if (std::fabs(dalf) >= 1.0e-12 || std::fabs(ddkz) >= 1.0e-12 || s.norm <= 1.0e-6) return true;
    it = kIterationLimit - 1;
    return false;
}

// The iteration of one attempt on (dkz, alf) until the direction of the trial's resultant is
// that of the action.
Outcome iterate(Search& s) {
    const double attempt_dkz = s.dkz;
    Quotients q;
    int it = 0;
    int refresh = 0;

    if (tracing(2)) {
        announce_block(s.unit, 4);
        print_table_header(s);
        count_lines(s.unit, 2);
    }
    print_attempt_start(s);
    for (;;) {
        print_iteration_state(s, it);
        if (s.norm > 1.0e-8 || refresh == 3) {
            if (!refresh_quotients(s, q)) return Outcome::failed;
            refresh = 0;
        }
        const PlaneStep correction = newton_correction(s, q);
        ++it;
        if (tracing(1)) print_table_row(s, correction.ddkz, correction.dalf);

        const std::optional<PlaneStep> step = limited_step(it, s.dkz, correction.ddkz, correction.dalf);
        if (!step) return iteration_failed(s, " sicher **** ???? vdkz = 0 oder valf = 0");
        const StepEnd end = take_step(s, it, *step);
        if (end == StepEnd::failed) return Outcome::failed;
        if (end == StepEnd::shifted) continue;

        ++refresh;
        if (it >= kIterationLimit) return attempt_exhausted(s, it, attempt_dkz);
        if (converged(s, correction, it)) break;
    }
    s.steps = it;
    return Outcome::converged;
}

}  // namespace

void sicher(std::int32_t output_unit, double start_alf, double start_dkz, double& n, double& my, double& mz,
            double& safety, std::int32_t& ierr) {
    KorvenCommon& c = korven_common();
    entry_trace(output_unit, "sicher");
    safety = 0.0;
    ierr = 0;
    c.norm = Norm{};
    Search s{output_unit, start_alf, start_dkz, n, my, mz, ierr};

    // A compressive action without moments gets a tiny moment, so that its direction in the
    // moment plane is defined.
    if (n < 0.0) {
        if (std::fabs(my) < 1.0e-8 && std::fabs(mz) < 1.0e-8) {
            my = std::min(std::fabs(n) * 1.0e-8, 1.0e-4);
            message(s, listed(" sicher: MY=0+MZ=0 -> MY=", my));
        } else if (std::fabs(my) < 1.0e-8) {
            my = std::min(mz * 1.0e-8, 1.0e-4);
            message(s, listed(" sicher: MY=0 -> MY=", my));
        } else if (std::fabs(mz) < 1.0e-8) {
            mz = std::min(my * 1.0e-8, 1.0e-4);
            message(s, listed(" sicher: MZ=0 -> MZ=", mz));
        }
    }

    // Uniform reference state: tension for a tensile force of small eccentricity.
    const double uniform_dkz =
        (n > 0.0 && std::fabs(my) < n * c.concrete_height && std::fabs(mz) < n * c.concrete_width) ? 33.0 : 0.0;
    Norm& nm = c.norm;
    spareg(output_unit, 0.0, uniform_dkz, nm.nn, nm.myn, nm.mzn, ierr);
    if (ierr != 0) return void(message(s, " sicher ... spareg"));
    if (std::fabs(nm.nn) < 1.0e-12) {
        message(s, blanks(5) + "DKZ = " + fmt_e(uniform_dkz, 10, 4) + " --> NN = " + fmt_e(nm.nn, 10, 4) +
                       " MYN = " + fmt_e(nm.myn, 10, 4) + " MZN = " + fmt_e(nm.mzn, 10, 4));
        ierr = 1;
        return;
    }
    nm.yn = -nm.mzn / nm.nn;
    nm.zn = nm.myn / nm.nn;
    if (tracing(1)) {
        announce_block(output_unit, 2);
        report_line(output_unit, "");
        print_values(output_unit, "N.NORM ", "Y.N    ", "Z.N    ", "=", nm.nn, nm.yn, nm.zn);
        count_lines(output_unit, 2);
    }
    nm.nn = std::fabs(nm.nn);

    // Bending reference states.
    const double bending_dkz = c.steel_eps_u > 10.0 ? 7.2 : 12.0;
    double n1 = 0, my1 = 0, mz1 = 0;
    spareg(output_unit, (my - nm.zn * n) < 0.0 ? -kPi / 2 : kPi / 2, bending_dkz, n1, my1, mz1, ierr);
    if (ierr != 0) return void(message(s, " sicher ... spareg2"));
    nm.myn = std::fabs(my1 - nm.zn * n1);
    double n2 = 0, my2 = 0, mz2 = 0;
    spareg(output_unit, (mz + nm.yn * n) < 0.0 ? 0.0 : kPi, bending_dkz, n2, my2, mz2, ierr);
    if (ierr != 0) return void(message(s, " sicher ... spareg3"));
    nm.mzn = std::fabs(mz2 + nm.yn * n2);
    tranor(output_unit, n, my, mz, s.alfm, s.alfn, s.length, ierr);
    if (ierr != 0) return void(message(s, " sicher ... tranor"));
    message(s, "");
    message(s, " SICHER:");
    message(s, listed("   ALFN= ", s.alfn, " ALFM= ", s.alfm, " R= ", s.length));

    // Start parameter: from 1 (pure compression) through 16 (pure bending).
    if (start_dkz <= 33.0) {
        s.dkz = start_dkz;
    } else {
        s.dkz = std::min(16.0 + 30.0 * s.alfn / kPi, 20.0);
        if (c.steel_eps_u > 5.0 && s.dkz > 17.2) s.dkz = 17.2;
    }
    s.attempt = 1;

    for (;;) {
        if (!start_attempt(s)) return;
        const Outcome o = iterate(s);
        if (o == Outcome::failed) return;
        if (o == Outcome::converged) break;
    }

    if (tracing(1)) {
        announce_block(output_unit, 2);
        report_line(output_unit, "");
        report_line(output_unit, blanks(9) + fmt_i(s.steps, 3) + " ITERATIONEN");
        count_lines(output_unit, 2);
    }
    n = n * nm.nn;
    my = my * nm.myn + nm.zn * n;
    mz = mz * nm.mzn - nm.yn * n;
    if (std::fabs(s.length) < 1.0e-12) {
        message(s, " sicher **** ???? R = 0");
        ierr = 1;
        return;
    }
    safety = s.r / s.length;
    message(s, listed(" **** dkz=", s.dkz, " alf=", s.alf));
}

}  // namespace calc::concrete::kernel
