#pragma once
// Small numerical helpers of the concrete engine's design computations.

#include <cstdint>
#include <span>

namespace calc::concrete::kernel {

// Index of the largest (want_max != 0) or smallest value; the first of equal extremes wins;
// a count of 1 or less gives 0.
std::int32_t index_of_extreme(std::int32_t count, const double* values, std::int32_t want_max);

// Fills index with 0 .. count − 1 ordered so that the values it points to ascend.
void sort_index(const double* values, std::int32_t* index, std::int32_t count);

// x rounded half away from zero to n decimals (n may be negative).
double round_decimals(double x, std::int32_t n);

using RootFunction = double (*)(double x, void* context);

// Statuses of find_root besides the iteration count (>= 1) of a converged search.
enum RootStatus : std::int32_t {
    kRootBracketTooNarrow = -1,  // the bracket narrowed below the tolerance first (x returned)
    kRootIterationLimit = -2,    // max_iterations passed (0 returned)
    kRootNoSignChange = -3,      // f(a) and f(b) have the same sign (0 returned)
};

// Root of f in [a, b] by bisection, secant and inverse quadratic steps. status > 0: |f(x)| <=
// f_tolerance after `status` iterations; status <= 0: no usable root (see RootStatus).
double find_root(double a, double b, RootFunction f, std::int32_t max_iterations, double x_tolerance,
                 double f_tolerance, void* context, std::int32_t& status);

}  // namespace calc::concrete::kernel
