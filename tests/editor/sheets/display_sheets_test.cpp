// The display-property sheets under scripts of the user.

#include "editor/sheets/display_sheets.h"
#include "editor/model/entry.h"
#include "tests/editor/fresh_editor.h"

#include "tests/editor/view_scene.h"

namespace {

using namespace editor::model;
using namespace editor::view;
using namespace editor::sheets;
namespace vw = platform::vemowin;
using editortest::ViewScene;

// Node 1 is selected after drawing, so each test can see whether the sheet clears the selection.
struct DisplaySheets : ViewScene {
    Node* a = nullptr;
    void SetUp() override {
        ViewScene::SetUp();
        a = node(1, 0, 0);
        Node* b = node(2, 10, 0);
        beam(1, a, b);
        show();
        a->selection = add_selection_entry(editortest::test_editor(), node_pick_kind(editortest::test_editor()), a);
    }
    // Loads the script before opening the sheet, which reads its answers from it.
    static void run(const std::string& script) {
        vw::load_script(script);
        edit_display_props(editortest::test_editor());
    }
};

// Turning on section types turns off beam numbers, and turning beam numbers back on turns section
// types off.
TEST_F(DisplaySheets, BeamNumbersAndSectionTypesExcludeEachOther) {
    run("toggle $show_section_types\npress OK\n");
    EXPECT_EQ(editortest::test_editor().display.show_section_types, 1);
    EXPECT_EQ(editortest::test_editor().display.show_beam_numbers, 0);
    run("toggle $show_beam_numbers\npress OK\n");
    EXPECT_EQ(editortest::test_editor().display.show_beam_numbers, 1);
    EXPECT_EQ(editortest::test_editor().display.show_section_types, 0);
}

// Cancelling drops both toggles, leaving the flags at 1, and keeps node 1 selected. A bare OK then
// deselects everything.
TEST_F(DisplaySheets, CancelKeepsFlagsAndSelectionAndOkDeselectsEvenWithoutAChange) {
    run("toggle $show_node_numbers\ntoggle $nodes_selectable\npress abbrechen\n");
    EXPECT_EQ(editortest::test_editor().display.show_node_numbers, 1);
    EXPECT_EQ(editortest::test_editor().display.nodes_selectable, 1);
    EXPECT_NE(a->selection, nullptr);
    run("press OK\n");
    EXPECT_EQ(a->selection, nullptr);
    EXPECT_EQ(editortest::test_editor().selection_counts.total(), 0);
}

// Hiding load pictures greys their selectability box, so toggling that box fails the script.
// `Undefine_Prop_Sheet_` removes the sheet left behind by the failed run. Toggling visibility
// twice restores the box, which can then be cleared.
TEST_F(DisplaySheets, HiddenLoadPicturesGreyTheirKindsAndTheirSelectability) {
    // Showing no load pictures greys the box of their selectability.
    EXPECT_THROW(run("toggle $show_load_pictures\ntoggle $load_pictures_selectable\n"), editortest::ScriptFailure);
    vw::Undefine_Prop_Sheet_();
    run("toggle $show_load_pictures\ntoggle $show_load_pictures\ntoggle $load_pictures_selectable\npress OK\n");
    EXPECT_EQ(editortest::test_editor().display.load_pictures_selectable, 0);
}

// The uniform load's value 50 is larger than the point load's values. Hiding kind 3 through sheet
// #6 drops its pick item and leaves only the point load to set the scale, which grows as a result.
// Cancelling the kind sheet afterwards does not undo the earlier choice.
TEST_F(DisplaySheets, UniformLoadsSwitchedOffAreHiddenAndLeaveTheScale) {
    LoadPicture* uniform = load(3, 1, {50});
    load(5, 1, {5, 2});
    show();
    const double with_uniform = load_scale(editortest::test_editor());
    run("press #6\ntoggle $kind_3\npress \"bestätigen\"\npress OK\n");
    EXPECT_EQ(editortest::test_editor().display.show_load_kind[3], 0);
    EXPECT_EQ(uniform->pick_item, nullptr);
    EXPECT_GT(load_scale(editortest::test_editor()), with_uniform);  // only the point load sets the scale now
    // Cancelling the kind sheet keeps the choice.
    run("press #6\ntoggle $kind_3\npress abbrechen\npress OK\n");
    EXPECT_EQ(editortest::test_editor().display.show_load_kind[3], 0);
}

}  // namespace
