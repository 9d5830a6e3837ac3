#include "calc/analysis/kernel_messages.h"

#include <ostream>
#include <string>

#include "calc/run/base/entry.h"
#include "common/entry.h"

namespace calc::analysis {

std::string equation_message_line(std::int32_t number, std::int32_t equation, double value) {
    return "#NO" + common::format_i(number, 5) + common::format_i(equation, 5) + common::format_e(value, 16, 8);
}

void report_equation_message(std::int32_t number, std::int32_t equation, double value) {
    const std::string line = equation_message_line(number, equation, value);
    // The listing line is flushed at once: a fatal stop ends the process without unwinding.
    run::base::listing() << line << '\n' << std::flush;
    run::base::write_message_line(line);
    run::base::run_status(number);
}

}  // namespace calc::analysis
