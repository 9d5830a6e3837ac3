// The shear flows of the thin-walled line model: the walk along its walls, the static moments
// (unit shear flows), the circulating flows of the closed cells and the torsion constant, the
// shear centre and the warping with its shear flows.

#include "calc/sections/section_line_model.h"

#include <cmath>
#include <optional>
#include <vector>

namespace calc::sections {

namespace {

double reciprocal(double d) { return d == 0.0 ? 0.0 : 1.0 / d; }

// Gaussian elimination without pivoting; zero entries are skipped and a component whose pivot
// is zero becomes 0. Solves for every right-hand side column of `b` in place.
void solve_cells(std::vector<std::vector<double>> f, std::vector<std::vector<double>>& b) {
    // b holds one right-hand side per row, each with n entries, and every elimination step is
    // applied to all of them at once.
    const std::size_t n = f.size();
    for (std::size_t k = 0; k < n; ++k) {
        // A zero pivot leaves its column unreduced, and back substitution then sets that component
        // to 0.
        if (f[k][k] == 0.0) continue;
        for (std::size_t i = k + 1; i < n; ++i) {
            if (f[i][k] == 0.0) continue;
            const double q = f[i][k] / f[k][k];
            for (std::size_t j = k; j < n; ++j) f[i][j] -= q * f[k][j];
            for (auto& rhs : b) rhs[i] -= q * rhs[k];
        }
    }
    for (auto& rhs : b) {
        // Counts i down from n - 1 to 0 without wrapping the unsigned index.
        for (std::size_t i = n; i-- > 0;) {
            if (f[i][i] == 0.0) {
                rhs[i] = 0.0;
                continue;
            }
            double s = rhs[i];
            for (std::size_t j = i + 1; j < n; ++j) s -= f[i][j] * rhs[j];
            rhs[i] = s / f[i][i];
        }
    }
}

}  // namespace

// Starts at a point with one wall left (else at the first with the fewest above one) and walks
// its first wall not yet walked, until every wall is walked.
std::vector<WalkStep> SectionLineModel::walk_order() const {
    // A copy of the wall counts, decremented as walls are walked, so the model's own counts stay
    // unchanged.
    std::vector<std::int32_t> count(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) count[i] = points_[i].wall_count;
    std::vector<bool> walked(walls_.size(), false);
    std::vector<WalkStep> order;
    for (;;) {
        std::optional<std::size_t> at;
        // A free end (one wall left) is preferred, so open branches are walked inward first.
        for (std::size_t i = 0; i < count.size() && !at; ++i) {
            if (count[i] == 1) at = i;
        }
        // With no free end left, as in a closed loop, the walk cuts in at the point with the
        // fewest remaining walls, the earliest one on a tie.
        for (std::size_t i = 0; i < count.size() && !at; ++i) {
            if (count[i] > 1) {
                at = i;
                for (std::size_t j = i + 1; j < count.size(); ++j) {
                    if (count[j] > 1 && count[j] < count[*at]) at = j;
                }
            }
        }
        if (!at) break;
        std::optional<std::size_t> next;
        for (std::size_t wi = 0; wi < walls_.size() && !next; ++wi) {
            if (!walked[wi] && (walls_[wi].start == *at || walls_[wi].end == *at)) next = wi;
        }
        // Stops when the chosen point has no unwalked wall, which ends the order early.
        if (!next) break;
        const SectionWall& w = walls_[*next];
        walked[*next] = true;
        // A wall takes the accumulated flow only when it is the last wall leaving its start point;
        // for example at a T, the two branches walked from their ends feed the third.
        order.push_back(WalkStep{*next, w.start == *at, count[*at] == 1});
        --count[w.start];
        --count[w.end];
    }
    return order;
}

namespace {

// Accumulates S = S_in + A_w s (v_P + dv s / 2) along the walk, for one quantity whose value
// at a wall end is given by `value(wall, at_start)`; stores it in each wall's own direction.
template <typename Value>
void accumulate_walk(std::vector<SectionWall>& walls, std::size_t point_count, const std::vector<WalkStep>& order,
                     Value value, WallValues SectionWall::*target) {
    std::vector<double> acc(point_count, 0.0);
    for (const WalkStep& step : order) {
        SectionWall& w = walls[step.wall];
        const std::size_t near = step.from_start ? w.start : w.end;
        const std::size_t far = step.from_start ? w.end : w.start;
        // A cut into a loop starts from zero, and the cell flows added later close it.
        const double s_in = step.takes_incoming ? acc[near] : 0.0;
        const double vp = value(w, step.from_start);
        const double dv = value(w, !step.from_start) - vp;
        WallValues along{};
        for (std::size_t i = 0; i < wall_positions; ++i) {
            const double s = static_cast<double>(i) / 10.0;
            // The integral of a linearly varying value times the area up to fraction s; for
            // example A = 10, vp = 2 and dv = 2 give 30 at s = 1.
            along[i] = s_in + w.area * s * (vp + dv * s / 2.0);
        }
        // Stored from the wall's start to its end: a walk against the wall reverses the
        // positions and the sign.
        for (std::size_t i = 0; i < wall_positions; ++i) {
            (w.*target)[i] = step.from_start ? along[i] : -along[wall_positions - 1 - i];
        }
        // The end value is added to the far point, where a later wall can take it as incoming.
        acc[far] += along[wall_positions - 1];
    }
}

}  // namespace

void SectionLineModel::static_moments(const std::vector<WalkStep>& order, const SectionResults& r) {
    const double ys = r[result::centroid_y];
    const double zs = r[result::centroid_z];
    accumulate_walk(
        walls_, points_.size(), order,
        [&](const SectionWall& w, bool at_start) { return points_[at_start ? w.start : w.end].z - zs; },
        &SectionWall::s_y);
    accumulate_walk(
        walls_, points_.size(), order,
        [&](const SectionWall& w, bool at_start) { return points_[at_start ? w.start : w.end].y - ys; },
        &SectionWall::s_z);
    const double d = iyy_ * izz_ - iyz_ * iyz_;
    // A singular inertia matrix gives zero unit flows instead of infinities.
    const double rd = reciprocal(d);
    for (SectionWall& w : walls_) {
        for (std::size_t i = 0; i < wall_positions; ++i) {
            // Unit shear flows for bending with a product of inertia, per unit shear force in each
            // direction.
            w.f1[i] = (izz_ * w.s_y[i] - iyz_ * w.s_z[i]) * rd;
            w.f2[i] = (iyz_ * w.s_y[i] - iyy_ * w.s_z[i]) * rd;
        }
    }
}

double SectionLineModel::cell_integral(const Cell& cell, const WallValues SectionWall::*values) const {
    double b = 0;
    for (const CellWall& cw : cell) {
        const SectionWall& w = walls_[cw.wall];
        // The sum of each wall's signed flow integral divided by its thickness, which is the slip
        // of the open flows around the cell.
        b += cw.sign * wall_integral(w.*values, w.length) / w.thickness;
    }
    return b;
}

std::vector<std::vector<double>> SectionLineModel::cell_flexibility() const {
    const std::size_t n = cells_.size();
    std::vector<std::vector<double>> f(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            for (const CellWall& a : cells_[i]) {
                for (const CellWall& b : cells_[j]) {
                    if (a.wall != b.wall) continue;
                    const SectionWall& w = walls_[a.wall];
                    // The wall's length over its thickness times the orientation signs; only walls
                    // shared by the two cells, or the cell's own walls on the diagonal,
                    // contribute.
                    f[i][j] += a.sign * b.sign * w.length / w.thickness;
                }
            }
        }
    }
    return f;
}

void SectionLineModel::torsion(SectionResults& r, std::uint8_t flags) {
    double it = 0;
    // Open-wall part, the sum of L t^3 / 3; for example L = 10 and t = 1 give 3.33.
    for (const SectionWall& w : walls_) it += w.length * std::pow(w.thickness, 3) / 3.0;
    const std::size_t n = cells_.size();
    cell_flows_.assign(n, 0.0);
    if (n > 0) {
        std::vector<std::vector<double>> b(3, std::vector<double>(n, 0.0));
        std::vector<double> twice_area(n, 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            b[0][i] = cell_integral(cells_[i], &SectionWall::f1);
            b[1][i] = cell_integral(cells_[i], &SectionWall::f2);
            for (const CellWall& cw : cells_[i]) {
                const SectionPoint& a = points_[walls_[cw.wall].start];
                const SectionPoint& e = points_[walls_[cw.wall].end];
                // Shoelace cross products with orientation signs give twice the enclosed cell
                // area.
                twice_area[i] += cw.sign * (a.y * e.z - e.y * a.z);
            }
            b[2][i] = twice_area[i];
        }
        // Three systems are solved at once: the circulating flows that close f1 and f2, and the
        // cell flows per unit twist.
        solve_cells(cell_flexibility(), b);
        for (std::size_t k = 0; k < n; ++k) {
            cell_flows_[k] = b[2][k];
            for (const CellWall& cw : cells_[k]) {
                SectionWall& w = walls_[cw.wall];
                for (std::size_t i = 0; i < wall_positions; ++i) {
                    // Subtracting the circulating flow makes each closed cell's f1 and f2 free of
                    // slip.
                    w.f1[i] -= cw.sign * b[0][k];
                    w.f2[i] -= cw.sign * b[1][k];
                }
            }
            // Each cell adds its 2A q share, the closed-cell part of the torsion constant.
            it += twice_area[k] * cell_flows_[k];
        }
    }
    // Only a positive torsion constant with its flag set is kept; otherwise the computed value
    // replaces it.
    if ((flags & torsion_constant_given) == 0 || r[result::torsion_constant] <= 0.0) r[result::torsion_constant] = it;
}

void SectionLineModel::shear_centre(SectionResults& r) const {
    const double ys = r[result::centroid_y];
    const double zs = r[result::centroid_z];
    double my = 0, mz = 0;
    for (const SectionWall& w : walls_) {
        const SectionPoint& a = points_[w.start];
        const SectionPoint& e = points_[w.end];
        // Signed perpendicular distance from the centroid to the wall's line, taken from the cross
        // product over the length.
        const double dist = ((e.y - a.y) * (zs - a.z) - (e.z - a.z) * (ys - a.y)) / w.length;
        my += dist * wall_integral(w.f1, w.length);
        mz += dist * wall_integral(w.f2, w.length);
    }
    // Shifts the centroid by the moments of the unit flows about it.
    r[result::shear_centre_y] = ys - my;
    r[result::shear_centre_z] = zs - mz;
    for (const std::int32_t k : {result::shear_centre_y, result::shear_centre_z}) {
        // Values within 1e-10 of zero are stored as exactly 0.
        if (std::abs(r[k]) < 1.0e-10) r[k] = 0.0;
    }
}

void SectionLineModel::warping(SectionResults& r) {
    const double ys = r[result::centroid_y];
    const double zs = r[result::centroid_z];
    const double it = r[result::torsion_constant];
    std::vector<double> omega(points_.size(), 0.0);
    std::vector<bool> reached(points_.size(), false), expanded(points_.size(), false);
    std::vector<bool> visited(walls_.size(), false);
    // The spread starts at point 0; points not joined to it by walls keep omega 0 and reach no
    // walls.
    reached[0] = true;
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t p = 0; p < points_.size(); ++p) {
            if (!reached[p] || expanded[p]) continue;
            for (std::size_t wi = 0; wi < walls_.size(); ++wi) {
                SectionWall& w = walls_[wi];
                if (visited[wi] || (w.start != p && w.end != p)) continue;
                const bool forward = w.start == p;
                const std::size_t far = forward ? w.end : w.start;
                const SectionPoint& n = points_[p];
                const SectionPoint& f = points_[far];
                // The increment is twice the area swept about the centroid along the wall.
                double value = omega[p] + ((f.y - n.y) * (zs - n.z) - (f.z - n.z) * (ys - n.y));
                w.torsion_flow = 0.0;
                for (std::size_t k = 0; k < cells_.size(); ++k) {
                    for (const CellWall& cw : cells_[k]) {
                        if (cw.wall != wi) continue;
                        // Subtracts q L / t for each cell flow in the walk direction, so the
                        // coordinate stays consistent around a closed loop.
                        const double term = cw.sign * cell_flows_[k] * w.length / w.thickness;
                        value += forward ? -term : term;
                        // The wall's closed-cell shear flow per unit torque, which
                        // thin_walled_stress_points divides by the thickness.
                        w.torsion_flow += cw.sign * cell_flows_[k] * reciprocal(it);
                    }
                }
                (forward ? w.omega_start : w.omega_end) = omega[p];
                (forward ? w.omega_end : w.omega_start) = value;
                // A point keeps the value it was first reached with; later walls into it only set
                // their own end values.
                if (!reached[far]) {
                    reached[far] = true;
                    omega[far] = value;
                }
                visited[wi] = true;
                changed = true;
            }
            expanded[p] = true;
        }
    }
    const auto subtract_mean = [&] {
        double sum = 0;
        for (const SectionWall& w : walls_) sum += (w.omega_start + w.omega_end) / 2.0 * w.area;
        // Removes the area-weighted mean so that omega integrates to zero; a zero model area gives
        // mean 0.
        const double mean = model_area_ == 0.0 ? 0.0 : sum / model_area_;
        for (SectionWall& w : walls_) {
            w.omega_start -= mean;
            w.omega_end -= mean;
        }
    };
    subtract_mean();
    double iww = 0, izw = 0, iyw = 0;
    for (const SectionWall& w : walls_) {
        const double wa = w.omega_start;
        const double we = w.omega_end;
        const double za = points_[w.start].z - zs, ze = points_[w.end].z - zs;
        const double ya = points_[w.start].y - ys, ye = points_[w.end].y - ys;
        // Exact integrals of products of linear functions over a wall, for example the integral of
        // omega squared is A (a^2 + ab + b^2) / 3.
        iww += w.area * (wa * wa + wa * we + we * we) / 3.0;
        izw += w.area * (2.0 * za * wa + za * we + ze * wa + 2.0 * ze * we) / 6.0;
        iyw += w.area * (2.0 * ya * wa + ya * we + ye * wa + 2.0 * ye * we) / 6.0;
    }
    const double dym = r[result::shear_centre_y] - ys;
    const double dzm = r[result::shear_centre_z] - zs;
    r[result::warping_product_z] = izw;
    r[result::warping_product_y] = iyw;
    // The warping constant referred to the shear centre instead of the centroid.
    r[result::warping_constant] = iww + dzm * iyw - dym * izw;
    for (SectionWall& w : walls_) {
        const SectionPoint& a = points_[w.start];
        const SectionPoint& e = points_[w.end];
        // Moves the pole of omega to the shear centre, and the mean is removed again afterwards.
        w.omega_start += dzm * (a.y - ys) - dym * (a.z - zs);
        w.omega_end += dzm * (e.y - ys) - dym * (e.z - zs);
    }
    subtract_mean();
}

void SectionLineModel::warping_shear_flows(const std::vector<WalkStep>& order, const SectionResults& r) {
    accumulate_walk(
        walls_, points_.size(), order,
        [](const SectionWall& w, bool at_start) { return at_start ? w.omega_start : w.omega_end; },
        &SectionWall::s_omega);
    // A zero warping constant gives zero warping flows.
    const double ri = reciprocal(r[result::warping_constant]);
    for (SectionWall& w : walls_) {
        for (std::size_t i = 0; i < wall_positions; ++i) w.f_omega[i] = w.s_omega[i] * ri;
    }
    const std::size_t n = cells_.size();
    // Open sections need no closing flows.
    if (n == 0) return;
    std::vector<std::vector<double>> b(1, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) b[0][i] = cell_integral(cells_[i], &SectionWall::f_omega);
    solve_cells(cell_flexibility(), b);
    for (std::size_t k = 0; k < n; ++k) {
        for (const CellWall& cw : cells_[k]) {
            for (double& v : walls_[cw.wall].f_omega) v -= cw.sign * b[0][k];
        }
    }
}

}  // namespace calc::sections
