#pragma once
// Finding a block of a text file by the first characters of its key line.

#include <string_view>

#include "common/records.h"

namespace common {

// Keys are compared on at most this many characters.
inline constexpr std::size_t keyword_line_key_limit = 100;

// find_keyword_line: rewinds first when `rewind_first` is set, then reads line after line; a
// line matches when it has at least as many characters as the key and begins with it exactly
// (case-sensitive). True with the reader positioned behind the matching line; false at the end
// of the file, and at once for an empty key.
bool find_keyword_line(LineReader& lines, std::string_view key, bool rewind_first);

}  // namespace common
