/*
 * Tests the print-list writers and the test reader. `list_written` captures what a writer puts
 * into a temporary stream. One test compares begin_table, OLI_setFlags_, underline_columns and
 * end_text with their expected markup byte for byte. The others check that plain_line removes
 * control sequences, and that read_print_list handles head lines of four and five integers and
 * reports faults.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "calc/checks/print_list.h"
#include "common/entry.h"
#include "platform/vemogrft/entry.h"
#include "tests/calc/checks/print_list_reader.h"

namespace {

using namespace calc::checks;

// What the writers put into a temporary stream.
template <typename Write>
std::string list_written(Write write) {
    std::FILE* out = std::tmpfile();
    // The marker text matches no expected output, so a missing stream fails the comparison rather
    // than crashing.
    if (!out) return "<no stream>";
    write(out);
    // Reading starts again from the first byte written.
    std::rewind(out);
    std::string text;
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    std::fclose(out);
    return text;
}

TEST(PrintListMarkup, TablesAreWrittenAsThePrintSystemReadsThem) {
    const std::string with_tabs = list_written([](std::FILE* out) {
        // In the expected head "1 1 -1 -1 4", the two header counts are followed by -1 -1 and the
        // number of tab stops. The stops themselves follow on their own line.
        begin_table(out, {{0, 1, 0},
                          {format_text(" ╬b╬_Ergebnisse der Lastkombinationen╬r")},
                          {1, 1},
                          {7, 31.5, 59.5, 68.5},
                          {format_text("names"), format_text("units")}});
        end_text(out);
    });
    EXPECT_EQ(with_tabs, common::cp850("\n#SHOWTABLE\n0 1 0\n ╬b╬_Ergebnisse der Lastkombinationen╬r\n1 1 -1 -1 4\n"
                                       "7 31.5 59.5 68.5\nnames\nunits\n#END_OF_TEXT\n"));
    const std::string plain = list_written([](std::FILE* out) {
        // Without tab stops the head has four integers and no tab line. No end_text call is made,
        // so no end directive is written.
        begin_table(out, {{1, 0, 0}, {" Lagerangaben"}, {0, 0}, {}, {}});
    });
    EXPECT_EQ(plain, "\n#SHOWTABLE\n1 0 0\n Lagerangaben\n0 0 -1 -1\n");
    EXPECT_EQ(list_written([](std::FILE* out) { platform::vemogrft::OLI_setFlags_(out, 256); }),
              "\n#SETFLAGS\n256\n\n");
    EXPECT_EQ(underline_columns(7.7, 15.3), common::cp850("╬{U7.7 15.3}"));
    // A null stream gives false.
    EXPECT_FALSE(end_text(nullptr));
}

struct PlainCase {
    const char* utf8;
    const char* plain;
};

TEST(PrintListMarkup, PlainTextDropsControlSequencesAndGroups) {
    const PlainCase cases[] = {
        {"╬bLast-╬r", "Last-"},
        {"m╬/2╬r and ╬\\x", "m2 and x"},
        {"╬{U7.7 15.3}  EX  1", "  EX  1"},
        {" ╬{╬R0xf00} ╬bExtremierung", "  Extremierung"},
        {"╬b╬_╬r", ""},               // a title of control sequences only
        {"open ╬{U7.7 15", "open "},  // a group stops at the end of the line
    };
    for (const PlainCase& c : cases) EXPECT_EQ(testsupport::plain_line(common::cp850(c.utf8)), c.plain) << c.utf8;
}

TEST(PrintListMarkup, TheReaderFollowsTheTableHeadLine) {
    // Four head integers: no tab line, the headers follow at once; rows run to the end directive
    // at the start of a line, not to one inside a row.
    const std::string list =
        "\n#SHOWTABLE\n1 0 0\n title\n1 0 -1 -1\nheader\nrow with #END_OF_TEXT inside\nrow 2\n#END_OF_TEXT\n"
        "\n#SHOWTABLE\n0 0 0\n0 0 2 -1 2\n7 31.5\nrow a\nrow b\n";
    const testsupport::PlainList read = testsupport::read_print_list(list);
    // ASSERT stops the test before the tables are indexed when parsing failed.
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.tables.size(), 2u);
    EXPECT_EQ(read.tables[0].headers, std::vector<std::string>{"header"});
    EXPECT_EQ(read.tables[0].rows, (std::vector<std::string>{"row with #END_OF_TEXT inside", "row 2"}));
    EXPECT_EQ(read.tables[1].rows, (std::vector<std::string>{"row a", "row b"}));
    // Only two title counts is a fault.
    EXPECT_NE(testsupport::read_print_list("\n#SHOWTABLE\n1 0\n").error, "");
    // A section bracket is rejected.
    EXPECT_NE(testsupport::read_print_list("#{000001-00-0100\n").error, "");
}

}  // namespace
