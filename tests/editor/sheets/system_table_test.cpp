// The system table under scripts: the node and beam lists built again from the tables' lines,
// the extents, the warning on missing end nodes, and groups and chains kept consistent.

#include "editor/sheets/system_table.h"

#include "editor/model/entry.h"
#include "tests/editor/fresh_editor.h"
#include "tests/editor/view_scene.h"

namespace {

using namespace editor::model;
using namespace editor::sheets;
namespace vw = platform::vemowin;
using editortest::TranscriptCapture;
using editortest::ViewScene;

// Mode 0 is set so the bedding columns take input, unlike the mode-1 test below.
struct SystemTable : ViewScene {
    void SetUp() override {
        ViewScene::SetUp();
        editortest::test_editor().settings.mode_index = 0;
    }
    // Every script is closed with bestätigen, so the tables are read back into the model.
    static void confirm(const std::string& script) {
        vw::load_script(script + "press bestätigen\n");
        edit_system_table(editortest::test_editor());
    }
    // The chain is built in the given order, which becomes the order of chain_beams that the tests
    // compare.
    static BeamGroup* chain_of(std::initializer_list<Beam*> members) {
        BeamGroup* g = new_group(editortest::test_editor());
        g->kind = beam_chain;
        for (Beam* b : members) {
            b->group = g;
            ++g->member_count;
            g->chain_beams.push_back(b);
        }
        return g;
    }
    static std::vector<int> beam_numbers(const BeamGroup& g) {
        std::vector<int> out;
        for (const Beam* b : g.chain_beams) out.push_back(b->number);
        return out;
    }
};

// A single node gives a box 0.01 to each side of its point: 2 becomes 1.99 to 2.01 and -3 becomes
// -3.01 to -2.99.
TEST_F(SystemTable, OneNodeGetsABoxOfTwoCentimetres) {
    node(1, 2, -3);
    show();
    confirm("");
    const Extents& e = editortest::test_editor().view.extents;
    EXPECT_DOUBLE_EQ(e.x_min, 1.99);
    EXPECT_DOUBLE_EQ(e.x_max, 2.01);
    EXPECT_DOUBLE_EQ(e.z_min, -3.01);
    EXPECT_DOUBLE_EQ(e.z_max, -2.99);
}

// Beam rows name nodes that the node table lacks. Each missing number is listed once, so 9 appears
// once though two rows use it. One number takes the singular wording. Twelve numbers end the list
// with " ...". In every case beam 1 remains.
TEST_F(SystemTable, MissingEndNodesAreWarnedOnceEachAndTheBeamsStay) {
    const struct {
        const char* name;
        std::string beams;
        const char* last_line;
    } cases[] = {
        {"two numbers",
         "cell $beam_table 0 1 7\ncell $beam_table 0 2 9\naddrow $beam_table\n"
         "cell $beam_table 1 0 2\ncell $beam_table 1 1 9\ncell $beam_table 1 2 1\n",
         "\"keine Angaben zu den Knoten\" | \"7, 9, \""},
        {"one number", "cell $beam_table 0 2 9\n", "\"keine Angaben zum Knoten\" | \"9, \""},
        {"more than fit",
         [] {
             std::string s;
             for (int i = 0; i < 12; ++i)
                 s += "addrow $beam_table\ncell $beam_table " + std::to_string(i + 1) + " 1 " +
                      std::to_string(101 + i) + "\ncell $beam_table " + std::to_string(i + 1) + " 0 5\n";
             return s;
         }(),
         "\"keine Angaben zu den Knoten\" | \" ...\""},
    };
    for (const auto& c : cases) {
        // Nodes and beams are cleared per case, so the numbers left over from one case cannot
        // satisfy the next.
        editortest::test_editor().model.beams.clear();
        editortest::test_editor().model.nodes.clear();
        beam(1, node(1, 0, 0), node(2, 4, 0));
        show();
        TranscriptCapture transcript;
        confirm(c.beams);
        EXPECT_TRUE(transcript.has(std::string("message \"Warnung:\" | \"In der Knotentabelle existieren\" | ") +
                                   c.last_line + "\n"))
            << c.name;
        EXPECT_NE(find_beam_by_number(editortest::test_editor(), 1), nullptr) << c.name;
    }
    // After the last case, beam 1 is still linked to node 1. A beam numbered 5 is kept but points
    // at no start node, because node 101 does not exist.
    EXPECT_EQ(find_beam_by_number(editortest::test_editor(), 1)->start_node,
              find_node_by_number(editortest::test_editor(), 1));
    EXPECT_EQ(find_beam_by_number(editortest::test_editor(), 5)->start_node, nullptr);
}

// Rows 0 and 1 hold the nodes, and rows 2 to 4 are added with only row 3 filled (number 3, x 8).
// The empty last row 4 is dropped, while the empty row 2 between becomes a node numbered 0. That
// gives 1, 2, 0, 3. The empty beam row added at the end is dropped as well.
TEST_F(SystemTable, AnEmptyLastLineIsDroppedAndAnEmptyMiddleLineIsNumberedZero) {
    beam(1, node(1, 0, 0), node(2, 4, 0));
    show();
    confirm(
        "addrow $node_table\naddrow $node_table\ncell $node_table 3 0 3\ncell $node_table 3 1 8\n"
        "addrow $node_table\naddrow $beam_table\n");
    ASSERT_EQ(editortest::test_editor().model.nodes.count(), 4);
    EXPECT_EQ(editortest::test_editor().model.nodes.head()->next->next->number, 0);
    EXPECT_EQ(editortest::test_editor().model.nodes.tail()->number, 3);
    EXPECT_EQ(editortest::test_editor().model.beams.count(), 1);
}

// In mode 1 the bedding column 5 takes no input, so typing there fails the script. Confirming
// keeps the hidden 5000 and 0.4.
TEST_F(SystemTable, InactiveFoundationColumnsKeepTheirValues) {
    Beam* b = beam(1, node(1, 0, 0), node(2, 4, 0));
    b->bedding_modulus = 5000;
    b->bedding_width = 0.4;
    editortest::test_editor().settings.mode_index = 1;
    show();
    vw::load_script("cell $beam_table 0 5 7\n");
    EXPECT_THROW(edit_system_table(editortest::test_editor()), editortest::ScriptFailure)
        << "the column takes no input";
    confirm("");
    ASSERT_EQ(editortest::test_editor().model.beams.count(), 1);
    EXPECT_DOUBLE_EQ(editortest::test_editor().model.beams.head()->bedding_modulus, 5000);
    EXPECT_DOUBLE_EQ(editortest::test_editor().model.beams.head()->bedding_width, 0.4);
}

// Copying row 0 and renumbering the copy to 2 gives a beam with beam 1's section but no group. The
// group still counts one member. The new row 3 gets a bedding width of 1.0.
TEST_F(SystemTable, ACopiedLineLeavesTheGroupAndANewLineHasTheDefaultWidth) {
    Node* a = node(1, 0, 0);
    Beam* b = beam(1, a, node(2, 4, 0));
    b->profile_height = 30;
    BeamGroup* loose = new_group(editortest::test_editor());
    b->group = loose;
    loose->member_count = 1;
    show();
    confirm(
        "copyrow $beam_table 0\ncell $beam_table 1 0 2\naddrow $beam_table\ncell $beam_table 2 0 3\n"
        "cell $beam_table 2 1 1\ncell $beam_table 2 2 2\n");
    ASSERT_EQ(editortest::test_editor().model.beams.count(), 3);
    const Beam* copy = find_beam_by_number(editortest::test_editor(), 2);
    EXPECT_EQ(copy->group, nullptr);
    EXPECT_DOUBLE_EQ(copy->profile_height, 30) << "the copy keeps the section";
    EXPECT_EQ(find_beam_by_number(editortest::test_editor(), 1)->group, editortest::test_editor().model.groups.head());
    EXPECT_EQ(editortest::test_editor().model.groups.head()->member_count, 1);
    EXPECT_DOUBLE_EQ(find_beam_by_number(editortest::test_editor(), 3)->bedding_width, 1.0);
}

// Numbers outside the 32-bit range are clamped: 1e20 becomes 2147483647 and -1e20 becomes
// -2147483648, and -7.9 becomes -7.
TEST_F(SystemTable, NumbersBeyondTheRangeOfARecordAreKeptAtItsEdge) {
    node(1, 0, 0);
    show();
    confirm(
        "cell $node_table 0 0 1e20\naddrow $node_table\ncell $node_table 1 0 -1e20\ncell $node_table 1 1 3\n"
        "addrow $node_table\ncell $node_table 2 0 -7.9\ncell $node_table 2 1 5\n");
    ASSERT_EQ(editortest::test_editor().model.nodes.count(), 3);
    EXPECT_EQ(editortest::test_editor().model.nodes.head()->number, 2147483647);
    EXPECT_EQ(editortest::test_editor().model.nodes.head()->next->number, -2147483647 - 1);
    EXPECT_EQ(editortest::test_editor().model.nodes.tail()->number, -7) << "truncated towards zero";
}

// After abbrechen the very same beam object is the head, still numbered 1.
TEST_F(SystemTable, CancelLeavesTheModel) {
    Beam* b = beam(1, node(1, 0, 0), node(2, 4, 0));
    show();
    vw::load_script("cell $beam_table 0 0 8\npress abbrechen\n");
    edit_system_table(editortest::test_editor());
    EXPECT_EQ(editortest::test_editor().model.beams.head(), b);
    EXPECT_EQ(b->number, 1);
}

// A plain confirm keeps both chains in their stored order and beam 5 starting at node 5. Ending
// beam 2 at node 4 gives that node three beams, so the square's chain becomes a loose group with
// an emptied chain_beams and a message. The line stays a chain, and no beam is left selected.
TEST_F(SystemTable, AnIntactChainKeepsItsFirstBeamAndABrokenOneBecomesALooseGroup) {
    // A closed square 1-2-3-4 whose chain starts at beam 3, and an open line 5-6-7 that starts
    // at beam 5; the table lists beam 5 last, so the walk starts at the line's other end.
    Node* n[7];
    const double xz[7][2] = {{0, 0}, {4, 0}, {4, -4}, {0, -4}, {10, 0}, {14, 0}, {18, 0}};
    for (int i = 0; i < 7; ++i) n[i] = node(i + 1, xz[i][0], xz[i][1]);
    Beam* b1 = beam(1, n[0], n[1]);
    Beam* b2 = beam(2, n[1], n[2]);
    Beam* b3 = beam(3, n[2], n[3]);
    Beam* b4 = beam(4, n[3], n[0]);
    Beam* b6 = beam(6, n[5], n[6]);
    Beam* b5 = beam(5, n[4], n[5]);
    BeamGroup* square = chain_of({b3, b4, b1, b2});
    BeamGroup* line = chain_of({b5, b6});
    show();
    confirm("");
    EXPECT_EQ(beam_numbers(*square), (std::vector<int>{3, 4, 1, 2}));
    EXPECT_EQ(beam_numbers(*line), (std::vector<int>{5, 6}));
    EXPECT_EQ(find_beam_by_number(editortest::test_editor(), 5)->start_node_number, 5);

    TranscriptCapture transcript;
    confirm("cell $beam_table 1 2 4\n");  // beam 2 now ends at node 4, where three beams meet
    EXPECT_TRUE(transcript.has("message \"Einen Stabzug in\" | \"lose Gruppen umgewandelt\""));
    EXPECT_EQ(square->kind, loose_group);
    EXPECT_TRUE(square->chain_beams.empty());
    EXPECT_EQ(line->kind, beam_chain);
    EXPECT_EQ(editortest::test_editor().selection_counts.beams, 0);
}

}  // namespace
