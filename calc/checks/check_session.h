#pragma once
// What the design checks keep from one run to the next of the same calculation: the run
// prefix, the message files nw.erf and nw.rti once the first message has created them, and the
// counters of the numbered postview files. The second run of a calculation (the cracked-state
// pass) numbers its files on from those of the first, so that it never overwrites them; a new
// calculation, with a session of its own, starts again at A000, X000, N000 and T000.

#include <optional>
#include <string>
#include <string_view>

#include "calc/checks/messages.h"
#include "calc/checks/postview_files.h"
#include "calc/checks/progress_sheet.h"
#include "calc/sections/entry.h"

namespace calc::extracts {
class ResultExtractFiles;
class ResultImages;
}  // namespace calc::extracts

namespace calc::checks {

class CheckRun;

struct CheckSession {
    CheckSession() = default;
    // The prefix: at most the first four characters of the component identifier.
    explicit CheckSession(std::string_view identifier);
    CheckSession(const CheckSession&) = delete;
    CheckSession& operator=(const CheckSession&) = delete;

    std::string prefix;
    MessageFiles messages;
    // How a fatal message of the checks ends (null: the process's exit with a failed run's code).
    MessageStop stop = nullptr;
    PostviewCounters postview_counters;
    // The progress sheet: its centre and colours are taken once for all runs of the calculation.
    ProgressSheet progress;
    // The images of the result extracts that the calculation's writers keep: the runs read their
    // results from these, not from the files (null: from the files).
    const extracts::ResultImages* result_images = nullptr;
    // The extracts the calculation's writers keep open: the runs read those that have no image
    // through their handles, without opening the files again (null: from the files).
    const extracts::ResultExtractFiles* kept_files = nullptr;
    // The calculation input the runs read their check definitions from (none: from the file):
    // the driver's text, held by the driver for the whole run and not copied, or the file as
    // has_design_checks read it into input_read.
    std::optional<std::string_view> input;
    std::string input_read;
    // The run's profile table when it is the file the checks' profile lookup reads (null: the
    // lookup opens the table itself).
    sections::RunProfileTable* profiles = nullptr;
    // The run in progress, whose detail list a fatal message still writes (null between runs).
    CheckRun* run_in_progress = nullptr;
};

// Puts `session` in use for the file names, the message files and the postview counters of the
// design checks until the scope ends; then the one in use before is again.
class SessionScope {
public:
    explicit SessionScope(CheckSession& session);
    ~SessionScope();
    SessionScope(const SessionScope&) = delete;
    SessionScope& operator=(const SessionScope&) = delete;

private:
    CheckSession* previous_;
};

// The session in use, or null outside every scope.
CheckSession* session_in_use();
// The session in use, for the file names and messages of the checks; every caller runs inside a
// scope (a design-check run or the calculation's), and one outside ends the process with a
// message, as a fault of the program.
CheckSession& current_session();

}  // namespace calc::checks
