// The tree view: the items of a model, and the info box a click on an item shows.

#include "editor/core/tree_view.h"

#include <cstdio>

#include "common/codepage.h"
#include "editor/core/design_check_files.h"
#include "editor/core/design_check_types.h"
#include "editor/core/global_settings.h"
#include "editor/core/groups.h"
#include "editor/core/load_cases.h"
#include "platform/vemogrft/tree_view.h"
#include "tests/editor/core/editor_run.h"
#include "tests/editor/core/view_scene.h"

namespace {

using namespace editor::core;
using editortest::TranscriptCapture;
using editortest::ViewScene;

struct TreeViewTest : ViewScene {
    void TearDown() override {
        free_all_load_cases();
        actions().clear();
        delete_all_groups();
        delete_all_check_types();
        global_settings() = GlobalSettings{};
        ViewScene::TearDown();
    }
    static void set_name(char* field, std::size_t size, const char* utf8) {
        std::snprintf(field, size, "%s", common::cp850(utf8).c_str());
    }
    // A click on the n-th shown row (from 1) of the tree, on the item's text.
    static std::string row(int n) {
        const int y = 35 + (n - 1) * platform::vemogrft::kTreeRowHeight + 4;
        return "click 200 " + std::to_string(y) + "\n";
    }
    std::string transcript_after(const std::string& script) {
        TranscriptCapture transcript;
        platform::vemowin::load_script(script + "close\n");
        show_tree_view();
        return testsupport::read_text(transcript.dir / "t.txt");  // the transcript is UTF-8
    }
};

TEST_F(TreeViewTest, ListsGroupsWithTheirMembersLoadCasesUnderActionsAndNumberedChecks) {
    Node* a = node(1, 0, 0);
    Node* b = node(2, 5, 0);
    BeamGroup* g = new_group();
    set_name(g->name.data(), g->name.size(), "Riegel");
    beam(2, a, b)->group = g;
    beam(1, a, b);
    Action* action = append_action();
    set_name(action->name.data(), action->name.size(), "ständig");
    LoadCase* c = find_or_create_load_case(3);
    set_name(c->name.data(), c->name.size(), "Eigengewicht");
    c->action = action;
    DesignCheckType* type = new_design_check_type();
    type->name = "Spannungen";
    DesignCheck* first = new_design_check(*type);
    first->name = "Erster  ";
    new_design_check(*type)->name = " Zweiter ";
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
    beam(1, a, b)->group = new_group();
    beam(2, a, b);
    Action* action = append_action();
    find_or_create_load_case(3)->action = action;
    find_or_create_load_case(1004);
    DesignCheckType* type = new_design_check_type();
    DesignCheck* check = new_design_check(*type);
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

// The picture table is built at the first opening and kept: a second opening lists only the
// tree. Each picture: a transparent slot, the black outline, its fill (the component's light grey).
TEST(TreeViewProgram, ThePictureTableIsSetUpOnceForTheRun) {
    const auto run = editortest::run_editor(
        {"abcdef"},
        "press \"bestätigen\"\nmenu sonstiges/Baumansicht\nclose\nmenu sonstiges/Baumansicht\nclose\n"
        "press #20\nquit\nanswer yes\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const int table = run.find("tree pictures 13");
    ASSERT_GE(table, 0);
    EXPECT_LT(run.find("tree pictures", table + 1), 0);
    EXPECT_EQ(run.transcript[static_cast<std::size_t>(table + 1)],
              "  picture 0 colours -1 0 6 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1");
    EXPECT_EQ(run.transcript[static_cast<std::size_t>(table + 14)], "  type 0 states 0 0 0 0");
    EXPECT_EQ(run.transcript[static_cast<std::size_t>(table + 28)], "  type 14 states 12 12 12 12");
    const int first = run.find("tree item pictures 0 1 4 7 2 2 9 3");
    EXPECT_GE(run.find("tree item pictures 0 1 4 7 2 2 9 3", first + 1), 0) << "both openings list the pictures";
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
    global_settings().mode_index = 7;
    std::string text = transcript_after(row(4));  // Bauteil, System, Stäbe, Stab 1
    EXPECT_NE(text.find("\"???\""), std::string::npos);
    EXPECT_NE(text.find("\"Stab 1\""), std::string::npos);
    text = transcript_after(row(1));
    EXPECT_NE(text.find("\"-21\""), std::string::npos);
    EXPECT_NE(text.find("\"AKTUELLER RECHENMODUS:\""), std::string::npos);
}

}  // namespace
