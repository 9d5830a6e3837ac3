#include "calc/concrete/kernel/strain_state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "calc/concrete/kernel/korven_common.h"
#include "calc/concrete/kernel/report.h"
#include "calc/concrete/kernel/resultants.h"
#include "calc/concrete/kernel/safety.h"

namespace calc::concrete::kernel {
namespace {

// Force vectors run in the order N, MZ, MY; parameter vectors eps0, deps_dy, deps_dz.
using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;  // columns

constexpr int kMatrixLimit = 25;
constexpr double kTolerance = 9.999999747378752e-05;  // 1e-4 in single precision
constexpr double kStep = kTolerance;

double triple(const Vec3& a, const Vec3& b, const Vec3& c) {
    return a[0] * (b[1] * c[2] - b[2] * c[1]) + a[1] * (b[2] * c[0] - b[0] * c[2]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
}

// Determinant of J with column k (1..3) replaced by rhs; k = 0 replaces none.
double cramer(const Mat3& j, const Vec3& rhs, int k) {
    const Vec3& c1 = k == 1 ? rhs : j[0];
    const Vec3& c2 = k == 2 ? rhs : j[1];
    const Vec3& c3 = k == 3 ? rhs : j[2];
    return triple(c1, c2, c3);
}

// The residual r = target - f and its norm, each component relative to its target (at least 1).
double residual(const Vec3& target, const Vec3& f, Vec3& r) {
    double sum = 0.0;
    for (int i = 0; i < 3; ++i) {
        r[i] = target[i] - f[i];
        const double q = r[i] / std::max(1.0, std::fabs(target[i]));
        sum += q * q;
    }
    return std::sqrt(sum);
}

// The strain changes of a plane step dx at the three corners (w1, w2 the largest |y| and |z|).
Vec3 corner_strain_changes(const Vec3& dx, double w1, double w2) {
    return {dx[0] + w1 * dx[1] + w2 * dx[2], dx[0] - w1 * dx[1] + w2 * dx[2], dx[0] + w1 * dx[1] - w2 * dx[2]};
}

// The stiffness in the direction of the acting moment (my, mz) from the matrix j and its
// determinant; about z when the moment is 0.
double moment_direction_stiffness(const Mat3& j, double detj, double my, double mz) {
    Vec3 unit_moment{0.0, 0.0, 1.0};
    if (std::fabs(my) >= 1.0e-8 || std::fabs(mz) >= 1.0e-8) {
        const double m = std::sqrt(my * my + mz * mz);
        unit_moment = {0.0, mz / m, my / m};
    }
    const double d2 = cramer(j, unit_moment, 2);
    const double d3 = cramer(j, unit_moment, 3);
    return (std::fabs(d2) < 1.0e-8 && std::fabs(d3) < 1.0e-8) ? 0.0 : std::fabs(detj) / std::sqrt(d2 * d2 + d3 * d3);
}

void set_plane(KorvenCommon& c, const Vec3& x) {
    c.eps0 = x[0];
    c.deps_dy = x[1];
    c.deps_dz = x[2];
}

bool tracing(int level) { return korven_common().trace_level >= level; }

void message(std::int32_t unit, const std::string& text) {
    if (tracing(0)) report_line(unit, text);
}

void end_message(std::int32_t unit, int it) {
    if (!tracing(0)) return;
    report_line(unit, "");
    report_line(unit, " * ITERATION DES DEHNUNGSZUSTANDES NACH" + fmt_i(it, 3) + " SCHRITTEN ABGEBROCHEN *");
    count_lines(unit, 3);
}

void print_header(std::int32_t unit) {
    report_line(unit, "");
    report_line(unit, blanks(9) + " IT     UNVDQ     RESDIFF    EPS.1B    EPS.2B" + "     EPS2.S");
}

// The state of the Newton iteration on the strain plane x = (eps0, deps_dy, deps_dz); the
// difference matrix and its determinants carry over into a restarted run.
struct Newton {
    Mat3 j{};
    double detj = 0.0, detj_prev = 0.0;
    Vec3 x{};
    int it = 0;
};

enum class RunEnd { converged, restart, stopped };

// The action against the resistance of the section: beyond it the strain state cannot be
// found; on it (safety up to 1.004) the action is moved onto it. False when dehnzu stops.
bool action_within_resistance(std::int32_t unit, Vec3& target, double& n, double& my, double& mz, std::int32_t& ierr) {
    double safety = 0.0;
    sicher(unit, 0.0, kNoLimitState, n, my, mz, safety, ierr);
    if (ierr != 0) {
        message(unit, " dehnzu ... sicher");
        return false;
    }
    if (safety < 0.995) {
        ierr = 1;
        if (tracing(0)) {
            report_line(unit, "");
            report_line(unit, " ** GRENZDEHNUNGEN WERDEN UEBERSCHRITTEN **");
            count_lines(unit, 1);
        }
        return false;
    }
    if (safety <= 1.004) {
        for (double& t : target) t *= safety;
        n = target[0];
        mz = target[1];
        my = target[2];
        sicher(unit, 0.0, kNoLimitState, n, my, mz, safety, ierr);
        if (ierr != 0) {
            message(unit, " dehnzu ... sicher");
            return false;
        }
    }
    return true;
}

// One row of the iteration table.
void trace_iteration(std::int32_t unit, int it, int unvdq, double resdiff) {
    const KorvenCommon& c = korven_common();
    const int level = c.trace_level;
    const int base = 2 * static_cast<int>(0.5 * level + 0.1);
    int count = base + 1;
    if (announce_block(unit, count) == kNewPage && level == 1) {
        report_line(unit, "");
        count = base + 2;
    }
    if (level > 1) print_header(unit);
    report_line(unit, blanks(9) + fmt_i(it, 3) + fmt_i(unvdq, 9) + fmt_f(resdiff, 13, 4) + fmt_f(c.eps1b, 10, 4) +
                          fmt_f(c.eps2b, 10, 4) + fmt_f(c.eps2s, 10, 4));
    count_lines(unit, count);
}

// The difference matrix at x, whose forces are f: one forward step per parameter, away from 0.
// False when a force evaluation fails.
bool difference_matrix(std::int32_t unit, const Vec3& x, const Vec3& f, Mat3& j, std::int32_t& ierr) {
    KorvenCommon& c = korven_common();
    for (int k = 0; k < 3; ++k) {
        double h = kStep * std::max(1.0, std::fabs(x[k]));
        if (x[k] < 0.0) h = -h;
        Vec3 xh = x;
        xh[k] += h;
        set_plane(c, xh);
        double nh = 0, myh = 0, mzh = 0;
        spareq(unit, 2, 0.0, kNoLimitState, nh, myh, mzh, ierr);
        if (ierr != 0) return false;
        const Vec3 fh{nh, mzh, myh};
        for (int i = 0; i < 3; ++i) j[k][i] = (fh[i] - f[i]) / h;
        set_plane(c, x);
    }
    return true;
}

// The damped step of the plane towards the residual r; true when the iteration has converged
// (the corner strains change by no more than the tolerance, or the residual is within it).
bool plane_step(std::int32_t unit, Newton& s, const Vec3& r, double damping, double resdiff) {
    const KorvenCommon& c = korven_common();
    Vec3 dx{};
    for (int k = 0; k < 3; ++k) {
        dx[k] = damping * cramer(s.j, r, k + 1) / s.detj;
        s.x[k] += dx[k];
    }
    const Vec3 deps = corner_strain_changes(dx, c.max_abs_y, c.max_abs_z);
    if (tracing(2)) {
        announce_block(unit, 2);
        report_line(unit, "");
        print_values(unit, "DEPS(1)", "DEPS(2)", "DEPS(3)", "=", deps[0], deps[1], deps[2]);
        count_lines(unit, 2);
    }
    message(unit, listed(" dehn:", s.it, " d1=", std::fabs(deps[0]), " d2=", std::fabs(deps[1]),
                         " d3=", std::fabs(deps[2]), " rgds=", resdiff));
    const bool small_steps =
        std::fabs(deps[0]) <= kTolerance && std::fabs(deps[1]) <= kTolerance && std::fabs(deps[2]) <= kTolerance;
    return small_steps || resdiff <= kTolerance;
}

// One run of the iteration from the start plane. The matrix is renewed at every step while it
// changes fast and every third step otherwise; a run that leaves the strain limits is run once
// more from the start with damped steps.
RunEnd newton_run(std::int32_t unit, const Vec3& target, const Vec3& start, bool restarted, Newton& s, double& n,
                  double& my, double& mz, std::int32_t& ierr) {
    KorvenCommon& c = korven_common();
    s.it = 0;
    s.x = start;
    int unvdq = 1;
    bool full_newton = true;
    double damping = 1.0;
    if (c.trace_level == 1) {
        announce_block(unit, 4);
        print_header(unit);
        count_lines(unit, 2);
    }
    for (;;) {
        set_plane(c, s.x);
        spareq(unit, 2, 0.0, kNoLimitState, n, my, mz, ierr);
        if (ierr != 0) {
            message(unit, " dehnzu ... spareq");
            return RunEnd::stopped;
        }
        const Vec3 f{n, mz, my};

        if (c.eps1b < 2.0 * c.concrete_eps_u || c.eps2s > 2.0 * c.steel_eps_u) {
            message(unit, listed(" epsb1=", c.eps1b, " epss2=", c.eps2s));
            if (!restarted) return RunEnd::restart;
            ierr = 1;
            end_message(unit, s.it);
            return RunEnd::stopped;
        }

        Vec3 r{};
        const double resdiff = residual(target, f, r);
        if (tracing(1)) trace_iteration(unit, s.it, unvdq, resdiff);

        if (!full_newton && unvdq != 3) {
            ++unvdq;
        } else {
            if (!difference_matrix(unit, s.x, f, s.j, ierr)) return RunEnd::stopped;
            s.detj = cramer(s.j, r, 0);
            if (std::fabs(s.detj) < 1.0e-12) s.detj = s.detj < 0.0 ? -1.0e-12 : 1.0e-12;
            if (tracing(1)) report_line(unit, listed("kdeti.....", s.detj));
            unvdq = 1;
            ++s.it;
            if (s.it >= 2) full_newton = s.detj / s.detj_prev <= 0.5;
        }
        s.detj_prev = s.detj;
        if (s.it == kMatrixLimit) {
            ierr = 1;
            end_message(unit, s.it);
            return RunEnd::stopped;
        }
        if (restarted) damping = 1.0 - std::pow(0.5, s.it);
        if (tracing(1)) report_line(unit, listed("kdeti.....", s.detj, damping));
        if (plane_step(unit, s, r, damping, resdiff)) return RunEnd::converged;
    }
}

}  // namespace

void dehnzu(std::int32_t output_unit, double& n, double& my, double& mz, double start_eps0, double start_deps_dy,
            double start_deps_dz, double& dm_dk, std::int32_t& ierr) {
    KorvenCommon& c = korven_common();
    const std::int32_t unit = output_unit;
    c.eval_count = 0;
    entry_trace(unit, "dehnzu");
    Vec3 target{n, mz, my};
    // The routines below and the result print of this computation see the level lowered.
    if (c.trace_level > 0) --c.trace_level;
    if (!action_within_resistance(unit, target, n, my, mz, ierr)) return;

    ierr = 0;
    Newton s;
    const Vec3 start{start_eps0, start_deps_dy, start_deps_dz};
    RunEnd end = newton_run(unit, target, start, false, s, n, my, mz, ierr);
    if (end == RunEnd::restart) end = newton_run(unit, target, start, true, s, n, my, mz, ierr);
    if (end != RunEnd::converged) return;

    if (tracing(1)) {
        announce_block(unit, 2);
        report_line(unit, " " + fmt_i(s.it, 3) + " ITERATIONEN");
        count_lines(unit, 2);
    }
    set_plane(c, s.x);
    spareq(unit, 2, 0.0, kNoLimitState, n, my, mz, ierr);
    if (ierr != 0) return message(unit, " dehnzu ... spareq2");

    // From the last matrix of the iteration.
    dm_dk = moment_direction_stiffness(s.j, s.detj, my, mz);
}

}  // namespace calc::concrete::kernel
