#include "common/codepage.h"

#include <gtest/gtest.h>

namespace {

using common::CodePage;

TEST(CodePage, SystemTextsRoundTripThroughCp850) {
    const std::string bytes = common::cp850("Berechnung durchgeführt «Träger» ß");
    EXPECT_EQ(bytes, "Berechnung durchgef\x81hrt \xAETr\x84ger\xAF \xE1");
    EXPECT_EQ(common::to_utf8(bytes, CodePage::cp850), "Berechnung durchgeführt «Träger» ß");
}

TEST(CodePage, Cp1252DiffersFromCp850) {
    EXPECT_EQ(common::cp1252("ü«"), "\xFC\xAB");
    EXPECT_EQ(common::to_unicode(0x80, CodePage::cp1252), U'€');
    EXPECT_EQ(common::to_unicode(0x81, CodePage::cp1252), 0xFFFDu);  // undefined in cp1252
}

TEST(CodePage, CharactersOutsideThePageAndBrokenUtf8BecomeReplacement) {
    EXPECT_EQ(common::cp850("€"), "?");
    EXPECT_EQ(common::from_utf8("a\xC3", CodePage::cp850), "a?");       // truncated sequence
    EXPECT_EQ(common::from_utf8("\xFFz", CodePage::cp850, '#'), "#z");  // invalid lead byte
}

TEST(CodePage, EveryDefinedByteRoundTrips) {
    for (CodePage page : {CodePage::cp850, CodePage::cp1252}) {
        for (int b = 0; b < 256; ++b) {
            const char32_t cp = common::to_unicode(static_cast<unsigned char>(b), page);
            if (cp == 0xFFFD) continue;
            auto back = common::from_unicode(cp, page);
            ASSERT_TRUE(back.has_value()) << b;
            EXPECT_EQ(*back, b);
        }
    }
}

}  // namespace
