#pragma once
// An independent strain-compatibility integration of the test rectangle 0.30 x 0.50 m about
// its centre: parabola-rectangle concrete B25 without tension, bilinear BSt 500 S without
// hardening, the plane e0 + k·z (gradient along z only).

#include <algorithm>
#include <vector>

#include "section_fixture.h"

namespace kerneltest {

struct Integrated {
    double n, my;
};

inline double b25_stress(double e) {
    if (e >= 0) return 0;
    if (e <= -2) return -17500;
    const double q = 1 + e / 2;
    return -17500 * (1 - q * q);
}

inline double bst500_stress(double e) { return std::clamp(e / 2.381, -1.0, 1.0) * 500000; }

inline Integrated integrate(double e0, double k, const std::vector<Bar>& bars) {
    const int steps = 100000;
    const double h = 0.5 / steps;
    double n = 0, my = 0;
    for (int i = 0; i < steps; ++i) {
        const double z = -0.25 + (i + 0.5) * h;
        const double s = b25_stress(e0 + k * z) * 0.30 * h;
        n += s;
        my += s * z;
    }
    for (const auto& bar : bars) {
        const double f = bst500_stress(e0 + k * bar.z) * bar.area;
        n += f;
        my += f * bar.z;
    }
    return {n, my};
}

// The ultimate state on the ray of an action (N, MY) with MY > 0: the limit planes of the
// rectangle (concrete edge z = −0.25, the steel at z = 0.20) run from uniform tension at
// 5 per mille (s = 0) through concrete −3.5 / steel 5 (s = 1) to concrete −3.5 / steel −2
// (s = 2); the ray is met where N(s)·MY − MY(s)·N changes sign, found by bisection.
struct Ultimate {
    double n, my, eps_edge, eps_steel;
};

inline Ultimate ultimate_on_ray(const std::vector<Bar>& bars, double n, double my) {
    const auto state = [&](double s) {
        const double edge = s <= 1 ? 5 - 8.5 * s : -3.5;
        const double steel = s <= 1 ? 5.0 : 5 - 7 * (s - 1);
        const double k = (steel - edge) / 0.45;
        const Integrated f = integrate(edge + 0.25 * k, k, bars);
        return Ultimate{f.n, f.my, edge, steel};
    };
    const auto cross = [&](const Ultimate& u) { return u.n * my - u.my * n; };
    double lo = 0, hi = 2;
    const double sign_lo = cross(state(lo)) > 0 ? 1 : -1;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        if ((cross(state(mid)) > 0 ? 1 : -1) == sign_lo)
            lo = mid;
        else
            hi = mid;
    }
    return state((lo + hi) / 2);
}

}  // namespace kerneltest
