/*
 * Keeps a per-run table of rows × width doubles that hold running maxima per point, plus a map
 * from each row to a beam ordinal. `init_point_store` must come first; it fixes the shape and
 * builds the map from the sign flags in `raw`. The rows are allocated at the first store or fetch,
 * and a failed allocation switches the store off for the rest of the run, after which store and
 * fetch return 0. `fetch_beam_maxima` uses the map to copy one beam's rows. `reset_point_store`
 * returns everything to a default-constructed store.
 */
#include "calc/run/base/point_maxima_store.h"

#include <algorithm>
#include <new>
#include <vector>

#include "calc/run/base/run.h"

namespace calc::run::base {

namespace {

using PointMaximaStore = Run::PointMaxima;

PointMaximaStore& store() { return run_in_progress().point_maxima; }

// The first flagged point of a beam opens a new beam, the second one closes it.
void build_beam_map(PointMaximaStore& s, std::span<const std::int32_t> raw) {
    // Rows beyond `raw` stay at -1.
    s.beam_map.assign(static_cast<std::size_t>(s.rows), -1);
    const std::size_t walked = std::min(raw.size(), static_cast<std::size_t>(s.rows));
    std::int32_t ordinal = -1;
    bool inside = false;
    for (std::size_t i = 0; i < walked; ++i) {
        // For example, raw = [5,-1,3,-1,4,-2,-3] gives the map [-1,0,0,0,0,1,1]. A row after a
        // closing flag keeps the last ordinal until the next opening flag.
        if (raw[i] < 0) {
            if (!inside) ++ordinal;
            inside = !inside;
        }
        s.beam_map[i] = ordinal;
    }
}

// The rows, allocated at the first use; false when the store cannot be used.
bool usable_rows() {
    PointMaximaStore& s = store();
    if (s.state != PointStoreState::set_up) return false;
    if (!s.values.empty()) return true;
    try {
        // At least one element, so a zero-size store still counts as allocated and is not retried
        // on each call.
        s.values.assign(static_cast<std::size_t>(std::max<std::int64_t>(std::int64_t{s.rows} * s.width, 1)), 0.0);
    } catch (const std::bad_alloc&) {
        s.state = PointStoreState::switched_off;
        return false;
    }
    return true;
}

double* row_at(std::int32_t row) {
    PointMaximaStore& s = store();
    if (row < 0 || row >= s.rows) return nullptr;
    return s.values.data() + static_cast<std::ptrdiff_t>(row) * s.width;
}

void copy_row(const double* from, double* to, std::int32_t count) {
    const std::int32_t width = store().width;
    // A missing row (null) or columns beyond the width read as zeros.
    for (std::int32_t k = 0; k < count; ++k) to[k] = from != nullptr && k < width ? from[k] : 0.0;
}

}  // namespace

int init_point_store(std::span<const std::int32_t> raw, std::int32_t rows, std::int32_t width) {
    PointMaximaStore& s = store();
    // A second set-up is ignored but still reports success.
    if (s.state != PointStoreState::not_set_up) return 1;
    s.rows = std::max(rows, 0);
    s.width = std::max(width, 0);
    try {
        build_beam_map(s, raw);
        s.has_map = true;
    } catch (const std::bad_alloc&) {
        s.beam_map.clear();
        s.has_map = false;
    }
    s.state = PointStoreState::set_up;
    return 1;
}

int store_point_maxima(std::int32_t row, const double* values, std::int32_t count) {
    if (values == nullptr || !usable_rows()) return 0;
    double* stored = row_at(row);
    // A row out of range stores nothing but still returns 1.
    if (stored == nullptr) return 1;
    // Values beyond the width are ignored.
    const std::int32_t n = std::min(count, store().width);
    for (std::int32_t k = 0; k < n; ++k) {
        // A NaN compares false and is replaced.
        if (!(stored[k] >= values[k])) stored[k] = values[k];
    }
    return 1;
}

int fetch_point_values(std::int32_t row, double* out, std::int32_t count) {
    if (out == nullptr || !usable_rows()) return 0;
    copy_row(row_at(row), out, count);
    return 1;
}

std::int32_t fetch_beam_maxima(std::int32_t beam, std::span<double> out, std::int32_t per_row, std::int32_t max_rows,
                               std::int32_t& copied) {
    copied = 0;
    PointMaximaStore& s = store();
    if (!s.has_map || beam < 0 || out.data() == nullptr || !usable_rows()) return 0;
    per_row = std::max(per_row, 0);
    // Never beyond the caller's buffer.
    const std::int64_t room = per_row > 0 ? static_cast<std::int64_t>(out.size()) / per_row : 0;
    // For example, `out` of 50 doubles with `per_row` 6 gives room 8; with `max_rows` 10 the limit
    // is 8.
    const std::int32_t limit = static_cast<std::int32_t>(std::min<std::int64_t>(std::max(max_rows, 0), room));
    std::int32_t points = 0;
    for (std::int32_t r = 0; r < s.rows; ++r) {
        const std::int32_t ordinal = s.beam_map[static_cast<std::size_t>(r)];
        // Ordinals never decrease along the rows, so the scan can stop after the beam.
        if (ordinal > beam) break;
        if (ordinal != beam) continue;
        ++points;
        // Rows past the limit are still counted, so a return above `copied` tells the caller the
        // output was cut short.
        if (copied >= limit) continue;
        copy_row(row_at(r), out.data() + static_cast<std::ptrdiff_t>(copied) * per_row, per_row);
        ++copied;
    }
    return points;
}

PointStoreState point_store_state() { return store().state; }
std::int32_t point_store_width() { return store().width; }
std::int32_t point_store_beam(std::int32_t row) {
    const PointMaximaStore& s = store();
    if (!s.has_map || row < 0 || row >= s.rows) return -1;
    return s.beam_map[static_cast<std::size_t>(row)];
}
// Replaces the whole store with a default-constructed one.
void reset_point_store() { store() = PointMaximaStore(); }

}  // namespace calc::run::base
