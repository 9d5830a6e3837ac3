#include "platform/kvx/transcript.h"

#include <cstdio>
#include <cstdlib>

#include "common/entry.h"

namespace platform::kvx {

namespace {

struct Transcript {
    std::FILE* file = nullptr;
    bool checked = false;
    FailureHandler handler = nullptr;
};

Transcript& state() {
    static Transcript t;
    return t;
}

}  // namespace

void transcript(std::string_view cp850_line) {
    Transcript& t = state();
    if (!t.checked) {
        t.checked = true;
        const char* name = std::getenv("PLANEFRAME_UI_TRANSCRIPT");
        if (name && *name) t.file = std::fopen(name, "ab");
    }
    if (!t.file) return;
    const std::string utf8 = common::to_utf8(cp850_line, common::CodePage::cp850);
    std::fprintf(t.file, "%s\n", utf8.c_str());
    std::fflush(t.file);
}

void print_line(std::string_view cp850_line) {
    std::fwrite(cp850_line.data(), 1, cp850_line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    transcript("stdout " + std::string(cp850_line));
}

void reset_transcript() {
    Transcript& t = state();
    if (t.file) std::fclose(t.file);
    t.file = nullptr;
    t.checked = false;
}

void set_failure_handler(FailureHandler handler) { state().handler = handler; }

void fail_run(const std::string& reason) {
    transcript("FAIL " + reason);
    std::fprintf(stderr, "%s\n", common::to_utf8(reason, common::CodePage::cp850).c_str());
    std::fflush(stderr);
    if (state().handler) state().handler(reason);
    std::fflush(stdout);
    std::_Exit(3);
}

}  // namespace platform::kvx
