#pragma once
// The transcript of the user-interface layer: one UTF-8 line per thing the user would see
// (sheets with their controls, messages, menus, help keys, status line, started programs)
// and per standard-output line. It goes to the file named by PLANEFRAME_UI_TRANSCRIPT.

#include <string>
#include <string_view>

namespace platform::kvx {

// Appends a line given in code page 850.
void transcript(std::string_view cp850_line);
// A standard-output line of the program: printed and written into the transcript.
void print_line(std::string_view cp850_line);
// Forgets the open transcript (tests), so the next line opens the file again.
void reset_transcript();

// How a run of the user-interface layer fails that cannot go on (the script ended while
// the program waits, a failed expectation, a verb that does not fit): the reason goes into
// the transcript and onto standard error, then the handler runs. The default handler ends
// the process with exit code 3; a test may install one that throws.
using FailureHandler = void (*)(const std::string& reason);
void set_failure_handler(FailureHandler handler);
[[noreturn]] void fail_run(const std::string& reason);

}  // namespace platform::kvx
