#include <gtest/gtest.h>

#include <cmath>

#include "calc/concrete/model/service_check.h"
#include "state_fixture.h"

namespace {

using namespace modeltest;

// A rectangle b × h with 5 cm edge distances, B25 and the given steel.
struct Request {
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
    EXPECT_NEAR(r.q.sigma_s[0], 1.875, 1e-12);
    EXPECT_NEAR(r.q.sigma_s[1], -1.875, 1e-12);
}

TEST(ServiceCheck, CrackedSectionUnderServiceBending) {
    Request r(30, 60);
    r.q.m = 100.0;
    r.q.as_layer = {14.71, 0.0};
    EXPECT_EQ(korven_service_check(0, r.q), 0);
    EXPECT_NEAR(r.q.sigma_s[0], 141.8, 0.2);
    EXPECT_EQ(r.q.sigma_s[1], 0.0);
}

TEST(ServiceCheck, NoStressStateWithoutForces) {
    Request r(30, 60);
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
        r.q.n = c.stress * 30 * c.h / 10.0;
        r.q.check_value = {c.bar, c.bar};
        EXPECT_EQ(korven_service_check(0, r.q), c.result) << c.what;
        EXPECT_NEAR(r.q.check_value[0], c.diameter, 1e-9) << c.what;
        if (c.spacing >= 0) {
            EXPECT_NEAR(r.q.spacing[0], c.spacing, 1e-9) << c.what;
        }
        EXPECT_NEAR(r.q.sigma_s[0], c.reported_stress, 1e-9) << c.what;
    }
}

TEST(ServiceCheck, SteelStrainMode) {
    Request r(30, 60);
    r.q.modus = kSteelStrainMode;
    r.q.n = 210.0 * 1800 / 10.0;
    r.q.check_value = {2.0, 0.0};
    EXPECT_EQ(korven_service_check(0, r.q), 0);
    EXPECT_NEAR(r.q.check_value[0], 1.0, 1e-12);
}

TEST(ServiceCheck, RaisedReinforcementPassesASecondCall) {
    struct Case {
        std::int32_t modus;
        double limit, m;
    };
    const Case cases[] = {
        {kSteelStrainMode, 0.5, 100.0}, {kSteelStrainMode, 0.2, 100.0}, {kBarDiameterMode, 20.0, 200.0}};
    for (const Case& c : cases) {
        Request r(30, 60);
        r.q.modus = c.modus;
        r.q.zeile = 1;
        r.q.m = c.m;
        r.q.as_layer = {14.71, 0.0};
        r.q.check_value = {c.limit, c.limit};
        ASSERT_EQ(korven_service_check(0, r.q), 0) << c.limit;
        const double raised = r.q.as_layer[0];
        EXPECT_GT(raised, 14.71) << c.limit;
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
    r.q.check_value = {0.0, 0.0};
    EXPECT_EQ(korven_service_check(0, r.q), 0);
    EXPECT_EQ(r.q.as_layer[0], 14.71);
}

TEST(ServiceCheck, RingBarsStayInsideTheDepthTable) {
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
    q.as_layer = {0.0005, 5.0};
    q.check_value = {2.0, 2.0};
    EXPECT_EQ(korven_service_check(0, q), 0);
    EXPECT_GT(q.as_layer[0], -0.1);
}

TEST(ServiceCheck, SizeFactorIsOneContinuousRule) {
    const double cases[][2] = {{20, 0.8}, {30, 0.8}, {60, 0.68}, {79.9, 0.6004}, {80, 0.6}, {120, 0.6}};
    for (const auto& c : cases) EXPECT_NEAR(crack_size_factor(c[0]), c[1], 1e-12) << c[0];
}

}  // namespace
