#pragma once
// Status windows of the calculation.

#include <cstdint>
#include <string_view>

namespace calc::run {

// Sets up, updates or closes the status screen by code (0 analysis screen, 8 design-check
// screen, -8 bring up to date, 999 close and end the graphics server).
void status_window(std::int32_t code);
// The status text (title of the current step), and its text line.
void status_text(std::string_view title);
void status_text_line(std::string_view text);

}  // namespace calc::run
