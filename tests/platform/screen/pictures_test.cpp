/*
 * Checks pictures on the software screen. read_bmp loads a 24-bit BMP into pixels stored top row
 * first. draw_picture and draw_picture_part copy such a picture to the screen and skip every pixel
 * of the given transparent colour. The screen is global state, so each test sets its size, palette
 * and background first.
 */
#include "platform/screen/pictures.h"

#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"

namespace {

namespace scr = platform::screen;

// Stores v as four little-endian bytes at offset at.
void put32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// A 2 x 2 bitmap of 24 bits, bottom row first: red, white / green, blue.
std::vector<unsigned char> small_bmp() {
    // A 54-byte header, then two rows. Each row has 2 pixels of 3 bytes, padded from 6 to 8 to
    // reach a multiple of four.
    std::vector<unsigned char> b(54 + 2 * 8, 0);
    b[0] = 'B';
    b[1] = 'M';
    // File size, pixel data offset, info header size, width, height, one plane and 24 bits per
    // pixel.
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    put32(b, 10, 54);
    put32(b, 14, 40);
    put32(b, 18, 2);
    put32(b, 22, 2);
    b[26] = 1;
    b[28] = 24;
    // BMP stores each pixel as blue, green, red.
    const unsigned char rows[2][6] = {{0, 0, 255, 255, 255, 255}, {0, 255, 0, 255, 0, 0}};
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 6; ++i) b[54 + r * 8 + i] = rows[r][i];
    return b;
}

TEST(Pictures, BitmapIsDrawnWithoutItsTransparentColour) {
    testsupport::ScratchDir dir;
    testsupport::write_bytes(dir / "b.bmp", small_bmp());
    const auto p = scr::read_bmp((dir / "b.bmp").string());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pixels[0], (scr::Rgb{0, 255, 0}));  // top row first
    // Index 3 is the bottom-right pixel, the white one.
    EXPECT_EQ(p->pixels[3], (scr::Rgb{255, 255, 255}));
    scr::set_size(10, 10);
    scr::set_palette(1, 9, 9, 9);
    scr::set_colour(1);
    scr::fill_rect(0, 0, 9, 9);
    // The picture's top-left corner lands on (2, 2). White is passed as the transparent colour.
    scr::draw_picture(2, 2, *p, scr::Rgb{255, 255, 255});
    EXPECT_EQ(scr::pixel(2, 2), (scr::Rgb{0, 255, 0}));
    EXPECT_EQ(scr::pixel(2, 3), (scr::Rgb{255, 0, 0}));
    EXPECT_EQ(scr::pixel(3, 3), (scr::Rgb{9, 9, 9}));  // the white one stays out

    auto truncated = small_bmp();
    // 60 bytes hold the header and only six bytes of pixels, so the second row is missing.
    truncated.resize(60);
    testsupport::write_bytes(dir / "t.bmp", truncated);
    EXPECT_FALSE(scr::read_bmp((dir / "t.bmp").string()));
    EXPECT_FALSE(scr::read_bmp((dir / "missing.bmp").string()));
    EXPECT_FALSE(scr::read_indexed_png((dir / "missing.rpc").string()));
}

TEST(Pictures, ExclusiveOrDrawnTwiceRestoresTheScreen) {
    scr::set_size(10, 10);
    scr::set_palette(2, 10, 20, 30);
    scr::set_palette(3, 255, 0, 255);
    scr::set_colour(2);
    scr::fill_rect(0, 0, 9, 9);
    scr::set_colour(3);
    scr::set_exclusive_or(true);
    scr::line(0, 5, 9, 5);
    // The line is XORed with the background: 10 ^ 255, 20 ^ 0, 30 ^ 255.
    EXPECT_EQ(scr::pixel(4, 5), (scr::Rgb{10 ^ 255, 20, 30 ^ 255}));
    // The same line drawn again XORs each pixel back to the fill colour.
    scr::line(0, 5, 9, 5);
    scr::set_exclusive_or(false);
    EXPECT_EQ(scr::pixel(4, 5), (scr::Rgb{10, 20, 30}));
}

TEST(Pictures, PartOfAStripLeavesOutItsTransparentColourAndStaysInsideThePicture) {
    const auto strip = scr::read_bmp(PLANEFRAME_FIXTURES_DIR "/pictures/strip.bmp");
    ASSERT_TRUE(strip);
    scr::set_size(10, 10);
    scr::set_palette(1, 9, 9, 9);
    scr::set_colour(1);
    scr::fill_rect(0, 0, 9, 9);
    // The second picture, asked one column wider than the strip has: the column stays out.
    scr::draw_picture_part(0, 0, *strip, 4, 0, 5, 4, scr::Rgb{255, 0, 255});
    EXPECT_EQ(scr::pixel(0, 0), (scr::Rgb{9, 9, 9}));
    EXPECT_EQ(scr::pixel(1, 0), (scr::Rgb{0, 255, 0}));
    EXPECT_EQ(scr::pixel(3, 3), (scr::Rgb{0, 255, 0}));
    // Screen column 4 would take the column past the strip's edge, so it keeps the background.
    EXPECT_EQ(scr::pixel(4, 1), (scr::Rgb{9, 9, 9}));
}

}  // namespace
