/*
 * Tests minimum crack-control reinforcement. admissible_steel_stress interpolates a limit-diameter
 * table by bar diameter, row and scale factor. crack_min_reinforcement gives the tension-zone area
 * Abz, the admissible stress sigma_s and the top and bottom steel for beams, pure tension, tubes
 * and T sections. beam_parameters supplies the shared inputs, with diameter as the only argument,
 * and kBetaBz is the tensile strength behind the expected values.
 */
#include "calc/memberdesign/crack_control.h"

#include <gtest/gtest.h>

#include <cmath>

#include "test_sections.h"

namespace calc::memberdesign {
namespace {

using mdtest::beam_core;
using mdtest::beam_section;

// k0 0.4, row 1, beta_wn 25 and beta_s 420 over the 0.18 m² rectangle; only the diameter varies.
CrackParameters beam_parameters(float ds) {
    CrackParameters p;
    p.ds = ds;
    p.k0 = 0.4f;
    p.row = 1;
    p.beta_wn = 25.0f;
    p.beta_s = 420.0f;
    p.area = 0.18f;
    return p;
}

// βbZ of B 15 to B 35.
const float kBetaBz = 0.25f * std::pow(35.0f, 2.0f / 3.0f);

TEST(CrackControl, AdmissibleSteelStressInterpolatesTheLimitDiameters) {
    struct Case {
        float ds;
        std::int32_t row;
        float f;
        float sigma;
    };
    const Case cases[] = {
        {20.0f, 1, 1.0f, 280.0f + 70.0f * 5.0f / 9.0f},
        {30.0f, 1, 1.0f, 230.0f},
        {40.0f, 1, 1.0f, 160.0f},  // beyond the table: its first entry 36.5
        {5.0f, 1, 1.0f, 400.0f},
        {40.0f, 1, 2.0f, 280.0f + 70.0f * 5.0f / 9.0f},  // a doubled table
        {14.0f, 2, 1.0f, 260.0f},                        // table B
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(admissible_steel_stress(c.ds, c.row, kBetaBz, c.f), c.sigma, 1e-3) << c.ds << " " << c.row;
    }
    // Row -1: the diameter converted with the halved tensile strength.
    const float half = kBetaBz / 2.0f;
    // Under row -1 a diameter of 10 * half / 2.1 gives 400, the same as the small 5 under row 1.
    EXPECT_NEAR(admissible_steel_stress(10.0f * half / 2.1f, -1, half, 1.0f), 400.0f, 1e-2);
}

TEST(CrackControl, BeamUnderBendingGetsItsMinimumAtTheBottom) {
    const CrackResult r = crack_min_reinforcement(beam_core(), beam_section(), beam_parameters(20.0f), 150.0f, 0.0f);
    // Pure bending puts half the 0.18 section, 0.09, in tension. As_u is 0.4 * kBetaBz / 336 * 100
    // * 0.09 * 100.
    EXPECT_NEAR(r.Abz, 0.09, 1e-5);
    EXPECT_NEAR(r.sigma_s, 336.0, 1e-3);
    EXPECT_NEAR(r.As_u, 2.87, 0.005 * 2.87);
    EXPECT_NEAR(r.As_u, 0.4 * kBetaBz / 336.0 * 100 * 0.09 * 100, 1e-3);
    EXPECT_EQ(r.As_o, 0.0f);

    // A negative moment puts the tension zone and the area at the top.
    const CrackResult neg = crack_min_reinforcement(beam_core(), beam_section(), beam_parameters(20.0f), -150.0f, 0.0f);
    EXPECT_NEAR(neg.As_o, r.As_u, 1e-4);
    EXPECT_EQ(neg.As_u, 0.0f);
}

TEST(CrackControl, ScaledTableLastsForOneCallOnly) {
    RcSection small_cover = beam_section();
    // The scaled table must not carry over: the next call, with a/h of 0.1, gets the plain 160.
    small_cover.a_u = 0.03f;  // a/h = 0.05: the table doubles
    const CrackResult scaled = crack_min_reinforcement(beam_core(), small_cover, beam_parameters(40.0f), 150.0f, 0.0f);
    RcSection large_cover = beam_section();
    large_cover.a_u = 0.06f;  // a/h = 0.1
    const CrackResult plain = crack_min_reinforcement(beam_core(), large_cover, beam_parameters(40.0f), 150.0f, 0.0f);
    EXPECT_NEAR(scaled.sigma_s, 280.0f + 70.0f * 5.0f / 9.0f, 1e-3);
    EXPECT_NEAR(plain.sigma_s, 160.0f, 1e-3);
}

TEST(CrackControl, FullyTensionedRectangleReinforcesBothSides) {
    // Tension with no moment puts the whole 0.18 in tension, and each side gets the steel of half
    // the area.
    const CrackResult r = crack_min_reinforcement(beam_core(), beam_section(), beam_parameters(20.0f), 0.0f, 500.0f);
    const float mu = 0.4f * kBetaBz / 336.0f * 100.0f;
    EXPECT_NEAR(r.As_u, mu * 0.09f * 100.0f, 1e-4);
    EXPECT_NEAR(r.As_o, mu * 0.09f * 100.0f, 1e-4);
    EXPECT_NEAR(r.Abz, 0.18, 1e-6);
}

TEST(CrackControl, NothingWithoutDiameterLoadOrTension) {
    const SectionCoreState core = beam_core();
    for (const auto& [ds, M, N] :
         {std::tuple{0.0f, 150.0f, 0.0f}, std::tuple{20.0f, 0.0005f, 0.0f}, std::tuple{20.0f, 0.0f, -500.0f}}) {
        const CrackResult r = crack_min_reinforcement(core, beam_section(), beam_parameters(ds), M, N);
        EXPECT_EQ(r.As_u, 0.0f);
        EXPECT_EQ(r.As_o, 0.0f);
        EXPECT_EQ(r.Abz, 0.0f);
    }
}

TEST(CrackControl, TensionZoneOfATubeLosesItsHole) {
    const float R = 0.4f, Ri = 0.1f;
    const RcSection tube = mdtest::circle_section(R, Ri, 0.05f, 0.05f);
    SectionCoreState core = mdtest::circle_core(R, Ri);
    CrackParameters p = beam_parameters(20.0f);
    p.area = core.Ac;
    // Pure bending: the zero line through the centre, half of the ring in tension.
    const CrackResult r = crack_min_reinforcement(core, tube, p, 100.0f, 0.0f);
    // Half of the ring area is in tension, hole excluded.
    EXPECT_NEAR(r.Abz, core.Ac / 2.0f, 1e-5);
    EXPECT_GT(r.As_u, 0.0f);
    EXPECT_EQ(r.As_o, 0.0f);
}

TEST(CrackControl, TSectionTensionZoneIsTheAreaBelowTheZeroLine) {
    RcSection t;
    t.type = kTWebFirst;
    t.nstrips = 2;
    t.strips[0] = {0.0f, 0.5f, 0.3f, 0.3f};
    t.strips[1] = {0.5f, 0.7f, 1.2f, 1.2f};
    t.a_o = t.a_u = 0.05f;
    // Web 0.3 x 0.5 = 0.15 and flange 1.2 x 0.2 = 0.24, with centroids at 0.25 and 0.6.
    const float A = 0.15f + 0.24f;
    const float zc = (0.15f * 0.25f + 0.24f * 0.6f) / A;
    SectionCoreState core;
    core.Ac = A;
    // Parallel-axis sum, with 0.125 = 0.5³ and 0.008 = 0.2³.
    core.I = 0.3f * 0.125f / 12.0f + 0.15f * (zc - 0.25f) * (zc - 0.25f) + 1.2f * 0.008f / 12.0f +
             0.24f * (0.6f - zc) * (0.6f - zc);
    CrackParameters p = beam_parameters(20.0f);
    p.area = A;
    const CrackResult r = crack_min_reinforcement(core, t, p, 100.0f, 0.0f);
    // Pure bending: the zero line at the centroid, below it only web.
    EXPECT_NEAR(r.Abz, 0.3f * zc, 1e-4);
}

}  // namespace
}  // namespace calc::memberdesign
