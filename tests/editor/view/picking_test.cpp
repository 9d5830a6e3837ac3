// Clicks and rubber bands in the drawing area: what they hit and what they select.

#include "tests/editor/fresh_editor.h"
#include "tests/editor/view_scene.h"

namespace {

using namespace editor::model;
using namespace editor::view;
namespace vw = platform::vemowin;
using editortest::ViewScene;

struct Picking : ViewScene {
    // Runs action 18 (the left button went down in the drawing area) under a mouse verb.
    static void select_by(const std::string& verb) {
        // The verb becomes the script's next mouse event. Get_Mouse_Event_ reads it, and
        // select_by_drag then acts on it.
        vw::load_script(verb + "\n");
        vw::Get_Mouse_Event_();
        select_by_drag(editortest::test_editor());
    }
    static std::string at(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
};

TEST_F(Picking, ClickHitsANodeWithinSevenPixelsAndABeamWithinThreeOfItsAxis) {
    Node* a = node(1, 0, 0);
    Node* b = node(2, 10, 0);
    Beam* ab = beam(1, a, b);
    show();
    int ax = 0, ay = 0, bx = 0, by = 0;
    pixel_of(0, 0, &ax, &ay);
    pixel_of(10, 0, &bx, &by);
    // The pixel column halfway along the beam, where only the beam's axis is near.
    const int mid = (ax + bx) / 2;
    const struct {
        const char* name;
        int x, y;
        bool node_hit, beam_hit;
    } cases[] = {
        {"7 px beside the node", ax, ay - 7, true, false},          {"8 px from the node", ax - 8, ay, false, false},
        {"3 px beside the axis", mid, ay + 3, false, true},         {"4 px beside the axis", mid, ay + 4, false, false},
        {"on the node lying on the beam", ax + 1, ay, true, false},
    };
    // Each case starts from an empty selection and ends by clearing it again. At the node lying on
    // the beam, the node takes the click and the beam stays unselected.
    for (const auto& c : cases) {
        select_by("click " + at(c.x, c.y));
        EXPECT_EQ(a->selection != nullptr, c.node_hit) << c.name;
        EXPECT_EQ(ab->selection != nullptr, c.beam_hit) << c.name;
        deselect_all(editortest::test_editor());
    }
    // Just beyond the end node, inside the end nodes' box widened by 4 pixels, the beam is hit
    // where the node does not take the click first.
    editortest::test_editor().display.nodes_selectable = 0;
    select_by("click " + at(bx + 4, by));
    EXPECT_NE(ab->selection, nullptr);
    select_by("click " + at(bx + 5, by));
    EXPECT_NE(ab->selection, nullptr);  // outside the box: no toggle back
}

TEST_F(Picking, BandTogglesEveryObjectWhollyInsideIt) {
    Node* a = node(1, 0, 0);
    Node* b = node(2, 1, 0);
    Node* c = node(3, 2, 0);
    Node* far = node(4, 10, -6);
    show();
    // Nodes a and b are selected before the band, so the band must toggle them off while turning c
    // on.
    a->selection = add_selection_entry(editortest::test_editor(), node_pick_kind(editortest::test_editor()), a);
    b->selection = add_selection_entry(editortest::test_editor(), node_pick_kind(editortest::test_editor()), b);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // A band from (-0.5, -0.5) to (2.5, 0.5) in model units holds nodes 1 to 3 whole, but not node
    // 4 at (10, -6).
    pixel_of(-0.5, -0.5, &x0, &y0);
    pixel_of(2.5, 0.5, &x1, &y1);
    select_by("drag " + at(x0, y0) + " " + at(x1, y1));
    EXPECT_EQ(a->selection, nullptr);
    EXPECT_EQ(b->selection, nullptr);
    EXPECT_NE(c->selection, nullptr);
    EXPECT_EQ(far->selection, nullptr);
    EXPECT_EQ(editortest::test_editor().selection_counts.nodes, 1);
}

TEST_F(Picking, PressMovedEightPixelsEachWayIsAClickWhereItWasReleased) {
    Node* a = node(1, 0, 0);
    node(2, 10, -6);
    show();
    int ax = 0, ay = 0;
    pixel_of(0, 0, &ax, &ay);
    // The press is 8 pixels left of and above the node, and the release is on it. That is still a
    // click at the release point, so node a is selected.
    select_by("drag " + at(ax - 8, ay - 8) + " " + at(ax, ay));
    EXPECT_NE(a->selection, nullptr);
    // One more pixel makes it a band, which holds no node here.
    select_by("drag " + at(ax - 9, ay - 20) + " " + at(ax - 1, ay - 12));
    // Node a stays selected because the band toggled nothing.
    EXPECT_NE(a->selection, nullptr);
}

TEST_F(Picking, LeafOfTwentyOneItemsDividesAndAnItemAcrossTheLineIsStillFound) {
    const PickNode* root = pick_root(editortest::test_editor());
    ASSERT_NE(root, nullptr);
    // Twenty small items in the left half, one across the middle column.
    std::vector<int> objects(21);
    // Twenty one-pixel items at x 30 to 50, y 100, all share the root with the straddling item
    // added next.
    for (int i = 0; i < 20; ++i)
        insert_pick_item(editortest::test_editor(), node_pick_kind(editortest::test_editor()),
                         &objects[static_cast<std::size_t>(i)], 30 + i, 100, 31 + i, 101);
    const int middle = (root->left + root->right) / 2;
    // This 20-pixel item spans the root's middle column. Inserting it makes 21 items, after which
    // the root has split.
    insert_pick_item(editortest::test_editor(), beam_pick_kind(editortest::test_editor()), &objects[20], middle - 10,
                     300, middle + 10, 302);
    ASSERT_GT(root->split, 0);
    EXPECT_EQ(root->count, 1);  // the straddling one stays in the divided root
    void* hit = nullptr;
    // The node kind is ignored, so only the beam kind can answer the pick.
    Set_Ignore_Pickstate(editortest::test_editor(), node_pick_kind(editortest::test_editor()), 1);
    // The beam kind's callback is saved so it can be put back after the pick.
    const PickType saved = *pick_type(editortest::test_editor(), beam_pick_kind(editortest::test_editor()));
    register_pick_type(editortest::test_editor(), nullptr);  // an unused kind: the ids of the editor's kinds stay
    // The beam kind gets a callback that records which object the pick reached.
    const_cast<PickType*>(pick_type(editortest::test_editor(), beam_pick_kind(editortest::test_editor())))->callback =
        [&](void* o, int, int) {
            hit = o;
            return 1;
        };
    pick_at(editortest::test_editor(), middle, 301);
    const_cast<PickType*>(pick_type(editortest::test_editor(), beam_pick_kind(editortest::test_editor())))->callback =
        saved.callback;
    Set_Ignore_Pickstate(editortest::test_editor(), node_pick_kind(editortest::test_editor()), 0);
    // The pick found the straddling item, which is still held in the divided root.
    EXPECT_EQ(hit, &objects[20]);
}

TEST_F(Picking, ItemsInOnePixelAtTheEdgeNeverDivideWithoutEnd) {
    std::vector<int> objects(200);
    // Two hundred items sit on the same corner pixel (kRight, kBottom), so no split can separate
    // them.
    for (auto& o : objects)
        insert_pick_item(editortest::test_editor(), node_pick_kind(editortest::test_editor()), &o, kRight, kBottom,
                         kRight, kBottom);
    int leaves_items = 0;
    // Walks the tree and adds up the counts of each node and its low and high subtrees.
    std::function<void(const PickNode*)> count = [&](const PickNode* n) {
        if (!n) return;
        leaves_items += n->count;
        count(n->low);
        count(n->high);
    };
    count(pick_root(editortest::test_editor()));
    // Each of the 200 items is held exactly once, and the insertions came to an end.
    EXPECT_EQ(leaves_items, 200);
}

TEST_F(Picking, NodesThatCannotBeSelectedAreNeitherClickedNorBanded) {
    Node* a = node(1, 0, 0);
    node(2, 10, -6);
    show();
    // This is set after show, and picks made from now on already obey it.
    editortest::test_editor().display.nodes_selectable = 0;
    int ax = 0, ay = 0;
    pixel_of(0, 0, &ax, &ay);
    // Neither the click on the node nor a band around it may select it.
    select_by("click " + at(ax, ay));
    select_by("drag " + at(ax - 30, ay - 30) + " " + at(ax + 30, ay + 30));
    EXPECT_EQ(a->selection, nullptr);
    EXPECT_EQ(editortest::test_editor().selection_counts.nodes, 0);
}

TEST_F(Picking, DeselectingOneKindLeavesTheOthersSelected) {
    Node* a = node(1, 0, 0);
    Node* b = node(2, 10, 0);
    Beam* ab = beam(1, a, b);
    show();
    a->selection = add_selection_entry(editortest::test_editor(), node_pick_kind(editortest::test_editor()), a);
    ab->selection = add_selection_entry(editortest::test_editor(), beam_pick_kind(editortest::test_editor()), ab);
    EXPECT_EQ(first_selected_object(editortest::test_editor(), load_picture_pick_kind(editortest::test_editor())),
              nullptr);
    EXPECT_EQ(first_selected_object(editortest::test_editor(), beam_pick_kind(editortest::test_editor())), ab);
    // After the beam no further object is returned, although node a is also selected.
    EXPECT_EQ(next_selected_object(editortest::test_editor()), nullptr);
    // With the beam kind ignored, deselect_all clears only the other kinds.
    Set_Ignore_Pickstate(editortest::test_editor(), beam_pick_kind(editortest::test_editor()), 1);
    deselect_all(editortest::test_editor());
    Set_Ignore_Pickstate(editortest::test_editor(), beam_pick_kind(editortest::test_editor()), 0);
    EXPECT_EQ(a->selection, nullptr);
    EXPECT_NE(ab->selection, nullptr);
    testing::internal::CaptureStdout();
    // An unknown kind only prints a message to stdout; the message's text is checked.
    Set_Ignore_Pickstate(editortest::test_editor(), 99, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Set_Ignore_Pickstate: unknown typ: 99\n");
}

TEST_F(Picking, DoubleClickWithinTheDoubleClickTimeOpensTheNodeAndTogglesItOnce) {
    Node* a = node(1, 0, 0);
    node(2, 10, -6);
    show();
    int ax = 0, ay = 0;
    pixel_of(0, 0, &ax, &ay);
    // The same double click runs twice: once with a double-click time of 0.3 s and once with none.
    for (double seconds : {0.3, 0.0}) {
        vw::Config_Mouse_Event_(seconds, 0);
        editortest::TranscriptCapture transcript;
        // With a double-click time, the double click opens the node's sheet, "Knoten", and "press
        // Ende" is scripted to leave it.
        vw::load_script("dclick " + at(ax, ay) + "\n" + (seconds > 0 ? "press Ende\n" : ""));
        vw::Get_Mouse_Event_();
        select_by_drag(editortest::test_editor());  // the first click
        vw::Get_Mouse_Event_();
        select_by_drag(editortest::test_editor());  // the second press
        const bool opened = transcript.has("sheet \"Knoten\"");
        EXPECT_EQ(opened, seconds > 0) << seconds;
        // A double click toggles once; two plain clicks toggle twice.
        EXPECT_EQ(a->selection != nullptr, seconds > 0) << seconds;
        deselect_all(editortest::test_editor());
    }
    // The default 0.3 s is restored for later tests.
    vw::Config_Mouse_Event_(0.3, 0);
}

}  // namespace
