/*
 * Finds picture files by name and decodes uncompressed bitmaps and indexed PNGs into rows from the
 * top. It draws them, or a named frame in their place, on the bound screen through put_pixel,
 * line, text and the viewport calls. The picture folder is one process-wide setting. The missing
 * count and the names already reported live in the bound Screen's State. Both readers return
 * nullopt for anything they reject, which leaves the caller to draw the missing frame.
 */
#include "platform/screen/pictures.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "common/entry.h"
#include "platform/screen/screen_state.h"

namespace platform::screen {

namespace {

// Little-endian header reads; the caller keeps at+3 inside b, as read_bmp's 54-byte minimum does
// for every field it reads up to offset 49.
std::uint32_t le32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t le16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

constexpr std::size_t kFileHeader = 14, kInfoHeader = 40;
// Largest width or height either reader accepts, which bounds a picture at 8192*8192 pixels.
constexpr int kLargestSide = 8192;

// The folder of the running executable, read from the /proc link; on an error the result is empty
// and folder_setting becomes "/pictures".
std::string program_folder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

// The installation's picture folder, found from the running program's folder once; kept for
// the process, as the pictures are the installation's and not a window's (a test drawing in
// its own process sets the build's folder).
std::string& folder_setting() {
    static std::string folder = program_folder() + "/pictures";
    return folder;
}

Screen::State& missing() { return common::Binding<Screen>::bound().state(); }

}  // namespace

void set_picture_folder(const std::string& folder) { folder_setting() = folder; }
std::string picture_folder() { return folder_setting(); }

std::optional<std::string> find_picture(const std::string& name) {
    if (name.empty()) return std::nullopt;
    // A name that exists as given, relative to the working folder or absolute, wins over the
    // picture folder.
    if (auto here = common::find_existing_nocase(name)) return here->string();
    // Only a plain name is looked up in the picture folder.
    if (name.find('/') != std::string::npos) return std::nullopt;
    if (auto installed = common::find_existing_nocase(std::filesystem::path(picture_folder()) / name))
        return installed->string();
    return std::nullopt;
}

std::optional<Picture> read_bmp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < kFileHeader + kInfoHeader || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    // Header fields: 10 start of the pixel data, 14 info header size, 18 width, 22 height
    // (negative when rows are stored top first), 28 bits per pixel, 30 compression.
    const std::uint32_t data = le32(b, 10), info = le32(b, 14);
    const auto width = static_cast<std::int32_t>(le32(b, 18)), raw_height = static_cast<std::int32_t>(le32(b, 22));
    const int bits = le16(b, 28);
    const std::uint32_t compression = le32(b, 30);
    const bool top_down = raw_height < 0;
    const int height = top_down ? -raw_height : raw_height;
    if (compression != 0 || (bits != 8 && bits != 24) || width <= 0 || height <= 0 || width > kLargestSide ||
        height > kLargestSide)
        return std::nullopt;
    // Stored rows are padded to a multiple of four bytes: width 5 at 24 bits gives 15 bytes,
    // stored as 16.
    const std::size_t stride = (static_cast<std::size_t>(width) * bits / 8 + 3) / 4 * 4;
    // Checks that all rows fit before reading any; the subtraction keeps data + stride*height from
    // wrapping.
    if (data > b.size() || b.size() - data < stride * height) return std::nullopt;
    std::vector<Rgb> colours;
    if (bits == 8) {
        // The colour table follows the info header with four bytes per entry, stored blue, green,
        // red; offset 46 gives the entries used, 0 meaning 256.
        const std::size_t table = kFileHeader + info;
        const std::uint32_t used = le32(b, 46);
        const std::size_t count = used ? used : 256;
        if (count > 256 || table + count * 4 > data) return std::nullopt;
        for (std::size_t i = 0; i < count; ++i)
            colours.push_back(Rgb{b[table + i * 4 + 2], b[table + i * 4 + 1], b[table + i * 4]});
    }
    Picture p;
    p.width = width;
    p.height = height;
    p.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        // Bottom-up files store the top row last, so picture row 0 reads stored row height-1.
        const std::size_t line = data + stride * static_cast<std::size_t>(top_down ? row : height - 1 - row);
        for (int x = 0; x < width; ++x) {
            Rgb& out = p.pixels[static_cast<std::size_t>(row) * width + x];
            if (bits == 24) {
                const std::size_t at = line + static_cast<std::size_t>(x) * 3;
                out = Rgb{b[at + 2], b[at + 1], b[at]};
            } else {
                const unsigned index = b[line + static_cast<std::size_t>(x)];
                // An index past a short colour table rejects the whole file.
                if (index >= colours.size()) return std::nullopt;
                out = colours[index];
            }
        }
    }
    return p;
}

std::optional<Picture> read_indexed_png(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    if (image.width == 0 || image.height == 0 || image.width > kLargestSide || image.height > kLargestSide) {
        png_image_free(&image);
        return std::nullopt;
    }
    // One byte per pixel plus an RGB colour map, so the Picture keeps each pixel's map position in
    // indices beside the colour it maps to.
    image.format = PNG_FORMAT_RGB_COLORMAP;
    std::vector<std::uint8_t> indices(PNG_IMAGE_SIZE(image));
    std::vector<std::uint8_t> map(PNG_IMAGE_COLORMAP_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, indices.data(), 0, map.data())) {
        png_image_free(&image);
        return std::nullopt;
    }
    Picture p;
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    p.indices = std::move(indices);
    p.pixels.reserve(p.indices.size());
    for (std::uint8_t i : p.indices) p.pixels.push_back(Rgb{map[i * 3u], map[i * 3u + 1], map[i * 3u + 2]});
    return p;
}

void draw_picture(int x, int y, const Picture& picture, std::optional<Rgb> transparent) {
    draw_picture_part(x, y, picture, 0, 0, picture.width, picture.height, transparent);
}

void draw_picture_part(int x, int y, const Picture& picture, int from_x, int from_y, int width, int height,
                       std::optional<Rgb> transparent) {
    // Both counts stop at the picture's edge, and negative starts skip the columns or rows before
    // it. For example, from_x -2 and width 10 on a picture 6 wide gives cols = min(10, 8) = 8, so
    // col runs 2..7 and reads picture columns 0..5.
    const int rows = std::min(height, picture.height - from_y), cols = std::min(width, picture.width - from_x);
    for (int row = std::max(0, -from_y); row < rows; ++row)
        for (int col = std::max(0, -from_x); col < cols; ++col) {
            const Rgb c = picture.pixels[static_cast<std::size_t>(from_y + row) * picture.width + (from_x + col)];
            // Transparency is an exact colour match; clipping to the viewport and the screen is
            // left to put_pixel.
            if (transparent && c == *transparent) continue;
            put_pixel(x + col, y + row, c);
        }
}

void draw_missing_picture(int x, int y, int width, int height, const std::string& name) {
    Screen::State& m = missing();
    ++m.missing_pictures;
    // The count rises on every call, while the set keeps the standard-error report to once per
    // name for this screen.
    if (m.missing_reported.insert(name).second) std::fprintf(stderr, "missing picture: %s\n", name.c_str());
    line(x, y, x + width - 1, y);
    line(x + width - 1, y, x + width - 1, y + height - 1);
    line(x + width - 1, y + height - 1, x, y + height - 1);
    line(x, y + height - 1, x, y);
    // The name stays inside the frame.
    int v[4];
    get_viewport(&v[0], &v[1], &v[2], &v[3]);
    // Intersects the frame with the current viewport and narrows to that for the text, then
    // restores the caller's viewport. Without any overlap, only the frame is drawn.
    const int left = std::max(x, v[0]), top = std::max(y, v[1]);
    const int right = std::min(x + width - 1, v[2]), bottom = std::min(y + height - 1, v[3]);
    if (left > right || top > bottom) return;
    set_viewport(left, top, right, bottom);
    // The baseline lies 4 pixels below the frame's middle and starts 3 pixels in from its left
    // edge.
    text(x + 3, y + height / 2 + 4, name);
    set_viewport(v[0], v[1], v[2], v[3]);
}

int missing_picture_count() { return missing().missing_pictures; }

}  // namespace platform::screen
