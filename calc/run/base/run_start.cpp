#include "calc/run/base/run_start.h"

#include <algorithm>
#include <cstdlib>

#include "calc/run/base/run_status.h"
#include "common/entry.h"
#include "platform/kvx/entry.h"

namespace calc::run::base {

namespace {

std::string& basic_name() {
    static std::string name(48, ' ');
    return name;
}

}  // namespace

void calc_start(std::int32_t& counter, std::string& text1, std::string& text2) {
    run_status(kOpenProtocol);
    get_print_header();
    counter = 10000000;
    text1 = "0000";
    text2 = "0000";
}

void get_print_header() {
    const char* name = platform::kvx::CurOb_Basicname_();
    basic_name() = common::pad_text(name ? name : "", 48);
}

const std::string& print_header_name() { return basic_name(); }

void int_to_digits(std::int32_t value, std::string& text, std::int32_t digits) {
    const std::int32_t n = std::min(std::abs(digits), 5);
    if (static_cast<std::int32_t>(text.size()) < n) text.resize(static_cast<std::size_t>(n), ' ');
    std::int32_t power = 1;
    for (std::int32_t k = 1; k < n; ++k) power *= 10;
    for (std::int32_t i = 0; i < n; ++i, power /= 10) {
        const std::int32_t d = value / power;
        // A digit too large for the count (or a negative one) still gives the character 48 + d.
        const std::int32_t code = 48 + d;
        text[static_cast<std::size_t>(i)] = (code < 0 || code > 255) ? '*' : static_cast<char>(code);
        value -= d * power;
    }
    if (digits < 0) {
        // Only the characters written here; the last one stays even when it is "0".
        for (std::int32_t i = 0; i < n - 1 && text[static_cast<std::size_t>(i)] == '0'; ++i)
            text[static_cast<std::size_t>(i)] = ' ';
    }
}

}  // namespace calc::run::base
