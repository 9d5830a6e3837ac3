#pragma once
// Reader of the postview text files that calc leaves for the result viewer: the system file
// <id>syst.pvw (nodes with their supports, beams with the points of their intervals, groups) and
// a result picture (<id>Lnnn.pvw, <id>Knnn.pvw: a row of values per beam point, a row per node).
// Lines end in CR LF; names stand between the bytes 0xAE and 0xAF. A short, truncated or
// malformed file is refused with a PostviewError that names the file and the line.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace postview {

struct PostviewError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Node {
    std::int32_t number = 0;
    double x = 0, z = 0;
    std::array<double, 3> supports{};  // X, Z, rotation: 0 free, -1 fixed, > 0 a spring
};

// One end of an interval: its point id over the whole file (from 1, the row of the picture) and
// its place.
struct Point {
    std::int32_t id = 0;
    double x = 0, z = 0;
    double abscissa = 0;
};

struct Beam {
    std::int32_t number = 0;
    std::int32_t start_node = 0, end_node = 0;
    std::int32_t material = 0;  // 1 timber, 2 steel, 3 concrete
    double length = 0;
    // The hinges: a sum of 4 (at the start), 2 (inside, at `hinge_position` from the start) and
    // 1 (at the end).
    std::int32_t hinges = 0;
    double hinge_position = 0;
    std::vector<Point> points;  // two per interval, start and end, in the order of the file
};

struct SystemView {
    std::vector<Node> nodes;
    std::vector<Beam> beams;  // grouped beams in their groups' order, then the ungrouped ones
    std::size_t point_count() const;
};

// Values of a beam-point row of a picture, in file order.
namespace row {
inline constexpr int u = 0, w = 1, rotation = 2, normal_force = 3, shear_force = 4, moment = 5, foundation = 6;
}

struct ResultPicture {
    std::int32_t number = 0;
    std::string title;                          // code page 850, trailing blanks removed
    std::vector<std::array<double, 7>> points;  // u, w (mm), rotation (mrad), N, Q (kN), M (kNm), foundation
    std::vector<std::array<double, 6>> nodes;   // ux, uz (mm), rotation (mrad), Rx, Rz (kN), Rm (kNm)
};

// `name` is the file's name for the messages.
SystemView read_system_view(std::string_view bytes, const std::string& name);
// The picture of the system: as many beam-point rows as the system has points, numbered from 1,
// and at least a node row per node of the system.
ResultPicture read_result_picture(std::string_view bytes, const SystemView& system, const std::string& name);

}  // namespace postview
