/*
 * Small numeric helpers: extreme search, index sorting, decimal rounding and a bracketed root
 * finder. find_root follows Brent's method. It keeps a bracket [b, c] whose f values have opposite
 * signs, with b the best estimate and a the previous one. It tries secant or inverse quadratic
 * interpolation and falls back to bisection when a step would leave the safe range. The functions
 * share no state.
 */
#include "calc/concrete/kernel/numeric.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace calc::concrete::kernel {

std::int32_t index_of_extreme(std::int32_t count, const double* values, std::int32_t want_max) {
    std::int32_t best = 0;
    for (std::int32_t i = 1; i < count; ++i) {
        // The strict comparison keeps the first of equal extremes; for a count of 1 or less the
        // loop does not run.
        if (want_max != 0 ? values[i] > values[best] : values[i] < values[best]) best = i;
    }
    return best;
}

void sort_index(const double* values, std::int32_t* index, std::int32_t count) {
    if (count <= 0) return;
    std::iota(index, index + count, 0);
    // Ordered by the exact values: keys closer than 1e-5 have no defined order among
    // themselves anyway, and a comparison with a tolerance is no strict weak ordering.
    std::stable_sort(index, index + count, [values](std::int32_t p, std::int32_t q) { return values[p] < values[q]; });
}

double round_decimals(double x, std::int32_t n) {
    // Powers up to 10 come from these tables, larger ones from std::pow.
    static constexpr double kUp[11] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
    static constexpr double kDown[11] = {1e0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10};
    double scale = 1.0, back = 1.0;
    if (n >= 0) {
        if (n <= 10) {
            scale = kUp[n];
            back = kDown[n];
        } else {
            scale = std::pow(10.0, n);
            back = 1.0 / scale;
        }
    } else {
        const std::int32_t m = -n;
        if (m <= 10) {
            scale = kDown[m];
            back = kUp[m];
        } else {
            back = std::pow(10.0, m);
            scale = 1.0 / back;
        }
    }
    const double t = std::fabs(x) * scale + 0.5;
    // t - (t - trunc(t)) equals trunc(t), so adding 0.5 and truncating rounds half away from zero.
    // For example, x = -1.25 with n = 1 gives t = 13 and -1.3, and n = -2 turns 149 into 100.
    const double r = (t - (t - std::trunc(t))) * back;
    return x < 0.0 ? -r : r;
}

double find_root(double a, double b, RootFunction f, std::int32_t max_iterations, double x_tolerance,
                 double f_tolerance, void* context, std::int32_t& status) {
    double fa = f(a, context), fb = f(b, context);
    status = kRootNoSignChange;
    // A zero at either end counts as a sign change; equal signs return 0 with kRootNoSignChange.
    if ((fa > 0.0 && fb > 0.0) || (fa < 0.0 && fb < 0.0)) return 0.0;
    status = kRootIterationLimit;
    double c = b, fc = fb;
    if (max_iterations < 1) return 0.0;
    const double half_tol = 0.5 * x_tolerance;
    double d = b - a, e = d;
    for (std::int32_t k = 1; k <= max_iterations; ++k) {
        // When b and c lie on the same side, c is reset to the previous point a so the bracket
        // again straddles the root, and the step history restarts at the full width.
        if ((fb > 0.0 && fc > 0.0) || (fb < 0.0 && fc < 0.0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        // After this swap, b holds the value with the smaller |f|.
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b, b = c, c = a;
            fa = fb, fb = fc, fc = fa;
        }
        if (std::fabs(fb) <= f_tolerance) {
            status = k;
            return b;
        }
        const double tol1 = 2.0e-12 * std::fabs(b) + half_tol;
        const double xm = 0.5 * (c - b);
        // The bracket half-width is below tol1 while |f(b)| still exceeds f_tolerance, so b is
        // returned with status -1.
        if (std::fabs(xm) <= tol1) {
            status = kRootBracketTooNarrow;
            return b;
        }
        if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
            const double s = fb / fa;
            double p, q;
            // With only two distinct points a secant step is used; otherwise inverse quadratic
            // interpolation through a, b and c.
            if (a == c) {
                p = 2.0 * xm * s;
                q = 1.0 - s;
            } else {
                const double qa = fa / fc, r = fb / fc;
                p = s * (2.0 * xm * qa * (qa - r) - (b - a) * (r - 1.0));
                q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
            }
            if (p > 0.0) q = -q;
            p = std::fabs(p);
            // Interpolation is accepted only if it stays well inside the bracket and moves less
            // than half the step before last; otherwise bisection is used.
            if (2.0 * p < std::min(3.0 * xm * q - std::fabs(tol1 * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = xm;
                e = xm;
            }
        } else {
            d = xm;
            e = xm;
        }
        a = b;
        fa = fb;
        // A step shorter than tol1 is lengthened to tol1 toward c.
        b += std::fabs(d) > tol1 ? d : (xm < 0.0 ? -tol1 : tol1);
        fb = f(b, context);
    }
    // The loop is exhausted: status stays kRootIterationLimit and 0 is returned.
    return 0.0;
}

}  // namespace calc::concrete::kernel
