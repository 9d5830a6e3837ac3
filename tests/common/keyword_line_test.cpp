// Finding the line that begins with a key.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/keyword_line.h"

namespace {

TEST(KeywordLine, MatchesLinesThatBeginWithTheWholeKey) {
    std::istringstream in("EINWIR\nnach kurz\nEINWIRKUNGEN 3\nnach lang\n");
    common::LineReader lines(in, "test");
    ASSERT_TRUE(common::find_keyword_line(lines, "EINWIRK", true));
    std::string next;
    ASSERT_TRUE(lines.next_line(next));
    EXPECT_EQ(next, "nach lang");
    // Without rewinding the search goes on from here, and fails at the end.
    EXPECT_FALSE(common::find_keyword_line(lines, "EINWIRK", false));
    EXPECT_TRUE(common::find_keyword_line(lines, "EINWIRK", true));
}

TEST(KeywordLine, CaseEmptyKeysAndLongKeys) {
    const std::string long_key(120, 'A');
    std::istringstream in("einwirk\n" + std::string(100, 'A') + "B\n");
    common::LineReader lines(in, "test");
    EXPECT_FALSE(common::find_keyword_line(lines, "EINWIRK", true));
    EXPECT_FALSE(common::find_keyword_line(lines, "", true));
    // Compared on its first 100 characters only.
    EXPECT_TRUE(common::find_keyword_line(lines, long_key, true));
}

}  // namespace
