#pragma once
// The one check of every file a run writes: a stream is complete only when every write reached
// the file and it closed. A file that is not complete stops the run with 9933 naming it (the
// run frame's files) or with the design checks' own fatal message; it never ends in success.

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace calc::run {

inline constexpr std::int32_t kOutputNotWritten = 9933;

// Flushes and closes `file` (nothing for null): true when every write reached the file, also
// one still in the stream's buffer, and the close succeeded.
bool close_output(std::FILE* file);

// The message record 9933 with the file's name and the text, then the fatal stop 9933.
[[noreturn]] void stop_output_not_written(std::string_view file);

}  // namespace calc::run
