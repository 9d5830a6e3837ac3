#include "tests/platform/sdl/frame_picture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <cstring>

namespace sdltest {

namespace {
constexpr int kLevels = 16;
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
    p.format = PNG_FORMAT_RGB;
    image->width = static_cast<int>(p.width);
    image->height = static_cast<int>(p.height);
    image->rgb.assign(PNG_IMAGE_SIZE(p), 0);
    return png_image_finish_read(&p, nullptr, image->rgb.data(), 0, nullptr) != 0;
}

void expect_within_tolerance(const std::string& written, const std::string& golden) {
    Image a, b;
    ASSERT_TRUE(decode_png(written, &a));
    ASSERT_TRUE(decode_png(golden, &b)) << "the golden picture cannot be read";
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3) {
        bool differs = false;
        for (std::size_t c = 0; c < 3; ++c) differs |= std::abs(a.rgb[i + c] - b.rgb[i + c]) > kLevels;
        differing += differs;
    }
    const std::size_t pixels = a.rgb.size() / 3;
    EXPECT_LE(differing, static_cast<std::size_t>(kDifferingShare * pixels)) << differing << " of " << pixels;
}

}  // namespace sdltest
