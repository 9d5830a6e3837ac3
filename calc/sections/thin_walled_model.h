#pragma once
// Thin-walled model of a steel section: points on the centre lines of the plates, straight
// walls of constant thickness between them and the closed cells the walls enclose.
//
// One model is shared by the model builder (thin_walled_profile_model), the section
// properties (section_properties.h) and the shear routines (shear_flow.h): the builder fills
// the geometry, the later steps add their results to the same storage, and everything stays
// valid until the next build. All values are 4-byte reals in the unit of the dimensions the
// builder was given (metres in the model conversion).
//
// Points, walls and cells are numbered from 1 as in the wall tables of the shapes; cell 0
// means "no cell".

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace calc::sections {

inline constexpr int kMaxThinPoints = 20;
inline constexpr int kMaxThinWalls = 20;
inline constexpr int kMaxThinCells = 5;

// Degrees of a wall angle to radians, and the double-angle factor. Every wall angle is
// converted with these six-figure values, never with an exact pi.
inline constexpr float kDegree = 0.0174533f;
inline constexpr float kDoubleDegree = 0.0349066f;

struct ThinPoint {
    float x = 0.0f;   // along the depth, from the bottom flange towards the top flange
    float y = 0.0f;   // across the section
    float xi = 0.0f;  // principal coordinates relative to the centroid
    float eta = 0.0f;
};

// Unit shear stresses of a wall for a unit shear force: [direction 1, 2][start, middle, end].
using WallShearStresses = std::array<std::array<float, 3>, 2>;

struct ThinWall {
    std::int16_t start = 0;  // point numbers
    std::int16_t end = 0;
    float t = 0.0f;           // thickness
    std::int16_t cell_a = 0;  // cells on the two sides, 0 = none
    std::int16_t cell_b = 0;
    std::int16_t sign_a = 0;  // orientation in cell_a / cell_b: +1 or -1
    std::int16_t sign_b = 0;
    std::int16_t ncells = 0;  // 0, 1 (cell_a only) or 2 (cell_b set)
    std::int16_t up_count = 0;
    std::array<std::int16_t, kMaxThinWalls> up{};  // walls upstream of the start point

    // Derived by add_wall.
    float length = 0.0f;
    float phi = 0.0f;  // degrees: direction of the vector from the end to the start point
    float xc = 0.0f;   // midpoint
    float yc = 0.0f;

    // Principal axes (section_properties).
    float phi_principal = 0.0f;  // phi - alpha, degrees
    float xi_start = 0.0f;       // principal coordinates of the start point
    float eta_start = 0.0f;

    // Shear routines.
    WallShearStresses tau{};

    std::span<const std::int16_t> upstream() const { return {up.data(), static_cast<std::size_t>(up_count)}; }
};

struct ThinCell {
    std::int16_t wall_count = 0;
    std::array<std::int16_t, kMaxThinWalls> walls{};  // the walls on the cell's boundary
    std::array<std::int16_t, kMaxThinWalls> sign{};   // by wall number - 1: +1, -1, 0 = not on the cell
    float area2 = 0.0f;                               // twice the enclosed area, signed by the orientation (schu3)
    std::array<float, 2> flow{};  // circulation shear flow for a unit shear force, per direction (schu1)

    std::span<const std::int16_t> boundary() const { return {walls.data(), static_cast<std::size_t>(wall_count)}; }
    std::int16_t sign_of(int wall) const { return sign.at(static_cast<std::size_t>(wall - 1)); }
};

struct ThinWalledModel {
    std::int16_t nw = 0;     // walls
    std::int16_t np = 0;     // points
    std::int16_t ncell = 0;  // closed cells

    std::array<ThinPoint, kMaxThinPoints> points{};
    std::array<ThinWall, kMaxThinWalls> walls{};
    std::array<ThinCell, kMaxThinCells> cells{};

    // Running list of the cell signs in the order the walls were added.
    std::array<std::int16_t, 2 * kMaxThinWalls> sign_list{};
    std::int16_t sign_list_length = 0;

    // Section properties in the model axes and in the principal axes.
    float area = 0.0f;
    float xs = 0.0f;  // centroid
    float ys = 0.0f;
    float ix = 0.0f;         // integral of (y - ys)^2 dA
    float iy = 0.0f;         // integral of (x - xs)^2 dA
    float ixy = 0.0f;        // integral of (x - xs)(y - ys) dA
    float alpha = 0.0f;      // principal angle, radians
    float alpha_deg = 0.0f;  // principal angle, degrees
    float i1 = 0.0f;         // about the principal axis xi (the axis m)
    float i2 = 0.0f;         // about the principal axis eta (the axis n)
    float xi_min = 0.0f, xi_max = 0.0f, eta_min = 0.0f, eta_max = 0.0f;

    // Torsion and shear.
    float it_open = 0.0f;
    float it_cells = 0.0f;
    float it = 0.0f;
    float km = 0.0f;
    float kn = 0.0f;

    ThinPoint& point(int k) { return points.at(static_cast<std::size_t>(k - 1)); }
    const ThinPoint& point(int k) const { return points.at(static_cast<std::size_t>(k - 1)); }
    ThinWall& wall(int w) { return walls.at(static_cast<std::size_t>(w - 1)); }
    const ThinWall& wall(int w) const { return walls.at(static_cast<std::size_t>(w - 1)); }
    ThinCell& cell(int k) { return cells.at(static_cast<std::size_t>(k - 1)); }
    const ThinCell& cell(int k) const { return cells.at(static_cast<std::size_t>(k - 1)); }
};

// The model of the run in progress (made at its first use in the run, ended with it).
ThinWalledModel& thin_walled_model();

// Sets the counts, clears the cell lists, the cell signs and the running sign list, and
// copies the first np points from xs, ys.
void init_thin_walled_model(ThinWalledModel& model, int nw, int np, int ncell, std::span<const float> xs,
                            std::span<const float> ys);

// Stores wall w (1 .. nw) and derives its length, direction and midpoint; registers it with
// its cells. `upstream` lists the walls whose material flows into the start point.
void add_wall(ThinWalledModel& model, int w, int start, int end, float thickness, int cell_a, int cell_b, int sign_a,
              int sign_b, std::span<const std::int16_t> upstream);

// The shapes the builder knows, chosen by the first characters of the name.
enum class ThinWalledShape { none, i, u, l, z, t, box, tube, q22, q23, q24, q31 };

ThinWalledShape thin_walled_shape_of(std::string_view name);

// Builds the model of the shape named by the first four characters of `name` from `dims`
// (profile shapes: h, b, s, t; tube: D, -, s; typed shapes: their stored dimensions, up to
// eight; missing entries count as 0). `kind` is the orientation code, which the builder does
// not use. A name that matches no shape leaves an empty model (no walls) and returns none.
ThinWalledShape thin_walled_profile_model(ThinWalledModel& model, char kind, std::string_view name,
                                          std::span<const float> dims);

}  // namespace calc::sections
