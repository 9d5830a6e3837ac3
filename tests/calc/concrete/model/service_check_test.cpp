/*
 * Tests of korven_service_check, which reads a ServiceCheckRequest holding the section, forces,
 * layer areas and a check mode, and writes stresses, check values, raised layer areas and minimum
 * reinforcement back into the same request. Request and Ring build a KorvenState with the fixture
 * helpers and point q.material at its material. modus 9 asks for stresses only; the other modes
 * select a steel strain, bar diameter or crack width check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "calc/concrete/model/service_check.h"
#include "state_fixture.h"

namespace {

using namespace modeltest;

// A rectangle b × h with 5 cm edge distances, B25 and the given steel.
struct Request {
    // state is declared before q, so it is built first. q.material points into this object's own
    // state, so a copy of a Request keeps pointing at the original's material.
    KorvenState state;
    ServiceCheckRequest q;

    Request(double b, double h, std::int32_t steel = 2)
        : state(make_state(kRectangle, {h, 0, 0, b, 0, 0}, {5, 5}, 1, steel)) {
        q.section_type = kRectangle;
        q.b = b;
        q.h = h;
        q.a_top = q.a_bottom = 5.0;
        q.material = &state.material;
        q.k0 = 2;
        q.modus = 9;  // stresses only
    }
};

// A ring of radii 30 and 20 cm with 5 cm covers.
struct Ring {
    KorvenState state = circle(30, 20, 5);
    ServiceCheckRequest q;

    Ring() {
        q.section_type = kCircleOrRing;
        q.h = 30.0;
        q.t_top = 20.0;
        q.a_top = q.a_bottom = 5.0;
        q.material = &state.material;
        q.k0 = 2;
        q.modus = 9;
    }
};

TEST(ServiceCheck, UnreinforcedSectionReportsItsEdgeStresses) {
    Request r(20, 40);
    r.q.m = 10.0;
    EXPECT_EQ(korven_service_check(0, r.q), 0);
    // 20 × 40 under M = 10: 10 / (20 × 40² / 6) × 1000 = 1.875 at the bottom in sigma_s[0], and
    // the negative value at the top in sigma_s[1].
    EXPECT_NEAR(r.q.sigma_s[0], 1.875, 1e-12);
    EXPECT_NEAR(r.q.sigma_s[1], -1.875, 1e-12);
}

TEST(ServiceCheck, CrackedSectionUnderServiceBending) {
    Request r(30, 60);
    r.q.m = 100.0;
    // With 14.71 at the bottom, the cracked section under M = 100 puts 141.8 into the bottom bars
    // and leaves the top at 0.
    r.q.as_layer = {14.71, 0.0};
    EXPECT_EQ(korven_service_check(0, r.q), 0);
    EXPECT_NEAR(r.q.sigma_s[0], 141.8, 0.2);
    EXPECT_EQ(r.q.sigma_s[1], 0.0);
}

TEST(ServiceCheck, NoStressStateWithoutForces) {
    Request r(30, 60);
    // A normal force of 0.0005 counts as no force, so stresses and the check value come back 0,
    // while kzt 0 is still replaced by 1.
    r.q.n = 0.0005;
    r.q.modus = kSteelStrainMode;
    r.q.check_value = {2.0, 2.0};
    r.q.k0 = 0;
    r.q.kzt = 0.0;
    EXPECT_EQ(korven_service_check(0, r.q), 0);
    EXPECT_EQ(r.q.sigma_s[0], 0.0);
    EXPECT_EQ(r.q.check_value[0], 0.0);
    EXPECT_EQ(r.q.kzt, 1.0);  // the age factor defaults before the minimum reinforcement
}

TEST(ServiceCheck, BarDiameterFromTheTables) {
    struct Case {
        const char* what;
        double h, a_bottom;
        std::int32_t steel, zeile;
        double stress, bar;  // uniform stress of the unreinforced section, MN/m²; bar diameter, mm
        double diameter, spacing, reported_stress;
        std::int32_t result;
    };
    const Case cases[] = {
        {"row 1 between the table stresses", 60, 0, 2, 1, 300, 10, 8 + 5.0 / 7 * 4, 7 + 5.0 / 7 * 3, 300, 0},
        {"stress above 0.8 fy is lowered", 60, 0, 1, 1, 400, 10, 8 + (336.0 - 350) / (280 - 350) * 4, -1, 336, 0},
        {"bars beyond the lowest stress of row 3", 60, 0, 2, 5, 150, 20, 16, 15, 150, 1},
        {"the bar distance doubles the diameter", 80, 4, 2, 1, 300, 10, 2 * (8 + 5.0 / 7 * 4), -1, 300, 0},
    };
    for (const Case& c : cases) {
        Request r(30, c.h, c.steel);
        r.q.a_bottom = r.q.a_top = c.a_bottom;
        r.q.modus = kBarDiameterMode;
        r.q.zeile = c.zeile;
        // n is chosen so that the unreinforced section carries the case's uniform stress, for
        // example 300 × 30 × 60 / 10 = 54000 for 300.
        r.q.n = c.stress * 30 * c.h / 10.0;
        r.q.check_value = {c.bar, c.bar};
        EXPECT_EQ(korven_service_check(0, r.q), c.result) << c.what;
        EXPECT_NEAR(r.q.check_value[0], c.diameter, 1e-9) << c.what;
        // A spacing of -1 in the table means the spacing is not compared.
        if (c.spacing >= 0) {
            EXPECT_NEAR(r.q.spacing[0], c.spacing, 1e-9) << c.what;
        }
        EXPECT_NEAR(r.q.sigma_s[0], c.reported_stress, 1e-9) << c.what;
    }
}

TEST(ServiceCheck, SteelStrainMode) {
    Request r(30, 60);
    r.q.modus = kSteelStrainMode;
    // A uniform 210 over the 30 × 60 section, that is 210 × 1800 / 10 = 37800.
    r.q.n = 210.0 * 1800 / 10.0;
    r.q.check_value = {2.0, 0.0};
    EXPECT_EQ(korven_service_check(0, r.q), 0);
    EXPECT_NEAR(r.q.check_value[0], 1.0, 1e-12);
}

TEST(ServiceCheck, RaisedReinforcementPassesASecondCall) {
    struct Case {
        std::int32_t modus;
        double limit, m;
        double wcal = 0.0;
        double start = 14.71;
    };
    const Case cases[] = {{kSteelStrainMode, 0.5, 100.0},
                          {kSteelStrainMode, 0.2, 100.0},
                          {kBarDiameterMode, 20.0, 200.0},
                          {kCrackWidthHeft400, 25.0, 60.0, 0.15, 3.0},
                          {kCrackWidthHeft400, 16.0, 50.0, 0.1, 2.0},
                          {kCrackWidthNoakowski, 25.0, 150.0, 0.2},
                          {kCrackWidthNoakowski, 25.0, 60.0, 0.15, 3.0}};
    for (const Case& c : cases) {
        Request r(30, 60);
        r.q.modus = c.modus;
        r.q.zeile = 1;
        r.q.wcal = c.wcal;
        r.q.kzt = 1.0;
        r.q.m = c.m;
        r.q.as_layer = {c.start, 0.0};
        r.q.check_value = {c.limit, c.limit};
        // The first call must raise the bottom area above the start value.
        ASSERT_EQ(korven_service_check(0, r.q), 0) << c.limit;
        const double raised = r.q.as_layer[0];
        EXPECT_GT(raised, c.start) << c.limit;
        // The call overwrites check_value, so the limits are set again. The second call must leave
        // the raised area unchanged, which shows that the raised area passes its own check.
        r.q.check_value = {c.limit, c.limit};
        ASSERT_EQ(korven_service_check(0, r.q), 0) << c.limit;
        EXPECT_EQ(r.q.as_layer[0], raised) << c.limit;
    }
}

TEST(ServiceCheck, AdmissibleStrainOfZeroChecksNothing) {
    Request r(30, 60);
    r.q.modus = kSteelStrainMode;
    r.q.m = 100.0;
    r.q.as_layer = {14.71, 0.0};
    // An admissible value of 0 turns the check off and leaves the given area as it was.
    r.q.check_value = {0.0, 0.0};
    EXPECT_EQ(korven_service_check(0, r.q), 0);
    EXPECT_EQ(r.q.as_layer[0], 14.71);
}

TEST(ServiceCheck, RingBarsStayInsideTheDepthTable) {
    // Inner areas of 5, 20 and 40 must each still give a positive outer-bar stress.
    for (double inner : {5.0, 20.0, 40.0}) {
        Ring ring;
        ServiceCheckRequest& q = ring.q;
        q.m = 50.0;
        q.as_layer = {10.0, inner};
        EXPECT_EQ(korven_service_check(0, q), 0) << inner;
        EXPECT_GT(q.sigma_s[0], 0.0) << inner;
    }
}

TEST(ServiceCheck, RingWithATinyOuterAreaIsDecidedByItsInnerBars) {
    Ring ring;
    ServiceCheckRequest& q = ring.q;
    q.modus = kSteelStrainMode;
    q.m = 50.0;
    // The outer area of 0.0005 is next to nothing, so the 5 of inner steel decides the check. The
    // outer area must not come back below -0.1.
    q.as_layer = {0.0005, 5.0};
    q.check_value = {2.0, 2.0};
    EXPECT_EQ(korven_service_check(0, q), 0);
    EXPECT_GT(q.as_layer[0], -0.1);
}

TEST(ServiceCheck, UncrackedEdgeStressesFollowTheShape) {
    struct Case {
        const char* what;
        std::int32_t type;
        double h, b_top, t_top, top, bottom;
    };
    const Case cases[] = {
        {"rectangle 30 x 50", kRectangle, 50, 0, 0, -0.8, 0.8},
        {"T-beam with a 100 x 15 flange", kTBeam, 60, 100, 15, -0.24246431917, 0.42761889017},
    };
    for (const Case& c : cases) {
        Request r(30, c.h);
        r.q.section_type = c.type;
        r.q.b_top = c.b_top;
        r.q.t_top = c.t_top;
        r.q.m = 10.0;
        EXPECT_EQ(korven_service_check(0, r.q), 0) << c.what;
        EXPECT_NEAR(r.q.sigma_s[1], c.top, 1e-9) << c.what;
        EXPECT_NEAR(r.q.sigma_s[0], c.bottom, 1e-9) << c.what;
    }
}

TEST(ServiceCheck, CrackWidthModesNeedAnAdmissibleWidth) {
    for (std::int32_t modus : {kCrackWidthHeft400, kCrackWidthNoakowski}) {
        Request r(30, 60);
        r.q.modus = modus;
        r.q.m = 100.0;
        r.q.as_layer = {14.71, 0.0};
        r.q.check_value = {16.0, 16.0};
        // wcal 0 gives the crack-width modes no admissible width, so the call returns 1 and marks
        // as_layer[0] with kCheckNotPossible.
        r.q.wcal = 0.0;
        EXPECT_EQ(korven_service_check(0, r.q), 1) << modus;
        EXPECT_EQ(r.q.as_layer[0], kCheckNotPossible) << modus;
    }
}

TEST(ServiceCheck, CompressedSectionHasNoCrackWidthToCheck) {
    for (std::int32_t modus : {kCrackWidthHeft400, kCrackWidthNoakowski}) {
        Request r(30, 60);
        r.q.modus = modus;
        r.q.wcal = 0.2;
        // Under compression of 500 there is no crack width. check_value becomes 0 and both areas
        // stay 5.
        r.q.n = -500.0;
        r.q.as_layer = {5.0, 5.0};
        r.q.check_value = {25.0, 25.0};
        EXPECT_EQ(korven_service_check(0, r.q), 0) << modus;
        EXPECT_EQ(r.q.check_value[0], 0.0) << modus;
        EXPECT_EQ(r.q.as_layer[0], 5.0) << modus;
        EXPECT_EQ(r.q.as_layer[1], 5.0) << modus;
    }
}

TEST(ServiceCheck, MinimumReinforcementAgainstRestraint) {
    // fct ≈ 0.25 × 10.70 ≈ 2.675. The bending case then gives 0.4 × 2.675 / 315 × 900 ≈ 3.057 per
    // side, the value checked below.
    const double fct = 0.25 * std::pow(35.0, 2.0 / 3.0);  // B25 raised to 35
    struct Case {
        const char* what;
        std::int32_t modus, k0;
        double bottom, top;
    };
    const Case cases[] = {
        {"table, bending: 900 cm² per side at 315 MN/m²", kBarDiameterMode, 0, 0.4 * fct / 315 * 900,
         0.4 * fct / 315 * 900},
        {"table, centric: half the area per side", kBarDiameterMode, 1, 1.0 * fct / 315 * 900, 1.0 * fct / 315 * 900},
        {"steel strain mode: none", kSteelStrainMode, 0, 0, 0},
        {"no restraint: none", kBarDiameterMode, 2, 0, 0},
    };
    for (const Case& c : cases) {
        Request r(30, 60);
        r.q.modus = c.modus;
        r.q.k0 = c.k0;
        r.q.zeile = 1;
        r.q.kzt = 1.0;
        r.q.check_value = {12.0, 12.0};
        EXPECT_EQ(korven_service_check(0, r.q), 0) << c.what;
        EXPECT_NEAR(r.q.as_min[0], c.bottom, 1e-9) << c.what;
        EXPECT_NEAR(r.q.as_min[1], c.top, 1e-9) << c.what;
    }
    Request r(30, 60);
    r.q.modus = kBarDiameterMode;
    r.q.k0 = 0;
    r.q.zeile = 1;
    r.q.kzt = 1.0;
    // A check_value of 0 for the top layer means no bars there, so it gets no minimum area.
    r.q.check_value = {12.0, 0.0};  // a layer without bars gets none
    korven_service_check(0, r.q);
    EXPECT_NEAR(r.q.as_min[0], 3.057, 0.0005);
    EXPECT_EQ(r.q.as_min[1], 0.0);
}

TEST(ServiceCheck, RingGetsMinimumReinforcementOutsideOnly) {
    // For all three modes a ring gets minimum reinforcement in as_min[0] and none in as_min[1].
    for (std::int32_t modus : {kBarDiameterMode, kCrackWidthHeft400, kCrackWidthNoakowski}) {
        Ring ring;
        ServiceCheckRequest& q = ring.q;
        q.modus = modus;
        q.k0 = 0;
        q.kzt = 1.0;
        q.wcal = 0.25;
        q.check_value = {12.0, 12.0};
        EXPECT_EQ(korven_service_check(0, q), 0) << modus;
        EXPECT_GT(q.as_min[0], 0.0) << modus;
        EXPECT_EQ(q.as_min[1], 0.0) << modus;
    }
}

TEST(ServiceCheck, SizeFactorIsOneContinuousRule) {
    // The expected factors fall linearly from 0.8 at 30 to 0.6 at 80 and stay flat outside that
    // range. For example, 60 gives 0.8 − 0.004 × 30 = 0.68, and 79.9 gives 0.6004.
    const double cases[][2] = {{20, 0.8}, {30, 0.8}, {60, 0.68}, {79.9, 0.6004}, {80, 0.6}, {120, 0.6}};
    for (const auto& c : cases) EXPECT_NEAR(crack_size_factor(c[0]), c[1], 1e-12) << c[0];
}

}  // namespace
