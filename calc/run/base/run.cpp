#include "calc/run/base/run.h"

#include <unistd.h>

#include "calc/run/base/signals.h"

namespace calc::run::base {

namespace {

// One pointer for the process: the services are called from everywhere inside a run, a fatal
// stop and the signal handling among them, without the run in their arguments.
Run* active = nullptr;

// A process that ends by exit() from inside a run (the design checks' stop does) still leaves
// the run's listing whole, as the end of its stream would; the C streams of the message file
// and the trace are flushed by exit() itself.
struct ListingAtExit {
    ~ListingAtExit() {
        if (active && active->listing.file.is_open()) active->listing.file.flush();
    }
} listing_at_exit;

}  // namespace

Run::Run() : previous_(active) { active = this; }

Run::Run(BetweenRuns) : previous_(nullptr) {}

Run::~Run() {
    if (active == this) active = previous_;
    // A run that ends without closing its protocol (a test's stop) leaves its files as a
    // stopped run does; the lock ends with the run.
    if (protocol.message_file) std::fclose(protocol.message_file);
    if (trace.file) std::fclose(trace.file);
    if (lock >= 0) ::close(lock);
    if (signals.installed) restore_default_signals();
}

Run& run_in_progress() {
    static Run between_runs{Run::BetweenRuns{}};  // the run of a process part that opens none
    return active ? *active : between_runs;
}

}  // namespace calc::run::base
