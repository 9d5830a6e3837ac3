// Groups made from the selection: whether the beams may form a chain, the chain's start and
// direction from the orientation sheet, beams moving between loose groups, and the list sheet.

#include "editor/sheets/group_sheets.h"
#include "tests/editor/fresh_editor.h"

#include "editor/model/entry.h"
#include "tests/editor/view_scene.h"

namespace {

using namespace editor::model;
using namespace editor::sheets;
namespace vw = platform::vemowin;
using editortest::TranscriptCapture;
using editortest::ViewScene;

// `select` adds each beam to the editor's selection and stores the entry on the beam. `numbers`
// lists a group's chain beams by number, in chain order.
struct GroupSheets : ViewScene {
    static void select(std::initializer_list<Beam*> list) {
        for (Beam* b : list)
            b->selection = add_selection_entry(editortest::test_editor(), beam_pick_kind(editortest::test_editor()), b);
    }
    static std::vector<int> numbers(const BeamGroup& g) {
        std::vector<int> out;
        for (const Beam* b : g.chain_beams) out.push_back(b->number);
        return out;
    }
};

// Beams 1 to 3 all meet at node 1, which makes a star. Beam 4 runs from node 3 to node 5 and
// shares no node with beam 3.
TEST_F(GroupSheets, TheSelectedBeamsFormAChainOnlyAsOneUnbranchedLine) {
    Node* c = node(1, 0, 0);
    Node* n[4] = {node(2, 4, 0), node(3, 0, 4), node(4, -4, 0), node(5, 4, 4)};
    Beam* star[3] = {beam(1, c, n[0]), beam(2, n[1], c), beam(3, c, n[2])};
    Beam* apart = beam(4, n[1], n[3]);
    const struct {
        const char* what;
        std::vector<Beam*> selection;
        ChainShape shape;
    } cases[] = {
        {"three beams at one node", {star[0], star[1], star[2]}, no_chain},
        {"two disjoint beams", {star[2], apart}, no_chain},
        {"an open line against its direction", {star[1], star[0]}, open_chain},
    };
    // Between cases, both the editor's selection and each beam's pointer are cleared, so the next
    // case starts with nothing selected.
    for (const auto& c : cases) {
        for (Beam* b : c.selection)
            b->selection = add_selection_entry(editortest::test_editor(), beam_pick_kind(editortest::test_editor()), b);
        EXPECT_EQ(check_chain(editortest::test_editor()), c.shape) << c.what;
        clear_selection(editortest::test_editor());
        for (Beam& b : editortest::test_editor().model.beams) b.selection = nullptr;
    }
    // With the star selected, the chain option is shown inactive. OK then makes a loose group of
    // the three beams.
    select({star[0], star[1], star[2]});
    show();
    TranscriptCapture transcript;
    vw::load_script("press OK\n");
    create_group_from_selection(editortest::test_editor());
    EXPECT_TRUE(transcript.has("alternative $chain \"Stabzug\" value 2 inactive"));
    ASSERT_EQ(editortest::test_editor().model.groups.count(), 1);
    EXPECT_EQ(editortest::test_editor().model.groups.head()->kind, loose_group);
    EXPECT_EQ(editortest::test_editor().model.groups.head()->member_count, 3);
}

TEST_F(GroupSheets, AClosedSquareStartsAtTheFirstBeamOrAtTheClickedCornerAndRunsOneWay) {
    Node* n[4] = {node(1, 0, 0), node(2, 4, 0), node(3, 4, -4), node(4, 0, -4)};
    Beam* b1 = beam(1, n[0], n[1]);
    // Beam 2 runs from node 3 to node 2, against the square's order 1-2-3-4. Its point load at
    // position 1 lets the test watch the reversal.
    Beam* b2 = beam(2, n[2], n[1]);  // against the chain
    Beam* b3 = beam(3, n[2], n[3]);
    Beam* b4 = beam(4, n[3], n[0]);
    load(point_load, 2, {1, 10});
    show();
    // Without a click the chain starts at the first selected beam's start node.
    select({b1, b2, b3, b4});
    // The first OK confirms the group sheet and the second confirms the orientation sheet, with no
    // corner clicked.
    vw::load_script("press OK\npress OK\n");
    create_group_from_selection(editortest::test_editor());
    ASSERT_EQ(editortest::test_editor().model.groups.count(), 1);
    BeamGroup& first = *editortest::test_editor().model.groups.head();
    EXPECT_EQ(first.kind, beam_chain);
    EXPECT_EQ(numbers(first), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(b2->start_node, n[1]) << "reversed into the chain's direction";
    // Reversing the 4 m beam moves the load from 1 to 4 - 1 = 3.
    EXPECT_DOUBLE_EQ(editortest::test_editor().load_model.load_pictures.head()->values[0], 3)
        << "its load turned with it";

    // A second square, clicked at the corner where beam 7 starts.
    Node* m[4] = {node(5, 10, 0), node(6, 14, 0), node(7, 14, -4), node(8, 10, -4)};
    Beam* c[4] = {beam(5, m[0], m[1]), beam(6, m[1], m[2]), beam(7, m[2], m[3]), beam(8, m[3], m[0])};
    clear_selection(editortest::test_editor());
    for (Beam& b : editortest::test_editor().model.beams) b.selection = nullptr;
    select({c[0], c[1], c[2], c[3]});
    BeamGroup preview;
    preview.chain_beams = {c[0], c[1], c[2], c[3]};
    int x = 0, y = 0;
    // Gets the preview pixel of corner (14, -4), which is node 7, where beam 7 starts. Clicking it
    // starts the chain there, giving the order 7, 8, 5, 6.
    chain_preview_pixel(editortest::test_editor(), preview, 14, -4, &x, &y);
    TranscriptCapture transcript;
    vw::load_script("press OK\nclick " + std::to_string(x) + " " + std::to_string(y) + "\npress OK\n");
    create_group_from_selection(editortest::test_editor());
    EXPECT_TRUE(transcript.has("Typ: \"geschlossen\""));
    EXPECT_EQ(numbers(*editortest::test_editor().model.groups.tail()), (std::vector<int>{7, 8, 5, 6}));

    // Turned round in the sheet: every beam reversed and the order too.
    vw::load_script("toggle $reverse\npress OK\n");
    edit_chain_orientation(editortest::test_editor(), *editortest::test_editor().model.groups.tail());
    EXPECT_EQ(numbers(*editortest::test_editor().model.groups.tail()), (std::vector<int>{6, 5, 8, 7}));
    EXPECT_EQ(c[1]->start_node, m[2]);
}

// Beams 1 and 2 form a loose group, and beam 3 is the single member of a chain.
TEST_F(GroupSheets, BeamsOfALooseGroupMoveToTheNewOneAndTheEmptiedGroupGoes) {
    Node* n[4] = {node(1, 0, 0), node(2, 4, 0), node(3, 8, 0), node(4, 12, 0)};
    Beam* b[3] = {beam(1, n[0], n[1]), beam(2, n[1], n[2]), beam(3, n[2], n[3])};
    BeamGroup* old = new_group(editortest::test_editor());
    for (Beam* x : {b[0], b[1]}) x->group = old;
    old->member_count = 2;
    BeamGroup* chain = new_group(editortest::test_editor());
    chain->kind = beam_chain;
    chain->member_count = 1;
    chain->chain_beams = {b[2]};
    b[2]->group = chain;
    show();
    select({b[0], b[1], b[2]});
    vw::load_script("set $name \"Riegel 'oben'\"\npress OK\n");
    create_group_from_selection(editortest::test_editor());
    // Beams 1 and 2 leave the old loose group for the new one. The emptied group is deleted, so
    // only the chain and the new group remain.
    ASSERT_EQ(editortest::test_editor().model.groups.count(), 2) << "the emptied loose group is deleted";
    BeamGroup& made = *editortest::test_editor().model.groups.tail();
    EXPECT_EQ(made.member_count, 2);
    EXPECT_EQ(b[0]->group, &made);
    EXPECT_EQ(b[2]->group, chain) << "a chain keeps its beams";
    // The stored name is padded with trailing spaces, here 13 characters plus 6 spaces.
    EXPECT_EQ(std::string(made.name.data()), "Riegel 'oben'      ");

    // Cancelling the definition, and a selection of chain members only, leave no new group.
    clear_selection(editortest::test_editor());
    for (Beam& x : editortest::test_editor().model.beams) x.selection = nullptr;
    // With only the chain member selected, neither cancelling nor OK produces a group.
    select({b[2]});
    vw::load_script("press abbrechen\n");
    create_group_from_selection(editortest::test_editor());
    vw::load_script("press OK\n");
    create_group_from_selection(editortest::test_editor());
    EXPECT_EQ(editortest::test_editor().model.groups.count(), 2);

    clear_selection(editortest::test_editor());
    for (Beam& x : editortest::test_editor().model.beams) x.selection = nullptr;
    TranscriptCapture transcript;
    // With nothing selected, no script is needed: the function only shows its message.
    create_group_from_selection(editortest::test_editor());
    EXPECT_TRUE(transcript.has("message \"Es sind zur Zeit\" | \"keine Stäbe ausgewählt\""));
}

TEST_F(GroupSheets, TheListSheetDeletesTheChosenGroupAndSelectsTheBeamsOfMarkedOnes) {
    Node* n[3] = {node(1, 0, 0), node(2, 4, 0), node(3, 8, 0)};
    Beam* b1 = beam(1, n[0], n[1]);
    Beam* b2 = beam(2, n[1], n[2]);
    BeamGroup* g1 = new_group(editortest::test_editor());
    BeamGroup* g2 = new_group(editortest::test_editor());
    b1->group = g1, g1->member_count = 1;
    b2->group = g2, g2->member_count = 1;
    show();
    TranscriptCapture transcript;
    vw::load_script("");
    // With the group list empty, the list sheet shows its message.
    editortest::test_editor().model.groups.clear();
    edit_groups(editortest::test_editor());
    EXPECT_TRUE(transcript.has("message \"Es sind zur Zeit\" | \"keine Gruppen definiert\""));
    g1 = new_group(editortest::test_editor());
    g2 = new_group(editortest::test_editor());
    b1->group = g1, g1->member_count = 1;
    b2->group = g2, g2->member_count = 1;
    // The rows start 76 pixels below the sheet's top and 10 right of its left edge; the sheet
    // of 312 x 401 stands at the screen's centre.
    const int left = 512 - 156 + 10, top = 384 - 200 + 76;
    const std::string choose_first = "click " + std::to_string(left + 20) + " " + std::to_string(top + 5) + "\n";
    const std::string tick_second = "click " + std::to_string(left + 250) + " " + std::to_string(top + 20) + "\n";
    // The first row is chosen and deleted after "yes", which detaches beam 1. Group 2 then moves
    // up to the first row, so ticking the second row hits an empty row.
    vw::load_script(choose_first + "press löschen\nanswer yes\n" + tick_second + "press OK\n");
    edit_groups(editortest::test_editor());
    EXPECT_TRUE(transcript.has("question [symbol 2] \"Gruppe\" | \"neue Gruppe\" | \"aufgeben?\""));
    ASSERT_EQ(editortest::test_editor().model.groups.count(), 1);
    EXPECT_EQ(b1->group, nullptr);
    EXPECT_EQ(b2->selection, nullptr) << "the second row is now empty: its tick box does nothing";
    const std::string tick_first = "click " + std::to_string(left + 250) + " " + std::to_string(top + 5) + "\n";
    // Ticking the first row, which now holds group 2, selects beam 2 and leaves beam 1 unselected.
    vw::load_script(tick_first + "press OK\n");
    edit_groups(editortest::test_editor());
    EXPECT_NE(b2->selection, nullptr);
    EXPECT_EQ(b1->selection, nullptr);
}

}  // namespace
