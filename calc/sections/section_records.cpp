/*
 * Implements the section-line interface on the calculation input's RecordReader. Each read calls
 * check afterwards, so a failing read keeps its first error message while later reads still go on.
 */
#include "calc/sections/section_records.h"

#include "common/entry.h"

namespace calc::sections {

std::vector<float> InputSectionRecords::reals(std::size_t count) {
    std::vector<float> values(count, 0.0f);
    reader_.begin_record();
    for (float& value : values) reader_.read(value);
    reader_.end_record();
    check();
    return values;
}

std::int32_t InputSectionRecords::integer() {
    std::int32_t value = 0;
    reader_.read_record(value);
    check();
    return value;
}

ProfileLine InputSectionRecords::profile_line() {
    ProfileLine line;
    reader_.read_record(line.axis_flag, line.name);
    check();
    return line;
}

void InputSectionRecords::check() {
    // Only the first failure is kept; if the reader gives no text, a fixed message stands in its
    // place.
    if (reader_.status() != common::RecordStatus::ok && error_.empty()) {
        error_ = reader_.error().empty() ? std::string("section line cannot be read") : reader_.error();
    }
}

}  // namespace calc::sections
