#include "calc/checks/point_store.h"

#include "calc/checks/check_run.h"
#include "calc/checks/system_tables.h"
#include "calc/concrete/model/check_services.h"
#include "calc/run/base/point_maxima_store.h"

namespace calc::checks {

namespace {

std::int32_t row_of(std::int32_t index) { return system_tables().point_window.first + index; }

std::int32_t engine_point_values(std::int32_t point, double* out, std::int32_t n) {
    return fetch_point_values(point, out, n);
}

}  // namespace

int store_point_maxima(std::int32_t index, const double* values, std::int32_t count) {
    return run::store_point_maxima(row_of(index), values, count);
}

int fetch_point_values(std::int32_t index, double* out, std::int32_t count) {
    return run::fetch_point_values(row_of(index), out, count);
}

void init_point_store(const SystemTables& tables, std::int32_t points, std::int32_t values) {
    run::init_point_store(tables.point_raw, points, values);
    concrete::model::check_services().fetch_point_values = engine_point_values;
}

}  // namespace calc::checks
