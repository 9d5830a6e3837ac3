// The system print list: the tables a model gives, the print scale and the picture symbols,
// and what a failed write leaves.

#include "editor/print/print_list.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "common/entry.h"
#include "editor/model/entry.h"
#include "editor/print/print_list_parts.h"
#include "editor/print/print_list_pictures.h"
#include "tests/editor/fresh_editor.h"
#include "tests/editor/view_scene.h"

namespace {

using namespace editor::model;
using namespace editor::print;
using editortest::ViewScene;

// The list's bytes as UTF-8, so that expectations read as the texts they are.
std::string list_text() {
    return common::to_utf8(system_print_list_text(editortest::test_editor()), common::CodePage::cp850);
}

// The search restarts one character after each hit, so overlapping hits count: "aa" occurs twice
// in "aaa".
int occurrence_count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

struct PrintList : ViewScene {
    // Finds the load case or creates it, then stores the name in code page 850, cut to the name
    // array's size.
    static LoadCase* load_case(int number, const char* name) {
        LoadCase* c = find_or_create_load_case(editortest::test_editor(), number);
        std::snprintf(c->name.data(), c->name.size(), "%s", common::cp850(name).c_str());
        return c;
    }
};

TEST_F(PrintList, BeginsWithTheSubstitutionMarkerAndTheHeaderInclude) {
    // Set before the list is built; EXPECT does not abort the test, so the unset below still runs
    // on failure.
    setenv("PLANEFRAME_CUROB_PROGRAMNAME", "TIKO", 1);
    EXPECT_TRUE(list_text().starts_with("#CONVERT\n@\n\n#INCLUDE\n%EXEC%\\TIKO\\HEADER.OLI\n\n"));
    unsetenv("PLANEFRAME_CUROB_PROGRAMNAME");
}

TEST_F(PrintList, WithoutBeamsTheBeamAndSectionValueTokensStillEndTheirTables) {
    // Graphics off, so the text holds the tables without pictures.
    editortest::test_editor().print_options.print_with_graphics = 0;
    node(1, 0, 0);
    const std::string text = list_text();
    EXPECT_NE(text.find("@BEAMS-S\n#END_OF_TEXT\n\n@ELASTOBEAMS\n#END_OF_TEXT\n\n@NO_GROUPS\n@STARTLOADS\n"),
              std::string::npos);
    // The material-specific beam tables appear only when a beam needs them, and with no beams none
    // do.
    for (const char* token : {"@BETONBEAMS", "@HOLZBEAMS", "@PROFILBEAMS", "@STEELBEAMS", "@IMPORTBEAMS"})
        EXPECT_EQ(text.find(token), std::string::npos) << token;
}

// Below 25 nodes one table holds nodes and supports; from 25 on the supports get their own
// table with the supported nodes only.
TEST_F(PrintList, TwentyFiveNodesSplitTheNodeTableAndListOnlySupportedNodesUnderBounds) {
    struct Case {
        int nodes;
        bool split;
    };
    // 24 and 25 sit on either side of the split.
    for (const Case c : {Case{24, false}, Case{25, true}}) {
        editortest::test_editor().model.nodes.clear();
        for (int i = c.nodes; i >= 1; --i) node(i, i, 0);  // created backwards: the table sorts
        Node* first = find_node_by_number(editortest::test_editor(), 1);
        // -1 is printed as "fest", while a spring value such as 250.5 is printed as a number.
        first->support_x = -1, first->support_z = 250.5;
        const std::string text = list_text();
        if (!c.split) {
            EXPECT_NE(text.find("@NODES&BOUNDS\n ╬b    1╬r     1.000     0.000     fest        250.50      -    \n"
                                " ╬b    2╬r     2.000     0.000       -          -          -    \n"),
                      std::string::npos);
            EXPECT_EQ(text.find("@BOUNDS"), std::string::npos);
        } else {
            EXPECT_NE(text.find("@NODES\n ╬b    1╬r     1.000     0.000\n ╬b    2╬r     2.000     0.000\n"),
                      std::string::npos);
            // After the split only node 1, the one with supports, is listed under bounds.
            EXPECT_NE(
                text.find("#END_OF_TEXT\n\n@BOUNDS\n ╬b    1╬r     fest        250.50      -    \n#END_OF_TEXT\n\n"),
                std::string::npos);
        }
    }
}

TEST_F(PrintList, BeamRowsShowPlaceholdersForUnknownHingesMissingNodesAndProfilesNotFound) {
    editortest::test_editor().print_options.print_with_graphics = 0;
    Node* a = node(1, 0, 0);
    Node* b = node(2, 5, 0);
    Beam* odd = beam(1, a, b);
    // A hinge case outside the known ones prints a placeholder rather than failing.
    odd->hinge_case = 9;
    Beam* loose = beam(2, a, b);
    // With no end node the row shows the stored end number 7 and question marks where the length
    // would be; beam 1's length 5.000 is the distance between its nodes.
    loose->end_node = nullptr;
    loose->end_node_number = 7;
    loose->material = steel, loose->section_kind = rolled_profile;
    std::snprintf(loose->profile_name.data(), loose->profile_name.size(), "%-16s", "HEB 200 extra");
    Beam* found = beam(3, a, b);
    // bending_axis 0 is printed as the z axis, while the default 1 is printed as the y axis.
    found->material = steel, found->section_kind = rolled_profile, found->profile_found = 1, found->bending_axis = 0;
    std::snprintf(found->profile_name.data(), found->profile_name.size(), "%-16s", "IPE 300");
    const std::string text = list_text();
    EXPECT_NE(text.find(" ╬b    1╬r   (Autsch)      1      2    5.000 \n"), std::string::npos);
    EXPECT_NE(text.find(" ╬b    2╬r  ESE    -       1      7 ???????? \n"), std::string::npos);
    EXPECT_NE(
        text.find("@PROFILBEAMS\n ╬b    2╬r    HEB 200 extr ??  y-Achse\n ╬b    3╬r    IPE 300          z-Achse\n"),
        std::string::npos);
}

TEST_F(PrintList, WithoutExplanationsTheTokensCarryTheSuffixAndTheGlobalPageIsLeftOut) {
    // Without explanations each table token carries the "_$" suffix and the global information
    // page is omitted; switching explanations back on brings that page in.
    editortest::test_editor().print_options.print_with_explanations = 0;
    Node* a = node(1, 0, 0);
    Node* b = node(2, 5, 0);
    Beam* r = beam(1, a, b);
    r->material = concrete, r->section_kind = typed_thick_walled, r->concrete_grade = 2, r->rebar_grade = 3;
    const std::string text = list_text();
    for (const char* token : {"@BEAMS-S_$\n", "@BETONBEAMS_$\n", "@ELASTOBEAMS_$\n", "@STARTLOADS_$\n"})
        EXPECT_NE(text.find(token), std::string::npos) << token;
    EXPECT_EQ(text.find(" globale Informationen"), std::string::npos);
    editortest::test_editor().print_options.print_with_explanations = 1;
    EXPECT_NE(list_text().find("#CONTENTS\n globale Informationen\n\n#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0 16.3 6.3 0\n"),
              std::string::npos);
}

// The scan stops at 12, the highest load case with pictures, and stores it in last_load_case. Case
// 3 has no pictures and case 20 lies past the last one, so neither is printed.
TEST_F(PrintList, LoadCasesAreScannedUpToTheHighestOneWithPicturesAndEmptyOnesAreLeftOut) {
    editortest::test_editor().print_options.print_with_graphics = 0;
    Node* a = node(1, 0, 0);
    Node* b = node(2, 5, 0);
    beam(1, a, b);
    load_case(3, "leer");
    load_case(12, "Wind");
    load_case(20, "ohne Lasten");
    // Object 1 is beam 1 for a beam load and node 2 below for a node load.
    load(uniform_load, 1, {5.0}, 'G', 12);
    load(node_load, 2, {1.5, -2.0, 0.25}, 'G', 12);
    const std::string text = list_text();
    EXPECT_EQ(editortest::test_editor().print_scale.last_load_case, 12);
    EXPECT_NE(text.find("#SHOWTABLE\n0 1 0\n ╬H╬_Stablasten (Lastfall 12)╬r\n@BEAMLOADS\n"
                        " ╬b    1╬r  Gleichlast     G   q =   5.00\n#END_OF_TEXT\n\n"),
              std::string::npos);
    EXPECT_NE(text.find(" ╬H╬_Knotenlasten (Lastfall 12)╬r\n@NODELOADS\n ╬b    2╬r        1.50     -2.00      0.25\n"),
              std::string::npos);
    EXPECT_EQ(text.find("Lastfall 3)"), std::string::npos);
    EXPECT_EQ(text.find("Lastfall 20)"), std::string::npos);
}

// Users number imperfections 1 to 98; the last of them is printed too.
TEST_F(PrintList, ImperfectionNinetyEightIsPrintedWithItsTable) {
    editortest::test_editor().print_options.print_with_graphics = 0;
    Node* a = node(1, 0, 0);
    Node* b = node(2, 5, 0);
    beam(1, a, b);
    // Load case 1098 is printed as imperfection 98, its number less 1000.
    load_case(1098, "Schief");
    load(inclination, 1, {0.5}, 'G', 1098);
    LoadCase* eigen = load_case(1001, "Knickfigur");
    // The eigenmode group makes case 1001 print its factors table, here factor 1.35 for load case
    // 12.
    eigen->group = eigenmode_imperfection;
    eigen->factors = {{12, 1.35}};
    const std::string text = list_text();
    EXPECT_NE(text.find("#SHOWTABLE\n0 1 1\n ╬H╬_Imperfektion 98╬r\n Þ = Schiefstellung,  w0 = Vorverkrümmung\n"
                        " 1 0 -1 -1 1\n 6.0\n Stab    Imperfektion\n ╬b    1╬r   Þ =   0.50 %\n#END_OF_TEXT\n\n"),
              std::string::npos);
    EXPECT_NE(text.find("    die bez. Ausmitte ermittelt wird:        1 -\n"), std::string::npos);
    EXPECT_NE(text.find("  LF   Faktor\n  12    1.35\n#END_OF_TEXT\n\n"), std::string::npos);
}

TEST_F(PrintList, GroupsListTheirMembersTenToALine) {
    editortest::test_editor().print_options.print_with_graphics = 0;
    Node* a = node(1, 0, 0);
    Node* b = node(2, 5, 0);
    BeamGroup* g = new_group(editortest::test_editor());
    std::snprintf(g->name.data(), g->name.size(), "%-19s", "Riegel");
    // Created from 12 down to 1; the list prints them ascending, ten to a line, with the rest
    // indented by 34 spaces.
    for (int i = 12; i >= 1; --i) beam(i, a, b)->group = g;
    const std::string text = list_text();
    EXPECT_NE(text.find("@GROUPS\n lose Gruppe  Riegel              "
                        "    1,    2,    3,    4,    5,    6,    7,    8,    9,   10,\n" +
                        std::string(34, ' ') + "   11,   12,\n#END_OF_TEXT\n\n"),
              std::string::npos);
}

TEST_F(PrintList, SectionValuesOfAHaunchedGeneralSectionGetARowPerEnd) {
    editortest::test_editor().print_options.print_with_graphics = 0;
    Node* a = node(1, 0, 0);
    Node* b = node(2, 5, 0);
    Beam* r = beam(1, a, b);
    // haunched gives the start values their own row and the end values a second row, printed
    // 120/250000/900/800 and 60/1000/90/80.
    r->material = other, r->emod_other = 30000, r->haunched = 1;
    r->area_start = 120, r->inertia_start = 250000, r->w_top_start = 900, r->w_bottom_start = 800;
    r->area_end = 60, r->inertia_end = 1000, r->w_top_end = 90, r->w_bottom_end = 80;
    Beam* unset = beam(2, a, b);
    // A beam with no material prints a single placeholder row instead of values.
    unset->material = material_none;
    const std::string text = list_text();
    EXPECT_NE(text.find("@ELASTOBEAMS\n"
                        " ╬b    1╬r╬\\A╬r   ohne Angabe                 30000  ╬b    120.0    250000 ╬r    900.0     "
                        "800.0   vorgegeben\n"
                        "     1╬TE╬r   ohne Angabe                 30000  ╬b     60.0    1000.0 ╬r     90.0      80.0  "
                        " vorgegeben\n"
                        " ╬b    2╬rkeine Angaben ????\n#END_OF_TEXT\n\n"),
              std::string::npos);
}

// ---- the print scale and the pictures

struct ScaleCase {
    const char* name;
    double width, height;  // of the extents, the one beam 1.7 m long
    // Written to graphics_size_factor; the third case shows it doubles picture_size (80000 to
    // 160000) and leaves symbol_size alone.
    double factor;
    double symbol_size;
    int picture_size;
};

TEST_F(PrintList, SmallPictureAreasGrowByTheSquareRootOfTheWholeQuotient) {
    const ScaleCase cases[] = {
        {"area 50000 keeps its scale", 5, 5.7307, 1.0, 0.1, 80000},
        {"area 20000 doubles it", 5, 2.2923, 1.0, 0.05, 80000},
        {"the size factor scales the size number only", 5, 2.2923, 2.0, 0.05, 160000},
    };
    Node* a = node(1, 0, 0);
    Node* b = node(2, 1.7, 0);
    beam(1, a, b);
    for (const ScaleCase& c : cases) {
        editortest::test_editor().view.extents = {0, c.width, 0, c.height};
        editortest::test_editor().print_options.graphics_size_factor = c.factor;
        compute_print_scale(editortest::test_editor());
        EXPECT_NEAR(editortest::test_editor().print_scale.symbol_size, c.symbol_size, 1e-12) << c.name;
        EXPECT_EQ(editortest::test_editor().print_scale.picture_size, c.picture_size) << c.name;
    }
}

TEST_F(PrintList, WithoutBeamsThePrintScaleTakesItsDefaultsAndKeepsTheLastLoadCase) {
    // The braces set symbol size, picture size and last load case, as the expectations read them
    // back. Without beams the first two fall to 0.1 and 500000, and 7 stays.
    editortest::test_editor().print_scale = {0.7, 123, 7};
    compute_print_scale(editortest::test_editor());
    EXPECT_EQ(editortest::test_editor().print_scale.symbol_size, 0.1);
    EXPECT_EQ(editortest::test_editor().print_scale.picture_size, 500000);
    EXPECT_EQ(editortest::test_editor().print_scale.last_load_case, 7);
}

// One 10-long beam along x, and a fixed print scale with symbol size s = 0.1, so each offset in
// the expectations is a multiple of 0.1.
struct LoadPictureTest : PrintList {
    void SetUp() override {
        PrintList::SetUp();
        a = node(1, 0, 0);
        b = node(2, 10, 0);
        beam(1, a, b);
        show();
        load_case(1, "Eigengewicht");
        editortest::test_editor().print_scale = {0.1, 100000, 1};
    }
    // Renders the picture of the given load case, converted from code page 850 like the list.
    std::string picture(int number = 1) {
        ListText out;
        print_load_case_picture(editortest::test_editor(), out, number);
        return common::to_utf8(out.text(), common::CodePage::cp850);
    }
    Node* a = nullptr;
    Node* b = nullptr;
};

// The first load's base line lies one symbol size out at -0.10, and each further load on the same
// beam lies 0.05 further out: -0.15, then -0.20.
TEST_F(LoadPictureTest, ThreeDistributedLoadsOnOneBeamLieOneHalfSymbolFurtherOutEach) {
    for (int i = 0; i < 3; ++i) load(uniform_load, 1, {2.0});
    const std::string text = picture();
    for (const char* base : {"1 0.000000 -0.100000 10.000000 -0.100000\n", "1 0.000000 -0.150000 10.000000 -0.150000\n",
                             "1 0.000000 -0.200000 10.000000 -0.200000\n"})
        EXPECT_EQ(occurrence_count(text, base), 1) << base;
}

// The tip of a tiny point load at x = 5 in G direction: its tail 1.5 s above, the arrow 2 s
// long, so the shaft's end lies 0.2 above the tip, a tenth of s x 0.3 aside.
TEST_F(LoadPictureTest, APointLoadIsAtLeastOneAndAHalfSymbolsLongAndItsArrowTwo) {
    // The large load fixes the load scale, so the tiny point load below would be drawn almost
    // without length if no minimum applied.
    load(uniform_load, 1, {1000.0});  // sets the load scale
    load(point_load, 1, {5.0, 1e-3});
    const std::string text = picture();
    EXPECT_NE(text.find("30\n20 10\n21 1\n18 7\n  5.000000 0.000000\n"), std::string::npos);
    EXPECT_NE(text.find("  4.970000 -0.200000\n  5.030000 -0.200000\n"), std::string::npos);
}

// Collects the numbers after "18 4 " on each line, the four corner pairs of a filled strip, and
// skips every other line.
std::vector<std::vector<double>> strips_of(const std::string& text) {
    std::vector<std::vector<double>> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with("18 4 ")) continue;
        std::istringstream values(line.substr(5));
        std::vector<double> v;
        for (double x; values >> x;) v.push_back(x);
        out.push_back(v);
    }
    return out;
}

TEST_F(LoadPictureTest, ABowImperfectionOfAnySizeRisesAnEighthOfTheSpan) {
    for (double w0 : {0.001, 30.0, -5000.0}) {
        // Cleared so that each w0 is drawn alone and exactly ten strips are found.
        editortest::test_editor().load_model.load_pictures.clear();
        // The second value, 10, is the beam's span used for the rise; w0 runs from 0.001 to -5000
        // without changing the rise.
        load(pre_curvature, 1, {w0, 10});
        const auto strips = strips_of(picture());
        ASSERT_EQ(strips.size(), 10u) << w0;
        // The fifth chord ends at mid-span: the middle of its end corners.
        const auto& chord = strips[4];
        EXPECT_NEAR((chord[2] + chord[4]) / 2, 5.0, 1e-6) << w0;
        // 10 / 8 = 1.25 for every w0, and fabs leaves the side the bow lies on unchecked.
        EXPECT_NEAR(std::fabs((chord[3] + chord[5]) / 2), 10.0 / 8, 1e-6) << w0;
    }
}

TEST_F(LoadPictureTest, ATemperatureLoadWithoutHeightIsNeitherDrawnNorLabelled) {
    // The third value is the height; at 0 neither the symbol nor the label "1" is written.
    load(temperature_load, 1, {20, -10, 0, 1e-5});
    std::string text = picture();
    EXPECT_EQ(text.find("Tmp"), std::string::npos);
    EXPECT_EQ(text.find("210 «1»"), std::string::npos);
    // head() is the only picture; a height of 0.5 brings the Tmp symbol at (5, -0.2) and the label
    // at mid-span.
    editortest::test_editor().load_model.load_pictures.head()->values[2] = 0.5;
    text = picture();
    EXPECT_NE(text.find("34 5.000000 -0.200000 Tmp\n"), std::string::npos);
    EXPECT_NE(text.find("9 5.000000 0.000000 5.000000 0.000000 210 «1»\n"), std::string::npos);
}

TEST_F(LoadPictureTest, ASettlementOfANodeWithoutSupportsGetsOnlyItsLabel) {
    // Node 2 at (10, 0) has no supports yet, so only the label at (10.1, -0.1) is written.
    load(support_settlement, 2, {1, 2, 0.1});
    std::string text = picture();
    EXPECT_EQ(text.find("0.130000 0 N0"), std::string::npos);
    EXPECT_NE(text.find("9 10.100000 -0.100000 10.100000 -0.100000 65761 «2»\n"), std::string::npos);
    b->support_z = -1;  // only the vertical settlement counts now: moved 4 s down
    text = picture();
    EXPECT_NE(text.find("35 10.000000 0.400000 0.130000 0 N0\n"), std::string::npos);
}

TEST_F(LoadPictureTest, AnImperfectionPictureIsTitledWithItsOwnNumber) {
    // Case 1005 is titled as imperfection 5, its number less 1000, followed by the case's name.
    load_case(1005, "Vorkrümmung");
    load(pre_curvature, 1, {10, 10}, 'G', 1005);
    EXPECT_TRUE(picture(1005).starts_with("#SHOWGRAFIC\n1 1 0\n Imperfektion 5: Vorkrümmung"));
}

}  // namespace

namespace {

using namespace editor::model;
using namespace editor::print;

struct CheckBeamTables : editortest::ViewScene {
    // With no listed beams, mode 2 is called once. Otherwise mode 1 starts the table and each
    // listed beam number follows with mode 0. Mode 3, with no type, count or options, ends the
    // table. The 4 shows in the heading as the check's number.
    std::string table(int type, std::initializer_list<int> listed, std::array<int, 10> options = {}) {
        ListText out;
        CheckBeamTable t;
        if (listed.size() == 0) {
            print_check_beam_tables(editortest::test_editor(), out, t, 2, 0, type, 4, options.data());
        } else {
            print_check_beam_tables(editortest::test_editor(), out, t, 1, 0, type, 4, options.data());
            for (int b : listed)
                print_check_beam_tables(editortest::test_editor(), out, t, 0, b, type, 4, options.data());
        }
        print_check_beam_tables(editortest::test_editor(), out, t, 3, 0, 0, 0, nullptr);
        return common::to_utf8(out.text(), common::CodePage::cp850);
    }
};

TEST_F(CheckBeamTables, ATypeWithoutATableWritesOnlyTheEndAndNumberListsBreakAfterTen) {
    Node* a = node(1, 0, 0);
    Node* b = node(2, 5, 0);
    for (int i = 1; i <= 11; ++i) beam(i, a, b)->material = timber;
    // Type 77 writes nothing but the table's end, even with beams listed.
    EXPECT_EQ(table(77, {1, 2}), "#END_OF_TEXT\n\n");
    // Type 999 with no list gives the number list of all eleven timber beams, ten to a line and
    // the eleventh on a line of its own.
    EXPECT_EQ(table(999, {}),
              "#SHOWTABLE\n 0 1 0\n ╬H╬_Stabverzeichnis zum Nachweis 4:╬r\n 1 0 -1 -1 0\n Stabnummern ...\n"
              "    1    2    3    4    5    6    7    8    9   10\n   11\n#END_OF_TEXT\n\n");
    // Timber rows for the listed beams only, a beam of another material left out.
    editortest::test_editor().model.beams.tail()->material = steel;
    // Beam 11 is steel now, so of the listed 3 and 11 only beam 3 gets a timber row.
    const std::string timber_rows = table(21, {3, 11});
    EXPECT_NE(
        timber_rows.find(" Stab   Normal-   Schub-\n   -    spannung spannung\n    3     ja        ja\n#END_OF_TEXT"),
        std::string::npos)
        << timber_rows;
}

}  // namespace
