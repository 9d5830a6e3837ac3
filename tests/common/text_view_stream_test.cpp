#include "common/text_view_stream.h"

#include "common/keyword_line.h"
#include "common/records.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextViewStream, ReadsAndSeeksTheHeldTextInPlace) {
    const std::string text = "PROG-ID\n Q7\n#NACHWEISE\n 3 /\n";
    common::TextViewStream in(text);
    std::string word;
    in >> word;
    EXPECT_EQ(word, "PROG-ID");
    // The line search rewinds the stream before it reads.
    common::LineReader lines(in);
    EXPECT_TRUE(common::find_keyword_line(lines, "#NACHWEISE", true));
    std::string line;
    EXPECT_TRUE(lines.next_line(line));
    EXPECT_EQ(line, " 3 /");
    // Back to the start, and to a place from the end; outside the text the seek fails.
    in.clear();
    EXPECT_EQ(in.seekg(0).tellg(), 0);
    in >> word;
    EXPECT_EQ(word, "PROG-ID");
    in.seekg(-4, std::ios::end);
    EXPECT_EQ(in.get(), '3');
    in.seekg(1, std::ios::end);
    EXPECT_TRUE(in.fail());
    in.clear();
    in.seekg(-1, std::ios::beg);
    EXPECT_TRUE(in.fail());
}

TEST(TextViewStream, EmptyTextEndsAtOnce) {
    common::TextViewStream in{std::string_view{}};
    EXPECT_EQ(in.get(), std::char_traits<char>::eof());
    EXPECT_TRUE(in.eof());
}

}  // namespace
