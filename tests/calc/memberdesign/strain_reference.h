#pragma once
// An independent strain-compatibility computation in 8-byte reals for the tests: the
// parabola-rectangle block by fine slicing, elastic-plastic steel layers, and bisection for the
// one unknown of a limit-strain design.

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>

namespace mdtest {

inline double block_stress(double e) {
    if (e >= 0) return 0;
    if (e <= -2) return 1;
    const double q = 1 + e / 2;
    return 1 - q * q;
}

struct Block {
    double force;   // magnitude, for strength 1
    double height;  // above the bottom fibre
};

// A strip section given by its width as a function of the height y, strain e_bottom at y = 0 and
// e_top at y = h.
inline Block slice_block(const std::function<double(double)>& width, double h, double e_bottom, double e_top) {
    const int steps = 200000;
    const double dy = h / steps;
    double f = 0, m = 0;
    for (int i = 0; i < steps; ++i) {
        const double y = (i + 0.5) * dy;
        const double dF = block_stress(e_bottom + (e_top - e_bottom) * y / h) * width(y) * dy;
        f += dF;
        m += dF * y;
    }
    return {f, f > 0 ? m / f : 0};
}

inline Block rectangle_block(double b, double h, double e_bottom, double e_top) {
    return slice_block([b](double) { return b; }, h, e_bottom, e_top);
}

inline double steel_stress(double e, double Es, double beta_s) { return std::clamp(Es * e, -beta_s, beta_s); }

// Root of a function that changes sign on [lo, hi].
inline double bisect(const std::function<double(double)>& f, double lo, double hi) {
    const bool lo_negative = f(lo) < 0;
    for (int i = 0; i < 80; ++i) {
        const double mid = (lo + hi) / 2;
        if ((f(mid) < 0) == lo_negative)
            lo = mid;
        else
            hi = mid;
    }
    return (lo + hi) / 2;
}

// Axial force and moment about the centre (kN, kNm; compression negative, the moment positive
// for a compressed top) of a solid circle of concrete 17500 kN/m² with bars of grade 420 smeared
// on one ring, by fine slicing.
inline std::pair<double, double> circle_forces(double R, double rs, double As, double top, double bottom) {
    const auto strain = [&](double v) { return bottom + (top - bottom) * (v + R) / (2 * R); };
    double n = 0, m = 0;
    const int steps = 100000;
    for (int i = 0; i < steps; ++i) {
        const double v = -R + (i + 0.5) * 2 * R / steps;
        const double dF = -17500 * block_stress(strain(v)) * 2 * std::sqrt(R * R - v * v) * 2 * R / steps;
        n += dF;
        m -= dF * v;
        const double t = (i + 0.5) * 2 * std::numbers::pi / steps;
        const double vs = rs * std::cos(t);
        const double dS = steel_stress(strain(vs), 210000, 420000) * As / steps;
        n += dS;
        m -= dS * vs;
    }
    return {n, m};
}

}  // namespace mdtest
