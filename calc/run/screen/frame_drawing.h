#pragma once
// Drawing of the frame picture (calc/run/model/frame_picture.h) into a window of the status
// screen: members, supports, joint marks and load symbols.

#include <array>
#include <cstdint>
#include <span>

#include "calc/run/base/entry.h"
#include "calc/run/model/entry.h"

namespace calc::run::screen {

// The frame picture of the model of `pass`. code <= 0: the picture extent from the nodes becomes
// the world extent; nothing is drawn. code > 0: the members as bands and axes, the supports and
// the joint marks, into window n.
void draw_system_picture(kernel::Pass& pass, std::int32_t code, std::int32_t n);

// One member band from (x[0], z[0]) to (x[1], z[1]) (world, z' = -z) with the two section
// heights; a member of zero length has no band.
void draw_member_band(int n, int colour, std::array<float, 2> x, std::array<float, 2> z, float hs, float he);
void draw_supports(kernel::Pass& pass, int n, int colour, float dx, float dz);
// t = +-1 force support (a spring), +-2 rotation support; negative t adds the fixed bar.
void draw_support_symbol(int n, int colour, int t, float size, float x, float z, float angle_degrees);
void draw_polyline(int n, int colour, std::span<const float> x, std::span<const float> z);
void draw_polygon(int n, int colour, int fill, std::span<const float> x, std::span<const float> z);

// Joint marks of all members: the first pass Q by joint code (Q <= 1) or plastic-hinge code,
// the further passes up to R only in steel modes.
void draw_joint_marks(kernel::Pass& pass, int n, int q, int r);
// Marks of one member by mark code 1..7 (others as 2) between S and E; rho the relative
// position of the intermediate joint (no intermediate mark for rho <= 0).
void draw_member_joints(int n, int colour, int code, std::array<float, 2> s, std::array<float, 2> e, float rho);
void draw_joint_mark(float x, float z, int n, int colour);

// `lowest` and `highest` are the levels of the symbols drawn on the member so far (updated; both
// 0, the member's axis, before its first symbol).
void draw_symbol_by_type(const base::LineLoadSymbol& symbol, float& lowest, float& highest);
// The node-load symbols of one node at (x0, z0): force arrows for r1 (X) and r3 (Z), a
// curved arrow for the moment r2; zero values give no symbol.
void draw_symbol_outlines(float x0, float z0, float r1, float r2, float r3);

}  // namespace calc::run::screen
