// The eigenmode panel on a sheet standing in for the main sheet: shown instead of the frame for
// an eigenmode imperfection, and its values stored back, factor rows included.

#include "editor/view/eigenmode_panel.h"

#include "editor/model/entry.h"
#include "editor/view/system_drawing.h"
#include "tests/editor/fresh_editor.h"
#include "tests/editor/view_scene.h"

namespace {

using namespace editor::model;
using namespace editor::view;
namespace vw = platform::vemowin;
using editortest::TranscriptCapture;
using editortest::ViewScene;

// Fixture: a full-screen property sheet gets the panel's fields under id 39, and load case 1002
// becomes an eigenmode imperfection on beam 3 with three factor rows. The frame is put in
// imperfection mode on current load case 2, which the tests expect to bring the panel up on the
// next redraw.
struct EigenmodePanel : ViewScene {
    LoadCase* imperfection = nullptr;
    void SetUp() override {
        ViewScene::SetUp();
        vw::Define_Prop_Sheet_(0, 0, 1023, 767, "");
        add_eigenmode_panel_fields(editortest::test_editor(), 39);
        imperfection = find_or_create_load_case(editortest::test_editor(), 1002);
        imperfection->group = eigenmode_imperfection;
        imperfection->beam = 3;
        // Factor rows keep this order, so the table row with id 2 is expected to read " 2" and "
        // 1.50".
        imperfection->factors = {{1, 1.35}, {2, 1.5}, {4, 0.9}};
        editortest::test_editor().frame.imperfection_mode = 1;
        editortest::test_editor().frame.current_load_case_number = 2;
    }
    // Runs the main sheet's edit until a panel field or the table ends it.
    static int edit(const std::string& script) {
        vw::load_script(script);
        // The returned number is the id of what ended the edit, so 39 means one of the panel's
        // fields or its table ended it.
        return vw::Edit_Prop_Sheet_();
    }
};

TEST_F(EigenmodePanel, ShowsTheImperfectionAndStoresEditedValuesAndFactors) {
    beam(1, node(1, 0, 0), node(2, 4, 0));
    TranscriptCapture transcript;
    redraw_system(editortest::test_editor(), 1);
    // Once the panel is up, the frame is not drawn, so no node gets a pick item.
    EXPECT_TRUE(eigenmode_panel_up(editortest::test_editor()));
    EXPECT_EQ(editortest::test_editor().model.nodes.head()->pick_item, nullptr)
        << "nothing of the frame is drawn or entered";
    EXPECT_EQ(edit("set $eigen_beam 5\n"), 39);
    // The transcript shows the beam field still at 3, the value loaded from the load case before
    // the edit.
    EXPECT_TRUE(transcript.has("float #39 $eigen_beam \"%4.0f\" =    3 active"));
    EXPECT_TRUE(transcript.has("table #39 $eigen_factors active columns \"LF-Nr.\"(inactive) \"Faktor\""));
    EXPECT_TRUE(transcript.has("row id 2: \" 2\" \" 1.50\""));
    // Cell (1, 1) is the factor of the second row, load case 2, so it becomes 2.25. Deleting row 0
    // then drops load case 1 and leaves load cases 2 and 4, as the checks below expect.
    EXPECT_EQ(edit("cell $eigen_factors 1 1 2.25\ndelrow $eigen_factors 0\nset $eigen_creep 1.5\n"), 39);
    // Storing copies the panel's values into the load case, and the checks read them there.
    store_eigenmode_panel(editortest::test_editor());
    EXPECT_EQ(imperfection->beam, 5);
    EXPECT_EQ(imperfection->creep, 1.5);
    ASSERT_EQ(imperfection->factors.size(), 2u);
    EXPECT_EQ(imperfection->factors[0].load_case, 2);
    EXPECT_DOUBLE_EQ(imperfection->factors[0].factor, 2.25);
    EXPECT_EQ(imperfection->factors[1].load_case, 4);
}

TEST_F(EigenmodePanel, NoRowsLeaveNoFactorsAndAnotherCaseTakesThePanelDown) {
    redraw_system(editortest::test_editor(), 1);
    // Three deletes at row 0 empty the three-row table; mode 2 is set in the same edit.
    edit("delrow $eigen_factors 0\ndelrow $eigen_factors 0\ndelrow $eigen_factors 0\nset $eigen_mode 2\n");
    editortest::test_editor().frame.imperfection_mode = 0;
    editortest::test_editor().frame.current_load_case_number = 1;
    // Leaving imperfection mode and moving to load case 1 takes the panel down on this redraw.
    // That alone stores the panel's values, since store_eigenmode_panel is not called here.
    redraw_system(editortest::test_editor(), 1);
    EXPECT_FALSE(eigenmode_panel_up(editortest::test_editor()));
    EXPECT_TRUE(imperfection->factors.empty()) << "stored when the panel went";
    EXPECT_EQ(imperfection->mode, 2);
    vw::load_script("set $eigen_beam 9\n");
    // With the panel gone its fields are inactive, so setting one makes the scripted edit throw.
    EXPECT_THROW(vw::Edit_Prop_Sheet_(), editortest::ScriptFailure) << "the fields are inactive again";
}

}  // namespace
