/*
 * Writes the design checks' warnings and fatal messages to the session's nw.erf and nw.rti, and
 * ends the process on a fatal one. All state sits in the current session's MessageFiles. It starts
 * as not_open, turns open on the first message, and turns failed after any failed write; from then
 * on messages are dropped, but fatal ones still end the process. Each STAT line is written at most
 * once, by replacing nw.rti with all status text so far. The fatal path first writes the detail
 * list of a run in progress, flushes nw.erf, then calls the session's stop or the default one.
 */
#include "calc/checks/messages.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>

#include "calc/checks/check_run.h"
#include "calc/checks/check_session.h"
#include "calc/checks/detail_store.h"
#include "calc/checks/run_files.h"
#include "calc/run/base/entry.h"
#include "platform/vemowin/entry.h"

namespace calc::checks {

namespace {

constexpr const char* kMessageFile = "nw.erf";
constexpr const char* kStatusFile = "nw.rti";

using FileState = MessageFileState;

// The files belong to the session in use, so each session keeps its own state.
MessageFiles& files() { return current_session().messages; }

void default_stop() {
    std::cout.flush();
    std::cerr.flush();
    std::exit(run::base::kFatalExitCode);
}

[[noreturn]] void end_process() {
    CheckSession& session = current_session();
    // A run in progress still gets its detail list written before the process ends.
    if (CheckRun* run = session.run_in_progress) write_detail_list_at_stop(*run);
    MessageFiles& f = session.messages;
    if (f.messages) f.messages->flush();
    (session.stop != nullptr ? session.stop : default_stop)();
    std::abort();  // a stop must not return
}

// Forgets the open message files of the session in use and their state.
void reset_message_files() { files() = MessageFiles(); }

bool open_files(MessageFiles& f) {
    f.messages = open_prefixed(kMessageFile, OpenMode::write);
    // If the status file name cannot be formed, the state stays not_open and the next message
    // tries to open the files again.
    if (!f.messages || prefixed_name(kStatusFile).empty()) return false;
    f.state = FileState::open;
    // The flags and accumulated text are reset, so reopened files start a fresh nw.rti.
    f.stat2 = f.stat3 = false;
    f.status.clear();
    return true;
}

// As the run frame's status: written whole under another name, then renamed, so that a full
// disk leaves the last status written, not an empty file.
bool write_status(MessageFiles& f, bool fatal) {
    bool& written = fatal ? f.stat3 : f.stat2;
    // A second warning returns true without rewriting nw.rti.
    if (written) return true;
    // Status text accumulates: a warning followed by a fatal message leaves "STAT 2\nSTAT 3\n" in
    // the file.
    const std::string status = f.status + (fatal ? "STAT 3\n" : "STAT 2\n");
    written = run::base::replace_file(common::resolve_for_writing(prefixed_name(kStatusFile)), status);
    // The text is kept only on success, so a failed replace is retried with the same content.
    if (written) f.status = status;
    return written;
}

bool write_record(MessageFiles& f, std::int32_t number, std::string_view text) {
    std::ostream& out = *f.messages;
    // A number of -7 writes "\n#NO -7  text\n", and 0 writes "\n#TX\ntext\n".
    if (number != 0) {
        out << "\n#NO " << number << "  ";
    } else {
        out << "\n#TX\n";
    }
    out << text << '\n';
    // Each record is flushed so it is on disk before a possible exit, and the stream state tells
    // whether it was taken.
    out.flush();
    return static_cast<bool>(out);
}

void report_write_failure(MessageFiles& f, std::uint16_t number) {
    // Only the first failure shows a message box; later ones are silent.
    if (f.state != FileState::failed) {
        show_message(format_text("Fehler beim Schreiben der Fehlermeldung %d !!!\n%s", static_cast<int>(number),
                                 std::strerror(errno)));
    }
    f.state = FileState::failed;
}

}  // namespace

void report_message(std::uint16_t number, int type, std::string_view text) {
    MessageFiles& f = files();
    const bool fatal = type == static_cast<int>(MessageType::fatal);
    // Type 0 is checked before anything is opened or written.
    if (type == static_cast<int>(MessageType::none)) return;
    // After a failure no further writes are tried.
    if (f.state == FileState::failed) {
        if (fatal) end_process();
        return;
    }
    bool written = f.state == FileState::open || open_files(f);
    if (written) {
        // Warning 12 is recorded as -12, and fatal message 12 as 12.
        const std::int32_t signed_number = fatal ? std::int32_t{number} : -std::int32_t{number};
        // The record is written only once its status line is in place.
        written = write_status(f, fatal) && write_record(f, signed_number, text);
    }
    if (!written) report_write_failure(f, number);
    if (fatal) end_process();
}

void report_fatal(std::uint16_t number, std::string_view text) {
    report_message(number, static_cast<int>(MessageType::fatal), text);
    end_process();
}

void stop_file_not_written(std::string_view file) {
    fatal_message("Die Datei %s kann nicht vollständig geschrieben werden.", std::string(file).c_str());
}

void show_message(std::string_view text) { platform::vemowin::PrintMessage_(text); }

void remove_message_files() {
    reset_message_files();
    remove_prefixed(kMessageFile);
    remove_prefixed(kStatusFile);
    // This also deletes what replace_file may leave under its other name.
    run::base::remove_replace_leftovers(common::resolve_for_writing(prefixed_name(kStatusFile)));
}

}  // namespace calc::checks
