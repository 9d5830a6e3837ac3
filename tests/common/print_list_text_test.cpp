// The print-list conversion that the editor's viewer and the print-list tool share: the control
// sequences, and the one substitution of a "#CONVERT" block (the file-level cases are the
// editor's tests of the viewer).

#include "common/print_list_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>

namespace {

TEST(ControlSequences, GoWithTheirCommandAndAnArgumentGroupUpToItsBraceOrTheLineEnd) {
    const std::pair<const char*, const char*> cases[] = {
        {" \xCE"
         "b    1\xCE"
         "r x\n",
         "     1 x\n"},
        {"a\xCE{U1.0 2.0}b\n", "ab\n"},
        {"a\xCE{open\n", "a\n"},
        {"end\xCE", "end"},
    };
    for (const auto& [line, stripped] : cases) {
        std::string s = line;
        common::strip_control_sequences(s);
        EXPECT_EQ(s, stripped) << line;
    }
}

// The substitution is asked once, with the marker of the block; without a substituted list the
// conversion goes on with the list as it is, past the marker line.
TEST(PrintListPlainText, TheFirstConvertBlockAsksForTheSubstitutedListAndALaterOneIsDropped) {
    const std::string list = "#CONVERT\n$\n\n#SHOWTEXT\n $T x\n#END_OF_TEXT\n#CONVERT\n@\n";
    int asked = 0;
    const auto substituted = [&](char marker) -> std::optional<std::string> {
        ++asked;
        EXPECT_EQ(marker, '$');
        std::ostringstream console;
        std::string text = common::substitute_print_list_tokens(list, marker,
                                                                "T=\xAE\xCE"
                                                                "bTitel\xAF\n",
                                                                console);
        EXPECT_EQ(console.str(), "");
        return text;
    };
    EXPECT_EQ(common::print_list_plain_text(list, substituted), " Titelx\n");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(common::print_list_plain_text(list, [](char) { return std::nullopt; }), " $T x\n");
}

}  // namespace
