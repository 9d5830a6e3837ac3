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
    // The row of the n-th item (from 1) in the tree's rectangle.
    static std::string row(int n) {
        const int y = 35 + (n - 1) * platform::vemogrft::kTreeRowHeight + 4;
        return "click 20 " + std::to_string(y) + "\n";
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
