// Haunched members, general sections and the angle of a vector.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/sections/haunch.h"

namespace {

using namespace calc::sections;

// Each end gives area (cm²), inertia (cm⁴), top and bottom moduli (cm³), start end first. The
// conversion factors are 1e-4, 1e-8 and 1e-6.
const HaunchEnds ends{100, 20000, 1000, 800, 150, 60000, 2000, 1500};  // cm units

// Rule 1 interpolates linearly: at 0.5 the inertia is (20000 + 60000) / 2 cm⁴.
TEST(Haunch, LinearRuleGivesTheEndValuesInMetreUnits) {
    const HaunchValues start = haunch_section_values(ends, 0.0, 1);
    EXPECT_DOUBLE_EQ(start.area, 0.01);
    EXPECT_DOUBLE_EQ(start.inertia, 20000e-8);
    EXPECT_DOUBLE_EQ(start.w_top, 1000e-6);
    EXPECT_DOUBLE_EQ(start.w_bottom, 800e-6);
    const HaunchValues end = haunch_section_values(ends, 1.0, 1);
    EXPECT_DOUBLE_EQ(end.area, 0.015);
    EXPECT_DOUBLE_EQ(end.inertia, 60000e-8);
    EXPECT_DOUBLE_EQ(end.w_bottom, 1500e-6);
    EXPECT_DOUBLE_EQ(haunch_section_values(ends, 0.5, 0).inertia, 40000e-8);
}

// Rule 2 keeps equal ends constant along the member. For moduli, a zero at one end gives 0 at that
// end and, with 500 at the other end, 1000 cm³ at mid-span. Under rule 3 a negative end value
// gives 0.
TEST(Haunch, SecondRuleIsConstantForEqualEndsAndSkipsMissingModuli) {
    const HaunchEnds equal{100, 20000, 1000, 800, 100, 20000, 1000, 800};
    for (double xsi : {0.0, 0.3, 1.0}) {
        const HaunchValues v = haunch_section_values(equal, xsi, 2);
        EXPECT_NEAR(v.area, 0.01, 1e-15);
        EXPECT_NEAR(v.inertia, 20000e-8, 1e-15);
        EXPECT_NEAR(v.w_top, 1000e-6, 1e-15);
    }
    HaunchEnds one_sided = equal;
    one_sided.w_top_start = 0;
    one_sided.w_top_end = 500;
    EXPECT_NEAR(haunch_section_values(one_sided, 0.5, 2).w_top, 0.001, 1e-15);
    EXPECT_EQ(haunch_section_values(one_sided, 0.0, 2).w_top, 0.0);
    one_sided.w_top_end = -5;
    EXPECT_EQ(haunch_section_values(one_sided, 0.5, 3).w_top, 0.0);
    // Radius of gyration linear: r from sqrt(200) to sqrt(400) cm.
    const HaunchValues mid = haunch_section_values(ends, 0.5, 2);
    // Here r² is I / A, which gives 200 and 400 cm² at the two ends. The area at mid-span is 125
    // cm² = 0.0125 m², and the factor 1e-4 turns r² from cm² into m².
    const double r = (std::sqrt(200.0) + std::sqrt(400.0)) / 2;
    EXPECT_NEAR(mid.inertia, r * r * 0.0125 * 1e-4, 1e-15);
}

// The slot form reads the two ends from words 5..14 in the order area, unused, inertia, top
// modulus, bottom modulus. It writes the results into words 0, 2, 3 and 4.
TEST(Haunch, MemberSlotWordsAreReadAndWritten) {
    std::vector<double> slot(32, -1.0);
    const double words[] = {100, 0, 20000, 1000, 800, 150, 0, 60000, 2000, 1500};
    for (int i = 0; i < 10; ++i) slot[5 + i] = words[i];
    haunch_section_values(slot, 1.0, 1);
    EXPECT_DOUBLE_EQ(slot[0], 0.015);
    EXPECT_DOUBLE_EQ(slot[1], -1.0);  // word 2 untouched
    EXPECT_DOUBLE_EQ(slot[2], 60000e-8);
    EXPECT_DOUBLE_EQ(slot[3], 2000e-6);
    EXPECT_DOUBLE_EQ(slot[4], 1500e-6);
}

// The angle is in degrees within -180..180, and (0, 0) gives 0. A component tiny against the other
// counts as zero, so (-5, 0.005) gives -180 and (0.005, 3) gives exactly 90.
TEST(VectorAngle, QuadrantsAndNearAxisVectors) {
    struct Case {
        float x, y, angle;
    };
    const Case cases[] = {{-5, 0.005f, -180}, {0.005f, 3, 90}, {1, 1, 45},   {-1, -1, -135},
                          {0, 0, 0},          {-1, 1, 135},    {0, -2, -90}, {3, 0, 0}};
    for (const Case& c : cases) EXPECT_NEAR(vector_angle(c.x, c.y), c.angle, 1e-4) << c.x << ", " << c.y;
    EXPECT_NEAR(vector_angle_degrees(1, -1), 45, 1e-4);  // z down: (1, -1) points up
}

TEST(GeneralSection, OnlyAreaAndInertiaAtBothEndsAreSet) {
    // The inertia comes before the area for each end. Start values go to indices 3 and 4, end
    // values to 12 and 13.
    const SectionVector v = init_general_section(20000, 100, 60000, 150);
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i == 3)
            EXPECT_FLOAT_EQ(v[i], 0.01f);
        else if (i == 4)
            EXPECT_FLOAT_EQ(v[i], 20000e-8f);
        else if (i == 12)
            EXPECT_FLOAT_EQ(v[i], 0.015f);
        else if (i == 13)
            EXPECT_FLOAT_EQ(v[i], 60000e-8f);
        else
            EXPECT_EQ(v[i], 0.0f) << i;
    }
}

TEST(GeneralSection, ValuesAtAPositionInterpolateSixAndCopyThree) {
    SectionVector block{};
    for (std::size_t i = 0; i < 20; ++i) block[i] = static_cast<float>(i + 1);
    // Each of indices 3..8 is blended with index 9 further on as (1 - x) * start + x * end.
    // Indices 9..11 are copied from the start side, so v[6..8] are 10, 11 and 12.
    const SectionValues v = haunch_values_at(block, 0.25f);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(v[i], 0.75f * (4 + i) + 0.25f * (13 + i));
    EXPECT_FLOAT_EQ(v[6], 10);
    EXPECT_FLOAT_EQ(v[7], 11);
    EXPECT_FLOAT_EQ(v[8], 12);
    std::array<float, 2> out{9, 9};
    // A count of 0 leaves the output untouched, even when it aliases both inputs.
    interpolate_haunch(out, out, out, 0, 0.5f);
    EXPECT_EQ(out[0], 9.0f);
}

}  // namespace
