#pragma once
// Readers of the binary extracts that calc leaves for the design checks, as the tools of a run
// read them: the system extract <id>syst.xtr (the beam points in the order of the result rows,
// the nodes with their supports), the result extracts <id>last.xtr, <id>lkom.xtr, <id>klst.xtr
// and <id>klkm.xtr (one block of records per load case, buckling set or combination, each
// numbered by its id word), and the names of the load cases and combinations in the chapter
// LFBZ of the kernel input <id>yytk.ein. A short, truncated or malformed file, or a count that
// does not match its records, is refused with an ExtractError that names the file.

#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace extract_file {

struct ExtractError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SystemPoint {
    std::int32_t id = 0;  // -beam at a segment end, beam inside a segment
    float position = 0;   // from the beam's start node (m)
    std::int32_t beam() const { return id < 0 ? -id : id; }
    // The rows of a picture or a check's postview file: a point inside a segment takes two.
    int rows() const { return id >= 0 ? 2 : 1; }
};

struct SystemNode {
    std::int32_t number = 0;
    float x = 0, z = 0;
    std::array<float, 3> supports{};  // X, Z, rotation: 0 free, -1 fixed, > 0 a spring
};

struct SystemExtract {
    std::vector<SystemPoint> points;
    std::vector<SystemNode> nodes;
};

SystemExtract read_system_extract(std::string_view bytes, const std::string& name);

// Values of a beam-point record (8 in last.xtr, 11 in lkom.xtr) and of a node record (6).
namespace point_value {
inline constexpr int u = 0, w = 1, rotation = 2, normal_force = 3, shear_force = 4, moment = 5, foundation = 6;
}
namespace node_value {
inline constexpr int ux = 0, uz = 1, rotation = 2, rx = 3, rz = 4, moment = 5;
}

struct ResultBlock {
    std::int32_t id = 0;         // beam-point files: flags * 100000 + number; node files: the number
    std::vector<double> values;  // records x values per record
    std::int32_t number() const { return id % 100000; }
};

struct ResultExtract {
    std::int32_t records = 0, values = 0;
    std::vector<ResultBlock> blocks;
    const double* record(std::size_t block, std::size_t r) const {
        return blocks.at(block).values.data() + r * static_cast<std::size_t>(values);
    }
};

// A result extract whose blocks hold `records` records of `values` values each (the records of
// the system extract, the values of the file's kind).
ResultExtract read_result_extract(std::string_view bytes, std::int32_t records, std::int32_t values,
                                  const std::string& name);

// The names of the chapter LFBZ: the load cases, then behind "-1" the combinations, to "-999".
struct ResultNames {
    std::map<std::int32_t, std::string> load_cases, combinations;  // code page 850, trailing blanks removed
};
ResultNames read_result_names(std::string_view kernel_input, const std::string& name);

}  // namespace extract_file
