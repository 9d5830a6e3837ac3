/*
 * Checks how a message box becomes one line on standard error, and how each box takes its answer
 * from the PATCH_MSGBOX_ANSWERS list.
 */
#include "platform/win32/message_box.h"

#include <gtest/gtest.h>

#include "common/entry.h"

namespace {

using platform::win32::Buttons;

// The text arrives in cp1252 and the line gives it back in UTF-8. A backslash is doubled, a tab
// becomes \t, a newline \n and any other control character \x with two hex digits, so each box
// stays on one line.
TEST(Win32MessageBox, BoxIsOneLineWithItsTextInUtf8AndLineEndsEscaped) {
    EXPECT_EQ(platform::win32::message_box_line(common::cp1252("Installation des Patches\nerfolgreich durchgeführt."),
                                                common::cp1252("fertig"), Buttons::ok),
              "[MessageBox] fertig | Installation des Patches\\nerfolgreich durchgeführt. | OK");
    EXPECT_EQ(platform::win32::message_box_line("a\\b\tc\x01", "t", Buttons::ok_cancel),
              "[MessageBox] t | a\\\\b\\tc\\x01 | OK Cancel");
}

// The answers "OK, cancel" are split at the comma, ignoring the blank and the case. A box with
// only OK also uses up an answer. Once the list is empty, every question gets Cancel, and its line
// says that no answer was given.
TEST(Win32MessageBox, QuestionsTakeTheirAnswersInOrderAndCancelWhenNoneIsLeft) {
    ::setenv("PATCH_MSGBOX_ANSWERS", "OK, cancel", 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::win32::message_box("info", "t", Buttons::ok), platform::win32::Answer::ok);
    EXPECT_EQ(platform::win32::message_box("q1", "t", Buttons::ok_cancel), platform::win32::Answer::ok);
    EXPECT_EQ(platform::win32::message_box("q2", "t", Buttons::ok_cancel), platform::win32::Answer::cancel);
    EXPECT_EQ(platform::win32::message_box("q3", "t", Buttons::ok_cancel), platform::win32::Answer::cancel);
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown,
              "[MessageBox] t | info | OK -> OK\n"
              "[MessageBox] t | q1 | OK Cancel -> OK\n"
              "[MessageBox] t | q2 | OK Cancel -> Cancel\n"
              "[MessageBox] t | q3 | OK Cancel -> Cancel (no answer given)\n");
    ::unsetenv("PATCH_MSGBOX_ANSWERS");
}

}  // namespace
