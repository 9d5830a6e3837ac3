#pragma once
// Helpers of the design-check tests: the message boxes a test caused, fatal messages caught as
// exceptions, and small calculation inputs.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "calc/checks/check_run.h"
#include "calc/checks/check_session.h"
#include "calc/checks/messages.h"
#include "common/entry.h"
#include "platform/vemowin/entry.h"
#include "tests/support/scratch_dir.h"

namespace check_fixture {

// What a fatal message of the design checks throws while CaughtFatal is alive.
struct FatalEnd {};

inline void throw_fatal_end() { throw FatalEnd{}; }

// A scratch folder that the test works in, the message boxes shown meanwhile captured in a
// file of it, and fatal messages thrown as FatalEnd. The test is a calculation of its own: its
// session (message files, prefix, postview numbers) and a run of the checks (tables, hooks,
// detail store, caches) are in use while the scratch lives, and go with it.
class CheckScratch {
public:
    CheckScratch() : dir_(true) {
        boxes_ = (dir_.path() / "boxes.txt").string();
        setenv("PLANEFRAME_MESSAGE_BOXES", boxes_.c_str(), 1);
        session_.stop = throw_fatal_end;
    }
    ~CheckScratch() { unsetenv("PLANEFRAME_MESSAGE_BOXES"); }
    const std::filesystem::path& path() const { return dir_.path(); }
    calc::checks::CheckSession& session() { return session_; }
    calc::checks::CheckRun& run() { return *run_; }
    std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }

    // The boxes shown so far, as UTF-8 texts.
    std::vector<std::string> boxes() const {
        std::vector<std::string> all;
        if (!std::filesystem::exists(boxes_)) return all;
        std::string text = testsupport::read_text(boxes_);
        std::size_t start = 0;
        for (std::size_t end; (end = text.find(platform::vemowin::kBoxSeparator, start)) != std::string::npos;
             start = end + 1) {
            all.push_back(common::to_utf8(text.substr(start, end - start), common::CodePage::cp850));
        }
        return all;
    }

private:
    testsupport::ScratchDir dir_;
    std::string boxes_;
    calc::checks::CheckSession session_;
    calc::checks::SessionScope in_use_{session_};
    // Held apart: the run's postview state may throw from its destructor, the scratch may not.
    std::unique_ptr<calc::checks::CheckRun> run_ = std::make_unique<calc::checks::CheckRun>(session_, 0);
};

// A text stream over UTF-8 source text written as the calculation input holds it (code page 850).
inline std::istringstream input(const std::string& utf8) { return std::istringstream(common::cp850(utf8)); }

}  // namespace check_fixture
