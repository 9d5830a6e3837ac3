// The tree view: the items of a model, and the info box a click on an item shows.

#include "editor/sheets/tree_view.h"
#include "editor/model/entry.h"
#include "tests/editor/fresh_editor.h"

#include <cstdio>

#include "common/entry.h"
#include "editor/files/entry.h"
#include "platform/vemogrft/entry.h"
#include "tests/editor/view_scene.h"

namespace {

using namespace editor::model;
using namespace editor::sheets;
using editortest::TranscriptCapture;
using editortest::ViewScene;

struct TreeViewTest : ViewScene {
    static void set_name(char* field, std::size_t size, const char* utf8) {
        std::snprintf(field, size, "%s", common::cp850(utf8).c_str());
    }
    // A click on the n-th shown row (from 1) of the tree, on the item's text.
    static std::string row(int n) {
        const int y = 35 + (n - 1) * platform::vemogrft::kTreeRowHeight + 4;
        return "click 200 " + std::to_string(y) + "\n";
    }
    // A click on the open/close square of the n-th shown row, an item at the depth.
    static std::string square(int n, int depth) {
        const int y = 35 + (n - 1) * platform::vemogrft::kTreeRowHeight + 4;
        return "click " + std::to_string(5 + depth * platform::vemogrft::kTreeRowHeight + 8) + " " + std::to_string(y) +
               "\n";
    }
    // The transcript of the view under the script, closed by the sheet's close unless the
    // script ends it.
    std::string transcript_after(const std::string& script, const char* end = "close\n") {
        TranscriptCapture transcript;
        platform::vemowin::load_script(script + end);
        show_tree_view(editortest::test_editor());
        return testsupport::read_text(transcript.dir / "t.txt");  // the transcript is UTF-8
    }
    // The rows of the tree at its n-th showing (from 1), without the "tree view" line.
    static std::string showing(const std::string& text, int n) {
        std::size_t at = std::string::npos;
        for (int i = 0; i < n; ++i) at = text.find("tree view ", at == std::string::npos ? 0 : at + 1);
        if (at == std::string::npos) return "";
        const std::size_t rows = text.find('\n', at) + 1;
        return text.substr(rows, text.find("tree colours", rows) - rows);
    }
    static int count_of(const std::string& text, const std::string& what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
};

TEST_F(TreeViewTest, ListsGroupsWithTheirMembersLoadCasesUnderActionsAndNumberedChecks) {
    Node* a = node(1, 0, 0);
    Node* b = node(2, 5, 0);
    BeamGroup* g = new_group(editortest::test_editor());
    set_name(g->name.data(), g->name.size(), "Riegel");
    beam(2, a, b)->group = g;
    beam(1, a, b);
    Action* action = append_action(editortest::test_editor());
    set_name(action->name.data(), action->name.size(), "ständig");
    LoadCase* c = find_or_create_load_case(editortest::test_editor(), 3);
    set_name(c->name.data(), c->name.size(), "Eigengewicht");
    c->action = action;
    DesignCheckType* type = new_design_check_type(editortest::test_editor());
    type->name = "Spannungen";
    DesignCheck* first = new_design_check(editortest::test_editor(), *type);
    first->name = "Erster  ";
    new_design_check(editortest::test_editor(), *type)->name = " Zweiter ";
    const std::string text = transcript_after("");
    const char* expected =
        "  \"Bauteil\"\n"
        "    \"System\"\n"
        "      \"Stäbe\"\n"
        "        \"Riegel\"\n"
        "          \"Stab 2\"\n"
        "        \"Stab 1\"\n"
        "      \"Knoten\"\n"
        "        \"Knoten 1\"\n"
        "        \"Knoten 2\"\n"
        "    \"Einwirkungen\"\n"
        "      \"1: ständig\"\n"
        "        \"LF 3: Eigengewicht\"\n"
        "    \"Nachweise\"\n"
        "      \"1: Erster (1)\"\n"
        "      \"2: Zweiter (2)\"\n";
    EXPECT_NE(text.find(expected), std::string::npos) << text;
}

// Pictures by item type, the same in every state; the selection yellow, the tree's buttons in
// the library's colour -4; the break button at (0, 240).
TEST_F(TreeViewTest, EveryItemShowsThePictureOfItsTypeAndTheSelectionIsYellow) {
    namespace vw = platform::vemowin;
    Node* a = node(1, 0, 0);
    Node* b = node(2, 5, 0);
    beam(1, a, b)->group = new_group(editortest::test_editor());
    beam(2, a, b);
    Action* action = append_action(editortest::test_editor());
    find_or_create_load_case(editortest::test_editor(), 3)->action = action;
    find_or_create_load_case(editortest::test_editor(), 1004);
    DesignCheckType* type = new_design_check_type(editortest::test_editor());
    DesignCheck* check = new_design_check(editortest::test_editor(), *type);
    check->extremisations.append();
    check->collectives.append();
    const std::string text = transcript_after("");
    // Bauteil, System, Stäbe, the group, Stab 1, Stab 2, Knoten, two nodes, Einwirkungen, the
    // action, its load case, the imperfection, Nachweise, the check, its two combinations.
    EXPECT_NE(text.find("tree item pictures 0 1 4 5 6 6 7 8 8 2 2 9 10 3 3 11 12\n"), std::string::npos) << text;
    const int yellow = vw::Nearest_Color_Index_(255, 251, 0);
    // text, background, lines, selection, selection frame, buttons and two unused entries
    const std::string y = std::to_string(yellow);
    EXPECT_NE(text.find("tree colours 0 1 0 " + y + " " + y + " -4 0 0\n"), std::string::npos);
    EXPECT_NE(text.find("break button 1 0 240\n"), std::string::npos);
}

// Thirteen pictures, each an outline in black and a fill, the other slots transparent; set up
// once for the run.
TEST(TreeViewPictures, TheTableGivesEachTypeOnePictureInAllFourStates) {
    namespace tv = platform::vemogrft;
    tv::TreeViewPictures table;
    for (auto& states : table.of_type) states.fill(-1);
    table.colours.assign(tv::kTreeViewMaxPictures + 1, {});
    EXPECT_FALSE(tv::setTreeViewPictures_(table)) << "more pictures than the table has room for";
}

TEST_F(TreeViewTest, AnEmptyModelCountsNoNodesAndNoBeams) {
    const std::string text = transcript_after(row(2));
    EXPECT_NE(text.find("Es existieren aktuell"), std::string::npos);
    EXPECT_NE(text.find("0 Knoten und"), std::string::npos);
    EXPECT_NE(text.find("0 Stäbe"), std::string::npos);
}

TEST_F(TreeViewTest, ABeamWithoutEndNodeHasNoLengthAndTheComponentShowsTheModeText) {
    Node* a = node(1, 0, 0);
    Beam* r = beam(1, a, a);
    r->end_node = nullptr;
    r->end_node_number = 5;
    editortest::test_editor().settings.mode_index = 7;
    std::string text = transcript_after(row(4));  // Bauteil, System, Stäbe, Stab 1
    EXPECT_NE(text.find("\"???\""), std::string::npos);
    EXPECT_NE(text.find("\"Stab 1\""), std::string::npos);
    text = transcript_after(row(1));
    EXPECT_NE(text.find("\"-21\""), std::string::npos);
    EXPECT_NE(text.find("\"AKTUELLER RECHENMODUS:\""), std::string::npos);
}

// Two nodes and a beam: Bauteil, System, Stäbe, Stab 1, Knoten, Knoten 1, Knoten 2,
// Einwirkungen, Nachweise.
struct TreeViewOfAFrame : TreeViewTest {
    void SetUp() override {
        TreeViewTest::SetUp();
        Node* a = node(1, 0, 0);
        beam(1, a, node(2, 5, 0));
    }
};

// A click on an item's square asks for the tree to be shown again: the sheet opens anew with
// the item closed, its rows gone, and the cursor where it was; a second click opens it again.
TEST_F(TreeViewOfAFrame, AClickOnAnItemsSquareOpensTheSheetAgainWithTheItemClosed) {
    const std::string text = transcript_after(square(5, 2) + square(5, 2));
    EXPECT_EQ(count_of(text, "sheet \"Baumansicht der aktuell definierten Objekte\""), 3) << text;
    EXPECT_EQ(showing(text, 2),
              "  \"Bauteil\"\n    \"System\"\n      \"Stäbe\"\n        \"Stab 1\"\n      \"Knoten\" closed\n"
              "    \"Einwirkungen\"\n    \"Nachweise\"\n");
    EXPECT_EQ(showing(text, 3), showing(text, 1));
    // The first opening puts the cursor at its place, the others where the click left it.
    EXPECT_NE(text.find("tree item pictures 0 1 4 6 7 2 3\ncursor to 45 103\n"), std::string::npos) << text;
    EXPECT_NE(text.find("cursor to 205 51\n"), std::string::npos);
}

// A click in the tree's rectangle that hits none of its buttons ends the view; so does the
// view's own menu, which leaves the sheets' library menu as it was.
TEST_F(TreeViewOfAFrame, AClickBesideTheTreesButtonsOrTheMenuEndsTheView) {
    namespace vw = platform::vemowin;
    const std::string text = transcript_after("click 200 600\n", "press OK\n");
    EXPECT_EQ(count_of(text, "tree view "), 1);
    EXPECT_TRUE(vw::script_has_verbs()) << "the view ended at the click";

    int calculator = 0;
    vw::Set_Prop_Sheet_Menue_({{"Taschenrechner", true, nullptr, "", 0, [&](int) { ++calculator; }, 0}}, 13);
    const std::string ended = transcript_after("rclick 300 300\nmenu Ende Baumansicht\n", "");
    EXPECT_NE(ended.find("menu width 25: \"Hilfe zur Baumansicht\" \"Ende Baumansicht\""), std::string::npos);
    vw::Define_Prop_Sheet_(0, 0, 300, 200, "NACHHER");
    vw::Add_Single_Button_to_PS_({70, 70, 120, 90}, {"OK", "", -1, ""}, 2, 1);
    vw::load_script("rclick 10 10\nmenu Taschenrechner\npress OK\n");
    EXPECT_EQ(vw::Edit_Prop_Sheet_(), 2);
    EXPECT_EQ(calculator, 1);
    vw::Set_Prop_Sheet_Menue_({}, 0);
}

// A click on an item's row selects it and shows its type's info box; the view opens again with
// the item selected and its box in the panel.
TEST_F(TreeViewOfAFrame, AClickOnAnItemSelectsItAndShowsItsInfoBox) {
    struct Case {
        int row;
        const char* selected;
        const char* box_text;
    } const cases[] = {
        {1, "\"Bauteil\" selected", "\"PROGRAMM:\""},
        {3, "\"Stäbe\" selected", "\"2 Knoten und\""},
        {4, "\"Stab 1\" selected", "\"ANF.KNOTEN:\""},
        {7, "\"Knoten 2\" selected", "\"X-Koordinate:    5.000 m\""},
    };
    const char* const boxes[] = {"\"PROGRAMM:\"", "\"Es existieren aktuell\"", "\"ANF.KNOTEN:\"", "\"Lagerung:\""};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        const std::string text = transcript_after(row(c.row));
        EXPECT_EQ(count_of(showing(text, 2), " selected"), 1);
        EXPECT_NE(showing(text, 2).find(c.selected), std::string::npos) << text;
        // The second opening's sheet holds the box of the clicked item and no other.
        const std::string second = text.substr(text.rfind("sheet \"Baumansicht"));
        EXPECT_NE(second.find(c.box_text), std::string::npos) << second;
        int shown_boxes = 0;
        for (const char* box : boxes) shown_boxes += second.find(box) != std::string::npos;
        EXPECT_EQ(shown_boxes, 1) << second;
    }
}

}  // namespace
