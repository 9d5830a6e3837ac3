#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "calc/concrete/model/crack_rules.h"

namespace {

using namespace calc::concrete::model;

TEST(CrackRules, LimitingDiameterTableByStress) {
    struct Case {
        std::int32_t row;
        double sigma, diameter, spacing;
        bool beyond;
    };
    const Case cases[] = {
        {1, 300.0, 8 + 5.0 / 7 * 4, 7 + 5.0 / 7 * 3, false},  // between 350 and 280
        {1, 520.0, 0.0, 0.0, false},                          // above the highest stress
        {1, 160.0, 28.0, 25.0, true},                         // at the lowest stress
        {3, 150.0, 16.0, 15.0, true},
        {0, 450.0, 8.0, 0.0, false},  // on a table stress: that stress's column
    };
    for (const Case& c : cases) {
        const TableDiameter t = table_diameter(c.row, c.sigma);
        EXPECT_NEAR(t.diameter, c.diameter, 1e-9) << c.sigma;
        EXPECT_NEAR(t.spacing, c.spacing, 1e-9) << c.sigma;
        EXPECT_EQ(t.beyond_table, c.beyond) << c.sigma;
    }
}

TEST(CrackRules, TableReadBackwardsGivesTheSteelStress) {
    struct Case {
        std::int32_t row;
        double ds, sigma;
    };
    const Case cases[] = {
        {1, 10.0, 350 + (10.0 - 8) / (12 - 8) * (280 - 350)},  // 315
        {0, 5.0, 500.0},                                       // below the first diameter
        {1, 28.0, 160.0},                                      // the last diameter and beyond
        {2, 0.0, 450.0},                                       // the zero columns are stepped over
    };
    for (const Case& c : cases) EXPECT_NEAR(table_stress_for_diameter(c.row, c.ds), c.sigma, 1e-9) << c.ds;
}

TEST(CrackRules, EnvironmentRowsSelectTableRows) {
    const std::int32_t expected[] = {0, 0, 1, 1, 1, 2, 3, 3};
    for (std::int32_t zeile = -1; zeile <= 6; ++zeile) EXPECT_EQ(crack_table_row(zeile), expected[zeile + 1]) << zeile;
}

TEST(CrackRules, BarDistanceFactor) {
    EXPECT_DOUBLE_EQ(bar_distance_factor(false, 80, 0, 4, 4), 2.0);
    EXPECT_DOUBLE_EQ(bar_distance_factor(false, 60, 0, 5, 5), 1.2);
    EXPECT_DOUBLE_EQ(bar_distance_factor(false, 30, 0, 5, 5), 1.0);  // never below 1
    EXPECT_DOUBLE_EQ(bar_distance_factor(false, 60, 0, 0, 0), 1.0);  // no distance given
    EXPECT_DOUBLE_EQ(bar_distance_factor(true, 0, 30, 5, 5), 1.0);   // q = 5/6 gives 0.76
    const double q1 = (30.0 - 1.0) / 30.0;
    EXPECT_NEAR(bar_distance_factor(true, 0, 30, 1, 1), 1.0 / (2.5 * (1 - q1) * (5 * q1 - 1)), 1e-12);
}

TEST(CrackRules, FailingLayerGrowsByTheRatioWithinLimits) {
    const double cases[][2] = {{1.02, 1.1}, {1.05, 1.1}, {2.0, 2.0}, {4.0, 4.0}, {4.5, 4.0}, {10.0, 4.0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(crack_growth_factor(c[0]), c[1]) << c[0];
}

TEST(CrackRules, FactorTablesClampTheirIndices) {
    const CrackFactors low = crack_factors(-3, -1);
    EXPECT_EQ(low.kt2, 0.2);
    EXPECT_EQ(low.k1, 0.8);
    const CrackFactors high = crack_factors(7, 5);
    EXPECT_EQ(high.kt2, 0.0);
    EXPECT_EQ(high.kt3, 0.0);
    EXPECT_EQ(high.x2, 1.2);
}

// The permissible diameter put back into the crack-width formula gives the admissible width.
TEST(CrackRules, Heft400DiameterReproducesTheCrackWidth) {
    struct Case {
        double sigma, rho, g, zone, fct, tension;
        std::int32_t k0, verbund;
        double wcal;
    };
    const Case cases[] = {
        {200, 0.01, 8, 0.5, 2.0, 1, 0, 0, 0.25},    {280, 0.02, 4, 0.5, 2.5, 1, 0, 1, 0.3},
        {150, 0.005, 12, 1.0, 1.8, 2, 1, 0, 0.2},   {300, 0.0005, 6, 0.5, 2.2, 1, 1, 1, 0.4},  // crack stress capped
        {240, 0.015, 5, 1.0, 2.675, 1, 0, 0, 0.15},
    };
    const double Es = 210000.0;
    int checked = 0;
    for (const Case& c : cases) {
        const Heft400Diameter d =
            heft400_diameter({c.sigma, c.rho, c.g, c.zone, c.fct, c.tension, c.k0, c.verbund, c.wcal, Es});
        if (d.diameter <= 1.0 || d.diameter >= 99.0) continue;
        ++checked;
        const CrackFactors f = crack_factors(c.k0, c.verbund);
        const double w = 1.7 * (1 - d.beta) * (c.sigma / Es) * (50 + f.k1 * c.zone * d.diameter / (4 * d.rho * c.g));
        EXPECT_NEAR(w / c.wcal, 1.0, 1e-9) << c.sigma;
        EXPECT_LE(d.beta, 0.6);
    }
    EXPECT_GE(checked, 4);
}

TEST(CrackRules, Heft400DiameterEdges) {
    const double Es = 210000.0;
    // A crack stress above the steel stress takes the steel stress and the full bond term.
    const Heft400Diameter capped = heft400_diameter({100, 0.0005, 6, 0.5, 2.2, 1, 0, 1, 0.3, Es});
    EXPECT_DOUBLE_EQ(capped.rho, 0.2 * 2.2 / 100);
    EXPECT_DOUBLE_EQ(capped.beta, 0.5 * 0.5);
    // A width term below 50 mm drives the formula negative: the diameter becomes 1.
    EXPECT_EQ(heft400_diameter({400, 0.01, 8, 0.5, 2.0, 1, 0, 0, 0.05, Es}).diameter, 1.0);
}

TEST(CrackRules, NoakowskiDiameterEdges) {
    const double Es = 210000.0;
    const NoakowskiLayer bending{200, 0.01, 3.402823466e+38, 60, 25, 1, 1, 0, 0, 0.25, Es};
    const std::optional<double> d = noakowski_diameter(bending);
    ASSERT_TRUE(d.has_value());
    EXPECT_GT(*d, 1.0);
    EXPECT_LT(*d, 99.0);
    NoakowskiLayer no_ratio = bending;
    no_ratio.rho = 0.0;
    EXPECT_FALSE(noakowski_diameter(no_ratio).has_value());
    NoakowskiLayer singular = bending;
    singular.eccentricity = -1.0 / 6.0;  // 1 + 6·e vanishes
    EXPECT_FALSE(noakowski_diameter(singular).has_value());
}

TEST(CrackRules, MinimumRatioByTable) {
    const double fct = 0.25 * std::pow(35.0, 2.0 / 3.0);
    EXPECT_NEAR(fct, 2.6750, 5e-5);
    // 12 mm bars at 5 cm in a 60 cm section read as 10 mm: 315 MN/m².
    EXPECT_NEAR(minimum_ratio_by_table(12, fct, 1.2, 1, 0, 400), 0.4 * fct / 315, 1e-12);
    EXPECT_NEAR(minimum_ratio_by_table(12, fct, 1.2, 1, 0, 400), 0.0033968, 5e-7);
    // The cap of the stress applies where the caller gives one.
    EXPECT_NEAR(minimum_ratio_by_table(12, fct, 1.2, 1, 0, 300), 0.4 * fct / 300, 1e-12);
    // A low tensile strength asks for the diameter scaled up first: 12·2.1/1.8 = 14 mm.
    EXPECT_NEAR(minimum_ratio_by_table(12, 1.8, 1.0, 1, 1, 400), 1.0 * 1.8 / (280 + 0.5 * (240 - 280)), 1e-12);
}

TEST(CrackRules, MinimumRatioHeft400) {
    const double Es = 210000.0, fct = 2.0, k = 0.68;
    const double ratio = minimum_ratio_heft400(12, fct, k, 375, 1800, 0, 0, 0.25, Es, 500);
    // The ratio solves B·ρ² + 25·kt·fct·ρ + c = 0.
    const double B = 0.25 * Es / 1.7, kt = 0.2;
    const double c = -0.125 * k * 0.8 * 0.5 * kt * fct * 12 * 375 / 1800;
    EXPECT_NEAR(B * ratio * ratio - 25 * kt * fct * ratio + c, 0.0, 1e-12);
    EXPECT_GT(ratio, 0.0);
    // A negative tensile strength turns the discriminant negative: no minimum reinforcement.
    EXPECT_EQ(minimum_ratio_heft400(12, -2.0, k, 375, 1800, 0, 0, 0.25, Es, 500), 0.0);
}

TEST(CrackRules, TensionZones) {
    const FlangedShape rect{0, 30, 60, 0, 0, 0, 0};
    const auto act = bending_tension_zones(rect, 30, 30);
    EXPECT_DOUBLE_EQ(act[0], 900.0);
    EXPECT_DOUBLE_EQ(act[1], 900.0);
    // An I-beam whose centroid lies above the top flange's lower face counts that flange below it.
    const FlangedShape ibeam{2, 20, 80, 60, 15, 40, 10};
    const auto i_act = bending_tension_zones(ibeam, 70, 10);
    EXPECT_DOUBLE_EQ(i_act[0], 10 * 40 + 55 * 20 + (70 - 80 + 15) * 60.0);
    EXPECT_DOUBLE_EQ(i_act[1], 10 * 60.0);
    // A full circle split at its centre: half of it.
    EXPECT_NEAR(circle_tension_zone(30, 30, 30), std::acos(-1.0) * 900 / 2, 1e-9);
    // Bottom stretched with the neutral axis 15 cm deep in a 60 cm rectangle.
    EXPECT_DOUBLE_EQ(effective_tension_areas(rect, 5, 5, (60 - 15) / 3.0)[0], 375.0);
    const FlangedShape tbeam{1, 30, 60, 100, 15, 0, 0};
    const auto t_eff = effective_tension_areas(tbeam, 5, 8, 30);
    EXPECT_DOUBLE_EQ(t_eff[0], 30 * 12.5);
    EXPECT_DOUBLE_EQ(t_eff[1], 100 * 15.0);  // the flange thickness limits the top
}

TEST(CrackRules, RingTensionArea) {
    const double pi = std::acos(-1.0);
    EXPECT_NEAR(ring_tension_area(30, 0, 5, 5, 30), pi * (900 - 17.5 * 17.5), 1e-9);
    EXPECT_NEAR(ring_tension_area(30, 20, 5, 5, 5), pi * (900 - 625) + pi * (625 - 400), 1e-9);
}

TEST(CrackRules, RingBarLayoutStaysInsideItsArrays) {
    struct Case {
        double A0, A1;
        std::int32_t cap, inner;
    };
    const Case cases[] = {
        {10, 5, 31, 16}, {10, 20, 31, 31}, {10, 30, 32, 32}, {0.0005, 5, 31, 31}, {1e-300, 5, 31, 31}, {10, 0, 31, 0},
    };
    for (const Case& c : cases) {
        const std::int32_t inner = ring_inner_bar_count(c.A0, c.A1, 20, c.cap);
        EXPECT_EQ(inner, c.inner) << c.A1 / c.A0;
        std::array<double, 64> levels{};
        const std::int32_t count = ring_bar_levels(0.3, 0.25, 0.15, inner, levels);
        EXPECT_EQ(count, inner + 32);
        if (inner > 0) {
            EXPECT_DOUBLE_EQ(levels[0], 0.3);
        }
        EXPECT_DOUBLE_EQ(levels[static_cast<std::size_t>(inner)], 0.3);
    }
    EXPECT_EQ(ring_inner_bar_count(10, 5, 0, 31), 0);  // a full circle has no inner bars
}

}  // namespace
