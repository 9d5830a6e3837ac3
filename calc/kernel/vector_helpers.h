#pragma once
// Small vector and table helpers of the analysis on a work array (1-based real and integer
// indices, see calc/run/base/work_array.h).

#include <cstdint>
#include <span>

#include "calc/run/base/entry.h"

namespace calc::kernel {

// Searches the integer items start + (count-1)*stride, ..., start + stride, start from the
// last one backwards for `value`: (j-1)*stride for the first hit from the back (entry j),
// or -stride when none equals it (with stride 1: the 0-based position, or -1).
std::int32_t find_index_back(run::base::WorkArray& wa, std::int32_t start, std::int32_t stride, std::int32_t count,
                             std::int32_t value);

// 1 when one of the `count` reals from `start` on has an absolute value above `limit`.
std::int32_t find_first_nonzero(run::base::WorkArray& wa, std::int32_t start, std::int32_t count, double limit);

// Sets `count` real items start, start + stride, ... to `value` (count <= 0: nothing).
void fill_vector(run::base::WorkArray& wa, std::int32_t start, std::int32_t stride, std::int32_t count, double value);

// Sets `count` integer items start, start + stride, ... to `value` (stride <= 0: nothing).
void fill_int_column(run::base::WorkArray& wa, std::int32_t start, std::int32_t stride, std::int32_t count,
                     std::int32_t value);

// Copies `count` reals from `from` on to `to` on; overlapping ranges are copied correctly.
void copy_vector(run::base::WorkArray& wa, std::int32_t from, std::int32_t to, std::int32_t count);
// The same on the run's work array, for the design checks, which work on it after the pass.
void copy_vector(std::int32_t from, std::int32_t to, std::int32_t count);

// Raises the column height (integer item mht + LM(i) - 1) of every equation LM(i) of one
// element to LM(i) - min(LM) where it is smaller; n <= 0 does nothing. Equation numbers
// are at least 1.
void column_heights(run::base::WorkArray& wa, std::int32_t mht, std::int32_t n, std::span<const std::int32_t> lm);

}  // namespace calc::kernel
