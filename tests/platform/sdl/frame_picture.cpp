/*
 * Converts window pictures between packed RGB rows and PNG bytes with libpng's simplified API, and
 * compares a written picture with its golden one. Both pictures are decoded and must share width
 * and height. Each pixel is then tested in both directions for a close colour in the 3×3
 * neighbourhood of the other picture. A pixel counts once as differing if either direction fails,
 * and the count must stay within a share of all pixels.
 */
#include "tests/platform/sdl/frame_picture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <cstring>

namespace sdltest {

namespace {
// Largest difference per channel, on the 0 to 255 scale, that still counts as the same colour: 16
// passes, 17 fails.
constexpr int kLevels = 16;
// Share of pixels allowed to differ: for 640 by 480 pixels this is 0.005 × 307200 = 1536.
constexpr double kDifferingShare = 0.005;
}  // namespace

std::string encode_png(const Image& image) {
    png_image p;
    std::memset(&p, 0, sizeof p);
    p.version = PNG_IMAGE_VERSION;
    p.width = static_cast<png_uint_32>(image.width);
    p.height = static_cast<png_uint_32>(image.height);
    p.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // The first call, with no buffer, only fills in `size`, the bytes the PNG needs. The second
    // call writes into a string of that size, and the resize keeps the length it reports.
    png_image_write_to_memory(&p, nullptr, &size, 0, image.rgb.data(), 0, nullptr);
    std::string bytes(size, '\0');
    png_image_write_to_memory(&p, bytes.data(), &size, 0, image.rgb.data(), 0, nullptr);
    bytes.resize(size);
    return bytes;
}

bool decode_png(const std::string& bytes, Image* image) {
    png_image p;
    std::memset(&p, 0, sizeof p);
    p.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&p, bytes.data(), bytes.size())) return false;
    // Set after the header is read, so the finish step converts to 8-bit RGB and PNG_IMAGE_SIZE
    // gives width × height × 3 bytes.
    p.format = PNG_FORMAT_RGB;
    image->width = static_cast<int>(p.width);
    image->height = static_cast<int>(p.height);
    image->rgb.assign(PNG_IMAGE_SIZE(p), 0);
    return png_image_finish_read(&p, nullptr, image->rgb.data(), 0, nullptr) != 0;
}

namespace {

bool close_colours(const Image& a, std::size_t i, const Image& b, std::size_t j) {
    for (std::size_t c = 0; c < 3; ++c)
        if (std::abs(a.rgb[i + c] - b.rgb[j + c]) > kLevels) return false;
    return true;
}

// A pixel of `a` is matched when `b` has a close colour at the same place or one pixel
// beside it: lines and glyph edges that land one pixel over, from the float rounding of
// another machine's maths library, are not a difference.
bool matched_nearby(const Image& a, const Image& b, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 3;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int u = x + dx, v = y + dy;
            if (u < 0 || v < 0 || u >= b.width || v >= b.height) continue;
            if (close_colours(a, i, b, (static_cast<std::size_t>(v) * b.width + u) * 3)) return true;
        }
    return false;
}

}  // namespace

void expect_within_tolerance(const std::string& written, const std::string& golden) {
    Image a, b;
    ASSERT_TRUE(decode_png(written, &a));
    ASSERT_TRUE(decode_png(golden, &b)) << "the golden picture cannot be read";
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    std::size_t differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) differing += !matched_nearby(a, b, x, y) || !matched_nearby(b, a, x, y);
    const std::size_t pixels = a.rgb.size() / 3;
    EXPECT_LE(differing, static_cast<std::size_t>(kDifferingShare * pixels)) << differing << " of " << pixels;
}

}  // namespace sdltest
