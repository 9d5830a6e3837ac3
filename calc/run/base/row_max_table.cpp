/*
 * Keeps the row-maximum table in the Run of the run in progress, so each run has its own table,
 * which ends with the run. rowmax_define only records the size. The first merge or read obtains
 * and zeroes the storage through storage_ready. If that request fails, the state becomes
 * no_storage, and merges and reads are refused until the next define. rowmax_get_first is built on
 * rowmax_get_row with a count of one.
 */
#include "calc/run/base/row_max_table.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>

#include "calc/run/base/run.h"

namespace calc::run::base {

namespace {

using RowMaxTable = Run::RowMaxima;

RowMaxTable& table() { return run_in_progress().row_maxima; }

// Obtains the storage (rows x columns values, at least one, all 0.0) when it is missing.
bool storage_ready(RowMaxTable& t) {
    if (t.state != RowMaxState::defined) return false;
    if (t.data) return true;
    // Negative sizes count as 0, and an empty table still gets one element: rows 0 and columns 5
    // give a count of 1.
    const std::int64_t count =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(std::max(t.rows, 0)) * std::max(t.columns, 0));
    // Storage is skipped when a refusal is set or the count does not fit in int32, and the table
    // then ends in no_storage.
    if (!t.refuse_storage && count <= std::numeric_limits<std::int32_t>::max()) {
        t.data.reset(new (std::nothrow) float[static_cast<std::size_t>(count)]);
    }
    if (!t.data) {
        t.state = RowMaxState::no_storage;
        return false;
    }
    std::fill_n(t.data.get(), count, 0.0f);
    return true;
}

bool inside(const RowMaxTable& t, std::int32_t row) { return row >= 0 && row < t.rows; }

}  // namespace

void rowmax_release() {
    RowMaxTable& t = table();
    t.data.reset();
    t.rows = 0;
    t.columns = 0;
    t.state = RowMaxState::undefined;
}

void rowmax_define(std::int32_t rows, std::int32_t columns) {
    rowmax_release();
    RowMaxTable& t = table();
    t.columns = columns;
    t.rows = rows;
    t.state = RowMaxState::defined;
}

std::int32_t rowmax_merge_row(std::int32_t row, const float* values, std::int32_t count) {
    RowMaxTable& t = table();
    if (t.state != RowMaxState::defined || values == nullptr || !storage_ready(t)) return 0;
    if (!inside(t, row)) return 1;
    float* element = t.data.get() + static_cast<std::int64_t>(row) * t.columns;
    for (std::int32_t c = 0; c < std::min(t.columns, count); ++c) {
        if (!(element[c] >= values[c])) element[c] = values[c];
    }
    return 1;
}

std::int32_t rowmax_get_row(std::int32_t row, float* out, std::int32_t count) {
    RowMaxTable& t = table();
    if (t.state != RowMaxState::defined || out == nullptr || !storage_ready(t)) return 0;
    std::int32_t copied = 0;
    if (inside(t, row)) {
        // A negative count copies nothing, and the zeroing loop below does not run.
        copied = std::max(0, std::min(t.columns, count));
        std::copy_n(t.data.get() + static_cast<std::int64_t>(row) * t.columns, copied, out);
    }
    for (std::int32_t c = copied; c < count; ++c) out[c] = 0.0f;
    return 1;
}

std::int32_t rowmax_get_first(std::int32_t row) {
    float first = 0.0f;
    if (rowmax_get_row(row, &first, 1) != 1) return row + 1;
    // Truncation towards zero; values beyond the integer range (or NaN) saturate to 0 or the
    // nearest bound instead of overflowing.
    if (std::isnan(first)) return 0;
    // Example: -2.7 gives -2 and 3.9 gives 3.
    const double v = std::trunc(static_cast<double>(first));
    if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

RowMaxState rowmax_state() { return table().state; }

void rowmax_refuse_storage(bool refuse) { table().refuse_storage = refuse; }

}  // namespace calc::run::base
