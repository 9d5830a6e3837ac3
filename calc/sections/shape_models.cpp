/*
 * Builds thin-walled line models of named steel shapes. standard_shape_model picks a shape from
 * the name's leading characters. Then profile, tube or typed lays out the centre-line points and
 * lists the walls between them by 1-based point number. Every wall passes through add_walls, which
 * turns the flat width c it is given into the ratio c/t stored on the wall, next to a support code
 * saying which ends are held. Dimensions that are not supplied count as 0, and a name matching no
 * shape yields an empty model.
 */
#include "calc/sections/shape_models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "calc/sections/plastic_interaction.h"

namespace calc::sections {

namespace {

enum class Shape { none, i, channel, angle, z, t, box, tube, q23, q24, q22, q31 };

Shape shape_of(std::string_view name) {
    const char first = name.empty() ? '\0' : name.front();
    if (first == 'H' || first == 'I' || first == 'S' || name.starts_with("DIL")) return Shape::i;
    if (first == 'C' || first == 'U') return Shape::channel;
    if (first == 'L') return Shape::angle;
    if (first == 'W') return Shape::i;
    if (first == 'Z') return Shape::z;
    if (name.starts_with("1/2I") || first == 'T' || name.starts_with("TB")) return Shape::t;
    if (name.starts_with("MSH") || first == 'M') return Shape::box;
    if (first == 'R') return Shape::tube;
    if (name.starts_with("Q23")) return Shape::q23;
    if (name.starts_with("Q24")) return Shape::q24;
    if (name.starts_with("Q22")) return Shape::q22;
    if (name.starts_with("Q31")) return Shape::q31;
    return Shape::none;
}

// A wall with its flat width c; the ratio is c over the wall's own thickness.
struct WallSpec {
    std::int32_t start, end;
    float thickness;
    double width;
    std::int32_t support;
};

// The ratio is width over thickness: a flat width of 10 on a wall 0.5 thick gives 20.
void add_walls(ShapeModel& m, std::initializer_list<WallSpec> walls) {
    for (const WallSpec& w : walls) {
        m.walls.push_back(ShapeWall{w.start, w.end, w.thickness, w.width / w.thickness, w.support});
    }
}

ShapeModel model(std::initializer_list<ShapePoint> points, std::initializer_list<WallSpec> walls) {
    ShapeModel m;
    m.points = points;
    add_walls(m, walls);
    return m;
}

// The aliases name the free end: free_start is a wall held only at its second end and free_end one
// held only at its first. A flange half listed from its tip to the web junction is therefore
// free_start.
constexpr std::int32_t free_start = plate_supported_at_second_end;
constexpr std::int32_t free_end = plate_supported_at_first_end;
constexpr std::int32_t both = plate_supported_at_both_ends;

// Profiles: h depth, b width, s web, t flange; r, the smaller of s and t, stands in for the
// root radius.
ShapeModel profile(Shape shape, float h, float b, float s, float t) {
    const float r = std::min(s, t);
    // The origin is the bottom outer corner, and the section lies in negative y and z. For h = 20
    // and t = 1 the bottom flange centre line is at z = -0.5 and top = -19.5, so the two are 19
    // apart.
    const float top = -(h - t / 2);
    switch (shape) {
        case Shape::i:
            // Points 1 to 3 run across the top flange and 4 to 6 across the bottom, with the web
            // joining 2 and 5. With b = 10, s = 0.6 and t = 1, r = 0.6 and each flange half gets c
            // = 5 - 0.3 - 0.6 = 4.1.
            return model({{0, top}, {-b / 2, top}, {-b, top}, {0, -t / 2}, {-b / 2, -t / 2}, {-b, -t / 2}},
                         {{1, 2, t, b / 2 - s / 2 - r, free_start},
                          {3, 2, t, b / 2 - s / 2 - r, free_start},
                          {2, 5, s, h - 2 * t - 2 * r, both},
                          {4, 5, t, b / 2 - s / 2 - r, free_start},
                          {6, 5, t, b / 2 - s / 2 - r, free_start}});
        case Shape::channel:
            // The web centre line is s/2 in from the back; the bottom flange is listed junction to
            // tip, hence free_end.
            return model({{-b, top}, {-s / 2, top}, {-s / 2, -t / 2}, {-b, -t / 2}},
                         {{1, 2, t, b - s / 2 - r, free_start},
                          {2, 3, s, h - 2 * t - 2 * r, both},
                          {3, 4, t, b - s / 2 - r, free_end}});
        case Shape::angle:
            return model({{-s / 2, -h}, {-s / 2, -t / 2}, {-b, -t / 2}},
                         {{1, 2, s, h - t / 2 - r, free_start}, {3, 2, t, b - s / 2 - r, free_start}});
        case Shape::z:
            return model({{0, top}, {-b / 2, top}, {-b / 2, -t / 2}, {-b, -t / 2}},
                         {{1, 2, t, b / 2 - s / 2 - r, free_start},
                          {2, 3, s, h - 2 * t - 2 * r, both},
                          {4, 3, t, b / 2 - s / 2 - r, free_start}});
        case Shape::t:
            // The web foot, point 4, lies on z = 0 and is the free end of the web, whose flat
            // width is h - t - r.
            return model({{0, top}, {-b / 2, top}, {-b, top}, {-b / 2, 0}}, {{1, 2, t, b / 2 - s / 2 - r, free_start},
                                                                             {3, 2, t, b / 2 - s / 2 - r, free_start},
                                                                             {4, 2, s, h - t - r, free_start}});
        case Shape::box:
            return model({{-s / 2, -t / 2}, {-(b - s / 2), -t / 2}, {-s / 2, top}, {-(b - s / 2), top}},
                         {{1, 2, t, b - 2 * s - 2 * r, both},
                          {2, 4, s, h - 2 * t - 2 * r, both},
                          {4, 3, t, b - 2 * s - 2 * r, both},
                          {3, 1, s, h - 2 * t - 2 * r, both}});
        default: return {};
    }
}

// Sixteen points on the centre line of the wall, the walls running from point 9 both ways
// round to point 1.
ShapeModel tube(float d, float s) {
    ShapeModel m;
    // Point k lies at (k - 1) * 22.5 degrees on the mean radius rm around (-d/2, -d/2), with point
    // 1 on top and point 9 at the bottom. The loops give 8 + 7 + 1 = 16 walls, each with ratio
    // d/s, for example 20 for d = 10 and s = 0.5.
    const double rm = (d - s) / 2.0;
    for (int k = 1; k <= 16; ++k) {
        const double phi = (k - 1) * 22.5 * std::numbers::pi / 180.0;
        m.points.push_back(ShapePoint{static_cast<float>(-d / 2.0 - rm * std::sin(phi)),
                                      static_cast<float>(-d / 2.0 - rm * std::cos(phi))});
    }
    const auto wall = [&](std::int32_t a, std::int32_t e) {
        m.walls.push_back(ShapeWall{a, e, s, static_cast<double>(d) / s, plate_tube});
    };
    for (std::int32_t k = 9; k >= 2; --k) wall(k, k - 1);
    for (std::int32_t k = 9; k <= 15; ++k) wall(k, k + 1);
    wall(16, 1);
    return m;
}

// The two-web typed shapes share their top plate: points 1 .. 5.
std::vector<ShapePoint> top_plate(const std::array<float, 9>& d) {
    // Points run from y = d[5]/2 through plus and minus (d[5]/2 - d[3]) to -d[5]/2, symmetric
    // about point 3 at y = 0, all at this z.
    const float z = d[6] / 2 - d[8];
    const float inner = d[5] / 2 - d[3];
    return {{d[5] / 2, z}, {inner, z}, {0, z}, {-inner, z}, {-d[5] / 2, z}};
}

ShapeModel typed(Shape shape, std::span<const float> values) {
    std::array<float, 9> d{};  // d[1] .. d[8]
    // d[k] is the k-th dimension; d[0] stays unused, and dimensions not given stay 0.
    for (std::size_t i = 0; i < 8 && i < values.size(); ++i) d[i + 1] = values[i];
    // q22's bottom-flange walls divide by d[3] as their thickness, so the 0.001 keeps those ratios
    // finite.
    if (d[3] == 0) d[3] = 0.001f;
    if ((shape == Shape::q23 || shape == Shape::q24) && d[4] == 0) d[4] = 0.001f;
    ShapeModel m;
    const auto walls = [&](std::initializer_list<WallSpec> specs) { add_walls(m, specs); };
    const float web = d[7] / 2;
    switch (shape) {
        case Shape::q31: {
            // Points 6 to 10 repeat the top plate's y values at z = -d[2]/2, forming a second
            // plate joined to the top one by the webs 7-2 and 9-4.
            m.points = top_plate(d);
            for (const ShapePoint& p : top_plate(d)) m.points.push_back({p.y, -d[2] / 2});
            const double c1 = d[3] - d[7] / 4, c2 = d[5] - 2 * d[3] - d[7] / 2, c3 = d[8] - d[2] - d[6] - d[7];
            walls({{6, 7, d[2], c1, free_start},
                   {8, 7, d[2], c2, both},
                   {7, 2, web, c3, both},
                   {1, 2, d[6], c1, free_start},
                   {2, 3, d[6], c2, both},
                   {10, 9, d[2], c1, free_start},
                   {8, 9, d[2], c2, both},
                   {9, 4, web, c3, both},
                   {5, 4, d[6], c1, free_start},
                   {4, 3, d[6], c2, both}});
            return m;
        }
        case Shape::q23: {
            m.points = top_plate(d);
            // Points 6 to 8 form a bottom flange under point 2 and 9 to 11 its mirror image under
            // point 4, each flange joined upward by a web.
            const float z = -d[2] / 2;
            const float y6 = d[5] / 2 - d[3] + d[4], y7 = d[5] / 2 - d[3], y8 = y6 - d[1];
            for (const float y : {y6, y7, y8, -y8, -y7, -y6}) m.points.push_back({y, z});
            const double c1 = d[4] - d[7] / 4, c3 = d[8] - d[2] - d[6] - d[7], c4 = d[3] - d[7] / 4,
                         c5 = d[5] - d[7] / 2;
            walls({{6, 7, d[2], c1, free_start},
                   {8, 7, d[2], c1, free_start},
                   {7, 2, web, c3, both},
                   {1, 2, d[6], c4, free_start},
                   {2, 3, d[6], c5, both},
                   {11, 10, d[2], c1, free_start},
                   {9, 10, d[2], c1, free_start},
                   {10, 4, web, c3, both},
                   {5, 4, d[6], c4, free_start},
                   {4, 3, d[6], c5, both}});
            return m;
        }
        case Shape::q24: {
            m.points = top_plate(d);
            // Points 6 to 8 lie at z = -d[4] under points 2 to 4, and 9 and 10 lie at z = 0 below
            // 6 and 8. Walls 9-6 and 10-8 are therefore web stubs that are free at their lower
            // ends.
            const float inner = d[5] / 2 - d[3];
            for (const ShapePoint p : {ShapePoint{inner, -d[4]}, ShapePoint{0, -d[4]}, ShapePoint{-inner, -d[4]},
                                       ShapePoint{inner, 0}, ShapePoint{-inner, 0}}) {
                m.points.push_back(p);
            }
            const double c1 = d[4] - d[2] / 2, c2 = d[1] - d[7] / 2, c3 = d[8] - d[2] - d[4] - d[6],
                         c4 = d[3] - d[7] / 4, c5 = d[5] - d[7] / 2;
            walls({{9, 6, web, c1, free_start},
                   {7, 6, d[2], c2, both},
                   {6, 2, web, c3, both},
                   {1, 2, d[6], c4, free_start},
                   {2, 3, d[6], c5, both},
                   {10, 8, web, c1, free_start},
                   {7, 8, d[2], c2, both},
                   {8, 4, web, c3, both},
                   {5, 4, d[6], c4, free_start},
                   {4, 3, d[6], c5, both}});
            return m;
        }
        case Shape::q22: {
            // h, top and bottom flange thickness, web, top and bottom flange width.
            const float h = d[1], to = d[2], tu = d[3], s = d[4], bo = d[5], bu = d[6];
            const float top = -(h - to / 2);
            m.points = {{bo / 2, top}, {0, top}, {-bo / 2, top}, {bu / 2, -tu / 2}, {0, -tu / 2}, {-bu / 2, -tu / 2}};
            // Each flange half loses 1.5 * s and the web loses 2 * s: with bo = 20 and s = 1, a
            // top half gets c = 10 - 1.5 = 8.5.
            walls({{1, 2, to, bo / 2 - 1.5 * s, free_start},
                   {3, 2, to, bo / 2 - 1.5 * s, free_start},
                   {2, 5, s, h - to - tu - 2 * s, both},
                   {4, 5, tu, bu / 2 - 1.5 * s, free_start},
                   {6, 5, tu, bu / 2 - 1.5 * s, free_start}});
            return m;
        }
        default: return {};
    }
}

}  // namespace

ShapeModel standard_shape_model(std::string_view name, std::span<const float> values) {
    // Missing dimensions read as 0. A tube takes d = v(0) and s = v(2) and skips v(1), while typed
    // shapes take the whole span.
    const auto v = [&](std::size_t i) { return i < values.size() ? values[i] : 0.0f; };
    const Shape shape = shape_of(name);
    switch (shape) {
        case Shape::none: return {};
        case Shape::tube: return tube(v(0), v(2));
        case Shape::q23:
        case Shape::q24:
        case Shape::q22:
        case Shape::q31: return typed(shape, values);
        default: return profile(shape, v(0), v(1), v(2), v(3));
    }
}

}  // namespace calc::sections
