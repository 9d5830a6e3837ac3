// Closed-form section values of the standard shapes, torsion constants of rectangles and the
// member shape values of the analysis.

#include <gtest/gtest.h>

#include <cmath>

#include "calc/sections/standard_shapes.h"
#include "tests/calc/sections/section_test_support.h"

namespace {

using namespace calc::sections;
using sectiontest::pi;

TEST(Torsion, RectangleFactorIsInterpolatedBelowRatioFourAndClosedAbove) {
    struct Case {
        float b, h, expected;
    };
    // The cases cover a square, ratio 4 on the closed form, an interpolated ratio of 2.5 and both
    // orders of the sides. Each expected value is the factor times b³h for the shorter side b.
    const Case cases[] = {
        {2.0f, 2.0f, 0.140f * 16.0f},            // square: 0.140 a^4
        {1.0f, 4.0f, (1.0f - 0.1575f) / 3 * 4},  // r = 4: closed form, 1.1233
        {1.0f, 2.5f, 0.246f * 2.5f},             // eta between 2.0 and 3.0
        {2.5f, 1.0f, 0.246f * 2.5f},             // sides in either order
        {1.0f, 10.0f, (1.0f - 0.063f) / 3 * 10},
    };
    for (const Case& c : cases) EXPECT_NEAR(torsio(c.b, c.h), c.expected, 1e-5 * c.expected) << c.b << " x " << c.h;
    EXPECT_NEAR(torsio(1.0f, 4.0f), 1.1233f, 1e-4f);
    // Computed as 0.3·0.6³/12 = 0.0054.
    EXPECT_FLOAT_EQ(rect_moment_of_inertia(0.3f, 0.6f), 0.0054f);
}

TEST(StandardShape, RectangleAndAnyOtherTypeGiveTheRectangleValues) {
    const float g[6] = {0.6f, 0.3f};
    // Type 1 and the other codes 5, 0 and −3 all fall to the rectangle. g[0] = 0.6 is the depth
    // (hn) and g[1] = 0.3 the width (hm), so im = 0.3·0.6³/12 and in = 0.6·0.3³/12.
    for (std::int32_t type : {1, 5, 0, -3}) {
        const SectionValues v = quer1(type, g);
        EXPECT_FLOAT_EQ(v[SectionValue::a], 0.18f);
        EXPECT_FLOAT_EQ(v[SectionValue::im], 0.0054f);
        EXPECT_FLOAT_EQ(v[SectionValue::in], 0.00135f);
        EXPECT_FLOAT_EQ(v[SectionValue::it], torsio(0.3f, 0.6f));
        EXPECT_FLOAT_EQ(v[SectionValue::hm], 0.3f);
        EXPECT_FLOAT_EQ(v[SectionValue::hn], 0.6f);
        EXPECT_FLOAT_EQ(v[SectionValue::alp], 0.0f);
        EXPECT_FLOAT_EQ(v[SectionValue::km], 1.2f);
        EXPECT_FLOAT_EQ(v[SectionValue::kn], 1.2f);
    }
}

TEST(StandardShape, TBeamMatchesTheParallelAxisTheorem) {
    const float g[6] = {1.0f, 0.2f, 0.3f, 0.4f};  // b, d0, b0, hw
    // A = 1.0·0.2 + 0.3·0.4 = 0.32. The centroid from the top is (0.2·0.1 + 0.12·0.4)/0.32 =
    // 0.2125, and the total depth is 0.2 + 0.4 = 0.6.
    const SectionValues v = quer1(2, g);
    const double zs = 0.2125;  // from the top
    const double inertia =
        1.0 * 0.008 / 12 + 0.2 * std::pow(zs - 0.1, 2) + 0.3 * 0.064 / 12 + 0.12 * std::pow(zs - 0.4, 2);
    EXPECT_NEAR(v[SectionValue::a], 0.32, 1e-6);
    EXPECT_NEAR(v[SectionValue::im], inertia, 1e-6);
    EXPECT_NEAR(v[SectionValue::in], 0.2 / 12 + 0.4 * 0.027 / 12, 1e-6);
    EXPECT_FLOAT_EQ(v[SectionValue::it], torsio(0.6f, 0.3f));
    EXPECT_FLOAT_EQ(v[SectionValue::hm], 1.0f);
    EXPECT_FLOAT_EQ(v[SectionValue::hn], 0.6f);
    EXPECT_NEAR(v[SectionValue::kn], 0.32 / 0.3, 1e-6);
}

TEST(StandardShape, DoubleTAndCirclesMatchTheirClosedForms) {
    // Symmetric double-T: flanges 0.3 x 0.02, web 0.01 x 0.26.
    const float g[6] = {0.02f, 0.3f, 0.26f, 0.01f, 0.02f, 0.3f};
    const SectionValues v = quer1(3, g);
    const double inertia = (0.3 * std::pow(0.3, 3) - 0.29 * std::pow(0.26, 3)) / 12;
    EXPECT_NEAR(v[SectionValue::a], 2 * 0.006 + 0.0026, 1e-7);
    EXPECT_NEAR(v[SectionValue::im], inertia, 1e-6 * inertia);
    EXPECT_FLOAT_EQ(v[SectionValue::hm], 0.3f);
    EXPECT_FLOAT_EQ(v[SectionValue::hn], 0.3f);
    // 0.012 is the area of the two flanges, 2·0.3·0.02.
    EXPECT_NEAR(v[SectionValue::kn], v[SectionValue::a] / 0.012, 1e-5);

    // Diameter 0.4 gives radius 0.2. The torsion constant is twice im, the polar moment.
    const float solid[6] = {0.4f, 0.0f};
    const SectionValues c = quer1(4, solid);
    EXPECT_NEAR(c[SectionValue::a], pi * 0.04, 1e-6);
    EXPECT_NEAR(c[SectionValue::im], pi * std::pow(0.2, 4) / 4, 1e-8);
    EXPECT_FLOAT_EQ(c[SectionValue::it], 2 * c[SectionValue::im]);
    EXPECT_FLOAT_EQ(c[SectionValue::km], 1.1f);
    const float ring[6] = {0.4f, 0.3f};
    const SectionValues r = quer1(4, ring);
    // 0.175 is the mean radius of the 0.4/0.3 ring and 0.05 its wall thickness.
    EXPECT_NEAR(r[SectionValue::it], pi * std::pow(0.175, 3) * 0.05, 1e-7);
    EXPECT_FLOAT_EQ(r[SectionValue::kn], 1.9f);
    EXPECT_FLOAT_EQ(r[SectionValue::hm], 0.4f);
}

std::array<double, 11> params(std::initializer_list<std::pair<int, double>> values) {
    // Builds the 11 stbqu parameters from 1-based positions; all unset positions stay zero.
    std::array<double, 11> p{};
    for (auto [position, value] : values) p[position - 1] = value;
    return p;
}

TEST(MemberShape, RectangleAndRing) {
    // The 30×60 cm rectangle gives A = 0.18 m² and I = 0.3·0.6³/12 = 0.0054 m⁴, with both moduli
    // I/0.3 = 0.018 m³. Codes −1 and 0 give the same area.
    const MemberShapeValues r = stbqu(-1, params({{1, 30}, {2, 60}}));
    EXPECT_NEAR(r.area, 0.18, 1e-12);
    EXPECT_NEAR(r.inertia, 0.0054, 1e-12);
    EXPECT_NEAR(r.w_top, 0.018, 1e-12);
    EXPECT_NEAR(r.w_bottom, 0.018, 1e-12);
    EXPECT_NEAR(r.w_plastic, 0.0135, 1e-12);
    EXPECT_NEAR(stbqu(0, params({{1, 30}, {2, 60}})).area, 0.18, 1e-12);

    for (std::int32_t code : {5, -5}) {
        // The area π(10² − 8²) = 36π cm² shows that positions 1 and 2 are the outer and inner
        // radius. I = π/4(R⁴ − r⁴) and the modulus is I/R, with cm⁴ converted to m⁴ by 1e-8.
        const MemberShapeValues ring = stbqu(code, params({{1, 10}, {2, 8}}));
        const double inertia = pi / 4 * (1e4 - 4096) * 1e-8;
        EXPECT_NEAR(ring.inertia, inertia, 1e-12);
        EXPECT_NEAR(ring.area, pi * 36 * 1e-4, 1e-12);
        EXPECT_NEAR(ring.w_top, inertia * 100 / 10, 1e-12);
        EXPECT_EQ(ring.w_plastic, 0.0);
    }
}

TEST(MemberShape, SymmetricIShapeAndItsDirectWebHeightVariant) {
    // Flanges 30 x 2 cm, web 1 cm; total height 30 cm.
    const auto p = params({{1, 30}, {2, 2}, {8, 30}, {9, 2}, {10, 1}, {11, 30}});
    const MemberShapeValues i = stbqu(1, p);
    const double inertia = (30 * 27000.0 - 29 * std::pow(26, 3)) / 12;  // cm^4
    EXPECT_NEAR(i.area, (120 + 26) * 1e-4, 1e-12);
    EXPECT_NEAR(i.inertia, inertia * 1e-8, 1e-12);
    EXPECT_NEAR(i.w_top, inertia / 15 * 1e-6, 1e-12);
    EXPECT_NEAR(i.w_bottom, inertia / 15 * 1e-6, 1e-12);
    // The flange term is 2·60·(30 − 2)/2 = 60·28, with 60 the area of one flange, and the web term
    // is 1·26²/4.
    EXPECT_NEAR(i.w_plastic, (60 * 28 + 26 * 26 / 4.0) * 1e-6, 1e-12);  // 2 A_f (h - t)/2 + web

    // Code −4 takes p(11) = 30 as the web height itself, so A = 120 + 30. Neither it nor code 2
    // gives a plastic modulus.
    const MemberShapeValues direct = stbqu(-4, p);  // web height p(11) itself
    EXPECT_NEAR(direct.area, (120 + 30) * 1e-4, 1e-12);
    EXPECT_EQ(direct.w_plastic, 0.0);
    EXPECT_EQ(stbqu(2, p).w_plastic, 0.0);
}

TEST(MemberShape, TBeamCentroidFromTheBottom) {
    // Web 30 wide, flange 100 x 20, total 60 cm.
    const MemberShapeValues t = stbqu(-2, params({{1, 30}, {2, 20}, {8, 100}, {9, 60}}));
    const double zs = (1200 * 20 + 2000 * 50) / 3200.0;
    const double inertia =
        30 * 64000 / 12.0 + 1200 * std::pow(zs - 20, 2) + 100 * 8000 / 12.0 + 2000 * std::pow(50 - zs, 2);
    EXPECT_NEAR(t.area, 0.32, 1e-12);
    EXPECT_NEAR(t.inertia, inertia * 1e-8, 1e-12);
    EXPECT_NEAR(t.w_top, inertia / (60 - zs) * 1e-6, 1e-12);
    EXPECT_NEAR(t.w_bottom, inertia / zs * 1e-6, 1e-12);
}

TEST(MemberShape, WeakAxisIPlasticModulusIsNotBelowTheElasticOne) {
    // Two flanges 20 x 1.5 cm and a web 27 x 0.9 cm bent about the weak axis.
    const MemberShapeValues w = stbqu(4, params({{1, 20}, {2, 1.5}, {10, 0.9}, {11, 27}}));
    const double inertia = (2 * 1.5 * 8000 + 27 * 0.729) / 12;
    EXPECT_NEAR(w.inertia, inertia * 1e-8, 1e-14);
    EXPECT_NEAR(w.w_top, inertia / 10 * 1e-6, 1e-12);
    EXPECT_NEAR(w.w_plastic, (1.5 * 400 / 2 + 27 * 0.81 / 4) * 1e-6, 1e-12);
    EXPECT_GT(w.w_plastic, w.w_top);
}

}  // namespace
