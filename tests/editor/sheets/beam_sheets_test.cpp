// The beam sheet and the individual beam properties under scripts: renumbering with and
// without load pictures, missing end nodes, the buttons a chain member lacks, the design
// sheet by material and mode, and deleting the beam from its sheet.

#include "editor/sheets/beam_sheets.h"

#include "editor/model/entry.h"
#include "tests/editor/fresh_editor.h"
#include "tests/editor/view_scene.h"

namespace {

using namespace editor::model;
using namespace editor::sheets;
namespace vw = platform::vemowin;
using editortest::TranscriptCapture;
using editortest::ViewScene;

// Nodes 1 at (0,0) and 2 at (5,0) are created anew for every test.
struct BeamSheets : ViewScene {
    Node* a = nullptr;
    Node* e = nullptr;
    void SetUp() override {
        ViewScene::SetUp();
        a = node(1, 0, 0);
        e = node(2, 5, 0);
    }
    // The individual properties of the one selected beam with the script's changes confirmed.
    static void edit_selected(Beam* b, const std::string& script, const std::string& after = "") {
        // The beam is registered as the only selected entry and removed again afterwards, so the
        // next call starts with no selection.
        b->selection = add_selection_entry(editortest::test_editor(), beam_pick_kind(editortest::test_editor()), b);
        // The text in after answers any sheet that opens after the confirmation, such as the
        // renumbering question.
        vw::load_script(script + "press bestätigen\n" + after);
        edit_beam_properties(editortest::test_editor());
        remove_selection_entry(editortest::test_editor(), b->selection);
        b->selection = nullptr;
    }
};

// Renumbering to a number beam 2 already has only warns: the beam takes 2, while the load still
// refers to 1 and no renumbering sheet opens.
TEST_F(BeamSheets, ATakenNumberIsWarnedAboutAndKeptWithTheLoadsUntouched) {
    Beam* b = beam(1, a, e);
    beam(2, e, node(3, 5, 5));
    load(uniform_load, 1, {2});
    show();
    TranscriptCapture transcript;
    edit_selected(b, "set $number 2\n");
    EXPECT_TRUE(
        transcript.has("message \"Warnung:\" | \"Die neu festgelegte Stabnummer\" | "
                       "\"wurde bereits an einen anderen\" | \"Stab vergeben!\""));
    EXPECT_EQ(b->number, 2);
    EXPECT_EQ(editortest::test_editor().load_model.load_pictures.head()->object, 1);
    EXPECT_FALSE(transcript.has("NDERUNG DER STABNUMMER"));
}

// Renumbering 1 to 7 asks what to do with the loads of beam 1. Redirecting changes only the beam
// loads to 7, leaving the node load on node 1. Deleting removes those beam loads. Undoing restores
// number 1. Ignoring leaves every record alone.
TEST_F(BeamSheets, TheFourAnswersForTheLoadsOfARenumberedBeam) {
    const struct {
        const char* button;
        int kept_number;
        std::vector<int> objects;  // of the remaining records, in list order
    } cases[] = {
        {"ignorieren", 7, {1, 3, 1, 1}},
        {"\" umlenken \"", 7, {7, 3, 1, 7}},
        {"\" löschen  \"", 7, {3, 1}},
        {"rückgängig", 1, {1, 3, 1, 1}},
    };
    for (const auto& c : cases) {
        Beam* b = beam(1, a, e);
        load(uniform_load, 1, {2});
        load(point_load, 3, {1, 5});
        load(node_load, 1, {1, 0, 0});               // a node load on node 1 is no beam load
        load(temperature_load, 1, {10, 5, 0.3, 1});  // the last record of the list
        show();
        TranscriptCapture transcript;
        edit_selected(b, "set $number 7\n", "press " + std::string(c.button) + "\n");
        EXPECT_TRUE(transcript.has("sheet \"ÄNDERUNG DER STABNUMMER\"")) << c.button;
        EXPECT_EQ(b->number, c.kept_number) << c.button;
        std::vector<int> objects;
        for (const LoadPicture& p : editortest::test_editor().load_model.load_pictures) objects.push_back(p.object);
        EXPECT_EQ(objects, c.objects) << c.button;
        TearDown();
        editortest::renew_editor();
        SetUp();
    }
}

// Each missing node is named in the warning, and the entered numbers are kept even so. 8.7 is
// taken as 8. Only the missing end node leaves end_node null. The other fields entered with them
// are still stored.
TEST_F(BeamSheets, MissingEndNodesAreWarnedAboutAndTheNumbersKept) {
    const struct {
        const char* script;
        const char* last_line;
        int start, end;
    } cases[] = {
        {"set $end_node 9\n", "\"Angaben zum Knoten 9\"", 1, 9},
        {"set $start_node 8\nset $end_node 9\n", "\"Angaben zu den Knoten 8 und 9\"", 8, 9},
        {"set $start_node 8.7\n", "\"Angaben zum Knoten 8\"", 8, 2},
    };
    for (const auto& c : cases) {
        Beam* b = beam(1, a, e);
        show();
        TranscriptCapture transcript;
        edit_selected(b, std::string(c.script) + "set $xa 0.25\nset $bu 0.4\n");
        EXPECT_TRUE(transcript.has(std::string("message \"Warnung:\" | \"In der Knotentabelle existieren keine\" | ") +
                                   c.last_line))
            << c.script;
        EXPECT_EQ(b->start_node_number, c.start);
        EXPECT_EQ(b->end_node_number, c.end);
        EXPECT_EQ(b->end_node == nullptr, c.end == 9);
        EXPECT_DOUBLE_EQ(b->ecc_start, 0.25);
        EXPECT_DOUBLE_EQ(b->bedding_width, 0.4);
        // Only the beams are cleared, so nodes 1 and 2 remain for the next case.
        editortest::test_editor().model.beams.clear();
    }
}

// For a chain member, the detach, divide and delete buttons are inactive while move stays active.
// Closing with Ende returns 1 and clears sheet_beam.
TEST_F(BeamSheets, AChainMembersSheetOffersNoDetachDivideOrDelete) {
    Beam* b = beam(1, a, e);
    BeamGroup* g = new_group(editortest::test_editor());
    g->kind = beam_chain;
    g->member_count = 1;
    g->chain_beams = {b};
    b->group = g;
    show();
    TranscriptCapture transcript;
    vw::load_script("press Ende\n");
    EXPECT_EQ(edit_beam_double_click(editortest::test_editor(), b), 1);
    for (const char* comment : {"von Knoten lösen", "Stab unterteilen", "Stab löschen"})
        EXPECT_TRUE(transcript.has(std::string("comment \"") + comment + "\" inactive")) << comment;
    EXPECT_TRUE(transcript.has("comment \"Stab verschieben\" active"));
    EXPECT_EQ(editortest::test_editor().sheet_beam, nullptr);
}

// In mode 0 the sheet follows the material, with none for other materials. Modes 1 and 4 give the
// steel sheet and modes 2 and 8 the concrete sheet whatever the material.
TEST_F(BeamSheets, TheDesignButtonOpensTheSheetOfTheMaterialOrOfTheMemberModel) {
    const struct {
        int mode, material;
        DesignSheet sheet;
    } cases[] = {
        {0, steel, DesignSheet::steel},         {0, concrete, DesignSheet::concrete},
        {0, timber, DesignSheet::timber},       {0, other, DesignSheet::none},
        {3, material_none, DesignSheet::none},  {1, timber, DesignSheet::steel},
        {4, material_none, DesignSheet::steel}, {2, steel, DesignSheet::concrete},
        {8, timber, DesignSheet::concrete},
    };
    for (const auto& c : cases) EXPECT_EQ(design_sheet_for(c.mode, c.material), c.sheet) << c.mode << c.material;

    Beam* b = beam(4, a, e);
    b->material = timber;
    editortest::test_editor().settings.mode_index = 0;
    std::vector<int> opened;
    // The timber hook records 1 only when called with exactly this one beam.
    editortest::test_editor().sheets_above.upper.edit_timber_design_options = [&](Editor&,
                                                                                  const std::vector<Beam*>& beams) {
        opened.push_back(beams.size() == 1 && beams[0] == b ? 1 : -1);
    };
    show();
    vw::load_script("press #25\npress Ende\n");
    edit_beam_double_click(editortest::test_editor(), b);
    EXPECT_EQ(opened, std::vector<int>{1});
    // The section button opens the chooser on this beam and then decides the design button
    // again from the material the chooser left.
    std::vector<Beam*> chosen;
    // The chooser hook records the sheet beam and switches the material to other, so the design
    // button is decided again from that material.
    editortest::test_editor().sheets_above.sections.choose_cross_section = [&](Editor&) {
        chosen.push_back(editortest::test_editor().sheet_beam);
        b->material = other;
    };
    vw::load_script("press #22\npress #25\n");
    // Pressing #25 after the chooser is expected to fail the script, since other materials have no
    // design sheet.
    EXPECT_THROW(edit_beam_double_click(editortest::test_editor(), b), editortest::ScriptFailure)
        << "no sheet for other materials";
    EXPECT_EQ(chosen, std::vector<Beam*>{b});
}

// Button #45 deletes after " ja ". The beam leaves the model and its group, and its load goes too
// unless $with_loads is toggled off.
TEST_F(BeamSheets, DeletingFromTheSheetTakesTheLoadsOnlyWithTheTick) {
    for (bool with_loads : {true, false}) {
        Beam* b = beam(3, a, e);
        BeamGroup* g = new_group(editortest::test_editor());
        b->group = g;
        g->member_count = 1;
        load(uniform_load, 3, {2});
        show();
        vw::load_script(std::string("press #45\n") + (with_loads ? "" : "toggle $with_loads\n") + "press \" ja \"\n");
        EXPECT_EQ(edit_beam_double_click(editortest::test_editor(), b), 0);
        EXPECT_TRUE(editortest::test_editor().model.beams.empty());
        EXPECT_EQ(g->member_count, 0);
        EXPECT_EQ(editortest::test_editor().load_model.load_pictures.count(), with_loads ? 0 : 1);
        EXPECT_EQ(editortest::test_editor().sheet_beam, nullptr);
        TearDown();
        editortest::renew_editor();
        SetUp();
    }
    Beam* b = beam(3, a, e);
    show();
    // Answering "nein" keeps the sheet open, so it only closes with Ende and returns 1.
    vw::load_script("press #45\npress nein\npress Ende\n");
    EXPECT_EQ(edit_beam_double_click(editortest::test_editor(), b), 1) << "no keeps the sheet open";
}

}  // namespace
