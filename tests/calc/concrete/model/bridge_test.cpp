#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#include "calc/concrete/model/bridge.h"
#include "calc/concrete/model/design_driver.h"
#include "calc/concrete/model/kernel_glue.h"
#include "calc/concrete/model/korven_state.h"
#include "calc/concrete/model/point_record.h"
#include "calc/concrete/model/service_check.h"
#include "calc/concrete/model/stress_check.h"
#include "point_rows.h"
#include "record_store.h"

namespace {

using namespace calc::concrete::model;
using namespace modeltest;

std::int32_t kernel_cannot_open(std::string_view, std::string_view, std::string_view, std::int32_t) { return 1; }

std::int32_t strip_design_fails(StripSection&, double, double, double, std::int32_t, SectionDesignResult&) { return 1; }

struct Check {
    std::array<double, 2> factors{0.0, 1.75};
    std::array<std::int32_t, 4> options{0, 0, 0, 0};
    CheckKindParams params(std::int32_t type) { return {type, factors.data(), options.data()}; }
};

class Bridge : public ::testing::Test {
protected:
    void SetUp() override {
        check_services().read_point_design_record = read_record;
        store.readable = true;
        store.rectangle(30, 60);
    }
    void TearDown() override {
        check_services() = CheckServices{};
        kernel_calls() = real_kernel_calls();
        strip_design_override() = nullptr;
        service_check_override() = nullptr;
    }
    Check check;
};

TEST_F(Bridge, BaseReinforcementFromTheRecord) {
    struct Case {
        float base_a;
        double expected_a;
    };
    const Case cases[] = {{0.2f, 3.0}, {-4.5f, 4.5}, {0.0f, 0.0}};
    for (const Case& c : cases) {
        store.rectangle(30, 50);
        store.value(kBaseReinforcementA, c.base_a);
        store.value(kBaseReinforcementB, -1.25f);
        double out[3] = {-1, -1, -1};
        EXPECT_EQ(base_reinforcement(1, out, 3), 1);
        EXPECT_NEAR(out[0], 0.15, 1e-9);
        EXPECT_NEAR(out[1], c.expected_a, 1e-6) << c.base_a;
        EXPECT_NEAR(out[2], 1.25, 1e-6);
    }
}

TEST_F(Bridge, BaseReinforcementOfAnUnreadableOrForeignPointIsZero) {
    double out[3] = {7, 7, 7};
    EXPECT_EQ(base_reinforcement(2, out, 2), 0);  // the read fails
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(out[1], 0.0);
    EXPECT_EQ(out[2], 7.0);
    store.header(kSteelPoint, kFormRectangle);
    out[0] = 7;
    EXPECT_EQ(base_reinforcement(1, out, 1), 0);
    EXPECT_EQ(out[0], 0.0);
    out[0] = 7;
    EXPECT_EQ(base_reinforcement(1, out, 4), 0);  // a count out of range writes nothing
    EXPECT_EQ(out[0], 7.0);
}

TEST_F(Bridge, BendingRowEndToEnd) {
    for (std::int32_t shear : {0, 1}) {
        check.options[0] = shear;
        Rows rows({{0.0, 150.0, 200.0}});
        EXPECT_EQ(korven_bridge(check.params(1), 1, rows.list), 0);
        const CheckRowResult& out = rows.results[0];
        EXPECT_NEAR(out[kAsB], 14.71, 0.01);
        EXPECT_NEAR(out[kAsbB], 14.71, 0.01);
        EXPECT_NEAR(out[kAsA], 0.0, 1e-9);
        EXPECT_NEAR(out[kRhoTotal], 0.817, 0.0005);
        EXPECT_EQ(rows.bits(0), shear != 0 ? 0x3 : 0x1);
        if (shear != 0) {
            EXPECT_GT(out[kAsbShear], 0.0);
            EXPECT_EQ(out[kShearRange], 2.0);
        }
    }
}

TEST_F(Bridge, CompressionReinforcementOfALowGrade) {
    store.rectangle(30, 60, 5.0f, 0);
    Rows rows({{0.0, 0.0, 200.0}});
    korven_bridge(check.params(1), 1, rows.list);
    EXPECT_NEAR(rows.results[0][kAsbB], 16.21, 0.01);
    EXPECT_NEAR(rows.results[0][kAsdA], 1.11, 0.01);
    EXPECT_EQ(rows.results[0][kAsdB], 0.0);
}

TEST_F(Bridge, RowsThatAreNotConcreteRowsAreLeftAlone) {
    Rows rows({{0.0, 0.0, 200.0}, {0.0, 0.0, 200.0}});
    rows.list.rows[1].component = 1;  // an extremised component the concrete design does not take
    rows.set_active(0, false);
    korven_bridge(check.params(1), 1, rows.list);
    EXPECT_EQ(rows.bits(0), 0);
    EXPECT_EQ(rows.bits(1), 0);
    EXPECT_EQ(rows.results[1][kAsB], 0.0);
}

TEST_F(Bridge, SectionsTheEngineCannotUseMarkEveryRow) {
    struct Case {
        const char* what;
        void (*record)();
    };
    const Case cases[] = {
        {"edge distances above the height",
         [] {
             store.rectangle(30, 60);
             store.value(kEdgeDistanceA, 31.0f);
             store.value(kEdgeDistanceB, 30.0f);
         }},
        {"ring wall too thin for both layers",
         [] {
             store.header(kConcretePoint, kFormCircle);
             store.value(kDimension0, 30.0f);
             store.value(kDimension1, 20.0f);
             store.value(kEdgeDistanceA, 6.0f);
             store.value(kEdgeDistanceB, 6.0f);
         }},
        {"T-beam of flange width 0",
         [] {
             store.header(kConcretePoint, kFormTBeam);
             store.value(kDimension0, 0.0f);
             store.value(kDimension1, 60.0f);
             store.value(kDimension2, 30.0f);
             store.value(kDimension3, 15.0f);
             store.value(kEdgeDistanceA, 5.0f);
             store.value(kEdgeDistanceB, 5.0f);
         }},
    };
    for (const Case& c : cases) {
        c.record();
        Rows rows({{0.0, 0.0, 200.0}, {-100.0, 0.0, 50.0}});
        EXPECT_EQ(korven_bridge(check.params(1), 1, rows.list), 0) << c.what;
        for (std::size_t i = 0; i < rows.words.size(); ++i) EXPECT_EQ(rows.bits(i), 0x18000080) << c.what;
    }
}

TEST_F(Bridge, AFailedReadLeavesEveryRowUntouched) {
    store.readable = false;
    Rows rows({{0.0, 0.0, 200.0}});
    rows.results[0][kAsA] = 3.5;
    EXPECT_EQ(korven_bridge(check.params(1), 1, rows.list), 0);
    EXPECT_EQ(rows.bits(0), 0);
    EXPECT_EQ(rows.results[0][kAsA], 3.5);
}

TEST_F(Bridge, NegligibleRowsByCheckType) {
    struct Case {
        std::int32_t type;
        std::int32_t bits_without_design;  // the row is negligible when these are all it gets
        bool negligible;
    };
    const Case cases[] = {{1, 0x1, false}, {2, 0x4, true}};
    for (const Case& c : cases) {
        Rows rows({{0.05, 20.0, 0.05}});
        korven_bridge(check.params(c.type), 1, rows.list);
        EXPECT_EQ(rows.bits(0) == c.bits_without_design && korven_state().row_count == 0, c.negligible) << c.type;
    }
}

TEST_F(Bridge, ShearFactorDefaultsWhenTheCheckGivesNone) {
    check.factors[1] = 0.0;
    Rows rows({{0.0, 100.0, 200.0}});
    korven_bridge(check.params(1), 1, rows.list);
    EXPECT_EQ(korven_state().rows[0].gQ, 1.75);
}

TEST_F(Bridge, HaunchChangesTheShearForce) {
    EXPECT_NEAR(haunch_shear_correction(60, 5, 5, 30, 100, 0, 0, 0.05, 0.1, 0), -100.0 / 0.55 * 0.15, 1e-9);
    EXPECT_NEAR(haunch_shear_correction(60, 5, 5, 30, 100, 0, 0, 0.05, 0.1, 0), -27.27, 0.005);

    store.value(kHaunchBottomLayer, 0.05f);
    store.value(kHaunchTopEdge, 0.1f);
    Rows rows({{0.0, 100.0, 100.0}});
    korven_bridge(check.params(1), 1, rows.list);
    EXPECT_NEAR(korven_state().rows[0].Q, 100.0 - 27.27, 0.01);
}

TEST_F(Bridge, RatioJustBelowTheMaximumCountsAsExceeded) {
    store.value(kBaseReinforcementB, -161.991f);  // 8.9995 % of 30 × 60
    Rows rows({{0.0, 0.0, 200.0}});
    korven_bridge(check.params(1), 1, rows.list);
    EXPECT_NEAR(rows.results[0][kRhoTotal], 8.9995, 1e-4);
    EXPECT_EQ(rows.bits(0), 0x11000081);
}

TEST_F(Bridge, FatigueCheckOfOneCombinationIsNotMade) {
    Rows rows({{0.0, 0.0, 200.0}});
    EXPECT_EQ(korven_bridge(check.params(3), 1, rows.list), 0);
    EXPECT_EQ(rows.bits(0), 0x8);
}

TEST_F(Bridge, DesignThatCannotRunOnEitherSectionFailsEveryRow) {
    strip_design_override() = strip_design_fails;
    kernel_calls().open = kernel_cannot_open;
    Rows rows({{0.0, 0.0, 200.0}, {-500.0, 0.0, 50.0}});
    EXPECT_EQ(korven_bridge(check.params(1), 1, rows.list), 0);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(rows.bits(i), 0x10000081) << i;
        EXPECT_EQ(rows.results[i][kAsbB], -1.0);
    }
}

TEST_F(Bridge, FatigueCheckAddsTheReinforcementItNeeds) {
    struct Case {
        float range;
        bool grows;
    };
    const Case cases[] = {{80.1f, true}, {400.1f, false}};
    for (const Case& c : cases) {
        store.rectangle(30, 60);
        store.value(kFatigueStressRange, c.range);
        Rows rows({{0.0, 0.0, 200.0}, {0.0, 0.0, 100.0}});
        EXPECT_EQ(korven_bridge(check.params(3), 1, rows.list), 0) << c.range;
        const CheckRowResult& out = rows.results[0];
        EXPECT_EQ(rows.bits(0), 0x8) << c.range;
        EXPECT_EQ(out[kDAssB] > 0.0, c.grows) << c.range;
        EXPECT_EQ(out[kDAssA], 0.0) << c.range;
        EXPECT_NEAR(out[kAsB], out[kAsbB] + out[kDAssB], 1e-9) << c.range;
    }
}

// The maxima store of the tests: 14.71 cm² on side b, as a check of type 1 leaves it.
std::int32_t stored_bending(std::int32_t, double* out, std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) out[i] = i == 3 ? 14.71 : 0.0;
    return 1;
}

TEST_F(Bridge, CrackCheckOnTopOfTheStoredReinforcement) {
    struct Case {
        const char* what;
        std::int32_t modus;
        float limit;  // bar diameter or admissible strain of layer 1, as the record holds it
        std::int32_t bits;
        double sigma, lim_ds;
    };
    const Case cases[] = {
        {"20 mm bars pass the table", 1, 20.1f, 0x4, 141.8, 28 * 60.0 / 50},
        {"40 mm bars are beyond the table", 1, 40.1f, 0x4 | 0x14000080 | 0x18000080, -1, -1},
        {"an admissible strain of 0 is rejected", 0, 0.1f, 0x4 | 0x14000080 | 0x18000080, -1, -1},
    };
    check_services().fetch_point_values = stored_bending;
    for (const Case& c : cases) {
        store.rectangle(30, 60);
        store.value(kCrackTableRow, 2.0f);
        store.value(kLimitDiameter1, c.limit);
        check.options[0] = c.modus;
        Rows rows({{0.0, 0.0, 100.0}});
        const std::int32_t result = korven_bridge(check.params(2), 1, rows.list);
        EXPECT_EQ(rows.bits(0), c.bits) << c.what;
        EXPECT_EQ(result, c.bits == 0x4 ? 0 : 1) << c.what;
        if (c.sigma < 0) continue;
        const KorvenState& s = korven_state();
        EXPECT_EQ(s.k0, 2);
        EXPECT_EQ(rows.results[0][kDAsrB], 0.0) << c.what;
        EXPECT_NEAR(rows.results[0][kAsB], 14.71, 1e-9) << c.what;
        EXPECT_NEAR(s.sigma_max[0], c.sigma, 0.2) << c.what;
        EXPECT_NEAR(s.lim_ds[0], c.lim_ds, 1e-9) << c.what;
    }
}

TEST_F(Bridge, CrackCheckAddsTheReinforcementItNeeds) {
    check_services().fetch_point_values = stored_bending;
    store.value(kLimitDiameter1, 0.6f);  // 0.5 per mille
    check.options[0] = 0;
    Rows rows({{0.0, 0.0, 100.0}, {0.0, 0.0, 60.0}});
    EXPECT_EQ(korven_bridge(check.params(2), 1, rows.list), 0);
    for (const CheckRowResult& out : rows.results) {
        EXPECT_GT(out[kDAsrB], 0.0);
        EXPECT_EQ(out[kDAsrA], 0.0);
        EXPECT_NEAR(out[kAsB], 14.71 + out[kDAsrB], 1e-9);
        EXPECT_NEAR(out[kRhoTotal], out[kAsB] / 0.18 * 0.01, 1e-9);
    }
    EXPECT_EQ(rows.bits(0), 0x4);
    EXPECT_NEAR(korven_state().dASR[0], rows.results[0][kDAsrB], 1e-12);
}

TEST_F(Bridge, FailedStripDesignIsRetriedOnTheGeneralSection) {
    strip_design_override() = strip_design_fails;
    struct Case {
        std::int32_t concrete;
        double side_b, side_a;
    };
    const Case cases[] = {{1, 14.71, 0.0}, {0, 16.21, 1.11}};
    for (const Case& c : cases) {
        store.rectangle(30, 60, 5.0f, c.concrete);
        Rows rows({{0.0, 0.0, 200.0}});
        EXPECT_EQ(korven_bridge(check.params(1), 1, rows.list), 0);
        EXPECT_EQ(rows.bits(0), 0x1) << c.concrete;
        EXPECT_NEAR(rows.results[0][kAsbB], c.side_b, 0.01 * c.side_b) << c.concrete;
        EXPECT_NEAR(rows.results[0][kAsbA], c.side_a, 0.01 * c.side_a + 1e-6) << c.concrete;
    }
}

TEST_F(Bridge, FullCircleWithoutInnerBarsDesignsItsOuterBarsOnly) {
    store.header(kConcretePoint, kFormCircle);
    store.value(kDimension0, 30.0f);
    store.value(kEdgeDistanceA, 5.0f);
    store.value(kShearSteelGrade, 2.0f);
    store.value(kMemberKindGiven, 1.0f);
    Rows rows({{-500.0, 0.0, 150.0}});
    rows.results[0][kAsbB] = 7.0;  // the design checks' own value stays
    EXPECT_EQ(korven_bridge(check.params(1), 1, rows.list), 0);
    const KorvenState& s = korven_state();
    EXPECT_NEAR(s.hs[kTopLayerDistance], 0.1 * (30.0 - 5.0), 1e-9);
    EXPECT_EQ(s.druck, 0);
    EXPECT_EQ(rows.bits(0), 0x1);
    EXPECT_GT(rows.results[0][kAsbA], 0.0);
    EXPECT_EQ(rows.results[0][kAsbB], 7.0);
}

TEST_F(Bridge, TableIndicesFromTheRecordStayInsideTheirTables) {
    struct Case {
        float column, bond;
        std::int32_t k0, verbund;
    };
    const Case cases[] = {{0.0f, 3.0f, 2, 1}, {2.0f, 2.0f, 1, 1}, {9.0f, 0.0f, 2, 0}};
    for (const Case& c : cases) {
        store.rectangle(30, 60);
        store.value(kCrackTableColumn, c.column);
        store.value(kBondMethod2, c.bond);
        store.value(kCrackWidthMethod2, 0.3f);
        check.options[0] = 2;
        Rows rows({{0.0, 0.0, 200.0}, {0.0, 0.0, 100.0}});
        korven_bridge(check.params(2), 1, rows.list);
        EXPECT_EQ(korven_state().k0, c.k0) << c.column;
        EXPECT_EQ(korven_state().verbund, c.verbund) << c.bond;
    }
}

// Answers of the strip section's crack-check requests: layer `failed_layer` carries the status
// "not possible".
std::size_t failed_layer = 0;
std::int32_t service_check_fails(std::int32_t code, ServiceCheckRequest& q) {
    korven_service_check(code, q);
    q.as_layer[failed_layer] = -1.0;
    return 1;
}

// A crack check whose strip-section run fails is run once more on the general section for the
// rows' values, but it stays failed; a status in the second layer fails it as one in the first.
TEST_F(Bridge, AFailedCrackCheckStaysFailedWhateverTheRetryGives) {
    check_services().fetch_point_values = stored_bending;
    store.value(kLimitDiameter1, 0.6f);    // 0.5 per mille, as above
    store.value(kCrackTableColumn, 1.0f);  // with the minimum reinforcement
    check.options[0] = 0;
    for (std::size_t layer : {std::size_t{0}, std::size_t{1}}) {
        failed_layer = layer;
        service_check_override() = service_check_fails;
        Rows rows({{0.0, 0.0, 100.0}, {0.0, 0.0, 60.0}});
        EXPECT_EQ(korven_bridge(check.params(2), 1, rows.list), 1) << layer;
        EXPECT_NE(rows.bits(0) & 0x4, 0) << layer;
    }
}

std::int32_t strip_design_out_of_memory(StripSection&, double, double, double, std::int32_t, SectionDesignResult&) {
    throw std::bad_alloc();
}
std::int32_t service_check_out_of_memory(std::int32_t, ServiceCheckRequest&) { throw std::bad_alloc(); }

// Memory that runs out anywhere in the design of a point, in the design of the strip section
// (after the materials and rows are made) or in a crack check of the serviceability run, marks
// every row as not designable; the point is done, and the next one is designed on the strip
// section again.
TEST_F(Bridge, MemoryThatRunsOutMarksEveryRowAsNotDesignable) {
    check_services().fetch_point_values = stored_bending;
    store.value(kLimitDiameter1, 0.6f);
    store.value(kCrackTableColumn, 1.0f);
    check.options[0] = 0;
    struct Case {
        const char* where;
        std::int32_t type;
        bool in_design;
    };
    const Case cases[] = {{"ultimate design", 1, true}, {"crack check", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        strip_design_override() = c.in_design ? strip_design_out_of_memory : nullptr;
        service_check_override() = c.in_design ? nullptr : service_check_out_of_memory;
        Rows rows({{0.0, 0.0, 100.0}, {-500.0, 0.0, 60.0}});
        EXPECT_EQ(korven_bridge(check.params(c.type), 1, rows.list), 0);
        for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(rows.bits(i) & 0x10000080u, 0x10000080u) << i;
        EXPECT_EQ(korven_globals().korven_general_section, 0);
    }
    strip_design_override() = nullptr;
    service_check_override() = nullptr;
    Rows rows({{0.0, 0.0, 100.0}});
    EXPECT_EQ(korven_bridge(check.params(1), 1, rows.list), 0);
    EXPECT_EQ(rows.bits(0) & 0x10000080u, 0u);
    EXPECT_GT(rows.results[0][kAsbB], 0.0);
}

TEST(GeneralStressCheck, GrossSectionEdgeStressesAreTestedWithTheirSign) {
    KorvenState s;
    s.Ab = 0.18;                        // 30 x 60
    s.second_moment = 540000.0 * 1e-4;  // b h³ / 12 in cm⁴, times 0.0001
    s.centroid_depth = 30.0;
    s.material.steel_rows.assign(1, SteelRow{});
    s.material.steel_rows[0].betaS = 500.0;  // limit 50 kN/m² as the check scales it
    struct Case {
        double N, M;
        bool holds;
    };
    const Case cases[] = {
        {-1000.0, 0.0, true},  // -5556 kN/m² of compression
        {5.0, 0.0, true},      // 27.8 of tension
        {10.0, 0.0, false},    // 55.6 of tension
        {0.0, -0.8, true},     // ±44.4 at the edges, the top in tension
        {0.0, -1.0, false},    // ±55.6 at the edges, the top in tension
    };
    for (const Case& c : cases) {
        // Edge stresses by hand: N/A ∓ 100 M/I zs.
        const double top = c.N / s.Ab - 100.0 * c.M / s.second_moment * 30.0;
        const double bottom = c.N / s.Ab + 100.0 * c.M / s.second_moment * 30.0;
        EXPECT_EQ(gross_section_holds(s, 60.0, c.N, c.M), top < 50.0 && bottom < 50.0) << c.N << " " << c.M;
        EXPECT_EQ(gross_section_holds(s, 60.0, c.N, c.M), c.holds) << top << " " << bottom;
    }
    // Without steel in layer 1 and without model bars in layer 2 a row is stress-free.
    const ForceRow row{1.35, -100.0, 50.0};
    s.layer_area_2 = 0.0;
    EXPECT_TRUE(general_row_stress_free(s, row, {0.0, 3.0}));
    s.layer_area_2 = 1.0;
    EXPECT_FALSE(general_row_stress_free(s, row, {0.0, 3.0}));
    EXPECT_FALSE(general_row_stress_free(s, row, {2.0, 0.0}));
    EXPECT_TRUE(general_row_stress_free(s, ForceRow{1.35, 0.0005, 0.0005}, {2.0, 0.0}));
}

// An integration of its own of the 30/60 rectangle (B25: 17.5 MN/m², parabola to -2 ‰, limit
// -3.5 ‰; BSt 500: 500 MN/m², limit 5 ‰; bars 5 cm above the bottom) in bending only, with
// the steel at its limit strain: the moment (kNm) and the steel area (cm²) of the plane whose top
// strain is `top` (‰).
struct BendingPlane {
    double moment, area;
};
BendingPlane rectangle_plane(double top) {
    constexpr double b = 0.30, h = 0.60, d = 0.55, fc = 17.5e3, fy = 500e3, steel = 5.0;
    constexpr int strips = 4000;
    double force = 0.0, moment = 0.0;
    for (int i = 0; i < strips; ++i) {
        const double z = (i + 0.5) * h / strips;
        const double e = top + (steel - top) * z / d;
        const double sigma = e >= 0.0 ? 0.0 : e <= -2.0 ? -fc : -fc * (1.0 - (1.0 + e / 2.0) * (1.0 + e / 2.0));
        force += sigma * b * h / strips;
        moment += sigma * b * h / strips * (d - z);
    }
    return {-moment, -force / fy * 1e4};
}
// The top strain whose plane gives `value` of the moment (by_moment) or of the steel area.
double plane_for(double value, bool by_moment) {
    double lo = -3.5, hi = -1e-6;
    for (int k = 0; k < 60; ++k) {
        const double mid = 0.5 * (lo + hi);
        const BendingPlane p = rectangle_plane(mid);
        ((by_moment ? p.moment : p.area) > value ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// M = 25 kNm with the safety factor 1.75 (the steel at its limit strain): the search for the
// strain plane stops once the moment lies within 1e-4 of its distance from the limit plane
// (concrete -3.5 ‰, steel 5 ‰, 439 kNm here), that is within 0.04 kNm of the 43.75 kNm asked
// for. The area found is 1.650 cm², 0.0012 cm² short of the 1.6511 cm² that carry 43.75 kNm.
TEST_F(Bridge, ASmallMomentIsDesignedToTheSearchTolerance) {
    Rows rows({{0.0, 0.0, 25.0}});
    ASSERT_EQ(korven_bridge(check.params(1), 1, rows.list), 0);
    const double area = rows.results[0][kAsbB];
    const double required = rectangle_plane(plane_for(43.75, true)).area;
    EXPECT_NEAR(required, 1.6511, 5e-5);
    const double limit_moment = rectangle_plane(-3.5).moment;
    EXPECT_NEAR(limit_moment, 438.70, 0.01);
    const double resisting = rectangle_plane(plane_for(area, false)).moment;
    EXPECT_LT(std::fabs(resisting - 43.75), 1e-4 * (limit_moment - 43.75)) << area << " " << resisting;
    EXPECT_NEAR(area, 1.650, 5e-4);
    EXPECT_NEAR(resisting, 43.72, 0.005);
}

}  // namespace
