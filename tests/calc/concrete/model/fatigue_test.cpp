/*
 * Tests fatigue_iteration, which enlarges the reinforcement layers until the stress range under
 * the force rows stays within the allowed range. It reports base stresses for the given areas and
 * required stresses for the enlarged ones. Fatigue builds a request whose pointers refer to its
 * own vectors and state, so it has to stay alive while the request is used. Further cases cover
 * inputs with nothing to check, ring sections, the design-state wrapper fatigue_check, and the
 * agreement of the general section with the strip section through korven_design.
 */
#include <gtest/gtest.h>

#include <vector>

#include "calc/concrete/model/design_entry.h"
#include "calc/concrete/model/fatigue.h"
#include "state_fixture.h"

namespace {

using namespace modeltest;

// A fatigue request on a 30 × 60 rectangle of B25 and BSt 500 S with 5 cm edge distances.
struct Fatigue {
    KorvenState state = rectangle(60, 30);
    // The request points into these vectors, so they are moved in before their data() is taken.
    std::vector<double> n, m;
    FatigueRequest q;

    Fatigue(std::vector<double> normal, std::vector<double> moment, double allowed, double bottom, double top)
        : n(std::move(normal)), m(std::move(moment)) {
        // The row count is taken from the normal forces alone, so m must have at least as many
        // entries.
        q.row_count = static_cast<std::int32_t>(n.size());
        q.n_values = n.data();
        q.m_values = m.data();
        q.section_type = kRectangle;
        q.b = 30;
        q.h = 60;
        q.a_top = q.a_bottom = 5;
        q.material = &state.material;
        q.allowed_range = allowed;
        // Layer 0 is the bottom layer and layer 1 the top layer.
        q.as_layer = {bottom, top};
    }
};

// Centric tension on the bars alone: σ = N/(A0 + A1), 100 and 300 MN/m² on 5 + 5 cm².
TEST(Fatigue, CentricTensionRangeGrowsBothLayers) {
    struct Case {
        double allowed, area;
    };
    // 200/1.05 grows by 1.1 once; 48 by 4 (q = 4.17), then by 1.1 (q = 1.04); 250 holds.
    const Case cases[] = {{200.0 / 1.05, 5.5}, {48.0, 5.0 * 4 * 1.1}, {250.0, 5.0}};
    for (const Case& c : cases) {
        Fatigue f({100.0, 300.0}, {0.0, 0.0}, c.allowed, 5.0, 5.0);
        fatigue_iteration(f.q);
        EXPECT_NEAR(f.q.as_layer[0], c.area, 1e-9) << c.allowed;
        EXPECT_NEAR(f.q.as_layer[1], c.area, 1e-9) << c.allowed;
        for (std::size_t i = 0; i < 2; ++i) {
            // The base stresses always belong to the 5 + 5 cm² given: 100 and 300 MN/m². Only the
            // required stresses follow the grown area.
            EXPECT_NEAR(f.q.sigma_max_base[i], 300.0, 1e-3);
            EXPECT_NEAR(f.q.sigma_min_base[i], 100.0, 1e-3);
            EXPECT_NEAR(f.q.sigma_max_req[i] - f.q.sigma_min_req[i], 2000.0 / (2 * c.area), 1e-3);
        }
    }
}

TEST(Fatigue, RangeJustAboveTheAllowedGrowsByTheLeastStep) {
    // The ratio 1.02 is below the least step, so the layer still grows by 1.1, from 5 to 5.5 cm².
    Fatigue f({100.0, 300.0}, {0.0, 0.0}, 200.0 / 1.02, 5.0, 5.0);
    fatigue_iteration(f.q);
    EXPECT_NEAR(f.q.as_layer[0], 5.5, 1e-9);
}

TEST(Fatigue, NothingToCheck) {
    struct Case {
        const char* what;
        std::vector<double> n, m;
        double bottom, top, first;
    };
    const Case cases[] = {
        {"no forces", {0.0, 0.0}, {0.0, 0.0}, 5.0, 5.0, 5.0},
        {"no reinforcement", {100.0, 300.0}, {0.0, 0.0}, 0.0, 0.0, 0.0},
        {"one row", {100.0}, {0.0}, 5.0, 5.0, -3.0},
    };
    for (const Case& c : cases) {
        Fatigue f(c.n, c.m, 100.0, c.bottom, c.top);
        fatigue_iteration(f.q);
        EXPECT_EQ(f.q.as_layer[0], c.first) << c.what;
        EXPECT_EQ(f.q.sigma_max_base[0], 0.0) << c.what;
        EXPECT_EQ(f.q.sigma_max_req[0], 0.0) << c.what;
    }
}

TEST(Fatigue, EqualRowsKeepTheAreasWithBaseStressesOnly) {
    // Equal rows give a zero range. The areas stay as given, and only the base stresses are
    // filled.
    Fatigue f({200.0, 200.0}, {0.0, 0.0}, 100.0, 5.0, 5.0);
    fatigue_iteration(f.q);
    EXPECT_EQ(f.q.as_layer[0], 5.0);
    EXPECT_NEAR(f.q.sigma_max_base[0], 200.0, 1e-3);
    EXPECT_EQ(f.q.sigma_max_req[0], 0.0);
}

TEST(Fatigue, LayerWithoutReinforcementIsNeverGrown) {
    // Only the bending moment changes, and the top layer has no area. The bottom layer grows,
    // while the top layer stays at zero with zero base stresses.
    Fatigue f({0.0, 0.0}, {50.0, 150.0}, 50.0, 8.0, 0.0);
    fatigue_iteration(f.q);
    EXPECT_GT(f.q.as_layer[0], 8.0);
    EXPECT_EQ(f.q.as_layer[1], 0.0);
    EXPECT_EQ(f.q.sigma_max_base[1], 0.0);
    EXPECT_EQ(f.q.sigma_min_base[1], 0.0);
}

TEST(Fatigue, RingPointsStayInsideTheirArrays) {
    for (double inner : {5.0, 30.0}) {
        // Two inner-layer areas, 5 and 30 cm². The allowed range of 500 is large enough that the
        // outer area never grows.
        Fatigue f({0.0, 0.0}, {20.0, 60.0}, 500.0, 10.0, inner);
        f.state = circle(30, 20);
        f.q.material = &f.state.material;
        f.q.section_type = kCircleOrRing;
        f.q.h = 30;
        f.q.t_top = 20;
        f.q.b = 0;
        fatigue_iteration(f.q);
        EXPECT_EQ(f.q.as_layer[0], 10.0) << inner;
        EXPECT_GT(f.q.sigma_max_base[0], f.q.sigma_min_base[0]) << inner;
        EXPECT_GT(f.q.sigma_max_base[1], f.q.sigma_min_base[1]) << inner;
    }
}

// The design state's check: areas, status and the stresses in kN/m².
TEST(Fatigue, CheckOfTheDesignState) {
    KorvenState s = rectangle(60, 30);
    // Rows of 100 and 300 on 5 + 5 cm² give 100 and 300 MN/m², reported here in kN/m² as 100000
    // and 300000.
    s.rows = {ForceRow{1.0, 100.0, 0.0}, ForceRow{1.0, 300.0, 0.0}};
    s.row_count = 2;
    s.zuldsigma = 200.0 / 1.05;
    LayerValues As{5.0, 5.0, 0.0, 0.0};
    EXPECT_EQ(fatigue_check(s, ServiceSection{}, 2, As, s.driver_vectors), 0);
    EXPECT_NEAR(As[0], 5.5, 1e-9);
    EXPECT_NEAR(s.dsig_max_base[0], 300000.0, 1.0);
    EXPECT_NEAR(s.dsig_min_base[1], 100000.0, 1.0);

    // With areas this small, the first area is returned as given and the base stresses keep the
    // largest float magnitude, negative for the maximum and positive for the minimum.
    LayerValues little{0.05, 0.03, 0.0, 0.0};
    EXPECT_EQ(fatigue_check(s, ServiceSection{}, 2, little, s.driver_vectors), 0);
    EXPECT_EQ(little[0], 0.05);
    EXPECT_EQ(s.dsig_max_base[0], -3.402823466e+38);
    EXPECT_EQ(s.dsig_min_base[0], 3.402823466e+38);

    // Only the first row is used, which gives the same -3 marker as fatigue_iteration.
    s.row_count = 1;
    LayerValues one{5.0, 5.0, 0.0, 0.0};
    EXPECT_EQ(fatigue_check(s, ServiceSection{}, 2, one, s.driver_vectors), 0);
    EXPECT_EQ(one[0], -3.0);
}

// Bending of a 30 × 60 rectangle on the general section, through the kernel's strain states,
// against the strip section.
KorvenState fatigue_run(bool general) {
    KorvenState s = rectangle(60, 30);
    s.Ab = 0.18;
    s.rows = {ForceRow{1.0, -50.0, 80.0}, ForceRow{1.0, -50.0, 160.0}};
    s.row_count = 2;
    s.results.resize(2);
    s.run_kind = 4;
    s.swing = 1;
    s.maxmue = 9.0;
    s.zuldsigma_given = 80.0;
    s.AS0_1 = 10.0;
    s.AS0_2 = 2.0;
    // Selects the general section for this run only. It is reset to 0 afterwards so later tests
    // run on the strip section.
    korven_globals().korven_general_section = general ? 1 : 0;
    EXPECT_EQ(korven_design(s), 0) << general;
    korven_globals().korven_general_section = 0;
    return s;
}

TEST(Fatigue, GeneralSectionAgreesWithTheStripSection) {
    const KorvenState strip = fatigue_run(false);
    const KorvenState general = fatigue_run(true);
    ASSERT_GT(strip.dASS[0], 0.0);
    // The given 10 cm² is added on both sides, so the 2 % tolerance is taken of the whole area and
    // not only of the added part.
    EXPECT_NEAR(general.dASS[0] + 10.0, strip.dASS[0] + 10.0, 0.02 * (strip.dASS[0] + 10.0));
    EXPECT_NEAR(general.dsig_max_base[0], strip.dsig_max_base[0], 0.02 * strip.dsig_max_base[0]);
    EXPECT_NEAR(general.dsig_min_base[0], strip.dsig_min_base[0], 0.02 * strip.dsig_min_base[0]);
}

}  // namespace
