/*
 * Designs reinforcement for a layered concrete section under a normal force and a bending moment.
 * strain_iteration drives the design: it evaluates strain lines through a concrete edge point and
 * the first tension layer. For each line, layered_section_forces gives the concrete force and
 * moment (Gauss strips on the curved branch, closed-form integrals on the plateau) and
 * layer_steel_forces gives the tension steel. Regula falsi then finds the line whose moment
 * matches the target. The areas found go into a LayerDesignResult through distribute_layer_area,
 * and when the concrete falls short place_couples adds pairs of tension and compression layers.
 * clear_design_result must run first, since the other writers only add to or partly overwrite the
 * area arrays.
 */
#include "calc/concrete/kernel/layered.h"

#include <algorithm>
#include <cmath>

namespace calc::concrete::kernel {
namespace {

// A three-point Gauss-Legendre rule mapped to [0, 1]: points 0.5 ∓ √0.15 and 0.5, weights 5/18,
// 8/18 and 5/18 summing to 1. A strip integral is therefore the weighted sum times the strip
// length.
constexpr double kGaussPoints[3] = {0.11270166537926, 0.5, 0.88729833462074};
constexpr double kGaussWeights[3] = {5.0 / 18.0, 8.0 / 18.0, 5.0 / 18.0};
// Upper bound on regula falsi steps in strain_iteration; reaching it counts as failure.
constexpr int kRegulaFalsiSteps = 10000;

// Clamping to 0..64 keeps every loop inside the fixed arrays.
int layer_count(const ReinforcementLayers& list) { return std::clamp(list.count, 0, kMaxLayers); }

// Zero counts as positive.
double sign_of(double x) { return x < 0.0 ? -1.0 : 1.0; }

// Area for a force at a stress; a stress too small to divide by adds nothing.
double area_for(double force, double sigma) { return (sigma > -1.0e-5 && sigma < 1.0e-5) ? 0.0 : force / sigma; }

// Stress of a reinforcement list at a strain in per mille.
double list_stress(const ReinforcementLayers& list, const StrainLimits& limits, double eps) {
    // Converts to the units steel_stress expects: the modulus becomes stress per unit strain, and
    // eps_su and eps go from per mille to plain strain.
    return steel_stress(list.fy, list.hardening, 1000.0 * list.modulus, limits.eps_su / 1000.0, eps / 1000.0);
}

// The strain line through two points, at x.
struct StrainLine {
    double eps1, eps2, x1, x2;
    double at(double x) const {
        // Straight line through (x1, eps1) and (x2, eps2) evaluated at x; x1 and x2 must differ.
        const double g = (eps1 - eps2) / (x1 - x2);
        return eps1 - x1 * g + g * x;
    }
};

std::array<double, kMaxLayers>& areas_of(LayerDesignResult& result, bool list_b) {
    return list_b ? result.area_b : result.area_a;
}

// Couples of one tension and one compression layer until the remaining moment is placed.
std::int32_t place_couples(LayerDesignResult& result, const ReinforcementLayers& tension, bool tension_is_b,
                           const ReinforcementLayers& compression, double remaining, const StrainLine& line) {
    auto& at = areas_of(result, tension_is_b);
    auto& ac = areas_of(result, !tension_is_b);
    // Each pass looks for the first usable pair, fills it and restarts the scan. The loop ends
    // when a pair covers the rest of the moment (returns -1) or a full pass adds nothing (returns
    // 0).
    for (;;) {
        bool added = false;
        for (int i = 0; i < layer_count(tension) && !added; ++i) {
            const double free_t = tension.capacity[static_cast<std::size_t>(i)] - at[static_cast<std::size_t>(i)];
            if (free_t == 0.0) continue;
            const double xt = tension.x[static_cast<std::size_t>(i)];
            // The tension stress comes from the strain at the layer, capped at fy. The compression
            // stress uses the negated strain, so a compressed layer gives a positive value.
            const double st = std::min(tension.fy, tension.modulus * line.at(xt));
            for (int j = 0; j < layer_count(compression); ++j) {
                const double free_c =
                    compression.capacity[static_cast<std::size_t>(j)] - ac[static_cast<std::size_t>(j)];
                if (free_c == 0.0) continue;
                const double xc = compression.x[static_cast<std::size_t>(j)];
                const double sc = std::min(compression.fy, -compression.modulus * line.at(xc));
                // The pair carries the smaller of its two free forces, so at least one of the
                // layers fills. Example: st = 400, free_t = 0.5, sc = 300 and free_c = 1 give
                // force 200; with xt - xc = 0.4 the couple is 80.
                const double force = std::min(st * free_t, sc * free_c);
                const double couple = force * (xt - xc);
                // A couple that carries nothing, or turns the wrong way, cannot help; taking it
                // would never end the search.
                if (!(force > 0.0) || couple == 0.0 || sign_of(couple) != sign_of(remaining)) continue;
                // A couple smaller than the remaining moment is taken whole. With remaining = 100,
                // the example above adds 0.5 and 0.667 to the areas and leaves 20; the negated
                // test at 203 also rejects a NaN force.
                if (std::fabs(remaining) > std::fabs(couple)) {
                    at[static_cast<std::size_t>(i)] += force / st;
                    ac[static_cast<std::size_t>(j)] += force / sc;
                    remaining -= couple;
                    added = true;
                    break;
                }
                // The last couple is scaled to the remaining moment: 20 of 80 gives part = 50,
                // which adds 0.125 and 0.167 to the areas.
                const double part = force * remaining / couple;
                at[static_cast<std::size_t>(i)] += part / st;
                ac[static_cast<std::size_t>(j)] += part / sc;
                return -1;
            }
        }
        if (!added) return 0;
    }
}

}  // namespace

double steel_stress(double fy, double hardening, double modulus, double eps_u, double eps) {
    // The stress is elastic while |modulus·eps| ≤ fy. Beyond that it rises linearly from fy at
    // eps_y to hardening·fy at |eps_u| and keeps that slope past |eps_u|. With fy = 500, modulus =
    // 200000, eps_u = 0.01, hardening = 1.05 and eps = 0.00625: eps_y = 0.0025 and the stress is
    // 512.5.
    const double sigma = modulus * eps;
    if (std::fabs(sigma) <= fy) return sigma;
    const double eps_y = fy / modulus;
    const double eu = std::fabs(eps_u);
    const double s = sign_of(eps);
    // When the ultimate strain equals the yield strain the hardening slope has no denominator, so
    // ±1e100 is returned instead.
    if (eu == eps_y) return s * 1.0e100;
    return s * (fy + (hardening * fy - fy) * (std::fabs(eps) - eps_y) / (eu - eps_y));
}

// The guard makes 0^0 give 0, where std::pow would give 1.
double parabola_power(double base, double exponent) { return base == 0.0 ? 0.0 : std::pow(base, exponent); }

void gauss_strip_stress(double b0, double b1, double x_start, double x_end, double eps_at_0, double eps_slope,
                        double beta, double eps_d, double exponent, double& force, double& moment) {
    // Adds to force and moment without resetting them. The stress uses |eps|, so a strip must lie
    // wholly in the compressed, curved range, as layered_section_forces arranges.
    const double length = x_end - x_start;
    for (int k = 0; k < 3; ++k) {
        const double x = x_start + kGaussPoints[k] * length;
        const double eps = eps_at_0 + eps_slope * x;
        const double b = b0 + b1 * x;
        const double sigma = -beta * (1.0 - parabola_power(1.0 - std::fabs(eps) / std::fabs(eps_d), exponent));
        const double f = kGaussWeights[k] * sigma * b * length;
        force += f;
        moment += f * x;
    }
}

void strip_closed_form(double sigma, double b1, double b0, double x_start, double x_end, double& force,
                       double& moment) {
    // Exact integrals of sigma·(b0 + b1·x) and sigma·x·(b0 + b1·x) over the strip. They are
    // subtracted, so a positive strength gives a negative (compressive) force. For sigma = 10, b0
    // = 1 and b1 = 0 over 0..2, the force falls by 20 and the moment by 20.
    const double d1 = x_end - x_start;
    const double d2 = x_end * x_end - x_start * x_start;
    const double d3 = x_end * x_end * x_end - x_start * x_start * x_start;
    force -= sigma * (b0 * d1 + b1 * d2 / 2.0);
    moment -= sigma * (b0 * d2 / 2.0 + b1 * d3 / 3.0);
}

void layered_section_forces(const ConcreteLayers& section, const StrainLimits& limits, double eps1, double eps2,
                            double x1, double x2, double& force, double& moment) {
    force = 0.0;
    moment = 0.0;
    // For x2 ≤ 0 the force and moment stay zero.
    if (x2 <= 0.0) return;
    const double s = (eps2 - eps1) / (x2 - x1);
    double xd = 0.0, x0 = 0.0;
    if (s != 0.0) {
        // xd is where the line reaches eps_d and x0 where it reaches eps_zero; for a constant
        // strain both stay 0 and are unused. Example with eps_d = -2 and eps_zero = 0: eps1 = -3.5
        // at x1 = 0 and eps2 = 10 at x2 = 0.5 give s = 27, xd ≈ 0.056 and x0 ≈ 0.130.
        xd = x1 - (eps1 - limits.eps_d) / s;
        x0 = x1 - (eps1 - limits.eps_zero) / s;
    }
    const double beta = section.beta;
    const auto gauss = [&](double b0, double b1, double a, double b) {
        // -s·x0 is the strain at x = 0 of a line that is zero at x0; this matches the strain line
        // when eps_zero is 0.
        gauss_strip_stress(b0, b1, a, b, -s * x0, s, beta, limits.eps_d, limits.exponent, force, moment);
    };
    const int count = std::clamp(section.count, 0, kMaxLayers);
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double t = section.top[k], u = section.bottom[k];
        const double b0 = section.width_at_0[k], b1 = section.width_slope[k];
        if (s == 0.0) {
            // A constant tensile strain leaves every layer uncompressed, so the loop stops at
            // once.
            if (eps1 > limits.eps_zero) break;
            // Uniform strain: the same law as the Gauss strips, taken once.
            const double sigma =
                eps1 > limits.eps_d
                    ? beta * (1.0 - parabola_power(1.0 - std::fabs(eps1) / std::fabs(limits.eps_d), limits.exponent))
                    : beta;
            strip_closed_form(sigma, b1, b0, t, u, force, moment);
        } else if (s < 0.0) {
            // Falling strain: compression lies beyond x0 and the plateau at beta beyond xd. Layers
            // ending before x0 are skipped, and the compressed part is split at xd into a Gauss
            // part and a closed-form part.
            if (x0 >= u) continue;
            const double start = std::max(t, x0);
            if (u > xd) {
                if (xd > start) {
                    gauss(b0, b1, start, xd);
                    strip_closed_form(beta, b1, b0, xd, u, force, moment);
                } else {
                    strip_closed_form(beta, b1, b0, start, u, force, moment);
                }
            } else {
                gauss(b0, b1, start, u);
            }
        } else {
            // Rising strain, as in the example above: compression lies before x0 and the plateau
            // before xd. A layer 0..0.3 thus gets beta over 0..0.056 and Gauss strips over
            // 0.056..0.130.
            if (x0 <= t) continue;
            const double end = std::min(u, x0);
            double start = t;
            if (t < xd) {
                if (xd >= end) {
                    strip_closed_form(beta, b1, b0, t, end, force, moment);
                    continue;
                }
                strip_closed_form(beta, b1, b0, t, xd, force, moment);
                start = xd;
            }
            gauss(b0, b1, start, end);
        }
    }
}

double layer_steel_forces(const ReinforcementLayers& list, const StrainLimits& limits, double n_ext, double eps1,
                          double eps2, double x1, double x2, double& area, std::int32_t extra_count,
                          const double* extra_area, const double* extra_x) {
    area = 0.0;
    const StrainLine line{eps1, eps2, x1, x2};
    double moment = 0.0, total = 0.0;
    for (std::int32_t j = 0; j < extra_count; ++j) {
        const double f = list_stress(list, limits, line.at(extra_x[j])) * extra_area[j];
        moment += f * extra_x[j];
        total += f;
    }
    // The list must carry the force that equilibrium leaves: -n_ext less the extra bars' force.
    // strain_iteration passes n_ext = concrete force - N. Layers are filled in order, each at the
    // stress of its own strain, until one covers the rest.
    double rest = -n_ext - total;
    const int count = layer_count(list);
    for (int i = 0; i < count; ++i) {
        const double x = list.x[static_cast<std::size_t>(i)];
        const double sigma = list_stress(list, limits, line.at(x));
        const double f = sigma * list.capacity[static_cast<std::size_t>(i)];
        // This layer covers what is left, possibly with only part of its capacity; a negative rest
        // stops at the first layer.
        if (rest <= f) {
            moment += rest * x;
            area += area_for(rest, sigma);
            return moment;
        }
        moment += x * f;
        area += area_for(f, sigma);
        rest -= f;
    }
    // Force is still left with every layer full, so it is placed at the last layer's position and
    // the area can exceed the total capacity.
    if (count > 0) {
        const double x = list.x[static_cast<std::size_t>(count - 1)];
        moment += rest * x;
        area += area_for(rest, list_stress(list, limits, line.at(x)));
    }
    return moment;
}

void clear_design_result(LayerDesignResult& result, const ReinforcementLayers& list_a,
                         const ReinforcementLayers& list_b) {
    result.eps_edge = result.eps_reinf = result.ratio = 0.0;
    // Only the first count entries of each area array are zeroed.
    std::fill_n(result.area_b.begin(), layer_count(list_b), 0.0);
    std::fill_n(result.area_a.begin(), layer_count(list_a), 0.0);
}

std::int32_t distribute_layer_area(LayerDesignResult& result, const ReinforcementLayers& list, bool is_list_b,
                                   double total_area, double eps1, double eps2) {
    auto& areas = areas_of(result, is_list_b);
    double rest = total_area;
    const int count = layer_count(list);
    // Example with capacities 2 and 1: a total of 2.5 fills 2 and 0.5 and returns 1, while 3.5
    // gives 2 and 1.5 and returns 0. Entries after the last filled layer are left untouched.
    for (int i = 0; i < count && rest > 0.0; ++i) {
        const double take = std::min(rest, list.capacity[static_cast<std::size_t>(i)]);
        areas[static_cast<std::size_t>(i)] = take;
        rest -= take;
    }
    // The strains are stored even when 0 is returned.
    result.eps_edge = eps1;
    result.eps_reinf = eps2;
    if (rest > 0.0) {
        if (count > 0) areas[static_cast<std::size_t>(count - 1)] += rest;
        return 0;
    }
    return 1;
}

std::int32_t add_force_couples(LayerDesignResult& result, const ReinforcementLayers& list_b,
                               const ReinforcementLayers& list_a, double remaining_moment, double eps1, double eps2,
                               double x1, double x2) {
    // List A is the tension side here; the reverse form below swaps it with list B.
    return place_couples(result, list_a, false, list_b, remaining_moment, StrainLine{eps1, eps2, x1, x2});
}

std::int32_t add_force_couples_reverse(LayerDesignResult& result, const ReinforcementLayers& list_b,
                                       const ReinforcementLayers& list_a, double remaining_moment, double eps1,
                                       double eps2, double x1, double x2) {
    return place_couples(result, list_b, true, list_a, remaining_moment, StrainLine{eps1, eps2, x1, x2});
}

std::int32_t strain_iteration(const ConcreteLayers& section, const ReinforcementLayers& list_a,
                              const ReinforcementLayers& list_b, const StrainLimits& limits, double n, double m,
                              double gamma, std::int32_t extra_count, const double* extra_area, const double* extra_x,
                              LayerDesignResult& result) {
    if (std::fabs(m) < 0.001) m = 0.0;
    // Moment about x = 0: the normal force acts at ref_x, so n·ref_x is added, and both terms are
    // scaled by gamma.
    const double target = (n * section.ref_x + m) * gamma;
    const double design_n = n * gamma;
    // The tolerance is 1e-5 of the target, but never below 1e-5.
    double tol = std::max(1.0e-5 * std::fabs(target), 1.0e-5);
    clear_design_result(result, list_a, list_b);
    // A moment below 0.001 in magnitude counts as zero and returns 1 with all areas zero, whatever
    // n is.
    if (m == 0.0) return 1;

    // m > 0: list B carries the tension (compressed edge at x = 0); m < 0 mirrors it with
    // list A in tension and the compressed edge at the section's height.
    const bool positive = m > 0.0;
    const double dir = positive ? 1.0 : -1.0;
    const ReinforcementLayers& tension = positive ? list_b : list_a;
    // The first layer of the tension list fixes the reinforcement point of the strain line; a list
    // with no layers returns 0.
    if (layer_count(tension) < 1) return 0;
    const double x_steel = tension.x[0];
    const double x_edge = positive ? 0.0 : section.height;

    struct Eval {
        double fc = 0, mc = 0, ms = 0, area = 0;
        StrainLine line{};
        double total() const { return mc + ms; }
    };
    // Each evaluation gives the concrete force and moment of the line, plus the steel moment and
    // area the tension list needs for equilibrium. total() is the section moment that is compared
    // with target.
    const auto evaluate = [&](double edge, double steel) {
        Eval e;
        e.line = positive ? StrainLine{edge, steel, x_edge, x_steel} : StrainLine{steel, edge, x_steel, x_edge};
        layered_section_forces(section, limits, e.line.eps1, e.line.eps2, e.line.x1, e.line.x2, e.fc, e.mc);
        e.ms = layer_steel_forces(tension, limits, e.fc - design_n, e.line.eps1, e.line.eps2, e.line.x1, e.line.x2,
                                  e.area, extra_count, extra_area, extra_x);
        return e;
    };
    const auto concrete_ratio = [](const Eval& e) { return e.fc == 0.0 ? 0.0 : std::fabs(e.mc / e.fc); };

    // Both strains start at their limits. If the resulting moment already passes the target in the
    // moment's direction, the steel stays at eps_su and the edge strain is solved for. Otherwise
    // the edge stays at eps_cu and the steel strain varies toward eps_s2.
    const Eval limit1 = evaluate(limits.eps_cu, limits.eps_su);
    const double r1 = limit1.total();
    bool region1 = dir * r1 > dir * target;
    // Brackets (strain, moment) of the varying strain.
    double a = 0, ra = 0, b = 0, rb = 0;
    if (region1) {
        // The reinforcement at its limit strain; the concrete edge strain varies.
        a = 0.0;
        // The lower bracket, edge strain 0, is not evaluated. Its moment is taken as limit1's
        // steel moment when that lies below r1, else 0.
        ra = dir * limit1.ms < dir * r1 ? limit1.ms : 0.0;
        b = limits.eps_cu;
        rb = r1;
        // A target far from r1 loosens the tolerance by at most a factor of 1000. For example,
        // target = 100, tol = 0.001 and r1 = 200 give min(1, 0.01) = 0.01.
        if (tol < 1.0e-4 * std::fabs(target - r1)) tol = std::min(1000.0 * tol, 1.0e-4 * std::fabs(target - r1));
    } else {
        const Eval limit2 = evaluate(limits.eps_cu, limits.eps_s2);
        const double r2 = limit2.total();
        // Even at the smallest admitted steel strain the moment falls short of the target.
        if (dir * r2 <= dir * target) {
            // The concrete alone cannot carry the moment: compression reinforcement.
            if (distribute_layer_area(result, tension, positive, limit2.area, limits.eps_cu, limits.eps_s2) == 0)
                return 0;
            // The tension list first takes limit2's area; force couples then place target - r2,
            // returning -1 when placed and 0 when capacity runs out.
            result.ratio = concrete_ratio(limit2);
            const StrainLine& l = limit2.line;
            return positive ? add_force_couples_reverse(result, list_b, list_a, target - r2, l.eps1, l.eps2, l.x1, l.x2)
                            : add_force_couples(result, list_b, list_a, target - r2, l.eps1, l.eps2, l.x1, l.x2);
        }
        // The concrete edge at its limit; the reinforcement strain varies.
        a = limits.eps_su;
        ra = r1;
        b = limits.eps_s2;
        rb = r2;
    }

    Eval last = limit1;
    double edge = limits.eps_cu, steel = limits.eps_su;
    bool converged = false;
    for (int step = 0; step < kRegulaFalsiSteps; ++step) {
        if (std::fabs(rb - ra) < 1.0e-15) return 0;
        // A regula falsi step between the brackets; only the varying strain takes the new value
        // (the edge in region 1, the steel otherwise).
        const double e = a + (target - ra) * (b - a) / (rb - ra);
        // An edge strain above 5e99 ends the search as failure.
        if (region1 && e > 5.0e99) return 0;
        if (region1)
            edge = e;
        else
            steel = e;
        last = evaluate(edge, steel);
        const double r = last.total();
        if (std::fabs(target - r) < tol) {
            converged = true;
            break;
        }
        // The bracket on the same side of the target as the new point gives way to it.
        if ((target - r) * (target - ra) > 0.0) {
            a = e;
            ra = r;
        } else if ((target - r) * (target - rb) > 0.0) {
            b = e;
            rb = r;
        }
    }
    // Without convergence within the step limit the design fails. Otherwise the last line's area
    // is distributed, returning 1, or 0 if the area exceeds the list's capacity.
    if (!converged) return 0;
    result.ratio = concrete_ratio(last);
    return distribute_layer_area(result, tension, positive, last.area, edge, steel);
}

}  // namespace calc::concrete::kernel
