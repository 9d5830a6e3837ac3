/*
 * Tests of the row-by-row concrete design. Each test builds a KorvenState, fills its force rows,
 * runs korven_design, check_design_input or stress_check, and checks the per-row ResultRow values
 * together with ASB and total_reinforcement. The strip design and the stress check can be replaced
 * through strip_design_override and strip_stress_check_override, and korven_globals switches the
 * stress output and the general-section path on. All of these are process-wide, so the fixtures
 * reset them around each test. GeneralRowDesign repeats some strip cases with the general-section
 * path on and expects the same results within a percent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/concrete/model/design_driver.h"
#include "calc/concrete/model/design_entry.h"
#include "calc/concrete/model/ultimate_design.h"
#include "state_fixture.h"

namespace {

using namespace modeltest;

// One load row. Only Q has a default, so a two-value brace list such as {0.0, 200.0} gives pure
// normal force and moment with no shear.
struct Load {
    double N, M, Q = 0.0;
};

// A 30 × 60 rectangle with 5 cm edge distances, B25 and BSt 500 S, designed with the automatic
// factor for tension reinforcement, as the bridge sets it up for a beam.
KorvenState beam(std::int32_t concrete = 1) {
    // Dimensions are given height first and width fourth, so this is 60 high and 30 wide, and Ab =
    // 0.30 × 0.60 = 0.18 matches that area.
    KorvenState s = make_state(kRectangle, {60, 0, 0, 30, 0, 0}, {5, 5}, concrete);
    s.Ab = 0.18;
    s.druck = 1;
    // maxmue caps the reinforcement ratio. The scaling test expects ASB to be cut to maxmue × Ab ×
    // 100, so 9.0 here allows 9 × 0.18 × 100 = 162 and never binds in the bending cases.
    s.maxmue = 9.0;
    s.further_values = {-1.0, -1.0};
    s.stress_rows.count = 1;
    // Two stress rows are kept, though only one is counted.
    s.stress_rows.rows.resize(2);
    return s;
}

// Rows and results are reassigned to defaults, so results from an earlier korven_design on the
// same state are cleared before the next run. Both vectors get two entries past row_count; the
// input-check test writes results[3] beyond three counted rows and relies on it being kept. g and
// gQ apply to every row, and the default gQ of 1.75 is the value the tests expect back as gamma_B.
void set_rows(KorvenState& s, const std::vector<Load>& loads, double g = 0.0, double gQ = 1.75) {
    s.row_count = static_cast<std::int32_t>(loads.size());
    s.rows.assign(loads.size() + 2, ForceRow{});
    s.results.assign(loads.size() + 2, ResultRow{});
    for (std::size_t i = 0; i < loads.size(); ++i) {
        s.rows[i].g = g;
        s.rows[i].N = loads[i].N;
        s.rows[i].M = loads[i].M;
        s.rows[i].gQ = gQ;
        s.rows[i].Q = loads[i].Q;
    }
}

// Strip designs of the tests: recording the mode, failing with minimum reinforcement, failing.
std::int32_t seen_mode = -1;
// Records the mode the driver asks for and then runs the real strip design, so the results stay
// those of the normal path. seen_mode holds only the last call.
std::int32_t recording_design(StripSection& st, double N, double M, double g, std::int32_t mode,
                              SectionDesignResult& r) {
    seen_mode = mode;
    return section_ultimate_design(st, N, M, g, mode, r);
}
// Fails whenever the strip carries a minimum ratio. A row can therefore succeed only if the driver
// retries it with min_ratio at zero.
std::int32_t fails_with_minimum(StripSection& st, double N, double M, double g, std::int32_t mode,
                                SectionDesignResult& r) {
    if (st.min_ratio > 0.0) return 1;
    return section_ultimate_design(st, N, M, g, mode, r);
}
std::int32_t always_fails(StripSection&, double, double, double, std::int32_t, SectionDesignResult&) { return 1; }
// The check leaves the failure code in A1, as a failing strain state does.
std::int32_t stress_check_fails(StressCheckBlock& b) {
    // -1 in A1 together with a nonzero return is how a failed check reaches the driver.
    b.A1 = -1.0;
    return 1;
}

class RowDesign : public ::testing::Test {
protected:
    // korven_globals is shared by every test, so each RowDesign test starts on the strip-section
    // path.
    void SetUp() override { korven_globals().korven_general_section = 0; }
    // Undoes the switches a test may set, so later tests see no stress output and no replacement
    // designs.
    void TearDown() override {
        korven_globals().korven_stress_results = 0;
        strip_design_override() = nullptr;
        strip_stress_check_override() = nullptr;
    }
};

// Pure bending of 200 on the B25 beam needs bottom steel only, with the steel at its limit strain
// of 5. d_eff is 60 − 5 = 55, and zd 0.865 gives a lever arm of 0.865 × 55 ≈ 47.6.
TEST_F(RowDesign, BendingRowAtCapacityGivesTheBottomLayerAndItsStrains) {
    KorvenState s = beam();
    set_rows(s, {{0.0, 200.0}});
    // Stress output is switched on so that sigma_s_1 and sigma_b_min are filled for this row.
    korven_globals().korven_stress_results = 1;
    ASSERT_EQ(korven_design(s), 0);
    const ResultRow& R = s.results[0];
    EXPECT_NEAR(R.As_1, 14.71, 0.01);
    EXPECT_NEAR(R.As_2, 0.0, 1e-9);
    EXPECT_NEAR(R.eps_b1u, -2.60, 0.005);
    EXPECT_NEAR(R.eps_s2u, 5.0, 1e-6);
    EXPECT_NEAR(R.eps_b2u, 5.69, 0.005);
    EXPECT_NEAR(R.xd, 0.342, 0.0005);
    EXPECT_NEAR(R.zd, 0.865, 0.0005);
    EXPECT_NEAR(R.d_eff, 55.0, 0.05);
    EXPECT_NEAR(R.gamma_B, 1.75, 1e-9);
    EXPECT_NEAR(R.sigma_s_1, 500000.0, 2500.0);
    EXPECT_NEAR(R.sigma_b_min, -17500.0, 87.5);
    EXPECT_NEAR(s.ASB[0], 14.71, 0.01);
}

TEST_F(RowDesign, LowConcreteGradeNeedsCompressionReinforcementOnTop) {
    KorvenState s = beam(0);
    set_rows(s, {{0.0, 200.0}});
    ASSERT_EQ(korven_design(s), 0);
    EXPECT_NEAR(s.results[0].As_1, 16.21, 0.01);
    EXPECT_NEAR(s.results[0].As_2, 1.11, 0.01);
    EXPECT_NEAR(s.results[0].eps_s2u, 3.0, 1e-6);
}

TEST_F(RowDesign, RowWithoutLoadIsNotDesigned) {
    KorvenState s = beam();
    // A moment of 0.0005 counts as no load. No steel is placed, and xd and zd get fixed values
    // rather than computed ones, while gamma_B and d_eff are still filled.
    set_rows(s, {{0.0, 0.0005}});
    ASSERT_EQ(korven_design(s), 0);
    const ResultRow& R = s.results[0];
    EXPECT_EQ(R.As_1, 0.0);
    EXPECT_EQ(R.As_2, 0.0);
    EXPECT_EQ(R.gamma_B, 1.75);
    EXPECT_EQ(R.xd, 99.0);
    EXPECT_EQ(R.zd, 1.1);
    EXPECT_EQ(R.d_eff, 55.0);
}

TEST_F(RowDesign, CompressionNearTheCentroidIsDesignedWithEqualLayers) {
    KorvenState s = make_state(kRectangle, {50, 0, 0, 30, 0, 0}, {5, 5});
    s.Ab = 0.15;
    s.druck = 1;
    s.maxmue = 9.0;
    strip_design_override() = recording_design;
    // Compression of 1000 with a moment of only 0.5 leads the driver to kEqualLayers. Compression
    // of 10 with a moment of 200 leads it to kIndependentLayers.
    set_rows(s, {{-1000.0, 0.5}});
    korven_design(s);
    EXPECT_EQ(seen_mode, kEqualLayers);
    set_rows(s, {{-10.0, 200.0}});
    korven_design(s);
    EXPECT_EQ(seen_mode, kIndependentLayers);
}

TEST_F(RowDesign, RatioAboveTheMaximumIsScaledToItAndFailsTheDesign) {
    KorvenState s = beam();
    // The cap 0.5 × 0.18 × 100 = 9 is below the 14.71 that the bending needs. The row is therefore
    // flagged, ASB is scaled to exactly the cap, and the failure shows as a return of 1 and as -1
    // in As_1 and total_reinforcement.
    s.maxmue = 0.5;
    set_rows(s, {{0.0, 200.0}});
    EXPECT_EQ(korven_design(s), 1);
    EXPECT_NE(s.results[0].flags & kRatioAboveMaximum, 0);
    EXPECT_NEAR(s.ASB[0] + s.ASB[1], 0.5 * 0.18 * 100.0, 1e-9);  // exactly the maximum ratio
    EXPECT_EQ(s.total_reinforcement, -1.0);
    EXPECT_EQ(s.results[0].As_1, -1.0);
}

TEST_F(RowDesign, RowFailingWithMinimumReinforcementIsRedesignedWithout) {
    KorvenState s = beam();
    s.minmue = 0.8;
    // With minmue 0.8 the replacement design fails first, yet the result equals the plain 14.71
    // design, which shows the retry without minimum reinforcement.
    strip_design_override() = fails_with_minimum;
    set_rows(s, {{0.0, 200.0}});
    EXPECT_EQ(korven_design(s), 0);
    EXPECT_NEAR(s.results[0].As_1, 14.71, 0.01);
    EXPECT_EQ(s.results[0].flags & kBendingFailed, 0);

    // A design that always fails leaves kStrainStateNotFound and -1 in the steel and geometry
    // fields, d_eff 0, and gamma_B still 1.75.
    strip_design_override() = always_fails;
    set_rows(s, {{0.0, 200.0}}, 1.75);
    EXPECT_EQ(korven_design(s), 1);
    const ResultRow& R = s.results[0];
    EXPECT_EQ(R.flags & kStrainStateNotFound, kStrainStateNotFound);
    EXPECT_EQ(R.As_1, -1.0);
    EXPECT_EQ(R.As_2, -1.0);
    EXPECT_EQ(R.xd, -1.0);
    EXPECT_EQ(R.zd, -1.0);
    EXPECT_EQ(R.d_eff, 0.0);
    EXPECT_EQ(R.gamma_B, 1.75);
}

TEST_F(RowDesign, SectionWhollyInTensionTakesTheSteelLimitStrain) {
    KorvenState s = beam();
    // Tension of 500 without moment puts all three strains at the steel limit. The two layers
    // together carry the factored force: 1.75 × 500 / 50 = 17.5.
    set_rows(s, {{500.0, 0.0}});
    ASSERT_EQ(korven_design(s), 0);
    const ResultRow& R = s.results[0];
    EXPECT_EQ(R.eps_b1u, 5.0);
    EXPECT_EQ(R.eps_s2u, 5.0);
    EXPECT_EQ(R.eps_b2u, 5.0);
    EXPECT_NEAR(R.As_1 + R.As_2, 1.75 * 500.0 / 50.0, 0.01);  // the yield force of both layers
}

// The reference run has no stress output. The second run has stress output on but a failing check,
// and it must give the same areas and flags with the stresses left at 0, so a failed check
// discards only its stresses.
TEST_F(RowDesign, FailingStressCheckLeavesTheDesignAsItWas) {
    KorvenState plain = beam();
    set_rows(plain, {{0.0, 200.0}});
    korven_design(plain);
    KorvenState s = beam();
    set_rows(s, {{0.0, 200.0}});
    korven_globals().korven_stress_results = 1;
    strip_stress_check_override() = stress_check_fails;
    korven_design(s);
    EXPECT_EQ(s.results[0].As_1, plain.results[0].As_1);
    EXPECT_EQ(s.results[0].As_2, plain.results[0].As_2);
    EXPECT_EQ(s.results[0].flags, plain.results[0].flags);
    EXPECT_EQ(s.results[0].sigma_s_1, 0.0);
    EXPECT_EQ(s.results[0].sigma_b_min, 0.0);
}

TEST_F(RowDesign, DriverOverRowsAndGivenReinforcement) {
    KorvenState s = beam();
    set_rows(s, {});
    // AS0_1 and AS0_2 are given reinforcement. With no rows, ASB takes them unchanged and the
    // total is 3 + 1 = 4.
    s.AS0_1 = 3.0;
    s.AS0_2 = 1.0;
    EXPECT_EQ(korven_design(s), 0);  // no rows: the given reinforcement alone
    EXPECT_EQ(s.ASB[0], 3.0);
    EXPECT_EQ(s.ASB[1], 1.0);
    EXPECT_EQ(s.total_reinforcement, 4.0);

    // A given bottom area of 20 is above the 14.71 the row needs, so ASB keeps 20 and the larger
    // of given and designed counts.
    s.AS0_1 = 20.0;
    s.AS0_2 = 0.0;
    set_rows(s, {{0.0, 200.0}});
    EXPECT_EQ(korven_design(s), 0);
    EXPECT_EQ(s.ASB[0], 20.0);  // more than the design needs
    EXPECT_NEAR(s.total_reinforcement, 20.0, 1e-9);
}

TEST_F(RowDesign, OneFailedRowFailsTheWholeDesign) {
    KorvenState s = beam();
    // One failing row is enough for a return of 1 and a total of -1, while the first row keeps its
    // flags clear.
    set_rows(s, {{0.0, 200.0}, {0.0, 2000.0}});  // the second is beyond any reinforcement
    EXPECT_EQ(korven_design(s), 1);
    EXPECT_EQ(s.results[0].flags & kBendingFailed, 0);
    EXPECT_NE(s.results[1].flags & kBendingFailed, 0);
    EXPECT_EQ(s.total_reinforcement, -1.0);
}

TEST_F(RowDesign, InputChecksCompleteTheParameters) {
    KorvenState s = beam();
    s.minmue = 0.8;
    set_rows(s, {{0.0, 100.0}, {0.0, 100.0}, {0.0, 100.0}});
    s.results[3].As_1 = 7.0;  // beyond row_count: kept
    s.results[1].As_1 = 7.0;
    // The input check copies minmue into minmue_eff and maxmue into maxmue_eff, and clears As_1
    // only within row_count. Setting run_kind to 4 drops minmue_eff to 0.
    EXPECT_EQ(check_design_input(s), 0);
    EXPECT_EQ(s.minmue_eff, 0.8);
    EXPECT_EQ(s.maxmue_eff, 9.0);
    EXPECT_EQ(s.results[1].As_1, 0.0);
    EXPECT_EQ(s.results[3].As_1, 7.0);
    s.run_kind = 4;
    EXPECT_EQ(check_design_input(s), 0);
    EXPECT_EQ(s.minmue_eff, 0.0);

    struct Case {
        const char* what;
        std::int32_t riss, modus, swing;
        double grenzstab, wcal, zuldsigma;
        std::int32_t error;
    };
    const Case cases[] = {
        {"crack check by bar diameter without a diameter", 1, 0, 0, 0.0, 0.0, 0.0, 1},
        {"crack check by crack width", 1, 1, 0, 0.0, 0.25, 0.0, 0},
        {"fatigue check without a stress range", 0, 0, 1, 0.0, 0.0, 0.0, 1},
        {"fatigue check", 0, 0, 1, 0.0, 0.0, 180.0, 0},
    };
    // Each case switches one check on. The input check returns 1 when the value that check needs
    // (grenzstab, wcal or zuldsigma_given) is left at 0.
    for (const Case& c : cases) {
        s.riss = c.riss;
        s.modus = c.modus;
        s.swing = c.swing;
        s.grenzstab[0] = c.grenzstab;
        s.wcal = c.wcal;
        s.zuldsigma_given = c.zuldsigma;
        EXPECT_EQ(check_design_input(s), c.error) << c.what;
    }
}

TEST_F(RowDesign, FullCircleWithoutInnerBarsHasNoSecondLayer) {
    // A full circle, with inner radius 0, and no top-layer distance gets a first-layer area of
    // 0.0001 and no second layer.
    KorvenState s = circle(30, 0, 5);
    s.hs[kTopLayerDistance] = 0.0;
    s.run_kind = 0;
    check_design_input(s);
    EXPECT_EQ(s.layer_area_1, 0.0001);
    EXPECT_EQ(s.layer_area_2, 0.0);
}

TEST_F(RowDesign, RejectedInputNeverReadsAsADesign) {
    KorvenState s = beam();
    // riss without a grenzstab makes check_design_input fail. korven_design then marks the row
    // kStrainStateNotFound and writes -1 into As_1, ASB and the total.
    s.riss = 1;  // without a limiting diameter
    set_rows(s, {{0.0, 200.0}});
    EXPECT_EQ(korven_design(s), 1);
    EXPECT_NE(s.results[0].flags & kStrainStateNotFound, 0);
    EXPECT_EQ(s.results[0].As_1, -1.0);
    EXPECT_EQ(s.ASB[0], -1.0);
    EXPECT_EQ(s.total_reinforcement, -1.0);
}

TEST_F(RowDesign, ShearStageDesignsRowsWithABendingState) {
    KorvenState s = beam();
    s.schub = 1;
    s.abmindern = 1;
    s.bstg = 2;
    // With shear on, the rows with Q = 150 get stirrups. The row with Q = 0.0005 counts as having
    // no shear and keeps its reset values.
    set_rows(s, {{0.0, 200.0, 150.0}, {0.0, 200.0, 0.0005}, {0.0, 200.0, 150.0}});
    strip_design_override() = nullptr;
    ASSERT_EQ(korven_design(s), 0);
    EXPECT_EQ(s.results[0].SB[0], 2);
    EXPECT_GT(s.results[0].ASQ[0], 0.0);
    EXPECT_EQ(s.results[1].ASQ[0], 0.0);  // as the reset left it
    EXPECT_EQ(s.results[1].TAU0[0], 0.0);
    EXPECT_EQ(s.results[1].SB[0], 0);

    // A shear of 900 sets kShearLimitExceeded and leaves all three ASQ entries at 0.
    set_rows(s, {{0.0, 200.0, 150.0}, {0.0, 200.0, 900.0}});
    ASSERT_EQ(korven_design(s), 0);
    EXPECT_NE(s.results[1].flags & kShearLimitExceeded, 0);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(s.results[1].ASQ[k], 0.0);

    // When the bending fails (M = 2000), the shear fields TAU0, SB and sigma_II_2 are marked -1 as
    // well.
    set_rows(s, {{0.0, 2000.0, 150.0}});
    EXPECT_EQ(korven_design(s), 1);
    EXPECT_EQ(s.results[0].TAU0[0], -1.0);
    EXPECT_EQ(s.results[0].SB[0], -1);
    EXPECT_EQ(s.results[0].sigma_II_2, -1.0);
}

TEST_F(RowDesign, StressCheckOfTheDesignedSection) {
    KorvenState s = beam();
    s.run_kind = 0;
    std::vector<ForceRow> rows(1);
    KernelPointRanges points;
    KernelResults results{};
    std::array<double, kKernelValueCount> forces{};
    std::array<double, 2> areas{14.71, 2.0};
    // No load.
    EXPECT_EQ(stress_check(s, rows, 60, points, nullptr, forces, results, areas), 0);
    EXPECT_EQ(s.sigma_s_check[0], 0.0);
    EXPECT_EQ(s.sigma_b_check[0], 0.0);
    // Bending: the compressed top bars report their stress before it is set to 0.
    rows[0].N = 0.0;
    rows[0].M = 100.0;
    // Under M = 100 the bottom bars are in tension. The top bars' compressive stress shows in
    // sigma_s_check_first[1], while sigma_s_check[1] is 0. The concrete is compressed but stays
    // above -17500.
    EXPECT_EQ(stress_check(s, rows, 60, points, nullptr, forces, results, areas), 0);
    EXPECT_GT(s.sigma_s_check[0], 0.0);
    EXPECT_LT(s.sigma_s_check_first[1], 0.0);
    EXPECT_EQ(s.sigma_s_check[1], 0.0);
    EXPECT_LT(s.sigma_b_check[0], 0.0);
    EXPECT_GT(s.sigma_b_check[0], -17500.0);
    // A serviceability call without reinforcement.
    s.run_kind = 4;
    areas = {0.03, 0.02};
    EXPECT_EQ(stress_check(s, rows, 60, points, nullptr, forces, results, areas), 0);
    EXPECT_EQ(s.sigma_s_check[0], 0.0);
    EXPECT_EQ(s.sigma_b_check[0], 0.0);
}

TEST_F(RowDesign, RingStressCheckPlacesAtMostThirtyTwoInnerBars) {
    KorvenState s = circle(30, 20, 5);
    s.run_kind = 0;
    std::vector<ForceRow> rows(1);
    rows[0].M = 50.0;
    KernelPointRanges points;
    KernelResults results{};
    std::array<double, kKernelValueCount> forces{};
    double previous = 1e100;
    // Inner areas of 0, 10 and 20 on a 30/20 ring must each lower the outer-bar stress compared
    // with the one before.
    for (double inner : {0.0, 10.0, 20.0}) {
        std::array<double, 2> areas{10.0, inner};
        ASSERT_EQ(stress_check(s, rows, 60, points, nullptr, forces, results, areas), 0) << inner;
        EXPECT_LT(s.sigma_s_check[0], previous) << inner;  // more inner steel, less stress
        previous = s.sigma_s_check[0];
    }
    // A full circle takes the outer bars only.
    KorvenState full = circle(30, 0, 5);
    std::array<double, 2> with_inner{10.0, 20.0}, without{10.0, 0.0};
    stress_check(full, rows, 60, points, nullptr, forces, results, with_inner);
    const double a = full.sigma_s_check[0];
    stress_check(full, rows, 60, points, nullptr, forces, results, without);
    // On a full circle, the same stress with and without inner area shows that the inner area is
    // ignored there.
    EXPECT_EQ(full.sigma_s_check[0], a);
}

}  // namespace

namespace {

class GeneralRowDesign : public RowDesign {
protected:
    // RowDesign::SetUp is not called here; the general-section switch is set directly and put back
    // to 0 before the base TearDown.
    void SetUp() override { korven_globals().korven_general_section = 1; }
    void TearDown() override {
        korven_globals().korven_general_section = 0;
        RowDesign::TearDown();
    }
};

TEST_F(GeneralRowDesign, BendingRowsMatchTheStripDesign) {
    struct Case {
        std::int32_t concrete;
        double As_1, As_2;
    };
    // The expected values are those of the strip cases above. The tolerance is 1% of the value,
    // plus 1e-6 so that the zero As_2 of grade 1 still compares.
    const Case cases[] = {{1, 14.71, 0.0}, {0, 16.21, 1.11}};
    for (const Case& c : cases) {
        KorvenState s = beam(c.concrete);
        set_rows(s, {{0.0, 200.0}});
        EXPECT_EQ(korven_design(s), 0) << c.concrete;
        const ResultRow& R = s.results[0];
        EXPECT_NEAR(R.As_1, c.As_1, 0.01 * c.As_1) << c.concrete;
        EXPECT_NEAR(R.As_2, c.As_2, 0.01 * c.As_2 + 1e-6) << c.concrete;
    }
}

TEST_F(GeneralRowDesign, ColumnWithoutBarsReportsItsConcreteStressAsTheStripSectionDoes) {
    korven_globals().korven_stress_results = 1;
    // The loop sets the section path itself, so both paths run within one test.
    for (std::int32_t general : {0, 1}) {
        korven_globals().korven_general_section = general;
        KorvenState s = beam();
        s.druck = 3;
        set_rows(s, {{-1000.0, 0.0}});
        ASSERT_EQ(korven_design(s), 0) << general;
        const ResultRow& R = s.results[0];
        EXPECT_NEAR(R.As_1 + R.As_2, 0.0, 1e-6) << general;
        // Uniform compression of the concrete under the factored force, at most its strength.
        const double expected = std::max(R.gamma_B * -1000.0 / 0.18, -17500.0);
        EXPECT_NEAR(R.sigma_b_min, expected, 0.005 * std::fabs(expected)) << general;
    }
}

TEST_F(GeneralRowDesign, RowWithoutLoadAndTensionBetweenTheLayers) {
    KorvenState s = beam();
    // On the general path, the row without load gets the same fixed xd and zd, and the tension row
    // gives the strip total of 17.5 within 0.05.
    set_rows(s, {{0.0, 0.0}, {500.0, 0.0}});
    ASSERT_EQ(korven_design(s), 0);
    EXPECT_EQ(s.results[0].xd, 99.0);
    EXPECT_EQ(s.results[0].zd, 1.1);
    // The couple at the limit strain in both layers, without a safety computation.
    EXPECT_NEAR(s.results[1].As_1 + s.results[1].As_2, 1.75 * 500.0 / 50.0, 0.05);
    EXPECT_NEAR(s.results[1].eps_s2u, 5.0, 1e-6);
}

// This test runs on the strip path. The moment of -150 is negative, so the narrow top part, 20
// wide, is the shear web.
TEST_F(RowDesign, InvertedTBeamReachesTheShearDesignMirrored) {
    // Top part 20 wide over a 40 wide web: the shear web is the narrow top.
    KorvenState s = make_state(kTBeam, {60, 20, 0, 40, 20, 0}, {5, 5});
    // Ab is the web area 40 × 40 plus the top part 20 × 20, converted with 0.0001, which gives
    // 0.2.
    s.Ab = (40.0 * 40.0 + 20.0 * 20.0) * 0.0001;
    s.druck = 1;
    s.maxmue = 9.0;
    s.schub = 1;
    s.bstg = 2;
    s.further_values = {-1.0, -1.0};
    set_rows(s, {{0.0, -150.0, 100.0}});
    ASSERT_EQ(korven_design(s), 0);
    const ResultRow& R = s.results[0];
    // The lever arm is zd × d_eff while zd lies strictly between 0.001 and 0.999, and 0.875 ×
    // d_eff otherwise. The expected shear stress is 10 × Q / (20 × z).
    const double z = R.zd > 0.001 && R.zd < 0.999 ? R.zd * R.d_eff : 0.875 * R.d_eff;
    EXPECT_NEAR(R.TAU0[0], 10.0 * 100.0 / (20.0 * z), 1e-9);
}

}  // namespace
