// The row-maximum table: rows x columns of 4-byte reals in which every element keeps the
// largest value ever merged into it. One table for the process, in heap storage of its own:
// the model conversion defines it once per pass (one row per member, rows counted from 0)
// and merges the section values; the analysis and the result writers read rows back.
//
// Storage is obtained on the first merge or read after a definition. Refusals are visible only
// in the results: 0 from merge and get, row + 1 from get_first.
#pragma once

#include <cstdint>

namespace calc::run::base {

enum class RowMaxState : std::int32_t { undefined = 0, defined = 1, no_storage = -1 };

// Releases an existing table, records the size and marks the table defined; obtains nothing.
void rowmax_define(std::int32_t rows, std::int32_t columns);

// Element-wise maximum of count values into the row: an element takes the value unless it is
// already greater than or equal to it (a NaN element is replaced). A row outside the table
// changes nothing. 1 done, 0 refused (not defined, no values, no storage).
std::int32_t rowmax_merge_row(std::int32_t row, const float* values, std::int32_t count);

// Copies the first min(columns, count) values of the row into out and zeros the rest of the
// count positions; a row outside the table gives count zeros. 1 done, 0 refused.
std::int32_t rowmax_get_row(std::int32_t row, float* out, std::int32_t count);

// The first value of the row truncated towards zero (0 for a row outside the table), or
// row + 1 when the table cannot be read.
std::int32_t rowmax_get_first(std::int32_t row);

RowMaxState rowmax_state();

// Releases the storage and clears the size and the state (process end, tests).
void rowmax_release();

// Test hook: every later storage request fails until cleared.
void rowmax_refuse_storage(bool refuse);

}  // namespace calc::run::base
