// The tree view "Baumansicht" in the editor program, run headless under scripts.

#include <gtest/gtest.h>

#include "tests/editor/core/editor_run.h"

namespace {

// The picture table is built at the first opening and kept: a second opening lists only the
// tree. Each picture: a transparent slot, the black outline, its fill (the component's light grey).
TEST(TreeViewProgram, ThePictureTableIsSetUpOnceForTheRun) {
    const auto run = editortest::run_editor(
        {"abcdef"},
        "press \"bestätigen\"\nmenu sonstiges/Baumansicht\nclose\nmenu sonstiges/Baumansicht\nclose\n"
        "press #20\nquit\nanswer yes\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const int table = run.find("tree pictures 13");
    ASSERT_GE(table, 0);
    EXPECT_LT(run.find("tree pictures", table + 1), 0);
    EXPECT_EQ(run.transcript[static_cast<std::size_t>(table + 1)],
              "  picture 0 colours -1 0 6 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1");
    EXPECT_EQ(run.transcript[static_cast<std::size_t>(table + 14)], "  type 0 states 0 0 0 0");
    EXPECT_EQ(run.transcript[static_cast<std::size_t>(table + 28)], "  type 14 states 12 12 12 12");
    const int first = run.find("tree item pictures 0 1 4 7 2 2 9 3");
    EXPECT_GE(run.find("tree item pictures 0 1 4 7 2 2 9 3", first + 1), 0) << "both openings list the pictures";
}

// In the program, under either back end: closing "Einwirkungen" (the fifth row, its square at
// depth 1) opens the sheet again without the action and its load case; a click on a row selects.
TEST(TreeViewProgram, TheTreesButtonsReachTheTreeInTheProgram) {
    const auto run =
        editortest::run_editor({"abcdef"},
                               "press \"bestätigen\"\nmenu sonstiges/Baumansicht\nclick 29 103\nclick 200 55\nclose\n"
                               "press #20\nquit\nanswer yes\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const int first = run.find("tree item pictures 0 1 4 7 2 2 9 3");
    ASSERT_GE(first, 0);
    const int closed = run.find("    \"Einwirkungen\" closed", first);
    ASSERT_GT(closed, first);
    EXPECT_EQ(run.transcript[static_cast<std::size_t>(closed + 1)], "    \"Nachweise\"");
    EXPECT_GT(run.find("    \"System\" selected", closed), closed);
}

}  // namespace
