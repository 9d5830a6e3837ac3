#pragma once
// The drawing calls of the user-interface layer, traced to a file of a scratch folder while
// the object lives.

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/vemowin/entry.h"
#include "tests/support/scratch_dir.h"

namespace editortest {

struct EditorDrawTrace {
    testsupport::ScratchDir dir;
    // The session bound was made before: it is told that the variable changed.
    EditorDrawTrace() {
        setenv("PLANEFRAME_DRAW_TRACE", (dir / "trace.txt").c_str(), 1);
        platform::vemowin::read_draw_trace_variable();
    }
    ~EditorDrawTrace() {
        unsetenv("PLANEFRAME_DRAW_TRACE");
        platform::vemowin::read_draw_trace_variable();
    }
    EditorDrawTrace(const EditorDrawTrace&) = delete;
    EditorDrawTrace& operator=(const EditorDrawTrace&) = delete;

    std::vector<std::string> calls() const {
        std::istringstream in(testsupport::read_text(dir / "trace.txt"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    bool has(const std::string& line) const {
        const auto all = calls();
        return std::find(all.begin(), all.end(), line) != all.end();
    }
};

}  // namespace editortest
