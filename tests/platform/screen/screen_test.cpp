// The software screen: clipping, fills, masks, texts, screen copies and the PNG it writes.
#include "platform/screen/screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/scratch_dir.h"

namespace {

namespace scr = platform::screen;

// Sets up a 64 × 48 screen with red, blue and white at palette entries 1 to 3. Pixels not drawn on
// read as black in the checks below. The destructor restores the default size for later tests.
struct Fresh {
    Fresh() {
        scr::set_size(64, 48);
        scr::set_palette(1, 255, 0, 0);
        scr::set_palette(2, 0, 0, 255);
        scr::set_palette(3, 255, 255, 255);
    }
    ~Fresh() { scr::set_size(scr::kDefaultWidth, scr::kDefaultHeight); }
};

const scr::Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255};

TEST(SoftwareScreen, DrawingStaysInsideTheViewport) {
    Fresh f;
    // Viewport corners are inclusive: both (10, 10) and (20, 20) are drawn.
    scr::set_viewport(10, 10, 20, 20);
    scr::set_colour(1);
    scr::fill_rect(0, 0, 63, 47);
    scr::line(0, 15, 63, 15);
    EXPECT_EQ(scr::pixel(10, 10), kRed);
    EXPECT_EQ(scr::pixel(20, 20), kRed);
    EXPECT_EQ(scr::pixel(9, 15), kBlack);
    EXPECT_EQ(scr::pixel(21, 15), kBlack);
    // Far coordinates are clipped, not written past the framebuffer.
    scr::set_viewport(-100, -100, 1000, 1000);
    // A line and a rectangle reaching far outside the screen. With the viewport wider than the
    // screen, the framebuffer bounds do the clipping.
    scr::line(-5000, -5000, 5000, 5000);
    scr::fill_rect(-10, 40, 100, 100);
    EXPECT_EQ(scr::pixel(30, 30), kRed);
    EXPECT_EQ(scr::pixel(63, 47), kRed);
}

TEST(SoftwareScreen, PolygonFillCoversTheInsideAndItsOutline) {
    Fresh f;
    scr::set_colour(2);
    // X coordinates and y coordinates are passed as two separate lists.
    scr::fill_polygon({10, 30, 30, 10}, {10, 10, 30, 30});
    EXPECT_EQ(scr::pixel(20, 20), kBlue);
    // The corners count as inside, so (30, 30) is filled and column 31 is not.
    EXPECT_EQ(scr::pixel(10, 10), kBlue);
    EXPECT_EQ(scr::pixel(30, 30), kBlue);
    EXPECT_EQ(scr::pixel(31, 20), kBlack);
    // A triangle: the far corner of its bounding box stays empty.
    scr::set_colour(1);
    // Corners (40, 10), (60, 10) and (40, 30). The slanted edge runs from (60, 10) to (40, 30), so
    // (58, 28) lies outside it.
    scr::fill_polygon({40, 60, 40}, {10, 10, 30});
    EXPECT_EQ(scr::pixel(42, 12), kRed);
    EXPECT_EQ(scr::pixel(58, 28), kBlack);
}

TEST(SoftwareScreen, MaskSetsTheBitsHighBitFirst) {
    Fresh f;
    scr::set_colour(1);
    const unsigned char rows[2] = {0x80, 0x40};
    // The mask spans columns 5 to 11, seven of them, so one byte per row suffices. The top bit is
    // the leftmost column: 0x80 lights (5, 5), and 0x40 lights (6, 6).
    scr::mask(5, 5, 11, 6, rows);
    EXPECT_EQ(scr::pixel(5, 5), kRed);
    EXPECT_EQ(scr::pixel(6, 5), kBlack);
    EXPECT_EQ(scr::pixel(6, 6), kRed);
}

TEST(SoftwareScreen, SavedRectangleIsPutBack) {
    Fresh f;
    scr::set_colour(1);
    scr::fill_rect(0, 0, 9, 9);
    scr::save_rect(0, 0, 9, 9);
    scr::set_colour(2);
    scr::fill_rect(0, 0, 63, 47);
    EXPECT_TRUE(scr::restore_rect(0, 0, 9, 9));
    EXPECT_EQ(scr::pixel(5, 5), kRed);
    EXPECT_EQ(scr::pixel(15, 5), kBlue);
    // Restoring needs the exact rectangle that was saved. (1, 1, 9, 9) was never kept.
    EXPECT_FALSE(scr::restore_rect(1, 1, 9, 9)) << "never kept";
}

TEST(SoftwareScreen, KeepingOneRectangleAgainAndAgainPushesNoOtherCopyOffTheStack) {
    Fresh f;
    scr::set_colour(1);
    scr::fill_rect(0, 0, 9, 9);
    scr::save_rect(0, 0, 9, 9);
    // A window kept once per load case, more often than the stack holds copies.
    for (int k = 0; k < 40; ++k) {
        scr::set_colour(k % 2 == 0 ? 2 : 3);
        scr::fill_rect(20, 20, 29, 29);
        scr::save_rect(20, 20, 29, 29);
    }
    scr::set_colour(3);
    scr::fill_rect(0, 0, 63, 47);
    EXPECT_TRUE(scr::restore_rect(0, 0, 9, 9));
    EXPECT_EQ(scr::pixel(5, 5), kRed);
    EXPECT_TRUE(scr::restore_rect(20, 20, 29, 29));
    // The last pass has k = 39, which is odd, so colour 3, white, was kept.
    EXPECT_EQ(scr::pixel(25, 25), (scr::Rgb{255, 255, 255})) << "the newest copy";
}

TEST(SoftwareScreen, OffScreenCopyIsPutBackBesideTheStackAndKeepsWhatLiesOffTheScreenBlack) {
    Fresh f;
    scr::set_colour(1);
    scr::fill_rect(0, 0, 63, 47);
    // Columns and rows 60 to 67 give 8 × 8 = 64 pixels. Only the 4 × 4 corner of them lies on the
    // screen.
    const scr::ScreenCopy copy = scr::copy_rect(60, 44, 67, 51);
    ASSERT_EQ(copy.pixels.size(), 64u);
    EXPECT_EQ(copy.pixels[0], kRed);
    // The last pixel, (67, 51), is off the screen and is kept as black.
    EXPECT_EQ(copy.pixels[63], kBlack) << "off the screen";
    scr::set_colour(2);
    scr::fill_rect(0, 0, 63, 47);
    scr::set_viewport(0, 0, 10, 10);
    // paste writes the copy back in place and ignores the small viewport.
    scr::paste(copy);
    EXPECT_EQ(scr::pixel(63, 47), kRed) << "the viewport does not clip a copy";
    // Column 59 is left of the copy, so it keeps the blue fill.
    EXPECT_EQ(scr::pixel(59, 47), kBlue);
    EXPECT_FALSE(scr::restore_rect(60, 44, 67, 51)) << "not on the stack";
}

TEST(SoftwareScreen, TextIsDrawnWhenAFontIsInstalledAndNothingOtherwise) {
    Fresh f;
    scr::set_colour(3);
    scr::set_font(4097);
    scr::text(2, 20,
              "\x8E"
              "X");  // code page 850: A with diaeresis
    int lit = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) lit += !(scr::pixel(x, y) == kBlack);
    // Whether anything is drawn depends on a font file being present. Without one, text draws
    // nothing and the screen stays black.
    if (scr::font_file().empty())
        EXPECT_EQ(lit, 0);
    else
        EXPECT_GT(lit, 10);
}

TEST(SoftwareScreen, FlushWritesNumberedPngsOnlyWhenAFolderIsNamed) {
    Fresh f;
    testsupport::ScratchDir dir;
    unsetenv("PLANEFRAME_SCREEN_DIR");
    const int before = scr::flush_count();
    // With no folder named, flush writes nothing and the counter stays the same.
    scr::flush();
    EXPECT_EQ(scr::flush_count(), before);
    setenv("PLANEFRAME_SCREEN_DIR", dir.path().c_str(), 1);
    scr::flush();
    scr::flush();
    unsetenv("PLANEFRAME_SCREEN_DIR");
    EXPECT_EQ(scr::flush_count(), before + 2);
    char name[32];
    // After two flushes the newest file carries the number before + 2, written with four digits.
    std::snprintf(name, sizeof name, "screen-%04d.png", before + 2);
    const auto bytes = testsupport::read_bytes(dir / name);
    ASSERT_GT(bytes.size(), 8u);
    // Bytes 1 to 3 of a PNG signature spell PNG.
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
    // A folder that does not exist makes write_png return false.
    EXPECT_FALSE(scr::write_png((dir / "missing" / "x.png").string())) << "unwritable path reported";
}

TEST(RasterFonts, SymbolBytesStandForTheirSymbolsAndOtherBytesForCodePage850) {
    const struct {
        unsigned char byte;
        char32_t glyph;
    } cases[] = {
        {0xE8, U'\u03C6'},
        {0xA5, U'\u03C6'},
        {0xE2, U'\u03B3'},
        {0xC0, U'\u03B3'},
        {0xE0, U'\u03B1'},
        {0xBA, U'\u03B1'},
        {0xCC, U'\u03C3'},
        {0xD6, U'\u03C4'},
        {0xB8, U'\u03C8'},
        {0xF3, U'\u2264'},
        {0xA3, U'\u0394'},
        {0xFA, U'\u00B3'},
        // German texts keep their letters.
        {0x84, U'\u00E4'},
        {0x9A, U'\u00DC'},
        {0xE1, U'\u00DF'},
        {'A', U'A'},
    };
    // Several bytes can stand for the same symbol. The expected glyph is compared as a Unicode
    // code point.
    for (const auto& c : cases) EXPECT_EQ(scr::glyph_of(c.byte), c.glyph) << int(c.byte);
}

}  // namespace
