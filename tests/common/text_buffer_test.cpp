#include "common/text_buffer.h"

#include "common/records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A few lines of a result picture: row numbers, literals and exponent fields.
void write_rows(common::TextBuffer& out, int rows) {
    for (int row = 1; row <= rows; ++row) {
        out.field_i(row, 5).text(" 0");
        for (int v = 0; v < 7; ++v) out.field_e((row - 3.5) * (v + 1) * 1.0e-3, 13, 5);
        out.field_f(row / 7.0, 8, 2).character('\r').character('\n');
    }
}

std::string rows_as_strings(int rows) {
    std::string s;
    for (int row = 1; row <= rows; ++row) {
        s += common::format_i(row, 5) + " 0";
        for (int v = 0; v < 7; ++v) s += common::format_e((row - 3.5) * (v + 1) * 1.0e-3, 13, 5);
        s += common::format_f(row / 7.0, 8, 2) + "\r\n";
    }
    return s;
}

TEST(TextBuffer, KeepsTheWholeTextWithoutASink) {
    common::TextBuffer out;
    write_rows(out, 300);
    EXPECT_EQ(out.view(), rows_as_strings(300));
    EXPECT_TRUE(out.flush());
    EXPECT_EQ(out.view(), rows_as_strings(300)) << "without a sink nothing is handed on";
}

TEST(TextBuffer, HandsItsWholeTextOverAndStartsAgainEmpty) {
    common::TextBuffer out;
    write_rows(out, 3000);  // grown several times over
    const std::vector<char> taken = out.take_text();
    EXPECT_EQ(std::string(taken.begin(), taken.end()), rows_as_strings(3000)) << "the text only, no spare room";
    EXPECT_TRUE(out.view().empty());
    write_rows(out, 2);
    EXPECT_EQ(out.view(), rows_as_strings(2));
}

TEST(TextBuffer, HandsTheTextOnInBlocksWhateverTheBlockSize) {
    // Blocks smaller than a field, of a few fields, and larger than the whole text: the blocks
    // joined are the text, and no block is larger than its size unless one item is.
    for (std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{100}, std::size_t{1} << 20}) {
        std::vector<std::string> blocks;
        common::TextBuffer out(
            [&](std::string_view b) {
                blocks.emplace_back(b);
                return true;
            },
            block);
        write_rows(out, 50);
        out.text(std::string(250, 'x'));  // one item larger than a small block
        ASSERT_TRUE(out.flush());
        std::string joined;
        for (const std::string& b : blocks) {
            EXPECT_TRUE(b.size() <= std::max<std::size_t>(block, 250)) << "block " << block;
            joined += b;
        }
        EXPECT_EQ(joined, rows_as_strings(50) + std::string(250, 'x')) << "block " << block;
        EXPECT_TRUE(out.view().empty());
        if (block == 100) {
            EXPECT_GT(blocks.size(), 50u);
        }
        if (block == std::size_t{1} << 20) {
            EXPECT_EQ(blocks.size(), 1u) << "a text smaller than the block goes in one piece";
        }
    }
}

TEST(TextBuffer, AFileThatFailsOnceGetsNothingMoreAndTheFlushSaysSo) {
    std::vector<std::string> blocks;
    int calls = 0;
    common::TextBuffer out(
        [&](std::string_view b) {
            ++calls;
            blocks.emplace_back(b);
            return calls != 2;  // the second block does not reach the file
        },
        64);
    write_rows(out, 20);
    EXPECT_FALSE(out.flush());
    EXPECT_EQ(calls, 2) << "no block after the failed one";
    EXPECT_FALSE(out.flush()) << "the failure stays";
}

}  // namespace
