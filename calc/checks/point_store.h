#pragma once
// The reinforcement maxima store as the design checks see it: point indexes relative to the
// current point block (the process-wide store counts over all points of the system).

#include <cstdint>

namespace calc::checks {

// store_point_maxima / fetch_point_values: the store's operations for point `index` of the
// current block.
int store_point_maxima(std::int32_t index, const double* values, std::int32_t count);
int fetch_point_values(std::int32_t index, double* out, std::int32_t count);

}  // namespace calc::checks
