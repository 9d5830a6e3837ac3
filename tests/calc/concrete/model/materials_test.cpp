/*
 * Checks how material rows and force rows are filled from a state. Out-of-range grade indices are
 * clamped to the concrete and steel tables. Each call to korven_materials rewrites the rows and
 * divisors, discarding earlier edits. Force rows and results grow together and never shrink.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "state_fixture.h"

namespace {

using namespace modeltest;

// The name fields hold text ended by a NUL, so they are read up to that byte.
std::string name_of(const auto& field) { return std::string(field.data()); }

TEST(MaterialRows, ConcreteIndexIsClampedToTheGradeTable) {
    struct Case {
        std::int32_t index;
        const char* name;
        double beta_r, beta_wn, ec;
    };
    // Index 7 lands on the last grade, B55, and -1 on the first, B15, so both are clamped. The
    // stored names keep a leading space.
    const Case cases[] = {
        {7, " B55", 30.0, 55.0, 39000.0}, {-1, " B15", 10.5, 15.0, 26000.0}, {1, " B25", 17.5, 25.0, 30000.0},
        {2, " B35", 23.0, 35.0, 34000.0}, {3, " B45", 27.0, 45.0, 37000.0},
    };
    for (const Case& c : cases) {
        const KorvenState s = make_state(kRectangle, {}, {}, c.index);
        const ConcreteRow& row = s.material.concrete_rows[0];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(name_of(row.name), c.name);
        EXPECT_EQ(row.betaR, c.beta_r);
        EXPECT_EQ(row.betaWN, c.beta_wn);
        EXPECT_EQ(row.Ec, c.ec);
        EXPECT_DOUBLE_EQ(row.betabz, 0.25 * std::pow(c.beta_wn, 2.0 / 3.0));
        EXPECT_EQ(row.epsc2, -2.0);
        EXPECT_EQ(row.epsc2u, -3.5);
        EXPECT_EQ(row.expc, 2.0);
        EXPECT_EQ(row.density, 2200.0);
        EXPECT_EQ(row.eta1, 1.0);
    }
    // For B55: 55^(2/3) ≈ 14.462, and 0.25 × 14.462 ≈ 3.6156.
    EXPECT_NEAR(make_state(kRectangle, {}, {}, 7).material.concrete_rows[0].betabz, 3.6156, 5e-5);
}

TEST(MaterialRows, SteelIndexIsClampedAndBothRowsCarryTheGrade) {
    // Steel index 4 lies beyond the table and gives BSt 500 S, with bstg 2, in both rows. Index -3
    // gives BSt 220/340, and index 1 gives betaS 420.
    const KorvenState s = make_state(kRectangle, {}, {}, 1, 4);
    for (const SteelRow& row : s.material.steel_rows) {
        EXPECT_EQ(name_of(row.name), " BSt 500 S");
        EXPECT_EQ(row.bstg, 2);
        EXPECT_EQ(row.betaS, 500.0);
        EXPECT_EQ(row.betaZ, 500.0);
        EXPECT_EQ(row.Es, 210000.0);
        EXPECT_EQ(row.epssu, 5.0);
        EXPECT_EQ(row.epss2, 3.0);
    }
    EXPECT_EQ(name_of(make_state(kRectangle, {}, {}, 1, -3).material.steel_rows[1].name), " BSt 220/340");
    EXPECT_EQ(make_state(kRectangle, {}, {}, 1, 1).material.steel_rows[0].betaS, 420.0);
}

TEST(MaterialRows, EveryCallRefillsRowsAndDivisors) {
    KorvenState s = make_state(kRectangle, {}, {}, 1, 1);
    s.material.steel_factor = 1.15;
    s.material.concrete_factor = 1.5;
    s.material.concrete_rows[0].betaR = 99.0;
    s.material.concrete_rows[0].lightweight = 1;
    s.material.steel_rows[1].betaS = 1.0;
    // The edited values, both divisors (reset to 1.0) and the lightweight flag (reset to 0) are
    // all rewritten from the grade tables.
    korven_materials(s.material);
    EXPECT_EQ(s.material.steel_factor, 1.0);
    EXPECT_EQ(s.material.concrete_factor, 1.0);
    EXPECT_EQ(s.material.concrete_rows[0].betaR, 17.5);
    EXPECT_EQ(s.material.concrete_rows[0].lightweight, 0);
    EXPECT_EQ(s.material.steel_rows[1].betaS, 420.0);
}

TEST(DesignState, ForceRowsAndResultsGrowTogetherAndNeverShrink) {
    KorvenState s;
    KorvenGlobals g;
    reserve_force_rows(s, g, 3);
    EXPECT_EQ(g.row_capacity, 3);
    EXPECT_EQ(s.rows.size(), 3u);
    EXPECT_EQ(s.results.size(), 3u);
    reserve_force_rows(s, g, 7);
    // A request for 2 after 7 leaves capacity, rows and results at 7.
    reserve_force_rows(s, g, 2);
    EXPECT_EQ(g.row_capacity, 7);
    EXPECT_EQ(s.rows.size(), 7u);
    EXPECT_EQ(s.results.size(), 7u);
}

}  // namespace
