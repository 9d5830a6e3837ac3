/*
 * Finds the top and bottom strains of a plane that balances given service forces on a strip
 * section. start_plane picks a first plane from the eccentricity of the action, and relax then
 * turns and shifts it in alternation until the force and moment residuals of layer_set_forces both
 * fall within tolerance. When that fails, service_strain_state takes the failure plane of the
 * ultimate-state solver, either as the answer at the capacity or, scaled down, as a new start for
 * relaxing.
 */
#include "calc/concrete/model/service_state.h"

#include <cmath>

#include "calc/concrete/kernel/entry.h"
#include "calc/concrete/model/strain_line.h"
#include "calc/concrete/model/strip_resultants.h"

namespace calc::concrete::model {

namespace {

constexpr double kResidualTolerance = 0.002;
constexpr double kResidualScale = 30.0;  // 15000 × the tolerance
// A stage gives up after 4999 steps; a whole pass gives up once more than 25000 steps are spent
// over all its stages, even inside a stage.
constexpr int kStepsPerVisit = 4999;
constexpr int kStepsPerPass = 25000;

// Zero counts as positive, so a residual landing exactly on 0 from above is not taken as a
// crossing.
int sign(double v) { return v < 0.0 ? -1 : 1; }

struct Plane {
    double top = 0, bottom = 0;
};

// The start plane chosen by the eccentricity of the action.
Plane start_plane(const StripSection& s, const ExtraLayers& layers, double N, double M) {
    // The planes below are built with zA at z = 0 and zt at layer 2 for M >= 0, and are mirrored
    // at the return for the other side.
    const int side = M >= 0.0 ? 1 : 0;
    const double zA = side == 1 ? 0.0 : s.height, zB = side == 1 ? s.height : 0.0;
    const double zt = side == 1 ? s.layer2_level : s.layer1_level;
    const double zc = side == 1 ? s.layer1_level : s.layer2_level;
    const SteelLaw* st = side == 1 ? &s.layer2_steel : &s.layer1_steel;
    const SteelLaw* sc = side == 1 ? &s.layer1_steel : &s.layer2_steel;
    if (layers.steel_choice != 0) st = sc = &s.bar_steel;
    const double eps_yd = st->yield_stress / st->modulus;
    const double eps_c2 = s.parabola_strain, eps_cu = s.concrete_limit_strain;

    double area = 0.0, moment = 0.0;
    for (std::int32_t j = 0; j < layers.n; ++j) {
        area += layers.areas[j];
        moment += layers.areas[j] * layers.levels[j];
    }
    const double m = area == 0.0 ? 0.0 : moment / area;
    // zN is the level of the line of action and e the eccentricity relative to the height: M = 10,
    // N = 100, height 0.5 give e = 0.2. With N = 0, zN is unbounded, so the first branch is taken.
    const double zN = N == 0.0 ? kUnbounded : M / N + s.axis_level;
    const double e = std::fabs(M / (s.height * N));

    double a = 0.0, b = 0.0;
    const auto through = [&](double za, double ea, double zb, double eb) {
        a = line_through(za, ea, zb, eb, zA);
        b = line_through(za, ea, zb, eb, zB);
    };
    const auto plane_b = [&] { through(zA, eps_cu, zt, st->limit_strain); };
    const auto plane_cy = [&] { through(zA, eps_cu, zt, eps_yd); };
    const auto plane_y0 = [&] { through(zA, 0.0, zt, eps_yd); };
    const auto plane_u0 = [&] { through(zA, 0.0, zt, st->limit_strain); };

    const int last = std::max(s.strip_count - 1, 0);
    if (zN < s.strip_top[0] || zN > s.strip_bottom[static_cast<std::size_t>(last)]) {
        area >= 5e-5 ? plane_b() : plane_y0();
    } else if (N <= 0.0) {
        if (e < 0.0001) {
            a = b = eps_c2;
        } else if (e < 0.01) {
            a = eps_cu;
            b = 0.0;
        } else {
            plane_cy();
        }
    } else if (e < 0.0001) {
        // For a nearly centric tension, the start depends on how far the centroid m of the extra
        // layers lies from the axis, measured against a quarter of the height.
        const double offset = m - s.axis_level;
        if (-1e-5 < offset && offset < 1e-5) {
            through(zc, sc->limit_strain, zt, st->limit_strain);
        } else if (std::fabs(offset) <= 0.25 * s.height) {
            plane_b();
        } else {
            plane_cy();
        }
    } else if (e < 0.001) {
        plane_u0();
    } else if (e < 0.01) {
        plane_b();
    } else {
        plane_y0();
    }
    return side == 1 ? Plane{a, b} : Plane{b, a};
}

// One relaxation pass from `p`; true when it converged.
bool relax(const StripSection& s, const ExtraLayers& layers, double N, double M, Plane& p) {
    const double s0 = service_start_step(s.height);
    double nr = 0.0, mr = 0.0;
    const auto evaluate = [&] {
        layer_set_forces(s, layers.areas, layers.levels, layers.n, p.top, p.bottom, layers.steel_choice, nr, mr);
    };
    evaluate();
    // Since ft + fb = 1, moving the top by step·ft and the bottom by −step·fb leaves the strain at
    // axis_level unchanged.
    const double ft = s.axis_level / s.height, fb = (s.height - s.axis_level) / s.height;
    int steps = 0;
    bool going = true;
    // One stage: drives `residual` to the tolerance by moving the plane with `move`.
    const auto stage = [&](auto residual, auto move) {
        double r = residual();
        // The first step follows the residual: s0 = 0.005 and r = 3 give 0.0005; residuals of 30
        // or more use s0 itself.
        double step = std::min(s0, s0 * std::fabs(r) / kResidualScale);
        for (int visit = 0; std::fabs(r) > kResidualTolerance && going && visit < kStepsPerVisit; ++visit) {
            move(r, step);
            evaluate();
            const double next = residual();
            // On a sign change the step shrinks as in linear interpolation: r = 2, then −1, leaves
            // a third of the step.
            if (sign(r) != sign(next)) step *= std::fabs(next) / (std::fabs(next) + std::fabs(r));
            r = next;
            if (++steps > kStepsPerPass) going = false;
        }
    };
    for (;;) {
        // Turning about the axis, whose strain stays.
        stage([&] { return mr - M; },
              [&](double r, double step) {
                  const double k = r > 0.0 ? 1.0 : -1.0;
                  p.top += k * step * ft;
                  p.bottom -= k * step * fb;
              });
        // Shifting the plane.
        stage([&] { return nr - N; },
              [&](double r, double step) {
                  const double k = r <= 0.0 ? 1.0 : -1.0;
                  p.top += k * step;
                  p.bottom += k * step;
              });
        // The shifting stage can spoil the moment balance reached before it, so both residuals are
        // checked again after every round.
        if (!going) return false;
        if (std::fabs(nr - N) <= kResidualTolerance && std::fabs(mr - M) <= kResidualTolerance) return true;
    }
}

}  // namespace

double service_start_step(double height) {
    // Taller sections start with smaller steps: height 0.2 gives 0.0027, height 0.5 falls below
    // the floor and gives 0.0005.
    double s0 = 0.0067 - 0.02 * height;
    if (s0 >= 0.005) s0 = 0.005;
    if (s0 <= 0.0005) s0 = 0.0005;
    return s0;
}

std::int32_t service_strain_state(const StripSection& section, const ExtraLayers& layers, double N, double M,
                                  double capacity_factor, double& eps_top, double& eps_bottom,
                                  UltimateSolver ultimate) {
    using calc::concrete::kernel::round_decimals;
    eps_top = 0.0;
    eps_bottom = 0.0;
    Plane p = start_plane(section, layers, N, M);
    if (relax(section, layers, N, M, p)) {
        eps_top = round_decimals(p.top, 10);
        eps_bottom = round_decimals(p.bottom, 10);
        return kServiceFound;
    }
    UltimateState u;
    if (ultimate(section, layers, N, M, u) != 0) return kServiceUltimateFailed;
    // With the failure factor between capacity_factor and its inverse (0.995 to about 1.005), the
    // action counts as at the capacity and the failure plane is returned unrounded.
    if (u.factor < capacity_factor) return kServiceBeyondCapacity;
    if (u.factor < 1.0 / capacity_factor) {
        eps_top = u.eps_top;
        eps_bottom = u.eps_bottom;
        return kServiceFound;
    }
    // A larger factor scales the failure plane down to just under the capacity: factor 2 gives
    // 0.4975 of its strains.
    p = {capacity_factor * u.eps_top / u.factor, capacity_factor * u.eps_bottom / u.factor};
    if (relax(section, layers, N, M, p)) {
        eps_top = round_decimals(p.top, 10);
        eps_bottom = round_decimals(p.bottom, 10);
        return kServiceFound;
    }
    return kServiceNoConvergence;
}

}  // namespace calc::concrete::model
