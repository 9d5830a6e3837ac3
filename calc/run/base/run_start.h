#pragma once
// Start of a model conversion or an analysis pass, and the digit texts of chapter keys,
// file names and captions.

#include <cstdint>
#include <string>

namespace calc::run::base {

// Opens the run status protocol (at the first call of the run), takes the current object's
// basic name for the status display and resets the caller's page counter (to 10000000)
// and page texts (to "0000").
void calc_start(std::int32_t& counter, std::string& text1, std::string& text2);

// The current object's basic name, cut to 48 characters and padded with blanks (48 blanks
// when there is none), into the basic-name field.
void get_print_header();

// The 48-character basic-name field shared with the status display.
const std::string& print_header_name();

// Writes `value` as min(|digits|, 5) characters into the start of `text` (which grows when
// shorter): one character 48 + d per decimal digit d, '*' when that code lies outside
// 0..255. With digits < 0 the leading "0" characters become blanks, the last digit stays.
void int_to_digits(std::int32_t value, std::string& text, std::int32_t digits);

}  // namespace calc::run::base
