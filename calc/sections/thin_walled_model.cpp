#include "calc/sections/thin_walled_model.h"

#include "calc/run/base/entry.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace calc::sections {

ThinWalledModel& thin_walled_model() {
    return run::base::run_in_progress().kept<ThinWalledModel>(run::base::Run::Kept::thin_walled_model);
}

void init_thin_walled_model(ThinWalledModel& model, int nw, int np, int ncell, std::span<const float> xs,
                            std::span<const float> ys) {
    if (nw < 0 || nw > kMaxThinWalls || np < 0 || np > kMaxThinPoints || ncell < 0 || ncell > kMaxThinCells ||
        xs.size() < static_cast<std::size_t>(np) || ys.size() < static_cast<std::size_t>(np)) {
        throw std::invalid_argument("thin-walled model: counts out of range");
    }
    model.nw = static_cast<std::int16_t>(nw);
    model.np = static_cast<std::int16_t>(np);
    model.ncell = static_cast<std::int16_t>(ncell);
    for (ThinCell& cell : model.cells) {
        cell = ThinCell{};
    }
    model.sign_list.fill(0);
    model.sign_list_length = 0;
    for (int k = 1; k <= np; ++k) {
        model.point(k) = ThinPoint{xs[static_cast<std::size_t>(k - 1)], ys[static_cast<std::size_t>(k - 1)]};
    }
}

void add_wall(ThinWalledModel& model, int w, int start, int end, float thickness, int cell_a, int cell_b, int sign_a,
              int sign_b, std::span<const std::int16_t> upstream) {
    if (w < 1 || w > model.nw || start < 1 || start > model.np || end < 1 || end > model.np || cell_a < 0 ||
        cell_a > model.ncell || cell_b < 0 || cell_b > model.ncell ||
        upstream.size() > static_cast<std::size_t>(kMaxThinWalls)) {
        throw std::invalid_argument("thin-walled model: wall " + std::to_string(w) + " out of range");
    }
    ThinWall& wall = model.wall(w);
    wall = ThinWall{};
    wall.start = static_cast<std::int16_t>(start);
    wall.end = static_cast<std::int16_t>(end);
    wall.t = thickness;
    wall.cell_a = static_cast<std::int16_t>(cell_a);
    wall.cell_b = static_cast<std::int16_t>(cell_b);
    wall.sign_a = static_cast<std::int16_t>(sign_a);
    wall.sign_b = static_cast<std::int16_t>(sign_b);
    wall.ncells = static_cast<std::int16_t>(cell_b != 0 ? 2 : (cell_a != 0 ? 1 : 0));
    wall.up_count = static_cast<std::int16_t>(upstream.size());
    std::copy(upstream.begin(), upstream.end(), wall.up.begin());

    auto register_in_cell = [&](int c, int sign) {
        if (c == 0) {
            return;
        }
        ThinCell& cell = model.cell(c);
        if (cell.wall_count >= kMaxThinWalls || model.sign_list_length >= static_cast<int>(model.sign_list.size())) {
            throw std::invalid_argument("thin-walled model: too many cell walls");
        }
        cell.sign.at(static_cast<std::size_t>(w - 1)) = static_cast<std::int16_t>(sign);
        cell.walls[static_cast<std::size_t>(cell.wall_count++)] = static_cast<std::int16_t>(w);
        model.sign_list[static_cast<std::size_t>(model.sign_list_length++)] = static_cast<std::int16_t>(sign);
    };
    register_in_cell(cell_a, sign_a);
    register_in_cell(cell_b, sign_b);

    const ThinPoint& p = model.point(start);
    const ThinPoint& q = model.point(end);
    const float dx = p.x - q.x;
    const float dy = p.y - q.y;
    wall.length = std::sqrt(dx * dx + dy * dy);
    wall.phi = std::atan2(dy, dx) / kDegree;
    wall.xc = (p.x + q.x) * 0.5f;
    wall.yc = (p.y + q.y) * 0.5f;
}

ThinWalledShape thin_walled_shape_of(std::string_view name) {
    name = name.substr(0, std::min<std::size_t>(name.size(), 4));
    auto starts = [&](std::string_view prefix) { return name.starts_with(prefix); };
    const char first = name.empty() ? ' ' : name.front();
    if (first == 'I' || first == 'H' || first == 'S' || starts("DIL") || first == 'W') {
        return ThinWalledShape::i;
    }
    if (first == 'U' || first == 'C') {
        return ThinWalledShape::u;
    }
    if (first == 'L') {
        return ThinWalledShape::l;
    }
    if (first == 'Z') {
        return ThinWalledShape::z;
    }
    if (starts("1/2I") || first == 'T' || starts("TB")) {
        return ThinWalledShape::t;
    }
    if (starts("MSH") || first == 'M') {
        return ThinWalledShape::box;
    }
    if (first == 'R') {
        return ThinWalledShape::tube;
    }
    if (starts("Q23")) {
        return ThinWalledShape::q23;
    }
    if (starts("Q24")) {
        return ThinWalledShape::q24;
    }
    if (starts("Q22")) {
        return ThinWalledShape::q22;
    }
    if (starts("Q31")) {
        return ThinWalledShape::q31;
    }
    return ThinWalledShape::none;
}

namespace {

// Collects the points of a shape, then sets up the model and adds its walls in table order.
class ModelBuilder {
public:
    explicit ModelBuilder(ThinWalledModel& model) : model_(model) {}

    void point(float x, float y) {
        xs_.at(count_) = x;
        ys_.at(count_) = y;
        ++count_;
    }

    void begin(int nw, int ncell) { init_thin_walled_model(model_, nw, static_cast<int>(count_), ncell, xs_, ys_); }

    void wall(int w, int start, int end, float t, std::initializer_list<std::int16_t> up = {}) {
        add_wall(model_, w, start, end, t, 0, 0, 0, 0, up);
    }

    // A wall on the boundary of the shape's one cell.
    void cell_wall(int w, int start, int end, float t, int sign, std::span<const std::int16_t> up) {
        add_wall(model_, w, start, end, t, 1, 0, sign, 0, up);
    }
    void cell_wall(int w, int start, int end, float t, int sign, std::initializer_list<std::int16_t> up = {}) {
        cell_wall(w, start, end, t, sign, std::span<const std::int16_t>(up.begin(), up.size()));
    }

private:
    ThinWalledModel& model_;
    std::array<float, kMaxThinPoints> xs_{};
    std::array<float, kMaxThinPoints> ys_{};
    std::size_t count_ = 0;
};

// I: two flanges of two walls each (top P1 P2 P3 at x_top, bottom P4 P5 P6 at x_bottom), the
// web between their middle points.
void build_i_shape(ModelBuilder& b, float x_top, float x_bottom, float w_top, float w_bottom, float t_top,
                   float t_bottom, float s) {
    b.point(x_top, -w_top / 2.0f);
    b.point(x_top, 0.0f);
    b.point(x_top, w_top / 2.0f);
    b.point(x_bottom, -w_bottom / 2.0f);
    b.point(x_bottom, 0.0f);
    b.point(x_bottom, w_bottom / 2.0f);
    b.begin(5, 0);
    b.wall(1, 1, 2, t_top);
    b.wall(2, 3, 2, t_top);
    b.wall(3, 2, 5, s, {1, 2});
    b.wall(4, 4, 5, t_bottom);
    b.wall(5, 6, 5, t_bottom);
}

// The rolled I keeps its bottom flange's centre line at x = 0 and the top one at h - t.
void build_i(ModelBuilder& b, float h, float w, float s, float t) { build_i_shape(b, h - t, 0.0f, w, w, t, t, s); }

void build_u(ModelBuilder& b, float h, float w, float s, float t) {
    b.point(h - t, w - s / 2.0f);
    b.point(h - t, 0.0f);
    b.point(0.0f, 0.0f);
    b.point(0.0f, w - s / 2.0f);
    b.begin(3, 0);
    b.wall(1, 1, 2, t);
    b.wall(2, 2, 3, s, {1});
    b.wall(3, 3, 4, t, {1, 2});
}

void build_l(ModelBuilder& b, float h, float w, float s, float t) {
    if (std::fabs(t) < 0.0001f) {
        t = s;
    }
    b.point(h - t / 2.0f, 0.0f);
    b.point(0.0f, 0.0f);
    b.point(0.0f, w - s / 2.0f);
    b.begin(2, 0);
    b.wall(1, 1, 2, s);
    b.wall(2, 3, 2, t);
}

void build_z(ModelBuilder& b, float h, float w, float s, float t) {
    b.point(h - t, -w / 2.0f);
    b.point(h - t, 0.0f);
    b.point(0.0f, 0.0f);
    b.point(0.0f, w / 2.0f);
    b.begin(3, 0);
    b.wall(1, 1, 2, t);
    b.wall(2, 2, 3, s, {1});
    b.wall(3, 4, 3, t);
}

void build_t(ModelBuilder& b, float h, float w, float s, float t) {
    b.point(h - t / 2.0f, -w / 2.0f);
    b.point(h - t / 2.0f, 0.0f);
    b.point(h - t / 2.0f, w / 2.0f);
    b.point(0.0f, 0.0f);
    b.begin(3, 0);
    b.wall(1, 1, 2, t);
    b.wall(2, 3, 2, t);
    b.wall(3, 4, 2, s);
}

void build_box(ModelBuilder& b, float h, float w, float s, float t) {
    const float c = (w - s) / 2.0f;
    b.point(0.0f, -c);
    b.point(0.0f, c);
    b.point(h - t, -c);
    b.point(h - t, c);
    b.begin(4, 1);
    b.cell_wall(1, 1, 2, t, +1);
    b.cell_wall(2, 2, 4, s, +1, {1});
    b.cell_wall(3, 4, 3, t, +1, {1, 2});
    b.cell_wall(4, 3, 1, s, +1, {1, 2, 3});
}

// Regular 16-gon on the centre line, first point on the x axis. Both halves run from P9
// (on the negative x axis) to P1, so that their flows start together at P9.
void build_tube(ModelBuilder& b, float d, float s) {
    const float r = (d - s) / 2.0f;
    const float step = 0.39269909f;
    for (int k = 1; k <= 16; ++k) {
        const float angle = static_cast<float>(k - 1) * step;
        b.point(r * std::cos(angle), r * std::sin(angle));
    }
    b.begin(16, 1);
    std::array<std::int16_t, 8> up{};
    auto first_walls = [&](int from, int count) {
        for (int j = 0; j < count; ++j) {
            up[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(from + j);
        }
        return std::span<const std::int16_t>(up.data(), static_cast<std::size_t>(count));
    };
    for (int k = 1; k <= 8; ++k) {
        b.cell_wall(k, 10 - k, 9 - k, s, +1, first_walls(1, k - 1));
    }
    for (int k = 1; k <= 8; ++k) {
        b.cell_wall(8 + k, 8 + k, k == 8 ? 1 : 9 + k, s, -1, first_walls(9, k - 1));
    }
}

// I with unequal flanges: D1 h, D2 top and D3 bottom flange thickness, D4 web thickness,
// D5 top and D6 bottom flange width.
void build_q22(ModelBuilder& b, const std::array<float, 8>& d) {
    const float h = d[0], t_top = d[1], t_bottom = d[2], s = d[3], b_top = d[4], b_bottom = d[5];
    build_i_shape(b, h - t_top / 2.0f, t_bottom / 2.0f, b_top, b_bottom, t_top, t_bottom, s);
}

// A zero overhang or offset of the two-web shapes stands for 1.0 in the dimensions' unit.
float overhang(float value) { return value == 0.0f ? 1.0f : value; }

// The top plate shared by the two-web shapes (P1 .. P5): D5 width, D3 overhang of the webs,
// D6 thickness, D7 twice the web thickness, D8 depth.
struct TopPlate {
    float x;      // centre line of the plate
    float web_y;  // first web; the second stands at -web_y
    float width;
    float t;
    float s;  // web thickness
};

TopPlate add_top_plate(ModelBuilder& b, const std::array<float, 8>& d) {
    TopPlate top{};
    top.width = d[4];
    top.t = d[5];
    top.s = d[6] / 2.0f;
    top.x = d[7] - top.t / 2.0f;
    top.web_y = overhang(d[2]) - top.width / 2.0f;
    b.point(top.x, -top.width / 2.0f);
    b.point(top.x, top.web_y);
    b.point(top.x, 0.0f);
    b.point(top.x, -top.web_y);
    b.point(top.x, top.width / 2.0f);
    return top;
}

// Two webs with separate bottom flanges: D1 bottom flange width, D2 its thickness, D4 the
// outer overhang of the bottom flanges.
void build_q23(ModelBuilder& b, const std::array<float, 8>& d) {
    const TopPlate top = add_top_plate(b, d);
    const float b_bottom = d[0], t_bottom = d[1], outer = overhang(d[3]);
    const float xb = t_bottom / 2.0f;
    const float y6 = top.web_y - outer;
    const float y11 = outer - top.web_y;
    b.point(xb, y6);
    b.point(xb, top.web_y);
    b.point(xb, y6 + b_bottom);
    b.point(xb, y11 - b_bottom);
    b.point(xb, -top.web_y);
    b.point(xb, y11);
    b.begin(10, 0);
    b.wall(1, 6, 7, t_bottom);
    b.wall(2, 8, 7, t_bottom);
    b.wall(3, 7, 2, top.s, {1, 2});
    b.wall(4, 1, 2, top.t);
    b.wall(5, 2, 3, top.t, {1, 2, 3, 4});
    b.wall(6, 11, 10, t_bottom);
    b.wall(7, 9, 10, t_bottom);
    b.wall(8, 10, 4, top.s, {6, 7});
    b.wall(9, 5, 4, top.t);
    b.wall(10, 4, 3, top.t, {6, 7, 8, 9});
}

// A box whose webs reach below its bottom plate: D2 bottom plate thickness, D4 height of the
// bottom plate's centre line above the lower ends of the webs.
void build_q24(ModelBuilder& b, const std::array<float, 8>& d) {
    const TopPlate top = add_top_plate(b, d);
    const float t_bottom = d[1], a = overhang(d[3]);
    b.point(a, top.web_y);
    b.point(a, 0.0f);
    b.point(a, -top.web_y);
    b.point(0.0f, top.web_y);
    b.point(0.0f, -top.web_y);
    b.begin(10, 1);
    b.wall(1, 9, 6, top.s);
    b.cell_wall(2, 7, 6, t_bottom, -1);
    b.cell_wall(3, 6, 2, top.s, -1, {1, 2});
    b.wall(4, 1, 2, top.t);
    b.cell_wall(5, 2, 3, top.t, -1, {1, 2, 3, 4});
    b.wall(6, 10, 8, top.s);
    b.cell_wall(7, 7, 8, t_bottom, +1);
    b.cell_wall(8, 8, 4, top.s, +1, {6, 7});
    b.wall(9, 5, 4, top.t);
    b.cell_wall(10, 4, 3, top.t, +1, {6, 7, 8, 9});
}

// A box with equal top and bottom plates: D2 bottom plate thickness.
void build_q31(ModelBuilder& b, const std::array<float, 8>& d) {
    const TopPlate top = add_top_plate(b, d);
    const float t_bottom = d[1];
    const float xb = t_bottom / 2.0f;
    b.point(xb, -top.width / 2.0f);
    b.point(xb, top.web_y);
    b.point(xb, 0.0f);
    b.point(xb, -top.web_y);
    b.point(xb, top.width / 2.0f);
    b.begin(10, 1);
    b.wall(1, 6, 7, t_bottom);
    b.cell_wall(2, 8, 7, t_bottom, -1);
    b.cell_wall(3, 7, 2, top.s, -1, {1, 2});
    b.wall(4, 1, 2, top.t);
    b.cell_wall(5, 2, 3, top.t, -1, {1, 2, 3, 4});
    b.wall(6, 10, 9, t_bottom);
    b.cell_wall(7, 8, 9, t_bottom, +1);
    b.cell_wall(8, 9, 4, top.s, +1, {6, 7});
    b.wall(9, 5, 4, top.t);
    b.cell_wall(10, 4, 3, top.t, +1, {6, 7, 8, 9});
}

}  // namespace

ThinWalledShape thin_walled_profile_model(ThinWalledModel& model, char /*kind*/, std::string_view name,
                                          std::span<const float> dims) {
    // Every build starts from an empty model, so that nothing of an earlier section survives;
    // a name without a shape leaves it empty.
    model = ThinWalledModel{};
    const ThinWalledShape shape = thin_walled_shape_of(name);

    std::array<float, 8> d{};
    std::copy_n(dims.begin(), std::min(dims.size(), d.size()), d.begin());
    const float h = d[0], w = d[1], s = d[2], t = d[3];

    ModelBuilder b(model);
    switch (shape) {
        case ThinWalledShape::i: build_i(b, h, w, s, t); break;
        case ThinWalledShape::u: build_u(b, h, w, s, t); break;
        case ThinWalledShape::l: build_l(b, h, w, s, t); break;
        case ThinWalledShape::z: build_z(b, h, w, s, t); break;
        case ThinWalledShape::t: build_t(b, h, w, s, t); break;
        case ThinWalledShape::box: build_box(b, h, w, s, t); break;
        case ThinWalledShape::tube: build_tube(b, h, s); break;
        case ThinWalledShape::q22: build_q22(b, d); break;
        case ThinWalledShape::q23: build_q23(b, d); break;
        case ThinWalledShape::q24: build_q24(b, d); break;
        case ThinWalledShape::q31: build_q31(b, d); break;
        case ThinWalledShape::none: break;
    }
    return shape;
}

}  // namespace calc::sections
