/*
 * Turns a point index of the current block into a row over all points of the system and hands the
 * store's calls to run::base, returning their results unchanged; init_point_store sizes the store
 * from the whole raw point table.
 */
#include "calc/checks/point_store.h"

#include "calc/checks/system_tables.h"
#include "calc/run/base/entry.h"

namespace calc::checks {

namespace {

// With point_window.first = 200, index 5 of the block becomes row 205.
std::int32_t row_of(const SystemTables& tables, std::int32_t index) { return tables.point_window.first + index; }

}  // namespace

int store_point_maxima(const SystemTables& tables, std::int32_t index, const double* values, std::int32_t count) {
    return run::base::store_point_maxima(row_of(tables, index), values, count);
}

int fetch_point_values(const SystemTables& tables, std::int32_t index, double* out, std::int32_t count) {
    return run::base::fetch_point_values(row_of(tables, index), out, count);
}

void init_point_store(const SystemTables& tables, std::int32_t points, std::int32_t values) {
    run::base::init_point_store(tables.point_raw, points, values);
}

}  // namespace calc::checks
