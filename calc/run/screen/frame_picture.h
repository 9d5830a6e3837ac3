#pragma once
// The frame as the status window's picture shows it: node positions and member bands, filled
// by the analysis model build; and the load maxima that scale the load symbols.

#include <array>
#include <cstdint>
#include <span>

namespace calc::run {

struct FramePicture {
    static constexpr std::int32_t capacity = 1500;

    // Node positions 1..1500 at [0..1499]: x and z' = -z (4-byte reals).
    std::array<float, capacity> node_x{};
    std::array<float, capacity> node_z{};

    // Members 1..1500 at [0..1499]: start and end node positions (from 1) and the section
    // heights at the start and the end, each at most 2.0.
    std::array<std::int32_t, capacity> member_start{};
    std::array<std::int32_t, capacity> member_end{};
    std::array<float, capacity> height_start{};
    std::array<float, capacity> height_end{};

    // Largest section height of the picture, at least 0.1 (the size unit of the marks).
    float HMAX = 0.1f;

    // Picture extent.
    float XMIN = 0.0f, ZMIN = 0.0f, XMAX = 0.0f, ZMAX = 0.0f, DX = 0.0f, DZ = 0.0f;

    // Load maxima m1..m10 at [0..9] (the drawing scale table of the status window).
    std::array<float, 10> load_maxima{};
};

FramePicture& frame_picture();

// Limits a section height for the picture.
inline float picture_height(double h) { return h > 2.0 ? 2.0f : static_cast<float>(h); }

}  // namespace calc::run

// ---- Drawing of the frame picture into a window of the status screen ----------------------

namespace calc::run {

// code <= 0: the picture extent from the nodes becomes the world extent; nothing is drawn.
// code > 0: the members as bands and axes, the supports and the joint marks, into window n.
void draw_system_picture(std::int32_t code, std::int32_t n);

// One member band from (x[0], z[0]) to (x[1], z[1]) (world, z' = -z) with the two section
// heights; a member of zero length has no band.
void draw_member_band(int n, int colour, std::array<float, 2> x, std::array<float, 2> z, float hs, float he);
void draw_supports(int n, int colour, float dx, float dz);
// t = +-1 force support (a spring), +-2 rotation support; negative t adds the fixed bar.
void draw_support_symbol(int n, int colour, int t, float size, float x, float z, float angle_degrees);
void draw_polyline(int n, int colour, std::span<const float> x, std::span<const float> z);
void draw_polygon(int n, int colour, int fill, std::span<const float> x, std::span<const float> z);

// Joint marks of all members: the first pass Q by joint code (Q <= 1) or plastic-hinge code,
// the further passes up to R only in steel modes.
void draw_joint_marks(int n, int q, int r);
// Marks of one member by mark code 1..7 (others as 2) between S and E; rho the relative
// position of the intermediate joint (no intermediate mark for rho <= 0).
void draw_member_joints(int n, int colour, int code, std::array<float, 2> s, std::array<float, 2> e, float rho);
void draw_joint_mark(float x, float z, int n, int colour);

// One line-load symbol on a member (window 2): the symbol code (the type t as the real t + 0.1),
// the values, the member length L, the reference length D, the direction cosine and sine of the
// member in the picture's axes and the reference point (the member's middle).
struct LineLoadSymbol {
    float type = 0.0f;
    std::array<float, 4> r{};
    float length = 0.0f;
    float reference = 0.0f;
    float cos = 1.0f, sin = 0.0f;
    float x0 = 0.0f, z0 = 0.0f;
};
// `lowest` and `highest` are the levels of the symbols drawn on the member so far (updated; both
// 0, the member's axis, before its first symbol).
void draw_symbol_by_type(const LineLoadSymbol& symbol, float& lowest, float& highest);
// The node-load symbols of one node at (x0, z0): force arrows for r1 (X) and r3 (Z), a
// curved arrow for the moment r2; zero values give no symbol.
void draw_symbol_outlines(float x0, float z0, float r1, float r2, float r3);

}  // namespace calc::run
