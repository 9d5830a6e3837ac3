// The solver's entry points with their messages: the numerics of skyline.cpp report nothing
// themselves; these wrappers turn their findings into "#NO" records and run-status calls.
#include "calc/analysis/kernel_messages.h"
#include "calc/analysis/skyline.h"

namespace calc::analysis {

using namespace calc::solver;

void report_factorisation(const SkylineFactorisation& f) {
    for (const SmallPivot& p : f.small_pivots) {
        report_equation_message(kSmallPivotWarning, p.equation, p.pivot);
    }
    if (f.failed_equation > 0) report_equation_message(kPivotFailure, f.failed_equation, f.failed_pivot);
}

void sky_decompose(std::span<double> matrix, std::span<const std::int32_t> maxa, std::int32_t neq,
                   std::int32_t& error_equation) {
    const SkylineFactorisation f = factor_skyline(matrix, maxa, neq);
    error_equation = f.failed_equation;
    report_factorisation(f);
}

void sky_solve(std::span<double> matrix, std::span<const std::int32_t> maxa, std::span<double> v, std::int32_t neq,
               std::int32_t flag, std::int32_t& error_equation, std::span<const double> fest) {
    if (flag >= 0) {
        sky_decompose(matrix, maxa, neq, error_equation);
        if (error_equation > 0) return;
    }
    if (!fest.empty()) {
        // A factorised diagonal is exactly zero only for a skipped equation (every pivot that
        // passed is above 1e-15). Its load is dropped by the solution: say so unless a support
        // fixes the equation (the equivalent nodal loads of the members always act there).
        for (std::int32_t n = 1; n <= neq; ++n) {
            const auto j = static_cast<std::size_t>(n - 1);
            if (matrix[static_cast<std::size_t>(maxa[j] - 1)] == 0.0 && !(fest[j] < 0.0) && v[j] != 0.0) {
                report_equation_message(kDroppedLoadWarning, n, v[j]);
            }
        }
    }
    sky_reduce(matrix, maxa, v, neq);
    sky_back_substitute(matrix, maxa, v, neq);
}

}  // namespace calc::analysis
