#include "calc/extracts/postview_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/codepage.h"

namespace calc::extracts {

namespace {

// « and » in code page 850 (0xAE, 0xAF).
const std::string& open_name() {
    static const std::string bytes = common::cp850("«");
    return bytes;
}
const std::string& close_name() {
    static const std::string bytes = common::cp850("»");
    return bytes;
}
constexpr std::string_view kLineEnd = "\r\n";

std::string right_aligned(std::string item, std::size_t width) {
    if (item.size() > width) return std::string(width, '*');
    return std::string(width - item.size(), ' ') + item;
}

}  // namespace

std::string postview_integer(std::int32_t value) { return right_aligned(std::to_string(value), 12); }

std::string postview_real(float value) {
    const double v = value;
    char buffer[64];
    const double magnitude = std::fabs(v);
    if (v == 0.0) return right_aligned("0.0000000", 16);  // also for -0.0
    if (magnitude >= std::ldexp(1.0, -11) && magnitude < 1.0e6) {
        // to_chars with a precision prints as "%.7f" does (the system file has one per value).
        const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 7);
        return right_aligned(std::string(buffer, end.ptr), 16);
    }
    if (!std::isfinite(v)) return std::string(16, '*');
    // The C layout has at least two exponent digits; the file has exactly three.
    std::snprintf(buffer, sizeof buffer, "%.6E", v);
    std::string item(buffer);
    const std::size_t e = item.find('E');
    const int exponent = std::atoi(item.c_str() + e + 1);
    std::snprintf(buffer, sizeof buffer, "%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return right_aligned(item.substr(0, e + 1) + buffer, 16);
}

PostviewText::PostviewText() { literal("POSTVIEW 200"); }

PostviewText& PostviewText::name(std::string_view cp850_name) {
    text_ += open_name();
    text_ += cp850_name.empty() ? std::string_view(" ") : cp850_name;
    text_ += close_name();
    return end_line();
}

PostviewText& PostviewText::numbered_name(std::int32_t number) {
    text_ += open_name();
    text_ += right_aligned(std::to_string(number), 5);
    text_ += close_name();
    return end_line();
}

PostviewText& PostviewText::literal(std::string_view text) {
    text_ += text;
    return end_line();
}

PostviewText& PostviewText::integer(std::int32_t value) {
    text_ += postview_integer(value);
    return *this;
}

PostviewText& PostviewText::real(float value) {
    text_ += postview_real(value);
    return *this;
}

PostviewText& PostviewText::text(std::string_view value) {
    text_ += value;
    return *this;
}

PostviewText& PostviewText::end_line() {
    text_ += kLineEnd;
    return *this;
}

}  // namespace calc::extracts
