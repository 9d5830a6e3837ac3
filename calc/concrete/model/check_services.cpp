/*
 * Each wrapper forwards to one entry of the check_services() table and answers 0, or a null file,
 * when that entry is unset, so the engine also runs when the design checks have set no services.
 */
#include "calc/concrete/model/check_services.h"

namespace calc::concrete::model {

std::int32_t call_point_record_hook(std::int32_t point, PointDesignRecord& out) {
    const auto hook = check_services().read_point_design_record;
    return hook == nullptr ? 0 : hook(point, out);
}

std::int32_t fetch_point_values(std::int32_t point, double* out, std::int32_t n) {
    const auto fetch = check_services().fetch_point_values;
    return fetch == nullptr ? 0 : fetch(point, out, n);
}

std::int32_t point_detail_flags(std::int32_t point) {
    const auto flags = check_services().point_detail_flags;
    return flags == nullptr ? 0 : flags(point);
}

// The table holds the address of the design checks' file variable, not the file itself, so each
// call sees the file they have made current at that moment.
std::FILE* detail_file() {
    std::FILE** file = check_services().detail_file;
    return file == nullptr ? nullptr : *file;
}

std::FILE* print_list_file() {
    std::FILE** file = check_services().print_list_file;
    return file == nullptr ? nullptr : *file;
}

}  // namespace calc::concrete::model
