// Prints the results of a calc run as tables an engineer reads, with units and the input numbers
// of nodes and beams: per load case, per load collective or combination of the iterative
// analysis and per buckling set the node displacements (of a buckling set: its mode shape),
// the support reactions and the member end forces, each headed by its number and its name.
// It reads <id>syst.xtr, the result extracts <id>last.xtr, <id>klst.xtr, <id>lkom.xtr and
// <id>klkm.xtr (a missing pair has no blocks), the names of the kernel input <id>yytk.ein and
// the titles of the result pictures <id>Lnnn.pvw and <id>Knnn.pvw, which tell a buckling set
// (its factor) from the load case of the same number.
//
//   result_tables FOLDER ID
//
// Exit code 0 when the tables were printed, 1 when a file is missing, short or malformed (with a
// message naming the file), 2 for a wrong call.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/entry.h"
#include "tests/tools/extract_file.h"
#include "tests/tools/postview_file.h"
#include "tests/tools/tool_files.h"

namespace {

namespace fs = std::filesystem;
namespace xf = extract_file;

// The first and the last point record of every beam, beams in the order of the points.
struct BeamEnds {
    std::int32_t beam, first, last;
};
std::vector<BeamEnds> beam_ends(const xf::SystemExtract& s) {
    std::vector<BeamEnds> ends;
    std::map<std::int32_t, std::size_t> index;
    for (std::size_t p = 0; p < s.points.size(); ++p) {
        const auto [at, fresh] = index.emplace(s.points[p].beam(), ends.size());
        if (fresh) ends.push_back({s.points[p].beam(), static_cast<std::int32_t>(p), static_cast<std::int32_t>(p)});
        ends[at->second].last = static_cast<std::int32_t>(p);
    }
    return ends;
}

bool is_support(const xf::SystemNode& n) { return n.supports[0] != 0 || n.supports[1] != 0 || n.supports[2] != 0; }

void print_displacements(const xf::SystemExtract& s, const xf::ResultExtract& nodes, std::size_t block,
                         const char* heading) {
    std::printf("%s\n%8s %12s %12s %12s\n", heading, "node", "u_x [mm]", "u_z [mm]", "phi [mrad]");
    for (std::size_t n = 0; n < s.nodes.size(); ++n) {
        const double* r = nodes.record(block, n);
        std::printf("%8d %12.4f %12.4f %12.4f\n", s.nodes[n].number, r[xf::node_value::ux], r[xf::node_value::uz],
                    r[xf::node_value::rotation]);
    }
}

void print_reactions(const xf::SystemExtract& s, const xf::ResultExtract& nodes, std::size_t block) {
    std::printf("Support reactions\n%8s %12s %12s %12s\n", "node", "R_x [kN]", "R_z [kN]", "M [kNm]");
    for (std::size_t n = 0; n < s.nodes.size(); ++n) {
        if (!is_support(s.nodes[n])) continue;
        const double* r = nodes.record(block, n);
        std::printf("%8d %12.4f %12.4f %12.4f\n", s.nodes[n].number, r[xf::node_value::rx], r[xf::node_value::rz],
                    r[xf::node_value::moment]);
    }
}

void print_end_forces(const std::vector<BeamEnds>& ends, const xf::ResultExtract& points, std::size_t block) {
    std::printf("Member end forces\n%8s %6s %12s %12s %12s\n", "beam", "end", "N [kN]", "Q [kN]", "M [kNm]");
    for (const BeamEnds& b : ends) {
        for (const auto& [end, point] : {std::pair{"start", b.first}, std::pair{"end", b.last}}) {
            const double* r = points.record(block, static_cast<std::size_t>(point));
            std::printf("%8d %6s %12.4f %12.4f %12.4f\n", b.beam, end, r[xf::point_value::normal_force],
                        r[xf::point_value::shear_force], r[xf::point_value::moment]);
        }
    }
}

// The result pictures of one number, read when they exist: each tells by its node rows which
// block of that number it shows.
struct Pictures {
    fs::path folder;
    std::string id;
    std::optional<postview::SystemView> system;

    std::optional<postview::ResultPicture> picture(char letter, std::int32_t number) const {
        if (!system) return std::nullopt;
        char name[16];
        std::snprintf(name, sizeof name, "%c%03d.pvw", letter, number);
        const std::optional<std::string> bytes = tool_files::read_if_there(folder / (id + name));
        if (!bytes) return std::nullopt;
        return postview::read_result_picture(*bytes, *system, id + name);
    }
};

// The picture shows the block when its node rows hold the block's node values (as printed, to
// five digits).
bool shows(const postview::ResultPicture& p, const xf::ResultExtract& nodes, std::size_t block) {
    for (std::size_t n = 0; n < static_cast<std::size_t>(nodes.records); ++n)
        for (std::size_t v = 0; v < 6; ++v) {
            const double a = nodes.record(block, n)[v], b = p.nodes[n][v];
            if (std::fabs(a - b) > 1e-4 * std::max(std::fabs(a), std::fabs(b)) + 1e-12) return false;
        }
    return true;
}

struct Heading {
    std::string text;
    bool buckling = false;
};

// A block of last.xtr: the load case of its number, or the buckling set whose picture it is.
Heading load_case_heading(const Pictures& pictures, const xf::ResultNames& names, const xf::ResultExtract& nodes,
                          std::size_t block, std::int32_t number) {
    if (const auto k = pictures.picture('K', number);
        k && k->title.starts_with("Knicklast") && shows(*k, nodes, block)) {
        // "Knicklast 52.57*N (LF101)": the factor of the normal forces at which the frame buckles.
        const std::size_t star = k->title.find('*');
        const std::string factor = star != std::string::npos && star > 10 ? k->title.substr(10, star - 10) : "?";
        return {"Buckling set " + std::to_string(number) + ": factor " + factor + " (" + k->title + ")", true};
    }
    std::string name;
    if (const auto at = names.load_cases.find(number); at != names.load_cases.end()) name = at->second;
    if (const auto l = pictures.picture('L', number); name.empty() && l && shows(*l, nodes, block)) name = l->title;
    return {"Load case " + std::to_string(number) + (name.empty() ? "" : ": " + name)};
}

void print_block(const std::string& heading, bool buckling, const xf::SystemExtract& s,
                 const std::vector<BeamEnds>& ends, const xf::ResultExtract& points, const xf::ResultExtract& nodes,
                 std::size_t block, bool first) {
    std::printf("%s%s\n", first ? "" : "\n", common::to_utf8(heading, common::CodePage::cp850).c_str());
    print_displacements(s, nodes, block, buckling ? "Mode shape (node displacements)" : "Node displacements");
    // The forces of a mode shape are those of its arbitrary scale: not shown.
    if (buckling) return;
    print_reactions(s, nodes, block);
    print_end_forces(ends, points, block);
}

// The pair of extracts of one kind: both missing is a run without such results.
std::pair<xf::ResultExtract, xf::ResultExtract> read_pair(const fs::path& folder, const std::string& id,
                                                          const char* points_file, std::int32_t point_values,
                                                          const char* nodes_file, const xf::SystemExtract& s) {
    const std::optional<std::string> p = tool_files::read_if_there(folder / (id + points_file));
    const std::optional<std::string> n = tool_files::read_if_there(folder / (id + nodes_file));
    if (!p && !n) return {};
    if (!p || !n) throw xf::ExtractError(id + (p ? nodes_file : points_file) + ": cannot be opened");
    auto points =
        xf::read_result_extract(*p, static_cast<std::int32_t>(s.points.size()), point_values, id + points_file);
    auto nodes = xf::read_result_extract(*n, static_cast<std::int32_t>(s.nodes.size()), 6, id + nodes_file);
    if (points.blocks.size() != nodes.blocks.size())
        throw xf::ExtractError(id + points_file + " and " + id + nodes_file + ": block counts differ");
    for (std::size_t k = 0; k < points.blocks.size(); ++k)
        if (points.blocks[k].number() != nodes.blocks[k].number())
            throw xf::ExtractError(id + points_file + " and " + id + nodes_file + ": block " + std::to_string(k) +
                                   " has two numbers");
    return {std::move(points), std::move(nodes)};
}

int print_tables(const fs::path& folder, const std::string& id) {
    const xf::SystemExtract s =
        xf::read_system_extract(tool_files::read_required(folder / (id + "syst.xtr")), id + "syst.xtr");
    xf::ResultNames names;
    if (const auto kernel_input = tool_files::read_if_there(folder / (id + "yytk.ein")))
        names = xf::read_result_names(*kernel_input, id + "yytk.ein");
    Pictures pictures{folder, id, std::nullopt};
    if (const auto view = tool_files::read_if_there(folder / (id + "syst.pvw")))
        pictures.system = postview::read_system_view(*view, id + "syst.pvw");
    const auto [last, klst] = read_pair(folder, id, "last.xtr", 8, "klst.xtr", s);
    const auto [lkom, klkm] = read_pair(folder, id, "lkom.xtr", 11, "klkm.xtr", s);
    const std::vector<BeamEnds> ends = beam_ends(s);
    bool first = true;
    for (std::size_t k = 0; k < last.blocks.size(); ++k) {
        const Heading h = load_case_heading(pictures, names, klst, k, last.blocks[k].number());
        print_block(h.text, h.buckling, s, ends, last, klst, k, first);
        first = false;
    }
    for (std::size_t k = 0; k < lkom.blocks.size(); ++k) {
        const std::int32_t number = lkom.blocks[k].number();
        const auto at = names.combinations.find(number);
        const std::string heading =
            "Load collective " + std::to_string(number) + (at == names.combinations.end() ? "" : ": " + at->second);
        print_block(heading, false, s, ends, lkom, klkm, k, first);
        first = false;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER ID\n", argv[0]);
        return 2;
    }
    try {
        return print_tables(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "result_tables: %s\n", common::to_utf8(e.what(), common::CodePage::cp850).c_str());
        return 1;
    }
}
