#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/concrete/model/design_driver.h"
#include "calc/concrete/model/design_entry.h"
#include "state_fixture.h"

namespace {

using namespace modeltest;

struct Load {
    double N, M, Q = 0.0;
};

// A 30 × 60 rectangle with 5 cm edge distances, B25 and BSt 500 S, designed with the automatic
// factor for tension reinforcement, as the bridge sets it up for a beam.
KorvenState beam(std::int32_t concrete = 1) {
    KorvenState s = make_state(kRectangle, {60, 0, 0, 30, 0, 0}, {5, 5}, concrete);
    s.Ab = 0.18;
    s.druck = 1;
    s.maxmue = 9.0;
    s.further_values = {-1.0, -1.0};
    s.stress_rows.count = 1;
    s.stress_rows.rows.resize(2);
    return s;
}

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

class RowDesign : public ::testing::Test {
protected:
    void SetUp() override { korven_globals().korven_general_section = 0; }
    void TearDown() override {
        korven_globals().korven_stress_results = 0;
        strip_design_override() = nullptr;
    }
};

TEST_F(RowDesign, BendingRowAtCapacityGivesTheBottomLayerAndItsStrains) {
    KorvenState s = beam();
    set_rows(s, {{0.0, 200.0}});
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

}  // namespace
