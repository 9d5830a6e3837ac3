// The node sheet and the node property sheets under scripts: numbers, the delete button with
// the merge of two beams, the supports of one node or of the selection, the coordinates.

#include "editor/sheets/node_sheets.h"

#include "editor/model/entry.h"
#include "tests/editor/fresh_editor.h"
#include "tests/editor/view_scene.h"

namespace {

using namespace editor::model;
using namespace editor::view;
using namespace editor::sheets;
namespace vw = platform::vemowin;
using editortest::ScriptFailure;
using editortest::TranscriptCapture;
using editortest::ViewScene;

// Adds a node-pick selection entry for the node and keeps it in the node's selection field, as the
// sheets expect of a selected node.
struct NodeSheets : ViewScene {
    static void select(Node* n) {
        n->selection = add_selection_entry(editortest::test_editor(), node_pick_kind(editortest::test_editor()), n);
    }
};

// Node b is given number 3, which node 3 already holds, so a message appears and the field falls
// back to 2. The number 7 is then accepted. Ende returns 1 and clears sheet_node. The beams'
// stored node numbers follow: ab's end and ba's start become 7, and ab's start stays 1.
TEST_F(NodeSheets, ATakenNumberIsRefusedAndANewOneReachesTheBeamsAtEnde) {
    Node* a = node(1, 0, 0);
    Node* b = node(2, 4, 0);
    node(3, 8, 0);
    Beam* ab = beam(1, a, b);
    Beam* ba = beam(2, b, a);
    show();
    TranscriptCapture transcript;
    vw::load_script("set $node_number 3\nset $node_number 7\nset $x 4.5\npress Ende\n");
    EXPECT_EQ(edit_node_double_click(editortest::test_editor(), b), 1);
    EXPECT_TRUE(transcript.has(
        "message \"Die eingegebene\" | \"Knotennummer wurde\" | \"bereits an einen\" | \"anderen Knoten vergeben.\""));
    EXPECT_TRUE(transcript.has("float #7 $node_number \"%5.0f\" =     2 active")) << "the old number comes back";
    EXPECT_EQ(b->number, 7);
    EXPECT_DOUBLE_EQ(b->x, 4.5);
    EXPECT_EQ(ab->end_node_number, 7);
    EXPECT_EQ(ba->start_node_number, 7);
    EXPECT_EQ(ab->start_node_number, 1);
    EXPECT_EQ(editortest::test_editor().sheet_node, nullptr);
}

// The node at the origin is deletable only with no beam or exactly two beams. Even with two beams
// it is refused when a beam belongs to a chain group or when one beam has both ends at the node.
TEST_F(NodeSheets, DeleteButtonOnlyForNoBeamOrTwoPlainBeams) {
    Node* at = node(1, 0, 0);
    Node* far[3] = {node(2, 4, 0), node(3, 0, 4), node(4, -4, 0)};
    const struct {
        const char* what;
        int beams;
        bool chain_member, loop;
        bool deletable;
    } cases[] = {
        {"no beam", 0, false, false, true},        {"one beam", 1, false, false, false},
        {"two beams", 2, false, false, true},      {"three beams", 3, false, false, false},
        {"a chain member", 2, true, false, false}, {"a beam with both ends here", 2, false, true, false},
    };
    for (const auto& c : cases) {
        // Only the beams are cleared per case, so the four nodes stay and each case starts from
        // zero beams.
        editortest::test_editor().model.beams.clear();
        for (int i = 0; i < c.beams; ++i) beam(i + 1, at, far[i]);
        // The last beam made is turned back onto the node itself, giving a beam with both ends
        // here.
        if (c.loop) editortest::test_editor().model.beams.tail()->end_node = at;
        BeamGroup* chain = c.chain_member ? new_group(editortest::test_editor()) : nullptr;
        if (chain) {
            chain->kind = beam_chain;
            editortest::test_editor().model.beams.head()->group = chain;
        }
        EXPECT_EQ(node_deletable(editortest::test_editor(), *at), c.deletable) << c.what;
        // The chain is deleted and the head beam's group reset, so the next case sees no chain
        // member.
        if (chain)
            delete_group(editortest::test_editor(), chain),
                editortest::test_editor().model.beams.head()->group = nullptr;
    }
    beam(1, at, far[0]);
    show();
    // Button #5 is the delete button, the one the deletion tests press; pressing an inactive
    // button fails the script.
    vw::load_script("press #5\n");
    EXPECT_THROW(edit_node_double_click(editortest::test_editor(), at), ScriptFailure) << "inactive with one beam";
}

TEST_F(NodeSheets, DeletingTheMiddleNodeLeavesOneBeamWithTheFirstBeamsNumberAndProperties) {
    // Both ways round: B1 may reach the middle node with its start or its end.
    for (bool b1_reversed : {false, true}) {
        Node* a = node(1, 0, 0);
        Node* m = node(2, 3, 0);
        Node* e = node(3, 6, 0);
        // The two beams are numbered 5 and 6 so that the surviving number can be told apart from
        // the node numbers.
        Beam* b1 = b1_reversed ? beam(5, m, a) : beam(5, a, m);
        Beam* b2 = beam(6, m, e);
        b1->hinge_case = 1;
        // Both beams sit in one group counted as two; after the merge the count must drop to one.
        BeamGroup* g = new_group(editortest::test_editor());
        b1->group = b2->group = g;
        g->member_count = 2;
        // Uniform loads go on beams 5 and 6 and a node load on node 2. Only the load on beam 5 may
        // survive the deletion.
        load(uniform_load, 5, {2});
        load(uniform_load, 6, {3});
        load(node_load, 2, {1, 0, 0});
        show();
        vw::load_script("press #5\nanswer yes\n");
        // The script answers yes to the question, and a deleted node makes the sheet return 0
        // instead of Ende's 1.
        EXPECT_EQ(edit_node_double_click(editortest::test_editor(), m), 0);
        ASSERT_EQ(editortest::test_editor().model.beams.count(), 1);
        const Beam& only = *editortest::test_editor().model.beams.head();
        EXPECT_EQ(only.number, 5);
        EXPECT_EQ(only.hinge_case, 1);
        // The merged beam takes B2's far node e at the end that used to reach the middle node: the
        // start if B1 was reversed, else the end.
        EXPECT_EQ(b1_reversed ? only.start_node : only.end_node, e);
        EXPECT_EQ(b1_reversed ? only.start_node_number : only.end_node_number, 3);
        EXPECT_EQ(b1_reversed ? only.end_node : only.start_node, a);
        EXPECT_EQ(find_node_by_number(editortest::test_editor(), 2), nullptr);
        EXPECT_EQ(g->member_count, 1);
        ASSERT_EQ(editortest::test_editor().load_model.load_pictures.count(), 1)
            << "B2's loads and the node's loads went";
        EXPECT_EQ(editortest::test_editor().load_model.load_pictures.head()->object, 5);
        // The editor is renewed between passes, so the second pass can create node and beam
        // numbers 1 to 6 again from an empty model.
        TearDown();
        editortest::renew_editor();
        SetUp();
    }
}

// Answering no returns 1 and keeps both beams. A node without beams is deleted at the press alone,
// with no answer in the script, and its support-settlement load goes with it.
TEST_F(NodeSheets, AnsweringNoKeepsBothBeamsAndANodeWithoutBeamsGoesWithoutAQuestion) {
    Node* a = node(1, 0, 0);
    Node* m = node(2, 3, 0);
    Node* lone = node(9, 1, 5);
    beam(1, a, m);
    beam(2, m, node(3, 6, 0));
    load(support_settlement, 9, {1, 0, 0});
    show();
    vw::load_script("press #5\nanswer no\n");
    EXPECT_EQ(edit_node_double_click(editortest::test_editor(), m), 1);
    EXPECT_EQ(editortest::test_editor().model.beams.count(), 2);
    vw::load_script("press #5\n");
    EXPECT_EQ(edit_node_double_click(editortest::test_editor(), lone), 0);
    EXPECT_EQ(find_node_by_number(editortest::test_editor(), 9), nullptr);
    EXPECT_TRUE(editortest::test_editor().load_model.load_pictures.empty());
}

// Support values: -1 is fixed, 0 is free and a positive value is a spring. The first node (z
// fixed, x spring 250, rotation free) is what the sheet shows, and the confirmed values go to all
// three nodes.
TEST_F(NodeSheets, SupportsOfTheSelectionShowTheFirstNodeAndAllGetTheSameValues) {
    Node* n[3] = {node(1, 0, 0), node(2, 4, 0), node(3, 8, 0)};
    n[0]->support_z = -1, n[0]->support_x = 250, n[0]->support_rot = 0;
    n[1]->support_z = 0, n[1]->support_x = -1, n[1]->support_rot = 9;
    n[2]->support_z = 5, n[2]->support_x = 0, n[2]->support_rot = -1;
    for (Node* x : n) select(x);
    show();
    TranscriptCapture transcript;
    // Z stays fixed; X: a spring of 0 is free; rotation: a negative spring is fixed.
    vw::load_script("set $x_spring 0\npress $rot_Feder\nset $rot_spring -3\npress bestätigen\n");
    edit_node_supports(editortest::test_editor());
    // The sheet's text counts the selected nodes: three here.
    EXPECT_TRUE(transcript.has("Es sind 3 Knoten ausgew"));
    EXPECT_TRUE(transcript.has("$z_fest [lagerbut.bmp 0] comment \"fest\" value 1 chosen"));
    EXPECT_TRUE(transcript.has("float $x_spring \"%8.1f\" =    250.0 active"));
    EXPECT_TRUE(transcript.has("float $z_spring \"%8.1f\" =      0.0 inactive"));
    for (const Node* x : n) {
        EXPECT_DOUBLE_EQ(x->support_z, -1.0) << x->number;
        EXPECT_DOUBLE_EQ(x->support_x, 0.0) << x->number;
        EXPECT_DOUBLE_EQ(x->support_rot, -1.0) << x->number;
        // Unlike the coordinates sheet, the supports sheet leaves the selection in place.
        EXPECT_NE(x->selection, nullptr) << "the selection stays";
    }
}

// Button #1 on the node sheet of node a opens its supports. The spring of 1200 reaches a only, and
// the selected node b keeps 0. Ende then closes the node sheet.
TEST_F(NodeSheets, SupportsUnderTheNodeSheetWorkOnThatNodeAlone) {
    Node* a = node(1, 0, 0);
    Node* b = node(2, 4, 0);
    select(b);
    show();
    TranscriptCapture transcript;
    vw::load_script("press #1\npress $z_Feder\nset $z_spring 1200\npress bestätigen\npress Ende\n");
    edit_node_double_click(editortest::test_editor(), a);
    EXPECT_TRUE(transcript.has("individuelle Bearbeitung Knoten 1"));
    EXPECT_DOUBLE_EQ(a->support_z, 1200);
    EXPECT_DOUBLE_EQ(b->support_z, 0);
}

// The coordinates sheet opens only when exactly one node is selected. It clears the selection
// whether it is confirmed or cancelled.
TEST_F(NodeSheets, CoordinatesOnlyForOneSelectedNodeAndTheSelectionIsClearedEitherWay) {
    Node* a = node(1, 0, 0);
    Node* b = node(2, 4, 0);
    show();
    // The script is empty because neither of the next two calls is expected to open a sheet that
    // reads it.
    vw::load_script("");
    edit_node_coordinates(editortest::test_editor());  // nothing selected: no sheet
    select(a);
    select(b);
    edit_node_coordinates(editortest::test_editor());  // two selected: no sheet
    deselect_all(editortest::test_editor());
    select(b);
    vw::load_script("set $x 0\nset $z 0\npress bestätigen\n");
    edit_node_coordinates(editortest::test_editor());
    EXPECT_DOUBLE_EQ(b->x, 0);
    EXPECT_EQ(b->selection, nullptr);
    select(a);
    vw::load_script("set $x 9\npress abbrechen\n");
    edit_node_coordinates(editortest::test_editor());
    // Cancelling kept a's x at 0 instead of the 9 that was typed.
    EXPECT_DOUBLE_EQ(a->x, 0);
    EXPECT_EQ(a->selection, nullptr);
}

}  // namespace
