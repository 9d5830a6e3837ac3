#include "calc/sections/section_properties.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "calc/sections/thin_walled_values.h"

namespace {

using calc::sections::principal_double_angle;
using calc::sections::thin_walled_section_values;
using calc::sections::ThinWalledModel;
using calc::sections::ThinWalledStatus;

// Two short walls along x (direction 0 degrees) with their midpoints at +-(px, py): nearly
// two point areas on a line through the centroid, so that the atan2 of the principal-angle
// rule gives twice the angle of that line.
ThinWalledModel point_pair_at(float px, float py, float length = 0.01f, float t = 0.001f) {
    ThinWalledModel m;
    const std::vector<float> x{px + length / 2, px - length / 2, -px + length / 2, -px - length / 2};
    const std::vector<float> y{py, py, -py, -py};
    calc::sections::init_thin_walled_model(m, 2, 4, 0, x, y);
    calc::sections::add_wall(m, 1, 1, 2, t, 0, 0, 0, 0, {});
    calc::sections::add_wall(m, 2, 3, 4, t, 0, 0, 0, 0, {});
    return m;
}

ThinWalledModel point_pair(double beta) {
    return point_pair_at(static_cast<float>(std::cos(beta)), static_cast<float>(std::sin(beta)));
}

struct AngleCase {
    const char* what;
    float ix, iy, ixy;
    char kind;
    float two_alpha;
};

TEST(PrincipalAxes, DoubleAngleFollowsTheToleranceAndOrientationRules) {
    const AngleCase cases[] = {
        {"no product, iy above ix: 0", 1.0f, 2.0f, 0.0f, ' ', 0.0f},
        {"no product, iy below ix: atan2 gives pi", 2.0f, 1.0f, 0.0f, ' ', 3.14159265f},
        {"kind + turns the second case back to 0", 2.0f, 1.0f, 0.0f, '+', 0.0f},
        {"|2a| of 0.0169 is taken as 0", 1.0f, 2.0f, 0.5f * std::tan(0.0169f), ' ', 0.0f},
        {"|2a| of 0.0171 stays", 1.0f, 2.0f, 0.5f * std::tan(0.0171f), ' ', 0.0171f},
        {"-0.5 is turned by the program's pi", 1.0f, 2.0f, -0.5f * std::tan(0.5f), ' ', -0.5f + 3.1415925f},
        {"1 % of ix but a true angle above the tolerance", 1.0f, 1.5f, 0.0099f, ' ', std::atan2(0.0198f, 0.5f)},
        {"the same with kind + is 0", 1.0f, 1.5f, 0.0099f, '+', 0.0f},
        {"just above 1 % with kind + keeps the angle", 1.0f, 1.5f, 0.0101f, '+', std::atan2(0.0202f, 0.5f)},
        {"kind - turns by -90 degrees whatever the moments", 1.0f, 2.0f, 0.3f, '-', -3.1415927f},
        {"kind - also for iy below ix", 2.0f, 1.0f, 0.0f, '-', -3.1415927f},
    };
    for (const AngleCase& c : cases) {
        EXPECT_NEAR(principal_double_angle(c.ix, c.iy, c.ixy, c.kind), c.two_alpha, 2e-7f) << c.what;
    }
}

TEST(PrincipalAxes, FirstMomentIsAboutTheAxisAtAlpha) {
    ThinWalledModel m = point_pair(0.0);  // both walls on the x axis: ix tiny, iy large
    std::array<float, 9> q{};
    ASSERT_EQ(thin_walled_section_values(m, ' ', q, 0), ThinWalledStatus::ok);
    EXPECT_EQ(m.alpha_deg, 0.0f);
    // I1 comes from the mean and half the difference of ix and iy in 4-byte reals: its
    // error is a few units of the last place of iy.
    EXPECT_NEAR(m.i1, m.ix, 1e-6f * m.iy);
    EXPECT_FLOAT_EQ(m.i2, m.iy);

    // Walls stacked across x (at y = +-1, product exactly 0): ix above iy, atan2 gives pi,
    // xi turns onto y.
    m = point_pair_at(0.0f, 1.0f);
    ASSERT_EQ(thin_walled_section_values(m, ' ', q, 0), ThinWalledStatus::ok);
    EXPECT_NEAR(m.alpha_deg, 90.0f, 1e-3f);
    EXPECT_NEAR(m.i1, m.iy, 1e-6f * m.ix);
    EXPECT_NEAR(m.i2, m.ix, 1e-6f * m.ix);
    // Kind + keeps the model axes: I1 = ix.
    ASSERT_EQ(thin_walled_section_values(m, '+', q, 0), ThinWalledStatus::ok);
    EXPECT_EQ(m.alpha_deg, 0.0f);
    EXPECT_FLOAT_EQ(m.i1, m.ix);
    // Kind - turns by -90 degrees: I1 = iy, I2 = ix.
    m = point_pair(0.3);
    ASSERT_EQ(thin_walled_section_values(m, '-', q, 0), ThinWalledStatus::ok);
    EXPECT_NEAR(m.alpha_deg, -90.0f, 1e-4f);
    EXPECT_NEAR(m.i1, m.iy, 1e-5f * m.iy);
    EXPECT_NEAR(m.i2, m.ix, 1e-5f * m.iy);
}

TEST(PrincipalAxes, NegativeDoubleAngleGivesTheLargerMomentAboutXi) {
    ThinWalledModel m = point_pair(-0.25);  // 2 beta = -0.5
    std::array<float, 9> q{};
    ASSERT_EQ(thin_walled_section_values(m, ' ', q, 0), ThinWalledStatus::ok);
    const double two_alpha = std::atan2(2.0 * m.ixy, m.iy - m.ix) + 3.1415925;
    EXPECT_NEAR(two_alpha, 2.6415925, 1e-4);
    EXPECT_NEAR(m.alpha_deg, two_alpha / 0.0349066, 1e-3);
    EXPECT_NEAR(m.alpha_deg, 75.68, 0.01);
    // xi is the axis perpendicular to the line of the two areas: the larger moment.
    EXPECT_GT(m.i1, m.i2);
    const double mean = 0.5 * (m.ix + m.iy);
    const double radius = std::hypot(0.5 * (m.ix - m.iy), m.ixy);
    EXPECT_NEAR(m.i1, mean + radius, 1e-5 * mean);
    EXPECT_NEAR(m.i2, mean - radius, 1e-5 * mean);
    EXPECT_FLOAT_EQ(q[6], m.alpha_deg);
}

TEST(PrincipalAxes, ProductJustBelowOnePercentIsIgnoredOnlyWithKindPlus) {
    // Areas on a line 0.0099 rad off the y axis: ixy / ix is tan(0.0099), just below 1 %.
    ThinWalledModel m = point_pair(M_PI / 2.0 - 0.0099);
    std::array<float, 9> q{};
    ASSERT_EQ(thin_walled_section_values(m, '+', q, 0), ThinWalledStatus::ok);
    ASSERT_LT(std::fabs(m.ixy / m.ix) * 100.0f, 1.0f);
    EXPECT_EQ(m.alpha_deg, 0.0f);
    ASSERT_EQ(thin_walled_section_values(m, ' ', q, 0), ThinWalledStatus::ok);
    const double expected = std::atan2(2.0 * m.ixy, m.iy - m.ix) / 0.0349066;
    EXPECT_NEAR(m.alpha_deg, expected, 1e-3);
    EXPECT_NEAR(m.alpha_deg, 90.0 - 0.0099 / 0.0174533, 0.01);
}

TEST(PrincipalAxes, ExtentsUseThePointsOnlyNotTheThickness) {
    ThinWalledModel m;
    const std::vector<float> x{0.1f, 0.0f}, y{0.0f, 0.0f};
    calc::sections::init_thin_walled_model(m, 1, 2, 0, x, y);
    calc::sections::add_wall(m, 1, 1, 2, 0.02f, 0, 0, 0, 0, {});
    std::array<float, 9> q{};
    ASSERT_EQ(thin_walled_section_values(m, ' ', q, 0), ThinWalledStatus::ok);
    EXPECT_FLOAT_EQ(q[4], 0.1f);
    EXPECT_FLOAT_EQ(q[5], 0.0f);
    EXPECT_FLOAT_EQ(q[0], 0.002f);
    const double along = 0.02 * 0.02 * 0.02 * 0.1 / 12.0, across = 0.1 * 0.1 * 0.1 * 0.02 / 12.0;
    EXPECT_NEAR(q[1], along, 1e-5 * along);  // t^3 L / 12: the moment about the x axis
    EXPECT_NEAR(q[2], across, 1e-5 * across);
    EXPECT_NEAR(q[3], 0.1 * 0.02 * 0.02 * 0.02 / 3.0, 1e-5 * 0.1 * 0.02 * 0.02 * 0.02 / 3.0);
}

TEST(SectionValues, ModeChoosesWhichValuesAreWritten) {
    const std::vector<float> dims{0.2f, 0.1f, 0.0056f, 0.0085f};
    struct ModeCase {
        int mode;
        float it_on_entry;
        bool writes_1_to_7;
        bool writes_it;
    };
    const ModeCase cases[] = {
        {0, 5.0f, true, true},    // everything
        {1, 0.0f, false, true},   // a missing torsion constant is filled in
        {1, 5.0f, false, false},  // a given one is kept
        {2, 0.0f, false, false},  // shear values only
        {7, 0.0f, false, false},
    };
    for (const ModeCase& c : cases) {
        ThinWalledModel m;
        calc::sections::thin_walled_profile_model(m, '+', "IPE", dims);
        std::array<float, 9> q;
        q.fill(-1.0f);
        q[3] = c.it_on_entry;
        ASSERT_EQ(thin_walled_section_values(m, '+', q, c.mode), ThinWalledStatus::ok);
        const std::array<float, 7> first{m.area,     m.i1, m.i2, m.it, m.xi_max - m.xi_min, m.eta_max - m.eta_min,
                                         m.alpha_deg};
        for (int i : {0, 1, 2, 4, 5, 6}) {
            EXPECT_EQ(q[i], c.writes_1_to_7 ? first[i] : -1.0f) << "mode " << c.mode << " value " << i + 1;
        }
        EXPECT_EQ(q[3], c.writes_it ? m.it : c.it_on_entry) << "mode " << c.mode;
        EXPECT_EQ(q[7], m.km);
        EXPECT_EQ(q[8], m.kn);
        EXPECT_GT(m.km, 0.0f);
    }
}

TEST(SectionValues, ModelWithoutWallsLeavesAllValuesUnchanged) {
    ThinWalledModel m;
    std::array<float, 9> q;
    q.fill(3.0f);
    EXPECT_EQ(thin_walled_section_values(m, '+', q, 0), ThinWalledStatus::no_walls);
    for (float v : q) {
        EXPECT_EQ(v, 3.0f);
    }
}

}  // namespace
