// Steel sections of the model input, and the section values and shapes along the beams.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "calc/run/base/entry.h"
#include "calc/sections/haunch.h"
#include "calc/sections/profile_search.h"
#include "calc/sections/section_messages.h"
#include "calc/sections/section_positions.h"
#include "calc/sections/standard_shapes.h"
#include "calc/sections/steel_sections.h"
#include "calc/sections/timber_sections.h"
#include "tests/calc/sections/section_test_support.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace calc::sections;

// Opens the profile table of the test fixtures.
std::unique_ptr<ProfileTable> positions_table() {
    ProfileTableError error = ProfileTableError::none;
    return ProfileTable::open((testsupport::fixtures_dir() / "radede" / "DATA" / "RADEDE").string(), error);
}

// Opens the table on each call, reads one steel section with querst from the given lines, and
// reports lines_read() through read when asked.
SteelSection read_steel(std::int32_t type, std::int32_t haunch, const std::string& lines,
                        std::int64_t* read = nullptr) {
    auto table = positions_table();
    sectiontest::TextRecords text(lines);
    SteelSection s = querst(*table, text.records(), type, haunch, 7);
    if (read) *read = text.lines_read();
    return s;
}

TEST(SteelSection, TypedShapesStoreTheirDimensionsInMetresInTheirOrder) {
    struct Case {
        std::int32_t type;
        std::string line;
        std::vector<float> start;
        const char* name;
    };
    // Dimensions are read in centimetres and stored in metres, in an order that depends on the
    // type. Type 1 swaps the last two of "h b t s" (0.0071 before 0.0107), while type 14 keeps the
    // order read. Type 8 stores eight values from five read.
    const Case cases[] = {
        {1, "30 15 1.07 0.71 /\n", {0.30f, 0.15f, 0.0071f, 0.0107f}, "I-Querschnitt"},
        {2, "30 15 1.07 0.71 /\n", {0.30f, 0.15f, 0.0071f, 0.0107f}, "M-Querschnitt"},
        {14, "30 15 1.07 0.71 /\n", {0.30f, 0.15f, 0.0107f, 0.0071f}, "I--"},
        {7, "20 1 /\n", {0.2f, -0.01f, 0.01f, 0.0f}, "R-Querschnitt"},
        {11, "20 1 /\n", {0.2f, 0.01f}, "Blech"},
        {12, "5 /\n", {0.05f, 0.0f}, "Vollkreis"},
        {13, "1 2 3 4 5 6 /\n", {0.01f, 0.04f, 0.05f, 0.06f, 0.02f, 0.03f}, "Q22"},
        {8, "1 2 3 4 5 /\n", {0.03f, 0.01f, 0.05f, 0.01f, 0.03f, 0.01f, 0.04f, 0.04f}, "Q31"},
        {9, "1 2 3 4 5 6 7 8 /\n", {0.03f, 0.06f, 0.07f, 0.08f, 0.02f, 0.05f, 0.08f, 0.01f}, "Q23"},
        {10, "1 10 3 4 5 2 7 /\n", {0.06f, 0.05f, 0.02f, 0.07f, 0.10f, 0.04f, 0.06f, 0.01f}, "Q24"},
    };
    for (const Case& c : cases) {
        // Typed shapes carry profile number −1 and a blank sign at name[15].
        const SteelSection s = read_steel(c.type, 0, c.line + "9 /\n");
        EXPECT_EQ(s.profile_number, -1);
        EXPECT_EQ(s.sign, ' ');
        EXPECT_EQ(trimmed(s.name), c.name);
        EXPECT_EQ(s.name[15], ' ');
        const std::size_t n = c.start.size();
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_NEAR(s.values[i], c.start[i], 1e-7f) << c.name << " entry " << i + 1;
            // Without a haunch, the end values at n..2n−1 repeat the start values, and entries up
            // to 20 stay zero.
            EXPECT_EQ(s.values[n + i], s.values[i]) << c.name << " end entry " << i + 1;
        }
        for (std::size_t i = 2 * n; i < 20; ++i) EXPECT_EQ(s.values[i], 0.0f) << c.name;
    }
}

TEST(SteelSection, HaunchedIReadsTheEndLineAndThenTheOptionLine) {
    std::int64_t read = 0;
    // The start line, end line and option line "1 /" are taken, and lines_read() of 3 checks that
    // reading stopped before NEXT.
    const SteelSection s = read_steel(1, 1, "30 15 1.07 0.71 /\n40 15 1.07 0.71 /\n1 /\nNEXT /\n", &read);
    EXPECT_EQ(read, 3);
    // The end values start at index 4 in the same stored order: h = 0.40, then s = 0.0071 at index
    // 6.
    EXPECT_FLOAT_EQ(s.values[4], 0.40f);
    EXPECT_FLOAT_EQ(s.values[6], 0.0071f);
    const auto start = quints(s.values, 1, 0.0f, 0, 7);
    const auto end = quints(s.values, 1, 1.0f, 0, 7);
    // quints interpolates linearly along the beam: at xsi 0.5 the depth is (0.30 + 0.40)/2 = 0.35.
    const auto mid = quints(s.values, 1, 0.5f, 0, 7);
    EXPECT_FLOAT_EQ(start->dims[0], 0.30f);
    EXPECT_FLOAT_EQ(end->dims[0], 0.40f);
    EXPECT_FLOAT_EQ(mid->dims[0], 0.35f);
    EXPECT_EQ(mid->count, 4);
    // Type 0 and type 16 give no values from quints.
    EXPECT_FALSE(quints(s.values, 0, 0.5f, 1, 7));
    EXPECT_FALSE(quints(s.values, 16, 0.5f, 1, 7));
}

TEST(SteelSection, PlateAndRoundBarValuesComeInClosedForm) {
    const SteelSection plate = read_steel(11, 1, "20 1 /\n30 2 /\n");
    // Halfway along the haunched plate, 20×1 and 30×2 cm become 0.25 × 0.015 m, equal to quer1's
    // rectangle of depth 0.25 and width 0.015.
    const auto at = quints(plate.values, 11, 0.5f, 1, 7);
    const float rect[6] = {0.25f, 0.015f};
    const SectionValues expected = quer1(1, rect);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR((*at->values)[i], expected[i], 1e-6f * std::fabs(expected[i]) + 1e-12f);
    const SteelSection bar = read_steel(12, 0, "5 /\n");
    const auto round = quints(bar.values, 12, 0.0f, 1, 7);
    // The 5 cm bar has radius 0.025 m and the same km of 1.1 as quer1's solid circle.
    EXPECT_NEAR((*round->values)[SectionValue::a], 3.14159265f * 0.025f * 0.025f, 1e-8f);
    EXPECT_FLOAT_EQ((*round->values)[SectionValue::km], 1.1f);
}

TEST(SteelSection, ProfilesNotInTheTableStayUnfoundUnderTheirOwnName) {
    for (const char* line : {"1 'unknown-Profil' /\n", "0 'IPE301' /\n", "1 'ipe300' /\n"}) {
        // Case matters: "ipe300" is not found, just like a name absent from the table, and these
        // sections keep profile number 0 and all-zero values.
        const SteelSection s = read_steel(0, 0, line);
        EXPECT_EQ(s.profile_number, 0) << line;
        EXPECT_EQ(s.values, SectionVector{}) << line;
    }
    const SteelSection unknown = read_steel(0, 0, "1 'unknown-Profil' /\n");
    // The name is padded to 15 characters and followed by the sign: '+' for a first field of 1,
    // '-' for 0.
    EXPECT_EQ(std::string(unknown.name.begin(), unknown.name.end()), "unknown-Profil +");
    const SteelSection turned = read_steel(0, 0, "0 'IPE301' /\n");
    EXPECT_EQ(turned.sign, '-');
    EXPECT_EQ(turned.name[15], '-');
}

TEST(SteelSection, HalfProfileNamesGetTheirSeventhLetterInUpperCase) {
    // The seventh character is upper-cased only after a leading "1/2"; "IPEv300" keeps its
    // lower-case 'v'.
    EXPECT_EQ(trimmed(read_steel(0, 1, "1 '1/2IPEv300' /\n").name), "1/2IPEV300     +");
    EXPECT_EQ(trimmed(read_steel(0, 1, "1 '1/2IPEl30' /\n").name), "1/2IPEL30      +");
    EXPECT_EQ(trimmed(read_steel(0, 1, "1 'IPEv300' /\n").name), "IPEv300        +");
}

TEST(SteelSection, DamagedSectionLineIsKeptForTheConversionToReport) {
    auto table = positions_table();
    // querst returns despite "abc". The record input is marked failed, and its error text names
    // the reader "test" given by TextRecords.
    sectiontest::TextRecords text("30 15 abc 0.71 /\n1 /\n");
    querst(*table, text.records(), 1, 0, 7);
    EXPECT_TRUE(text.input().failed());
    EXPECT_NE(text.input().error().find("test"), std::string::npos);
    sectiontest::TextRecords good("30 15 1 0.71 /\n1 /\n");
    querst(*table, good.records(), 1, 0, 7);
    EXPECT_FALSE(good.input().failed());
}

BeamSection concrete_rectangle(std::int32_t haunch) {
    BeamSection b;
    b.beam_number = 3;
    b.material = Material::concrete;
    b.type = 1;
    b.haunch = haunch;
    b.profile_number = -1;
    // Seven values per end, at 0..6 and 7..13: depth, width, then five further numbers that querd
    // later copies unscaled.
    const float start[7] = {0.6f, 0.3f, 1, 2, 3, 4, 5};
    const float end[7] = {1.0f, 0.3f, 6, 7, 8, 9, 10};
    for (int i = 0; i < 7; ++i) {
        b.values[i] = start[i];
        b.values[7 + i] = end[i];
    }
    return b;
}

TEST(SectionsAlongBeams, OnePointWithoutHaunchTwoPerSegmentWithHaunch) {
    std::vector<BeamSection> beams{concrete_rectangle(0), concrete_rectangle(1)};
    beams[1].beam_number = 4;
    // Both beams have division points 0, 0.5 and 1 on a length of 5.
    const std::vector<DivisionPoints> divisions{{5.0f, {0.0f, 0.5f, 1.0f}}, {5.0f, {0.0f, 0.5f, 1.0f}}};
    const auto table = beam_section_values(beams, divisions);
    ASSERT_EQ(table.size(), 2u);
    // first_point counts points across beams from 1. Beam 3 takes point 1, so beam 4 starts at 2.
    EXPECT_EQ(table[0].beam_number, 3);
    EXPECT_EQ(table[0].first_point, 1);
    ASSERT_EQ(table[0].points.size(), 1u);
    EXPECT_EQ(table[1].first_point, 2);
    ASSERT_EQ(table[1].points.size(), 4u);  // (0, 0.5) and (0.5, 1)
    // The haunched depth runs from 0.6 to 1.0, so the segment ends give 0.6, 0.8, 0.8 and 1.0.
    EXPECT_NEAR(table[1].points[0][SectionValue::hn], 0.6f, 1e-6f);
    EXPECT_NEAR(table[1].points[1][SectionValue::hn], 0.8f, 1e-6f);
    EXPECT_NEAR(table[1].points[2][SectionValue::hn], 0.8f, 1e-6f);
    EXPECT_NEAR(table[1].points[3][SectionValue::hn], 1.0f, 1e-6f);
    // beam_section_values also writes each beam's end values into position_values.
    EXPECT_NEAR(beams[1].position_values[SectionValue::hn], 1.0f, 1e-6f);  // the values at the beam's end

    calc::run::base::LocalWorkArray work(200);
    const std::int32_t next = write_section_values_table(work.array(), 11, table);
    EXPECT_EQ(next, 11 + section_values_table_words(table));
    // Each beam takes a 3-word header and 10 words per point, starting at word 11: 3 + 10 for one
    // point, 3 + 40 for four.
    EXPECT_EQ(next, 11 + 3 + 10 + 3 + 40);
    EXPECT_EQ(work.array().integer(11), 3);
    EXPECT_EQ(work.array().integer(12), 1);
    EXPECT_EQ(work.array().integer(13), 1);
    EXPECT_FLOAT_EQ(work.array().real4(15), table[0].points[0][SectionValue::a]);
    // The second header reads beam number 4, 4 points and first point 2. The first header, 3, 1,
    // 1, follows the same order.
    EXPECT_EQ(work.array().integer(24), 4);
    EXPECT_EQ(work.array().integer(25), 4);
    EXPECT_EQ(work.array().integer(26), 2);
}

TEST(SectionsAlongBeams, GeneralAndRolledSectionsAndUserSections) {
    BeamSection general;
    general.material = Material::steel;
    general.type = general_section_type;
    general.haunch = 1;
    // With a haunch, points[1] is the beam's end. Its values come from the last two arguments:
    // area 150 cm² = 0.015 m² and inertia 60000 cm⁴.
    general.values = init_general_section(20000, 100, 60000, 150);
    BeamSection user;
    user.material = Material::concrete;
    user.type = -user_section_type;
    BeamSection rolled;
    rolled.material = Material::steel;
    rolled.profile_number = 12;
    for (int i = 0; i < 9; ++i) rolled.values[i] = static_cast<float>(i + 1);
    std::vector<BeamSection> beams{general, user, rolled};
    const std::vector<DivisionPoints> divisions(3, DivisionPoints{2.0f, {0.0f, 1.0f}});
    const auto table = beam_section_values(beams, divisions);
    EXPECT_NEAR(table[0].points[1][SectionValue::a], 0.015f, 1e-7f);
    EXPECT_NEAR(table[0].points[1][SectionValue::im], 60000e-8f, 1e-10f);
    EXPECT_EQ(table[1].points[0], SectionValues{});
    // The user section gives all-zero values, and the rolled profile passes its first nine stored
    // values on unchanged.
    EXPECT_EQ(table[2].points[0], (SectionValues{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(SectionsAlongBeams, BeamAndDivisionRecordsAreTakenFromTheWorkArray) {
    calc::run::base::LocalWorkArray local(100);
    calc::run::base::WorkArray& work = local.array();
    const std::int32_t beam = 1, division = 61;
    const BeamSection source = concrete_rectangle(1);
    // In the beam record, the 16-byte name starts at beam + 9 and the 20 section values at beam +
    // 13. The grade is read as the 2 at beam + 4.
    work.integer(beam) = 3;
    work.integer(beam + 3) = 3;
    work.integer(beam + 4) = 2;
    work.integer(beam + 5) = 1;
    work.integer(beam + 6) = -1;
    work.integer(beam + 7) = 1;
    work.integer(beam + 8) = 1;
    std::memcpy(work.integer_bytes(beam + 9), "Rechteck        ", 16);
    for (std::int32_t i = 0; i < 20; ++i) work.real4(beam + 13 + i) = source.values[i];
    // The division record holds the point count 3, then the length 5.0, then the three xsi values.
    work.integer(division) = 3;
    work.real4(division + 1) = 5.0f;
    work.real4(division + 2) = 0.0f;
    work.real4(division + 3) = 0.5f;
    work.real4(division + 4) = 1.0f;

    std::vector<BeamSection> beams{load_beam_section(work, beam)};
    EXPECT_EQ(beams[0].material, Material::concrete);
    EXPECT_EQ(beams[0].grade1, 2);
    EXPECT_EQ(trimmed(beams[0].name), "Rechteck");
    EXPECT_EQ(beams[0].values, source.values);
    const std::vector<DivisionPoints> divisions{load_division(work, division)};
    EXPECT_EQ(divisions[0].xsi, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(divisions[0].length, 5.0f);

    beam_section_values(beams, divisions);
    store_position_values(work, beam, beams[0]);
    // store_position_values writes the end values after 33 words of the record: the haunch end
    // depth is 1.0.
    EXPECT_NEAR(work.real4(beam + 33 + SectionValue::hn), 1.0f, 1e-6f);
}

TEST(SegmentShapes, TubeConcreteAndTimberShapesInCentimetres) {
    const DivisionPoints division{4.0f, {0.0f, 0.5f, 1.0f}};
    BeamSection tube;
    tube.material = Material::steel;
    tube.type = 7;
    tube.values = read_steel(7, 0, "20 1 /\n").values;
    // The tube "20 1" gives an outer radius of 10 cm and an inner radius of 9 cm, constant along
    // segment 2.
    const SegmentShape t = querd(tube, division, 2);
    EXPECT_NEAR(t.start[0], 10.0f, 1e-4f);
    EXPECT_NEAR(t.start[1], 9.0f, 1e-4f);
    EXPECT_NEAR(t.end[1], 9.0f, 1e-4f);

    // Segment 1 spans xsi 0 to 0.5, so the concrete depth goes from 60 to 80 cm.
    const SegmentShape c = querd(concrete_rectangle(1), division, 1);
    EXPECT_NEAR(c.start[0], 30.0f, 1e-4f);  // b
    EXPECT_NEAR(c.start[1], 60.0f, 1e-4f);  // h
    EXPECT_NEAR(c.end[1], 80.0f, 1e-4f);
    EXPECT_FLOAT_EQ(c.start[5], 1);  // reinforcement unscaled to positions 6, 7, 3, 4, 8
    EXPECT_FLOAT_EQ(c.start[6], 2);
    EXPECT_FLOAT_EQ(c.start[2], 3);
    EXPECT_FLOAT_EQ(c.start[3], 4);
    EXPECT_FLOAT_EQ(c.start[7], 5);

    BeamSection timber;
    timber.material = Material::timber;
    timber.type = 2;
    sectiontest::TextRecords lines("100 60 30 20 /\n");
    SectionName name{};
    // The timber T "100 60 30 20" ends up with 30 and 20 at positions 1 and 2 and 100 and 60 at
    // positions 8 and 9.
    querho(lines.records(), 2, 0, timber.values, name);
    const SegmentShape w = querd(timber, division, 1);
    EXPECT_NEAR(w.start[0], 30.0f, 1e-4f);
    EXPECT_NEAR(w.start[1], 20.0f, 1e-4f);
    EXPECT_NEAR(w.start[7], 100.0f, 1e-4f);
    EXPECT_NEAR(w.start[8], 60.0f, 1e-4f);

    BeamSection plate = tube;
    plate.type = 11;
    // Plates (type 11) and rolled profiles (profile number above zero) give all-zero shapes.
    EXPECT_EQ(querd(plate, division, 1).start, (std::array<float, 20>{}));
    BeamSection rolled = tube;
    rolled.profile_number = 5;
    EXPECT_EQ(querd(rolled, division, 1).end, (std::array<float, 20>{}));
}

TEST(SegmentShapes, TypedSteelShapesMapToTheirPositions) {
    const DivisionPoints division{4.0f, {0.0f, 1.0f}};
    BeamSection i;
    i.material = Material::steel;
    i.type = 1;
    i.values = read_steel(1, 0, "30 15 1.07 0.71 /\n1 /\n").values;
    const SegmentShape s = querd(i, division, 1);
    EXPECT_NEAR(s.start[0], 15.0f, 1e-4f);   // b
    EXPECT_NEAR(s.start[1], 1.07f, 1e-5f);   // t
    EXPECT_NEAR(s.start[9], 0.71f, 1e-5f);   // s
    EXPECT_NEAR(s.start[10], 30.0f, 1e-4f);  // h
    i.type = 2;
    // Type 2 sets position 3 to 1.
    EXPECT_FLOAT_EQ(querd(i, division, 1).start[2], 1.0f);  // box shape code
}

}  // namespace
