/*
 * Implements the kernel's entries on the storage of the run in progress. korven_open records the
 * output unit and trace level and opens the files through einaus; korven_close closes them.
 * korven_compute checks a request, resets eps2b, mue and the results, prints the input with auserg
 * and runs one kernel routine (spareq, dehnzu, sicher or bemess). It prints that routine's result
 * only when the error word is still 0. The error word lives in the KernelRun, is reset by open,
 * close and each computation, and is read back by korven_error_word.
 */
#include "calc/concrete/kernel/entries.h"

#include <cstdio>
#include <string>

#include "calc/concrete/kernel/design.h"
#include "calc/concrete/kernel/korven_common.h"
#include "calc/concrete/kernel/report.h"
#include "calc/concrete/kernel/result_printer.h"
#include "calc/concrete/kernel/resultants.h"
#include "calc/concrete/kernel/safety.h"
#include "calc/concrete/kernel/strain_state.h"
#include "common/entry.h"

namespace calc::concrete::kernel {
namespace {

// The entries' error word of the kernel's run: set by the file routine and by the kernel
// routine of a computation.
std::int32_t& run_error_word() { return kernel_run_in_progress().error_word; }

// The start value of eps0 given to dehnzu for the strain-state search, with both gradients 0.
constexpr double kStartEps0 = -0.03;

// Reads control[0] and control[1] only; korven_compute checks the size before it calls this.
// Accepts a detail switch of 0 or 1 and a trace level from −1 to 3.
bool valid_switches(std::span<const std::int32_t> control) {
    return (control[0] == 0 || control[0] == 1) && control[1] >= -1 && control[1] <= 3;
}

// The refusal of a design range that holds a group of concrete or a polygon; on standard
// output, as the kernel always reported input errors of the design.
void report_not_a_design_group(int group) {
    // The lines are converted with common::cp850 and written as raw bytes to stdout, not to the
    // kernel's output unit.
    const std::string lines[] = {
        "",
        " *** Eingabefehler: Querschnittsgruppe " + fmt_i(group, 2) + " ist keine Bemessungsgruppe !! ***",
        " *(d.h. keine Gruppe punktfoermiger Einzelflaechen aus zugfestem Material)*",
        " " + std::string(74, '*'),
    };
    for (const auto& l : lines) {
        const std::string bytes = common::cp850(l);
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        std::fputc('\n', stdout);
    }
    std::fflush(stdout);
}

void clear_computation_results(KorvenCommon& c) {
    // Results 21 and 22 survive from one computation to the next; every other result is zeroed.
    for (int k = 1; k <= kResultCount; ++k)
        if (k != 21 && k != 22) c.result_at(k) = 0.0;
}

}  // namespace

std::int32_t korven_error_word() { return run_error_word(); }

std::int32_t korven_open(std::string_view input_name, std::string_view output_name, std::string_view project_name,
                         std::int32_t unit) {
    KorvenCommon& c = korven_common();
    c.output_unit = unit;
    run_error_word() = 0;
    // A negative unit sets trace level −1, which silences the kernel's reports and skips opening
    // files. Without an output name no file is opened either, and the error word stays 0.
    if (unit < 0) {
        c.trace_level = -1;
    } else {
        c.trace_level = 0;
        if (!output_name.empty()) {
            c.input_name = kernel_text(input_name);
            c.output_name = kernel_text(output_name);
            einaus(c.output_unit, c.input_unit, 1, run_error_word());
        }
    }
    if (run_error_word() != 0) return 1;
    c.project_name = kernel_text(project_name);
    c.line_count = 0;
    return 0;
}

std::int32_t korven_close() {
    KorvenCommon& c = korven_common();
    // A negative unit opened nothing, so there is nothing to close and the error word is left as
    // it was.
    if (c.output_unit < 0) return 0;
    run_error_word() = 0;
    if (c.trace_level > -1 && c.output_unit != kScreenUnit) announce_block(c.output_unit, 5);
    einaus(c.output_unit, c.input_unit, 3, run_error_word());
    return 0;
}

std::int32_t korven_compute(std::int32_t& mode, std::span<const double> values, std::span<const std::int32_t> control,
                            std::span<double> result) {
    KorvenCommon& c = korven_common();
    // The request must carry what its mode reads; a short array is refused like a bad word.
    if (control.size() < 2 || result.size() < static_cast<std::size_t>(kResultCount)) return 1;
    const std::int32_t detail = control[0];
    // The trace level is stored before the mode check, so a refused request still changes it.
    c.trace_level = control[1];
    if (mode < kModeResultants || mode > kModeDesign) return 1;
    const std::size_t values_needed = mode == kModeDesign ? 6 : 3;
    // Mode 1 also reads control[2]; mode 4 reads control[2] and control[3].
    const std::size_t control_needed = mode == kModeDesign ? 4 : mode == kModeResultants ? 3 : 2;
    if (values.size() < values_needed || control.size() < control_needed) return 1;

    c.eps2b = kNotGiven;
    // With mue = 1, group_contribution_factor leaves the design groups at their own factor outside
    // a design.
    c.mue = 1.0;
    double angle = 0.0;
    double safety = 0.0;
    run_error_word() = 0;
    clear_computation_results(c);

    const std::int32_t unit = c.output_unit;
    // Detail 0 gives selector 2 and detail 1 gives −2.
    const std::int32_t result_selector = 2 - 4 * detail;
    double n = values[0], my = values[1], mz = values[2];

    switch (mode) {
        case kModeResultants: {
            if (!(control[2] == 1 || control[2] == 2) || !valid_switches(control)) return 1;
            angle = values[0];
            c.eps1b = values[1];
            c.eps2s = values[2];
            // mode is in-out: the caller gets back 1 for fibre 2 on the concrete or −1 for fibre 2
            // on the steel, and auserg receives that value.
            mode = control[2] == 1 ? 1 : -1;
            if (control[2] == 1) c.eps2b = c.eps2s;
            auserg(unit, c.input_unit, mode, 1, 0.0, 0.0, 0.0, angle, safety, 0.0);
            // In this mode the forces read above were angle and strains, so they are cleared
            // before spareq fills them.
            n = my = mz = 0.0;
            spareq(unit, 1, angle, kNoLimitState, n, my, mz, run_error_word());
            if (run_error_word() == 0) auserg(unit, c.input_unit, mode, result_selector, n, my, mz, angle, safety, 0.0);
            break;
        }
        case kModeStrainState: {
            if (!valid_switches(control)) return 1;
            auserg(unit, c.input_unit, mode, 1, n, my, mz, angle, safety, 0.0);
            double stiffness = 0.0;
            dehnzu(unit, n, my, mz, kStartEps0, 0.0, 0.0, stiffness, run_error_word());
            // The stiffness found by dehnzu is printed in the place of the angle.
            if (run_error_word() == 0)
                auserg(unit, c.input_unit, mode, result_selector, n, my, mz, stiffness, safety, 0.0);
            break;
        }
        case kModeSafety: {
            if (!valid_switches(control)) return 1;
            auserg(unit, c.input_unit, mode, 1, n, my, mz, angle, safety, 0.0);
            sicher(unit, 0.0, kNoLimitState, n, my, mz, safety, run_error_word());
            if (run_error_word() == 0) auserg(unit, c.input_unit, mode, result_selector, n, my, mz, angle, safety, 0.0);
            break;
        }
        default: {
            const std::int32_t first = control[2], last = control[3];
            // The design range is 1-based and must lie within the section's groups.
            if (!valid_switches(control) || first < 1 || first > last || last > c.group_count) return 1;
            c.first_design_group = first;
            c.last_design_group = last;
            for (int g = first; g <= last; ++g) {
                const auto slot = static_cast<std::size_t>(g - 1);
                // Every group in the range must be a point group whose line is not concrete-like;
                // one bad group refuses the whole request.
                if (group_is_concrete(c, g - 1) || c.group_kind[slot] == kPolygonGroup) {
                    if (c.trace_level != -1) report_not_a_design_group(g);
                    return 1;
                }
            }
            double a0 = 0.0;
            // a0 sums area × factor over every flagged group, not only those in the range. For
            // example a flag on groups of 0.001 m² × 2 and 0.0005 m² × 1 gives 0.0025.
            for (int g = 0; g < std::min<int>(c.group_count, kMaxGroups); ++g) {
                const auto slot = static_cast<std::size_t>(g);
                if (c.design_flag[slot] != 0) a0 += c.group_area[slot] * c.group_factor[slot];
            }
            // safety goes in as the required factor, and bemess replaces it with the factor it
            // reached.
            safety = values[3];
            const double minmue = values[4], maxmue = values[5];
            double mue_percent = 0.0;
            auserg(unit, c.input_unit, mode, 1, n, my, mz, angle, safety, 0.0);
            bemess(unit, a0, n, my, mz, minmue, maxmue, mue_percent, safety, run_error_word());
            if (run_error_word() == 0)
                auserg(unit, c.input_unit, mode, result_selector, n, my, mz, angle, safety, mue_percent);
            break;
        }
    }

    // The results are copied even when the kernel routine failed; that failure stays only in the
    // error word.
    std::copy(c.result.begin(), c.result.end(), result.begin());
    return 0;
}

}  // namespace calc::concrete::kernel
