#pragma once
// A headless session of the load model's sheets: a script of user actions in, the transcript
// of what the user saw out; a failed script throws.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/kvx/entry.h"
#include "platform/vemowin/entry.h"
#include "tests/support/scratch_dir.h"

namespace loadstest {

class SheetSession {
public:
    SheetSession() {
        platform::kvx::set_failure_handler([](const std::string& reason) { throw std::runtime_error(reason); });
        platform::vemowin::_NPIXEL_X = 1024, platform::vemowin::_NPIXEL_Y = 768;
        setenv("PLANEFRAME_UI_TRANSCRIPT", (dir_ / "transcript.txt").c_str(), 1);
    }
    ~SheetSession() {
        unsetenv("PLANEFRAME_UI_TRANSCRIPT");
        platform::kvx::set_failure_handler(nullptr);
        while (platform::vemowin::Prop_Sheet_Depth_() > 0) platform::vemowin::Undefine_Prop_Sheet_();
        platform::vemowin::load_script("");
    }
    void script(const std::string& utf8) { platform::vemowin::load_script(utf8); }
    // The transcript so far, one UTF-8 line each.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        // Nothing shown yet: no transcript.
        if (!std::filesystem::exists(dir_ / "transcript.txt")) return out;
        std::string text = testsupport::read_text(dir_ / "transcript.txt");
        for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
            end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            out.push_back(text.substr(at, end - at));
        }
        return out;
    }
    // The transcript lines that begin with the text.
    std::vector<std::string> starting(const std::string& start) const {
        std::vector<std::string> out;
        for (const std::string& l : lines())
            if (l.rfind(start, 0) == 0) out.push_back(l);
        return out;
    }

private:
    testsupport::ScratchDir dir_;
};

}  // namespace loadstest
