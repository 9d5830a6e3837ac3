#pragma once
// The run trace: when the environment variable PLANEFRAME_RUN_TRACE names a file, every step of
// the run frame (allocation, conversion, analyses, status windows, design-check steps, the end
// of the run) is appended to it as one line.

#include <string_view>

namespace calc::run::base {

// One line of the run trace (nothing when PLANEFRAME_RUN_TRACE is not set).
void run_trace(std::string_view line);

}  // namespace calc::run::base
