// Closed-form values of solid sections: rectangles, T-beams, double-T beams, circles, given
// values and general sections.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "calc/sections/solid_sections.h"

namespace {

using namespace calc::sections;

// Runs eval_timber_section for the form and parameters into a zero-filled 17-entry result array.
std::array<double, 17> values(std::int32_t form, std::initializer_list<float> p) {
    const std::vector<float> in(p);
    std::array<double, 17> r{};
    eval_timber_section(form, in, r);
    return r;
}
// The solid_result constants number the results from 1, so entry k lies at index k − 1.
double at(const std::array<double, 17>& r, std::int32_t k) { return r[static_cast<std::size_t>(k - 1)]; }

TEST(SolidSections, RectangleTenByTwenty) {
    // For b = 10 and h = 20, A = 200 and I_y = 10·20³/12 = 6666.667. The top and bottom moduli are
    // ±I_y/10, the shear area is 2A/3, the centroid lies at half height and least_y at minus half
    // the width.
    const auto r = values(1, {10, 20});
    using namespace solid_result;
    EXPECT_DOUBLE_EQ(at(r, area), 200.0);
    EXPECT_NEAR(at(r, inertia_y), 6666.667, 1e-3);
    EXPECT_NEAR(at(r, inertia_z), 1666.667, 1e-3);
    // With factor 0.246, the torsion modulus is k b² h = 0.246·100·20 = 492 and the torsion
    // constant is k b³ h = 4920.
    EXPECT_NEAR(at(r, torsion_modulus), 492.0, 1e-9);
    EXPECT_NEAR(at(r, torsion_constant), 4920.0, 1e-9);
    EXPECT_NEAR(at(r, w_top), 666.667, 1e-3);
    EXPECT_NEAR(at(r, w_bottom), -666.667, 1e-3);
    EXPECT_NEAR(at(r, shear_area_z), 400.0 / 3.0, 1e-9);
    EXPECT_DOUBLE_EQ(at(r, centroid_z), 10.0);
    EXPECT_DOUBLE_EQ(at(r, least_y), -5.0);
    EXPECT_DOUBLE_EQ(at(r, greatest_z), 20.0);
}

TEST(SolidSections, TorsionFactorOfRectangles) {
    struct Case {
        double ratio, k;
    };
    // The factor is recovered by dividing out b²h and b³h with b = 2. The values at ratios 4 and
    // 10 both fit (1 − 0.63/r)/3: 0.2808 and 0.3123.
    for (const Case c : {Case{1.0, 0.208}, Case{1.6, 0.234}, Case{10.0, (1.0 - 0.063) / 3.0}, Case{4.0, 0.2808}}) {
        double it = 0;
        const double wt = rectangle_torsion(c.ratio * 2.0, 2.0, it);
        EXPECT_NEAR(wt / (4.0 * 2.0 * c.ratio), c.k, 1e-4) << c.ratio;
        EXPECT_NEAR(it / (8.0 * 2.0 * c.ratio), c.k, 1e-4) << c.ratio;
    }
}

TEST(SolidSections, TBeamShearAreaOfTheWebAtTheCentroid) {
    using namespace solid_result;
    // For the T {60, 10, 20, 40}, the flange 60×10 sits on a web 20×40, giving A = 600 + 800 =
    // 1400. The centroid from the bottom is (800·20 + 600·45)/1400 = 30.714, and greatest_y is
    // half the flange width.
    const auto r = values(2, {60, 10, 20, 40});
    EXPECT_DOUBLE_EQ(at(r, area), 1400.0);
    EXPECT_NEAR(at(r, centroid_z), 30.714, 1e-3);
    EXPECT_NEAR(at(r, inertia_y), 325952.4, 0.1);
    EXPECT_NEAR(at(r, w_top), 16901.2, 0.1);
    EXPECT_NEAR(at(r, w_bottom), -10612.4, 0.1);
    EXPECT_NEAR(at(r, shear_area_z), 691.04, 0.01);
    EXPECT_DOUBLE_EQ(at(r, greatest_y), 30.0);

    // For the wide T, A = 2000 + 1200 = 3200 and the height is 60. The centroid is (1200·20 +
    // 2000·50)/3200 = 38.75.
    const auto wide = values(2, {100, 20, 30, 40});
    EXPECT_DOUBLE_EQ(at(wide, area), 3200.0);
    EXPECT_DOUBLE_EQ(at(wide, greatest_z), 60.0);
    EXPECT_NEAR(at(wide, centroid_z), 38.75, 1e-12);
}

TEST(SolidSections, DoubleTWithoutFlangesIsTheRectangleOfItsWeb) {
    using namespace solid_result;
    // With both flanges zero, only the web, 20 high and 10 wide, is left, matching the 10×20
    // rectangle.
    const auto web = values(3, {0, 0, 20, 10, 0, 0});
    const auto rect = values(1, {10, 20});
    for (const std::int32_t k : {area, w_top, w_bottom, shear_area_z, inertia_y, centroid_z}) {
        EXPECT_NEAR(at(web, k), at(rect, k), 1e-9) << k;
    }
    // Symmetric double-T: the centroid at half height.
    const auto sym = values(3, {2, 20, 30, 1, 2, 20});
    EXPECT_NEAR(at(sym, centroid_z), 17.0, 1e-12);
    EXPECT_NEAR(at(sym, w_top), -at(sym, w_bottom), 1e-9);
}

TEST(SolidSections, CirclesAndRings) {
    using namespace solid_result;
    const auto solid = values(4, {20, 0});
    const double i = std::numbers::pi * 10000.0 / 4.0;
    EXPECT_NEAR(at(solid, area), std::numbers::pi * 100.0, 1e-9);
    EXPECT_NEAR(at(solid, inertia_y), i, 1e-9);
    EXPECT_NEAR(at(solid, torsion_modulus), i / 10.0, 1e-9);
    EXPECT_NEAR(at(solid, shear_area_z), 2.0 * at(solid, area) / 3.0, 1e-9);
    // The ring 20/10 has A = π(100 − 25) = 75π. Its shear area is half the area, while the solid
    // circle's is two thirds.
    const auto ring = values(4, {20, 10});
    EXPECT_NEAR(at(ring, area), std::numbers::pi * 75.0, 1e-9);
    EXPECT_NEAR(at(ring, torsion_modulus), at(ring, inertia_y) / 10.0, 1e-9);
    EXPECT_NEAR(at(ring, shear_area_z), at(ring, area) / 2.0, 1e-9);
}

TEST(SolidSections, GeneralSectionGivesTopModulusPositiveAndBottomNegative) {
    // Inputs are in metres and results in centimetres: 0.01 m² becomes 100 cm² and 0.0005 m³
    // becomes 500 cm³. The bottom modulus is stored negative, and results 5 to 17 stay zero.
    const auto r = values(-1, {0.01f, 0.0001f, 0.0005f, 0.0004f});
    EXPECT_NEAR(at(r, solid_result::area), 100.0, 1e-3);
    EXPECT_NEAR(at(r, solid_result::w_top), 500.0, 1e-3);
    EXPECT_NEAR(at(r, solid_result::w_bottom), -400.0, 1e-3);
    for (std::int32_t k = 5; k <= 17; ++k) EXPECT_EQ(at(r, k), 0.0);
}

TEST(SolidSections, GivenValuesInMetres) {
    using namespace solid_result;
    // A 0.02, I_y 0.0002, I_z 0.0001, I_t 0, B 0.1, H 0.2, W top given, W bottom not.
    const auto r = values(99, {0.02f, 0.0002f, 0.0001f, 0, 0.1f, 0.2f, 0, 0, 0, 0.004f, 0, 0, 0});
    EXPECT_NEAR(at(r, area), 200.0, 1e-3);
    EXPECT_NEAR(at(r, w_top), 4000.0, 0.01);
    EXPECT_NEAR(at(r, w_bottom), -20000.0 / 10.0, 0.01);
    EXPECT_NEAR(at(r, w_right), 10000.0 / 5.0, 0.01);
    EXPECT_EQ(at(r, torsion_modulus), 0.0);
}

TEST(SolidSections, WritesOnlyTheResultsAskedFor) {
    std::array<double, 12> r;
    r.fill(-7.0);
    const std::array<float, 2> rect{10, 20};
    // With a span of 10 results, entries 10 and 11 keep their fill. With 20 results, entries from
    // 17 on are set to zero.
    eval_timber_section(1, rect, std::span<double>(r).first(10));
    EXPECT_EQ(r[10], -7.0);
    EXPECT_EQ(r[11], -7.0);
    std::array<double, 20> many;
    many.fill(-7.0);
    eval_timber_section(1, rect, many);
    for (std::size_t k = 17; k < 20; ++k) EXPECT_EQ(many[k], 0.0);
}

}  // namespace
