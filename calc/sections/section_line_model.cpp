// The thin-walled line model of the section library: its points and walls, the check and the
// closed cells, the area, moments of inertia, principal axes and section moduli, the plastic
// neutral axes and moduli, the plates, and thin_wall_values, which takes the steps in order; the
// shear flows, torsion and warping lie in section_line_flows.cpp.

#include "calc/sections/section_line_model.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <numbers>

namespace calc::sections {

namespace {

// Wall directions folded into (0, pi].
double folded_angle(double dy, double dz) {
    // atan2 gives an angle in (-pi, pi]. Adding pi to a non-positive angle folds it into (0, pi],
    // so a wall and the same wall reversed get one angle. For example, (dy, dz) = (1, 0) gives 0,
    // which becomes pi, and (-1, 0) gives pi directly.
    double a = std::atan2(dz, dy);
    if (a <= 0.0) a += std::numbers::pi;
    return a;
}

// Folded angles near 0 and near pi are the same direction, so a difference close to pi also
// counts. For example, 0.05 and 3.10 differ by 3.05, which is within 0.1 of pi. The tolerance is
// 0.1 rad either way.
bool collinear(double a, double b) {
    const double d = std::abs(a - b);
    return d < 0.1 || std::abs(d - std::numbers::pi) < 0.1;
}

}  // namespace

// Simpson's rule over ten equal steps of length/10, whose h/3 factor becomes length/30. Check with
// all eleven values 1: 1 + 4*5 + 2*4 + 1 = 30, so the result is the length.
double wall_integral(const WallValues& v, double length) {
    double odd = 0, even = 0;
    // The odd positions 1, 3, 5, 7, 9 take weight 4; the inner even positions 2, 4, 6, 8 take
    // weight 2; the two ends take weight 1.
    for (std::size_t k = 1; k < 10; k += 2) odd += v[k];
    for (std::size_t k = 2; k < 10; k += 2) even += v[k];
    return length / 30.0 * (v[0] + 4.0 * odd + 2.0 * even + v[10]);
}

void SectionLineModel::add_section_point(std::int32_t number, double y, double z) {
    // The wall count starts at 0 and only add_section_wall raises it. Point numbers are not
    // checked for duplicates.
    points_.push_back(SectionPoint{number, 0, y, z});
}

void SectionLineModel::add_section_wall(std::int32_t number, std::int32_t start, std::int32_t end, double thickness) {
    // Linear search that returns the first point with that number, so a duplicated number always
    // binds to its earlier point.
    const auto place = [&](std::int32_t n) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < points_.size(); ++i) {
            if (points_[i].number == n) return i;
        }
        return std::nullopt;
    };
    const auto a = place(start);
    const auto e = place(end);
    // The wall is dropped and the flag stays set until clear_section_model. check reports it
    // before any other error.
    if (!a || !e) {
        missing_point_ = true;
        return;
    }
    SectionWall w;
    w.number = number;
    w.start = *a;
    w.end = *e;
    w.thickness = thickness;
    walls_.push_back(w);
    // Both ends are counted, so a wall from a point to itself adds 2 to that point. plates reads
    // these counts: fewer than 2 is a free end, exactly 2 is a plain joint.
    ++points_[*a].wall_count;
    ++points_[*e].wall_count;
}

void SectionLineModel::clear_section_model() {
    points_.clear();
    walls_.clear();
    cells_.clear();
    cell_flows_.clear();
    missing_point_ = false;
}

ModelExtents SectionLineModel::model_extents() const {
    // Starting from the largest and lowest doubles lets the first point set each bound. Only wall
    // end points are visited, so a point without walls does not widen the box.
    ModelExtents x{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                   std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    // Without walls the result is all zeros rather than the inverted start values.
    if (walls_.empty()) return ModelExtents{};
    for (const SectionWall& w : walls_) {
        const SectionPoint& a = points_[w.start];
        const SectionPoint& e = points_[w.end];
        const double dy = e.y - a.y;
        const double dz = e.z - a.z;
        const double l = std::hypot(dy, dz);
        // The wall's edge lines lie half a thickness off the centre line, perpendicular to it.
        // Their offset in y is t/2 * |dz|/l. A wall along y (dz = 0) therefore adds nothing in y
        // and t/2 in z. A zero-length wall falls back to t/2 both ways.
        const double hy = l > 0.0 ? std::abs(dz) * w.thickness / (2.0 * l) : w.thickness / 2.0;
        const double hz = l > 0.0 ? std::abs(dy) * w.thickness / (2.0 * l) : w.thickness / 2.0;
        for (const SectionPoint* p : {&a, &e}) {
            x.least_y = std::min(x.least_y, p->y - hy);
            x.greatest_y = std::max(x.greatest_y, p->y + hy);
            x.least_z = std::min(x.least_z, p->z - hz);
            x.greatest_z = std::max(x.greatest_z, p->z + hz);
        }
    }
    return x;
}

// The shift comes first and the turn is about the origin, counter-clockwise in the y-z plane. For
// example, (1, 0) with no shift and angle pi/2 goes to (0, 1).
void SectionLineModel::move_section_points(double dy, double dz, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (SectionPoint& p : points_) {
        const double y = p.y + dy;
        const double z = p.z + dz;
        p.y = c * y - s * z;
        p.z = s * y + c * z;
    }
}

// Fields are only meaningful after thin_wall_values has filled them for the current model.
std::optional<WallStressData> SectionLineModel::wall_stress_data(std::int32_t number) const {
    for (const SectionWall& w : walls_) {
        if (w.number == number)
            return WallStressData{w.omega_start, w.omega_end, w.torsion_flow, w.f1, w.f2, w.f_omega};
    }
    return std::nullopt;
}

// plate_data is written by plates(); before that it holds the defaults.
std::optional<PlateData> SectionLineModel::find_plate(std::int32_t number) const {
    for (const SectionWall& w : walls_) {
        if (w.number == number) return w.plate_data;
    }
    return std::nullopt;
}

// The order of tests fixes which error is reported. A missing point comes first, then an empty
// model, then the first wall of zero length or thickness, then connectedness.
std::int32_t SectionLineModel::check() const {
    if (missing_point_) return line_model_missing_point;
    if (points_.empty() || walls_.empty()) return line_model_empty;
    for (const SectionWall& w : walls_) {
        const double l = std::hypot(points_[w.end].y - points_[w.start].y, points_[w.end].z - points_[w.start].z);
        if (l <= 0.0) return line_model_zero_length;
        if (w.thickness <= 0.0) return line_model_zero_thickness;
    }
    // Flood fill from point 0. Each pass over the walls marks the far end of any wall with exactly
    // one marked end, and the loop stops after a pass that marks nothing. A point with no walls
    // stays unmarked, so the model counts as not connected.
    std::vector<bool> marked(points_.size(), false);
    marked[0] = true;
    for (bool grew = true; grew;) {
        grew = false;
        for (const SectionWall& w : walls_) {
            // Requiring the two marks to differ means each pass sets grew only when a new point is
            // reached, which guarantees the loop ends.
            if (marked[w.start] != marked[w.end]) {
                marked[w.start] = marked[w.end] = true;
                grew = true;
            }
        }
    }
    return std::all_of(marked.begin(), marked.end(), [](bool m) { return m; }) ? line_model_ok
                                                                               : line_model_not_connected;
}

// A breadth-first walk from the first point; every wall that reaches a point already found
// closes one cell: that wall and the two tree paths from its ends back to their common point.
bool SectionLineModel::find_cells() {
    cells_.clear();
    const std::size_t n = points_.size();
    // A value of -1 means the point has not yet been reached by the walk. parent and parent_wall
    // form the spanning tree used to close cells.
    std::vector<std::int64_t> parent(n, -1), parent_wall(n, -1), depth(n, -1);
    // Each wall is handled once, from whichever end is dequeued first. A non-tree wall therefore
    // closes exactly one cell and never a duplicate.
    std::vector<bool> used(walls_.size(), false);
    std::deque<std::size_t> queue{0};
    depth[0] = 0;
    while (!queue.empty()) {
        const std::size_t p = queue.front();
        queue.pop_front();
        for (std::size_t wi = 0; wi < walls_.size(); ++wi) {
            const SectionWall& w = walls_[wi];
            if (used[wi] || (w.start != p && w.end != p)) continue;
            used[wi] = true;
            const std::size_t q = w.start == p ? w.end : w.start;
            // The first wall that reaches a new point becomes its tree wall, and the point is
            // queued one level deeper.
            if (depth[q] < 0) {
                depth[q] = depth[p] + 1;
                parent[q] = static_cast<std::int64_t>(p);
                parent_wall[q] = static_cast<std::int64_t>(wi);
                queue.push_back(q);
                continue;
            }
            // Round the cell: p -> q over the closing wall, up from q to the common point,
            // down from there to p.
            Cell cell{CellWall{wi, w.start == p ? 1.0 : -1.0}};
            // Points passed on the way up from q and from p, each list stopping before their
            // common point.
            std::vector<std::size_t> up_q, up_p;
            std::size_t a = q, b = p;
            // Always lift the deeper side (q on ties) until both meet at their lowest common tree
            // point.
            while (a != b) {
                if (depth[a] >= depth[b]) {
                    up_q.push_back(a);
                    a = static_cast<std::size_t>(parent[a]);
                } else {
                    up_p.push_back(b);
                    b = static_cast<std::size_t>(parent[b]);
                }
            }
            // Each x is left upward through its tree wall, so the sign is +1 when that wall starts
            // at x.
            for (std::size_t x : up_q) {
                const auto tw = static_cast<std::size_t>(parent_wall[x]);
                cell.push_back(CellWall{tw, walls_[tw].start == x ? 1.0 : -1.0});
            }
            // Reversed so the cell goes down from the common point to p, entering each tree wall
            // from the parent's side.
            for (auto it = up_p.rbegin(); it != up_p.rend(); ++it) {
                const auto tw = static_cast<std::size_t>(parent_wall[*it]);
                const auto from = static_cast<std::size_t>(parent[*it]);
                cell.push_back(CellWall{tw, walls_[tw].start == from ? 1.0 : -1.0});
            }
            // The walk must come back to where it started.
            std::size_t at = p;
            // Each wall must be entered where the previous one left off. A broken chain makes the
            // whole search fail with no partial cells kept.
            for (const CellWall& cw : cell) {
                const SectionWall& cwall = walls_[cw.wall];
                const std::size_t entry = cw.sign > 0 ? cwall.start : cwall.end;
                if (entry != at) return false;
                at = cw.sign > 0 ? cwall.end : cwall.start;
            }
            if (at != p) return false;
            cells_.push_back(std::move(cell));
        }
    }
    // In a connected model the number of independent cells is walls - points + 1. For example, a
    // closed box with 4 points and 4 walls gives 1 + 4 = 4 + 1. This is true only if every
    // non-tree wall closed a cell.
    return cells_.size() + points_.size() == walls_.size() + 1;
}

// Stores each wall's length and area. moments, plastic_values and plates read these stored values,
// so this step must run before them.
void SectionLineModel::area_and_extents(SectionResults& r, std::uint8_t flags) {
    double a = 0, sz = 0, sy = 0, t_max = 0;
    for (SectionWall& w : walls_) {
        const SectionPoint& p = points_[w.start];
        const SectionPoint& e = points_[w.end];
        w.length = std::hypot(e.y - p.y, e.z - p.z);
        w.area = w.length * w.thickness;
        a += w.area;
        // Area times the wall's mid-point coordinate, which is exact for a straight wall of
        // constant thickness.
        sz += w.area * (p.y + e.y) / 2.0;
        sy += w.area * (p.z + e.z) / 2.0;
        t_max = std::max(t_max, w.thickness);
    }
    // The model's own area is kept even when the area in the results is given.
    model_area_ = a;
    // Without values_given, area and centroid come from the model. With it, the given area and
    // centroid stay and only the first moments are rebuilt from them.
    if ((flags & values_given) == 0) {
        r[result::area] = a;
        r[result::centroid_y] = a == 0.0 ? 0.0 : sz / a;
        r[result::centroid_z] = a == 0.0 ? 0.0 : sy / a;
        r[result::first_moment_y] = sz;
        r[result::first_moment_z] = sy;
        for (const auto& [c, m] : {std::pair{result::centroid_y, result::first_moment_y},
                                   std::pair{result::centroid_z, result::first_moment_z}}) {
            // A centroid coordinate below 1e-10 is snapped to exactly 0, together with its first
            // moment, so round-off does not leave tiny offsets.
            if (std::abs(r[c]) < 1.0e-10) r[c] = r[m] = 0.0;
        }
    } else {
        r[result::first_moment_y] = r[result::centroid_y] * r[result::area];
        r[result::first_moment_z] = r[result::centroid_z] * r[result::area];
    }
    // Extents and greatest thickness always come from the model, whatever the flags.
    const ModelExtents x = model_extents();
    r[result::least_y] = x.least_y;
    r[result::greatest_y] = x.greatest_y;
    r[result::least_z] = x.least_z;
    r[result::greatest_z] = x.greatest_z;
    r[result::greatest_thickness] = t_max;
}

void SectionLineModel::moments(SectionResults& r, std::uint8_t flags) {
    // The centroid is taken from the results, so with values_given the inertias below are about
    // the given centroid.
    const double ys = r[result::centroid_y];
    const double zs = r[result::centroid_z];
    double oyy = 0, ozz = 0, oyz = 0, cyy = 0, czz = 0, cyz = 0;
    for (const SectionWall& w : walls_) {
        // These are exact integrals of squares and products of coordinates that vary linearly
        // along the wall. For example, a wall of area A from z = -1 to z = 1 gives A(1 - 1 + 1)/3
        // = A/3 for yy.
        const auto sums = [&](double ya, double za, double ye, double ze, double& yy, double& zz, double& yz) {
            yy += w.area * (za * za + za * ze + ze * ze) / 3.0;
            zz += w.area * (ya * ya + ya * ye + ye * ye) / 3.0;
            yz += w.area * (2.0 * ya * za + ya * ze + ye * za + 2.0 * ye * ze) / 6.0;
        };
        const SectionPoint& a = points_[w.start];
        const SectionPoint& e = points_[w.end];
        sums(a.y, a.z, e.y, e.z, oyy, ozz, oyz);
        sums(a.y - ys, a.z - zs, e.y - ys, e.z - zs, cyy, czz, cyz);
    }
    // Stored whatever the flags, so later steps always have the model's inertias about the
    // centroid in the results.
    iyy_ = cyy;
    izz_ = czz;
    iyz_ = cyz;
    if ((flags & values_given) == 0) {
        r[result::origin_iyy] = oyy;
        r[result::origin_izz] = ozz;
        r[result::origin_iyz] = oyz;
        r[result::iyy] = cyy;
        r[result::izz] = czz;
        r[result::iyz] = cyz;
        // A product of inertia that is tiny next to the other two means the axes are already
        // principal, so the angle stays 0.
        if (std::abs(cyz) <= 1.0e-6 * (std::abs(cyy) + std::abs(czz))) {
            r[result::i1] = cyy;
            r[result::i2] = czz;
            r[result::principal_angle] = 0.0;
        } else {
            // i1 is the larger value. For example, Iyy = Izz = 2 and Iyz = 1 give root 2, angle
            // 0.5*atan2(-2, 0) = -pi/4, i1 = 3 and i2 = 1.
            const double d = cyy - czz;
            const double root = std::sqrt(d * d + 4.0 * cyz * cyz);
            r[result::principal_angle] = 0.5 * std::atan2(-2.0 * cyz, d);
            r[result::i1] = (cyy + czz + root) / 2.0;
            r[result::i2] = (cyy + czz - root) / 2.0;
        }
    } else {
        // The reverse of the branch above: the axis-aligned inertias are rebuilt from the given
        // principal values and angle. The earlier example (i1 3, i2 1, angle -pi/4) gives back Iyz
        // = 1 and Iyy = Izz = 2.
        const double alpha = r[result::principal_angle];
        const double i1 = r[result::i1];
        const double i2 = r[result::i2];
        if (alpha == 0.0 && ys == 0.0 && zs == 0.0) {
            r[result::origin_iyy] = r[result::iyy] = i1;
            r[result::origin_izz] = r[result::izz] = i2;
            r[result::origin_iyz] = r[result::iyz] = 0.0;
        } else {
            const double c = std::cos(alpha);
            const double s = std::sin(alpha);
            r[result::iyz] = c * s * (i2 - i1);
            r[result::iyy] = s * s * i2 + c * c * i1;
            r[result::izz] = s * s * i1 + c * c * i2;
            const double a = r[result::area];
            // Parallel-axis shift from the centroid to the origin, for example Iyy_origin = Iyy +
            // zs^2 * A.
            r[result::origin_iyy] = r[result::iyy] + zs * zs * a;
            r[result::origin_izz] = r[result::izz] + ys * ys * a;
            r[result::origin_iyz] = r[result::iyz] + ys * zs * a;
        }
    }
    if ((flags & values_given) == 0) {
        const double c = std::cos(r[result::principal_angle]);
        const double s = std::sin(r[result::principal_angle]);
        // Starting at 0 keeps the minima non-positive and the maxima non-negative. The distances
        // come from point coordinates only, with no wall thickness added.
        double eta_min = 0, eta_max = 0, zeta_min = 0, zeta_max = 0;
        for (const SectionPoint& p : points_) {
            const double y = p.y - ys;
            const double z = p.z - zs;
            const double eta = y * c + z * s;
            const double zeta = z * c - y * s;
            eta_min = std::min(eta_min, eta);
            eta_max = std::max(eta_max, eta);
            zeta_min = std::min(zeta_min, zeta);
            zeta_max = std::max(zeta_max, zeta);
        }
        // A distance of at most 0.001 yields 0 instead of a huge modulus. For other distances the
        // sign follows the side of the axis.
        const auto modulus = [](double inertia, double extreme) {
            return std::abs(extreme) <= 0.001 ? 0.0 : inertia / extreme;
        };
        r[result::w1_positive] = modulus(r[result::i1], zeta_max);
        r[result::w1_negative] = modulus(r[result::i1], zeta_min);
        r[result::w2_positive] = modulus(r[result::i2], eta_max);
        r[result::w2_negative] = modulus(r[result::i2], eta_min);
    }
}

namespace {

// Coordinate of a point in one direction of the plastic search.
double coordinate(const SectionPoint& p, bool along_y) { return along_y ? p.y : p.z; }

}  // namespace

void SectionLineModel::plastic_values(SectionResults& r, std::uint8_t flags) const {
    // The search is skipped only when values are given and both plastic moduli are already
    // non-zero.
    if ((flags & values_given) != 0 && r[result::plastic_modulus_y] != 0.0 && r[result::plastic_modulus_z] != 0.0) {
        return;
    }
    const double area = r[result::area];
    // Area above the axis at p minus the area below it.
    const auto difference = [&](double p, bool along_y, double& above, double& below) {
        above = below = 0.0;
        for (const SectionWall& w : walls_) {
            const double ca = coordinate(points_[w.start], along_y) - p;
            const double ce = coordinate(points_[w.end], along_y) - p;
            const double half = w.thickness / 2.0;
            if (std::abs(ca) <= half && std::abs(ce) <= half) {
                const double m = (ca + ce) / 2.0;
                above += (half + m) * w.length;
                below += (half - m) * w.length;
            } else if (ca >= 0.0 && ce >= 0.0) {
                above += w.area;
            } else if (ca <= 0.0 && ce <= 0.0) {
                below += w.area;
            } else {
                const double part = std::max(ca, ce) / (std::abs(ca) + std::abs(ce));
                above += part * w.area;
                below += (1.0 - part) * w.area;
            }
        }
        return above - below;
    };
    const auto search = [&](bool along_y, double start) {
        // The bracket runs from the least to the greatest point coordinate. At lo all area is
        // above (difference +area) and at hi all is below (-area).
        double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
        for (const SectionPoint& pt : points_) {
            lo = std::min(lo, coordinate(pt, along_y));
            hi = std::max(hi, coordinate(pt, along_y));
        }
        double d_lo = area, d_hi = -area;
        double p = start;
        // p below the balance line leaves more area above, so lo moves up; otherwise hi moves
        // down. The search stops once the difference is under 1e-4 of the area, the bracket is
        // under 0.001, or 50 evaluations have run.
        for (int evaluation = 0; evaluation < 50; ++evaluation) {
            double above = 0, below = 0;
            const double d = difference(p, along_y, above, below);
            if (std::abs(d) < 0.0001 * area || hi - lo < 0.001) break;
            if (above > below) {
                lo = p;
                d_lo = d;
            } else {
                hi = p;
                d_hi = d;
            }
            // A false-position estimate pulled toward the middle: the next p always falls in the
            // inner half of the bracket, so each step cuts it by at least a quarter. For example,
            // d_lo = 10 and d_hi = -30 give ratio 0.25 and p = lo + 0.375*(hi - lo).
            const double ratio = d_lo == d_hi ? 0.5 : d_lo / (d_lo - d_hi);
            p = lo + (0.5 * ratio + 0.25) * (hi - lo);
        }
        return p;
    };
    // Sum of part length x t x distance of the part's middle from the axis, each wall cut there.
    const auto modulus = [&](double p, bool along_y) {
        double w_pl = 0;
        for (const SectionWall& w : walls_) {
            const double ca = coordinate(points_[w.start], along_y) - p;
            const double ce = coordinate(points_[w.end], along_y) - p;
            // The part on each side sits at half its end distance from the axis. For example, ends
            // at 3 and -1 give 0.75A*1.5 + 0.25A*0.5 = 1.25A. A wall lying on the axis adds
            // nothing.
            if ((ca > 0.0 && ce < 0.0) || (ca < 0.0 && ce > 0.0)) {
                const double fa = std::abs(ca) / (std::abs(ca) + std::abs(ce));
                w_pl += fa * w.area * std::abs(ca) / 2.0 + (1.0 - fa) * w.area * std::abs(ce) / 2.0;
            } else {
                w_pl += w.area * std::abs(ca + ce) / 2.0;
            }
        }
        return w_pl;
    };
    const double py = search(true, r[result::centroid_y]);
    const double pz = search(false, r[result::centroid_z]);
    r[result::plastic_axis_y] = py;
    r[result::plastic_axis_z] = pz;
    // The axis found along y is a line of constant y, so it yields the modulus about z, and the
    // other way round.
    r[result::plastic_modulus_z] = modulus(py, true);
    r[result::plastic_modulus_y] = modulus(pz, false);
}

void SectionLineModel::plates() {
    // Plate number 0 means not yet assigned; real plates are numbered from 1.
    for (SectionWall& w : walls_) w.plate = 0;
    std::int32_t plate = 0;
    // Each wall not yet in a plate starts a new plate with itself as its first wall.
    for (std::size_t first = 0; first < walls_.size(); ++first) {
        if (walls_[first].plate != 0) continue;
        ++plate;
        SectionWall& head = walls_[first];
        head.plate = plate;
        // Later walls are compared with this first wall's direction rather than with their
        // neighbour's, so a plate never bends more than 0.1 rad from its first wall.
        const double direction =
            folded_angle(points_[head.end].y - points_[head.start].y, points_[head.end].z - points_[head.start].z);
        std::vector<std::size_t> members{first};
        // Extends from one end point; returns the last wall reached and the point where it ends.
        const auto extend = [&](std::size_t point) {
            std::size_t wall = first;
            // The walk continues only through plain joints of exactly two walls. It stops at a
            // free end, a branch, a bend or a wall that already has a plate.
            while (points_[point].wall_count == 2) {
                std::optional<std::size_t> other;
                // Picks the wall at this point other than the current one. At a two-wall joint
                // there is just one such wall.
                for (std::size_t wi = 0; wi < walls_.size(); ++wi) {
                    if (wi != wall && (walls_[wi].start == point || walls_[wi].end == point)) other = wi;
                }
                if (!other || walls_[*other].plate != 0) break;
                SectionWall& o = walls_[*other];
                if (!collinear(direction, folded_angle(points_[o.end].y - points_[o.start].y,
                                                       points_[o.end].z - points_[o.start].z))) {
                    break;
                }
                o.plate = plate;
                members.push_back(*other);
                wall = *other;
                point = o.start == point ? o.end : o.start;
            }
            return std::pair{wall, point};
        };
        // The first wall is extended from its start and then from its end. A point reached from
        // both sides shows up as a wall that already has a plate, which stops the walk.
        const auto [first_wall, first_point] = extend(head.start);
        const auto [second_wall, second_point] = extend(walls_[first].end);
        double length = 0, weighted = 0;
        for (std::size_t m : members) {
            length += walls_[m].length;
            weighted += walls_[m].thickness * walls_[m].length;
        }
        // An end is free when its point has fewer than two walls. A plate stopped by a bend or a
        // branch counts as held at that end.
        const bool first_free = points_[first_point].wall_count < 2;
        const bool second_free = points_[second_point].wall_count < 2;
        PlateData data;
        // For example, a free first end and a held second end give 2. This matches the codes in
        // PlateData.
        data.support = first_free && second_free ? 0 : first_free ? 2 : second_free ? 1 : 3;
        data.first_end_wall = static_cast<std::int32_t>(first_wall);
        data.first_end_at_end_point = walls_[first_wall].end == first_point;
        data.second_end_wall = static_cast<std::int32_t>(second_wall);
        data.second_end_at_end_point = walls_[second_wall].end == second_point;
        data.total_length = length;
        data.mean_thickness = length == 0.0 ? 0.0 : weighted / length;
        // Every member gets the same data, and only the first wall keeps the support code, as
        // PlateData requires.
        for (std::size_t m : members) {
            walls_[m].plate_data = data;
            if (m != first) walls_[m].plate_data.support = -1;
        }
    }
}

std::int32_t SectionLineModel::thin_wall_values(SectionResults& r, std::uint8_t flags) {
    // Structural errors return before anything is written to the results.
    if (const std::int32_t error = check(); error != line_model_ok) return error;
    if (!find_cells()) return line_model_cells_incomplete;
    area_and_extents(r, flags);
    moments(r, flags);
    // The small-inertia test is taken here, but every later step still runs, so the results are
    // filled before this error is returned.
    const bool too_small = std::abs(r[result::i1]) < 0.0001 || std::abs(r[result::i2]) < 0.0001;
    // The walk order is computed once and shared by static_moments and warping_shear_flows.
    const std::vector<WalkStep> order = walk_order();
    static_moments(order, r);
    torsion(r, flags);
    shear_centre(r);
    warping(r);
    warping_shear_flows(order, r);
    plastic_values(r, flags);
    // plates runs after area_and_extents, because it sums the wall lengths stored there.
    plates();
    return too_small ? line_model_inertia_too_small : line_model_ok;
}

}  // namespace calc::sections
