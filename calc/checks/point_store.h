#pragma once
// The reinforcement maxima store as the design checks see it: point indexes relative to the
// current point block of the run's tables (the store counts over all points of the system).

#include <cstdint>

namespace calc::checks {

struct SystemTables;

// store_point_maxima / fetch_point_values: the store's operations for point `index` of the
// current block of `tables`.
int store_point_maxima(const SystemTables& tables, std::int32_t index, const double* values, std::int32_t count);
int fetch_point_values(const SystemTables& tables, std::int32_t index, double* out, std::int32_t count);

}  // namespace calc::checks
