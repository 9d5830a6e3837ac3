// Reading one user section of the cross-section file.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "calc/sections/user_section_file.h"
#include "common/entry.h"

namespace {

using namespace calc::sections;

// Pairs the return code of read_user_section with the section it filled, so each case can check
// both.
struct Read {
    std::int32_t result;
    UserSection section;
};

// Parses one block from the start of the given text through a LineReader named "test"; a single
// read_user_section call per text.
Read read(const std::string& text) {
    std::istringstream in(text);
    common::LineReader lines(in, "test");
    Read r;
    r.result = read_user_section(lines, r.section);
    return r;
}

// Node count 2, two nodes with their coordinates, line count 1, then one line from node 1 to node
// 2 with thickness 0.5.
const std::string square = " 2 /\n 1 0.000000 0.000000 /\n 2 10.000000 0.000000 /\n 1 /\n 1 1 2 0.500000 /\n";

TEST(UserSectionFile, NodesAndLinesOfABlock) {
    const Read r = read(" 1 /\n 'Blech' /\n" + square);
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.section.name, "Blech");
    ASSERT_EQ(r.section.nodes.size(), 2u);
    EXPECT_FLOAT_EQ(r.section.nodes[1].y, 10.0f);
    ASSERT_EQ(r.section.lines.size(), 1u);
    // The file's node 2 is stored as 1: line ends refer to nodes counted from zero.
    EXPECT_EQ(r.section.lines[0].second, 1u);
    EXPECT_FLOAT_EQ(r.section.lines[0].thickness, 0.5f);
}

TEST(UserSectionFile, NamesAreCutAndMayLackQuotes) {
    struct Case {
        std::string line, name;
    };
    for (const Case& c : {Case{" '123456789012345678901234567890' /", "123456789012345678901234567"},
                          Case{" Flachstahl /", " ?????"}, Case{" 'offen", "offen"}, Case{" '' /", ""}}) {
        const Read r = read(" 1 /\n" + c.line + "\n" + square);
        EXPECT_EQ(r.result, 0) << c.line;
        EXPECT_EQ(r.section.name, c.name) << c.line;
        EXPECT_EQ(r.section.lines.size(), 1u) << c.line;
    }
}

TEST(UserSectionFile, NodesWithoutLinesAreRead) {
    // A -1 where the line count belongs ends the block with its nodes and no lines, and the read
    // still returns 0.
    const Read r = read(" 1 /\n 'a' /\n 2 /\n 1 0 0 /\n 2 1 0 /\n -1\n");
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.section.nodes.size(), 2u);
    EXPECT_TRUE(r.section.lines.empty());
}

TEST(UserSectionFile, FailuresLeaveNoNodesAndNoLines) {
    struct Case {
        const char* what;
        std::string text;
    };
    // A block that declares 51 nodes and lists them all is rejected.
    std::string many = " 1 /\n 'a' /\n 51 /\n";
    for (int i = 1; i <= 51; ++i) many += " " + std::to_string(i) + " 0 0 /\n";
    many += " 0 /\n";
    // Every case returns 1 and leaves both lists empty, so a read that fails partway keeps none of
    // what it had read.
    for (const Case& c : {
             Case{"empty file", ""},
             Case{"polygons", " 2 /\n 'p' /\n 0 /\n 4 /\n 1 0 0 0 /\n"},
             Case{"no type", " /\n 'a' /\n" + square},
             Case{"no nodes", " 1 /\n 'a' /\n -1\n\n#Q000002\n"},
             Case{"node line short", " 1 /\n 'a' /\n 1 /\n 1 0 /\n 0 /\n"},
             Case{"line names node 7", " 1 /\n 'a' /\n 2 /\n 1 0 0 /\n 2 1 0 /\n 1 /\n 1 1 7 1 /\n"},
             Case{"line short", " 1 /\n 'a' /\n 2 /\n 1 0 0 /\n 2 1 0 /\n 1 /\n 1 1 2 /\n"},
             Case{"file ends", " 1 /\n 'a' /\n 2 /\n 1 0 0 /\n"},
             Case{"51 nodes", many},
         }) {
        const Read r = read(c.text);
        EXPECT_EQ(r.result, 1) << c.what;
        EXPECT_TRUE(r.section.nodes.empty()) << c.what;
        EXPECT_TRUE(r.section.lines.empty()) << c.what;
    }
}

TEST(UserSectionFile, KeySearchedTwiceIsFoundBothTimes) {
    std::istringstream in("\n#Q000001\n 1 /\n 'eins' /\n" + square + "\n#Q000002\n 1 /\n 'zwei' /\n" + square);
    common::LineReader lines(in, "test");
    // Keys are searched out of file order and the whole search runs twice, so a key lying before
    // the current read position is still found each time.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [key, name] : {std::pair{"#Q000002", "zwei"}, std::pair{"#Q000001", "eins"}}) {
            ASSERT_TRUE(common::find_keyword_line(lines, key, true)) << key;
            UserSection s;
            ASSERT_EQ(read_user_section(lines, s), 0);
            EXPECT_EQ(s.name, name);
        }
    }
}

}  // namespace
