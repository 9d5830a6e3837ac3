// Dividing, moving, lengthening and detaching a beam: the cuts a division asks for, what the
// pieces inherit (numbers, hinges, loads), and the refusals with their messages.

#include <cmath>
#include <tuple>

#include "editor/model/entry.h"
#include "editor/sheets/beam_operation_sheets.h"
#include "editor/view/entry.h"
#include "tests/editor/fresh_editor.h"
#include "tests/editor/view_scene.h"

namespace {

using namespace editor::model;
using namespace editor::sheets;
namespace vw = platform::vemowin;
using editortest::TranscriptCapture;
using editortest::ViewScene;

// Beams are built on a drawn view, and the operations are driven through scripted sheets.
struct DividingBeams : ViewScene {
    // The beams from the start node onward: their lengths in list order.
    static std::vector<double> lengths() {
        std::vector<double> out;
        for (const Beam& b : editortest::test_editor().model.beams) out.push_back(beam_length(&b));
        return out;
    }
};

// plan_division works on a beam of length 6. The list of pieces holds every piece length but the
// last remainder. Two regular nodes give pieces of 2 and 2 plus the rest of 2. Cuts measured from
// node E at 1 and 2 fall at 5 and 3, giving pieces of 3 and 2 from the start. A sum equal to the
// length is refused just like a larger one, and a trailing 0 is dropped while a 0 elsewhere is
// refused.
TEST_F(DividingBeams, TheTableAndTheCountGiveTheseCuts) {
    using E = DivisionError;
    const struct {
        const char* what;
        DivisionRequest request;
        E error;
        std::vector<double> pieces;
    } cases[] = {
        {"two regular nodes", {true, 2, false, {}}, E::none, {2, 2}},
        {"no regular node", {true, 0, false, {}}, E::nothing_to_do, {}},
        {"a last 0 is dropped", {false, 1, false, {1, 2, 0}}, E::none, {1, 2}},
        {"a 0 in the middle", {false, 1, false, {1, 0, 2}}, E::distance_not_positive, {}},
        {"a single 0", {false, 1, false, {0}}, E::distance_not_positive, {}},
        {"the sum reaches the length", {false, 1, false, {4, 3}}, E::sum_too_large, {}},
        {"the sum equals the length", {false, 1, false, {4, 2}}, E::sum_too_large, {}},
        {"from node E", {false, 1, true, {1, 2}}, E::none, {3, 2}},
        {"an empty table", {false, 1, false, {}}, E::nothing_to_do, {}},
    };
    for (const auto& c : cases) {
        const DivisionPlan plan = plan_division(c.request, 6.0);
        EXPECT_EQ(plan.error, c.error) << c.what;
        EXPECT_EQ(plan.pieces, c.pieces) << c.what;
    }
}

// Beam 1 runs from (0,0) to (6,0) and beam 3 continues it upward. Two regular nodes shorten beam 1
// to 0..2 and add beams 2 and 4, the lowest free beam numbers, through new nodes 2 and 5, the
// lowest free node numbers. The new beams are appended after beam 3, so the lengths read 2, 3, 2,
// 2.
TEST_F(DividingBeams, RegularDivisionKeepsTheNumberAndGivesThePiecesTheLowestFreeNumbers) {
    Node* a = node(1, 0, 0);
    Node* e = node(3, 6, 0);
    Beam* b = beam(1, a, e);
    beam(3, e, node(4, 6, 3));
    BeamGroup* g = new_group(editortest::test_editor());
    b->group = g;
    g->member_count = 1;
    show();
    vw::load_script("set $intermediate_nodes 2\npress OK\n");
    EXPECT_EQ(divide_beam(editortest::test_editor(), *b), 1);
    EXPECT_EQ(lengths(), (std::vector<double>{2, 3, 2, 2}));
    EXPECT_EQ(b->end_node->number, 2);
    EXPECT_DOUBLE_EQ(b->end_node->x, 2);
    const Beam* second = find_beam_by_number(editortest::test_editor(), 2);
    const Beam* third = find_beam_by_number(editortest::test_editor(), 4);
    ASSERT_TRUE(second && third);
    EXPECT_EQ(second->start_node, b->end_node);
    EXPECT_EQ(third->end_node, e);
    EXPECT_EQ(third->start_node->number, 5);
    // Both new pieces join the original beam's group, raising its member count from 1 to 3.
    EXPECT_EQ(g->member_count, 3);
    EXPECT_EQ(second->group, g);
}

TEST_F(DividingBeams, RefusedTablesTellWhyAndChangeNothing) {
    const struct {
        std::vector<const char*> rows;
        const char* message;
    } cases[] = {
        {{"1", "0", "2"}, "message \"Die Abstände in der Tabelle\" | \"müssen größer als 0 sein!\""},
        {{"4", "3"},
         "\"Die Summe der in der Tabelle\" | \"angegebenen Einzelabstände muß\" | "
         "\"kleiner als die Stablänge sein!\""},
    };
    for (const auto& c : cases) {
        Beam* b = beam(1, node(1, 0, 0), node(2, 6, 0));
        show();
        std::string script = "press $irregular\n";
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            script += "addrow $distances\ncell $distances " + std::to_string(i) + " 0 " + c.rows[i] + "\n";
        TranscriptCapture transcript;
        vw::load_script(script + "press OK\n");
        // A refused table returns 0 and leaves the single beam and its two nodes as they were.
        EXPECT_EQ(divide_beam(editortest::test_editor(), *b), 0);
        EXPECT_TRUE(transcript.has(c.message)) << c.message;
        EXPECT_EQ(editortest::test_editor().model.beams.count(), 1);
        EXPECT_EQ(editortest::test_editor().model.nodes.count(), 2);
        // Tearing down and renewing the editor gives each case an empty model.
        TearDown();
        editortest::renew_editor();
        SetUp();
    }
}

// Cuts of 1 and 2 measured from the end fall at 5 and 3, so the three pieces in list order are 3,
// 2 and 1 long.
TEST_F(DividingBeams, FromNodeECutsMeasuredFromTheEnd) {
    Beam* b = beam(1, node(1, 0, 0), node(2, 6, 0));
    show();
    vw::load_script(
        "press $irregular\npress \"von Knoten E\"\naddrow $distances\ncell $distances 0 0 1\naddrow $distances\n"
        "cell $distances 1 0 2\npress OK\n");
    EXPECT_EQ(divide_beam(editortest::test_editor(), *b), 1);
    EXPECT_EQ(lengths(), (std::vector<double>{3, 2, 1}));
}

// The expected records show the split. A trapezoid's values read as start distance, start value,
// length and end value: {1,2,4,6} cut at 3 becomes {1,2,2,4} on the first piece and {0,4,2,6} on
// the second. A rising triangle with peak 6 over 6, cut at 2, becomes a triangle of peak 2 plus a
// trapezoid from 2 to 6 over the remaining 4. Uniform and temperature loads are copied to both
// pieces, and a point load exactly at the cut moves to the second piece at distance 0.
TEST_F(DividingBeams, LoadsAreSharedOutAtTheCut) {
    const struct {
        const char* what;
        int kind;
        std::array<double, 4> values;
        double cut;
        // (beam, kind, values) of every record after the cut, in list order.
        std::vector<std::tuple<int, int, std::array<double, 4>>> after;
    } cases[] = {
        {"uniform", uniform_load, {2, 0, 0, 0}, 3, {{1, 3, {2, 0, 0, 0}}, {2, 3, {2, 0, 0, 0}}}},
        {"point load at the cut", point_load, {3, 5, 0, 0}, 3, {{2, 5, {0, 5, 0, 0}}}},
        {"point load before the cut", point_load, {2.5, 5, 0, 0}, 3, {{1, 5, {2.5, 5, 0, 0}}}},
        {"trapezoid across", trapezoid_load, {1, 2, 4, 6}, 3, {{1, 4, {1, 2, 2, 4}}, {2, 4, {0, 4, 2, 6}}}},
        {"trapezoid behind", trapezoid_load, {4, 2, 1, 6}, 3, {{2, 4, {1, 2, 1, 6}}}},
        {"rising triangle", triangle_rising, {6, 0, 0, 0}, 2, {{1, 1, {2, 0, 0, 0}}, {2, 4, {0, 2, 4, 6}}}},
        {"falling triangle", triangle_falling, {6, 0, 0, 0}, 2, {{1, 4, {0, 6, 2, 4}}, {2, 2, {4, 0, 0, 0}}}},
        {"temperature",
         temperature_load,
         {10, 5, 0.4, 1.2},
         3,
         {{1, 10, {10, 5, 0.4, 1.2}}, {2, 10, {10, 5, 0.4, 1.2}}}},
    };
    for (const auto& c : cases) {
        Beam* b = beam(1, node(1, 0, 0), node(2, 6, 0));
        LoadPicture* p = load(c.kind, 1, {c.values[0], c.values[1], c.values[2], c.values[3]}, 'S', 3);
        // The node load on node 1 must not be split. The loop skips it and checks that every other
        // record keeps effect 'S' and load case 3.
        load(node_load, 1, {1, 2, 3});
        divide_beam_into(editortest::test_editor(), *b, {c.cut});
        std::vector<std::tuple<int, int, std::array<double, 4>>> found;
        for (const LoadPicture& r : editortest::test_editor().load_model.load_pictures) {
            if (r.kind == node_load) continue;
            found.emplace_back(r.object, r.kind, r.values);
            EXPECT_EQ(r.effect[0], 'S') << c.what;
            EXPECT_EQ(r.load_case, 3) << c.what;
        }
        EXPECT_EQ(found, c.after) << c.what;
        EXPECT_EQ(p->kind == node_load, false);
        TearDown();
        editortest::renew_editor();
        SetUp();
    }
}

// A hinge falling on the second piece keeps its distance shifted by the cut: case 4 at 3, cut at
// 2, gives the rest case 6 at distance 1. The start eccentricity stays with the first piece and
// the end eccentricity (0.2) goes to the second.
TEST_F(DividingBeams, HingesAndEccentricitiesGoToTheirPieces) {
    const struct {
        int hinge_case;
        double a, cut;
        int first, second;
        double first_a, second_a;
    } cases[] = {
        {3, 0, 2, 1, 2, 0, 0}, {1, 0, 2, 1, 0, 0, 0}, {2, 0, 2, 0, 2, 0, 0},
        {4, 3, 4, 4, 0, 3, 3}, {4, 3, 2, 1, 6, 0, 1}, {5, 3, 4, 6, 2, 3, 3},
        {5, 3, 2, 0, 5, 0, 1}, {6, 3, 3, 6, 0, 3, 0}, {6, 3, 2, 0, 6, 0, 1},
    };
    for (const auto& c : cases) {
        Beam* b = beam(1, node(1, 0, 0), node(2, 6, 0));
        b->hinge_case = c.hinge_case;
        b->hinge_distance = c.a;
        b->ecc_start = 5;
        b->ecc_end = 0.2;
        divide_beam_into(editortest::test_editor(), *b, {c.cut});
        const Beam* rest = find_beam_by_number(editortest::test_editor(), 2);
        ASSERT_TRUE(rest);
        EXPECT_EQ(b->hinge_case, c.first) << c.hinge_case << " at " << c.cut;
        EXPECT_EQ(rest->hinge_case, c.second) << c.hinge_case << " at " << c.cut;
        EXPECT_DOUBLE_EQ(b->hinge_distance, c.first_a) << c.hinge_case << " at " << c.cut;
        EXPECT_DOUBLE_EQ(rest->hinge_distance, c.second_a) << c.hinge_case << " at " << c.cut;
        EXPECT_DOUBLE_EQ(b->ecc_start, 0.9 * c.cut);
        EXPECT_DOUBLE_EQ(b->ecc_end, 0);
        EXPECT_DOUBLE_EQ(rest->ecc_start, 0);
        EXPECT_DOUBLE_EQ(rest->ecc_end, 0.2);
        TearDown();
        editortest::renew_editor();
        SetUp();
    }
}

// Both nodes move by dx 1 and dz -2. Beam 2 then runs from (5,-2) to (4,4), so its length is
// hypot(1, 6).
TEST_F(DividingBeams, MovingTakesTheNodesWithTheOtherBeamsAndTheValuesStayOnlyWhenRemembered) {
    Node* a = node(1, 0, 0);
    Node* e = node(2, 4, 0);
    Node* far = node(3, 4, 4);
    Beam* b = beam(1, a, e);
    Beam* other = beam(2, e, far);
    show();
    vw::load_script("set $dx 1\nset $dz -2\npress OK\n");
    EXPECT_EQ(move_beam(editortest::test_editor(), *b), 1);
    EXPECT_DOUBLE_EQ(a->x, 1);
    EXPECT_DOUBLE_EQ(e->z, -2);
    EXPECT_DOUBLE_EQ(beam_length(other), std::hypot(1.0, 6.0));
    TranscriptCapture transcript;
    vw::load_script("toggle $remember\nset $dx 0.5\npress OK\n");
    move_beam(editortest::test_editor(), *b);
    // Without the remember switch the fields reset after a move, so the next sheet shows 0.000.
    EXPECT_TRUE(transcript.has("float $dx \"%6.3f\" =  0.000")) << "reset after a move without the switch";
    vw::load_script("press abbrechen\n");
    EXPECT_EQ(move_beam(editortest::test_editor(), *b), 0);
    // With the switch on, the last entered 0.5 reappears, and cancelling returns 0 without moving.
    EXPECT_TRUE(transcript.has("float $dx \"%6.3f\" =  0.500")) << "kept with the switch";
}

// A length of 0 is refused with a message. Length 6 about the middle of 0..4 gives -1..5. Length 2
// about the end node at 5 moves only the start, to 3.
TEST_F(DividingBeams, NewLengthAroundTheFixedPointAndNoneOfZero) {
    Beam* b = beam(1, node(1, 0, 0), node(2, 4, 0));
    show();
    TranscriptCapture transcript;
    vw::load_script("set $length 0\npress OK\n");
    EXPECT_EQ(change_beam_length(editortest::test_editor(), *b), 0);
    EXPECT_TRUE(transcript.has("message \"Die neue Länge muß\" | \"größer als 0 sein!\""));
    vw::load_script("set $length 6\npress Stabmitte\npress OK\n");
    EXPECT_EQ(change_beam_length(editortest::test_editor(), *b), 1);
    EXPECT_DOUBLE_EQ(b->start_node->x, -1);
    EXPECT_DOUBLE_EQ(b->end_node->x, 5);
    vw::load_script("set $length 2\npress Endknoten\npress OK\n");
    change_beam_length(editortest::test_editor(), *b);
    EXPECT_DOUBLE_EQ(b->start_node->x, 3);
    EXPECT_DOUBLE_EQ(b->end_node->x, 5);
    // Placing both ends at x 3 gives a length of 0, so the sheet never opens and an empty script
    // suffices.
    b->end_node->x = 3;
    vw::load_script("");
    EXPECT_EQ(change_beam_length(editortest::test_editor(), *b), 0) << "a beam of length 0 gets no sheet";
}

// Clicking empty space at (2,3) appends node 4 at the list's tail and makes it the beam's new end.
// The position is only as exact as the pixel, hence the tolerance.
TEST_F(DividingBeams, ADetachedEndClickedIntoEmptySpaceGetsANewNode) {
    Node* a = node(1, 0, 0);
    Node* e = node(2, 4, 0);
    Beam* b = beam(1, a, e);
    beam(2, a, node(3, 0, 4));
    show();
    int x = 0, y = 0;
    pixel_of(2, 3, &x, &y);
    vw::load_script("click " + std::to_string(x) + " " + std::to_string(y) + "\n");
    pick_new_end_node(editortest::test_editor(), *b, 2);
    ASSERT_EQ(editortest::test_editor().model.nodes.count(), 4);
    EXPECT_EQ(b->end_node, editortest::test_editor().model.nodes.tail());
    EXPECT_EQ(b->end_node_number, 4);
    EXPECT_NEAR(b->end_node->x, 2, 0.05);
    // Onto the end that stays, or onto node 3, which beam 2 joins with it already: refused.
    const struct {
        double x, z;
        const char* message;
    } refusals[] = {{0, 0, "\"Der Endknoten des Stabes\" | \"darf nicht der Anfangsknoten sein!\""},
                    {0, 4, "\"Zwischen den ausgewählten Knoten\" | \"existiert bereits ein Stab!\""}};
    Node* end = b->end_node;
    for (const auto& r : refusals) {
        pixel_of(r.x, r.z, &x, &y);
        TranscriptCapture transcript;
        vw::load_script("click " + std::to_string(x) + " " + std::to_string(y) + "\n");
        pick_new_end_node(editortest::test_editor(), *b, 2);
        EXPECT_TRUE(transcript.has(r.message)) << r.message;
        EXPECT_EQ(b->end_node, end);
        EXPECT_EQ(editortest::test_editor().model.nodes.count(), 4);
    }
}

}  // namespace
