// The plastic interaction of N, M and V and the limiting width-to-thickness ratios of plates.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "calc/sections/plastic_interaction.h"

namespace {

using namespace calc::sections;

// HEB 200 in kind 1: A, depth between the flange centres, web, W_pl, f_y/gamma_M.
constexpr std::array<double, 6> heb200{78.08e-4, 0.185, 0.009, 642.5e-6, 240000.0 / 1.1, 569.6};

TEST(PlasticInteraction, DoublySymmetricIOfAHeb200) {
    struct Case {
        double n, m, v;
        double reduced, ratio;
    };
    // N_pl 1703.56 kN, V_pl 209.74 kN, M_pl 140.18 kNm.
    for (const Case c : {Case{-500, 80, 100, 101.88, 0.7852}, Case{-100, 120, 50, 140.18, 0.8560},
                         Case{-100, 100, 150, 117.14, 0.8536}, Case{-100, -100, 150, -117.14, 0.8536}}) {
        const InteractionResult r = eval_steel_section(c.n, c.m, c.v, heb200, 1);
        EXPECT_EQ(r.code, interaction_computed);
        EXPECT_NEAR(r.reduced_moment, c.reduced, 0.005) << c.n << " " << c.m << " " << c.v;
        EXPECT_NEAR(r.ratio, c.ratio, 1e-4);
        EXPECT_EQ(r.exceeded, 0);
    }
}

TEST(PlasticInteraction, ExceededQuotientsGiveTheirCodeRatioAndPair) {
    struct Case {
        double n, v;
        std::int32_t code;
        double ratio, quotient, limit;
    };
    for (const Case c : {Case{-100, 200, interaction_shear, 1.0595, 0.9536, 0.9},
                         Case{-1800, 50, interaction_normal_force, 1.0566, 1.0566, 1.0}}) {
        const InteractionResult r = eval_steel_section(c.n, 80, c.v, heb200, 1);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NEAR(r.ratio, c.ratio, 1e-4);
        EXPECT_NEAR(r.pair[0], c.quotient, 1e-4);
        EXPECT_DOUBLE_EQ(r.pair[1], c.limit);
        EXPECT_EQ(r.reduced_moment, 80.0);
        EXPECT_EQ(r.exceeded, 1);
    }
}

TEST(PlasticInteraction, KindOneReductionByNormalAndShearForce) {
    // A unit section: N_pl = A f, V_pl = h s f / sqrt 3, M_pl = W_pl f, all 1.
    const std::array<double, 6> unit{1.0, std::sqrt(3.0), 1.0, 1.0, 1.0, 0.0};
    struct Case {
        double n, v, reduced;
        std::int32_t code;
    };
    for (const Case c :
         {Case{0.05, 0.2, 1.0, 0}, Case{0.5, 0.2, 0.5556, 0}, Case{0.05, 0.95, 0.0, interaction_shear}}) {
        const InteractionResult r = eval_steel_section(c.n, 0.1, c.v, unit, 1);
        EXPECT_EQ(r.code, c.code);
        if (c.code == 0) {
            EXPECT_NEAR(r.reduced_moment, c.reduced, 1e-4);
        }
    }
    const InteractionResult shear = eval_steel_section(0.05, 0.1, 0.95, unit, 1);
    EXPECT_NEAR(shear.ratio, 1.0556, 1e-4);
    EXPECT_NEAR(shear.pair[0], 0.95, 1e-12);
}

TEST(PlasticInteraction, RoundTubeWithoutNormalForceKeepsItsPlasticMomentBelowTheElasticBound) {
    // d 0.2 m, t 0.01 m, f 1: M_pl' = d N_pl'/pi = d^2 t; 1.25 W f with W = 10 cm^3 is far below.
    const std::array<double, 6> tube{0.2, 0.01, 0.0, 0.0, 1.0, 1.0e6};
    const InteractionResult r = eval_steel_section(0.0, 0.0001, 0.0, tube, 5);
    EXPECT_EQ(r.code, 0);
    EXPECT_NEAR(r.reduced_moment, 0.2 * 0.2 * 0.01, 1e-12);
    const std::array<double, 6> small_w{0.2, 0.01, 0.0, 0.0, 1.0, 100.0};
    EXPECT_NEAR(eval_steel_section(0.0, 0.0001, 0.0, small_w, 5).reduced_moment, 1.25 * 100.0e-6, 1e-12);
}

TEST(PlasticInteraction, ValuesWithoutResistanceAndUnknownKindsGiveMinusOne) {
    const std::array<double, 6> zero{};
    for (const std::int32_t kind : {0, 1, 2, 3, 4, 5, 6}) {
        const InteractionResult r = eval_steel_section(-100, 50, 20, zero, kind);
        EXPECT_EQ(r.code, interaction_invalid) << kind;
        EXPECT_EQ(r.reduced_moment, 50.0) << kind;
        EXPECT_EQ(r.ratio, 0.0) << kind;
        EXPECT_TRUE(std::isfinite(r.ratio) && std::isfinite(r.reduced_moment)) << kind;
    }
}

TEST(PlasticInteraction, OtherKindsGiveFiniteResultsForASoundSection) {
    struct Case {
        std::int32_t kind;
        std::array<double, 6> p;
    };
    // Unit-free sections with f = 1; each ratio must be finite and positive.
    for (const Case& c : {Case{2, {0.003, 0.002, 0.002, 0.2, 1.0, 0.0}}, Case{3, {0.01, 0.004, 0.3, 0.0, 1.0, 0.0}},
                          Case{4, {0.003, 0.002, 0.2, 0.0, 1.0, 500.0}}}) {
        const InteractionResult r = eval_steel_section(-0.002, 0.0001, 0.0005, c.p, c.kind);
        EXPECT_EQ(r.code, 0) << c.kind;
        EXPECT_TRUE(std::isfinite(r.ratio) && r.ratio > 0.0) << c.kind;
        EXPECT_GT(r.reduced_moment, 0.0) << c.kind;
    }
}

TEST(PlateWidthLimit, LimitsUnderUniformCompression) {
    // Internal plate, sigma = 240, m = 1: psi = 1, limit 27.1 * 2 * 0.697 = 37.78.
    const PlateUtilisation internal = plate_width_limit(37.78, plate_supported_at_both_ends, -240, -240, 1.0, 0);
    EXPECT_NEAR(internal.internal, 1.0, 1e-3);
    EXPECT_EQ(internal.outstand, 0.0);
    // Outstand, sigma_max m = 240: k_sigma 0.431, limit 12.94.
    const PlateUtilisation outstand = plate_width_limit(12.94, plate_supported_at_second_end, -240, -240, 1.0, 0);
    EXPECT_NEAR(outstand.outstand, 1.0, 1e-3);
    EXPECT_EQ(outstand.internal, 0.0);
}

TEST(PlateWidthLimit, MethodsAndSupports) {
    struct Case {
        std::int32_t support, method;
        double s1, s2, m, internal, outstand;
    };
    const double root = std::sqrt(240.0 / 240.0);
    for (const Case c : {
             // Both ends in tension or barely compressed: not checked.
             Case{plate_supported_at_both_ends, 0, 100, 50, 1.1, 0, 0},
             Case{plate_supported_at_second_end, 0, -0.05, -0.1, 1.1, 0, 0},
             // Plastic methods: fixed limits over sqrt(240/f_y).
             Case{plate_supported_at_first_end, 1, -100, -100, 240, 0, 10.0 / (11.0 * root)},
             Case{plate_supported_at_first_end, 2, -100, -100, 240, 0, 10.0 / (9.0 * root)},
             Case{plate_supported_at_both_ends, 1, -100, -100, 240, 10.0 / 37.0, 0},
             // One end in tension: alpha = 1/(|psi| + 1), at least 0.5.
             Case{plate_supported_at_both_ends, 2, -100, 50, 240, 10.0 / (32.0 / (1.0 / 1.5)), 0},
             Case{plate_supported_at_both_ends, 2, -100, 200, 240, 10.0 / (32.0 / 0.5), 0},
             // Tubes: a mean tension gives the limit 1000.
             Case{plate_tube, 0, -100, 300, 1.1, 10.0 / 1000.0, 0},
             Case{plate_tube, 1, -100, -100, 240, 10.0 / 70.0, 0},
         }) {
        const PlateUtilisation u = plate_width_limit(10.0, c.support, c.s1, c.s2, c.m, c.method);
        EXPECT_NEAR(u.internal, c.internal, 1e-9) << c.support << " " << c.method << " " << c.s1 << " " << c.s2;
        EXPECT_NEAR(u.outstand, c.outstand, 1e-9) << c.support << " " << c.method << " " << c.s1 << " " << c.s2;
    }
}

TEST(PlateWidthLimit, OutstandBucklingFactorDependsOnWhichEndIsMoreCompressed) {
    // Method 0, m = 1, compressions 240 and 120 (psi 0.5).
    const double eps = 1.0;
    const double supported = 19.7 * std::sqrt(0.578 / 0.84) * eps;
    const double free = 19.7 * std::sqrt(0.57 - 0.105 + 0.0175) * eps;
    // Code 0 is supported at its second end.
    EXPECT_NEAR(plate_width_limit(10, plate_supported_at_second_end, -120, -240, 1.0, 0).outstand, 10 / supported,
                1e-9);
    EXPECT_NEAR(plate_width_limit(10, plate_supported_at_second_end, -240, -120, 1.0, 0).outstand, 10 / free, 1e-9);
    EXPECT_NEAR(plate_width_limit(10, plate_supported_at_first_end, -240, -120, 1.0, 0).outstand, 10 / supported, 1e-9);
}

}  // namespace
