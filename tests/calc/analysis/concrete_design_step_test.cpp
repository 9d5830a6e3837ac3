// The concrete design of kernel mode 2 on a member record placed by hand: a simply supported
// beam of 6 m, 0.3 x 0.6 m, B 25, BSt 420 S, under q = 33.333 kN/m (M = 150 kNm at mid-span,
// Q = 100 kN at the supports).
#include <gtest/gtest.h>

#include <string>

#include "calc/analysis/design_steps.h"
#include "calc/run/base/entry.h"
#include "tests/calc/analysis/hand_records.h"

namespace calc::analysis {

using namespace calc::kernel;
using namespace calc::run::base;

namespace {

using handrecords::HandRecords;

// Doubled when it is stored in IVOU in the pass below.
constexpr std::int32_t kNoHaunches = 52000;  // real index of a zeroed member table
// With q = 100 / 3 kN/m over 6 m, q L / 2 gives 100 kN at each support and q L² / 8 gives 150 kNm
// at mid-span.
constexpr double kL = 6.0, kQ = 100.0 / 3.0;

// Builds the beam's record: a concrete rectangle with the design on and the shear and crack
// options at 1.1, moment and shear lines at the tenth points, and the field extreme placed at
// mid-span.
MemberRecord concrete_beam() {
    MemberRecord r{};
    word(r.indn, indn_word::material) = material_code::concrete;
    word(r.indn, indn_word::design_option) = 1;
    set_real_word(r.indn, indn_word::shear_option, 1.1f);
    set_real_word(r.indn, indn_word::crack_option, 1.1f);
    word(r.INDA, inda_word::section_shape) = 1;
    word(r.INDA, inda_word::concrete_strength) = 175;  // beta_R = 17.5 MN/m2
    word(r.INDA, inda_word::reinforcement_yield) = 42;
    word(r.IND5, ind5_word::first_dimension) = 0.3;
    word(r.IND5, ind5_word::second_dimension) = 0.6;
    word(r.IND5, ind5_word::bottom_cover) = 0.05;
    word(r.IND5, ind5_word::top_cover) = 0.05;
    // b h³ / 12 = 0.3 · 0.216 / 12 = 0.0054 m⁴. The area below is 0.3 · 0.6 = 0.18 m².
    word(r.IND5, ind5_word::section_inertia) = 0.3 * 0.6 * 0.6 * 0.6 / 12.0;
    word(r.IND4, ind4_word::area) = 0.18;
    word(r.IND4, ind4_word::modulus) = 3.0e7;
    word(r.IND4, ind4_word::bar_diameter) = 20.0;
    word(r.IND4, ind4_word::shear_design_type) = 1.0;
    for (std::int32_t k = 1; k <= point_word::tenth_points; ++k) {
        // Point k lies at x = 0.6 (k - 1) m. Point 1 is the support at x = 0 and point 6 is
        // mid-span at x = 3 m.
        const double x = 0.1 * (k - 1) * kL;
        // M(x) = q x (L - x) / 2. At x = 3 this is 33.333 · 3 · 3 / 2 = 150 kNm, and at both ends
        // it is 0.
        word(r.PKTM, k) = kQ * x * (kL - x) / 2.0;
        // Q(x) = q (L / 2 - x): 100 kN at x = 0, 0 at mid-span and -100 kN at x = 6.
        word(r.PKTQ, k) = kQ * (kL / 2.0 - x);
    }
    // q L² / 8 = 33.333 · 36 / 8 = 150 kNm. This is the moment of point 6, so the test expects the
    // same design at both.
    word(r.PKTM, point_word::field_extreme) = kQ * kL * kL / 8.0;
    word(r.INDG, indg_word::extreme_position) = 0.5;
    return r;
}

// Sets kernel mode and theory 2 and defines a one-row row table. It places the record as member 1,
// and after stbem has run it reads the record back.
struct ConcretePass : HandRecords {
    explicit ConcretePass(const MemberRecord& r) : HandRecords(1) {
        KernelState& ks = kernel_state();
        ks.kmode = ks.ktheo = 2;
        ks.arrays.IVOU = 2 * kNoHaunches;
        // The row's first value, 5.1, is what the warnings report as member 5.
        rowmax_define(1, 3);
        const float row[3] = {5.1f, 6.0f, 0.0f};
        rowmax_merge_row(0, row, 3);
        put(1, r);
    }
    // Releases the row table defined in the constructor, so the next pass can define its own.
    ~ConcretePass() { rowmax_release(); }
    static MemberRecord record() {
        MemberRecord r;
        // Record k starts at kSlot + k · islaen, so record 1 starts one record length past kSlot.
        load_member_record(wa().reals(kSlot + islaen, islaen), r);
        return r;
    }
};

TEST(ConcreteDesignStep, DesignsBendingCrackControlAndShearAtTheTwelvePoints) {
    ConcretePass pass(concrete_beam());
    stbem(pass);
    const MemberRecord r = ConcretePass::record();
    // Mid-span (point 6): the bending design of the section, crack control (2.87 cm2) below it.
    EXPECT_NEAR(word(r.evxx, pair_word::bottom(6)), 12.69, 0.005 * 12.69);
    EXPECT_EQ(word(r.evxx, pair_word::top(6)), 0.0);
    // evri holds four words per point, so 4 · 5 + 3 = 23 is word 3 of point 6.
    EXPECT_NEAR(word(r.evri, 4 * 5 + 3), 2.87, 0.01 * 2.87);
    // The field extreme (point 12, slot 16) is mid-span again.
    EXPECT_EQ(word(r.evxx, pair_word::bottom(12)), word(r.evxx, pair_word::bottom(6)));
    // The supports carry no moment.
    for (std::int32_t p : {1, 11}) {
        EXPECT_EQ(word(r.evxx, pair_word::bottom(p)), 0.0) << p;
        EXPECT_EQ(word(r.evxx, pair_word::top(p)), 0.0) << p;
    }
    // Shear at the support: tau0 = Q / (b 0.875 d) in range 1, tau = 0.4 tau0, as,q.
    EXPECT_NEAR(word(r.evqs, evqs_word::at(1, evqs_word::tau0)), 0.693, 0.001);
    EXPECT_NEAR(word(r.evqs, evqs_word::at(1, evqs_word::tau)), 0.277, 0.001);
    EXPECT_NEAR(word(r.evqs, evqs_word::at(1, evqs_word::shear_reinforcement)), 3.46, 0.01);
    // The maxima over the combinations hold the same tau0 for point 1.
    EXPECT_NEAR(word(r.iag, iag_word::tau0_maxima + 1), 0.693, 0.001);
    // The combination's slots and the maxima over the combinations.
    EXPECT_EQ(word(r.asxx, asxx_word::mue1 + pair_word::first(6)), word(r.evxx, pair_word::bottom(6)));
    EXPECT_EQ(word(r.asxx, asxx_word::lext2 + pair_word::first(6)), word(r.evxx, pair_word::bottom(6)));
    EXPECT_NEAR(word(r.asxx, asxx_word::lext2 + pair_word::second(6)), 2.87, 0.01 * 2.87);
    EXPECT_EQ(word(r.iag, iag_word::further_maxima + pair_word::bottom(6)), word(r.evxx, pair_word::bottom(6)));
}

// Design option 0 or section shape 0 each skip the design. The bottom value seeded as 7.0 survives
// and the combination's slot stays 0.
TEST(ConcreteDesignStep, MembersThatAreNotDesignedKeepTheirStoredRecord) {
    struct Case {
        const char* what;
        std::int32_t design_option, section_shape;
    };
    const Case cases[] = {{"design switched off", 0, 1}, {"no concrete section", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemberRecord in = concrete_beam();
        word(in.indn, indn_word::design_option) = c.design_option;
        word(in.INDA, inda_word::section_shape) = c.section_shape;
        word(in.evxx, pair_word::bottom(6)) = 7.0;
        ConcretePass pass(in);
        stbem(pass);
        const MemberRecord r = ConcretePass::record();
        EXPECT_EQ(word(r.evxx, pair_word::bottom(6)), 7.0);
        EXPECT_EQ(word(r.asxx, asxx_word::lext2 + pair_word::first(6)), 0.0);
    }
}

// Options of 0.1 instead of 1.1 turn off shear and crack control. The words seeded with 9.0 show
// which ones the bending design still clears.
TEST(ConcreteDesignStep, WithoutOptionsOnlyBendingIsDesignedAndTheOtherWordsStay) {
    MemberRecord in = concrete_beam();
    set_real_word(in.indn, indn_word::shear_option, 0.1f);
    set_real_word(in.indn, indn_word::crack_option, 0.1f);
    for (double& v : in.evri) v = 9.0;
    for (double& v : in.evqs) v = 9.0;
    ConcretePass pass(in);
    stbem(pass);
    const MemberRecord r = ConcretePass::record();
    EXPECT_NEAR(word(r.evxx, pair_word::bottom(6)), 12.69, 0.005 * 12.69);
    for (std::int32_t p = 1; p <= pair_word::design_points; ++p) {
        SCOPED_TRACE(p);
        // Per point the crack words 3, 4 and the shear words 3 to 5 are cleared.
        EXPECT_EQ(word(r.evri, evri_word::at(p, evri_word::tension_zone)), 9.0);
        EXPECT_EQ(word(r.evri, evri_word::at(p, evri_word::bottom_reinforcement)), 0.0);
        EXPECT_EQ(word(r.evqs, evqs_word::at(p, evqs_word::zeta)), 9.0);
        EXPECT_EQ(word(r.evqs, evqs_word::at(p, evqs_word::shear_reinforcement)), 0.0);
    }
}

// Seeds the stored shear maximum of point 1 and scales the support shear. A factor of 30 gives
// 3000 kN, whose design fails and is recorded as -1.
TEST(ConcreteDesignStep, ShearExtremeTakesFailuresAlwaysAndPositiveValuesOnlyAboveASmallerOne) {
    struct Case {
        const char* what;
        double stored, shear_factor;  // Q at the support in units of 100 kN
        double kept;                  // -2: as,q of this design (3.46)
    };
    const Case cases[] = {
        {"a smaller positive value is raised", 1.0, 1.0, 3.46},  {"a larger positive value stays", 5.0, 1.0, 5.0},
        {"0 stays under a positive result", 0.0, 1.0, 0.0},      {"a failed design stays", -1.0, 1.0, -1.0},
        {"a failed design replaces any value", 5.0, 30.0, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemberRecord in = concrete_beam();
        word(in.PKTQ, point_word::start) *= c.shear_factor;
        word(in.iag, iag_word::shear_maxima + 1) = c.stored;
        ConcretePass pass(in);
        stbem(pass);
        EXPECT_NEAR(word(ConcretePass::record().iag, iag_word::shear_maxima + 1), c.kept, 0.01);
    }
}

TEST(ConcreteDesignStep, AnUnsettledBendingDesignKeepsItsMarkerInTheMaximaAndIsWarned) {
    // A compression far beyond the section's capacity: the symmetric design cannot settle.
    MemberRecord in = concrete_beam();
    // N = -200000 kN at every slot up to the field extreme, so the design fails at every design
    // point.
    for (std::int32_t s = 1; s <= point_word::field_extreme; ++s) word(in.PKTN, s) = -200000.0;
    set_real_word(in.indn, indn_word::shear_option, 0.1f);
    set_real_word(in.indn, indn_word::crack_option, 0.1f);
    ConcretePass pass(in);
    stbem(pass);
    const MemberRecord r = ConcretePass::record();
    // The value that the unsettled design writes in place of a reinforcement.
    const double marker = 1.0e10;
    std::string expected;
    for (std::int32_t p = 1; p <= pair_word::design_points; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(word(r.evxx, pair_word::bottom(p)), marker);
        EXPECT_EQ(word(r.evxx, pair_word::top(p)), marker);
        EXPECT_EQ(word(r.asxx, asxx_word::lext1 + pair_word::first(p)), marker);
        EXPECT_EQ(word(r.asxx, asxx_word::lext2 + pair_word::first(p)), marker);
        EXPECT_EQ(word(r.iag, iag_word::further_maxima + pair_word::bottom(p)), marker);
        // "#NO" 3I7: the number, the member (5, from the row table) and the point.
        expected += "#NO  -1056      5" + std::string(p < 10 ? "      " : "     ") + std::to_string(p) + "\n";
    }
    EXPECT_EQ(pass.messages(), expected);
    // Each design point raises exactly one warning.
    EXPECT_EQ(run::base::warning_count(), pair_word::design_points);
}

}  // namespace
}  // namespace calc::analysis
