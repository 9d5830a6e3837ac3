/*
 * Writes a conversion message as a number record with its values, and for the texted kinds also a
 * text record. It then either ends the run through fatal_stop or hands the number to run_status.
 */
#include "calc/run/conversion/conversion_messages.h"

#include <cstdlib>

#include "calc/run/base/entry.h"

namespace calc::run::conversion {

using namespace calc::run::base;

namespace {

[[noreturn]] void stop(std::int32_t number) { fatal_stop(number); }

}  // namespace

void stop_at_limit(std::int32_t number, std::int32_t limit) {
    NumberRecord(number, 5).integer(limit, 10).write();
    stop(number);
}

void stop_conversion(std::int32_t number, std::string_view utf8_text, std::int32_t value1, std::int32_t value2) {
    NumberRecord(number, 5).integer(value1, 10).integer(value2, 10).write();
    write_text_record(utf8_text);
    stop(number);
}

void warn_conversion(std::int32_t number, std::string_view utf8_text, std::int32_t value1, std::int32_t value2) {
    NumberRecord(number, 5).integer(value1, 10).integer(value2, 10).write();
    write_text_record(utf8_text);
    // Unlike the two stops, a warning returns to its caller after run_status.
    run_status(number);
}

}  // namespace calc::run::conversion
