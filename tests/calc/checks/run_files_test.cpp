// The run prefix and the line readers that every reader of the design checks shares.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "calc/checks/run_files.h"
#include "tests/calc/checks/check_fixture.h"

namespace {

using namespace calc::checks;

TEST(RunPrefix, KeepsAtMost259CharactersAndComposedNamesMustFit) {
    CheckSession session;  // the prefix is the session's
    const SessionScope use(session);
    // A 300-character prefix comes back cut to 259 characters, so the return value is the prefix
    // the session actually keeps for later composed names.
    EXPECT_EQ(set_file_prefix(std::string(300, 'x')).size(), 259u);
    set_file_prefix("ABCD");
    std::string name;
    // The third argument is the room including the terminator: 4 prefix characters and 8 of the
    // name make 12, and 13 leaves one byte for the end.
    EXPECT_TRUE(compose_prefixed_name(name, "syst.xtr", 13));
    EXPECT_EQ(name, "ABCDsyst.xtr");
    // One byte short of the terminator: the name is cut and refused.
    EXPECT_FALSE(compose_prefixed_name(name, "syst.xtr", 12));
    EXPECT_EQ(name, "ABCDsyst.xt");
    // A composed name that would not fit gives an empty string, not the cut name that
    // compose_prefixed_name leaves behind.
    EXPECT_EQ(prefixed_name(std::string(300, 'n')), "");
    EXPECT_EQ(prefixed_name("nw.erf"), "ABCDnw.erf");
}

// The file is written under an upper-case name and opened by a lower-case one; removal by a
// mixed-case name works the same way.
TEST(RunPrefix, ReadingFindsAFileWhateverTheCaseOfItsName) {
    check_fixture::CheckScratch dir;
    set_file_prefix("ABCD");
    testsupport::write_text(dir / "ABCDQUER.EIN", "#Q000001\n");
    auto in = open_prefixed("quer.ein", OpenMode::read_text);
    ASSERT_NE(in, nullptr);
    EXPECT_TRUE(find_keyword_line(*in, "#Q000001", true));
    EXPECT_EQ(open_prefixed("lkex.xtr", OpenMode::read_text), nullptr);
    EXPECT_TRUE(remove_prefixed("lkex.xtr"));  // nothing to delete counts as a failed deletion
    // Here false means the file was removed, as the next check confirms: the return value reports
    // failure, not success.
    EXPECT_FALSE(remove_prefixed("QUER.ein"));
    EXPECT_FALSE(std::filesystem::exists(dir / "ABCDQUER.EIN"));
}

// A line matches only if it starts with the whole key: "EINWIR" is too short, "EINWIRKUNGEN 3"
// matches, and the stream is left just after the matching line.
TEST(LineReaders, KeywordLineMatchesTheWholeKeyAtTheLineStartAndLooksFurther) {
    std::istringstream in("EINWIR\nEINWIRKUNGEN 3\nnext\n");
    ASSERT_TRUE(find_keyword_line(in, "EINWIRK", true));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "next");
    // Without the flag the search fails at the stream's end, and an empty key never matches; with
    // the flag set, the key is found again after the stream has reached its end, so that search
    // goes back over lines already read.
    EXPECT_FALSE(find_keyword_line(in, "EINWIRK", false));
    EXPECT_FALSE(find_keyword_line(in, "", true));
    EXPECT_TRUE(find_keyword_line(in, "EINWIRK", true));
}

// A field's base is taken from its text, so 0x1F is 31 and 010 is 8. Reading stops at the first
// field that is no number, fields beyond the array are ignored, and every slot not read is set to
// 0.
TEST(LineReaders, IntegerLinesStopAtTheFirstFieldThatIsNoNumber) {
    struct Case {
        const char* line;
        std::array<std::int32_t, 4> values;
    };
    const Case cases[] = {
        {"3 4 word 7\n", {3, 4, 0, 0}}, {"  0x1F 010 -2\n", {31, 8, -2, 0}}, {"5 /\n", {5, 0, 0, 0}},
        {"\n", {0, 0, 0, 0}},           {"1 2 3 4 5\n", {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::istringstream in(c.line);
        // Starting at 9 shows that slots the line does not fill are cleared rather than kept.
        std::array<std::int32_t, 4> values{9, 9, 9, 9};
        EXPECT_TRUE(read_int_line(in, values));
        EXPECT_EQ(values, c.values);
    }
    std::istringstream empty("");
    std::array<std::int32_t, 2> values{9, 9};
    // At the end of the stream the reader returns false and still clears every slot.
    EXPECT_FALSE(read_int_line(empty, values));
    EXPECT_EQ(values, (std::array<std::int32_t, 2>{0, 0}));
}

TEST(LineReaders, ALineLongerThan199CharactersIsReadWhole) {
    // Blanks push the last numbers beyond column 199; they still belong to this line, and the
    // next line is read as the next one.
    std::istringstream in("1" + std::string(250, ' ') + "2 3\n4\n");
    std::array<double, 3> values{};
    ASSERT_TRUE(read_double_line(in, values));
    EXPECT_EQ(values, (std::array<double, 3>{1.0, 2.0, 3.0}));
    std::array<std::int32_t, 1> next{};
    ASSERT_TRUE(read_int_line(in, next));
    EXPECT_EQ(next[0], 4);
}

TEST(LineReaders, DelimitedTextReadsTheQuotedNameAndLeavesTheStreamBehindIt) {
    std::istringstream in("   'Eigengewicht' /\n");
    std::string name;
    // Leading blanks are skipped, and the 12 characters between the quotes are the return value.
    // The closing quote is consumed, so the rest starts with the blank before the slash.
    EXPECT_EQ(read_delimited_text(in, name, 100, '\'', '\''), 12);
    EXPECT_EQ(name, "Eigengewicht");
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, " /");

    std::istringstream unquoted("  x'a'");
    // When the first non-blank character is not the opening delimiter, the result is 0 and the
    // name is empty.
    EXPECT_EQ(read_delimited_text(unquoted, name, 100, '\'', '\''), 0);
    EXPECT_EQ(name, "");
    EXPECT_EQ(unquoted.get(), '\'');  // only the first character was taken

    std::istringstream longer("'" + std::string(120, 'n') + "' 7");
    // With room for 100 including the terminator, 99 of the 120 characters are kept. The rest up
    // to the closing quote is still consumed, so the 7 behind it reads next.
    EXPECT_EQ(read_delimited_text(longer, name, 100, '\'', '\''), 99);
    std::int32_t after = 0;
    EXPECT_TRUE(read_value(longer, after));
    EXPECT_EQ(after, 7);
    EXPECT_EQ(read_delimited_text(longer, name, 0, '\'', '\''), -1);
}

TEST(LineReaders, TrimRemovesBlanksAtTheChosenEnds) {
    std::string text = "  ab c \t ";
    // The return value is the new length: the trailing blank, tab and blank go to leave 6
    // characters, then the two leading blanks go to leave 4.
    EXPECT_EQ(trim_text(text, kTrimTrailing), 6u);
    EXPECT_EQ(text, "  ab c");
    EXPECT_EQ(trim_text(text, kTrimLeading), 4u);
    EXPECT_EQ(text, "ab c");
}

}  // namespace
