// The system print list a save writes, byte for byte, for fixture models whose expected lists
// were worked out from the list's rules (tests/fixtures/editor/print_list/hand_lists.py).

#include <gtest/gtest.h>

#include <cstdio>

#include "common/entry.h"
#include "editor/model/entry.h"
#include "editor/print/entry.h"
#include "tests/editor/core/editor_run.h"
#include "tests/editor/fresh_editor.h"
#include "tests/editor/view_scene.h"
#include "tests/support/golden.h"
#include "tests/support/scratch_dir.h"

namespace {

std::string golden_text(const std::string& name) { return testsupport::read_text(testsupport::golden_file(name)); }

// The saved model keeps the print options in one line: explanations, pictures, size factor.
std::string with_print_options(std::string saved, const std::string& options) {
    const std::string stored = "\n 1 1 1.000000\n";
    const std::size_t at = saved.find(stored);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) saved.replace(at, stored.size(), "\n" + options + "\n");
    return saved;
}

editortest::EditorRun save_list_model(const std::string& saved) {
    return editortest::run_editor(
        {"list"}, "press #20\nquit\nanswer yes\n",
        {{"DATA", testsupport::golden_file("radede/DATA").string()},
         {"PLANEFRAME_CUROB_PROGRAMNAME", "TIKO"},
         {"PLANEFRAME_CUROB_DATAPATH", testsupport::golden_file("editor/check_types").string()}},
        {{"listXXTK.EIN", saved}, {"list.DKS", golden_text("editor/print_list/list.DKS")}});
}

// Every section kind, a haunched beam, both group kinds, every load kind, a manual and an
// eigenmode imperfection and two design checks.
TEST(SystemPrintListGolden, WithExplanationsAndPicturesEveryPartIsWritten) {
    const auto run = save_list_model(golden_text("editor/print_list/listXXTK.EIN"));
    ASSERT_EQ(run.exit_code, 0) << run.err;
    testsupport::expect_golden("editor/print_list/list_SYS.OLI", run.contents.at("list_SYS.OLI"));
}

// The tokens carry "_$", the global page and every picture but the imported section's are left out.
TEST(SystemPrintListGolden, WithoutExplanationsAndPicturesOnlyTheTablesAndSectionPagesRemain) {
    const auto run =
        save_list_model(with_print_options(golden_text("editor/print_list/listXXTK.EIN"), " 0 0 1.000000"));
    ASSERT_EQ(run.exit_code, 0) << run.err;
    testsupport::expect_golden("editor/print_list/plain/list_SYS.OLI", run.contents.at("list_SYS.OLI"));
}

// 25 nodes, every fifth fixed and the last one with a rotational spring: the nodes get a
// table of their own and the supports one with the supported nodes only.
struct ManyNodesList : editortest::ViewScene {
    void SetUp() override {
        using namespace editor::model;
        using namespace editor::print;
        ViewScene::SetUp();
        editortest::test_editor().print_options = PrintOptions{0, 0, 1.0};
        for (auto& name : editortest::test_editor().load_model.alt_group_names) name.fill('\0');
        setenv("PLANEFRAME_CUROB_PROGRAMNAME", "TIKO", 1);
    }
    void TearDown() override {
        using namespace editor::model;
        using namespace editor::print;
        unsetenv("PLANEFRAME_CUROB_PROGRAMNAME");
        ViewScene::TearDown();
    }
};

TEST_F(ManyNodesList, TwentyFiveNodesListTheSupportsApart) {
    using namespace editor::model;
    using namespace editor::print;
    for (int n = 1; n <= 25; ++n) {
        Node* k = node(n, n - 1.0, 0);
        if (n % 5 == 1) k->support_x = -1, k->support_z = -1;
    }
    find_node_by_number(editortest::test_editor(), 25)->support_rot = 1500.5;
    Beam* b =
        beam(1, find_node_by_number(editortest::test_editor(), 1), find_node_by_number(editortest::test_editor(), 2));
    b->material = other, b->emod_other = 210000;
    b->area_start = 100, b->inertia_start = 10000, b->w_top_start = 1000, b->w_bottom_start = 1000;
    Action* permanent_loads = append_action(editortest::test_editor());
    std::snprintf(permanent_loads->name.data(), permanent_loads->name.size(), "%-20s",
                  common::cp850("ständige Lasten").c_str());
    LoadCase* own_weight = find_or_create_load_case(editortest::test_editor(), 1);
    std::snprintf(own_weight->name.data(), own_weight->name.size(), "%-32s", "Eigengewicht");
    own_weight->action = permanent_loads;
    load(node_load, 25, {0, 12.5, -3.25});
    testsupport::expect_golden("editor/print_list/nodes_SYS.OLI", system_print_list_text(editortest::test_editor()));
}

// The list of a save whose write fails.
TEST(SystemPrintListFile, AFailedWriteKeepsTheOldListAndSaysSoInSixLines) {
    const auto run =
        editortest::run_editor({"abcdef"}, "press \"bestätigen\"\npress #20\nquit\nanswer yes\n",
                               {{"PLANEFRAME_EDITOR_FAIL_WRITE", "abcd_SYS.OLI"}}, {{"abcd_SYS.OLI", "old"}});
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_TRUE(
        run.has("message \"Dateieröffnungsfehler:\" | \"abcd_SYS.OLI\" | \"\" | \"Die aktuellen Informationen\" | "
                "\"können nicht in der System-Druckliste\" | \"protokolliert werden!\""));
    EXPECT_EQ(run.contents.at("abcd_SYS.OLI"), "old");
    EXPECT_TRUE(run.contents.count("abcd.EIN"));
}

}  // namespace
