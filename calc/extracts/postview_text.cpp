/*
 * Writes postview text files: the constructors open with the line "POSTVIEW 200", name lines wrap
 * code-page-850 text in « and », and value items of fixed width go onto the open line until
 * end_line appends CR LF. Reals are 16 columns wide, in fixed-point form within a middle range of
 * magnitudes and in scientific form with a three-digit exponent outside it. Output goes to an
 * internal TextBuffer, which can hand its blocks to a sink as they fill.
 */
#include "calc/extracts/postview_text.h"

#include <utility>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/entry.h"

namespace calc::extracts {

namespace {

// « and » in code page 850 (0xAE, 0xAF).
const std::string& open_name() {
    // The conversion runs once; the function-local static keeps its bytes for every later call.
    static const std::string bytes = common::cp850("«");
    return bytes;
}
const std::string& close_name() {
    static const std::string bytes = common::cp850("»");
    return bytes;
}
constexpr std::string_view kLineEnd = "\r\n";

std::string right_aligned(std::string item, std::size_t width) {
    // An item that is too wide fills the field with asterisks, so 123456 in 5 columns becomes
    // "*****".
    if (item.size() > width) return std::string(width, '*');
    return std::string(width - item.size(), ' ') + item;
}

constexpr int kIntegerWidth = 12;
constexpr int kRealWidth = 16;

// `item` (at most 16 characters) right-aligned in the 16 columns of a real.
char* put_real_item(char* out, std::string_view item) { return common::put_right(out, item, kRealWidth); }

}  // namespace

char* put_postview_real(char* out, float value) {
    const double v = value;
    const double magnitude = std::fabs(v);
    // Both signs of zero compare equal to 0.0, so -0.0 also prints unsigned. A non-finite value
    // becomes 16 asterisks.
    if (v == 0.0) return put_real_item(out, "0.0000000");  // also for -0.0
    if (!std::isfinite(v)) return std::fill_n(out, kRealWidth, '*');
    char buffer[64];
    // The fixed range runs from 2^-11 (0.00048828125) up to just below 10^6; there 1.5 prints as
    // "1.5000000", right-aligned.
    if (magnitude >= std::ldexp(1.0, -11) && magnitude < 1.0e6) {
        // "%.7f" (the system file has one per value).
        const std::to_chars_result end = common::to_chars_fixed(buffer, buffer + sizeof buffer, v, 7);
        return put_real_item(out, std::string_view(buffer, static_cast<std::size_t>(end.ptr - buffer)));
    }
    // "%.6E" with exactly three exponent digits (the C layout has at least two).
    const std::to_chars_result end = common::to_chars_scientific(buffer, buffer + sizeof buffer, v, 6);
    // to_chars writes e.g. "1.000000e-04". The digits after the exponent sign (e + 2) are read as
    // a number, the 'e' becomes 'E', the sign stays, and three digits are rewritten in their
    // place, giving "1.000000E-004".
    char* e = std::find(buffer, end.ptr, 'e');
    int exponent = 0;
    for (const char* d = e + 2; d < end.ptr; ++d) exponent = 10 * exponent + (*d - '0');
    *e = 'E';
    char* p = e + 2;
    *p++ = static_cast<char>('0' + exponent / 100);
    *p++ = static_cast<char>('0' + exponent / 10 % 10);
    *p++ = static_cast<char>('0' + exponent % 10);
    return put_real_item(out, std::string_view(buffer, static_cast<std::size_t>(p - buffer)));
}

// The integer field is 12 columns wide.
std::string postview_integer(std::int32_t value) { return common::format_i(value, kIntegerWidth); }

std::string postview_real(float value) {
    std::string item(kRealWidth, ' ');
    put_postview_real(item.data(), value);
    return item;
}

PostviewText::PostviewText() { literal("POSTVIEW 200"); }

// The sink variant writes the same header line, but the sink receives the text in blocks.
PostviewText::PostviewText(common::TextBuffer::Sink sink) : text_(std::move(sink)) { literal("POSTVIEW 200"); }

PostviewText& PostviewText::name(std::string_view cp850_name) {
    // An empty name is written as one blank between the guillemets.
    text_.text(open_name()).text(cp850_name.empty() ? std::string_view(" ") : cp850_name).text(close_name());
    return end_line();
}

PostviewText& PostviewText::numbered_name(std::int32_t number) {
    text_.text(open_name()).text(right_aligned(std::to_string(number), 5)).text(close_name());
    return end_line();
}

PostviewText& PostviewText::literal(std::string_view text) {
    text_.text(text);
    return end_line();
}

PostviewText& PostviewText::integer(std::int32_t value) {
    text_.field_i(value, kIntegerWidth);
    return *this;
}

PostviewText& PostviewText::real(float value) {
    // The 16 columns are reserved in the buffer, filled in place, and committed at the returned
    // end.
    text_.commit(put_postview_real(text_.reserve(kRealWidth), value));
    return *this;
}

PostviewText& PostviewText::text(std::string_view value) {
    text_.text(value);
    return *this;
}

PostviewText& PostviewText::end_line() {
    text_.text(kLineEnd);
    return *this;
}

}  // namespace calc::extracts
