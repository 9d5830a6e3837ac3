/*
 * Computes torsion and shear values of a thin-walled section in its principal axes. schu3 sums L
 * t^3 / 3 over the walls and, for closed cells, solves an L/t system against twice each cell's
 * area. schu1 solves the closed cells' circulation flows for each bending direction. schu4 adds
 * those flows to the open flows built from upstream static moments and integrates the squared
 * stresses with parint. All three use the caller's CellMatrix as scratch, and schu4 reads the
 * flows that schu1 leaves in the cells, so schu1 must run first on the same model.
 */
#include "calc/sections/shear_flow.h"

#include <cmath>

namespace calc::sections {

namespace {

// Coordinate of the start point across the bending axis, and the wall direction, of
// direction d.
float start_coordinate(const ThinWall& wall, int d) { return d == 1 ? wall.eta_start : wall.xi_start; }

float direction_radians(const ThinWall& wall, int d) {
    return (d == 1 ? wall.phi_principal : 90.0f - wall.phi_principal) * kDegree;
}

float bending_moment_of_inertia(const ThinWalledModel& model, int d) { return d == 1 ? model.i1 : model.i2; }

std::size_t at(int index) { return static_cast<std::size_t>(index); }

void clear(CellMatrix& m) {
    for (auto& row : m) {
        row.fill(0.0f);
    }
}

}  // namespace

// Closed form of the integral of the squared parabola, times t. With a = b = c = 1 the bracket is
// (2 + 8 + 2 + 2 + 2 - 1) / 15 = 1, giving L * t.
float parint(float a, float b, float c, float length, float t, float& acc) {
    if (std::fabs(a) < 0.01f && std::fabs(b) < 0.01f && std::fabs(c) < 0.01f) {
        return 0.0f;
    }
    const float v = (2.0f * a * a + 8.0f * b * b + 2.0f * c * c + 2.0f * a * b + 2.0f * b * c - a * c) / 15.0f;
    acc += length * t;
    return v * length * t;
}

// Each pivot row is divided by its pivot and column i is cleared in every other row, so column n
// ends up holding the solution. For n = 1 with pivot 2 and right side 6, the result is 3.
bool solve_cell_system(int n, CellMatrix& m) {
    for (int i = 0; i < n; ++i) {
        const float p = m[at(i)][at(i)];
        if (std::fabs(p) <= 1.0e-10f) {
            return false;
        }
        for (int j = i + 1; j <= n; ++j) {
            m[at(i)][at(j)] /= p;
        }
        m[at(i)][at(i)] = 1.0f;
        for (int r = 0; r < n; ++r) {
            const float factor = m[at(r)][at(i)];
            if (r == i || factor == 0.0f) {
                continue;
            }
            for (int j = i + 1; j <= n; ++j) {
                m[at(r)][at(j)] -= factor * m[at(i)][at(j)];
            }
            m[at(r)][at(i)] = 0.0f;
        }
    }
    return true;
}

float upstream_static_moment(const ThinWalledModel& model, int w, int d) {
    float s = 0.0f;
    for (const std::int16_t j : model.wall(w).upstream()) {
        const ThinWall& up = model.wall(j);
        const float tl = up.t * up.length;
        // Along a wall the coordinate falls from its start value by sin(direction) per unit
        // length. Integrating coordinate times t over the wall therefore gives c t L - sin t L^2 /
        // 2.
        s += start_coordinate(up, d) * tl - std::sin(direction_radians(up, d)) * tl * up.length * 0.5f;
    }
    return s;
}

bool schu3(ThinWalledModel& model, CellMatrix& m) {
    float it_open = 0.0f;
    for (int w = 1; w <= model.nw; ++w) {
        const ThinWall& wall = model.wall(w);
        it_open += wall.length * wall.t * wall.t * wall.t * 0.333333f;
    }
    model.it_open = it_open;
    // Both totals are reset before the open-section return, so a section with no cells ends with
    // it equal to it_open.
    model.it_cells = 0.0f;
    model.it = it_open;
    const int n = model.ncell;
    if (n == 0) {
        return true;
    }

    clear(m);
    for (int w = 1; w <= model.nw; ++w) {
        const ThinWall& wall = model.wall(w);
        if (wall.cell_a == 0) {
            continue;
        }
        const float f = wall.length / wall.t;
        // Each cell collects L/t of its walls on the diagonal; a wall between two cells also puts
        // -L/t at both off-diagonal places.
        m[at(wall.cell_a - 1)][at(wall.cell_a - 1)] += f;
        if (wall.cell_b != 0) {
            m[at(wall.cell_b - 1)][at(wall.cell_b - 1)] += f;
            m[at(wall.cell_a - 1)][at(wall.cell_b - 1)] = -f;
            m[at(wall.cell_b - 1)][at(wall.cell_a - 1)] = -f;
        }
    }
    // Twice the enclosed area of each cell (shoelace over its walls, signed by orientation).
    for (int k = 1; k <= n; ++k) {
        float area2 = 0.0f;
        for (int w = 1; w <= model.nw; ++w) {
            const ThinWall& wall = model.wall(w);
            const int sign = wall.cell_a == k ? wall.sign_a : (wall.cell_b == k ? wall.sign_b : 0);
            if (sign == 0) {
                continue;
            }
            const ThinPoint& p = model.point(wall.start);
            const ThinPoint& q = model.point(wall.end);
            area2 += (p.y + q.y) * (p.x - q.x) * static_cast<float>(sign);
        }
        model.cell(k).area2 = area2;
        // With a single cell this gives q = area2 / sum(L/t) and it_cells = area2^2 / sum(L/t).
        m[at(k - 1)][at(n)] = area2;
    }
    if (!solve_cell_system(n, m)) {
        return false;
    }
    float it_cells = 0.0f;
    for (int k = 1; k <= n; ++k) {
        it_cells += model.cell(k).area2 * m[at(k - 1)][at(n)];
    }
    model.it_cells = it_cells;
    model.it = it_open + it_cells;
    return true;
}

bool schu1(ThinWalledModel& model, CellMatrix& m) {
    const int n = model.ncell;
    for (ThinCell& cell : model.cells) {
        // Every cell's flows are zeroed first, so an open section hands zero circulations to
        // schu4.
        cell.flow.fill(0.0f);
    }
    if (n == 0) {
        return true;
    }
    for (int d = 1; d <= 2; ++d) {
        clear(m);
        const float inertia = bending_moment_of_inertia(model, d);
        // Open-section flow integrated along each wall, divided by its thickness.
        std::array<float, kMaxThinWalls> g{};
        for (int w = 1; w <= model.nw; ++w) {
            const ThinWall& wall = model.wall(w);
            const float s = upstream_static_moment(model, w, d);
            const float t = wall.t, length = wall.length;
            const float force = (s + 0.5f * start_coordinate(wall, d) * t * length -
                                 std::sin(direction_radians(wall, d)) * t * length * length / 6.0f) *
                                length / inertia;
            g[at(w - 1)] = force / t;
        }
        for (int k = 1; k <= n; ++k) {
            const ThinCell& cell = model.cell(k);
            for (const std::int16_t w : cell.boundary()) {
                const ThinWall& wall = model.wall(w);
                std::array<float, kMaxThinCells> v{};
                v[at(k - 1)] = 1.0f;
                // A wall shared by two cells puts -L/t at the neighbouring cell, and the wall's
                // open part moves to the right-hand side with its sign in cell k.
                if (wall.ncells == 2) {
                    const int other = wall.cell_b == k ? wall.cell_a : wall.cell_b;
                    v[at(other - 1)] = -1.0f;
                }
                for (int j = 0; j < n; ++j) {
                    m[at(k - 1)][at(j)] += v[at(j)] * wall.length / wall.t;
                }
                m[at(k - 1)][at(n)] -= g[at(w - 1)] * static_cast<float>(cell.sign_of(w));
            }
        }
        if (!solve_cell_system(n, m)) {
            return false;
        }
        for (int k = 1; k <= n; ++k) {
            model.cell(k).flow[at(d - 1)] = m[at(k - 1)][at(n)];
        }
    }
    return true;
}

void schu4(ThinWalledModel& model, float& km, float& kn) {
    for (int d = 1; d <= 2; ++d) {
        const float inertia = bending_moment_of_inertia(model, d);
        for (int w = 1; w <= model.nw; ++w) {
            ThinWall& wall = model.wall(w);
            const float s = upstream_static_moment(model, w, d);
            const float c = start_coordinate(wall, d);
            const float sin_beta = std::sin(direction_radians(wall, d));
            const float t = wall.t, length = wall.length;
            float q0 = s / inertia;
            float q1 = (s + c * t * length - sin_beta * t * length * length * 0.5f) / inertia;
            // q0 is the open flow at the wall start, q1 at its end and qm at mid-length, where s =
            // L/2 turns the s^2/2 term into L^2/8.
            float qm = (s + 0.5f * c * t * length - 0.125f * sin_beta * t * length * length) / inertia;
            for (int k = 1; k <= model.ncell; ++k) {
                // Each cell's circulation in this direction is added, weighted by that cell's
                // sign_of(w).
                const float circulation = model.cell(k).flow[at(d - 1)] * static_cast<float>(model.cell(k).sign_of(w));
                q0 += circulation;
                qm += circulation;
                q1 += circulation;
            }
            // The flows are stored as stresses at start, middle and end, which are the three
            // values parint integrates.
            wall.tau[at(d - 1)] = {q0 / t, qm / t, q1 / t};
        }
    }

    float area_1 = 0.0f, area_2 = 0.0f, j1 = 0.0f, j2 = 0.0f;
    for (int w = 1; w <= model.nw; ++w) {
        const ThinWall& wall = model.wall(w);
        const auto& t1 = wall.tau[0];
        const auto& t2 = wall.tau[1];
        j1 += parint(t1[0], t1[1], t1[2], wall.length, wall.t, area_1);
        j2 += parint(t2[0], t2[1], t2[2], wall.length, wall.t, area_2);
    }
    // The shear correction value is the section area times the integral of the squared unit
    // shear stress; km belongs to the shear along xi (direction 2), kn to that along eta.
    km = model.area * j2;
    kn = model.area * j1;
}

}  // namespace calc::sections
