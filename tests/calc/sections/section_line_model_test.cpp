// Values of thin-walled line models: cells and torsion, principal axes, shear centre,
// plastic values, plates, and the refusal of broken models.

#include <gtest/gtest.h>

#include <cmath>

#include "calc/sections/section_line_model.h"

namespace {

using namespace calc::sections;

struct Wall {
    std::int32_t a, e;
    double t;
};

SectionLineModel model(std::initializer_list<std::pair<double, double>> points, std::initializer_list<Wall> walls) {
    SectionLineModel m;
    std::int32_t n = 1;
    for (const auto& [y, z] : points) m.add_section_point(n++, y, z);
    n = 1;
    for (const Wall& w : walls) m.add_section_wall(n++, w.a, w.e, w.t);
    return m;
}

TEST(SectionLineModel, ClosedRectangleHasOneCellWithBredtsTorsion) {
    const double b = 20, h = 10, t = 0.5;
    SectionLineModel m = model({{0, 0}, {b, 0}, {b, h}, {0, h}}, {{1, 2, t}, {2, 3, t}, {3, 4, t}, {4, 1, t}});
    SectionResults r;
    ASSERT_EQ(m.thin_wall_values(r, 0), 0);
    const double flexibility = 2.0 * (b + h) / t;
    const double open = 2.0 * (b + h) * t * t * t / 3.0;
    ASSERT_EQ(m.cell_flows().size(), 1u);
    EXPECT_NEAR(std::abs(m.cell_flows()[0]), 2.0 * b * h / flexibility, 1e-9);
    EXPECT_NEAR(r[result::torsion_constant], open + 4.0 * (b * h) * (b * h) / flexibility, 1e-6);
    // Doubly symmetric: the shear centre at the centroid.
    EXPECT_NEAR(r[result::shear_centre_y], 10.0, 1e-9);
    EXPECT_NEAR(r[result::shear_centre_z], 5.0, 1e-9);
    // Every wall lies between two corners: four plates supported at both ends.
    for (const SectionWall& w : m.walls()) EXPECT_EQ(w.plate_data.support, 3);
}

TEST(SectionLineModel, TwoEqualCellsCarryTorsionRoundTheirOuterWalls) {
    // Two cells of 10 x 10 side by side; by symmetry the shared web carries no torsion flow.
    const double t = 0.5;
    SectionLineModel m = model({{0, 0}, {10, 0}, {20, 0}, {20, 10}, {10, 10}, {0, 10}},
                               {{1, 2, t}, {2, 3, t}, {3, 4, t}, {4, 5, t}, {5, 6, t}, {6, 1, t}, {2, 5, t}});
    SectionResults r;
    ASSERT_EQ(m.thin_wall_values(r, 0), 0);
    ASSERT_EQ(m.cell_flows().size(), 2u);
    const double open = 70.0 * t * t * t / 3.0;
    EXPECT_NEAR(r[result::torsion_constant], open + 4.0 * 200.0 * 200.0 / (60.0 / t), 1e-6);
    EXPECT_NEAR(m.walls()[6].torsion_flow, 0.0, 1e-12);
}

TEST(SectionLineModel, OpenSectionTorsionIsTheSumOfItsWalls) {
    SectionLineModel m = model({{0, 0}, {10, 0}, {10, 20}}, {{1, 2, 1.0}, {2, 3, 0.5}});
    SectionResults r;
    ASSERT_EQ(m.thin_wall_values(r, 0), 0);
    EXPECT_TRUE(m.cell_flows().empty());
    EXPECT_NEAR(r[result::torsion_constant], 10.0 / 3.0 + 20.0 * 0.125 / 3.0, 1e-12);
}

TEST(SectionLineModel, DoublySymmetricIHasItsAxesAndCentresAtTheCentroid) {
    SectionLineModel m = model({{-10, -9.25}, {0, -9.25}, {10, -9.25}, {-10, 9.25}, {0, 9.25}, {10, 9.25}},
                               {{1, 2, 1.5}, {2, 3, 1.5}, {2, 5, 0.9}, {4, 5, 1.5}, {5, 6, 1.5}});
    SectionResults r;
    ASSERT_EQ(m.thin_wall_values(r, 0), 0);
    EXPECT_EQ(r[result::principal_angle], 0.0);
    EXPECT_NEAR(r[result::i1], 5608.62, 5e-3);
    for (const std::int32_t k : {result::shear_centre_y, result::shear_centre_z, result::plastic_axis_y,
                                 result::plastic_axis_z, result::centroid_y, result::centroid_z}) {
        EXPECT_NEAR(r[k], 0.0, 1e-6) << k;
    }
    EXPECT_NEAR(r[result::plastic_modulus_y], 632.01, 5e-3);
    // Warping constant of an I: I_z of the flanges times (h/2)^2 / 2 per flange pair.
    const double flange_iz = 1.5 * 20.0 * 20.0 * 20.0 / 12.0;
    EXPECT_NEAR(r[result::warping_constant], flange_iz * 18.5 * 18.5 / 2.0, 1e-6 * flange_iz * 171.0);
    // Extents include half the wall thickness.
    EXPECT_DOUBLE_EQ(r[result::least_z], -10.0);
    EXPECT_DOUBLE_EQ(r[result::greatest_z], 10.0);
    EXPECT_DOUBLE_EQ(r[result::greatest_thickness], 1.5);
}

TEST(SectionLineModel, ChannelShearCentreLiesOutsideOnTheWebSide) {
    // Web at y = 0 (h 20), flanges of width 10 towards +y.
    SectionLineModel m = model({{10, -10}, {0, -10}, {0, 10}, {10, 10}}, {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}});
    SectionResults r;
    ASSERT_EQ(m.thin_wall_values(r, 0), 0);
    // Thin-walled closed form: e = 3 b^2 / (6 b + h) from the web's centre line.
    const double e = 3.0 * 100.0 / (60.0 + 20.0);
    EXPECT_NEAR(std::abs(r[result::shear_centre_y]), e, 1e-6);
    EXPECT_LT(r[result::shear_centre_y], 0.0);
}

TEST(SectionLineModel, StraightWallsFormOnePlateUntilAThirdWallMeetsThem) {
    // Two collinear walls through a point with only these two: one plate, both ends free.
    SectionLineModel two = model({{0, 0}, {5, 0}, {12, 0}}, {{1, 2, 1}, {2, 3, 1}});
    SectionResults r;
    ASSERT_EQ(two.thin_wall_values(r, 0), line_model_inertia_too_small);
    ASSERT_TRUE(two.find_plate(1));
    EXPECT_DOUBLE_EQ(two.find_plate(1)->total_length, 12.0);
    EXPECT_EQ(two.find_plate(1)->support, 0);
    EXPECT_EQ(two.find_plate(2)->support, -1);
    // A third wall at the middle point ends both plates there, and that end is supported.
    SectionLineModel three = model({{0, 0}, {5, 0}, {12, 0}, {5, 8}}, {{1, 2, 1}, {2, 3, 2}, {2, 4, 1}});
    ASSERT_EQ(three.thin_wall_values(r, 0), 0);
    EXPECT_DOUBLE_EQ(three.find_plate(1)->total_length, 5.0);
    EXPECT_EQ(three.find_plate(1)->support, 2);  // its first end is free
    EXPECT_EQ(three.find_plate(2)->support, 1);  // its second end is free
    EXPECT_DOUBLE_EQ(three.find_plate(2)->mean_thickness, 2.0);
}

TEST(SectionLineModel, NearlyHorizontalWallsOnBothSidesOfTheFoldStayOnePlate) {
    // Directions 0.02 and -0.01 fold to 0.02 and pi - 0.01: the same line within 0.1.
    SectionLineModel m = model({{0, 0}, {10, 0.2}, {20, 0.1}}, {{1, 2, 1}, {2, 3, 1}});
    SectionResults r;
    m.thin_wall_values(r, 0);
    ASSERT_TRUE(m.find_plate(1));
    EXPECT_EQ(m.walls()[0].plate, m.walls()[1].plate);
    EXPECT_NEAR(m.find_plate(1)->total_length, std::hypot(10.0, 0.2) + std::hypot(10.0, 0.1), 1e-9);
}

TEST(SectionLineModel, BrokenModelsAreRefusedBeforeAnyValue) {
    struct Case {
        const char* what;
        SectionLineModel m;
        std::int32_t error;
    };
    Case cases[] = {
        {"no walls", model({{0, 0}}, {}), line_model_empty},
        {"zero length among sound walls", model({{0, 0}, {10, 0}, {10, 0}}, {{1, 2, 1}, {2, 3, 1}}),
         line_model_zero_length},
        {"zero thickness", model({{0, 0}, {10, 0}}, {{1, 2, 0}}), line_model_zero_thickness},
        {"not connected", model({{0, 0}, {10, 0}, {0, 5}, {10, 5}}, {{1, 2, 1}, {3, 4, 1}}), line_model_not_connected},
        {"missing point", model({{0, 0}, {10, 0}}, {{1, 2, 1}, {1, 9, 1}}), line_model_missing_point},
    };
    for (Case& c : cases) {
        SectionResults r;
        EXPECT_EQ(c.m.thin_wall_values(r, 0), c.error) << c.what;
        EXPECT_EQ(r[result::area], 0.0) << c.what;
    }
}

TEST(SectionLineModel, GivenValuesStayButShearFlowsUseTheModel) {
    SectionLineModel m = model({{-10, -9.25}, {0, -9.25}, {10, -9.25}, {-10, 9.25}, {0, 9.25}, {10, 9.25}},
                               {{1, 2, 1.5}, {2, 3, 1.5}, {2, 5, 0.9}, {4, 5, 1.5}, {5, 6, 1.5}});
    SectionResults r;
    r[result::area] = 78.08;
    r[result::i1] = 5696;
    r[result::i2] = 2003;
    r[result::w1_positive] = 569.6;
    r[result::plastic_modulus_y] = 642.5;
    r[result::plastic_modulus_z] = 305.8;
    r[result::torsion_constant] = 59.28;
    ASSERT_EQ(m.thin_wall_values(r, values_given | torsion_constant_given), 0);
    EXPECT_EQ(r[result::area], 78.08);
    EXPECT_EQ(r[result::iyy], 5696.0);
    EXPECT_EQ(r[result::w1_positive], 569.6);
    EXPECT_EQ(r[result::plastic_modulus_y], 642.5);
    EXPECT_EQ(r[result::torsion_constant], 59.28);
    // The web's unit shear flow at its middle: S / I_yy of the line model.
    const SectionWall& web = m.walls()[2];
    const double s_middle = 20.0 * 1.5 * 9.25 + 0.9 * 9.25 * 9.25 / 2.0;
    EXPECT_NEAR(std::abs(web.f1[5]), s_middle / 5608.62, 1e-6);
}

}  // namespace
