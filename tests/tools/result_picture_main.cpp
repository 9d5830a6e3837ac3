// Draws a result picture of a calc run as a PNG: the frame of <id>syst.pvw with its supports, the
// deformed shape and the diagrams of M, N and Q of one picture (<id>Lnnn.pvw of a load case,
// <id>Knnn.pvw of a combination or a buckling set), the extreme values written at their places.
//
//   result_picture SYSTEM PICTURE PNG
//
// Exit code 0 when the PNG was written, 1 when a file is missing, short or malformed (with a
// message naming the file and its line) or the PNG cannot be written, 2 for a wrong call.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "common/entry.h"
#include "platform/screen/entry.h"
#include "tests/tools/postview_file.h"
#include "tests/tools/result_picture.h"

namespace {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw postview::PostviewError(path.filename().string() + ": cannot be opened");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "Lastfall 2: Schnee" for a load case, the title alone for a buckling set, which names itself.
std::string heading(const std::filesystem::path& file, const postview::ResultPicture& picture) {
    const std::string name = file.filename().string();
    const bool load_case = name.size() >= 8 && (name[name.size() - 8] == 'L' || name[name.size() - 8] == 'l');
    if (picture.title.starts_with("Knicklast")) return picture.title;
    return common::cp850(load_case ? "Lastfall " : "Kombination ") + std::to_string(picture.number) + ": " +
           picture.title;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: result_picture SYSTEM PICTURE PNG\n";
        return 2;
    }
    // The picture is drawn on a screen of the program's own.
    platform::screen::Screen screen;
    platform::screen::ScreenBinding bound(screen);
    try {
        const std::filesystem::path system_file = argv[1], picture_file = argv[2];
        const postview::SystemView system =
            postview::read_system_view(read_file(system_file), system_file.filename().string());
        const postview::ResultPicture picture =
            postview::read_result_picture(read_file(picture_file), system, picture_file.filename().string());
        if (!result_picture::write_picture(system, picture, heading(picture_file, picture), argv[3])) {
            std::cerr << "result_picture: " << argv[3] << " cannot be written\n";
            return 1;
        }
    } catch (const postview::PostviewError& e) {
        std::cerr << "result_picture: " << common::to_utf8(e.what(), common::CodePage::cp850) << "\n";
        return 1;
    }
    return 0;
}
