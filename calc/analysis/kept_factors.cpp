#include "calc/analysis/kept_factors.h"

#include <algorithm>
#include <cstring>

namespace calc::analysis {

using namespace calc::solver;

bool KeptFactors::factorise(std::span<double> matrix, std::span<const std::int32_t> maxa, std::int32_t neq,
                            std::int32_t& error_equation) {
    // Bit for bit (a -0 where +0 was kept may leave its sign in the factors), in the same profile.
    const bool kept = !factors_.empty() && factors_.size() == matrix.size() && std::ranges::equal(maxa, maxa_) &&
                      std::memcmp(matrix.data(), assembled_.data(), matrix.size_bytes()) == 0;
    if (kept) {
        std::ranges::copy(factors_, matrix.begin());
        error_equation = 0;
        // The warnings of small pivots belong to every factorisation of this matrix.
        report_factorisation(outcome_);
        return false;
    }
    assembled_.assign(matrix.begin(), matrix.end());
    maxa_.assign(maxa.begin(), maxa.end());
    outcome_ = factor_skyline(matrix, maxa, neq);
    error_equation = outcome_.failed_equation;
    if (error_equation > 0) {
        // Nothing of a matrix that did not factorise is kept (the message ends the run).
        const SkylineFactorisation failed = outcome_;
        clear();
        report_factorisation(failed);
        return true;
    }
    report_factorisation(outcome_);
    factors_.assign(matrix.begin(), matrix.end());
    return true;
}

bool KeptFactors::solve(std::span<double> matrix, std::span<const std::int32_t> maxa, std::span<double> v,
                        std::int32_t neq, std::int32_t& error_equation, std::span<const double> fest) {
    const bool factorised = factorise(matrix, maxa, neq, error_equation);
    if (error_equation > 0) return true;
    sky_solve(matrix, maxa, v, neq, -1, error_equation, fest);
    return factorised;
}

void KeptFactors::clear() {
    assembled_ = {};
    maxa_ = {};
    factors_ = {};
    outcome_ = {};
}

}  // namespace calc::analysis
