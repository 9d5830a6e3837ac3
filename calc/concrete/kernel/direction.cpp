/*
 * Maps a force (N, MY, MZ) into the normalised force space and measures how far a limit state's
 * resultant points from a target direction. tranor scales by the reference values in the kernel
 * storage's `norm` and turns the result into two angles and a length. differ evaluates one limit
 * state through spareg, normalises its resultant with tranor and returns the wrapped angle
 * differences and their Euclidean norm. angdiff and angwrap keep angles within one turn.
 */
#include "calc/concrete/kernel/direction.h"

#include <cmath>
#include <numbers>

#include "calc/concrete/kernel/korven_common.h"
#include "calc/concrete/kernel/report.h"
#include "calc/concrete/kernel/resultants.h"

namespace calc::concrete::kernel {

void tranor(std::int32_t output_unit, double& n, double& my, double& mz, double& alfm, double& alfn, double& r,
            std::int32_t& ierr) {
    const KorvenCommon& c = korven_common();
    const Norm& nm = c.norm;
    if (c.trace_level > 0) {
        report_line(output_unit, " einsprung programm tranor");
        report_line(output_unit, "common norm: myn,mzn,nn,yn,zn ");
        report_line(output_unit, listed(nm.myn, nm.mzn, nm.nn, nm.yn, nm.zn));
    }
    // Any zero reference value would make the divisions below blow up, so the routine returns
    // before it modifies anything.
    if (std::fabs(nm.myn) < 1.0e-12 || std::fabs(nm.mzn) < 1.0e-12 || std::fabs(nm.nn) < 1.0e-12) {
        if (c.trace_level >= 0) report_line(output_unit, " tranor **** ????");
        ierr = 1;
        return;
    }
    // Moments are moved to the reference point (yn, zn) before scaling. For example my = 10, zn =
    // 0.1, n = 20 and myn = 8 give (10 − 2)/8 = 1.
    const double myv = (my - nm.zn * n) / nm.myn;
    const double mzv = (mz + nm.yn * n) / nm.mzn;
    const double nv = n / nm.nn;
    // The arguments are written back only after all three values are formed, because myv and mzv
    // need the unscaled n.
    n = nv;
    my = myv;
    mz = mzv;
    const double m = std::sqrt(myv * myv + mzv * mzv);
    alfm = safe_atan2(mzv, myv);
    // ALFN is the elevation of the force above the moment plane, so a pure axial force gives ±π/2.
    alfn = safe_atan2(nv, m);
    r = std::sqrt(nv * nv + m * m);
    if (c.trace_level > 0) report_line(output_unit, listed("   alfm,alfn,r: ", alfm, alfn, r));
}

void differ(std::int32_t output_unit, std::string& state_text, double alf, double dkz, double target_alfm,
            double target_alfn, double& r, double& dalfm, double& dalfn, double& norm, double& n, double& my,
            double& mz, std::int32_t& ierr) {
    const KorvenCommon& c = korven_common();
    entry_trace(output_unit, "differ");
    // The outputs are zeroed first so that an early return leaves zero deviations.
    dalfm = dalfn = norm = 0.0;
    spareg(output_unit, alf, dkz, n, my, mz, ierr);
    if (ierr != 0) {
        if (c.trace_level >= 0) report_line(output_unit, " differ ... spareg");
        return;
    }
    std::string buffer;
    if (c.trace_level > 0) {
        // The trace text must be built here, because tranor overwrites n, my and mz with their
        // normalised values.
        buffer = fmt_f(dkz, 5, 2) + fmt_f(alf * 180.0 / std::numbers::pi, 7, 2) + fmt_f(n, 9, print_decimals(n)) +
                 fmt_f(my, 9, print_decimals(my)) + fmt_f(mz, 9, print_decimals(mz));
    }
    double alfm = 0.0, alfn = 0.0;
    tranor(output_unit, n, my, mz, alfm, alfn, r, ierr);
    if (ierr != 0) {
        if (c.trace_level >= 0) report_line(output_unit, " differ ... tranor");
        ierr = 1;
        return;
    }
    dalfm = angdiff(alfm, target_alfm);
    dalfn = angdiff(alfn, target_alfn);
    norm = std::sqrt(dalfm * dalfm + dalfn * dalfn);
    if (c.trace_level > 0) state_text = fmt_a(buffer, 39) + fmt_f(norm, 9, print_decimals(norm));
}

double angdiff(double a, double b) {
    constexpr double pi = std::numbers::pi;
    double d = a - b;
    if (std::fabs(d) <= pi) return d;
    // fmod keeps the sign of d, so d lands in (−2π, 2π) and one shift is enough. For example d =
    // −5 gives −5 + 2π ≈ 1.283.
    d = std::fmod(d, 2.0 * pi);
    if (d > pi) return d - 2.0 * pi;
    if (d < -pi) return d + 2.0 * pi;
    return d;
}

double angwrap(double x) {
    constexpr double two_pi = 2.0 * std::numbers::pi;
    // Adding 5.5 turns keeps u positive for x ≥ −11π, so trunc acts like floor; the half turn
    // together with the −π centres the result. For example x = 4 gives u ≈ 6.1366, then 2π·0.1366
    // − π ≈ −2.283, which equals 4 − 2π.
    const double u = x / two_pi + 5.5;
    return two_pi * (u - std::trunc(u)) - std::numbers::pi;
}

}  // namespace calc::concrete::kernel
