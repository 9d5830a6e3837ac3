// The timber checks of a beam point: allowable stresses by class and moisture, the stresses of
// a row against them, and their lines.
#include <gtest/gtest.h>

#include <string>

#include "calc/checks/timber_checks.h"
#include "tests/calc/checks/member_check_support.h"

namespace {

using namespace calc::checks;
using member_check::Record;
using member_check::utf8;
namespace tv = timber_value;

// Section form codes passed as the record's type; other tests also use -1, 99 and -99.
constexpr std::int32_t kRectangle = 1, kTBeam = 2;

// The two reals under plastic_or_normal act as switches: with shear 0 no shear check is printed,
// and with both 0 only the stress line remains.
Record timber(std::int32_t timber_class, std::int32_t moisture, std::int32_t form, std::initializer_list<double> dims,
              double normal = 1, double shear = 1) {
    Record r;
    r.material(kTimberMaterial).grade(timber_class).moisture(moisture).type(form).dimensions(dims);
    r.reals(design_section::plastic_or_normal, {normal, shear});
    return r;
}

struct TimberRow {
    TimberRowResult result;
    std::string lines;
};

// Captures the printed lines of one check and converts them to UTF-8 for comparison with the
// literals.
TimberRow timber_check(const Record& r, double n, double q, double m, double factor = 1.0) {
    TimberRow row;
    std::string text;
    row.result = print_timber_check(n, q, m, r, factor, &text);
    row.lines = utf8(text);
    return row;
}

// The last line of a row's lines.
std::string last_line(const std::string& lines) {
    // The lines end with '\n', so the search starts before that final newline and finds the one
    // ahead of the last line. If there is none, npos + 1 wraps to 0 and the whole string is
    // returned.
    const std::size_t end = lines.size() - 1;
    return lines.substr(lines.rfind('\n', end - 1) + 1);
}

// Worked numbers for 12 x 24 cm: A = 288 cm², W = 1152 cm³. N gives -40/288 = -1.389 MN/m² and M
// gives 700/1152 = 6.076 MN/m², so upper = -7.47 and lower = 4.69. Shear is 14/192 = 0.73.
// Compression is 1.389 + 6.076 · 8.5/10 = 6.55. Utilisation is the larger of 6.55/8.5 = 0.771 and
// 0.73/0.9 = 0.810.
TEST(TimberChecks, RectangleChecksCompressionWithBendingAndShear) {
    const TimberRow row = timber_check(timber(1, 0, kRectangle, {12, 24}), -40, 14, 7);
    EXPECT_NEAR(row.result.values[tv::upper], -7.47, 0.005);
    EXPECT_NEAR(row.result.values[tv::lower], 4.69, 0.005);
    EXPECT_NEAR(row.result.values[tv::tau], 0.73, 0.005);
    EXPECT_NEAR(row.result.values[tv::utilisation], 0.810, 0.0005);
    EXPECT_NEAR(row.result.values[tv::extreme], 7.47, 0.005);
    EXPECT_NEAR(row.result.values[tv::compression], 6.55, 0.005);
    EXPECT_EQ(row.result.values[tv::tension], 0.0);
    EXPECT_EQ(row.result.word, timber_result::checked | timber_result::shear_area);
    EXPECT_EQ(row.lines,
              "   Schnittgrößen:  N = -40.00 kN,  Q = 14.00 kN,  M = 7.00 kNm\n"
              "   Spannungen:  ╠╬\\o╬r = -7.47 MN/m╬/2╬r,  ╠╬\\u╬r = 4.69 MN/m╬/2╬r,  Í╬\\Q╬r = 0.73 MN/m╬/2╬r\n"
              "   ╠╬\\D╬r/zul ╠╬\\D╬r = 6.55/8.50 = 0.771,  Í╬\\Q╬r/zul Í╬\\Q╬r = 0.73/0.90 = 0.810\n");
    // Here the U printed in the summary table comes from the seventh of the seven values.
    EXPECT_EQ(utf8(timber_summary_table(std::array<double, 7>{0, 0, 0, 0, 0, 0, 0.810}.data())),
              "  Max. Ausnutzung:  U = 0.810  ¾  1   ê   ╬bNachweis erfüllt╬r\n");
}

// Moisture class 1 scales the allowables by 5/6 (8.5 becomes 7.08, 0.9 becomes 0.75). Tension
// alone gives 0.694 + 6.076 · 7/10 = 4.95. Only an N of exactly 0 checks both sides, while ±0.5 kN
// selects one. An allowable of 0 still prints a ratio.
TEST(TimberChecks, MoistureAndNormalForceChooseTheChecks) {
    struct Case {
        const char* what;
        Record record;
        double n, q, m;
        const char* line;
    };
    const Case cases[] = {
        {"moisture class 1 reduces by 5/6", timber(1, 1, kRectangle, {12, 24}), -40, 14, 7,
         "   ╠╬\\D╬r/zul ╠╬\\D╬r = 6.55/7.08 = 0.925,  Í╬\\Q╬r/zul Í╬\\Q╬r = 0.73/0.75 = 0.972\n"},
        {"tension only", timber(1, 0, kRectangle, {12, 24}, 1, 0), 20, 14, 7,
         "   ╠╬\\Z╬r/zul ╠╬\\Z╬r = 4.95/7.00 = 0.707\n"},
        {"N = 0 checks tension and compression", timber(1, 0, kRectangle, {12, 24}, 1, 0), 0, 0, 7,
         "   ╠╬\\Z╬r/zul ╠╬\\Z╬r = 4.25/7.00 = 0.608,  ╠╬\\D╬r/zul ╠╬\\D╬r = 5.16/8.50 = 0.608\n"},
        {"N = 0.5 kN checks tension only", timber(1, 0, kRectangle, {12, 24}, 1, 0), 0.5, 0, 7,
         "   ╠╬\\Z╬r/zul ╠╬\\Z╬r = 4.27/7.00 = 0.610\n"},
        {"N = -0.5 kN checks compression only", timber(1, 0, kRectangle, {12, 24}, 1, 0), -0.5, 0, 7,
         "   ╠╬\\D╬r/zul ╠╬\\D╬r = 5.18/8.50 = 0.610\n"},
        {"NH S7 allows no tension", timber(0, 0, kRectangle, {12, 24}, 1, 0), 1, 0, 0,
         "   ╠╬\\Z╬r/zul ╠╬\\Z╬r = 0.03/0.00 = 34.722\n"},
        {"the factor scales every allowable stress", timber(1, 0, kRectangle, {12, 24}), -40, 14, 7,
         "   ╠╬\\D╬r/zul ╠╬\\D╬r = 6.55/4.25 = 1.542,  Í╬\\Q╬r/zul Í╬\\Q╬r = 0.73/0.45 = 1.620\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The factor is taken from the case name, so only the case whose name contains "factor"
        // runs at 0.5, halving 8.5 to 4.25.
        const double factor = std::string(c.what).find("factor") != std::string::npos ? 0.5 : 1.0;
        EXPECT_EQ(last_line(timber_check(c.record, c.n, c.q, c.m, factor).lines), c.line);
    }
}

// With both switches off, utilisation stays 0 and the word keeps only the shear_area bit.
TEST(TimberChecks, SwitchesOffGiveOnlyTheStressLine) {
    const TimberRow row = timber_check(timber(1, 0, kRectangle, {12, 24}, 0, 0), -40, 14, 7);
    EXPECT_EQ(row.result.values[tv::utilisation], 0.0);
    EXPECT_EQ(row.result.word, timber_result::shear_area);
    EXPECT_EQ(last_line(row.lines),
              "   Spannungen:  ╠╬\\o╬r = -7.47 MN/m╬/2╬r,  ╠╬\\u╬r = 4.69 MN/m╬/2╬r,  Í╬\\Q╬r = 0.73 MN/m╬/2╬r\n");
}

// The dimensions read as top width 60, web height 40, web width 20 and flange depth 10. So A = 60
// · 10 + 20 · 40 = 1400 cm² and d = 40 + 10 = 50 cm.
TEST(TimberChecks, TBeamTakesFlangeAndWebInTheirPlaces) {
    const Record beam = timber(8, 0, kTBeam, {60, 40, 20, 10});
    const TimberSectionValues s = timber_section_values(beam);
    EXPECT_NEAR(s.area, 1400.0, 1e-9);
    EXPECT_NEAR(s.w_top, 16901.2, 0.05);
    EXPECT_NEAR(s.w_bottom, 10612.4, 0.05);
    EXPECT_NEAR(s.shear_area, 691.0, 0.05);
    const TimberRow row = timber_check(beam, -30, 20, 50);
    EXPECT_NEAR(row.result.values[tv::upper], -3.17, 0.005);
    EXPECT_NEAR(row.result.values[tv::lower], 4.50, 0.005);
    EXPECT_NEAR(row.result.values[tv::tau], 0.29, 0.005);
    EXPECT_NEAR(row.result.values[tv::compression], 3.49, 0.005);
    EXPECT_NEAR(row.result.values[tv::utilisation], 0.317, 0.0005);
    EXPECT_EQ(utf8(timber_section_lines(beam)),
              "   Plattenbalken:  b = 20.0 cm,  d = 50.0 cm,  b╬\\o╬r = 60.0 cm,  d╬\\o╬r = 10.0 cm\n"
              "   Kennwerte: A = 1400.0 cm╬/2╬r,  W╬\\o╬r = 16901.2 cm╬/3╬r,  W╬\\u╬r = 10612.4 cm╬/3╬r,  "
              "A╬\\Q╬r = 691.0 cm╬/2╬r\n");
}

// Types -1, 99 and -99 take A, I, W top and W bottom directly, in m units. 0.03 m² gives 300 cm²
// and 0.0005 m³ gives 500 cm³. A W bottom of -0.0004 still yields 400, so its sign is not kept.
// Shear area stays 0.
TEST(TimberChecks, GeneralAndUserSectionsTakeTheirGivenValues) {
    // A, I, W top, W bottom in m units; a user section's record holds the same.
    for (const std::int32_t type : {-1, 99, -99}) {
        SCOPED_TRACE(type);
        const TimberSectionValues s = timber_section_values(timber(1, 0, type, {0.03, 0.0, 0.0005, -0.0004}));
        EXPECT_NEAR(s.area, 300.0, 1e-4);  // from 4-byte reals in m units
        EXPECT_NEAR(s.w_top, 500.0, 1e-4);
        EXPECT_NEAR(s.w_bottom, 400.0, 1e-4);
        EXPECT_EQ(s.shear_area, 0.0);
    }
    // N = -30 kN on 300 cm² is -1 MN/m². M = 2 kNm on 500 and 400 cm³ gives 4 and 5 MN/m², so the
    // expected values are the sums shown.
    const TimberRow row = timber_check(timber(1, 0, 99, {0.03, 0.0, 0.0005, 0.0004}), -30, 10, 2);
    EXPECT_NEAR(row.result.values[tv::upper], -1.0 - 4.0, 1e-5);
    EXPECT_NEAR(row.result.values[tv::lower], -1.0 + 5.0, 1e-5);
    EXPECT_EQ(row.result.word, timber_result::checked);  // no shear area, no shear check
    EXPECT_EQ(utf8(timber_section_lines(timber(1, 0, 99, {0.03, 0.0, 0.0005, 0.0004}))),
              "   Benutzerdefinierter Querschnitt aus Q7-SEKA\n"
              "   Kennwerte: A = 300.0 cm╬/2╬r,  W╬\\o╬r = 500.0 cm╬/3╬r,  W╬\\u╬r = 400.0 cm╬/3╬r\n");
}

// Moisture class 2 scales by 2/3 for every class shown here except 13. Class 12 with moisture
// class 7 keeps the dry values. Classes 15 and -1 return 0 (not known) with allowables of 0.001,
// yet class 15 is still scaled by 5/6 for moisture class 1.
TEST(TimberChecks, AllowableStressesByClassAndMoisture) {
    struct Case {
        std::int32_t timber_class, moisture;
        int known;
        double compression, tension, bending, shear;
    };
    const Case cases[] = {
        {1, 0, 1, 8.5, 7, 10, 0.9},
        {8, 2, 1, 11 * 2.0 / 3, 10.5 * 2.0 / 3, 14 * 2.0 / 3, 1.2 * 2.0 / 3},
        {13, 2, 1, 20, 15, 25, 2.0},                                          // LH Gr. C is never reduced
        {14, 2, 1, 20 * 2.0 / 3, 15 * 2.0 / 3, 25 * 2.0 / 3, 2.0 * 2.0 / 3},  // Kerto is
        {12, 7, 1, 13, 10, 17, 1.4},                                          // an unknown moisture class counts as dry
        {15, 1, 0, 0.001 * 5 / 6, 0.001 * 5 / 6, 0.001 * 5 / 6, 0.001 * 5 / 6},
        {-1, 0, 0, 0.001, 0.001, 0.001, 0.001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timber_class);
        TimberAllowableStresses a;
        EXPECT_EQ(timber_allowable_stress(c.timber_class, c.moisture, a), c.known);
        EXPECT_NEAR(a.compression, c.compression, 1e-12);
        EXPECT_NEAR(a.tension, c.tension, 1e-12);
        EXPECT_NEAR(a.bending, c.bending, 1e-12);
        EXPECT_NEAR(a.shear, c.shear, 1e-12);
    }
    EXPECT_EQ(timber_class_name(0), "NH S7");
    EXPECT_EQ(timber_class_name(15), "frei");
    EXPECT_EQ(moisture_class_name(1), "allseitig bewittert");
}

TEST(TimberChecks, HeadingAndDescriptionNameTheDesignedChecks) {
    EXPECT_EQ(utf8(timber_check_heading(timber(8, 1, kRectangle, {12, 24}), 1.0)),
              "   Bemessung für Zug/Druck/Biegung/Querkraft:  └╬\\M╬r = 1.00\n"
              "   Zulässige Spannungen:  zul ╠╬\\Z╬r = 8.8, zul ╠╬\\D╬r = 9.2, zul ╠╬\\B╬r = 11.7, zul Í╬\\Q╬r = 1.0 "
              "MN/m╬/2╬r\n");
    // Shear on a section without shear area is not designed.
    EXPECT_EQ(utf8(timber_check_heading(timber(1, 0, -1, {0.03, 0, 0.0005, 0.0004}), 1.0)),
              "   Bemessung für Zug/Druck/Biegung:  └╬\\M╬r = 1.00\n"
              "   Zulässige Spannungen:  zul ╠╬\\Z╬r = 7.0, zul ╠╬\\D╬r = 8.5, zul ╠╬\\B╬r = 10.0 MN/m╬/2╬r\n");
    // For the rectangle, the shear area of 192 cm² is two thirds of A = 288 cm².
    EXPECT_EQ(utf8(timber_material_description(timber(15, 2, kRectangle, {12, 24}))),
              "   Material:  Holz frei dauernd durchfeuchtet\n"
              "   Rechteck:  b = 12.0 cm,  d = 24.0 cm\n"
              "   Kennwerte: A = 288.0 cm╬/2╬r,  W╬\\o╬r = 1152.0 cm╬/3╬r,  W╬\\u╬r = 1152.0 cm╬/3╬r,  "
              "A╬\\Q╬r = 192.0 cm╬/2╬r\n");
}

// Storing utilisations 0.6 and then 0.4 must leave 0.6 in the summary. The first store also
// returns the word checked here.
TEST(TimberChecks, SummaryKeepsTheLargestUtilisation) {
    TimberValues summary{};
    TimberValues row{};
    row[tv::utilisation] = 0.6;
    EXPECT_EQ(store_timber_result(0, row.data(), summary.data()), 0x100000u);
    row[tv::utilisation] = 0.4;
    store_timber_result(1, row.data(), summary.data());
    EXPECT_EQ(summary[tv::tension], 0.6);
    // A tension of 0 is still printed, as 0.00, beside the compression and shear values.
    const TimberValues largest{0, 0, 0.73, 0.810, 7.47, 6.55, 0};
    EXPECT_EQ(utf8(timber_summary_text(largest.data(), timber_result::shear_area)),
              "   Spannungen:  ╠╬\\Z╬r = 0.00 MN/m╬/2╬r,  ╠╬\\D╬r = 6.55 MN/m╬/2╬r,  Í = 0.73 MN/m╬/2╬r\n"
              "   Max. Ausnutzung:  U = 0.810  ¾  1   ê   ╬bNachweis erfüllt╬r\n");
}

}  // namespace
