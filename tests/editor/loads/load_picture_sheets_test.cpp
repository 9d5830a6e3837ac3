// Creating load pictures on the selection or on the open beam sheet's beam, and editing the
// selected ones through the sheet of the first, under scripts; the sign rule of snow loads on
// beams drawn from right to left seen from both sides.

#include "editor/loads/load_picture_sheets.h"
#include "editor/files/entry.h"
#include "tests/editor/fresh_editor.h"

#include "editor/core/entry.h"
#include "editor/loads/load_model.h"
#include "editor/model/entry.h"
#include "editor/sheets/entry.h"
#include "tests/editor/view_scene.h"

namespace {

using namespace editor::model;
using namespace editor::files;
using namespace editor::sheets;
using namespace editor::core;
namespace loads = editor::loads;
namespace vw = platform::vemowin;
using editortest::TranscriptCapture;
using editortest::ViewScene;

// Runs the sheets that create and edit load pictures against a drawn frame and checks the stored
// load pictures and the transcript. SetUp installs the upper sheets on the shared test editor,
// builds four nodes and beams 1, 4 and 5 with beam 4 running from right to left, and shows the
// scene. Each sheet call consumes the script loaded just before it, and TranscriptCapture gathers
// what that call displayed. The selection helpers add a beam or a load picture to the editor's
// selection and keep the returned entry on the object.
struct LoadPictureSheets : ViewScene {
    // The array follows creation order, so b[1] is beam number 4, not beam 2.
    Beam* b[3] = {};
    void SetUp() override {
        ViewScene::SetUp();
        loads::install_upper_sheets(editortest::test_editor());
        Node* n[4] = {node(1, 0, 0), node(2, 5, 0), node(3, 5, 4), node(4, 0, 4)};
        b[0] = beam(1, n[0], n[1]);
        b[1] = beam(4, n[2], n[3]);  // from right to left
        // Beam 5 joins nodes 2 and 3 and runs vertically.
        b[2] = beam(5, n[1], n[2]);
        show();
    }
    void TearDown() override { ViewScene::TearDown(); }
    static void select_beam(Beam* x) {
        // Storing the entry on the beam is what marks it selected for the sheet calls.
        x->selection = add_selection_entry(editortest::test_editor(), beam_pick_kind(editortest::test_editor()), x);
    }
    static void select_load(LoadPicture* p) {
        p->selection =
            add_selection_entry(editortest::test_editor(), load_picture_pick_kind(editortest::test_editor()), p);
    }
};

// With three beams selected, one confirmed uniform load gives one record per beam in the order 1,
// 4, 5. Every record lies in current case 3 with effect G and q = 2.
TEST_F(LoadPictureSheets, AUniformLoadOnThreeSelectedBeamsGivesOneRecordEachInTheShownCase) {
    // The current case number becomes the load case of every created record.
    editortest::test_editor().frame.current_load_case_number = 3;
    for (Beam* x : b) select_beam(x);
    TranscriptCapture transcript;
    vw::load_script("set $q 2\npress bestätigen\n");
    loads::create_load_pictures(editortest::test_editor(), uniform_load);
    EXPECT_TRUE(transcript.has("Es sind 3 Stäbe ausgewählt."));
    ASSERT_EQ(editortest::test_editor().load_model.load_pictures.count(), 3);
    std::vector<int> objects;
    for (const LoadPicture& p : editortest::test_editor().load_model.load_pictures) {
        objects.push_back(p.object);
        EXPECT_EQ(p.kind, uniform_load);
        EXPECT_EQ(p.load_case, 3);
        // The script picks no letter, so the effect stays G.
        EXPECT_EQ(p.effect[0], 'G');
        EXPECT_DOUBLE_EQ(p.values[0], 2);
    }
    EXPECT_EQ(objects, (std::vector<int>{1, 4, 5}));
    // The written line for beam 5 carries case 3, beam 5, the quoted letter and the value with six
    // decimals.
    EXPECT_NE(write_load_pictures(editortest::test_editor()).find(" 3 5 'G' 2.000000 /"), std::string::npos);

    // While imperfections are shown the beam menu offers no uniform load.
    MainMenus menus;
    SelectionCounts counts;
    // Three selected beams make the beam-load menu apply; only its uniform-load entry is checked.
    counts.beams = 3;
    build_main_menus(editortest::test_editor(), menus, counts, 0, 1);
    for (const vw::MenuEntry& e : menus.beam_loads)
        if (e.argument == uniform_load) {
            EXPECT_FALSE(e.enabled);
        }

    // Cancelling the creation sheet must add nothing to the three records.
    vw::load_script("press abbrechen\n");
    loads::create_load_pictures(editortest::test_editor(), uniform_load);
    EXPECT_EQ(editortest::test_editor().load_model.load_pictures.count(), 3) << "a cancelled creation leaves no record";
}

// Double-clicking beam 4 opens its beam sheet, and #31 with the uniform-load choice puts the load
// on beam 4 only, although beams 1 and 5 are selected.
TEST_F(LoadPictureSheets, CreationFromTheBeamSheetGoesOnThatBeamAlone) {
    select_beam(b[0]);
    select_beam(b[2]);
    vw::load_script("press #31\npress Gleichstreckenlast\nset $q 1.5\npress bestätigen\n");
    TranscriptCapture transcript;
    // The call returns 1 here, with one record created.
    EXPECT_EQ(edit_beam_double_click(editortest::test_editor(), b[1]), 1);
    EXPECT_TRUE(transcript.has("Individuell auf Stab 4."));
    ASSERT_EQ(editortest::test_editor().load_model.load_pictures.count(), 1);
    EXPECT_EQ(editortest::test_editor().load_model.load_pictures.head()->object, 4);
    // The editor no longer holds a sheet beam once the beam sheet has closed.
    EXPECT_EQ(editortest::test_editor().sheet_beam, nullptr);
}

// Snow with q = 3 is stored as 3 on the left-to-right beam and as -3 on the right-to-left one. The
// edit sheet shows 3 on each, and cancelling leaves -3 stored.
TEST_F(LoadPictureSheets, SnowIsStoredAgainstTheBeamDirectionAndShownAsTyped) {
    Beam* left_to_right = b[0];
    Beam* right_to_left = b[1];
    select_beam(left_to_right);
    select_beam(right_to_left);
    // Pressing S picks the snow effect letter before the value is typed.
    vw::load_script("press S\nset $q 3\npress bestätigen\n");
    loads::create_load_pictures(editortest::test_editor(), uniform_load);
    ASSERT_EQ(editortest::test_editor().load_model.load_pictures.count(), 2);
    EXPECT_DOUBLE_EQ(editortest::test_editor().load_model.load_pictures.head()->values[0], 3);
    // The tail belongs to beam 4, the second beam selected.
    EXPECT_DOUBLE_EQ(editortest::test_editor().load_model.load_pictures.tail()->values[0], -3);
    for (LoadPicture& p : editortest::test_editor().load_model.load_pictures) {
        TranscriptCapture transcript;
        vw::load_script("press abbrechen\n");
        loads::edit_clicked_load_picture(editortest::test_editor(), p);
        // %8.3f pads 3.000 to eight characters, hence the three leading spaces.
        EXPECT_TRUE(transcript.has("float $q \"%8.3f\" =    3.000")) << p.object;
        EXPECT_TRUE(transcript.has("individuelles Lastbild auf Stab " + std::to_string(p.object)));
    }
    EXPECT_DOUBLE_EQ(editortest::test_editor().load_model.load_pictures.tail()->values[0], -3)
        << "cancel restores the stored value";
}

// Moving node 2 to x = 4.5 makes beam 1 4.5 long. The new trapezoid's length field, the text with
// its unit and values[2] all take that length.
TEST_F(LoadPictureSheets, ANewTrapezoidStartsWithTheBeamsLength) {
    b[0]->end_node->x = 4.5;
    select_beam(b[0]);
    TranscriptCapture transcript;
    vw::load_script("press bestätigen\n");
    loads::create_load_pictures(editortest::test_editor(), trapezoid_load);
    EXPECT_TRUE(transcript.has("float $l \"%8.3f\" =    4.500"));
    EXPECT_TRUE(transcript.has("4.500 m"));
    EXPECT_DOUBLE_EQ(editortest::test_editor().load_model.load_pictures.head()->values[2], 4.5);
}

TEST_F(LoadPictureSheets, EditingThroughTheFirstGivesTheOthersOfItsClassItsKindLetterAndValues) {
    // The arguments read as kind, object number, values and effect letter, as the later checks on
    // object and effect confirm.
    LoadPicture* uniform = load(uniform_load, 1, {2}, 'X');
    LoadPicture* point = load(point_load, 5, {1.5, 8}, 'W');
    // This node load sits on node 2 and belongs to another class than the beam loads.
    LoadPicture* at_node = load(node_load, 2, {1, 2, 3});
    LoadPicture* other = load(uniform_load, 4, {9});
    // The uniform load goes first and is the picture whose sheet opens.
    for (LoadPicture* p : {uniform, point, at_node}) select_load(p);
    TranscriptCapture transcript;
    vw::load_script("set $q 6\npress bestätigen\n");
    // The uniform load's letter X opens as G. The point load on beam 5 becomes a uniform load with
    // G and q = 6 but keeps its beam. The node load keeps its kind and values, and the unselected
    // picture is untouched.
    loads::edit_selected_load_pictures(editortest::test_editor());
    EXPECT_TRUE(transcript.has("Es sind 3 Lastbilder ausgewählt."));
    EXPECT_TRUE(transcript.has("alternative \"G\" value 1 chosen")) << "an unknown letter opens as G";
    EXPECT_EQ(uniform->effect[0], 'G');
    EXPECT_EQ(point->kind, uniform_load);
    EXPECT_EQ(point->effect[0], 'G');
    EXPECT_DOUBLE_EQ(point->values[0], 6);
    EXPECT_EQ(point->object, 5);
    EXPECT_EQ(at_node->kind, node_load);
    EXPECT_DOUBLE_EQ(at_node->values[0], 1);
    EXPECT_DOUBLE_EQ(other->values[0], 9) << "not selected";
}

// Unifying by uniform_load changes only the selected uniform loads. Both take the first's letter S
// and its shown q = 3, and the one on right-to-left beam 4 stores -3. The point load keeps its
// kind and values.
TEST_F(LoadPictureSheets, UnifyingGivesTheSelectedOfOneKindTheFirstsShownValues) {
    LoadPicture* first = load(uniform_load, 1, {2}, 'S');
    LoadPicture* back = load(uniform_load, 4, {-7}, 'G');  // on the beam from right to left
    LoadPicture* point = load(point_load, 5, {1, 8}, 'G');
    for (LoadPicture* p : {first, back, point}) select_load(p);
    vw::load_script("set $q 3\npress bestätigen\n");
    unify_load_pictures(editortest::test_editor(), uniform_load);
    EXPECT_DOUBLE_EQ(first->values[0], 3);
    EXPECT_EQ(back->effect[0], 'S');
    EXPECT_DOUBLE_EQ(back->values[0], -3) << "shown 3, stored against the beam";
    EXPECT_EQ(point->kind, point_load);
    EXPECT_DOUBLE_EQ(point->values[1], 8);
}

TEST_F(LoadPictureSheets, NodeKindsHaveTheirOwnSheetAndOtherKindsNone) {
    // The list head is node 1, the first node created in SetUp.
    Node* n = editortest::test_editor().model.nodes.head();
    n->selection = add_selection_entry(editortest::test_editor(), node_pick_kind(editortest::test_editor()), n);
    TranscriptCapture transcript;
    vw::load_script("set $VZ -4\npress bestätigen\n");
    // A support settlement on one selected node opens the node's own sheet. It gives one record on
    // node 1, with VZ = -4 kept in values[1].
    loads::create_load_pictures(editortest::test_editor(), support_settlement);
    EXPECT_TRUE(transcript.has("sheet \"STÜTZENVERFORMUNG\""));
    EXPECT_TRUE(transcript.has("Es ist ein Knoten ausgewählt."));
    ASSERT_EQ(editortest::test_editor().load_model.load_pictures.count(), 1);
    EXPECT_EQ(editortest::test_editor().load_model.load_pictures.head()->object, 1);
    EXPECT_DOUBLE_EQ(editortest::test_editor().load_model.load_pictures.head()->values[1], -4);
    // Only the kind is set, which is enough for the node sheets to refuse it.
    LoadPicture beam_load;
    beam_load.kind = uniform_load;
    // Both node-kind sheets return 0 for a beam kind.
    EXPECT_EQ(loads::edit_node_load(editortest::test_editor(), loads::kEditMode, beam_load), 0);
    EXPECT_EQ(loads::edit_self_weight_load(editortest::test_editor(), loads::kEditMode, beam_load), 0);
    // Kind 0 opens no sheet, so the count stays at 1.
    loads::create_load_pictures(editortest::test_editor(), 0);
    EXPECT_EQ(editortest::test_editor().load_model.load_pictures.count(), 1);
}

}  // namespace
