#pragma once
// Chapter search of the kernel input <id>YYTK.EIN and of the other text inputs of the
// analysis, by unit number (5: the kernel input).

#include <cstdint>
#include <string_view>

#include "common/records.h"

namespace calc::run {

inline constexpr std::int32_t kKernelInputUnit = 5;

// Text inputs by unit number; the caller keeps the reader alive while it is attached.
void attach_text_unit(std::int32_t unit, common::LineReader* reader);
void detach_text_unit(std::int32_t unit);
common::LineReader* text_unit(std::int32_t unit);

// find_block(unit, echo, found, mode, key): positions the input after the key line of a
// chapter. unit > 0 searches from the start of input |unit|, unit < 0 from the current line.
// Only the first eight characters of a line count: mode 100 compares all eight with the
// key, any other mode the first four. A line "SCHLUSS " ends the data as the end of the file
// does; a line "ECHO" switches the echo: `echo` names the listing unit, and while it is
// positive every line read by the search is copied to the listing; "ECHO" negates it.
// found = 1 when found; -1 when not found and mode <= 0 or mode = 100; any other mode makes a
// missing chapter the fatal error 9998 (record " #NO 9998 " + key).
void find_block(std::int32_t unit, std::int32_t& echo, std::int32_t& found, std::int32_t mode, std::string_view key);

// The same on a reader of the caller's.
void find_block(common::LineReader& input, bool from_start, std::int32_t& echo, std::int32_t& found, std::int32_t mode,
                std::string_view key);

}  // namespace calc::run
