#pragma once
// The transcript of the user-interface layer: one UTF-8 line per thing the user would see
// (sheets with their controls, messages, menus, help keys, status line, started programs)
// and per standard-output line. It is appended to the file PLANEFRAME_UI_TRANSCRIPT names at
// the time of the line.
//
// A transcript belongs to one session (a Transcript), bound by its owner (a TranscriptBinding);
// the calls act on the one bound and fail with std::logic_error when none is.

#include <memory>
#include <string>
#include <string_view>

#include "common/entry.h"

namespace platform::kvx {

class Transcript {
public:
    static constexpr const char* kBoundName = "the transcript";
    Transcript();
    ~Transcript();
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;
    struct State;
    State& state() { return *state_; }

private:
    std::unique_ptr<State> state_;
};

// Binds a transcript to the calls for the binding's lifetime; one at a time.
using TranscriptBinding = common::Binding<Transcript>;

// Appends a line given in code page 850.
void transcript(std::string_view cp850_line);
// A standard-output line of the program: printed and written into the transcript.
void print_line(std::string_view cp850_line);

// How a run of the user-interface layer fails that cannot go on (the script ended while
// the program waits, a failed expectation, a verb that does not fit): the reason goes into
// the transcript and onto standard error, then the handler runs. The default handler ends
// the process with exit code 3; a test may install one that throws (for the transcript bound;
// with none bound the reason only goes to standard error).
using FailureHandler = void (*)(const std::string& reason);
void set_failure_handler(FailureHandler handler);
[[noreturn]] void fail_run(const std::string& reason);

}  // namespace platform::kvx
