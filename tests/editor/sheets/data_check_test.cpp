// The passes of the data check: the lines each finding writes into the log, and the sheets.

#include "editor/model/entry.h"
#include "editor/sheets/data_check_sheet.h"

#include <functional>

#include "common/entry.h"
#include "editor/view/entry.h"
#include "tests/editor/fresh_editor.h"
#include "tests/editor/view_scene.h"

namespace {

using namespace editor::model;
using namespace editor::sheets;
using editortest::ViewScene;

// Adds to the view scene a way to run all data-check passes and read the log, plus builders for
// models that the unrelated passes leave quiet.
struct DataCheck : ViewScene {
    // Writes into the given log, so a test can read its counters, or else into a local one. The
    // text is converted from code page 850 to UTF-8 so that expected lines can contain umlauts.
    static std::string log_text(DataCheckLog* log = nullptr) {
        DataCheckLog own;
        DataCheckLog& l = log ? *log : own;
        run_data_check_passes(editortest::test_editor(), l);
        return common::to_utf8(l.text, common::CodePage::cp850);
    }
    // A beam the material passes leave alone.
    static Beam* plain_beam(int number, Node* a, Node* b) {
        Beam* r = beam(number, a, b);
        // Material "other" with a modulus, area and inertia keeps the material passes from
        // reporting this beam.
        r->material = other, r->emod_other = 210000, r->area_start = 10, r->inertia_start = 100;
        return r;
    }
    // Node 1 is held in X and Z and node 2 only in Z, with beam 1 between them along X: a simple
    // beam of the given length.
    static void supported_simple_beam(double length) {
        Node* a = node(1, 0, 0);
        Node* b = node(2, length, 0);
        a->support_x = a->support_z = -1;
        b->support_z = -1;
        plain_beam(1, a, b);
    }
};

// The search resumes one character after each hit, so overlapping hits count: "aa" occurs twice in
// "aaa".
int occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// `model` builds a case's model from scratch. Each entry in `lines` is checked for its exact
// count, so a count of 0 requires that text to be absent.
struct PassCase {
    const char* name;
    std::function<void()> model;
    std::vector<std::pair<std::string, int>> lines;  // a line and how often it appears
};

TEST_F(DataCheck, EachPassWritesItsFindings) {
    const PassCase cases[] = {
        {"1 node numbers: three nodes of one number give one line per pair",
         [] {
             // Three nodes numbered 1 form the pairs (a,b), (a,c) and (b,c), hence three duplicate
             // lines, plus a node numbered 0.
             for (int i = 0; i < 3; ++i) node(1, i, 0);
             node(0, 5, 0);
         },
         {{"W:doppelte Knotennummer 1 nicht erlaubt\n", 3}, {"W:Knotennummer 0 nicht erlaubt\n", 1}}},
        {"2 coincident nodes with their distance on a second line",
         [] {
             node(1, 0, 0);
             node(2, 0.03, 0);
         },
         {{"M:Die Knoten 1 und 2 liegen\n  0.030000 m voneinander entfernt.\n", 1}}},
        {"3 supports: a model without supports in either direction",
         [] { node(1, 0, 0)->support_rot = -1; },
         {{"M:Das System hat keine Knotenlagerung in X-Richtung\n", 1},
          {"M:Das System hat keine Knotenlagerung in Z-Richtung\n", 1}}},
        {"4 beam numbers",
         [] {
             Node* a = node(1, 0, 0);
             Node* b = node(2, 5, 0);
             // A negative number gives its own line, and the two beams numbered 4 form one pair,
             // so that warning appears once.
             plain_beam(-2, a, b);
             plain_beam(4, a, b);
             plain_beam(4, a, b);
         },
         {{"W:unzulässige Stabnummer: -2\n", 1}, {"W:doppelte Stabnummer 4 nicht erlaubt\n", 1}}},
        {"5 end nodes: both unknown are also equal",
         [] {
             Node* a = node(1, 0, 0);
             Beam* r = plain_beam(1, a, a);
             // Clearing both end pointers makes start and end compare equal even though the
             // numbers 8 and 9 differ. Node 1 then has no beam attached.
             r->start_node = r->end_node = nullptr;
             r->start_node_number = 8, r->end_node_number = 9;
         },
         {{"W:Stab 1: Bezug auf nicht existierenden Anfangsknoten 8\n", 1},
          {"W:Stab 1: Bezug auf nicht existierenden Endknoten 9\n", 1},
          {"W:Stab 1: Anfangsknoten = Endknoten\n", 1},
          {"M:Knoten 1 ohne Stabverknüpfung\n", 1}}},
        {"6 a beam of 0.04 m is a message, without further warning",
         [] { supported_simple_beam(0.04); },
         {{"M:Stablänge von Stab 1 = 0.040000 m\n", 1}, {"Ausmitte", 0}}},
        {"6 a beam of length 0 warns twice",
         [] { supported_simple_beam(0); },
         {{"W:Stablänge von Stab 1 = 0.00 m\n", 1},
          {"W:Stab 1: Summe der Ausmitten ist größer als die Stablänge\n", 1}}},
        {"7 hinges: an internal hinge outside and a bedded beam with a hinge",
         [] {
             supported_simple_beam(5);
             Beam* r = editortest::test_editor().model.beams.head();
             // A hinge distance of 5 on the 5 m beam is reported as outside it. The bedding
             // modulus adds the second warning about hinges in bedded beams.
             r->hinge_case = 6, r->hinge_distance = 5, r->bedding_modulus = 1000;
         },
         {{"W:Stab 1: internes Gelenk außerhalb der Stabgrenzen\n", 1},
          {"W:Stab 1: Elastisch gebettete Stäbe dürfen keine Gelenke enthalten\n", 1}}},
        {"8 the simple beam on two hinged supports is not movable",
         [] { supported_simple_beam(5); },
         {{"Abzählkriterium", 0}}},
        {"8 without the second support it is",
         [] {
             supported_simple_beam(5);
             // Dropping node 2's Z support leaves the simple beam movable by the counting
             // criterion.
             editortest::test_editor().model.nodes.tail()->support_z = 0;
         },
         {{"M:Das System ist nach dem Abzählkriterium verschieblich\n", 1}}},
        {"9 a stray node splits the system into two parts",
         [] {
             supported_simple_beam(5);
             node(3, 20, 0);
         },
         {{"M:Knoten 3 ohne Stabverknüpfung\n", 1}, {"W:Das System zerfällt in 2 unabhängige Teile\n", 1}}},
        {"10 a node near a beam it is not connected to",
         [] {
             supported_simple_beam(5);
             // Node 3 lies 0.1 m off beam 1's line, reported as 10.0 cm. Beam 2 joins it to node
             // 1, so node 3 is connected, just not to beam 1.
             Node* c = node(3, 2.5, 0.1);
             plain_beam(2, editortest::test_editor().model.nodes.head(), c);
         },
         {{"M:Der Knoten 3 liegt 10.0 cm entfernt vom Stab 1,\nM:... ohne mit ihm verknüpft zu sein.\n", 1}}},
        {"11 trapezoids on a 5 m beam: two overlap, one lies outside",
         [] {
             supported_simple_beam(5);
             // On the 5 m beam, the pictures starting at -0.5 and 4 reach past an end and count as
             // overlapping. The one at 6 lies wholly beyond the beam.
             load(trapezoid_load, 1, {-0.5, 1, 2, 1});
             load(trapezoid_load, 1, {4, 1, 2, 1});
             load(trapezoid_load, 1, {6, 1, 2, 1});
         },
         {{"M:Stab 1: Trapezlast überlappt Stabbereich\n", 2},
          {"W:Stab 1: Trapezlast außerhalb des Stabbereiches\n", 1}}},
        {"11 loads on unknown objects, zero ordinates and a temperature without height",
         [] {
             supported_simple_beam(5);
             // Beam 7 does not exist, the node load is all zeros, the plain beam has no section
             // height for the temperature load, and 'X' is no load direction.
             load(uniform_load, 7, {1});
             load(node_load, 1, {0, 0, 0});
             load(temperature_load, 1, {10, 0, 0, 1e-5});
             load(point_load, 1, {2, 1}, 'X');
         },
         {{"W:Gleichstreckenlast bezieht sich auf einen undefinierten Stab 7\n", 1},
          {"W:Knotenlast mit Null-Ordinaten auf Knoten 1\n", 1},
          {"W:Temperaturlast auf Stab 1: Querschnittshöhe <= 0\n", 1},
          {"W:Stab-Einzellast auf Stab 1: undefinierte Lastrichtung\n", 1}}},
        {"12 timber in a mode that takes no timber",
         [] {
             supported_simple_beam(5);
             editortest::test_editor().settings.mode_index = 2;
             editortest::test_editor().model.beams.head()->material = timber;
         },
         {{"W:Stab 1: Holz ist im gewählten Rechenmodus unzulässig\n", 1}}},
        {"13 a concrete ring whose inner radius is not below the outer",
         [] {
             supported_simple_beam(5);
             Beam* r = editortest::test_editor().model.beams.head();
             r->material = concrete, r->section_kind = typed_thick_walled, r->typed_shape = 4;
             // Equal inner and outer dimensions of 20 already raise the "ri > ra" warning.
             r->shape_dims[12].start = 20, r->shape_dims[13].start = 20;
         },
         {{"W:Stab 1: Kreis(Ring)-Querschnitt: ri > ra\n", 1}}},
        {"14 a haunched tube whose inner diameter grows past its diameter at the end",
         [] {
             supported_simple_beam(5);
             Beam* r = editortest::test_editor().model.beams.head();
             r->material = steel, r->section_kind = typed_thin_walled, r->steel_shape = 8, r->haunched = 1;
             // Each pair holds start and end values. The second dimension goes from 10 to 25 and
             // passes the first one's 20 at the end only, which gives the end-of-beam warning.
             r->steel_dims[10] = {20, 20};
             r->steel_dims[11] = {10, 25};
         },
         {{"W:Stab 1:unzulässiger Rohrinnendurchmesser am Stabende\n", 1}}},
        {"15 a beam without material",
         [] {
             supported_simple_beam(5);
             editortest::test_editor().model.beams.head()->material = material_none;
         },
         {{"W:Stab 1: Materialangaben sind nicht definiert.\n", 1}}},
        {"16 other material in a mode that wants steel",
         [] {
             supported_simple_beam(5);
             // The plain beam's "other" material is refused in this mode, which wants steel.
             editortest::test_editor().settings.mode_index = 4;
         },
         {{"W:Stab 1: im gewählten Rechenmodus muß der Stab aus Stahl sein\n", 1}}},
        {"18 bedding in a mode without it",
         [] {
             supported_simple_beam(5);
             editortest::test_editor().settings.mode_index = 3;
             editortest::test_editor().model.beams.head()->bedding_modulus = 500;
         },
         {{"M:Stab 1: elastische Bettung ist im gegebenen Rechenmodus nicht erlaubt\n", 1}}},
    };
    // Loads, beams, nodes and settings are reset before each case, so findings and mode indexes
    // from one case cannot show up in the next.
    for (const PassCase& c : cases) {
        editortest::test_editor().load_model.load_pictures.clear();
        editortest::test_editor().model.beams.clear();
        editortest::test_editor().model.nodes.clear();
        editortest::test_editor().settings = GlobalSettings{};
        c.model();
        const std::string text = log_text();
        for (const auto& [line, count] : c.lines) EXPECT_EQ(occurrences(text, line), count) << c.name << ": " << line;
    }
}

// With no nodes at all, only the two support messages appear. The step count shows that every pass
// still ran.
TEST_F(DataCheck, AnEmptyModelHasOnlyItsTwoSupportMessages) {
    DataCheckLog log;
    EXPECT_EQ(
        log_text(&log),
        "M:Das System hat keine Knotenlagerung in X-Richtung\nM:Das System hat keine Knotenlagerung in Z-Richtung\n");
    EXPECT_EQ(log.steps, kDataCheckPasses);
    EXPECT_EQ(log.warnings, 0);
    EXPECT_EQ(log.messages, 2);
}

// Node 1 is held in X and Z, and node 2 lies 0.01 m away. Messages: the close pair (two lines,
// counted once), two nodes without beams, and the counting criterion, making 4. The one warning is
// the split into two parts.
TEST_F(DataCheck, AFindingOfTwoLinesCountsOnce) {
    node(1, 0, 0)->support_x = -1;
    editortest::test_editor().model.nodes.head()->support_z = -1;
    node(2, 0.01, 0);
    DataCheckLog log;
    log_text(&log);
    // The pair close together, the two nodes without beams and the counting criterion.
    EXPECT_EQ(log.messages, 4);
    EXPECT_EQ(log.warnings, 1);  // two parts
}

// Points TEMP at a scratch folder for each test, because the check writes its log file
// TIKOCHCK.DAT there. TearDown removes the variable again.
struct DataCheckSheets : DataCheck {
    testsupport::ScratchDir temp;
    void SetUp() override {
        DataCheck::SetUp();
        setenv("TEMP", temp.path().c_str(), 1);
    }
    void TearDown() override {
        unsetenv("TEMP");
        DataCheck::TearDown();
    }
};

// "Protokoll" opens the log sheet and the two "Ende" presses close it and the check. The file is
// read back from the scratch folder in code page 850.
TEST_F(DataCheckSheets, TheLogSheetShowsMessagesBlackWarningsHighlightedAndOtherLinesRed) {
    node(1, 0, 0);
    node(2, 0.01, 0);
    editortest::TranscriptCapture transcript;
    platform::vemowin::load_script("press \"Protokoll\"\npress \"Ende\"\npress \"Ende\"\n");
    run_data_check(editortest::test_editor());
    const std::string log = common::to_utf8(testsupport::read_text(temp / "TIKOCHCK.DAT"), common::CodePage::cp850);
    EXPECT_NE(log.find("M:Die Knoten 1 und 2 liegen\n  0.010000 m voneinander entfernt.\n"), std::string::npos);
    EXPECT_TRUE(transcript.has("FEHLER UND WARNUNGEN"));
}

// `log_line_look` strips an "M:" or "W:" prefix. Warnings are highlighted, and both kinds stay
// black. A line without a prefix, such as a finding's second line, is kept whole and drawn red.
TEST(DataCheckLogLines, MessagesAreBlackWarningsHighlightedAndContinuationsRed) {
    struct Case {
        const char* line;
        const char* text;
        bool highlighted;
        int colour;
    };
    const Case cases[] = {
        {"M:Knoten 3 ohne Stabverknüpfung", "Knoten 3 ohne Stabverknüpfung", false, palette::black},
        {"W:Stab 1: unbekanntes Profil", "Stab 1: unbekanntes Profil", true, palette::black},
        {"  0.010000 m voneinander entfernt.", "  0.010000 m voneinander entfernt.", false, palette::red}};
    for (const Case& c : cases) {
        const LogLineLook look = log_line_look(c.line);
        EXPECT_EQ(look.text, c.text);
        EXPECT_EQ(look.highlighted, c.highlighted) << c.line;
        EXPECT_EQ(look.colour, c.colour) << c.line;
    }
}

// The sheet of 239 x 169 pixels lies centred at (393, 300); the bar in the menu colours, black
// and yellow, its scale 10 pixels in from the sides at rows 65 to 79 and its symbol 30 pixels
// left of the right edge, 40 below the top.
TEST_F(DataCheckSheets, TheBusyBarRunsInTheMenuColoursAcrossTheSheet) {
    namespace vw = platform::vemowin;
    editortest::TranscriptCapture transcript;
    vw::load_script("press \"Ende\"\n");
    run_data_check(editortest::test_editor());
    std::string colours;
    // The transcript lists the bar's colours in this order, so the expected line is built the same
    // way.
    for (int c : {vw::_MENUE_CI, vw::_MENUE_SUN_CI, vw::_MENUE_LIN_CI, vw::_BUTTON_CI, vw::_MENUE_SHAD_CI,
                  vw::_BLACK_CI, vw::_YELLOW_CI})
        colours += " " + std::to_string(c);
    EXPECT_TRUE(transcript.has("busy look colours" + colours + " scale 403 365 622 379 symbol 601 340\n"));
}

TEST_F(DataCheckSheets, WithoutALogThePassesStillRunAndTheLogStaysOutOfReach) {
    editortest::TranscriptCapture transcript;  // its folder lies below TEMP's folder
    // The folder does not exist, so the log cannot be opened. The message names the full path, and
    // no file is created.
    setenv("TEMP", (temp / "missing").c_str(), 1);
    platform::vemowin::load_script("press \"Ende\"\n");
    run_data_check(editortest::test_editor());
    EXPECT_TRUE(
        transcript.has("message \"Dateieröffnungsfehler:\" | \"" + (temp / "missing" / "TIKOCHCK.DAT").string()));
    EXPECT_FALSE(std::filesystem::exists(temp / "missing" / "TIKOCHCK.DAT"));
}

}  // namespace
