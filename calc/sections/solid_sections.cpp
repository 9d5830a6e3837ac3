/*
 * Evaluates closed-form values of solid sections. Each form builder fills a Shape with area,
 * inertias, centroid height, extents, torsion values and shear areas. T and double-T sections are
 * stacked from rectangular Blocks, and rectangles and webs take their torsion values from
 * rectangle_torsion. with_edges or given_values sets the edge distances. results_of turns a Shape
 * into the numbered results, which eval_timber_section copies out shifted by one. Every division
 * goes through quotient, which yields 0 for a zero divisor.
 */
#include "calc/sections/solid_sections.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace calc::sections {

namespace {

using Results = std::array<double, solid_result::count + 1>;  // [0] unused

double quotient(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

// A part of a section built from rectangles: its area, height, width and centroid height
// above the bottom edge.
struct Block {
    double height = 0, width = 0, centroid = 0;
    double area() const { return height * width; }
};

// The values of a form before its results, with the edge distances from the centroid.
struct Shape {
    double area = 0, inertia_y = 0, inertia_z = 0, centroid = 0, width = 0, height = 0;
    double torsion_modulus = 0, torsion_constant = 0, shear_z = 0, shear_y = 0;
    double e_top = 0, e_bottom = 0, e_right = 0, e_left = 0;
};

// Area, centroid height, moments of inertia, width and height of blocks stacked from the
// bottom edge.
Shape stacked(std::span<const Block> blocks) {
    Shape s;
    double first_moment = 0;
    for (const Block& b : blocks) {
        s.area += b.area();
        first_moment += b.area() * b.centroid;
        s.width = std::max(s.width, b.width);
        // Blocks are taken to sit one on another, so the height is the sum of theirs and the width
        // is the widest block.
        s.height += b.height;
    }
    s.centroid = quotient(first_moment, s.area);
    for (const Block& b : blocks) {
        const double d = b.centroid - s.centroid;
        // inertia_y is a parallel-axis sum about the common centroid; inertia_z takes no shift
        // because every block is centred on y = 0.
        s.inertia_y += b.area() * b.height * b.height / 12.0 + d * d * b.area();
        s.inertia_z += b.area() * b.width * b.width / 12.0;
    }
    return s;
}

// The edges of a form are its extents.
Shape with_edges(Shape s) {
    s.e_top = s.height - s.centroid;
    s.e_bottom = s.centroid;
    s.e_right = s.e_left = s.width / 2.0;
    return s;
}

Results results_of(const Shape& s) {
    using namespace solid_result;
    // centroid_y and least_z are never set and stay 0 from this initialisation.
    Results r{};
    r[area] = s.area;
    r[torsion_modulus] = s.torsion_modulus;
    r[w_top] = quotient(s.inertia_y, s.e_top);
    // The bottom and left moduli carry a minus sign, and so do the least_y extent below.
    r[w_bottom] = -quotient(s.inertia_y, s.e_bottom);
    r[w_right] = quotient(s.inertia_z, s.e_right);
    r[w_left] = -quotient(s.inertia_z, s.e_left);
    r[shear_area_z] = s.shear_z;
    r[shear_area_y] = s.shear_y;
    r[inertia_y] = s.inertia_y;
    r[inertia_z] = s.inertia_z;
    r[torsion_constant] = s.torsion_constant;
    r[centroid_z] = s.centroid;
    r[least_y] = -s.width / 2.0;
    r[greatest_y] = s.width / 2.0;
    r[greatest_z] = s.height;
    return r;
}

Shape rectangle(double width, double height) {
    Shape s;
    s.area = width * height;
    s.inertia_y = s.area * height * height / 12.0;
    s.inertia_z = s.area * width * width / 12.0;
    s.torsion_modulus = rectangle_torsion(width, height, s.torsion_constant);
    s.centroid = height / 2.0;
    s.width = width;
    s.height = height;
    s.shear_z = s.shear_y = 2.0 * s.area / 3.0;
    return with_edges(s);
}

Shape t_beam(double b, double d0, double b0, double hw) {
    // The web block, hw high and b0 wide, sits at the bottom with the flange, d0 high and b wide,
    // on top of it. Torsion then uses the whole height by the web width.
    const std::array<Block, 2> blocks{Block{hw, b0, hw / 2.0}, Block{d0, b, hw + d0 / 2.0}};
    Shape s = stacked(blocks);
    s.torsion_modulus = rectangle_torsion(s.height, b0, s.torsion_constant);
    // Shear area of the web at the centroid, whose distance from the bottom edge is z_s.
    s.shear_z = quotient(2.0 * s.inertia_y, s.centroid * s.centroid);
    s.shear_y = 2.0 * s.area / 3.0;
    return with_edges(s);
}

Shape double_t(double top_height, double top_width, double web_height, double web_width, double bottom_height,
               double bottom_width) {
    const Block bottom{bottom_height, bottom_width, bottom_height / 2.0};
    const Block web{web_height, web_width, bottom_height + web_height / 2.0};
    const Block top{top_height, top_width, bottom_height + web_height + top_height / 2.0};
    const std::array<Block, 3> blocks{bottom, web, top};
    Shape s = stacked(blocks);
    s.torsion_modulus = rectangle_torsion(web_width, s.height, s.torsion_constant);
    // e: the centroid's height above the bottom of the web.
    const double e =
        quotient((2.0 * web_height + top_height) * top.area() + web.area() * web_height - bottom.area() * bottom_height,
                 2.0 * s.area);
    const double web_ratio = quotient(bottom.area(), web.area());
    s.shear_z = quotient(2.0 * s.inertia_y, (2.0 * e + bottom_height) * web_ratio * web_height + e * e);
    s.shear_y = 2.0 * s.area / 3.0;
    return with_edges(s);
}

Shape circle(double outer_diameter, double inner_diameter) {
    const double big = outer_diameter / 2.0;
    const double small = inner_diameter / 2.0;
    Shape s;
    s.area = std::numbers::pi * (big * big - small * small);
    s.inertia_y = s.inertia_z = s.torsion_constant = std::numbers::pi * (std::pow(big, 4) - std::pow(small, 4)) / 4.0;
    s.torsion_modulus = quotient(s.inertia_y, big);
    s.centroid = big;
    s.width = s.height = outer_diameter;
    // A ring (inner diameter above 0) gets half its area as shear area, and a solid circle gets
    // two thirds.
    s.shear_z = s.shear_y = small > 0.0 ? s.area / 2.0 : 2.0 * s.area / 3.0;
    return with_edges(s);
}

// Values given in m, m^2, m^3 and m^4; a modulus of 0 is not given and the edge lies at half
// the extent.
Shape given_values(auto value) {
    Shape s;
    // The factors convert m^2 to cm^2 (1e4), m^4 to cm^4 (1e8) and m to cm (100); value(6) to
    // value(8) are not read.
    s.area = value(0) * 1.0e4;
    s.inertia_y = value(1) * 1.0e8;
    s.inertia_z = value(2) * 1.0e8;
    s.torsion_constant = value(3) * 1.0e8;
    s.width = value(4) * 100.0;
    s.height = value(5) * 100.0;
    s.centroid = s.height / 2.0;
    s.shear_z = s.shear_y = 2.0 * s.area / 3.0;
    const auto edge = [&](double inertia, double modulus, double half) {
        return modulus == 0.0 ? half : std::abs(inertia * 1.0e-6 / modulus);
    };
    s.e_top = edge(s.inertia_y, value(9), s.height / 2.0);
    s.e_bottom = edge(s.inertia_y, value(10), s.height / 2.0);
    s.e_right = edge(s.inertia_z, value(11), s.width / 2.0);
    s.e_left = edge(s.inertia_z, value(12), s.width / 2.0);
    return s;
}

}  // namespace

double rectangle_torsion(double a, double b, double& torsion_constant) {
    static constexpr std::array<double, 7> ratios{1.0, 1.25, 1.5, 1.7, 2.0, 3.0, 4.0};
    static constexpr std::array<double, 7> factors{0.208, 0.211, 0.231, 0.237, 0.246, 0.267, 0.281};
    const double s = std::min(a, b);
    const double l = std::max(a, b);
    // The ratio is the long side over the short one, never below 1. A zero side makes the quotient
    // 0, so r = 1 and both results are 0.
    const double r = std::max(quotient(l, s), 1.0);
    double k = (1.0 - 0.63 / r) / 3.0;
    // Below a ratio of 4, k is interpolated in the table: r = 1.5 stops at i = 2 and gives 0.211 +
    // (0.25 / 0.25) * 0.020 = 0.231. From 4 on, the formula above applies.
    if (r < ratios.back()) {
        std::size_t i = 1;
        while (r > ratios[i]) ++i;
        k = factors[i - 1] + (r - ratios[i - 1]) / (ratios[i] - ratios[i - 1]) * (factors[i] - factors[i - 1]);
    }
    torsion_constant = k * s * s * s * l;
    return k * s * s * l;
}

std::int32_t eval_timber_section(std::int32_t form, std::span<const float> values, std::span<double> results) {
    const auto p = [&](std::size_t i) { return i < values.size() ? static_cast<double>(values[i]) : 0.0; };
    Results r{};
    switch (form) {
        case 1: r = results_of(rectangle(p(0), p(1))); break;
        case 2: r = results_of(t_beam(p(0), p(1), p(2), p(3))); break;
        case 3: r = results_of(double_t(p(0), p(1), p(2), p(3), p(4), p(5))); break;
        case 4: r = results_of(circle(p(0), p(1))); break;
        case 99: r = results_of(given_values(p)); break;
        default:
            // The general section: A, I, W top and W bottom in metres.
            r[solid_result::area] = p(0) * 1.0e4;
            r[solid_result::w_top] = std::abs(p(2)) * 1.0e6;
            r[solid_result::w_bottom] = -std::abs(p(3)) * 1.0e6;
            break;
    }
    for (std::size_t i = 0; i < results.size(); ++i) {
        // results[i] takes result i + 1, and slots past result 17 become 0.
        results[i] = i + 1 < r.size() ? r[i + 1] : 0.0;
    }
    return 0;
}

}  // namespace calc::sections
