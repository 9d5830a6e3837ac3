#pragma once
// The reinforcement maxima of the beam points, kept for the whole run (run.h): the concrete
// design checks keep per point the largest of six reinforcement values, and the cracked-state
// member step of a later pass of the same run fetches them beam by beam.
//
// Rows are numbered over all beam points of the system; a row's beam ordinal counts the beams
// of the system extract from 0 (-1 for rows without a beam). The rows are allocated (zeroed) at
// the first store or fetch; when that fails the store is switched off for good.

#include <cstdint>
#include <span>

namespace calc::run::base {

enum class PointStoreState : int { not_set_up = 0, set_up = 1, switched_off = -1 };

// init_point_store: only the first call of the process has an effect: it keeps `rows` and
// `width` and builds the beam map from the raw point identifiers (negative at the first and last
// point of a beam). Always 1.
int init_point_store(std::span<const std::int32_t> raw_identifiers, std::int32_t rows, std::int32_t width);

// store_point_maxima: keeps per value the larger of the stored and the given one (a stored
// value that cannot be compared is replaced). A row outside the store changes nothing and gives
// 1; 0 when the store is not set up, switched off or `values` is null.
int store_point_maxima(std::int32_t row, const double* values, std::int32_t count);
// fetch_point_values: min(count, width) values of the row, the rest of `count` 0 (all 0 for a
// row outside); 0 and nothing written when the store is not usable or `out` is null.
int fetch_point_values(std::int32_t row, double* out, std::int32_t count);

// fetch_beam_maxima: copies up to `max_rows` rows of the beam (`per_row` values each, beyond
// the stored width 0) into `out`, sets `copied` and returns the number of points of the beam.
std::int32_t fetch_beam_maxima(std::int32_t beam, std::span<double> out, std::int32_t per_row, std::int32_t max_rows,
                               std::int32_t& copied);

PointStoreState point_store_state();
std::int32_t point_store_width();
// The beam ordinal of a row (-1 outside or without a map).
std::int32_t point_store_beam(std::int32_t row);
// Back to "not set up" in the run in progress (for tests that play several check runs in one).
void reset_point_store();

}  // namespace calc::run::base
