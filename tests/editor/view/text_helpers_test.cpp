/*
 * Checks the view's text helpers with fixed inputs. Status texts are split at the control bytes 1
 * and 2 into plain and highlighted runs, whose columns and width count printed characters only.
 * The keyword search over a line reader is checked, and so are trimming and bar-limited drawing.
 * The drawing is checked through a draw trace file that an environment variable names.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "editor/view/status_line.h"
#include "platform/vemowin/entry.h"
#include "tests/editor/fresh_editor.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace editor::view;

// Columns count printed characters only. "Knoten " fills 0 to 6, so "5" sits at 7 and the next run
// at 8. Ten characters later, "3" is at 18 and the closing blank at 19.
TEST(StatusLine, HighlightedWordStandsBetweenTheControlBytesWhichTakeNoRoom) {
    const std::vector<StatusRun> runs = status_runs(
        "Knoten \x01"
        "5\x02 und Stab \x01"
        "3\x02 ");
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "Knoten ");
    EXPECT_FALSE(runs[0].highlighted);
    EXPECT_EQ(runs[1].text, "5");
    EXPECT_TRUE(runs[1].highlighted);
    EXPECT_EQ(runs[1].column, 7);
    EXPECT_EQ(runs[2].text, " und Stab ");
    EXPECT_EQ(runs[2].column, 8);
    EXPECT_EQ(runs[3].column, 18);
    EXPECT_TRUE(runs[3].highlighted);
    EXPECT_EQ(runs[4].column, 19);
    // A highlight without its end runs to the end of the text.
    const std::vector<StatusRun> open = status_runs(
        "a\x01"
        "bc");
    ASSERT_EQ(open.size(), 2u);
    EXPECT_TRUE(open[1].highlighted);

    init_status_line(editortest::test_editor(), 4, 700, 500);
    show_status_text(editortest::test_editor(),
                     "ab\x01"
                     "cd\x02");
    EXPECT_EQ(status_width(editortest::test_editor()),
              4 * (platform::vemowin::_RFONT_WIDTH + platform::vemowin::_RFONT_SPACE));
    clear_status_text(editortest::test_editor());
    EXPECT_EQ(status_width(editortest::test_editor()), 0);
}

TEST(TextHelpers, TrimToBufferKeepsAtMost187CharactersWithoutOuterBlanks) {
    EXPECT_EQ(trim_to_buffer(std::string(200, 'x')), std::string(187, 'x'));
    EXPECT_EQ(trim_to_buffer("   "), "");
    EXPECT_EQ(trim_to_buffer("  ab c  "), "ab c");
    // 186 blanks plus "yz" make 188 characters. The cut to 187 drops "z" first, and trimming the
    // blanks then leaves "y".
    EXPECT_EQ(trim_to_buffer(std::string(186, ' ') + "yz"), "y");
    EXPECT_EQ(trimmed_length("ab  "), 2);
    EXPECT_EQ(trimmed_length("   "), 0);
}

TEST(TextHelpers, KeywordLineIsFoundFromTheStartWhateverThePosition) {
    testsupport::ScratchDir dir;
    testsupport::write_text(dir / "model.txt", "NODES 2\nx GRAFICPROPS 1\n" + std::string(300, 'a') +
                                                   "GRAFICPROPS 9\nGRAFICPROPS 17\nEND\n");
    std::ifstream in(dir / "model.txt", std::ios::binary);
    common::LineReader lines(in, "model.txt");
    std::string skipped;
    // The reader is drained first, so a successful find shows that the search starts over from the
    // top.
    while (lines.next_line(skipped)) {}
    int number = 0;
    // A keyword inside a line, or after the 300 characters of a long line, is no line start.
    EXPECT_EQ(seek_keyword_line("GRAFICPROPS", lines, &number), 1);
    EXPECT_EQ(number, 17);
    std::string rest;
    ASSERT_TRUE(lines.next_line(rest));
    EXPECT_EQ(rest, "END");
    EXPECT_EQ(seek_keyword_line("NODES", lines, nullptr), 1);
    EXPECT_EQ(seek_keyword_line("BEAMS", lines, &number), 0);
}

TEST(TextHelpers, TextUntilTheBarDrawsOnlyTheCharactersBeforeIt) {
    testsupport::ScratchDir dir;
    setenv("PLANEFRAME_DRAW_TRACE", (dir / "trace.txt").c_str(), 1);
    platform::vemowin::read_draw_trace_variable();
    draw_text_until_bar(10, 20, "ab|cd");
    unsetenv("PLANEFRAME_DRAW_TRACE");
    platform::vemowin::read_draw_trace_variable();
    // Each character is drawn by its own call, and the second lands 6 pixels right of the first.
    // Nothing after the bar is drawn.
    EXPECT_EQ(testsupport::read_text(dir / "trace.txt"), "pxText_ 10 20 \"a\"\npxText_ 16 20 \"b\"\n");
}

}  // namespace
