/*
 * Prints the block that frames each kernel computation and fills result slots 1 to 20 in
 * KorvenCommon. auserg sends any selector other than ±2 to the input part and ±2 to the result
 * part. The result part reads the strain plane that the preceding computation left in
 * KorvenCommon. A negative trace level suppresses every printed line, yet all slots are still
 * written. On paged units each part first reserves lines with page_control and afterwards adds
 * what it printed to line_count.
 */
#include "calc/concrete/kernel/result_printer.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "calc/concrete/kernel/direction.h"
#include "calc/concrete/kernel/korven_common.h"
#include "calc/concrete/kernel/laws.h"
#include "calc/concrete/kernel/report.h"

namespace calc::concrete::kernel {
namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

void input_part(KorvenCommon& c, std::int32_t unit, std::int32_t& mode, double n, double my, double mz, double angle) {
    const bool print = c.trace_level >= 0;
    const bool paged = unit != kScreenUnit;
    if (print && paged) {
        // Only the move of line_count to a new page matters here; the adjusted lines value is not
        // used again.
        std::int32_t lines = mode == 4 ? 12 : 10;
        page_control(unit, lines, c.line_count, c.project_name);
    }
    std::string title;
    const char* labels[3] = {"N", "M.Y", "M.Z"};
    double values[3] = {n, my, mz};
    // Modes 1 and -1 print the edge strains and the angle instead of the forces, and -1 shows the
    // steel strain EPS.2S. mode is then set to 1 through the reference, so the caller continues
    // with 1.
    if (std::abs(mode) == 1) {
        title = "SPANNUNGSRESULTIERENDE";
        labels[0] = "EPS.1B";
        labels[1] = mode == 1 ? "EPS.2B" : "EPS.2S";
        labels[2] = "ALF.K";
        values[0] = c.eps1b;
        values[1] = mode == 1 ? c.eps2b : c.eps2s;
        values[2] = angle;
        mode = 1;
    } else {
        title = mode == 2 ? "DEHNUNGSZUSTAND" : mode == 3 ? "SICHERHEITSNACHWEIS" : "BEMESSUNG";
    }
    for (int k = 0; k < 3; ++k) c.result_at(1 + k) = values[k];
    if (!print) return;
    const std::string rule = blanks(9) + std::string(43, '-');
    report_line(unit, "");
    report_line(unit, rule);
    report_line(unit, blanks(9) + title);
    report_line(unit, rule);
    print_values(unit, labels[0], labels[1], labels[2], ":", values[0], values[1], values[2]);
    if (paged) c.line_count += 5;
}

void result_part(KorvenCommon& c, std::int32_t unit, std::int32_t input_unit, std::int32_t mode, std::int32_t selector,
                 double n, double my, double mz, double stiffness, double safety, double mue_percent) {
    const bool print = c.trace_level >= 0;
    const bool paged = unit != kScreenUnit;
    int count = 0;
    // Counts only the lines actually printed, so line_count grows by exactly what appeared.
    const auto line = [&](const std::string& text) {
        if (!print) return;
        report_line(unit, text);
        ++count;
    };
    if (print && paged) {
        std::int32_t lines = (c.trace_level > 0 || mode == 4) ? 6 : 5;
        page_control(unit, lines, c.line_count, c.project_name);
    }
    line("");

    c.result_at(4) = n;
    c.result_at(5) = my;
    c.result_at(6) = mz;
    const bool ultimate = mode == 3 || mode == 4;
    line(format_values(ultimate ? "N.U" : "N", ultimate ? "M.YU" : "M.Y", ultimate ? "M.ZU" : "M.Z", "=", n, my, mz));

    if (mode == 4) {
        const int first = c.first_design_group, last = c.last_design_group;
        // Example: groups 3 to 5 give m = 3 and the label " 3-  5". The label "MUE (%)" selects
        // the group layout of format_values, where value1 = m picks singular or plural.
        const int m = last - first + 1;
        const std::string groups = m == 1 ? fmt_i(first, 7) : fmt_i(first, 2) + "-" + fmt_i(last, 3);
        line(format_values(groups, "FAKTOR", "MUE (%)", "=", m, c.mue, mue_percent));
        c.result_at(19) = c.mue;
        c.result_at(20) = mue_percent;
    }

    const double alfm = safe_atan2(mz, my) * kDegrees;
    const double alfk = safe_atan2(c.deps_dz, c.deps_dy) * kDegrees;
    if (mode == 1) {
        // Mode 1 has no first value, so kNotGiven leaves its pair blank.
        line(format_values("", "ALF.M", "ALF.K", "=", kNotGiven, alfm, alfk));
    } else {
        const double first = mode == 2 ? stiffness : safety;
        line(format_values(mode == 2   ? "DM/DK"
                           : mode == 3 ? "R.U/R"
                                       : "GAMMA",
                           "ALF.M", "ALF.K", "=", first, alfm, alfk));
        c.result_at(7) = first;
    }
    c.result_at(8) = alfm;
    c.result_at(9) = alfk;

    const double alf0 = angwrap(safe_atan2(c.deps_dz, c.deps_dy) - std::numbers::pi / 2.0) * kDegrees;
    // These are the axis intersections of the zero-strain line: eps0 + deps_dy * y = 0 gives y0 =
    // -eps0 / deps_dy. A gradient of at most 1e-4 gives no usable intersection, which prints blank
    // and is stored as 0.
    const bool has_y0 = std::fabs(c.deps_dy) > 1.0e-4;
    const bool has_z0 = std::fabs(c.deps_dz) > 1.0e-4;
    const double y0 = has_y0 ? -c.eps0 / c.deps_dy : 0.0;
    const double z0 = has_z0 ? -c.eps0 / c.deps_dz : 0.0;
    line(format_values("ALF.0", "Y.0", "Z.0", "=", alf0, has_y0 ? y0 : kNotGiven, has_z0 ? z0 : kNotGiven));
    c.result_at(10) = alf0;
    c.result_at(11) = y0;
    c.result_at(12) = z0;

    line(format_values("EPS.0", "DEPS/DY", "DEPS/DZ", "=", c.eps0, c.deps_dy, c.deps_dz));
    line(format_values("EPS.1B", "EPS.2B", "EPS.2SZ", "=", c.eps1b, c.eps2b, c.eps2s));
    const double plane[6] = {c.eps0, c.deps_dy, c.deps_dz, c.eps1b, c.eps2b, c.eps2s};
    for (int k = 0; k < 6; ++k) c.result_at(13 + k) = plane[k];

    if (print && paged) c.line_count += count;
    if (selector == -2) sigeps(unit, input_unit);
    // On the screen with input read from a file, the block ends with an empty line and waits for
    // Return.
    if (print && !paged && input_unit != kScreenUnit) {
        report_line(unit, "");
        pause_for_return();
    }
}

}  // namespace

void auserg(std::int32_t output_unit, std::int32_t input_unit, std::int32_t& mode, std::int32_t selector, double n,
            double my, double mz, double angle_or_stiffness, double reached_safety, double mue_percent) {
    KorvenCommon& c = korven_common();
    entry_trace(output_unit, "auserg");
    if (std::abs(selector) != 2) {
        input_part(c, output_unit, mode, n, my, mz, angle_or_stiffness);
    } else {
        result_part(c, output_unit, input_unit, mode, selector, n, my, mz, angle_or_stiffness, reached_safety,
                    mue_percent);
    }
}

}  // namespace calc::concrete::kernel
