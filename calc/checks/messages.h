#pragma once
// The message files of the design checks, <id>nw.erf and <id>nw.rti, and their message boxes.
//
// The first message of a calculation creates both files; nw.erf stays open in its session
// (check_session.h) until the calculation ends, nw.rti is replaced whole by each status line it
// gains (never left empty or cut short).
// A warning writes "STAT 2" to nw.rti once and a record with its number negated to nw.erf; a
// fatal message writes "STAT 3" once and its record, and ends the process with the exit code of
// a failed run (the run frame's own status files stay as they are). A record is "\n#NO <number>  "
// + text + "\n", or "\n#TX\n" + text + "\n" for the number 0. Texts are code page 850.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "common/entry.h"

namespace calc::checks {

// The two message files of a calculation: created by its first message and open from then on.
enum class MessageFileState { not_open, open, failed };
struct MessageFiles {
    MessageFileState state = MessageFileState::not_open;
    bool stat2 = false;  // "STAT 2" written
    bool stat3 = false;  // "STAT 3" written
    std::unique_ptr<std::fstream> messages;
    std::string status;  // the lines of nw.rti written so far
};

enum class MessageType : int { none = 0, fatal = 3 };
inline constexpr int kWarning = 1;  // every type other than 0 and 3 is a warning

// A printf-style text: the format is UTF-8 source text, converted to code page 850 before the
// values (code-page-850 texts from the files) are put in.
template <typename... Values>
std::string format_text(std::string_view utf8_format, Values... values) {
    const std::string format = common::cp850(utf8_format);
    if constexpr (sizeof...(Values) == 0) {
        return format;
    } else {
        // One pass of the format for the usual short text, a second only for a longer one.
        char room[256];
        const int size = std::snprintf(room, sizeof room, format.c_str(), values...);
        if (size <= 0) return {};
        if (static_cast<std::size_t>(size) < sizeof room) return std::string(room, static_cast<std::size_t>(size));
        std::string text(static_cast<std::size_t>(size) + 1, '\0');
        std::snprintf(text.data(), text.size(), format.c_str(), values...);
        text.pop_back();
        return text;
    }
}

// report_message: `number` the message number (0 for a text-only message), `type` 0 nothing,
// 3 fatal (does not return), any other a warning; `text` in code page 850.
void report_message(std::uint16_t number, int type, std::string_view text);
// report_message of type 3.
[[noreturn]] void report_fatal(std::uint16_t number, std::string_view text);

// A fatal text-only message of the design checks (report_message(0, 3, ...)).
template <typename... Values>
[[noreturn]] void fatal_message(std::string_view utf8_format, Values... values) {
    report_fatal(0, format_text(utf8_format, values...));
}

// The fatal message of a file of the checks that did not take every write or failed to close
// (a full disk, a file-size limit): the checks end as failed, never with the file cut short.
[[noreturn]] void stop_file_not_written(std::string_view file);

// One message box (code page 850), through the user-interface layer.
void show_message(std::string_view text);

// Deletes nw.erf and nw.rti of an earlier process and forgets the open ones.
void remove_message_files();

// What a fatal message ends with once its records are written (the session's, check_session.h).
// The default flushes the streams and ends the process with the exit code of a failed run; a
// replacement (tests) must not return.
using MessageStop = void (*)();

}  // namespace calc::checks
