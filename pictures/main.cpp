// Draws every picture file of the programs into a folder:
//   draw_pictures OUT_DIR [LOOK_DIR]
// LOOK_DIR, when given, gets each picture once more as an RGB PNG, four times enlarged, to
// look at.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "pictures/canvas.h"
#include "pictures/catalogue.h"

namespace {

namespace fs = std::filesystem;

// The picture as a button shows it: the transparent colour in the button's grey, the cells
// of a strip parted by a line.
pictures::Canvas enlarged(const pictures::PictureFile& file, const pictures::Canvas& c, int times) {
    constexpr pictures::Rgb kButton{200, 200, 200}, kParting{0, 160, 255};
    pictures::Canvas out(c.width() * times, c.height() * times, {});
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const pictures::Rgb p = c.at(x / times, y / times);
            out.put(x, y, p == file.background && file.format == pictures::Format::bmp ? kButton : p);
        }
    for (const pictures::Cell& cell : file.cells)
        out.fill_rect(cell.index * cell.width * times, 0, cell.index * cell.width * times, out.height() - 1, kParting);
    return out;
}

bool write_file(const fs::path& dir, const pictures::PictureFile& file, const pictures::Canvas& canvas) {
    const fs::path path = dir / file.name;
    if (file.format == pictures::Format::rpc) return pictures::write_indexed_png(path.string(), canvas, file.palette);
    std::ofstream out(path, std::ios::binary);
    out << pictures::encode_bmp(canvas);
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw_pictures OUT_DIR [LOOK_DIR]\n");
        return 2;
    }
    try {
        const fs::path out = argv[1];
        fs::create_directories(out);
        for (const pictures::PictureFile& file : pictures::catalogue()) {
            const pictures::Canvas canvas = pictures::render(file);
            if (!write_file(out, file, canvas)) {
                std::fprintf(stderr, "draw_pictures: %s cannot be written\n", (out / file.name).c_str());
                return 1;
            }
            if (argc > 2) {
                fs::create_directories(argv[2]);
                pictures::write_rgb_png((fs::path(argv[2]) / (file.name + ".png")).string(), enlarged(file, canvas, 4));
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "draw_pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
