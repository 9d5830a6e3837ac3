// The hinge sheet under scripts: the first beam's values shown and given to every selected beam,
// and the failure switches resting outside the modes that use them.

#include "editor/sheets/hinges.h"
#include "tests/editor/fresh_editor.h"

#include "editor/model/entry.h"
#include "tests/editor/view_scene.h"

namespace {

using namespace editor::model;
using namespace editor::sheets;
namespace vw = platform::vemowin;
using editortest::ScriptFailure;
using editortest::TranscriptCapture;
using editortest::ViewScene;

// Two beams share node 2, and only the first carries non-default hinge values. The second has
// hinge_case 2 alone, so any value it shows afterwards can only have come from the first. Both get
// a selection entry after show(), so edit_hinges has two selected beams to work on.
struct Hinges : ViewScene {
    Beam* first = nullptr;
    Beam* second = nullptr;
    void SetUp() override {
        ViewScene::SetUp();
        Node* a = node(1, 0, 0);
        Node* b = node(2, 4, 0);
        first = beam(1, a, b);
        second = beam(2, b, node(3, 8, 0));
        first->hinge_case = 4;
        first->hinge_distance = 1.25;
        first->compression_failure = 1;
        first->utilisation = 80;
        first->tension_spring_failure = 1;
        second->hinge_case = 2;
        show();
        // The entry returned for the beam is stored in its selection field, the same field the
        // node tests check for nullptr after a deselect.
        first->selection =
            add_selection_entry(editortest::test_editor(), beam_pick_kind(editortest::test_editor()), first);
        second->selection =
            add_selection_entry(editortest::test_editor(), beam_pick_kind(editortest::test_editor()), second);
    }
};

// In mode 0 the transcript shows the distance as active and the compression switch and utilisation
// as inactive. After OK both beams still hold all five of the first beam's values, inactive ones
// included, so the second beam's hinge_case 2 becomes 4.
TEST_F(Hinges, EveryBeamGetsTheFirstBeamsShownValuesAlsoTheInactiveOnes) {
    editortest::test_editor().settings.mode_index = 0;
    TranscriptCapture transcript;
    // The script only presses OK, so whatever the sheet shows for the first beam is written back
    // unchanged.
    vw::load_script("press OK\n");
    edit_hinges(editortest::test_editor());
    EXPECT_TRUE(transcript.has("float $hinge_distance \"%6.3f\" =  1.250 active"));
    EXPECT_TRUE(transcript.has("logical #4 $compression_failure \"Stabausfall bei Druck\" = 1 inactive"));
    EXPECT_TRUE(transcript.has("float $utilisation \"%5.2f\" = 80.00 inactive"));
    for (const Beam* b : {first, second}) {
        EXPECT_EQ(b->hinge_case, 4);
        EXPECT_DOUBLE_EQ(b->hinge_distance, 1.25);
        EXPECT_EQ(b->compression_failure, 1);
        EXPECT_DOUBLE_EQ(b->utilisation, 80);
        EXPECT_EQ(b->tension_spring_failure, 1);
    }
}

// For each mode, a toggle of an inactive switch makes the script fail, which surfaces as
// ScriptFailure. Per the table, compression acts only in modes 3 and 6 and tension only in mode 2.
// Every run ends with abbrechen or a failure.
TEST_F(Hinges, FailureSwitchesActOnlyInTheirModes) {
    const struct {
        int mode;
        bool compression, tension;
    } cases[] = {{0, false, false}, {1, false, false}, {2, false, true}, {3, true, false},
                 {4, false, false}, {5, false, false}, {6, true, false}, {7, false, false}};
    for (const auto& c : cases) {
        editortest::test_editor().settings.mode_index = c.mode;
        // Switched off and on again: the utilisation rests while the switch is off.
        vw::load_script(
            "toggle $compression_failure\ntoggle $compression_failure\nset $utilisation 50\n"
            "press abbrechen\n");
        if (c.compression)
            EXPECT_NO_THROW(edit_hinges(editortest::test_editor())) << c.mode;
        else
            EXPECT_THROW(edit_hinges(editortest::test_editor()), ScriptFailure) << c.mode;
        while (vw::Prop_Sheet_Depth_() > 0) vw::Undefine_Prop_Sheet_();
        vw::load_script("toggle $tension_spring_failure\npress abbrechen\n");
        if (c.tension)
            EXPECT_NO_THROW(edit_hinges(editortest::test_editor())) << c.mode;
        else
            EXPECT_THROW(edit_hinges(editortest::test_editor()), ScriptFailure) << c.mode;
        while (vw::Prop_Sheet_Depth_() > 0) vw::Undefine_Prop_Sheet_();
    }
    // After eight cancelled or failed runs per switch, the second beam's case is still its own 2,
    // not the first beam's 4.
    EXPECT_EQ(second->hinge_case, 2) << "cancel changes nothing";
}

// With sheet_beam set, the sheet edits that beam only, so the selected first beam keeps case 4. In
// hinge case 2 the distance takes no input, so setting it fails; after choosing case 6 the same
// input is accepted.
TEST_F(Hinges, TheDistanceFollowsTheSituationAndTheOpenBeamSheetWinsOverTheSelection) {
    editortest::test_editor().settings.mode_index = 0;
    editortest::test_editor().sheet_beam = second;
    vw::load_script("set $hinge_distance 2\n");
    EXPECT_THROW(edit_hinges(editortest::test_editor()), ScriptFailure) << "situation 2 has no distance";
    while (vw::Prop_Sheet_Depth_() > 0) vw::Undefine_Prop_Sheet_();
    vw::load_script("choose $hinge_case 6\nset $hinge_distance 2\npress OK\n");
    edit_hinges(editortest::test_editor());
    EXPECT_EQ(second->hinge_case, 6);
    EXPECT_DOUBLE_EQ(second->hinge_distance, 2);
    EXPECT_EQ(first->hinge_case, 4);
}

}  // namespace
