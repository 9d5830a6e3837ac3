/*
 * Appends each trace line to the file named by PLANEFRAME_RUN_TRACE, which the run in progress
 * looks up once and keeps open.
 */
#include "calc/run/base/run_trace.h"

#include <cstdio>
#include <cstdlib>

#include "calc/run/base/run.h"

namespace calc::run::base {

namespace {

using Trace = Run::Trace;

Trace& trace_state() { return run_in_progress().trace; }

}  // namespace

void run_trace(std::string_view line) {
    Trace& t = trace_state();
    // Looked up once per run; an unset or empty name, or a failed open, drops every later line.
    if (!t.checked) {
        t.checked = true;
        const char* name = std::getenv("PLANEFRAME_RUN_TRACE");
        if (name && *name) t.file = std::fopen(name, "ab");
    }
    if (!t.file) return;
    std::fprintf(t.file, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(t.file);
}

}  // namespace calc::run::base
