#include "calc/run/conversion/input_file.h"
#include "calc/run/main_program.h"

#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using calc::run::conversion::ChapterSearch;
using calc::run::conversion::find_chapter;

// Chapters in another order than the writer's, CR LF line ends, a chapter LOADPICTURES.
const char* const kInput =
    "\r\n"
    "PROG-ID\r\n"
    " Q7-TIKO\r\n"
    " V1.0\r\n"
    "\r\n"
    "NODES\r\n"
    "2 /\r\n"
    "    1 0.000000 0.000000  -1.000000 -1.000000 0.000000 /\r\n"
    "    2 5.000000 0.000000  -1.000000 -1.000000 0.000000 /\r\n"
    "\r\n"
    "GLOBALS\r\n"
    " -22 10 0.000100 0.010000 /\r\n"
    "\r\n"
    "LOADPICTURES\r\n"
    " 0 / Knotenlasten\r\n"
    "\r\n"
    "NODESX\r\n";

TEST(FindChapter, FindsChaptersInAnyOrderAndStandsOnTheFirstRecord) {
    std::istringstream in(kInput);
    common::LineReader lines(in, "ABCD.ein");
    common::RecordReader reader(lines);

    ASSERT_TRUE(find_chapter(lines, calc::run::conversion::kGlobals));
    std::int32_t mode = 0, iterations = 0;
    float tol1 = 0, tol2 = 0;
    ASSERT_EQ(reader.read_record(mode, iterations, tol1, tol2), common::RecordStatus::ok);
    EXPECT_EQ(mode, -22);
    EXPECT_EQ(iterations, 10);
    EXPECT_FLOAT_EQ(tol1, 0.0001f);
    EXPECT_FLOAT_EQ(tol2, 0.01f);

    // NODES lies before GLOBALS: found because the search starts from the top.
    ASSERT_TRUE(find_chapter(lines, calc::run::conversion::kNodes));
    std::int32_t count = 0;
    ASSERT_EQ(reader.read_record(count), common::RecordStatus::ok);
    EXPECT_EQ(count, 2);

    ASSERT_TRUE(find_chapter(lines, calc::run::conversion::kLoadPictures));
    ASSERT_EQ(reader.read_record(count), common::RecordStatus::ok);
    EXPECT_EQ(count, 0);
}

TEST(FindChapter, ComparesOnlyTheGivenNumberOfCharacters) {
    struct Case {
        const char* text;
        const char* keyword;
        std::size_t length;
        std::int32_t found;
    };
    const Case cases[] = {
        {"NODESX\n", "NODES", 5, 1},      // any line whose first five characters are NODES
        {"GLOBAL\n", "GLOBALS", 6, 1},    // "GLOBAL" is enough for GLOBALS
        {"GLOBA\n", "GLOBALS", 6, 0},     // a shorter line is padded with blanks: no match
        {" GLOBALS\n", "GLOBALS", 6, 0},  // the keyword stands in column 1
        {"globals\n", "GLOBALS", 6, 0},   // case matters
        {"NODES\n", "NODES", 6, 1},       // a sixth character compared as blank on both sides
        {"NODES1\n", "NODES", 6, 0},
        {"#NACHWEISE\n", "#NACHWEISE", 10, 1},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ\n", "ABCDEFGHIJKLMNOPQRST-other", 30, 1},  // 20 at most
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        common::LineReader lines(in);
        EXPECT_EQ(find_chapter(lines, ChapterSearch::from_start, 0, c.keyword, c.length), c.found)
            << c.text << " / " << c.keyword;
    }
}

TEST(FindChapter, EndOfFileModeAndSearchFromTheCurrentLine) {
    std::istringstream in("\nBEAMS\n1 /\n\nGROUPS\n0 /\n");
    common::LineReader lines(in);
    EXPECT_EQ(find_chapter(lines, ChapterSearch::from_start, 1, "NODES", 5), -1);
    EXPECT_EQ(find_chapter(lines, ChapterSearch::from_start, 0, "NODES", 5), 0);

    // Searching on from behind GROUPS does not find BEAMS, which lies before it.
    ASSERT_EQ(find_chapter(lines, ChapterSearch::from_start, 1, "GROUPS", 6), 1);
    EXPECT_EQ(find_chapter(lines, ChapterSearch::from_here, 1, "BEAMS", 5), -1);
    ASSERT_EQ(find_chapter(lines, ChapterSearch::from_start, 1, "BEAMS", 5), 1);
    EXPECT_EQ(find_chapter(lines, ChapterSearch::from_here, 1, "GROUPS", 6), 1);
}

// The run reads the input once, whole, and takes the mode from its text.
TEST(CalculationInput, IsReadWholeUnderItsLowerCaseNameWhateverTheCaseOnDisk) {
    testsupport::ScratchDir dir(true);
    EXPECT_FALSE(calc::run::conversion::read_calculation_input("ABCD"));
    std::filesystem::create_directory(dir / "abcd.ein");
    EXPECT_FALSE(calc::run::conversion::read_calculation_input("ABCD"));  // a folder of that name is no input
    std::filesystem::remove(dir / "abcd.ein");
    const std::string text = "\nGLOBALS\r\n 2 10 0.0001 0.01 /\n\x81";
    testsupport::write_text(dir / "ABCD.EIN", text);
    const auto input = calc::run::conversion::read_calculation_input("ABCD");
    ASSERT_TRUE(input);
    EXPECT_EQ(input->text, text);  // the bytes as they stand, CR and code page 850 kept
    EXPECT_EQ(input->path.filename(), "ABCD.EIN");
    std::int32_t mode = -1;
    ASSERT_TRUE(calc::run::read_mode(*input, mode));
    EXPECT_EQ(mode, 2);
    EXPECT_FALSE(calc::run::read_mode({"X.EIN", "\nNODES\n 1 /\n"}, mode));
    EXPECT_FALSE(calc::run::read_mode({"X.EIN", "\nGLOBALS\n zwei /\n"}, mode));
}

}  // namespace
