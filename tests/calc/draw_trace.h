#pragma once
// The drawing calls of the graphics stand-in, traced to a file of a scratch folder while the
// object lives; the graphics end with it.

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "calc/run/screen/graphics.h"
#include "platform/vemowin/entry.h"
#include "tests/support/scratch_dir.h"

namespace testsupport {

struct DrawTrace {
    ScratchDir dir;
    std::size_t seen = 0;
    // The session bound was made before: it is told that the variable changed.
    DrawTrace() {
        setenv("PLANEFRAME_DRAW_TRACE", (dir / "trace.txt").c_str(), 1);
        platform::vemowin::read_draw_trace_variable();
    }
    ~DrawTrace() {
        calc::run::screen::end_graphics_server();
        unsetenv("PLANEFRAME_DRAW_TRACE");
        platform::vemowin::read_draw_trace_variable();
    }
    DrawTrace(const DrawTrace&) = delete;
    DrawTrace& operator=(const DrawTrace&) = delete;

    std::vector<std::string> all() const {
        std::istringstream in(read_text(dir / "trace.txt"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Calls since the last mark.
    std::vector<std::string> calls() const {
        auto lines = all();
        return std::vector<std::string>(lines.begin() + static_cast<long>(std::min(seen, lines.size())), lines.end());
    }
    void mark() { seen = all().size(); }
};

}  // namespace testsupport
