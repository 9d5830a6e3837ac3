// Prints the results of a calc run as tables an engineer reads: per load case the node
// displacements, the support reactions and the member end forces, with units and the input
// numbers of nodes and beams, from <id>syst.xtr, <id>klst.xtr and <id>last.xtr.
//
//   result_tables FOLDER ID
//
// Exit code 0 when the tables were printed, 1 when a file is missing, short or malformed (with a
// message naming the file), 2 for a wrong call.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "calc/extracts/entry.h"

namespace {

namespace fs = std::filesystem;
namespace ex = calc::extracts;

// Values of a beam-point record of last.xtr and of a node record of klst.xtr, in file order.
namespace point_value {
inline constexpr int normal_force = 3, shear_force = 4, moment = 5;
}
namespace node_value {
inline constexpr int ux = 0, uz = 1, rotation = 2, rx = 3, rz = 4, moment = 5;
}
// The extracts' result numbers are flags * 100000 + number in the beam-point file.
inline constexpr std::int32_t kResultFlagUnit = 100000;

class Bytes {
public:
    Bytes(const fs::path& file) : name_(file.filename().string()) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error(name_ + ": cannot be opened");
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::int32_t int32(std::size_t at) const { return read<std::int32_t>(at); }
    float float32(std::size_t at) const { return read<float>(at); }
    double float64(std::size_t at) const { return read<double>(at); }
    const std::string& name() const { return name_; }

private:
    // Little-endian items, as this machine stores them.
    template <typename T>
    T read(std::size_t at) const {
        if (at + sizeof(T) > bytes_.size() || at + sizeof(T) < at)
            throw std::runtime_error(name_ + ": file too short (" + std::to_string(bytes_.size()) + " bytes)");
        T value;
        std::memcpy(&value, bytes_.data() + at, sizeof(T));
        return value;
    }
    std::string name_;
    std::vector<char> bytes_;
};

struct Point {
    std::int32_t id;  // -beam at a segment end, beam inside a segment
};
struct Node {
    std::int32_t number;
    float support[3];  // x, z, rotation: 0 free
    bool is_support() const { return support[0] != 0.0f || support[1] != 0.0f || support[2] != 0.0f; }
};
struct System {
    std::vector<Point> points;
    std::vector<Node> nodes;
};

void check_count(const Bytes& b, std::int32_t count, const char* what) {
    if (count < 0 || count > 10'000'000) throw std::runtime_error(b.name() + ": impossible count of " + what);
}

System read_system(const fs::path& file) {
    const Bytes b(file);
    System s;
    const std::int32_t points = b.int32(4), nodes = b.int32(8);
    check_count(b, points, "points");
    check_count(b, nodes, "nodes");
    std::size_t at = 16;
    for (std::int32_t p = 0; p < points; ++p, at += 8) s.points.push_back({b.int32(at)});
    const std::int32_t details = b.int32(at);
    check_count(b, details, "detail points");
    at += 4 + 8 * static_cast<std::size_t>(details);
    for (std::int32_t n = 0; n < nodes; ++n, at += 24)
        s.nodes.push_back({b.int32(at), {b.float32(at + 12), b.float32(at + 16), b.float32(at + 20)}});
    return s;
}

struct Extract {
    std::int32_t blocks = 0, records = 0, values = 0, offset = 0;
    std::vector<std::int32_t> ids;
    std::vector<std::vector<double>> data;  // per block, records x values
};

Extract read_extract(const fs::path& file, std::int32_t records, std::int32_t values) {
    const Bytes b(file);
    Extract e;
    e.blocks = b.int32(0);
    e.records = b.int32(8);
    e.values = b.int32(12);
    e.offset = b.int32(20);
    if (e.blocks < 0 || e.blocks > ex::kIdSlots) throw std::runtime_error(b.name() + ": impossible block count");
    if (e.records != records || e.values != values || e.offset < ex::kResultDataOffset)
        throw std::runtime_error(b.name() + ": header does not fit the system extract");
    const std::size_t per_block = static_cast<std::size_t>(records) * static_cast<std::size_t>(values);
    for (std::int32_t k = 0; k < e.blocks; ++k) {
        e.ids.push_back(b.int32(4 * static_cast<std::size_t>(ex::kResultHeaderWords + k)));
        std::vector<double> block(per_block);
        const std::size_t start = static_cast<std::size_t>(e.offset) + 8 * per_block * static_cast<std::size_t>(k);
        for (std::size_t v = 0; v < per_block; ++v) block[v] = b.float64(start + 8 * v);
        e.data.push_back(std::move(block));
    }
    return e;
}

// The first and the last point record of every beam, beams in the order of the points.
struct BeamEnds {
    std::int32_t beam, first, last;
};
std::vector<BeamEnds> beam_ends(const System& s) {
    std::vector<BeamEnds> ends;
    std::map<std::int32_t, std::size_t> index;
    for (std::size_t p = 0; p < s.points.size(); ++p) {
        const std::int32_t beam = s.points[p].id < 0 ? -s.points[p].id : s.points[p].id;
        const auto [at, fresh] = index.emplace(beam, ends.size());
        if (fresh) ends.push_back({beam, static_cast<std::int32_t>(p), static_cast<std::int32_t>(p)});
        ends[at->second].last = static_cast<std::int32_t>(p);
    }
    return ends;
}

void print_displacements(const System& s, const double* block) {
    std::printf("Node displacements\n%8s %12s %12s %12s\n", "node", "u_x [mm]", "u_z [mm]", "phi [mrad]");
    for (std::size_t n = 0; n < s.nodes.size(); ++n) {
        const double* r = block + 6 * n;
        std::printf("%8d %12.4f %12.4f %12.4f\n", s.nodes[n].number, r[node_value::ux], r[node_value::uz],
                    r[node_value::rotation]);
    }
}

void print_reactions(const System& s, const double* block) {
    std::printf("Support reactions\n%8s %12s %12s %12s\n", "node", "R_x [kN]", "R_z [kN]", "M [kNm]");
    for (std::size_t n = 0; n < s.nodes.size(); ++n) {
        if (!s.nodes[n].is_support()) continue;
        const double* r = block + 6 * n;
        std::printf("%8d %12.4f %12.4f %12.4f\n", s.nodes[n].number, r[node_value::rx], r[node_value::rz],
                    r[node_value::moment]);
    }
}

void print_end_forces(const std::vector<BeamEnds>& ends, const double* block, std::int32_t values) {
    std::printf("Member end forces\n%8s %6s %12s %12s %12s\n", "beam", "end", "N [kN]", "Q [kN]", "M [kNm]");
    for (const BeamEnds& b : ends) {
        for (const auto& [end, point] : {std::pair{"start", b.first}, std::pair{"end", b.last}}) {
            const double* r = block + static_cast<std::ptrdiff_t>(point) * values;
            std::printf("%8d %6s %12.4f %12.4f %12.4f\n", b.beam, end, r[point_value::normal_force],
                        r[point_value::shear_force], r[point_value::moment]);
        }
    }
}

int print_tables(const fs::path& folder, const std::string& id) {
    const System s = read_system(folder / (id + "syst.xtr"));
    const ex::ResultExtract& points = ex::kResultExtracts[0];
    const ex::ResultExtract& nodes = ex::kResultExtracts[2];
    const Extract last =
        read_extract(folder / (id + points.suffix), static_cast<std::int32_t>(s.points.size()), points.values);
    const Extract klst =
        read_extract(folder / (id + nodes.suffix), static_cast<std::int32_t>(s.nodes.size()), nodes.values);
    if (last.blocks != klst.blocks)
        throw std::runtime_error(id + "last.xtr and " + id + "klst.xtr: block counts differ");
    const std::vector<BeamEnds> ends = beam_ends(s);
    for (std::int32_t k = 0; k < last.blocks; ++k) {
        std::printf("%sLoad case %d\n", k > 0 ? "\n" : "", last.ids[k] % kResultFlagUnit);
        print_displacements(s, klst.data[k].data());
        print_reactions(s, klst.data[k].data());
        print_end_forces(ends, last.data[k].data(), last.values);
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
        std::fprintf(stderr, "result_tables: %s\n", e.what());
        return 1;
    }
}
