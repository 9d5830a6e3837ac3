#pragma once
// Run status of calc for the desktop: the status file <id>.RTI, the message file <id>.ERF and
// the one fatal-stop path of the analysis side.
//
// A reporting routine first appends its message record to <id>.ERF (NumberRecord or
// write_text_record), then calls run_status with its number: a negative number counts a
// warning, a positive one ends the run. Both files are written in code page 850.
//
// The state of the protocol belongs to the run in progress (run.h). Tests observe a fatal stop
// without losing the process: install throw_fatal_stop with set_stop_handler (or use
// ScopedStopHandler, which also gives them a run of their own) and catch FatalStop.

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/run/base/run.h"

namespace calc::run::base {

// Codes of run_status beside the message numbers.
inline constexpr std::int32_t kOpenProtocol = 99;
inline constexpr std::int32_t kCloseProtocol = -99;

// Exit code of the process after a fatal stop (warnings and success exit 0).
inline constexpr int kFatalExitCode = 1;

// ---- Run identity -------------------------------------------------------------------------

// The component identifier <id>: the first four characters of the argument (the caller
// checks that it has four usable characters).
void set_run_identifier(std::string_view argument);
const std::string& run_identifier();

// RunTitle: UTF-8 text of at most 48 characters, e.g. "Berechnung".
void set_run_title(std::string_view utf8_title);
const std::string& run_title();

// ---- The protocol -------------------------------------------------------------------------

// 99 opens the protocol (creates <id>.ERF, and <id>.RTI with the status of a failed run until
// the end), -99 closes it (STAT 1 or STAT 2), 0 does nothing, any other negative number counts
// a warning, any positive number is a fatal error: STAT 3, the run observer's fatal_stop (the graphics server ended),
// "Abbruch wegen FEHLER n ." on stdout, then the stop handler (it does not return). <id>.RTI is always replaced whole,
// never left empty; a status or message file that cannot be written whole at the end ends the process with
// kFatalExitCode and the failed status in place.
void run_status(std::int32_t n);

// <id>.RTI as a stopped run leaves it ("STAT 3", "HIST <title> abgebrochen"), written in one
// step. The run frame writes it as soon as the run may touch the component's files, so that a
// run that is killed or fails before its protocol opens is not taken for the earlier run.
// False when it cannot be written: a failed status that this run wrote before stays in place,
// an earlier run's <id>.RTI is removed.
bool write_failed_status();

// Removes <id>.RTI (a run that is refused leaves no status that could be taken for its own).
void remove_status_file();

// Removes the temporaries "<id>.RTI.XXXXXX" that a run killed while it replaced its status
// left behind. Only while the component's lock is held.
void remove_status_leftovers();

// run_status(number) for a fatal number (> 0), for callers that need the compiler to know
// that it does not return. A number of 0 or less is taken as 1.
[[noreturn]] void fatal_stop(std::int32_t number);

// Fatal stop with a code from the signal handling: writes "#NO " + code in 5 characters,
// then ends the run as run_status does.
[[noreturn]] void error_stop(std::int32_t code);

bool protocol_is_open();
std::int32_t warning_count();

// ---- Message records ----------------------------------------------------------------------

// Appends one line (code-page-850 bytes, without the line end) to <id>.ERF. While the
// protocol is closed (before the first conversion) the line goes to stderr instead.
void write_message_line(std::string_view cp850_line);

// A text record: the line "#TX", then the text (UTF-8, written in code page 850).
void write_text_record(std::string_view utf8_text);

// A numbered record: "#NO", the number right-aligned in its field, then the values in their
// fixed-width fields, written as one line by write(). A value too wide for its field fills
// it with '*'.
class NumberRecord {
public:
    explicit NumberRecord(std::int32_t number, int width = 5);
    NumberRecord& integer(std::int64_t value, int width);
    // Fixed-point real Fw.d.
    NumberRecord& real(double value, int width, int decimals);
    // Exponent form Ew.d.
    NumberRecord& exponent(double value, int width, int decimals);
    // Literal text (UTF-8, converted to code page 850).
    NumberRecord& text(std::string_view utf8_text);
    const std::string& line() const { return line_; }
    void write() const;

private:
    std::string line_;
};

// ---- How a fatal stop ends ----------------------------------------------------------------

// A fatal stop calls the observer of the run (progress.h) after STAT 3 and before its console
// lines: the run frame ends the graphics server there.

// Called with the number once a fatal stop of the run in progress has written its files and
// console lines. The default flushes the streams and ends the process with kFatalExitCode. A
// replacement must not return (throw or exit).
using StopHandler = void (*)(std::int32_t number);
StopHandler set_stop_handler(StopHandler handler);  // nullptr restores the default

// What throw_fatal_stop throws.
struct FatalStop {
    std::int32_t number;
};
[[noreturn]] void throw_fatal_stop(std::int32_t number);

// The number of the fatal stop that `step` ends with while throw_fatal_stop is installed,
// or 0 when it returns normally (for tests).
template <typename Step>
std::int32_t fatal_stop_number(Step&& step) {
    try {
        step();
    } catch (const FatalStop& stop) {
        return stop.number;
    }
    return 0;
}

// A run of its own (run.h) with throw_fatal_stop installed, for a test: at its end a protocol
// left open is closed without writing anything (as a stopped run leaves it), and the run before
// it is the run in progress again.
class ScopedStopHandler {
public:
    ScopedStopHandler();
    // The same, with `observer` told of the fatal stop as the program's observer is.
    explicit ScopedStopHandler(RunObserver& observer);
    ScopedStopHandler(const ScopedStopHandler&) = delete;
    ScopedStopHandler& operator=(const ScopedStopHandler&) = delete;

private:
    Run run_;
};

}  // namespace calc::run::base
