/*
 * Evaluates the material stress-strain law and applies it to the section points held in the shared
 * kernel state. law_stress gives the stress of one strain from a LawParams record. sigeps builds
 * that record for each group from the group's line: effective_tensile_strength supplies the
 * tension peak and safe_divisor keeps both peak strains nonzero. It then writes each point's
 * strain and stress into the common results and, when tracing is on, prints them two points per
 * row. sigeps reads the strain plane through plane_strain and the largest concrete strain eps2b
 * from korven_common, so both must be set before it runs.
 */
#include "calc/concrete/kernel/laws.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "calc/concrete/kernel/report.h"

namespace calc::concrete::kernel {

double law_stress(const LawParams& law, double e) {
    if (e < 0.0) {
        const double r = e / law.eps_d;
        // On the compression side eps_d is negative, so r = e/eps_d is positive and reaches 1 at
        // the peak. With exponent 2 and e = eps_d/2, r = 0.5 and the stress is -0.75·beta. Both
        // branches give -beta at r = 1, so the law is continuous there.
        if (r < 1.0) return -law.beta * (1.0 - std::pow(1.0 - r, law.exponent));
        return (e - law.eps_d) * law.slope - law.beta;
    }
    const double r = e / law.eps_z;
    // The tension side mirrors this with eps_z and beta_z; a strain of exactly 0 lands here and
    // gives 0.
    if (r < 1.0) return law.beta_z * (1.0 - std::pow(1.0 - r, law.exponent));
    return (e - law.eps_z) * law.slope + law.beta_z;
}

double effective_tensile_strength(const LineParams& line, bool concrete_like, double max_eps) {
    if (!concrete_like) return line.beta;
    // A concrete-like line with a zero peak strain has no secant; it carries no tension.
    if (std::fabs(line.eps_d) < 1.0e-12) return 0.0;
    // t runs from 1, when max_eps + eps_v equals eps_z, down to 0 at 2 per mille, and is clamped
    // outside that range. With eps_z = 0.1, eps_v = 0 and max_eps = 1.05: rest = 0.95, span = 1.9,
    // t = 0.5. If eps_z is 2 the span vanishes and t becomes a step: 1 while rest is not negative,
    // else 0.
    const double span = 2.0 - line.eps_z;
    const double rest = 2.0 - max_eps - line.eps_v;
    double t = std::fabs(span) < 1.0e-12 ? (rest >= 0.0 ? 1.0 : 0.0) : rest / span;
    t = std::clamp(t, 0.0, 1.0);
    // With eps_d negative, -beta·eps_z/eps_d is the secant strength beta/|eps_d| taken at eps_z.
    // For beta = 20, eps_d = -2 and eps_z = 0.1 that is 1.0, and a t of 0.5 halves it to 0.5.
    return -line.beta * line.eps_z / line.eps_d * t;
}

double safe_divisor(double eps) {
    // Keeps the sign and lifts the magnitude to at least 1e-12, so law_stress can divide by both
    // peak strains; 0 becomes +1e-12.
    const double m = std::max(std::fabs(eps), 1.0e-12);
    return eps < 0.0 ? -m : m;
}

void sigeps(std::int32_t output_unit, std::int32_t input_unit) {
    KorvenCommon& c = korven_common();
    // print is false only for trace level -1. Every output unit other than the screen counts as
    // paged: there blocks are announced and lines counted instead of pausing.
    const bool print = c.trace_level != -1;
    const bool paged = output_unit != kScreenUnit;
    entry_trace(output_unit, "sigeps");
    if (print) {
        announce_block(output_unit, 10);
        report_line(output_unit, "");
        report_line(output_unit, blanks(9) + "MATERIALDEHNUNGEN UND ZG. SPANNUNGEN:");
        count_lines(output_unit, 3);
    }
    std::array<double, kMaxPoints> strain{};
    std::array<double, kMaxPoints> stress{};
    const int groups = std::clamp(c.group_count, 0, kMaxGroups);
    // The group count is clamped to 0..kMaxGroups. Point indices are global, so the strain and
    // stress arrays hold every group's points side by side.
    for (int g = 0; g < groups; ++g) {
        const int line = c.group_line[static_cast<std::size_t>(g)];
        const LineParams p = line_params(c, line);
        const bool concrete = group_is_concrete(c, g);
        LawParams law{p.beta,
                      effective_tensile_strength(p, concrete, c.eps2b),
                      safe_divisor(p.eps_d),
                      safe_divisor(p.eps_z),
                      p.exponent,
                      p.slope};
        const PointRange pts = group_point_range(c, g);
        for (int i = pts.first; i < pts.end(); ++i) {
            const auto k = static_cast<std::size_t>(i);
            // The line's eps_v is added to the plane strain before the law applies;
            // effective_tensile_strength also subtracts eps_v from the 2 per mille limit.
            strain[k] = plane_strain(c, c.point_y[k], c.point_z[k]) + p.eps_v;
            stress[k] = law_stress(law, strain[k]);
            // Results use one-based point numbers: zero-based point i goes to 279 + i for strain
            // and 23 + i for stress.
            c.result_at(279 + i) = strain[k];
            c.result_at(23 + i) = stress[k];
        }
        if (!print) continue;
        const int m = pts.count;
        // Two points per row, rounded up because lround rounds half away from zero: 5 points give
        // 3 rows, the last holding one point.
        const int rows = static_cast<int>(std::lround(m / 2.0));
        if (!paged) {
            report_line(output_unit, "");
            pause_for_return();
        } else {
            announce_block(output_unit, rows + 5);
        }
        report_line(output_unit, "");
        report_line(output_unit, blanks(9) + "GRUPPE" + fmt_i(g + 1, 3) + " SPANNUNGSDEHNUNGSLINIE" + fmt_i(line, 3));
        report_line(output_unit, blanks(9) + "NR" + blanks(9) + "EPS" + blanks(7) + "SIGMA" + blanks(13) + "NR" +
                                     blanks(9) + "EPS" + blanks(7) + "SIGMA");
        for (int i = pts.first; i < pts.end(); i += 2) {
            const auto k = static_cast<std::size_t>(i);
            std::string row = blanks(8) + fmt_i(i + 1, 3) + fmt_f(strain[k], 12, 3) + fmt_f(stress[k], 12, 3);
            if (i + 1 < pts.end())
                row += blanks(12) + fmt_i(i + 2, 3) + fmt_f(strain[k + 1], 12, 3) + fmt_f(stress[k + 1], 12, 3);
            report_line(output_unit, row);
        }
        count_lines(output_unit, rows + 5);
    }
    if (print) {
        report_line(output_unit, "");
        if (!paged) {
            if (input_unit == kScreenUnit) pause_for_return();
        } else {
            // On a paged unit the closing blank line is counted here directly. On the screen the
            // pause above happens only when input also comes from the screen.
            c.line_count += 1;
        }
    }
}

}  // namespace calc::concrete::kernel
