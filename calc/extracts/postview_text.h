#pragma once
// Lines of a postview text file: code page 850, every line ended by CR LF, the first line
// "POSTVIEW 200". Names stand between the bytes 0xAE and 0xAF (« and »); value lines are runs
// of fixed-width items without separators of their own.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/entry.h"

namespace calc::extracts {

// An integer right-aligned in 12 columns.
std::string postview_integer(std::int32_t value);
// A 4-byte real right-aligned in 16 columns: fixed-point with seven decimals when it is 0 or
// when 2^-11 <= |v| < 10^6, else one digit, six decimals, "E", the exponent's sign and three
// exponent digits ("1.000000E-004"). A value too wide for the field fills it with asterisks.
std::string postview_real(float value);
// The same 16 characters written from `out` on; returns the end.
char* put_postview_real(char* out, float value);

class PostviewText {
public:
    PostviewText();  // starts with the line "POSTVIEW 200"
    // The same text handed to `sink` in blocks as it is made (bytes() then holds only the part
    // not yet handed on; flush() hands it on).
    explicit PostviewText(common::TextBuffer::Sink sink);

    // «name»: the bytes of `cp850_name` between « and »; a blank name is written « ».
    PostviewText& name(std::string_view cp850_name);
    // «nnnnn»: the number right-aligned in 5 columns between « and ».
    PostviewText& numbered_name(std::int32_t number);
    // A line of one literal text as it stands (" 0", " 0 0 0 0").
    PostviewText& literal(std::string_view text);

    // Value lines: items are appended to the open line, end_line() closes it.
    PostviewText& integer(std::int32_t value);
    PostviewText& real(float value);
    PostviewText& text(std::string_view value);
    PostviewText& end_line();

    std::string_view bytes() const { return text_.view(); }
    bool flush() { return text_.flush(); }

private:
    common::TextBuffer text_;
};

}  // namespace calc::extracts
