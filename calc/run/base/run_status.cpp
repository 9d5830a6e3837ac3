#include "calc/run/base/run_status.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "calc/run/base/listing.h"
#include "calc/run/base/progress.h"
#include "calc/run/base/replace_file.h"
#include "calc/run/base/run.h"
#include "common/entry.h"

namespace calc::run::base {

namespace {

constexpr std::size_t kTitleLength = 48;

using StatusProtocol = Run::Protocol;

StatusProtocol& protocol() { return run_in_progress().protocol; }

// Every stop of the process ends here: what the listing and the C streams hold reaches the
// files first, then the process ends. _Exit: the stop may come from deep inside a pass or
// from a signal handler; static destructors must not run on half-built state.
[[noreturn]] void end_stopped_process() {
    flush_listing();
    std::fflush(nullptr);
    std::_Exit(kFatalExitCode);
}

[[noreturn]] void default_stop(std::int32_t) { end_stopped_process(); }

StopHandler& stop_handler() { return protocol().stop_handler; }

std::filesystem::path component_file(const std::string& suffix) {
    return common::resolve_for_writing(protocol().identifier + suffix);
}

std::FILE* create_file(const std::filesystem::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        // The protocol has no error path of its own: a status file that cannot be created
        // ends the program as an input/output error would.
        std::fprintf(stderr, "calc: %s kann nicht erzeugt werden\n", path.c_str());
        end_stopped_process();
    }
    return f;
}

void close_file(std::FILE*& f) {
    if (f) std::fclose(f);
    f = nullptr;
}

// "STAT n" and "HIST <title><ending>" as the new content of <id>.RTI.
bool write_status(int stat, std::string_view ending) {
    StatusProtocol& p = protocol();
    const std::string text =
        "STAT " + std::to_string(stat) + "\n" + common::cp850("HIST " + p.title + std::string(ending)) + "\n";
    return replace_file(component_file(".RTI"), text);
}

// A file of the protocol that could not be written whole: the run cannot report its outcome
// and ends as after an input/output error; the status of a failed run stays in place.
[[noreturn]] void status_write_failed(const std::filesystem::path& path) {
    std::fprintf(stderr, "calc: %s kann nicht vollständig geschrieben werden\n", path.c_str());
    end_stopped_process();
}

// The part of a fatal stop that follows the records: STAT 3 when open, graphics ended,
// console lines, stop.
[[noreturn]] void stop_run(std::int32_t n) {
    StatusProtocol& p = protocol();
    if (p.open) {
        close_file(p.message_file);  // kept
        p.open = false;
        write_failed_status();
    }
    if (p.observer) p.observer->fatal_stop();
    std::printf("Abbruch wegen FEHLER %d .\n\n", static_cast<int>(n));
    std::fflush(stdout);
    if (StopHandler h = stop_handler()) h(n);
    default_stop(n);
}

}  // namespace

void set_run_identifier(std::string_view argument) { protocol().identifier = std::string(argument.substr(0, 4)); }

const std::string& run_identifier() { return protocol().identifier; }

void set_run_title(std::string_view utf8_title) {
    // At most 48 characters: cut at a character boundary of the UTF-8 text.
    std::string title;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < utf8_title.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8_title[i]);
        if ((c & 0xC0) != 0x80 && chars++ == kTitleLength) break;
        title += utf8_title[i];
    }
    protocol().title = title;
}

const std::string& run_title() { return protocol().title; }

bool protocol_is_open() { return protocol().open; }

bool write_failed_status() {
    StatusProtocol& p = protocol();
    std::error_code ec;
    const std::filesystem::path status = std::filesystem::absolute(component_file(".RTI"), ec);
    if (write_status(3, " abgebrochen")) {
        p.failed_status = status;
        return true;
    }
    // The failed status this run wrote before still says what the rewrite would have said.
    if (!p.failed_status.empty() && p.failed_status == status) return false;
    // Better no status than an earlier run's: removing needs no room on the disk.
    std::filesystem::remove(component_file(".RTI"), ec);
    return false;
}

void remove_status_file() {
    std::error_code ec;
    std::filesystem::remove(component_file(".RTI"), ec);
}

void remove_status_leftovers() { remove_replace_leftovers(component_file(".RTI")); }

std::int32_t warning_count() { return protocol().warnings; }

void run_status(std::int32_t n) {
    StatusProtocol& p = protocol();
    if (n == kOpenProtocol) {
        if (p.open) return;
        write_failed_status();  // until the normal end replaces it
        p.message_path = component_file(".ERF");
        p.message_file = create_file(p.message_path);
        p.warnings = 0;
        p.open = true;
        return;
    }
    if (n == kCloseProtocol) {
        if (!p.open) return;
        p.open = false;
        const bool messages_written = std::ferror(p.message_file) == 0;
        const bool messages_closed = std::fclose(p.message_file) == 0;
        p.message_file = nullptr;
        if (!messages_written || !messages_closed) status_write_failed(p.message_path);
        if (p.warnings == 0) {
            std::error_code ec;
            std::filesystem::remove(p.message_path, ec);
            if (!write_status(1, " durchgeführt")) status_write_failed(component_file(".RTI"));
        } else {
            if (!write_status(2, " bedingt durchgeführt")) status_write_failed(component_file(".RTI"));
        }
        return;
    }
    if (n == 0) return;
    if (n < 0) {
        ++p.warnings;  // also while the protocol is closed
        return;
    }
    stop_run(n);
}

void fatal_stop(std::int32_t number) { stop_run(number > 0 ? number : 1); }

void error_stop(std::int32_t code) {
    write_message_line("#NO " + common::format_i(code, 5));
    stop_run(code);
}

void write_message_line(std::string_view cp850_line) {
    StatusProtocol& p = protocol();
    if (p.open && p.message_file) {
        std::fwrite(cp850_line.data(), 1, cp850_line.size(), p.message_file);
        std::fputc('\n', p.message_file);
        // Flushed at once: a signal stop must find every record already in the file.
        std::fflush(p.message_file);
        return;
    }
    const std::string shown = common::to_utf8(cp850_line, common::CodePage::cp850);
    std::fprintf(stderr, "%s\n", shown.c_str());
}

void write_text_record(std::string_view utf8_text) {
    write_message_line("#TX");
    write_message_line(common::cp850(utf8_text));
}

NumberRecord::NumberRecord(std::int32_t number, int width) : line_("#NO" + common::format_i(number, width)) {}

NumberRecord& NumberRecord::integer(std::int64_t value, int width) {
    line_ += common::format_i(value, width);
    return *this;
}

NumberRecord& NumberRecord::real(double value, int width, int decimals) {
    line_ += common::format_f(value, width, decimals);
    return *this;
}

NumberRecord& NumberRecord::exponent(double value, int width, int decimals) {
    line_ += common::format_e(value, width, decimals);
    return *this;
}

NumberRecord& NumberRecord::text(std::string_view utf8_text) {
    line_ += common::cp850(utf8_text);
    return *this;
}

void NumberRecord::write() const { write_message_line(line_); }

StopHandler set_stop_handler(StopHandler handler) {
    StopHandler previous = stop_handler();
    stop_handler() = handler;
    return previous;
}

void throw_fatal_stop(std::int32_t number) { throw FatalStop{number}; }

ScopedStopHandler::ScopedStopHandler() { set_stop_handler(throw_fatal_stop); }

ScopedStopHandler::ScopedStopHandler(RunObserver& observer) : ScopedStopHandler() {
    run_.protocol.observer = &observer;
}

}  // namespace calc::run::base
