// Draws a result picture of a calc run as a PNG: the frame of <id>syst.pvw with its supports, the
// deformed shape and the diagrams of M, N and Q of one result, the extreme values written at
// their places. The result is a picture file (<id>Lnnn.pvw of a load case, <id>Knnn.pvw of a
// combination or a buckling set), or a block of a result extract: a load collective or
// combination of the iterative analysis (<id>lkom.xtr, with <id>klkm.xtr beside it) or a load
// case (<id>last.xtr, with <id>klst.xtr), chosen by its number and read against <id>syst.xtr.
//
//   result_picture SYSTEM PICTURE PNG
//   result_picture SYSTEM EXTRACT NUMBER PNG
//
// Exit code 0 when the PNG was written, 1 when a file is missing, short or malformed (with a
// message naming the file and its line), the number is not in the extract or the PNG cannot be
// written, 2 for a wrong call.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "common/entry.h"
#include "platform/screen/entry.h"
#include "tests/tools/extract_file.h"
#include "tests/tools/postview_file.h"
#include "tests/tools/result_picture.h"
#include "tests/tools/tool_files.h"

namespace {

namespace fs = std::filesystem;
namespace xf = extract_file;

// "Lastfall 2: Schnee" for a load case, the title alone for a buckling set, which names itself.
std::string heading(const fs::path& file, const postview::ResultPicture& picture) {
    const std::string name = file.filename().string();
    const bool load_case = name.size() >= 8 && (name[name.size() - 8] == 'L' || name[name.size() - 8] == 'l');
    if (picture.title.starts_with("Knicklast")) return picture.title;
    return common::cp850(load_case ? "Lastfall " : "Kombination ") + std::to_string(picture.number) + ": " +
           picture.title;
}

// `path` with its last `from` (the kind of file behind the identifier) replaced by `to`.
fs::path beside(const fs::path& path, const std::string& from, const std::string& to) {
    std::string name = path.filename().string();
    if (name.size() < from.size() || name.compare(name.size() - from.size(), from.size(), from) != 0)
        throw postview::PostviewError(name + ": not a file " + from);
    return path.parent_path() / (name.substr(0, name.size() - from.size()) + to);
}

// The picture of block `number` of a result extract: its beam-point records as the picture's
// rows (a point inside a segment in two rows, as the system view has it) and its node records.
postview::ResultPicture picture_of_block(const postview::SystemView& view, const fs::path& system_file,
                                         const fs::path& extract, std::int32_t number, std::string& title) {
    const bool collective = extract.filename().string().ends_with("lkom.xtr");
    const std::string kind = collective ? "lkom.xtr" : "last.xtr";
    const fs::path nodes_file = beside(extract, kind, collective ? "klkm.xtr" : "klst.xtr");
    const fs::path system_extract = beside(system_file, "syst.pvw", "syst.xtr");
    const xf::SystemExtract s =
        xf::read_system_extract(tool_files::read_required(system_extract), system_extract.filename().string());
    const auto records = static_cast<std::int32_t>(s.points.size());
    const xf::ResultExtract points = xf::read_result_extract(tool_files::read_required(extract), records,
                                                             collective ? 11 : 8, extract.filename().string());
    const xf::ResultExtract nodes =
        xf::read_result_extract(tool_files::read_required(nodes_file), static_cast<std::int32_t>(s.nodes.size()), 6,
                                nodes_file.filename().string());
    std::optional<std::size_t> block;
    for (std::size_t k = 0; k < points.blocks.size() && !block; ++k)
        if (points.blocks[k].number() == number) block = k;
    if (!block || *block >= nodes.blocks.size() || nodes.blocks[*block].number() != number)
        throw postview::PostviewError(extract.filename().string() + ": no block " + std::to_string(number));
    postview::ResultPicture picture;
    picture.number = number;
    for (std::size_t r = 0; r < s.points.size(); ++r) {
        const double* v = points.record(*block, r);
        for (int k = 0; k < s.points[r].rows(); ++k)
            picture.points.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
    }
    if (picture.points.size() != view.point_count())
        throw postview::PostviewError(extract.filename().string() + ": its points do not fit " +
                                      system_file.filename().string());
    for (std::size_t n = 0; n < s.nodes.size(); ++n) {
        const double* v = nodes.record(*block, n);
        picture.nodes.push_back({v[0], v[1], v[2], v[3], v[4], v[5]});
    }
    // The name the kernel input gives it, when the run left that file.
    xf::ResultNames names;
    if (const auto input = tool_files::read_if_there(beside(extract, kind, "yytk.ein")))
        names = xf::read_result_names(*input, kind + " (yytk.ein)");
    const auto& list = collective ? names.combinations : names.load_cases;
    const auto at = list.find(number);
    title = common::cp850(collective ? "Lastkollektiv " : "Lastfall ") + std::to_string(number) +
            (at == list.end() ? "" : ": " + at->second);
    return picture;
}

std::int32_t number_of(const std::string& text) {
    std::size_t used = 0;
    int n = -1;
    try {
        n = std::stoi(text, &used);
    } catch (const std::exception&) {}
    if (used != text.size() || n < 0) throw postview::PostviewError("\"" + text + "\" is no result number");
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: result_picture SYSTEM PICTURE PNG\n       result_picture SYSTEM EXTRACT NUMBER PNG\n";
        return 2;
    }
    // The picture is drawn on a screen of the program's own.
    platform::screen::Screen screen;
    platform::screen::ScreenBinding bound(screen);
    const std::string png = argv[argc - 1];
    try {
        const fs::path system_file = argv[1], picture_file = argv[2];
        const postview::SystemView system =
            postview::read_system_view(tool_files::read_required(system_file), system_file.filename().string());
        postview::ResultPicture picture;
        std::string title;
        if (argc == 5) {
            picture = picture_of_block(system, system_file, picture_file, number_of(argv[3]), title);
        } else {
            picture = postview::read_result_picture(tool_files::read_required(picture_file), system,
                                                    picture_file.filename().string());
            title = heading(picture_file, picture);
        }
        if (!result_picture::write_picture(system, picture, title, png)) {
            std::cerr << "result_picture: " << png << " cannot be written\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "result_picture: " << common::to_utf8(e.what(), common::CodePage::cp850) << "\n";
        return 1;
    }
    return 0;
}
