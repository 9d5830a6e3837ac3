/*
 * Stands in for message boxes in a run without a screen: each box becomes one line on standard
 * error, with its texts converted from Windows-1252 to UTF-8 and escaped. A box with OK and Cancel
 * takes the next answer from a list read once into the bound MessageBoxes and consumed in order. A
 * box with OK alone takes no answer and always returns ok.
 */
#include "platform/win32/message_box.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "common/entry.h"

namespace platform::win32 {

namespace {

// Line ends and other control characters written so that one box stays one line.
std::string escaped(std::string_view utf8) {
    // For example, the text a, line end, b becomes "a\nb" on one line; backslashes are doubled so
    // an escape cannot be mistaken for text. Bytes from 0x80 up, such as those of UTF-8
    // characters, pass unchanged.
    std::string out;
    for (char c : utf8) {
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\\': out += "\\\\"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
                    out += hex;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

// A run of separators adds no empty answer, e.g. "ok,, cancel" gives {"ok", "cancel"}.
std::vector<std::string> split_answers(std::string_view text) {
    std::vector<std::string> answers;
    std::string current;
    for (char c : text) {
        if (c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!current.empty()) answers.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) answers.push_back(current);
    return answers;
}

// The answers of this run, from the environment or the answers file.
std::vector<std::string> read_answers() {
    // A set list wins even when it is empty; the answers file is then not read.
    if (const char* list = std::getenv("PATCH_MSGBOX_ANSWERS")) return split_answers(list);
    if (const char* file = std::getenv("PATCH_MSGBOX_ANSWERS_FILE")) {
        // A file that cannot be opened reads as empty text and so yields no answers.
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return split_answers(text);
    }
    return {};
}

std::optional<std::string> next_answer() {
    MessageBoxes& boxes = common::Binding<MessageBoxes>::bound();
    // Read at the first question of this binding; later changes to the variables or the file are
    // not seen.
    if (!boxes.answers) boxes.answers = read_answers();
    // `next` counts the answers already taken; once past the end every question gets nullopt.
    if (boxes.next >= boxes.answers->size()) return std::nullopt;
    return (*boxes.answers)[boxes.next++];
}

}  // namespace

std::string message_box_line(std::string_view text_cp1252, std::string_view title_cp1252, Buttons buttons) {
    using common::CodePage;
    return "[MessageBox] " + escaped(common::to_utf8(title_cp1252, CodePage::cp1252)) + " | " +
           escaped(common::to_utf8(text_cp1252, CodePage::cp1252)) + " | " +
           (buttons == Buttons::ok ? "OK" : "OK Cancel");
}

Answer message_box(std::string_view text_cp1252, std::string_view title_cp1252, Buttons buttons,
                   Icon /*icon: information is the only one in use*/) {
    Answer answer = Answer::ok;
    std::string shown;
    // An OK-only box does not consume an answer, so the answers line up with the choice boxes
    // alone.
    if (buttons == Buttons::ok) {
        shown = "OK";
    } else {
        const auto given = next_answer();
        // Only "ok", in any case, confirms; any other answer, or none, cancels, and the shown text
        // says which case applied.
        if (given && common::equal_nocase(*given, "ok")) {
            answer = Answer::ok;
            shown = "OK";
        } else {
            answer = Answer::cancel;
            shown = given ? (common::equal_nocase(*given, "cancel") ? "Cancel"
                                                                    : "Cancel (unknown answer \"" + *given + "\")")
                          : "Cancel (no answer given)";
        }
    }
    // The line ends with " -> " and the shown answer, e.g. " -> Cancel (no answer given)".
    const std::string line = message_box_line(text_cp1252, title_cp1252, buttons) + " -> " + shown + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    return answer;
}

}  // namespace platform::win32
