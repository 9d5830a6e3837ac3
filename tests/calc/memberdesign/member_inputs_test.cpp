/*
 * Checks how a MemberRecord's INDA, IND4 and IND5 words become design inputs. These are section
 * strips and materials by section type, the compression-member option and user safety factor, and
 * shear and crack parameters with their fallbacks. A last test checks the shear warning text.
 * concrete_member builds the record each test starts from and then edits word by word.
 */
#include "calc/memberdesign/member_inputs.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/run/base/entry.h"
#include "tests/support/scratch_dir.h"

namespace calc::memberdesign {
namespace {

using kernel::MemberRecord;
using kernel::word;
namespace inda_word = kernel::inda_word;
namespace ind4_word = kernel::ind4_word;
namespace ind5_word = kernel::ind5_word;

// A concrete member of class B 25 with steel of grade 42: dimensions w1, w2 and the further
// strip words 33..36 as given, covers 0.04 (top) and 0.05 (bottom).
MemberRecord concrete_member(std::int32_t type, double w1, double w2, double w33 = 0, double w34 = 0, double w35 = 0,
                             double w36 = 0) {
    MemberRecord r{};
    word(r.INDA, inda_word::member_number) = 17;
    word(r.INDA, inda_word::section_shape) = type;
    // Strength code 175 and grade 42 give beta_r 17500 and beta_s 420000 below.
    word(r.INDA, inda_word::concrete_strength) = 175;
    word(r.INDA, inda_word::reinforcement_yield) = 42;
    word(r.IND5, ind5_word::first_dimension) = w1;
    word(r.IND5, ind5_word::second_dimension) = w2;
    word(r.IND5, ind5_word::upper_strip_width) = w33;
    word(r.IND5, ind5_word::upper_strip_depth) = w34;
    word(r.IND5, ind5_word::middle_strip_width) = w35;
    word(r.IND5, ind5_word::middle_strip_depth) = w36;
    word(r.IND5, ind5_word::top_cover) = 0.04;
    word(r.IND5, ind5_word::bottom_cover) = 0.05;
    return r;
}

void expect_strip(const Strip& s, float y1, float y2, float b) {
    EXPECT_NEAR(s.y1, y1, 1e-6);
    EXPECT_NEAR(s.y2, y2, 1e-6);
    EXPECT_FLOAT_EQ(s.b1, b);
    EXPECT_FLOAT_EQ(s.b2, b);
}

TEST(MemberInputs, SectionStripsOfEveryType) {
    // A rectangle is one strip 0.3 wide from 0 to 0.6, with Es 210000.
    const MemberSection rect = rc_section_strips(concrete_member(kRectangle, 0.3, 0.6));
    ASSERT_EQ(rect.section.nstrips, 1);
    expect_strip(rect.section.strips[0], 0.0f, 0.6f, 0.3f);
    EXPECT_FLOAT_EQ(rect.materials.Es, 210000.0f);
    EXPECT_FLOAT_EQ(rect.materials.beta_r, 17500.0f);
    EXPECT_FLOAT_EQ(rect.materials.beta_s, 420000.0f);
    EXPECT_FLOAT_EQ(rect.section.a_o, 0.04f);
    EXPECT_FLOAT_EQ(rect.section.a_u, 0.05f);

    // T: web 0.3 wide, flange 1.2 wide and 0.15 deep, 0.7 overall.
    for (const std::int32_t type : {kTWebFirst, kTWebSecond}) {
        // Both T type codes give the same strips. The web runs to 0.7 - 0.15 = 0.55 and the flange
        // fills 0.55..0.7.
        const MemberSection t = rc_section_strips(concrete_member(type, 0.3, 0.15, 1.2, 0.7));
        ASSERT_EQ(t.section.nstrips, 2);
        expect_strip(t.section.strips[0], 0.0f, 0.55f, 0.3f);
        expect_strip(t.section.strips[1], 0.55f, 0.7f, 1.2f);
    }

    // I: bottom flange 0.5 x 0.2, web 0.2 x 0.4, top flange 1.0 x 0.15.
    const MemberSection i = rc_section_strips(concrete_member(kISection, 0.5, 0.2, 1.0, 0.15, 0.2, 0.4));
    ASSERT_EQ(i.section.nstrips, 3);
    expect_strip(i.section.strips[0], 0.0f, 0.2f, 0.5f);
    expect_strip(i.section.strips[1], 0.2f, 0.6f, 0.2f);
    expect_strip(i.section.strips[2], 0.6f, 0.75f, 1.0f);
    EXPECT_NEAR(i.section.height(), 0.75f, 1e-6);

    // A solid circle takes its inner cover from the outer one; a ring keeps its own.
    const MemberSection circle = rc_section_strips(concrete_member(kCircle, 0.3, 0.0));
    EXPECT_EQ(circle.section.nstrips, 0);
    EXPECT_FLOAT_EQ(circle.section.radius, 0.3f);
    EXPECT_FLOAT_EQ(circle.section.a_o, 0.05f);
    const MemberSection ring = rc_section_strips(concrete_member(kCircle, 0.5, 0.3));
    EXPECT_FLOAT_EQ(ring.section.inner_radius, 0.3f);
    EXPECT_FLOAT_EQ(ring.section.a_o, 0.04f);

    // Type 6 is not a known shape and gives kUnknownSectionStrips.
    EXPECT_EQ(rc_section_strips(concrete_member(6, 0.3, 0.6)).section.nstrips, kUnknownSectionStrips);
}

TEST(MemberInputs, OptionsOfTheMemberInput) {
    struct Case {
        double word;
        std::int32_t option;
    };
    // 0.95 gives option 1 and -0.4 gives 0.
    for (const Case c : {Case{0.0, 0}, Case{1.0, 1}, Case{0.95, 1}, Case{-1.0, -1}, Case{-0.4, 0}}) {
        MemberRecord r = concrete_member(kRectangle, 0.3, 0.6);
        word(r.IND5, ind5_word::compression_member) = c.word;
        EXPECT_EQ(rc_section_strips(r).option, c.option) << c.word;
    }
    MemberRecord r = concrete_member(kRectangle, 0.3, 0.6);
    word(r.IND4, ind4_word::safety_factor_input) = 2.0;
    EXPECT_FLOAT_EQ(rc_section_strips(r).gamma_in, 2.0f);
}

TEST(MemberInputs, ShearParametersFallBackToTheLongitudinalSteelAndTheCodeFactor) {
    MemberRecord r = concrete_member(kRectangle, 0.3, 0.6);
    // 2.1 becomes type 2. The missing shear steel falls back to the longitudinal 420000, the
    // factor to 1.75, and strength code 175 gives class 2.
    word(r.IND4, ind4_word::shear_design_type) = 2.1;
    ShearParameters p = shear_parameters(r);
    EXPECT_EQ(p.type, 2);
    EXPECT_FLOAT_EQ(p.beta_s_w, 420000.0f);
    EXPECT_FLOAT_EQ(p.gamma_w, 1.75f);
    EXPECT_EQ(p.concrete_class, 2);

    word(r.IND4, ind4_word::shear_yield_strength) = 500.0;
    word(r.IND4, ind4_word::shear_safety_factor) = 1.5;
    word(r.INDA, inda_word::concrete_strength) = 300;
    p = shear_parameters(r);
    // A shear steel of 500 is scaled to 500000; strength code 300 gives class 5.
    EXPECT_FLOAT_EQ(p.beta_s_w, 500000.0f);
    EXPECT_FLOAT_EQ(p.gamma_w, 1.5f);
    EXPECT_EQ(p.concrete_class, 5);

    word(r.IND4, ind4_word::shear_yield_strength) = 0.0;
    word(r.INDA, inda_word::reinforcement_yield) = 0;
    // Even with both steel words zero, the shear steel is 420000.
    EXPECT_FLOAT_EQ(shear_parameters(r).beta_s_w, 420000.0f);
}

TEST(MemberInputs, CrackParametersOfTheMemberInput) {
    MemberRecord r = concrete_member(kRectangle, 0.3, 0.6);
    word(r.IND4, ind4_word::area) = 0.18;
    word(r.IND4, ind4_word::bar_diameter) = 20.0;
    CrackParameters p = crack_parameters(r);
    // beta_s stays 420 here, unlike the materials, and code 175 gives beta_wn 25.
    EXPECT_FLOAT_EQ(p.k0, 0.4f);
    EXPECT_EQ(p.row, 1);
    EXPECT_FLOAT_EQ(p.beta_wn, 25.0f);
    EXPECT_FLOAT_EQ(p.beta_s, 420.0f);
    EXPECT_FLOAT_EQ(p.area, 0.18f);
    // An unknown code, 999, falls back to 25, as code 175 does.
    for (const auto& [code, strength] : {std::pair{105, 15.0f}, std::pair{300, 55.0f}, std::pair{999, 25.0f}}) {
        MemberRecord c = r;
        word(c.INDA, inda_word::concrete_strength) = code;
        EXPECT_FLOAT_EQ(crack_parameters(c).beta_wn, strength) << code;
    }
    struct Case {
        double word;
        std::int32_t row;
    };
    // A row word of 0 gives row 1; the other values pass through.
    for (const Case c : {Case{2.0, 2}, Case{-1.0, -1}, Case{-2.0, -2}, Case{0.0, 1}}) {
        word(r.IND4, ind4_word::limit_diameter_row) = c.word;
        EXPECT_EQ(crack_parameters(r).row, c.row) << c.word;
    }
}

TEST(MemberInputs, ShearWarningCarriesTheMemberNumber) {
    testsupport::ScratchDir dir{true};
    run::base::ScopedStopHandler stop;
    run::base::set_run_identifier("TEST");
    run::base::run_status(run::base::kOpenProtocol);
    MemberRecord r = concrete_member(kRectangle, 0.3, 0.6);
    word(r.IND4, ind4_word::shear_design_type) = 1.0;
    const MemberSection m = rc_section_strips(r);
    SectionCoreState core;
    core.Ac = 0.18f;
    core.I = 0.0054f;
    core.z = 0.5f;
    core.x = 0.2f;
    // τ0 = 600/(0.3·0.5) = 4 MN/m², above τ03 of B 25.
    const ShearResult s = member_shear_design(core, r, m.section, 100.0f, 0.0f, 600.0f);
    EXPECT_EQ(s.as_q, -1.0f);
    EXPECT_EQ(run::base::warning_count(), 1);
    EXPECT_NE(testsupport::read_text(dir / "TEST.ERF").find("#NO-1051     4.000   17"), std::string::npos);
}

}  // namespace
}  // namespace calc::memberdesign
