// Creating nodes and beams by mouse and by number, copying and moving load pictures, and
// deleting the selection, under scripts of the user.

#include "editor/sheets/creation.h"
#include "tests/editor/fresh_editor.h"

#include "tests/editor/view_scene.h"

namespace {

using namespace editor::model;
using namespace editor::view;
using namespace editor::sheets;
namespace vw = platform::vemowin;
using editortest::TranscriptCapture;
using editortest::ViewScene;

// Adds two helpers to the view scene. `at` turns model coordinates into the "x y" pixel pair that
// the scripted click commands take. `numbered` looks a node up by its number in the shared test
// editor.
struct Creation : ViewScene {
    // The pixel comes from `world_to_screen` on the editor's current view, so every test calls
    // `show()` before building a script with it.
    static std::string at(double x, double z) {
        int sx = 0, sy = 0;
        world_to_screen(editortest::test_editor(), x, z, &sx, &sy);
        return std::to_string(sx) + " " + std::to_string(sy);
    }
    static Node* numbered(int number) { return find_node_by_number(editortest::test_editor(), number); }
};

// Nodes 1 and 5 leave numbers 2 to 4 free, yet clicked nodes are numbered from the largest number:
// 5 + 1 = 6, then 7. The right click at (2, -1) makes node 6 and goes on; the left click at (4,
// -2) makes node 7 and ends. That gives 2 + 2 = 4 nodes.
TEST_F(Creation, ClickedNodesTakeTheLargestNumberPlusOneDespiteGaps) {
    node(1, 0, 0);
    node(5, 10, -5);
    show();
    vw::load_script("rclick " + at(2, -1) + "\nclick " + at(4, -2) + "\n");
    create_nodes_by_clicks(editortest::test_editor());
    ASSERT_NE(numbered(6), nullptr);
    ASSERT_NE(numbered(7), nullptr);
    // The clicked point passes through whole pixels and back, so the coordinates only come out
    // within a tolerance, not exactly.
    EXPECT_NEAR(numbered(7)->x, 4, 0.05);
    EXPECT_NEAR(numbered(7)->z, -2, 0.05);
    EXPECT_EQ(editortest::test_editor().model.nodes.count(), 4);
}

// With nodes 1, 2 and 4 the sheet proposes 3, the lowest free number, as the transcript line
// shows. Typing the taken number 2 brings up the message. The node is still made as number 3, with
// the typed coordinates.
TEST_F(Creation, NewNodeSheetProposesTheLowestFreeNumberAndRefusesATakenOne) {
    node(1, 0, 0);
    node(2, 10, -5);
    node(4, 3, 3);
    show();
    TranscriptCapture transcript;
    vw::load_script("set $node_number 2\nset $x 1.5\nset $z -2\npress OK\n");
    create_node_by_number(editortest::test_editor());
    EXPECT_TRUE(transcript.has("float #3 $node_number \"%5.0f\" =     3 active"));
    EXPECT_TRUE(
        transcript.has("message \"Die eingegebene\" | \"Knotennummer wurde\" | \"bereits an einen\" | "
                       "\"anderen Knoten vergeben.\""));
    const Node* made = numbered(3);
    ASSERT_NE(made, nullptr);
    EXPECT_DOUBLE_EQ(made->x, 1.5);
    EXPECT_DOUBLE_EQ(made->z, -2);
    EXPECT_EQ(editortest::test_editor().model.nodes.count(), 4);
    // Cancelling the sheet leaves the node count unchanged at 4.
    vw::load_script("press abbrechen\n");
    create_node_by_number(editortest::test_editor());
    EXPECT_EQ(editortest::test_editor().model.nodes.count(), 4);
}

// Beam 1 runs from node 1 to node 2. Node 3 is free for the chained beams at the end of the test.
TEST_F(Creation, RefusedBeamsShowTheirMessageAndKeepTheClickedNodes) {
    Node* a = node(1, 0, 0);
    Node* b = node(2, 10, 0);
    node(3, 10, -6);
    beam(1, a, b);
    show();
    // Each case pairs a click script with the refusal message it must cause, and with the node
    // count expected afterwards.
    const struct {
        const char* name;
        std::string script;
        const char* message;
        int nodes_after;
    } cases[] = {
        {"the same new node twice", "click " + at(5, -3) + "\nclick " + at(5, -3) + "\n",
         "message \"Der Endknoten des zu erzeugenden Stabes\" | \"darf nicht der Anfangsknoten sein!\"", 4},
        {"joined the other way already", "click " + at(10, 0) + "\nclick " + at(0, 0) + "\n",
         "message \"Zwischen den ausgewählten Knoten\" | \"existiert bereits ein Stab!\"", 4},
    };
    // The cases share one model. The first case's first click creates a node at (5, -3), and its
    // second click hits that same node. So the node count is 4 after both cases, and beam 1 stays
    // the only beam.
    for (const auto& c : cases) {
        TranscriptCapture transcript;
        vw::load_script(c.script);
        create_beam_by_clicks(editortest::test_editor());
        EXPECT_TRUE(transcript.has(c.message)) << c.name;
        EXPECT_EQ(editortest::test_editor().model.nodes.count(), c.nodes_after) << c.name;
        EXPECT_EQ(editortest::test_editor().model.beams.count(), 1) << c.name;
    }
    // A right click at the end goes on with the next beam; a left one ends.
    vw::load_script("click " + at(0, 0) + "\nrclick " + at(10, -6) + "\nclick " + at(10, -6) + "\nclick " + at(10, 0) +
                    "\n");
    // The left click on node 1 starts beam 2. The right click on node 3 ends it and keeps the tool
    // going. The next click picks node 3 again as the start of beam 3, and the left click on node
    // 2 ends both that beam and the tool.
    create_beam_by_clicks(editortest::test_editor());
    ASSERT_EQ(editortest::test_editor().model.beams.count(), 3);
    // The list tail is the newest beam, so beam 3 must run from node 3 to node 2.
    EXPECT_EQ(editortest::test_editor().model.beams.tail()->number, 3);
    EXPECT_EQ(editortest::test_editor().model.beams.tail()->start_node_number, 3);
    EXPECT_EQ(editortest::test_editor().model.beams.tail()->end_node_number, 2);
}

// One beam, 1 to 2, carries a kind-4 load picture with four values. The picture is selected, and
// the fixture keeps a pointer to it so tests can check that the original is left as it was.
struct LoadCopies : Creation {
    LoadPicture* trapezoid = nullptr;
    void SetUp() override {
        Creation::SetUp();
        Node* a = node(1, 0, 0);
        Node* b = node(2, 10, 0);
        beam(1, a, b);
        trapezoid = load(4, 1, {1, 5, 3, 7});
        show();
        // The selection entry is both registered with the editor and stored on the picture. Later
        // tests check the picture's own selection pointer and the editor's count.
        trapezoid->selection = add_selection_entry(editortest::test_editor(),
                                                   load_picture_pick_kind(editortest::test_editor()), trapezoid);
    }
};

// Target choice 1 puts the copy into load case 2. Factor -1 turns {1, 5, 3, 7} into {1, -5, 3,
// -7}: only the second and fourth values are scaled, while the first and third keep their sign.
// The original keeps its values because it was copied, not moved.
TEST_F(LoadCopies, FactorScalesTheLoadsButNeverPositionsOrLengths) {
    vw::load_script("choose $target 1\nset $factor -1\npress OK\n");
    copy_selected_load_pictures(editortest::test_editor());
    ASSERT_EQ(editortest::test_editor().load_model.load_pictures.count(), 2);
    const LoadPicture& copy = *editortest::test_editor().load_model.load_pictures.tail();
    EXPECT_EQ(copy.load_case, 2);
    EXPECT_EQ(copy.values, (std::array<double, 4>{1, -5, 3, -7}));
    EXPECT_EQ(trapezoid->values, (std::array<double, 4>{1, 5, 3, 7}));
}

// Choice 0 is the picture's own case 1, which is refused with the message. A factor of 0 then
// neither adds a copy (still one picture) nor moves the original out of case 1.
TEST_F(LoadCopies, CopyIntoTheCurrentCaseIsRefusedAndAZeroFactorDoesNothing) {
    TranscriptCapture transcript;
    vw::load_script("choose $target 0\npress OK\n");
    copy_selected_load_pictures(editortest::test_editor());
    EXPECT_TRUE(
        transcript.has(("message \"Die ausgewählten Lastbilder können\" | \"nicht in den Lastfall "
                        "kopiert oder\" | \"verschoben werden, in dem sie sich\" | \"bereits "
                        "befinden!\"")));
    vw::load_script("set $factor 0\npress OK\n");
    copy_selected_load_pictures(editortest::test_editor());
    EXPECT_EQ(editortest::test_editor().load_model.load_pictures.count(), 1);
    EXPECT_EQ(trapezoid->load_case, 1);
}

// In imperfection mode the picture sits in case 1001. Pressing "verschieben" turns the copy into a
// move, and choice 2 lands the picture in 1003, still in the 1000 range. Because it moved, the
// count stays 1 and the picture is deselected, with the editor's load-picture selection count back
// at 0.
TEST_F(LoadCopies, MovedImperfectionPicturesStayImperfectionPictures) {
    editortest::test_editor().frame.imperfection_mode = 1;
    trapezoid->load_case = 1001;
    vw::load_script("press verschieben\nchoose $target 2\npress OK\n");
    copy_selected_load_pictures(editortest::test_editor());
    EXPECT_EQ(editortest::test_editor().load_model.load_pictures.count(), 1);
    EXPECT_EQ(trapezoid->load_case, 1003);
    EXPECT_EQ(trapezoid->selection, nullptr);
    EXPECT_EQ(editortest::test_editor().selection_counts.load_pictures, 0);
}

// Beam 2 runs from node 3 at x = 20 to node 2 at x = 10. Both selected pictures are kind 3, with
// different values and effects. Unifying kind 3 without a confirming script leaves the snow value
// -2, the other value 9 and its effect 'G' untouched.
TEST_F(LoadCopies, CancelledUnifyingLeavesEveryStoredValueAlsoOfSnowOnABeamFromRightToLeft) {
    Node* c = node(3, 20, 0);
    Beam* back = beam(2, c, numbered(2));  // drawn from right to left
    LoadPicture* snow = load(3, back->number, {-2}, 'S');
    LoadPicture* other = load(3, 1, {9}, 'G');
    show();
    snow->selection =
        add_selection_entry(editortest::test_editor(), load_picture_pick_kind(editortest::test_editor()), snow);
    other->selection =
        add_selection_entry(editortest::test_editor(), load_picture_pick_kind(editortest::test_editor()), other);
    unify_load_pictures(editortest::test_editor(), 3);
    EXPECT_EQ(snow->values[0], -2);
    EXPECT_EQ(other->values[0], 9);
    EXPECT_EQ(other->effect[0], 'G');
}

// `confirm` runs the delete sheet with optional box toggles ahead of OK. `select` registers an
// object with the editor and stores the entry on the object, as the delete code expects for nodes,
// beams and load pictures alike.
struct Deleting : Creation {
    static void confirm(const std::string& boxes = "") {
        vw::load_script(boxes + "press OK\n");
        delete_selected_objects(editortest::test_editor());
    }
    template <class T>
    static void select(T* object, int kind) {
        object->selection = add_selection_entry(editortest::test_editor(), kind, object);
    }
};

// Nodes 1 and 2 and beam 1 are selected. Node 1 is used only by beam 1, so it goes with it. Node 2
// is still used by beam 2, so it stays and remains selected, leaving one selected node and no
// selected beam.
TEST_F(Deleting, UsedNodesStayAndNodesOfDeletedBeamsGo) {
    Node* a = node(1, 0, 0);
    Node* b = node(2, 10, 0);
    Node* c = node(3, 10, -6);
    Beam* ab = beam(1, a, b);
    beam(2, b, c);
    show();
    select(a, node_pick_kind(editortest::test_editor()));
    select(b, node_pick_kind(editortest::test_editor()));
    select(ab, beam_pick_kind(editortest::test_editor()));
    confirm();
    EXPECT_EQ(editortest::test_editor().model.beams.count(), 1);
    EXPECT_EQ(numbered(1), nullptr);  // only the deleted beam used it
    ASSERT_NE(numbered(2), nullptr);  // beam 2 still uses it
    EXPECT_NE(numbered(2)->selection, nullptr);
    EXPECT_EQ(editortest::test_editor().selection_counts.nodes, 1);
    EXPECT_EQ(editortest::test_editor().selection_counts.beams, 0);
}

// Beam 1 belongs to a chain group of one member. Deleting it is refused with the six-line message,
// and the beam count stays 1.
TEST_F(Deleting, BeamsOfAChainStayWithTheSixLineMessage) {
    Node* a = node(1, 0, 0);
    Node* b = node(2, 10, 0);
    Beam* ab = beam(1, a, b);
    BeamGroup* chain = editortest::test_editor().model.groups.append();
    chain->kind = beam_chain;
    chain->member_count = 1;
    ab->group = chain;
    show();
    select(ab, beam_pick_kind(editortest::test_editor()));
    TranscriptCapture transcript;
    confirm();
    EXPECT_EQ(editortest::test_editor().model.beams.count(), 1);
    EXPECT_TRUE(
        transcript.has(("message [symbol 1] [help @DONT_REMOVE_SPGROUPED_BEAMS] \"  Stäbe, die einem "
                        "Stabzug\" | \"  zugeordnet sind können  \" | \"  nicht gelöscht werden.  \" "
                        "| \" \" | \"Geben Sie zum Löschen der Stäbe\" | \"zunächst die "
                        "Stabzugeigenschaften auf.\"")));
    editortest::test_editor().model.groups.clear();
}

// Beam 1 carries a kind-3 load and node 3 a kind-11 load. Toggling both load boxes keeps those
// pictures when their objects are deleted. They still refer to object 1 and object 3, although
// neither exists any more.
TEST_F(Deleting, UntickedBoxesKeepTheLoadPicturesUnderTheOldNumbers) {
    Node* a = node(1, 0, 0);
    Node* b = node(2, 10, 0);
    node(3, 5, -5);
    Beam* ab = beam(1, a, b);
    load(3, 1, {5});
    load(11, 3, {1, 1, 0});
    show();
    select(ab, beam_pick_kind(editortest::test_editor()));
    select(numbered(3), node_pick_kind(editortest::test_editor()));
    confirm("toggle $with_beam_loads\ntoggle $with_node_loads\n");
    EXPECT_EQ(editortest::test_editor().model.beams.count(), 0);
    EXPECT_EQ(numbered(3), nullptr);
    ASSERT_EQ(editortest::test_editor().load_model.load_pictures.count(), 2);
    EXPECT_EQ(editortest::test_editor().load_model.load_pictures.head()->object, 1);
    EXPECT_EQ(editortest::test_editor().load_model.load_pictures.tail()->object, 3);
}

// The kind-11 picture with values {20, 0, 10} is the only pickable thing, since nodes and beams
// are made unselectable. Once it is deleted, clicks at its former arrow and at node 1 must select
// nothing.
TEST_F(Deleting, SelectedNodeLoadWithAMomentLeavesNothingToClick) {
    Node* a = node(1, 0, 0);
    Node* b = node(2, 10, -5);
    beam(1, a, b);
    LoadPicture* p = load(11, 1, {20, 0, 10});
    editortest::test_editor().display.nodes_selectable = 0;
    editortest::test_editor().display.beams_selectable = 0;
    show();
    // The hit shape is copied before deleting, because the picture is not touched after `confirm`.
    const HitShape arrow = p->hit_shapes[0];
    select(p, load_picture_pick_kind(editortest::test_editor()));
    confirm();
    EXPECT_TRUE(editortest::test_editor().load_model.load_pictures.empty());
    pick_at(editortest::test_editor(), (arrow.x1 + arrow.x2) / 2, (arrow.y1 + arrow.y2) / 2);
    pick_at(editortest::test_editor(), a->screen_x, a->screen_y);
    EXPECT_EQ(editortest::test_editor().selection_counts.total(), 0);
}

// Any press other than OK returns without deleting: both nodes remain and node 1 stays selected.
TEST_F(Deleting, AnythingButOkChangesNothing) {
    Node* a = node(1, 0, 0);
    node(2, 10, -5);
    show();
    select(a, node_pick_kind(editortest::test_editor()));
    vw::load_script("press abbrechen\n");
    delete_selected_objects(editortest::test_editor());
    EXPECT_EQ(editortest::test_editor().model.nodes.count(), 2);
    EXPECT_NE(a->selection, nullptr);
}

}  // namespace
