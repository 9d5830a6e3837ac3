#pragma once
// Message boxes without a screen.
//
// patch talks to its user through message boxes only. Here a box is one line on standard
// error: the title, the text with its line ends written as "\n", and the buttons, followed by
// the answer taken. The texts come in Windows-1252 and are shown as UTF-8.
//
// A box with a choice takes its answer from PATCH_MSGBOX_ANSWERS (answers separated by commas
// or blanks, "ok" or "cancel", one per question box in the order the boxes appear) or, when
// that is not set, from the file named by PATCH_MSGBOX_ANSWERS_FILE (one answer a line). A
// question without an answer, or with one that is neither, is answered "cancel", so that
// nothing happens that nobody confirmed. A box with the OK button alone needs no answer.
//
// The answers belong to one run of the program (MessageBoxes, bound by the program's main with
// a MessageBoxBinding); they are read at its first question, and a box with none bound fails
// with std::logic_error.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/entry.h"

namespace platform::win32 {

// The answers of one run and how many of them the boxes have taken.
struct MessageBoxes {
    static constexpr const char* kBoundName = "the message boxes";
    std::optional<std::vector<std::string>> answers;  // read at the first question
    std::size_t next = 0;
};

using MessageBoxBinding = common::Binding<MessageBoxes>;

enum class Buttons { ok, ok_cancel };
enum class Icon { information };
enum class Answer { ok, cancel };

// Shows the box and returns the button that closed it.
Answer message_box(std::string_view text_cp1252, std::string_view title_cp1252, Buttons buttons,
                   Icon icon = Icon::information);

// The line the box writes (without its answer and the line end), for tests of the form.
std::string message_box_line(std::string_view text_cp1252, std::string_view title_cp1252, Buttons buttons);

}  // namespace platform::win32
