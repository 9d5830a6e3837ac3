#pragma once
// Area, centroid, second moments and principal axes of a thin-walled model.

#include "calc/sections/thin_walled_model.h"

namespace calc::sections {

// Area, centroid and the centroidal second moments ix, iy, ixy of the walls, each wall a thin
// rectangle of its length and thickness turned by its direction.
void compute_area_and_moments(ThinWalledModel& model);

// Double principal angle 2*alpha in radians from the centroidal second moments, by the rules
// of the orientation codes: the atan2 angle with |2 alpha| < 0.017 taken as 0 and a negative
// angle turned by pi, so that it lies in [0, pi]; kind '+' takes 0 while |ixy| is below 1 % of
// ix, kind '-' turns the axes by -90 degrees. Any other kind has no effect.
float principal_double_angle(float ix, float iy, float ixy, char kind);

// Moment of inertia about the axis at angle alpha from x (two_alpha = 2 alpha, radians).
float moment_about_axis(float ix, float iy, float ixy, float two_alpha);

// Fixes the principal axes (alpha, i1, i2) and expresses walls and points in them: the wall
// directions, the principal coordinates of the wall start points and of all points, and the
// extents of the points along both axes. Needs compute_area_and_moments first.
void compute_principal_axes(ThinWalledModel& model, char kind);

}  // namespace calc::sections
