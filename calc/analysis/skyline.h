#pragma once
// The skyline solver of the analysis: the numerics (calc/solver/skyline.h) and the entry
// points that report what they find through the run status (skyline_report.cpp).

#include <cstdint>
#include <span>

#include "calc/solver/entry.h"

namespace calc::analysis {

// The kernel's entry points, reporting through the run status:
//  - a failed pivot writes "#NO" 3659 with equation and pivot to the listing and the message
//    file and ends the run (error_equation is set first);
//  - a small pivot (kSmallPivotRatio) writes the warning 3661 with equation and pivot;
//  - sky_solve with the support codes FEST: a skipped equation that is not fixed (FEST >= 0)
//    but carries load writes the warning 3660 with equation and load, since that load is
//    dropped. Fixed equations are skipped silently.
// The messages of the first two kinds for a factorisation that factor_skyline has done.
void report_factorisation(const solver::SkylineFactorisation& f);
void sky_decompose(std::span<double> matrix, std::span<const std::int32_t> maxa, std::int32_t neq,
                   std::int32_t& error_equation);

// flag >= 0 factorises first; a negative flag solves with a matrix factorised before.
// v is replaced by the solution unless the factorisation failed.
void sky_solve(std::span<double> matrix, std::span<const std::int32_t> maxa, std::span<double> v, std::int32_t neq,
               std::int32_t flag, std::int32_t& error_equation, std::span<const double> fest = {});

}  // namespace calc::analysis
