#include "common/codepage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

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

// The symbol font: the bytes the programs write as symbols show them, the letters of German
// texts and the line characters of the plain-text lists stay what code page 850 makes of them.
TEST(SymbolFont, SymbolBytesShowTheirSymbolsAndEveryOtherByteItsCp850Character) {
    struct Case {
        unsigned char byte;
        const char* shown;
    };
    const Case symbols[] = {{0x88, "⇒"}, {0x89, "‰"}, {0x8C, "Ø"}, {0xA3, "Δ"}, {0xA5, "φ"}, {0xB8, "ψ"}, {0xBA, "α"},
                            {0xBB, "β"}, {0xBE, "ε"}, {0xC0, "γ"}, {0xC6, "μ"}, {0xCC, "σ"}, {0xD6, "τ"}, {0xDA, "φ"},
                            {0xE0, "α"}, {0xE2, "γ"}, {0xE5, "σ"}, {0xE8, "φ"}, {0xF3, "≤"}, {0xFA, "³"}};
    for (const Case& c : symbols)
        EXPECT_EQ(common::symbol_font_utf8(std::string(1, static_cast<char>(c.byte))), c.shown) << int(c.byte);
    std::set<unsigned char> symbol_bytes;
    for (const Case& c : symbols) symbol_bytes.insert(c.byte);
    for (int b = 0; b < 256; ++b) {
        if (symbol_bytes.count(static_cast<unsigned char>(b))) continue;
        EXPECT_EQ(common::symbol_font_character(static_cast<unsigned char>(b)),
                  common::to_unicode(static_cast<unsigned char>(b), common::CodePage::cp850))
            << b;
    }
    // A line of a list: letters, the superscripts of code page 850 and the underlines.
    EXPECT_EQ(common::symbol_font_utf8(common::cp850("Lastfälle: Größe ² ³ ═─▀ ")), "Lastfälle: Größe ² ³ ═─▀ ");
    EXPECT_EQ(common::symbol_font_utf8("U = 0.689  \xF3  1   \x88   Nachweis"), "U = 0.689  ≤  1   ⇒   Nachweis");
}
