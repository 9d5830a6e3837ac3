/*
 * Tests section_shear_design, which reads a ShearDesignRecord of section geometry, forces,
 * material, stirrup steel grade and coverage. It writes, per part (indexed by kWeb, kFlange1 and
 * kFlange2), the shear stresses tau0 and tau, the stirrup area and the shear range, plus limit and
 * strut_stress. It returns a bit set that is 0 when the design passes. ShearBeam fills the
 * standard beam, and each test changes a few fields before calling the design with 0 as its first
 * argument. The cases go through the coverage rules, zero shear, too-shallow sections, invalid
 * geometry, inverted T-beams, I-beam flanges, compressed columns, rings, steel grades and the
 * principal stress check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "calc/concrete/model/shear_design.h"
#include "state_fixture.h"

namespace {

using namespace modeltest;

// A beam 30 wide, d = 55 cm, z/d = 0.85 of a 60 cm section with B25 and BSt 500 S.
struct ShearBeam {
    // rec.material points at this member's material, so a copied ShearBeam's record would still
    // point into the original.
    KorvenState state = rectangle(60, 30);
    ShearDesignRecord rec;

    // Height changes area, I = 30·h³/12 and the centroid, but the effective depth stays 55. τ0
    // therefore depends on the shear force only.
    explicit ShearBeam(double h = 60.0, std::int32_t coverage = 1) {
        rec.shape = kShearRectangle;
        rec.web_width = 30.0;
        rec.height = h;
        rec.neutral_axis_ratio = 0.342;
        rec.lever_arm_ratio = 0.85;
        rec.effective_depth = 55.0;
        rec.area = 30.0 * h;
        rec.moment_of_inertia = 30.0 * h * h * h / 12.0;
        rec.centroid_depth = h / 2.0;
        rec.edge_top = rec.edge_bottom = rec.edge_side1 = rec.edge_side2 = 5.0;
        rec.moment = 200.0;
        // This 1.75 appears in every expected stirrup area: stirrups = tau·1.75·30·100/steel
        // strength.
        rec.load_factor = 1.75;
        rec.shear_force = rec.reduced_shear_force = 150.0;
        rec.material = &state.material;
        rec.steel_grade = 2;
        rec.coverage = coverage;
        // A share of -1 leaves both flanges to the design's default. The I-beam test expects 0.3
        // for the tension flange.
        rec.flange_share = {-1.0, -1.0};
    }
};

TEST(ShearDesign, BeamInShearRangeTwoByCoverage) {
    struct Case {
        std::int32_t coverage;
        double tau, stirrups;
    };
    // Coverage 1 reduces τ to τ0²/τ02 = 1.0695²/1.8 = 0.635, which gives stirrups of 0.635·10.5 =
    // 6.67. Coverage 0 and 2 keep τ0, which gives 1.0695·10.5 = 11.23, since this beam is in range
    // 2.
    const Case cases[] = {
        {1, 1.0695 * 1.0695 / 1.8, 6.67},  // reduced: τ0²/τ02
        {0, 1.0695, 11.23},                // full
        {2, 1.0695, 11.23},                // reduced in range 1 only
    };
    for (const Case& c : cases) {
        ShearBeam b(60.0, c.coverage);
        EXPECT_EQ(section_shear_design(0, b.rec), 0) << c.coverage;
        EXPECT_NEAR(b.rec.tau0[kWeb], 1.0695, 5e-5);
        EXPECT_EQ(b.rec.range[kWeb], 2);
        EXPECT_NEAR(b.rec.tau[kWeb], c.tau, 5e-4) << c.coverage;
        EXPECT_NEAR(b.rec.stirrups[kWeb], c.stirrups, 0.005) << c.coverage;
        EXPECT_EQ(b.rec.limit, 1.8);
    }
}

// Zero shear puts all three parts in range 1 with no stress and no stirrups.
TEST(ShearDesign, NoShearForceGivesRangeOneWithoutStirrups) {
    ShearBeam b;
    b.rec.shear_force = b.rec.reduced_shear_force = 0.0;
    EXPECT_EQ(section_shear_design(0, b.rec), 0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(b.rec.tau0[k], 0.0);
        EXPECT_EQ(b.rec.tau[k], 0.0);
        EXPECT_EQ(b.rec.stirrups[k], 0.0);
        EXPECT_EQ(b.rec.range[k], 1);
    }
}

TEST(ShearDesign, RangeThreeIsNotAllowedBelowThirtyCentimetres) {
    struct Case {
        double h;
        std::int32_t bits, range;
    };
    // τ0 = 10·330/(30·0.85·55) = 2.353, between τ02 = 1.8 and τ03 = 3.0 of B25.
    const Case cases[] = {{25.0, 8 | 1, 2}, {60.0, 0, 3}};
    for (const Case& c : cases) {
        ShearBeam b(c.h);
        b.rec.shear_force = b.rec.reduced_shear_force = 330.0;
        EXPECT_EQ(section_shear_design(0, b.rec), c.bits) << c.h;
        EXPECT_EQ(b.rec.range[kWeb], c.range) << c.h;
        if (c.bits != 0) {
            EXPECT_EQ(b.rec.stirrups[kWeb], 0.0);
        }
    }
}

// A zero effective depth returns 1|8 and marks tau0 with -1. With zero shear as well, only bit 1
// is left.
TEST(ShearDesign, InvalidGeometryFailsAndReportsTheShearForce) {
    ShearBeam b;
    b.rec.effective_depth = 0.0;
    EXPECT_EQ(section_shear_design(0, b.rec), 1 | 8);
    EXPECT_EQ(b.rec.tau0[kWeb], -1.0);
    b.rec.shear_force = 0.0;
    EXPECT_EQ(section_shear_design(0, b.rec), 1);
}

// The flange (30) is narrower than the web (60), so the record is turned over. The edge distances
// swap, so the top edge becomes 6. The flange thickness becomes 60 - 15 = 45, and the centroid is
// 30.
TEST(ShearDesign, InvertedTBeamIsDesignedUpsideDown) {
    ShearBeam b;
    b.rec.shape = kShearTBeam;
    b.rec.web_width = 60.0;
    b.rec.flange1_width = 30.0;  // narrower than the web
    b.rec.flange1_thickness = 15.0;
    b.rec.edge_top = 4.0;
    b.rec.edge_bottom = 6.0;
    section_shear_design(0, b.rec);
    // The web is the narrow part now: τ0 = 10·150/(30·0.85·55).
    EXPECT_NEAR(b.rec.tau0[kWeb], 1.0695, 5e-5);
    EXPECT_EQ(b.rec.edge_top, 6.0);
    EXPECT_EQ(b.rec.flange1_thickness, 45.0);
    EXPECT_EQ(b.rec.centroid_depth, 30.0);
}

// A negative moment compresses flange 2, and x = 10 lies inside its thickness of 20. The expected
// τ0 of flange 2 is the web value times 30·20/(20·70), and flange 1 gets the web value times
// 30/15·0.3.
TEST(ShearDesign, FlangeConnectionOfAnIBeamBelowTheNeutralAxisUsesTheNarrowZone) {
    ShearBeam b;
    b.rec.shape = kShearIBeam;
    b.rec.flange1_width = 80.0;
    b.rec.flange2_width = 70.0;
    b.rec.flange1_thickness = 15.0;
    b.rec.flange2_thickness = 20.0;
    b.rec.moment = -200.0;                 // flange 2 in compression
    b.rec.neutral_axis_ratio = 10.0 / 55;  // x = 10 < t2
    section_shear_design(0, b.rec);
    const double web = b.rec.tau0[kWeb];
    EXPECT_NEAR(b.rec.tau0[kFlange2], web * 30.0 * 20.0 / (20.0 * 70.0), 1e-9);
    EXPECT_NEAR(b.rec.tau0[kFlange1], web * 30.0 / 15.0 * 0.3, 1e-9);  // the tension flange's default share
}

// A normal force of -2000 with the neutral axis beyond the section sets kShearBitCompressed and
// range 0. The limit becomes 2·τ03 = 6.0, and the strut stress must be positive but no more than
// 2.9·τ0.
TEST(ShearDesign, CompressedColumnWithoutStrutAngle) {
    ShearBeam b;
    b.rec.normal_force = -2000.0;
    b.rec.moment = 20.0;
    b.rec.neutral_axis_ratio = 1.5;  // outside the section
    b.rec.principal_mode = 0;
    const std::int32_t bits = section_shear_design(0, b.rec);
    EXPECT_NE(bits & kShearBitCompressed, 0);
    EXPECT_EQ(b.rec.range[kWeb], 0);
    EXPECT_EQ(b.rec.limit, 2.0 * 3.0);
    EXPECT_GT(b.rec.strut_stress, 0.0);
    EXPECT_LE(b.rec.strut_stress, 2.9 * b.rec.tau0[kWeb] + 1e-12);
}

// With lever_arm_ratio 0 the expected τ0 uses 41.4 cm over the width 20: 10·150/(20·41.4) ≈ 1.81.
TEST(ShearDesign, RingWithoutLeverArmTakesTheFullCirclesOne) {
    ShearBeam b;
    b.rec.shape = kShearCircle;
    b.rec.height = 60.0;
    b.rec.flange1_thickness = 30.0;
    b.rec.flange2_thickness = 20.0;
    b.rec.web_width = 20.0;
    b.rec.lever_arm_ratio = 0.0;
    section_shear_design(0, b.rec);
    EXPECT_NEAR(b.rec.tau0[kWeb], 10.0 * 150.0 / (20.0 * 41.4), 1e-9);
}

TEST(ShearDesign, StirrupSteelGradesOutsideTheTableFallBack) {
    struct Case {
        std::int32_t grade;
        double strength;
    };
    // Grades 0 and 1 give 220 and 420, and 4 and 9 give 500. The negative grade -3 gives 220, so
    // grades outside the table take the nearer end.
    const Case cases[] = {{0, 220}, {1, 420}, {4, 500}, {-3, 220}, {9, 500}};
    for (const Case& c : cases) {
        ShearBeam b(60.0, 0);
        b.rec.steel_grade = c.grade;
        section_shear_design(0, b.rec);
        EXPECT_NEAR(b.rec.stirrups[kWeb], 1.0695 * 1.75 * 30 * 100 / c.strength, 0.005) << c.grade;
    }
}

// principal_mode -1 runs the principal stress check alone. Its limit is 17.5/2.1 ≈ 8.33. The strut
// stress must exceed the pure axial 10·1000/1800 ≈ 5.56. A force of -30000 makes the check fail
// with 8.
TEST(ShearDesign, PrincipalStressCheckAlone) {
    ShearBeam b;
    b.rec.principal_mode = -1;
    b.rec.moment = 0.0;
    b.rec.normal_force = -1000.0;
    EXPECT_EQ(section_shear_design(0, b.rec), 0);
    EXPECT_NEAR(b.rec.limit, 17.5 / 2.1, 1e-12);
    EXPECT_GT(b.rec.strut_stress, 10.0 * 1000.0 / 1800.0);  // the axial stress and a little shear
    b.rec.normal_force = -30000.0;
    EXPECT_EQ(section_shear_design(0, b.rec), 8);
}

}  // namespace
