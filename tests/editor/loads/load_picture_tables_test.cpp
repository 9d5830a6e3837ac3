// The load-picture tables under scripts: what a line becomes as a record (numbers, effect
// letters, imperfection numbers, the sign rule), which empty lines are dropped, and what the
// register sheet does differently.

#include "editor/loads/load_picture_tables.h"
#include "tests/editor/fresh_editor.h"

#include <sstream>

#include "editor/model/entry.h"
#include "tests/editor/view_scene.h"

namespace {

using namespace editor::model;
namespace loads = editor::loads;
namespace vw = platform::vemowin;
using editortest::TranscriptCapture;
using editortest::ViewScene;

// Drives the per-kind load tables and the register of all kinds through scripts and compares the
// resulting load pictures as plain records. SetUp draws beam 1 from left to right and beam 2 from
// right to left, so the snow sign rule shows on beam 2. Record copies kind, object, load case,
// first effect letter and the four values, so whole lists compare with ==. records() lists them in
// load-picture order, which also checks where a confirmed table puts its records.
struct LoadPictureTables : ViewScene {
    void SetUp() override {
        ViewScene::SetUp();
        beam(1, node(1, 0, 0), node(2, 5, 0));
        beam(2, node(3, 5, 4), node(4, 0, 4));  // from right to left
        show();
    }
    struct Record {
        int kind, object, load_case;
        char effect;
        std::array<double, 4> values;
        // The defaulted comparison compares every field member by member, the whole values array
        // included.
        bool operator==(const Record&) const = default;
    };
    static std::vector<Record> records() {
        std::vector<Record> out;
        for (const LoadPicture& p : editortest::test_editor().load_model.load_pictures)
            out.push_back({p.kind, p.object, p.load_case, p.effect[0], p.values});
        return out;
    }
};

// Confirming the point-load table unchanged takes out the two point loads and appends them again
// in table order, so the uniform load now leads.
TEST_F(LoadPictureTables, AnUnchangedTableRebuildsTheSameRecordsAtTheTail) {
    load(point_load, 1, {2, 10}, 'W', 3);
    load(uniform_load, 1, {4}, 'G', 1);
    load(point_load, 2, {1, -5}, 'S', 2);
    vw::load_script("press bestätigen\n");
    loads::edit_load_table(editortest::test_editor(), point_load);
    EXPECT_EQ(records(), (std::vector<Record>{{uniform_load, 1, 1, 'G', {4, 0, 0, 0}},
                                              {point_load, 1, 3, 'W', {2, 10, 0, 0}},
                                              {point_load, 2, 2, 'S', {1, -5, 0, 0}}}));
}

// Each row fills one table line cell by cell and checks the single record. A lower-case s becomes
// S, with P negated on right-to-left beam 2. An x stays as upper-case X, and an empty letter gives
// G. Beam and case numbers are truncated toward zero, 3.9 to 3 and -1.5 to -1.
TEST_F(LoadPictureTables, TheLinesOfAPerKindTableBecomeTheseRecords) {
    const struct {
        const char* what;
        const char* cells;  // beam, case, R, a, P
        Record record;
    } cases[] = {
        {"lower-case s", "2 1 s 1 4", {point_load, 2, 1, 'S', {1, -4, 0, 0}}},
        {"an x stays", "1 1 x 1 4", {point_load, 1, 1, 'X', {1, 4, 0, 0}}},
        {"an empty letter is G", "1 1 \"\" 1 4", {point_load, 1, 1, 'G', {1, 4, 0, 0}}},
        {"numbers truncated", "3.9 -1.5 G 0 1", {point_load, 3, -1, 'G', {0, 1, 0, 0}}},
    };
    for (const auto& c : cases) {
        // Clearing first makes each row's table start empty, so records() holds that row's record
        // alone.
        editortest::test_editor().load_model.load_pictures.clear();
        std::istringstream cells(c.cells);
        std::string script = "addrow $loads\n", cell;
        // The column index follows the cell order beam, case, R, a, P.
        for (int column = 0; cells >> cell; ++column)
            script += "cell $loads 0 " + std::to_string(column) + " " + cell + "\n";
        vw::load_script(script + "press bestätigen\n");
        loads::edit_point_load_table(editortest::test_editor());
        EXPECT_EQ(records(), std::vector<Record>{c.record}) << c.what;
    }
}

// The rising snow triangle stored as -5 on beam 2 shows as 5.000 in its cell, and confirming keeps
// -5 stored.
TEST_F(LoadPictureTables, ASnowTriangleOnARightToLeftBeamShowsItsShownValueAndKeepsTheStoredOne) {
    load(triangle_rising, 2, {-5}, 'S');
    TranscriptCapture transcript;
    vw::load_script("press bestätigen\n");
    loads::edit_line_load_table(editortest::test_editor(), triangle_rising);
    EXPECT_TRUE(transcript.has("\"   5.000\""));
    EXPECT_DOUBLE_EQ(editortest::test_editor().load_model.load_pictures.head()->values[0], -5);
}

// The lines are beam 1 case 1 with value 3, an empty line, beam 2 case 1, and an empty last line.
// Only the last is dropped; the empty middle line becomes an all-zero G record.
TEST_F(LoadPictureTables, OnlyATrailingEmptyLineIsDropped) {
    vw::load_script(
        "addrow $loads\ncell $loads 0 0 1\ncell $loads 0 1 1\ncell $loads 0 2 3\naddrow $loads\naddrow $loads\n"
        "cell $loads 2 0 2\ncell $loads 2 1 1\naddrow $loads\npress bestätigen\n");
    loads::edit_self_weight_table(editortest::test_editor(), self_weight);
    EXPECT_EQ(records(), (std::vector<Record>{{self_weight, 1, 1, 'G', {3, 0, 0, 0}},
                                              {self_weight, 0, 0, 'G', {0, 0, 0, 0}},
                                              {self_weight, 2, 1, 'G', {0, 0, 0, 0}}}));
}

// An inclination line with cells 1, 2 and 0.5 is stored under load case 1002, so the second cell's
// 2 is numbered as 1002. Reopening shows the line back with the same three cells.
TEST_F(LoadPictureTables, ImperfectionKindsAreNumberedByTheirImperfection) {
    TranscriptCapture transcript;
    vw::load_script("addrow $loads\ncell $loads 0 0 1\ncell $loads 0 1 2\ncell $loads 0 2 0.5\npress bestätigen\n");
    loads::edit_self_weight_table(editortest::test_editor(), inclination);
    ASSERT_EQ(editortest::test_editor().load_model.load_pictures.count(), 1);
    EXPECT_EQ(editortest::test_editor().load_model.load_pictures.head()->load_case, 1002);
    vw::load_script("press abbrechen\n");
    loads::edit_self_weight_table(editortest::test_editor(), inclination);
    EXPECT_TRUE(transcript.has("row id 1: \"   1\" \"   2\" \"   0.500\""));
}

// The register keeps G, S and W in column R, upper-casing w, and turns x or an empty cell into G.
// Confirming it clears the pre-curvature's second value 6, which the per-kind table keeps; cancel
// changes nothing.
TEST_F(LoadPictureTables, TheRegisterKnowsThreeLettersAndDropsThePreCurvaturesReferenceLength) {
    load(pre_curvature, 1, {12, 6}, 'G', 1001);
    load(uniform_load, 1, {2}, 'W');
    const std::vector<Record> before = records();
    // Emptying the letter cell and then cancelling must leave every record as it was.
    vw::load_script("press #4\ncell $tab4 0 2 \"\"\npress abbrechen\n");
    loads::edit_all_load_pictures(editortest::test_editor());
    EXPECT_EQ(records(), before) << "cancel keeps everything";

    vw::load_script("press bestätigen\n");
    loads::edit_precurvature_table(editortest::test_editor());
    EXPECT_DOUBLE_EQ(editortest::test_editor().load_model.load_pictures.tail()->values[1], 6)
        << "the per-kind table keeps it";

    // Tab 4 holds the uniform loads (LF, Stab, R, q).
    vw::load_script(
        "press #4\ncell $tab4 0 2 x\naddrow $tab4\ncell $tab4 1 0 1\ncell $tab4 1 1 2\ncell $tab4 1 2 \"\"\n"
        "addrow $tab4\ncell $tab4 2 0 1\ncell $tab4 2 1 1\ncell $tab4 2 2 w\naddrow $tab4\npress OK\n");
    loads::edit_all_load_pictures(editortest::test_editor());
    // The register writes the uniform lines first and the pre-curvature last, with values[1]
    // cleared; the trailing empty line leaves no record.
    EXPECT_EQ(records(), (std::vector<Record>{{uniform_load, 1, 1, 'G', {2, 0, 0, 0}},
                                              {uniform_load, 2, 1, 'G', {0, 0, 0, 0}},
                                              {uniform_load, 1, 1, 'W', {0, 0, 0, 0}},
                                              {pre_curvature, 1, 1001, 'G', {12, 0, 0, 0}}}));
}

// Each tab of the register has its notes and pictures beside its table, and the register heads
// its columns with its own texts and symbol bytes.
TEST_F(LoadPictureTables, TheRegistersTabsCarryTheirNotesPicturesAndHeads) {
    // Cancelling at once is enough, since opening the register already writes every tab's layout
    // to the transcript.
    TranscriptCapture transcript;
    vw::load_script("press abbrechen\n");
    loads::edit_all_load_pictures(editortest::test_editor());
    const char* const notes[] = {
        // tab 1
        "Eigengewichtslasten\"\n  label \"wirken immer in\"\n  label \"globaler Z-Richtung",
        // tabs 2 to 4 and 6, with the letters twice, one pixel apart
        "Dreieckslasten (rechts)\"\n  label \"Die Spalte R beschreibt\"\n  label \"die Lastwirkung:\"\n"
        "  label \"G\"\n  label \"G\"\n  label \"'   ': wie Eigengewicht\"\n  label \"S\"\n  label \"S\"\n"
        "  label \"'   ': wie Schnee\"\n  label \"W\"\n  label \"W\"\n  label \"'   ': wie Wind\"\n"
        "  label \"Es darf nur eines dieser\"\n  label \"drei Zeichen eingegeben werden.\"\n"
        "  label \"Weitere Informationen bekommen\"\n  label \"Sie nach Betätigen der '?'-Taste.",
        "label \"Dreieckslasten (links)\"\n  label \"Die Spalte R beschreibt",
        "label \"Gleichstreckenlasten\"\n  label \"Die Spalte R beschreibt",
        "label \"Stabeinzellasten\"\n  label \"Die Spalte R beschreibt",
        // tab 5, 7, 8
        "label \"vgl. Bemerkungen unter\"\n  label \"Register Gleichstreckenlasten\"",
        "picture Tikol_m.RPC",
        "label \"Stabeinzelmomente\"",
        "label \"Temperaturlasten\"\n  label \"Informationen siehe Online-Hilfe\"",
        // tabs 9 to 12
        "picture Tikol_nd.RPC",
        "label \"Knotenlasten\"",
        "picture Tikol_st.RPC",
        "label \"Auflagerzwangs-\"\n  label \"verformungen\"",
        "picture Tikol_ch.RPC",
        "picture Tikol_w0.RPC",
        "label \"beachten Sie, daß\"\n  label \"Schiefstellungen\"\n  label \"nicht lastfall- sondern\"\n"
        "  label \"imperfektionsbezogen\"\n  label \"anzugeben sind.\"\n  label \"(nur Imperfektionstyp: 'manuell')\"",
        "label \"beachten Sie, daß\"\n  label \"Vorverformungen\"\n  label \"nicht lastfall- sondern\"",
    };
    // Each note must appear as one block, so the order and line breaks of its labels count.
    for (const char* note : notes) EXPECT_TRUE(transcript.has(note)) << note;
    // The heads as code page 850 shows them: 0xA3 Δ, 0xC0 γ with 0xFA ³, 0xBA α, 0xA5 φ.
    const char* const heads[] = {"└ [kN/m·]", "úl [m]",  "║t [10-5/K]", "PX [KN]", "PZ [KN]", "MY [kNm]",
                                 "VX [mm]",   "VZ [mm]", "ÑY [mm/m]",   "Ñ [%]",   "w0 [mm]"};
    // Heads are matched with their quotes, as the transcript writes field texts.
    for (const char* head : heads) EXPECT_TRUE(transcript.has("\"" + std::string(head) + "\"")) << head;
    // PX with kN is the per-kind tables' head, which the register must not use.
    EXPECT_FALSE(transcript.has("\"PX [kN]\"")) << "the per-kind tables' head";
}

}  // namespace
