/*
 * Sums the walls of a thin-walled model as thin rectangles to get area, centroid and centroidal
 * second moments. It then chooses the principal angle by the rules of the orientation kind and
 * expresses walls and points in the principal axes, with the points' extents. Walls and points are
 * indexed from 1, and compute_area_and_moments must run before compute_principal_axes.
 */
#include "calc/sections/section_properties.h"

#include <cmath>

namespace calc::sections {

void compute_area_and_moments(ThinWalledModel& model) {
    float area = 0.0f, sx = 0.0f, sy = 0.0f;
    for (int w = 1; w <= model.nw; ++w) {
        const ThinWall& wall = model.wall(w);
        const float da = wall.t * wall.length;
        area += da;
        sx += da * wall.xc;
        sy += da * wall.yc;
    }
    model.area = area;
    // The total area must be nonzero; the centroid is the area-weighted mean of the wall centres
    // (xc, yc).
    model.xs = sx / area;
    model.ys = sy / area;

    float ix = 0.0f, iy = 0.0f, ixy = 0.0f;
    for (int w = 1; w <= model.nw; ++w) {
        const ThinWall& wall = model.wall(w);
        const float a = wall.phi * kDegree;
        const float two_a = wall.phi * kDoubleDegree;
        const float t = wall.t, length = wall.length;
        const float da = t * length;
        const float i_along = t * t * t * length / 12.0f;  // about the wall's own length axis
        const float i_across = length * length * length * t / 12.0f;
        const float dx = wall.xc - model.xs;
        const float dy = wall.yc - model.ys;
        const float c = std::cos(a), s = std::sin(a);
        // p is the wall's own moment about an axis parallel to x. For phi = 0, p = i_along, so
        // with t = 1 and L = 10, ix gains 10/12 and iy gains 1000/12; each then adds its
        // parallel-axis term.
        const float p = c * c * i_along + s * s * i_across;
        ix += p + dy * dy * da;
        iy += (i_along + i_across - p) + dx * dx * da;
        // The wall's own product term vanishes for phi = 0, where sin(two_a) = 0.
        ixy += -0.5f * std::sin(two_a) * (i_along - i_across) + dx * dy * da;
    }
    model.ix = ix;
    model.iy = iy;
    model.ixy = ixy;
}

float principal_double_angle(float ix, float iy, float ixy, char kind) {
    // Worked example: ix = 100, iy = 50, ixy = 0 gives atan2(0, -50) = pi. This is neither small
    // nor negative, so alpha is 90 degrees and moment_about_axis returns 75 - 25 = 50, the value
    // of iy.
    float two_alpha = std::atan2(2.0f * ixy, iy - ix);
    if (std::fabs(two_alpha) < 0.017f) {
        two_alpha = 0.0f;
    } else if (two_alpha < 0.0f) {
        two_alpha += 3.1415925f;
    }
    // With kind '+', the same example has ixy/ix = 0, so 2 alpha becomes 0 and i1 = ix = 100.
    if (kind == '+' && std::fabs(ixy / ix) * 100.0f < 1.0f) {
        two_alpha = 0.0f;
    }
    if (kind == '-') {
        two_alpha = -3.1415927f;
    }
    return two_alpha;
}

float moment_about_axis(float ix, float iy, float ixy, float two_alpha) {
    return 0.5f * (ix + iy) + 0.5f * (ix - iy) * std::cos(two_alpha) - ixy * std::sin(two_alpha);
}

void compute_principal_axes(ThinWalledModel& model, char kind) {
    const float two_alpha = principal_double_angle(model.ix, model.iy, model.ixy, kind);
    model.i1 = moment_about_axis(model.ix, model.iy, model.ixy, two_alpha);
    // i2 follows from the invariant i1 + i2 = ix + iy.
    model.i2 = (model.ix + model.iy) - model.i1;
    model.alpha_deg = two_alpha / kDoubleDegree;
    model.alpha = model.alpha_deg * kDegree;

    const float ca = std::cos(model.alpha), sa = std::sin(model.alpha);
    for (int w = 1; w <= model.nw; ++w) {
        ThinWall& wall = model.wall(w);
        wall.phi_principal = wall.phi - model.alpha_deg;
        const float psi = wall.phi * kDegree;
        // (u, v) is the wall point reached half a length along phi from the wall centre, relative
        // to the centroid; it is then rotated by alpha into (xi, eta).
        const float u = (wall.xc - model.xs) + 0.5f * wall.length * std::cos(psi);
        const float v = (wall.yc - model.ys) + 0.5f * wall.length * std::sin(psi);
        wall.xi_start = u * ca + v * sa;
        wall.eta_start = v * ca - u * sa;
    }

    // The sentinels let the first point set both extents; with np = 0 they keep these values.
    model.xi_min = model.eta_min = 1.0e10f;
    model.xi_max = model.eta_max = -1.0e10f;
    for (int k = 1; k <= model.np; ++k) {
        ThinPoint& p = model.point(k);
        const float u = p.x - model.xs, v = p.y - model.ys;
        p.xi = u * ca + v * sa;
        p.eta = v * ca - u * sa;
        if (p.xi <= model.xi_min) model.xi_min = p.xi;
        if (p.xi >= model.xi_max) model.xi_max = p.xi;
        if (p.eta <= model.eta_min) model.eta_min = p.eta;
        if (p.eta >= model.eta_max) model.eta_max = p.eta;
    }
}

}  // namespace calc::sections
