// Edge strains of the current strain plane and its mapping onto a limit strain state.
#include <algorithm>
#include <cmath>

#include "calc/concrete/kernel/korven_common.h"
#include "calc/concrete/kernel/report.h"
#include "calc/concrete/kernel/resultants.h"

namespace calc::concrete::kernel {
namespace {

// Start value for the running minima and maxima, far outside any strain, so the first point
// compared replaces it; a kind whose scan finds no point keeps it, and the checks after the first
// scan detect exactly that.
constexpr double kHuge = 1.0e12;

// The reference strains a, b of a limit state and the strains A, B they are mapped onto.
struct LimitTargets {
    double a, target_a, b, target_b;
};

// Picks the pair of reference strains and their targets piecewise in dkz, which is clamped to
// 0..33. Neighbouring pieces agree at the joints: at t = 5 the first piece gives targets (cu, 0),
// as does the second; at t = 6 the second and third both give (cu, 0); at t = 16 target_a is cu on
// both sides. Example: t = 2.5 maps eps1b onto cd + 0.5 * (cu - cd) and eps2b onto 0.5 * cd.
LimitTargets limit_targets(double dkz, double eps1b, double eps2b, double eps2s, double cu, double cd, double su) {
    double t = dkz;
    if (t <= 5.0) {
        t = std::max(t, 0.0);
        return {eps1b, cd + 0.2 * t * (cu - cd), eps2b, 0.2 * (5.0 - t) * cd};
    }
    // Between 5 and 6 the second reference strain slides linearly from the concrete edge eps2b to
    // the steel edge eps2s, while its target stays 0.
    if (t <= 6.0) return {eps1b, cu, (6.0 - t) * eps2b + (t - 5.0) * eps2s, 0.0};
    if (t <= 16.0) return {eps1b, cu, eps2s, 0.1 * (t - 6.0) * su};
    t = std::min(t, 33.0);
    // Above 16 the compressed edge target moves from cu towards su; at t = 33 or above it reaches
    // su.
    return {eps1b, cu + (t - 16.0) * (su - cu) / 17.0, eps2s, su};
}

}  // namespace

// Takes the edge strains of the current plane: eps1b and eps2b are the smallest and largest
// concrete strains, and eps2s is the largest steel strain. When dkz is below 50, it then maps them
// linearly onto the limit targets of dkz. `fine` reports whether the resulting eps0 is small
// against the strain change over the height.
void dehn12(std::int32_t output_unit, double dkz, std::int32_t& fine) {
    KorvenCommon& c = korven_common();
    entry_trace(output_unit, "dehn12");

    c.eps1b = kHuge;
    c.eps2b = -kHuge;
    c.eps2s = -kHuge;
    double steel_min = kHuge;
    // Keeps the group index inside the group arrays even when group_count is negative or too
    // large.
    const int groups = std::clamp(c.group_count, 0, kMaxGroups);
    // active: groups with a non-zero factor; a kind that no active group has takes its edge
    // strain from the switched-off groups of that kind.
    const auto scan = [&](bool active, bool want_concrete, bool want_steel) {
        for (int g = 0; g < groups; ++g) {
            if ((c.group_factor[static_cast<std::size_t>(g)] != 0.0) != active) continue;
            const bool concrete = group_is_concrete(c, g);
            if (concrete ? !want_concrete : !want_steel) continue;
            const PointRange pts = group_point_range(c, g);
            for (int i = pts.first; i < pts.end(); ++i) {
                const auto k = static_cast<std::size_t>(i);
                const double e = plane_strain(c, c.point_y[k], c.point_z[k]);
                if (concrete) {
                    c.eps1b = std::min(c.eps1b, e);
                    c.eps2b = std::max(c.eps2b, e);
                } else {
                    steel_min = std::min(steel_min, e);
                    c.eps2s = std::max(c.eps2s, e);
                }
            }
        }
    };
    // The first pass covers both kinds, but only the groups whose factor is non-zero.
    scan(true, true, true);
    // steel_min can stay above eps2s only when no steel point was scanned, since both still hold
    // their start values; only then are the switched-off steel groups scanned.
    if (steel_min > c.eps2s) scan(false, false, true);
    // Likewise, eps1b > eps2b holds only when the first pass met no concrete point.
    if (c.eps1b > c.eps2b) scan(false, true, false);

    if (dkz < 50.0) {
        const LimitTargets m =
            limit_targets(dkz, c.eps1b, c.eps2b, c.eps2s, c.concrete_eps_u, c.concrete_eps_d, c.steel_eps_u);
        // Coinciding reference strains give no unique line, so the plane becomes uniform: zero
        // gradients, with all edges at eps0.
        if (std::fabs(m.a - m.b) <= 1.0e-12) {
            c.eps1b = c.eps2b = c.eps2s = c.eps0;
            c.deps_dy = 0.0;
            c.deps_dz = 0.0;
        } else {
            // k and s define the line e -> k * e + s through (a, target_a) and (b, target_b).
            // Example: a = -1, target_a = -3.5, b = 2, target_b = 5 gives k = 2.8333 and s =
            // -0.6667, and then k * a + s = -3.5.
            const double k = (m.target_a - m.target_b) / (m.a - m.b);
            const double s = (m.a * m.target_b - m.b * m.target_a) / (m.a - m.b);
            if (c.trace_level > 0) {
                report_line(output_unit, listed(" dehn12: k................", k));
                report_line(output_unit, listed(" ky,kz.........", c.deps_dy, c.deps_dz));
            }
            c.deps_dy *= k;
            c.deps_dz *= k;
            if (c.trace_level > 0) report_line(output_unit, listed(" ky,kz.........", c.deps_dy, c.deps_dz));
            c.eps0 = s;
            // The edge strains are sent through the same line. Because a is always eps1b, eps1b
            // lands on target_a.
            c.eps1b = k * c.eps1b + s;
            c.eps2b = k * c.eps2b + s;
            c.eps2s = k * c.eps2s + s;
        }
    }

    if (c.trace_level > 1) {
        // Page breaks and the line counter apply only to file output, not to the screen.
        if (output_unit != kScreenUnit) {
            std::int32_t lines = 3;
            page_control(output_unit, lines, c.line_count, c.project_name);
        }
        report_line(output_unit, "");
        print_values(output_unit, "EPS.0  ", "DEPS/DY", "DEPS/DZ", "=", c.eps0, c.deps_dy, c.deps_dz);
        print_values(output_unit, "EPS.1B ", "EPS.2B ", "EPS.2S ", "=", c.eps1b, c.eps2b, c.eps2s);
        if (output_unit != kScreenUnit) c.line_count += 3;
    }

    // Only the z gradient counts here. Example: deps_dz = 0.5 and concrete_height = 0.8 give a
    // bound of 4, so eps0 = 2 yields 1 and eps0 = 5 yields 0.
    fine = std::fabs(c.eps0) < 10.0 * std::fabs(c.deps_dz * c.concrete_height) ? 1 : 0;
}

}  // namespace calc::concrete::kernel
