/*
 * Keeps a UTF-8 copy of what the user would see and ends runs that cannot go on. print_line and
 * fail_run both write through transcript(). transcript() converts the code page 850 text and
 * flushes after every line, so the file stays complete even when the process ends at once. When
 * the bound session's file yields no stream, lines are dropped.
 */
#include "platform/kvx/transcript.h"

#include <cstdio>
#include <cstdlib>

#include "common/entry.h"

namespace platform::kvx {

struct Transcript::State {
    common::EnvironmentFile file{"PLANEFRAME_UI_TRANSCRIPT"};
    FailureHandler handler = nullptr;
};

Transcript::Transcript() : state_(std::make_unique<State>()) {}
Transcript::~Transcript() = default;

namespace {

Transcript::State& state() { return common::Binding<Transcript>::bound().state(); }

}  // namespace

void transcript(std::string_view cp850_line) {
    std::FILE* file = state().file.file();
    if (!file) return;
    const std::string utf8 = common::to_utf8(cp850_line, common::CodePage::cp850);
    std::fprintf(file, "%s\n", utf8.c_str());
    std::fflush(file);
}

void print_line(std::string_view cp850_line) {
    std::fwrite(cp850_line.data(), 1, cp850_line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    transcript("stdout " + std::string(cp850_line));
}

void set_failure_handler(FailureHandler handler) { state().handler = handler; }

void fail_run(const std::string& reason) {
    // The failure is told even where no transcript is bound.
    const bool bound = common::Binding<Transcript>::any();
    if (bound) transcript("FAIL " + reason);
    std::fprintf(stderr, "%s\n", common::to_utf8(reason, common::CodePage::cp850).c_str());
    std::fflush(stderr);
    // A throwing handler leaves here. One that returns still reaches _Exit(3), which skips
    // destructors and atexit handlers, hence the flushes before it.
    if (bound && state().handler) state().handler(reason);
    std::fflush(stdout);
    std::_Exit(3);
}

}  // namespace platform::kvx
