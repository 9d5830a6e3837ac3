/*
 * Searches, fills, copies and skyline column-height updates on the 1-based real and integer
 * indices of a work array. The stride-1 search, the range test and the copy take whole spans
 * checked at once, while the strided loops index item by item. The second copy_vector runs the
 * first on the run's work array.
 */
#include "calc/kernel/vector_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "calc/run/base/entry.h"

namespace calc::kernel {

std::int32_t find_index_back(run::base::WorkArray& wa, std::int32_t start, std::int32_t stride, std::int32_t count,
                             std::int32_t value) {
    // An empty range gives the same result as a miss (-stride, or -1 with stride 1), so callers
    // test only one value.
    if (count <= 0) return -stride;
    if (stride == 1) {
        // The node lists are searched for every member and load case: one checked span, no
        // check per item.
        const std::span<const std::int32_t> list = wa.integers(start, count);
        // The walk from the back returns the last occurrence: for the list 5, 7, 5 and value 5, j
        // = 3 matches first and 2 is returned.
        for (std::int32_t j = count; j >= 1; --j) {
            if (list[static_cast<std::size_t>(j - 1)] == value) return j - 1;
        }
        return -1;
    }
    // The result is an offset from start: with stride 3, a hit at entry j = 2 returns 3.
    for (std::int32_t j = count; j >= 1; --j) {
        if (wa.integer(start + (j - 1) * stride) == value) return (j - 1) * stride;
    }
    return -stride;
}

std::int32_t find_first_nonzero(run::base::WorkArray& wa, std::int32_t start, std::int32_t count, double limit) {
    if (count <= 0) return 0;
    // The comparison is on the absolute value, so with limit 1.0 a value of -2.0 also gives 1.
    for (double v : wa.reals(start, count)) {
        if (std::abs(v) > limit) return 1;
    }
    return 0;
}

void fill_vector(run::base::WorkArray& wa, std::int32_t start, std::int32_t stride, std::int32_t count, double value) {
    for (std::int32_t i = 0; i < count; ++i) wa.real(start + i * stride) = value;
}

void fill_int_column(run::base::WorkArray& wa, std::int32_t start, std::int32_t stride, std::int32_t count,
                     std::int32_t value) {
    if (stride <= 0) return;
    for (std::int32_t i = 0; i < count; ++i) wa.integer(start + i * stride) = value;
}

void copy_vector(run::base::WorkArray& wa, std::int32_t from, std::int32_t to, std::int32_t count) {
    if (from == to || count <= 0) return;
    // Both ranges are checked against the array; memmove copies backwards when `to` lies
    // behind `from`.
    auto source = wa.reals(from, count);
    auto target = wa.reals(to, count);
    std::memmove(target.data(), source.data(), static_cast<std::size_t>(count) * sizeof(double));
}

void column_heights(run::base::WorkArray& wa, std::int32_t mht, std::int32_t n, std::span<const std::int32_t> lm) {
    if (n <= 0) return;
    // Only the first n equation numbers count, and never more than lm holds.
    const auto equations = lm.first(std::min<std::size_t>(static_cast<std::size_t>(n), lm.size()));
    if (equations.empty()) return;
    // m is the lowest equation of the element, the top row its columns reach: for LM = 4, 5, 6,
    // 10, 11, 12, column 12 gets a height of at least 8.
    const std::int32_t m = *std::min_element(equations.begin(), equations.end());
    for (std::int32_t e : equations) {
        std::int32_t& height = wa.integer(mht + e - 1);
        height = std::max(height, e - m);
    }
}

void copy_vector(std::int32_t from, std::int32_t to, std::int32_t count) {
    copy_vector(run::base::work_array(), from, to, count);
}

}  // namespace calc::kernel
