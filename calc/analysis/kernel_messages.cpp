#include "calc/analysis/kernel_messages.h"

#include <string>

#include "calc/run/run_status.h"
#include "common/records.h"

namespace calc::analysis {

std::string equation_message_line(std::int32_t number, std::int32_t equation, double value) {
  return "#NO" + common::format_i(number, 5) + common::format_i(equation, 5) +
         common::format_e(value, 16, 8);
}

void report_equation_message(std::int32_t number, std::int32_t equation, double value) {
  const std::string line = equation_message_line(number, equation, value);
  write_listing_line(line);
  run::write_message_line(line);
  run::run_status(number);
}

namespace {
ListingSink& listing_sink() {
  static ListingSink sink = nullptr;
  return sink;
}
}  // namespace

ListingSink set_listing_sink(ListingSink sink) {
  ListingSink previous = listing_sink();
  listing_sink() = sink;
  return previous;
}

void write_listing_line(std::string_view line) {
  if (listing_sink()) listing_sink()(line);
}

}  // namespace calc::analysis
