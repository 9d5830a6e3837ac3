// The steel checks of a beam point: stresses, utilisations, relaxations, plastic interaction,
// b/t limits and their lines, row by row as the evaluation asks for them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "calc/checks/steel_checks.h"
#include "calc/sections/entry.h"
#include "common/entry.h"
#include "tests/calc/checks/member_check_support.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace calc::checks;
using member_check::Record;
using member_check::utf8;
namespace v = steel_value;

// Index of the HEB 200 record in the profile table that SetUp installs; heb200() gives it as its
// profile.
constexpr std::int32_t kHeb200 = 23;  // its record in the fixture profile table
// Partial safety factor for most rows: with 240 MN/m^2 it gives sigma_R,d = 240 / 1.1 = 218.2 and
// tau_R,d = 218.2 / sqrt(3) = 126.0, the divisors in the expected lines.
constexpr double kGammaM = 1.1;

// HEB 200 in S235 with its plastic values as the conversion writes them (m units, the fifth the
// record's yield strength in kN/m^2, the sixth W top in cm^3).
Record heb200() {
    Record r;
    r.material(kSteelMaterial).grade(0).profile(kHeb200).type(0).name("+   HEB200");
    // In order: area 78.08 cm^2, then h 0.185 m and s 0.009 m as the description prints them, then
    // plastic modulus 642.5 cm^3, followed by the two values the comment above names.
    r.reals(design_section::interaction_values, {78.08e-4, 0.185, 0.009, 642.5e-6, 240000, 569.6});
    return r;
}

// Switches: plastic check, b/t check, stress bits, relaxation bits.
Record& switches(Record& r, double plastic, double plates, double stresses, double relaxations) {
    // The four switches are written as consecutive reals starting at plastic_or_normal;
    // steel_check_flags reads them truncated towards zero, as a case in SwitchesFollowTheRecord
    // shows.
    return r.reals(design_section::plastic_or_normal, {plastic, plates, stresses, relaxations});
}

struct Row {
    SteelRowResult result;
    std::string lines;
};

// Evaluates one row with N and Q in kN and M in kNm, and returns its result together with its text
// lines passed through utf8 for comparison. sections is only needed for user sections read from a
// section file.
Row check(const Record& r, double n, double q, double m, std::int32_t group = 0, double gamma_m = kGammaM,
          common::LineReader* sections = nullptr) {
    Row row;
    std::string text;
    row.result = evaluate_steel_row(SteelRowInput{n, q, m, gamma_m, group}, r, sections, &text);
    row.lines = utf8(text);
    return row;
}

class SteelChecks : public ::testing::Test {
protected:
    // Installs the fixture profile table so that records naming kHeb200 or another profile resolve
    // before any check runs.
    void SetUp() override { member_check::use_fixture_profiles(); }
};

TEST_F(SteelChecks, GeneralSectionTakesAreaAndModuliFromTheRecord) {
    Record r;
    // Type -1 is a general section whose dimensions are A = 0.005 m^2 and the two moduli 0.0004
    // m^3. With N = 50 and M = 12, N/A = 10 MN/m^2 and M/W = 30, so the upper edge gets 10 - 30 =
    // -20 and the lower edge 10 + 30 = 40.
    r.material(kSteelMaterial).grade(0).type(-1).dimensions({0.005, 0.0, 0.0004, 0.0004});
    const Row row = check(r, 50, 0, 12);
    // The record's values are 4-byte reals.
    EXPECT_NEAR(row.result.values[v::upper], -20.0, 1e-5);
    EXPECT_NEAR(row.result.values[v::lower], 40.0, 1e-5);
    // Only sigma is checked here: 40 against 240 / 1.1 = 218.2.
    EXPECT_NEAR(row.result.values[v::utilisation], 40.0 / (240.0 / 1.1), 1e-7);
    EXPECT_EQ(row.result.word, 0x2100u);
    EXPECT_EQ(row.lines,
              "   Schnittgrößen:  N = 50.00 kN,  Q = 0.00 kN,  M = 12.00 kNm\n"
              "   Spannungen (elast.):  ╠╬\\o╬r = -20.00 MN/m╬/2╬r,  ╠╬\\u╬r = 40.00 MN/m╬/2╬r,  "
              "╠/╠╬\\R,d╬r = 40.0/218.2 = 0.183\n");
}

TEST_F(SteelChecks, Heb200ElasticRowChecksStressesAndPlates) {
    Record r = heb200();
    switches(r, 0, 1, 7, 0);
    // N/A = -500 / 78.08 cm^2 = -64.04 MN/m^2 and M/W_top = 80 / 569.6 cm^3 = 140.45, which gives
    // -204.49 at the upper edge and 76.41 at the lower edge.
    const Row row = check(r, -500, 100, 80);
    const SteelValues& x = row.result.values;
    EXPECT_NEAR(x[v::upper], -204.49, 0.005);
    EXPECT_NEAR(x[v::lower], 76.41, 0.005);
    EXPECT_NEAR(x[v::tau], 62.60, 0.005);
    // The utilisation is the largest of the three ratios printed below: sigma 0.937, tau 0.497 and
    // sigma_v 216.07 / 218.2 = 0.990.
    EXPECT_NEAR(x[v::utilisation], 0.990, 0.0005);
    EXPECT_NEAR(x[v::extreme], 204.49, 0.005);
    EXPECT_NEAR(x[v::governing], 216.07, 0.005);
    EXPECT_NEAR(x[v::comparison], 216.07, 0.005);
    EXPECT_NEAR(x[v::elastic_utilisation], 0.990, 0.0005);
    EXPECT_NEAR(x[v::internal_plates], 0.1766, 0.00005);
    EXPECT_NEAR(x[v::outstands], 0.4202, 0.00005);
    // No plastic check is on, so there is no limit moment.
    EXPECT_EQ(x[v::limit_moment], 0.0);
    EXPECT_EQ(row.result.word, 0x0100u | 0x0200 | 0x0400 | 0x0800 | 0x1000 | 0x2000);
    EXPECT_EQ(row.lines,
              "   Schnittgrößen:  N = -500.00 kN,  Q = 100.00 kN,  M = 80.00 kNm\n"
              "   Normalspannungen (elast.):  ╠╬\\max╬r = 76.41 MN/m╬/2╬r,  ╠╬\\min╬r = -204.49 MN/m╬/2╬r\n"
              "   extr. Spannungen (elast.):  ╠ = 204.49 MN/m╬/2╬r,  Í = 62.60 MN/m╬/2╬r,  ╠╬\\v╬r = 216.07 MN/m╬/2╬r\n"
              "   ╠/╠╬\\R,d╬r = 204.5/218.2 = 0.937,  Í/Í╬\\R,d╬r = 62.6/126.0 = 0.497,  "
              "╠╬\\v╬r/╠╬\\vR,d╬r = 216.1/218.2 = 0.990\n"
              "   Grenzwerte b/t (DIN 18800, Tab. 12-14):  b/t╬\\o-o╬r = 0.177,  b/t╬\\--o╬r = 0.420\n");
}

TEST_F(SteelChecks, Heb200PlasticRowUsesTheInteractionOrFallsBackToTheElasticChecks) {
    Record r = heb200();
    r.condition(1);
    switches(r, 1, 1, 0, 0);
    // Condition 1 selects interaction condition 1, which the heading and description name. The
    // stress switches are off, yet the b/t limits are still listed.
    const Row plastic = check(r, -500, 100, 80);
    EXPECT_NE(plastic.lines.find("   Ausnutzung aus Interaktion:  M╬\\gr╬r = 101.88 kNm  ê  U╬\\╠╬r = 0.785\n"),
              std::string::npos)
        << plastic.lines;
    EXPECT_NE(plastic.lines.find("Tab. 12-14"), std::string::npos);
    EXPECT_NEAR(plastic.result.values[v::utilisation], 0.7852, 0.00005);
    EXPECT_NEAR(plastic.result.values[v::elastic_utilisation], 0.7852, 0.00005);
    EXPECT_NEAR(plastic.result.values[v::limit_moment], 101.88, 0.005);
    EXPECT_EQ(plastic.result.values[v::governing], 0.0);
    EXPECT_EQ(plastic.result.word & 0x4800u, 0x4800u);

    // Doubling Q raises Q / Q_pl to 0.95, beyond the 0.90 the interaction allows. The row then
    // falls back to the elastic checks, so governing gets a value where the plastic row left it at
    // 0.
    const Row failed = check(r, -500, 200, 80);
    EXPECT_NE(failed.lines.find("   ╬bFehler╬r in Interaktion:  Q / Q╬\\pl╬r = 0.95 > 0.90\n"), std::string::npos)
        << failed.lines;
    EXPECT_EQ(failed.result.word & steel_result::interaction_failed, steel_result::interaction_failed);
    EXPECT_EQ(failed.result.word & 0x4000u, 0u);
    // Every relaxation but El. 750, which needs the profile's modulus.
    EXPECT_NE(failed.lines.find("╠/╠╬\\R,d╬r = "), std::string::npos);
    EXPECT_NE(failed.lines.find("Í/Í╬\\R,d╬r = "), std::string::npos);
    EXPECT_EQ(failed.lines.find("(El. 750)"), std::string::npos);
    EXPECT_GT(failed.result.values[v::governing], 0.0);
}

TEST_F(SteelChecks, InteractionTakesTheYieldStrengthOfTheThickestPlate) {
    // A welded I 60/30 with 3 cm web and 5 cm flanges: t_max 50 mm gives 215 MN/m^2, while the
    // record carries the 240 of thin plates.
    Record r;
    r.material(kSteelMaterial).grade(0).type(1).condition(1).dimensions({60, 30, 3, 5});
    r.reals(design_section::interaction_values, {0.045, 0.55, 0.03, 0.010125, 240000, 0});
    switches(r, 1, 0, 0, 0);
    const Row row = check(r, -1000, 300, 800);
    // The expected result comes from the section library with the design strength 215 / 1.1 in the
    // fifth slot; note that its argument order is N, M, Q.
    const std::array<double, 6> thick{0.045, 0.55, 0.03, 0.010125, 215000 / kGammaM, 0};
    const calc::sections::InteractionResult expected = calc::sections::eval_steel_section(-1000, 800, 300, thick, 1);
    ASSERT_EQ(expected.code, calc::sections::interaction_computed);
    EXPECT_NEAR(row.result.values[v::utilisation], expected.ratio, 1e-6);
    EXPECT_NEAR(row.result.values[v::limit_moment], std::abs(expected.reduced_moment), 1e-4);

    const std::string heading = utf8(steel_check_heading(r, kGammaM, nullptr));
    // 215 / 1.1 = 195.5 appears as sigma_S,d, while the material line keeps the characteristic
    // 215.
    EXPECT_NE(heading.find("╗╬\\S,d╬r = 195.5 MN/m╬/2╬r"), std::string::npos) << heading;
    const std::string material = utf8(steel_material_description(r, nullptr));
    EXPECT_NE(material.find("t╬\\max╬r = 50 mm,  f╬\\y,k╬r = 215 MN/m╬/2╬r"), std::string::npos) << material;
    EXPECT_NE(material.find(",  ╗╬\\S╬r = 215.0 MN/m╬/2╬r\n"), std::string::npos) << material;
}

TEST_F(SteelChecks, SwitchesFollowTheRecord) {
    struct Case {
        const char* what;
        std::int32_t type, profile, condition;
        const char* name;
        double plastic, plates, stresses, relaxations;
        SteelCheckFlags flags;
    };
    // Reading the expected words: stress bits 1, 2 and 4 give 0x0004, 0x0008 and 0x0010, and the
    // b/t switch gives 0x1000. A general section keeps only 0x0004 and drops b/t. Any relaxation
    // adds the stress checks and 0x0300. 0x0080 stays on records named like IPE200, w200 or HEB200
    // but not on U profiles or typed sections. Plastic with condition 1 keeps only 0x0001 and b/t.
    const Case cases[] = {
        {"general section: sigma only", -1, 0, 0, "    ", 0, 1, 7, 7, 0x0004},
        {"general section without the sigma bit", -1, 0, 0, "    ", 0, 0, 6, 0, 0x0000},
        {"stress bits and b/t", 1, 0, 0, "    ", 0, 1, 7, 0, 0x101C},
        {"switches as integers towards zero", 1, 0, 0, "    ", 0.9, 0.4, 3.7, 0, 0x000C},
        {"El. 747 alone adds the stress checks", 1, 0, 0, "    ", 0, 0, 0, 1, 0x033C},
        {"El. 750 kept on an I profile", 0, 5, 0, "+   IPE200", 0, 0, 0, 4, 0x039C},
        {"El. 750 kept on a lower-case w name", 0, 5, 0, "+   w200", 0, 0, 0, 4, 0x039C},
        {"El. 750 dropped on a U profile", 0, 5, 0, "+   UPE200", 0, 0, 0, 4, 0x031C},
        {"El. 750 dropped on a typed section", 1, 0, 0, "    HEB", 0, 0, 0, 4, 0x031C},
        {"plastic check replaces the elastic ones", 0, 5, 1, "+   HEB200", 1, 1, 7, 7, 0x1001},
        {"plastic check with condition 0: every relaxation", 0, 5, 0, "+   HEB200", 1, 0, 0, 0, 0x03FC},
        {"plastic check with condition 6 on a U profile", 0, 5, 6, "+   U200", 1, 0, 0, 0, 0x037C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record r;
        r.material(kSteelMaterial).type(c.type).profile(c.profile).condition(c.condition).name(c.name);
        switches(r, c.plastic, c.plates, c.stresses, c.relaxations);
        EXPECT_EQ(steel_check_flags(r), c.flags);
    }
}

// A solid 16 x 8 cm bar (t_max 80 mm: 215 MN/m^2) under pure tension, so that the normal stress
// is exact: N = 2201.6 kN gives 172 = 0.8 x 215 MN/m^2 with gamma_M 1.
Record bar(double relaxations) {
    // Type 12 with 16 and 8 cm gives A = 128 cm^2, so N/A is exact: 1000 kN gives 78.1 and 2208 kN
    // gives 172.5 MN/m^2.
    Record r;
    r.material(kSteelMaterial).grade(0).type(12).dimensions({16, 8});
    switches(r, 0, 0, 7, relaxations);
    return r;
}

TEST_F(SteelChecks, RelaxationsChangeTheComparisonStressCheck) {
    struct Case {
        const char* what;
        Record record;
        double n, q, m, gamma_m;
        const char* line;  // the utilisation line
    };
    // With gamma_M 1, tau_R,d = 215 / sqrt(3) = 124.1, and El. 749 raises sigma_vR,d to 1.1 x 215
    // = 236.5. For Q = 600, tau = 1.5 Q / A = 1.5 x 600 / 128 cm^2 = 70.3, and sigma_v =
    // sqrt(172^2 + 3 x 70.3^2) = 210.7.
    const Case cases[] = {
        {"El. 747 with sigma at most half the strength omits sigma_v", bar(1), 1000, 0, 0, 1.0,
         "   ╠/╠╬\\R,d╬r = 78.1/215.0 = 0.363,  Í/Í╬\\R,d╬r = 0.0/124.1 = 0.000  (El. 747)\n"},
        {"El. 749 at exactly 0.8 sigma_R,d raises sigma_vR,d by a tenth", bar(2), 2201.6, 0, 0, 1.0,
         "   ╠/╠╬\\R,d╬r = 172.0/215.0 = 0.800,  Í/Í╬\\R,d╬r = 0.0/124.1 = 0.000,  "
         "╠╬\\v╬r/╠╬\\vR,d╬r = 172.0/236.5 = 0.727  (El. 749)\n"},
        {"El. 749 above 0.8 sigma_R,d keeps sigma_R,d", bar(2), 2208, 0, 0, 1.0,
         "   ╠/╠╬\\R,d╬r = 172.5/215.0 = 0.802,  Í/Í╬\\R,d╬r = 0.0/124.1 = 0.000,  "
         "╠╬\\v╬r/╠╬\\vR,d╬r = 172.5/215.0 = 0.802\n"},
        {"El. 747 and 749 with sigma and tau above half their strengths: El. 749 applies", bar(3), 2201.6, 600, 0, 1.0,
         "   ╠/╠╬\\R,d╬r = 172.0/215.0 = 0.800,  Í/Í╬\\R,d╬r = 70.3/124.1 = 0.566,  "
         "╠╬\\v╬r/╠╬\\vR,d╬r = 210.7/236.5 = 0.891  (El. 749)\n"},
        {"El. 747 with tau at most half its strength omits sigma_v", bar(3), 2201.6, 0, 0, 1.0,
         "   ╠/╠╬\\R,d╬r = 172.0/215.0 = 0.800,  Í/Í╬\\R,d╬r = 0.0/124.1 = 0.000  (El. 747)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Row row = check(c.record, c.n, c.q, c.m, 0, c.gamma_m);
        // Searching back from before the final newline finds the end of the line before the last
        // one, so the substring is the last line, the utilisation line.
        const std::size_t last = row.lines.rfind('\n', row.lines.size() - 2);
        EXPECT_EQ(row.lines.substr(last + 1), c.line);
    }
}

TEST_F(SteelChecks, El750ReplacesAnElasticOverloadOnRolledIProfiles) {
    Record r = heb200();
    switches(r, 0, 1, 0, 4);
    // The modulus for El. 750 is its own record value; here it is the plastic modulus, 642.5 cm^3.
    r.reals(design_section::el750_modulus, {642.5e-6});
    const Row row = check(r, 0, 0, 130.5);
    // sigma 229.1 (1.05 sigma_R,d) against 130.5 / 642.5 cm^3 = 203.1 MN/m^2.
    EXPECT_NEAR(row.result.values[v::elastic_utilisation], 203.11 / (240 / 1.1), 0.0005);
    EXPECT_NE(row.lines.find("(El. 750)\n"), std::string::npos) << row.lines;
    // With El. 750 applied, the b/t limits are cited from Tab. 15 instead of Tab. 12-14.
    EXPECT_NE(row.lines.find("Tab. 15):"), std::string::npos);

    Record without = heb200();
    switches(without, 0, 1, 0, 4);  // no modulus: El. 750 is not available
    const Row elastic = check(without, 0, 0, 130.5);
    // Without the modulus the elastic overload stays: 229.1 / 218.2 = 1.05.
    EXPECT_NEAR(elastic.result.values[v::elastic_utilisation], 1.05, 0.0005);
    EXPECT_EQ(elastic.lines.find("(El. 750)"), std::string::npos);
    EXPECT_NE(elastic.lines.find("Tab. 12-14):"), std::string::npos);
}

TEST_F(SteelChecks, EdgeStressesFollowTheSignOfTheMoment) {
    Record r = heb200();
    switches(r, 0, 0, 1, 0);
    // Both edges use the same modulus, so reversing the moment swaps the edge stresses: N/A is
    // shared and only M/W changes sign.
    const Row sagging = check(r, -200, 0, 40);
    EXPECT_GE(sagging.result.values[v::lower], sagging.result.values[v::upper]);
    const Row hogging = check(r, -200, 0, -40);
    EXPECT_GE(hogging.result.values[v::upper], hogging.result.values[v::lower]);
    EXPECT_NEAR(hogging.result.values[v::upper], sagging.result.values[v::lower], 1e-9);
}

TEST_F(SteelChecks, PointWithOnlyTheBtCheckListsItsRatiosWithoutAComma) {
    Record r = heb200();
    switches(r, 0, 1, 0, 0);
    const Row row = check(r, -500, 100, 80);
    // With only b/t on, the utilisation bit stays clear. The utilisation value still carries the
    // larger b/t ratio, 0.4202, and the summary lists the b/t ratios without a U_sigma before
    // them.
    EXPECT_EQ(row.result.word & steel_result::utilisation, 0u);
    EXPECT_NEAR(row.result.values[v::utilisation], 0.4202, 0.00005);
    const std::string text = utf8(steel_summary_text(row.result.values.data(), row.result.word));
    EXPECT_NE(text.find("   Ausnutzungen:  grenz(b/t)╬\\o-o╬r = 0.177,  grenz(b/t)╬\\--o╬r = 0.420\n"),
              std::string::npos)
        << text;

    Record full = heb200();
    switches(full, 0, 1, 7, 0);
    const Row both = check(full, -500, 100, 80);
    const std::string summary = utf8(steel_summary_text(both.result.values.data(), both.result.word));
    EXPECT_EQ(summary,
              "   Spannungen (elast.):  ╠ = 204.49 MN/m╬/2╬r,  Í = 62.60 MN/m╬/2╬r,  ╠╬\\v╬r = 216.07 MN/m╬/2╬r\n"
              "   Ausnutzungen:  U╬\\╠╬r = 0.990,  grenz(b/t)╬\\o-o╬r = 0.177,  grenz(b/t)╬\\--o╬r = 0.420\n"
              "   Max. Ausnutzung:  U = 0.990  ¾  1   ê   ╬bNachweis erfüllt╬r\n");
}

TEST_F(SteelChecks, PolygonUserSectionGivesRowsThatAreNotDeterminable) {
    auto file = common::TextFile::open(testsupport::fixtures_dir() / "usersections" / "TESTQUER.EIN");
    ASSERT_NE(file, nullptr);
    Record r;
    // A user section named by its key in the section file. For this fixture section the row yields
    // -1 in every value, sets marks in the word and prints only the forces line.
    r.material(kSteelMaterial).grade(0).type(kUserSectionType).name("    #Q000002");
    switches(r, 0, 1, 7, 0);
    const Row row = check(r, -500, 100, 80, 0, kGammaM, &file->lines());
    for (const double x : row.result.values) EXPECT_EQ(x, -1.0);
    EXPECT_EQ(row.result.word, 0x8000u | 0x10000000u | 0x02000000u);
    EXPECT_EQ(row.lines, "   Schnittgrößen:  N = -500.00 kN,  Q = 100.00 kN,  M = 80.00 kNm\n");

    // The summary keeps the mark whatever later rows give.
    SteelValues summary{};
    SteelValues good{};
    good[v::utilisation] = 0.5;
    // Row 0 starts the summary from its values and reports 0x100. A later row of -1 replaces the
    // comparison value, and a still later row with 0.9 does not overwrite that mark.
    EXPECT_EQ(store_steel_result(0, good.data(), summary.data()), 0x100u);
    EXPECT_EQ(summary[v::comparison], 0.5);
    store_steel_result(1, row.result.values.data(), summary.data());
    good[v::utilisation] = 0.9;
    store_steel_result(1, good.data(), summary.data());
    EXPECT_EQ(summary[v::comparison], -1.0);
    EXPECT_EQ(utf8(steel_summary_table(summary.data())), "  Max. Ausnutzung nicht ermittelbar !\n");

    const std::string material = utf8(steel_material_description(r, &file->lines()));
    // For this user section t_max prints as 0 mm, while f_y,k stays the record's 240 MN/m^2.
    EXPECT_EQ(material, "   Material:  Stahl S235JR (St37-2),  t╬\\max╬r = 0 mm,  f╬\\y,k╬r = 240 MN/m╬/2╬r\n");
}

TEST_F(SteelChecks, HeadingAndDescriptionNameChecksSectionAndInteraction) {
    Record elastic = heb200();
    switches(elastic, 0, 0, 7, 3);
    // Relaxation switch 3 names both El. 747 and El. 749, and b/t switch 0 gives the line saying
    // there are no limits. The 15 mm t_max comes from the profile table.
    EXPECT_EQ(utf8(steel_check_heading(elastic, kGammaM, nullptr)),
              "   Elastischer Nachweis (El. 747):  └╬\\M╬r = 1.10,  Ausnutzung aus ╠, Í, ╠╬\\v╬r\n"
              "   Örtlich begrenzte Plastizierung nach El. 747, El. 749\n"
              "   keine Grenzwerte grenz (b/t)\n");
    EXPECT_EQ(utf8(steel_material_description(elastic, nullptr)),
              "   Material:  Stahl S235JR (St37-2),  t╬\\max╬r = 15 mm,  f╬\\y,k╬r = 240 MN/m╬/2╬r\n"
              "   Profil HEB200, Biegung um die y-Achse\n");

    Record plastic = heb200();
    plastic.condition(1);
    switches(plastic, 1, 1, 0, 0);
    // sigma_S,d = 240 / 1.1 = 218.2. The description adds interaction condition 1 and prints the
    // interaction values in cm units, so 78.08 cm^2 rounds to 78.1.
    EXPECT_EQ(utf8(steel_check_heading(plastic, kGammaM, nullptr)),
              "   Plastischer Nachweis (El. 757):  Interaktion 1,  └╬\\M╬r = 1.10,  ╗╬\\S,d╬r = 218.2 MN/m╬/2╬r\n"
              "   Grenzwerte grenz (b/t)\n");
    EXPECT_EQ(utf8(steel_material_description(plastic, nullptr)),
              "   Material:  Stahl S235JR (St37-2),  t╬\\max╬r = 15 mm,  f╬\\y,k╬r = 240 MN/m╬/2╬r\n"
              "   Profil HEB200, Biegung um die y-Achse\n"
              "   Interaktionsbedingung 1:  Biegung um y-Achse - doppeltsymmetrische I-Profile\n"
              "   Interaktionswerte:  A = 78.1 cm╬/2╬r,  h = 18.5 cm,  s = 0.9 cm,  W╬\\pl╬r = 642.5 cm╬/3╬r,  "
              "╗╬\\S╬r = 240.0 MN/m╬/2╬r\n");

    Record typed;
    // The record's dimensions 30, 15, 1, 1.5 are h, b, s, t but print in the order h, s, b, t;
    // type 4 prints as Typ 2.
    typed.material(kSteelMaterial).grade(4).type(4).dimensions({30, 15, 1, 1.5});
    EXPECT_EQ(utf8(steel_section_lines(typed, nullptr)),
              "   Querschnitts-Typ 2:  h = 30.0 cm,  s = 1.0 cm,  b = 15.0 cm,  t = 1.5 cm\n");
    Record general;
    general.material(kSteelMaterial).type(-1).dimensions({0.005, 0.0, 0.0004, -0.0003});
    // The lower modulus prints without its sign: -0.0003 m^3 shows as 300 cm^3, and the area 0.005
    // m^2 as 50 cm^2.
    EXPECT_EQ(utf8(steel_section_lines(general, nullptr)),
              "   Allgemeiner Querschnitt:  A = 50.0 cm╬/2╬r,  W╬\\o╬r = 400.0 cm╬/3╬r,  W╬\\u╬r = 300.0 cm╬/3╬r\n");
}

}  // namespace
