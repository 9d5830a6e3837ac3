#pragma once
// Torsion constant, circulation shear flows of closed cells, unit shear stresses and shear
// correction values of a thin-walled model that is expressed in its principal axes.
//
// Direction 1 is bending about the principal axis xi (moment i1): the coordinate across the
// bending axis is eta and a wall's direction is phi'. Direction 2 is bending about eta (moment
// i2): the coordinate is xi and a wall's direction counts as 90 - phi'.

#include <array>

#include "calc/sections/thin_walled_model.h"

namespace calc::sections {

// Equations of the closed cells: ncell rows, ncell + 1 columns, the last one the right-hand
// side and, after solve_cell_system, the solution. Indexed from 0.
using CellMatrix = std::array<std::array<float, kMaxThinCells + 1>, kMaxThinCells>;

// Integral over a wall of length L and thickness t of the square of the parabola through a,
// b and c (start, middle, end). A wall whose three values all stay below 0.01 in magnitude
// gives 0 and leaves acc alone; otherwise L * t is added to acc.
float parint(float a, float b, float c, float length, float t, float& acc);

// Gauss-Jordan elimination without pivot search on the n x n system with its right-hand side
// in column n. False when a pivot is 1e-10 or less in magnitude (the system is then left half
// reduced).
bool solve_cell_system(int n, CellMatrix& m);

// Static moment about the bending axis of direction d (1, 2) of the walls upstream of wall w.
float upstream_static_moment(const ThinWalledModel& model, int w, int d);

// Torsion constant: sum of L t^3 / 3 over all walls plus the closed cells' share
// sum(area2 * q) with q the solution of the cells' L/t system. False for a singular system.
bool schu3(ThinWalledModel& model, CellMatrix& m);

// Circulation flows of the closed cells for a unit shear force in each direction, into
// ThinCell::flow. Nothing is done for an open section. False for a singular system.
bool schu1(ThinWalledModel& model, CellMatrix& m);

// Unit shear stresses of every wall (ThinWall::tau) from the static moments and the cell
// flows of schu1, and the shear correction values: km = A * J2, kn = A * J1, with J the
// integral of the squared unit shear stress over the section in that direction and A the
// area of the section.
void schu4(ThinWalledModel& model, float& km, float& kn);

}  // namespace calc::sections
