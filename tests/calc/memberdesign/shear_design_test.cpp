/*
 * Tests `shear_design`, which takes a section state after bending, the section, the shear
 * parameters and M, N, Q, and returns the shear stresses, stirrup area and any warning. The rows
 * cover the ranges of beams and slabs, the cases without shear, the uncracked and wholly
 * compressed states, the principal tension scan on circles and tubes, the slab limit stresses and
 * the warning records. In the range rows the stirrup area is τ·b0/(βs/γ)·1e4 with βs/γ = 240
 * MN/m².
 */
#include "calc/memberdesign/shear_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/memberdesign/bending_design.h"
#include "calc/run/base/entry.h"
#include "test_sections.h"
#include "tests/support/scratch_dir.h"

namespace calc::memberdesign {
namespace {

using mdtest::beam_core;
using mdtest::beam_materials;
using mdtest::beam_section;

// The beam section with its first strip replaced by a 0.3 m wide rectangle of height h.
RcSection rectangle(float h) {
    RcSection s = beam_section();
    s.strips[0] = {0.0f, h, 0.3f, 0.3f};
    return s;
}

// A cracked point of a rectangle 0.3 m wide with the lever arm 0.5 m.
SectionCoreState cracked_core(float h) {
    SectionCoreState core;
    core.Ac = 0.3f * h;
    core.I = 0.3f * h * h * h / 12.0f;
    core.z = 0.5f;
    core.zeta = 0.9f;
    core.x = h / 3.0f;
    core.xi = 0.3f;
    return core;
}

// Only the type changes between rows; 420000/1.75 gives the 240 MN/m² steel stress behind the
// expected areas.
ShearParameters parameters(std::int32_t type) {
    ShearParameters p;
    p.type = type;
    p.beta_s_w = 420000.0f;
    p.gamma_w = 1.75f;
    p.concrete_class = 2;
    return p;
}

TEST(ShearDesign, BeamAfterTheBendingDesignIsInRangeTwo) {
    SectionCoreState core = beam_core();
    // The bending design fills in the lever arm and the strain state that the shear design reads.
    rc_bending_design(core, beam_section(), beam_materials(), 150.0f, 0.0f, 0.0f, 0);
    const ShearResult r = shear_design(core, beam_section(), parameters(1), 150.0f, 0.0f, 150.0f);
    EXPECT_NEAR(r.tau0, 1.0155, 0.005 * 1.0155);
    EXPECT_NEAR(r.tau, 0.573, 0.005 * 0.573);
    EXPECT_NEAR(r.as_q, 7.16, 0.005 * 7.16);
    EXPECT_EQ(r.warning.number, 0);
    EXPECT_EQ(r.xi, core.xi);
    EXPECT_EQ(r.zeta, core.zeta);
}

struct RangeCase {
    const char* name;
    std::int32_t type;
    float h;
    float tau0;  // MN/m², gives Q = τ0·b0·z
    float tau;   // MN/m²
    float as_q;
    std::int32_t warning;
};

TEST(ShearDesign, RangesOfBeamsAndSlabs) {
    // Worked example: the slab between the limits has τ = 1.2²/1.8 = 0.8 and as_q =
    // 0.8·0.3/240·1e4 = 10. Beam range 1 gives 0.2·0.3/240·1e4 = 2.5. Failing rows expect −1 and a
    // warning number.
    const RangeCase cases[] = {
        {"beam range 1: minimum coverage", 1, 0.6f, 0.5f, 0.2f, 2.5f, 0},
        {"beam range 2: reduced coverage", 1, 0.6f, 1.2f, 0.8f, 10.0f, 0},
        {"full coverage beam in range 2", 2, 0.6f, 1.2f, 1.2f, 15.0f, 0},
        {"beam range 3 at 0.30 m", 1, 0.3f, 2.5f, 2.5f, 31.25f, 0},
        {"beam range 3 below 0.30 m", 1, 0.25f, 2.5f, 2.5f, -1.0f, kShearRange3TooShallow},
        {"beam above range 3", 1, 0.6f, 3.5f, 0.0f, -1.0f, kShearStressTooHigh},
        {"slab range 1: none", 3, 0.2f, 0.3f, 0.0f, 0.0f, 0},
        {"slab above tau02 below tau03", 3, 0.2f, 2.0f, 0.0f, -1.0f, kShearStressTooHigh},
        {"slab between the limits", 3, 0.2f, 1.2f, 1.2f * 1.2f / 1.8f, 1.2f * 1.2f / 1.8f * 0.3f / 240.0f * 1e4f, 0},
        {"full coverage slab", 7, 0.2f, 1.2f, 1.2f, 15.0f, 0},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SectionCoreState core = cracked_core(c.h);
        // Q in kN from τ0 in MN/m², with b0 = 0.3 and z = 0.5, so that τ0 = Q/(b0·z) comes back
        // exactly.
        const float Q = c.tau0 * 1000.0f * 0.3f * 0.5f;
        const ShearResult r = shear_design(core, rectangle(c.h), parameters(c.type), 50.0f, 0.0f, Q);
        EXPECT_NEAR(r.tau0, c.tau0, 1e-4);
        EXPECT_NEAR(r.tau, c.tau, 1e-4);
        EXPECT_NEAR(r.as_q, c.as_q, 1e-3);
        EXPECT_EQ(r.warning.number, c.warning);
    }
}

TEST(ShearDesign, NoShearDesignTypeOrNoShearGivesZeros) {
    const SectionCoreState core = cracked_core(0.6f);
    // Type 0 does no shear design, and a shear of 0.0005 kN is treated as none; both return zeros
    // and pass ξ and ζ through.
    for (const auto& [type, Q] : {std::pair{0, 100.0f}, std::pair{1, 0.0005f}}) {
        const ShearResult r = shear_design(core, rectangle(0.6f), parameters(type), 50.0f, 0.0f, Q);
        EXPECT_EQ(r.tau0, 0.0f);
        EXPECT_EQ(r.tau, 0.0f);
        EXPECT_EQ(r.as_q, 0.0f);
        EXPECT_EQ(r.xi, core.xi);
        EXPECT_EQ(r.zeta, core.zeta);
    }
}

TEST(ShearDesign, UncrackedBendingResultWithMixedEdgeStressesUsesTheLongLeverArm) {
    SectionCoreState core = cracked_core(0.6f);
    // x = 0 marks an uncracked state, for which ξ 0.08 and ζ 0.97 replace the core's values, with
    // z = 0.97·0.55.
    core.x = 0.0f;
    const ShearResult r = shear_design(core, rectangle(0.6f), parameters(1), 50.0f, 0.0f, 100.0f);
    EXPECT_FLOAT_EQ(r.xi, 0.08f);
    EXPECT_FLOAT_EQ(r.zeta, 0.97f);
    EXPECT_NEAR(r.tau0, 100.0 / (0.3 * 0.97 * 0.55) / 1000.0, 1e-5);
}

TEST(ShearDesign, CompressedMemberUsesThePrincipalTension) {
    SectionCoreState core = cracked_core(0.6f);
    // x equal to the full height with N = −2000 makes the whole section compressed.
    core.x = 0.6f;
    // Moderate shear: the beam gets at least 0.4·|Q|/(b0·z).
    const ShearResult r = shear_design(core, rectangle(0.6f), parameters(1), 10.0f, -2000.0f, 100.0f);
    EXPECT_EQ(r.tau, 0.0f);
    // The lower bound: 0.4·τ0 with τ0 = 100/(0.3·0.5) kN/m², turned into cm² through b0 and
    // 240000.
    EXPECT_GE(r.as_q, 0.4f * 100.0f / (0.3f * 0.5f) * 0.3f / 240000.0f * 1e4f - 1e-4f);
    EXPECT_EQ(r.warning.number, 0);
    // Slabs of types 3 to 6 get no reinforcement.
    EXPECT_EQ(shear_design(core, rectangle(0.6f), parameters(4), 10.0f, -2000.0f, 100.0f).as_q, 0.0f);
    // Too much shear for the compressed member.
    const ShearResult high = shear_design(core, rectangle(0.6f), parameters(1), 10.0f, -2000.0f, 400.0f);
    EXPECT_EQ(high.warning.number, kCompressedShearTooHigh);
    // The warning carries 2.9·τ0 in MN/m² (7.733 for 400 kN) and 6.0 as its second value; the same
    // numbers appear in the record test below.
    EXPECT_NEAR(high.warning.value, 2.9 * 400 / (0.5 * 0.3) / 1000, 1e-4);
    EXPECT_NEAR(high.warning.second_value, 6.0, 1e-5);
    EXPECT_EQ(high.as_q, -1.0f);
}

TEST(ShearDesign, TubeScanMatchesTheShearFlowOfTheRing) {
    const float R = 0.4f, Ri = 0.3f, Q = 200.0f;
    RcSection tube = mdtest::circle_section(R, Ri, 0.05f, 0.05f);
    const float I = 3.14159265f * (R * R * R * R - Ri * Ri * Ri * Ri) / 4.0f;
    const PrincipalTension scan =
        principal_tension_scan(0.0f, tube, 3.14159265f * (R * R - Ri * Ri), I, R, 0.0f, 0.0f, Q);
    const double S = 2.0 / 3.0 * (R * R * R - Ri * Ri * Ri);
    EXPECT_NEAR(scan.sigma1, Q * S / (I * 2 * (R - Ri)), 1e-3 * Q * S / (I * 2 * (R - Ri)));
    EXPECT_NEAR(scan.web_width, 2 * (R - Ri), 1e-6);
    // A solid circle at mid-height: Q·R²/(3·I).
    RcSection solid = mdtest::circle_section(R, 0.0f, 0.05f, 0.05f);
    const float Is = 3.14159265f * R * R * R * R / 4.0f;
    const PrincipalTension s = principal_tension_scan(0.0f, solid, 3.14159265f * R * R, Is, R, 0.0f, 0.0f, Q);
    // For the solid circle S = 2R³/3 and b = 2R, so σ1 = Q·R²/(3·I).
    EXPECT_NEAR(s.sigma1, Q * R * R / (3 * Is), 1e-3);
}

TEST(ShearDesign, SlabLimitsFollowTheDepthFactors) {
    // κ1 = 0.2/h + 0.33 within [0.5, 1], κ2 = 0.12/h + 0.6 within [0.7, 1].
    EXPECT_NEAR(shear_stress_limits(2, 3, 0.4f).tau012, 0.83f * 350.0f, 1e-2);
    EXPECT_NEAR(shear_stress_limits(2, 4, 0.4f).tau012, 0.9f * 350.0f, 1e-2);
    EXPECT_NEAR(shear_stress_limits(2, 5, 1.0f).tau012, 0.53f * 500.0f, 1e-2);
    EXPECT_NEAR(shear_stress_limits(2, 6, 2.0f).tau012, 0.7f * 500.0f, 1e-2);
    // τ03 is 0 for slab type 3 and 4000 for class 3 with type 1.
    EXPECT_EQ(shear_stress_limits(2, 3, 0.4f).tau03, 0.0f);
    EXPECT_EQ(shear_stress_limits(3, 1, 0.4f).tau03, 4000.0f);
}

TEST(ShearDesign, WarningsWriteTheirRecordsAndCount) {
    testsupport::ScratchDir dir{true};
    run::base::ScopedStopHandler stop;
    run::base::set_run_identifier("TEST");
    run::base::run_status(run::base::kOpenProtocol);
    report_shear_warning({kShearStressTooHigh, 3.5f, 0.0f}, 12);
    report_shear_warning({kShearRange3TooShallow, 0.25f, 0.0f}, 7);
    report_shear_warning({kCompressedShearTooHigh, 7.733f, 6.0f}, 3);
    // An empty warning writes no record and does not count, so four calls give three warnings.
    report_shear_warning({}, 3);
    EXPECT_EQ(run::base::warning_count(), 3);
    const std::string text = testsupport::read_text(dir / "TEST.ERF");
    // Each record carries the warning value and the position number; warning 1055 also prints its
    // second value.
    EXPECT_NE(text.find("#NO-1051     3.500   12"), std::string::npos) << text;
    EXPECT_NE(text.find("#NO-1052     0.250    7"), std::string::npos) << text;
    EXPECT_NE(text.find("#NO-1055     7.733    3     6.000"), std::string::npos) << text;
}

}  // namespace
}  // namespace calc::memberdesign
