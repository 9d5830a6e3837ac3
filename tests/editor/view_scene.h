#pragma once
// A model drawn into the main sheet's drawing area of a 1024 x 768 screen, without the
// program: nodes and beams by coordinates (tests/editor/model_scene.h), the pick kinds registered,
// a script of user actions, and everything emptied again afterwards.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "editor/model/entry.h"
#include "editor/sheets/entry.h"
#include "editor/view/entry.h"
#include "platform/kvx/entry.h"
#include "platform/screen/entry.h"
#include "platform/vemowin/entry.h"
#include "tests/editor/model_scene.h"
#include "tests/support/scratch_dir.h"

namespace editortest {

struct ScriptFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The transcript of the user-interface layer while the object lives.
struct TranscriptCapture {
    testsupport::ScratchDir dir;
    TranscriptCapture() { setenv("PLANEFRAME_UI_TRANSCRIPT", (dir / "t.txt").c_str(), 1); }
    ~TranscriptCapture() { unsetenv("PLANEFRAME_UI_TRANSCRIPT"); }
    bool has(const std::string& text) const {
        return testsupport::read_text(dir / "t.txt").find(text) != std::string::npos;
    }
};

struct ViewScene : ModelScene {
    // The drawing area of the main sheet at 1024 x 768.
    static constexpr int kLeft = 21, kTop = 61, kRight = 882, kBottom = 725;

    void SetUp() override {
        using namespace editor::view;
        using namespace editor::sheets;
        platform::kvx::set_failure_handler([](const std::string& reason) { throw ScriptFailure(reason); });
        platform::screen::set_size(1024, 768);
        platform::vemowin::_NPIXEL_X = 1024;
        platform::vemowin::_NPIXEL_Y = 768;
        // The colours the drawing uses most: black, white, grey, red, blue, cream.
        const int colours[][4] = {{0, 0, 0, 0},   {1, 255, 255, 255}, {2, 120, 120, 140},
                                  {3, 255, 0, 0}, {4, 0, 0, 200},     {15, 255, 251, 240}};
        for (const auto& c : colours) platform::vemowin::pxSCR_(c[0], c[1], c[2], c[3]);
        register_node_pick(editortest::test_editor());
        register_beam_pick(editortest::test_editor());
        register_load_picture_clicks(editortest::test_editor());
        editortest::test_editor().frame.imperfection_mode = 0;
        editortest::test_editor().frame.current_load_case_number = 1;
        // The program restricts the mouse to the screen at its start; the restrictions of
        // the drawing area (zoom, creation, picking) are lifted back to it.
        platform::vemowin::Pop_Mouse_Move_Restriction_(0, 0, 1023, 767);
        set_drawing_area(editortest::test_editor(), kLeft, kTop, kRight, kBottom);
        set_ruler_geometry(editortest::test_editor(), 17, kLeft, kTop, kRight, kBottom);
        init_viewport_stack(editortest::test_editor());
        rebuild_pick_index(editortest::test_editor());
    }
    void TearDown() override {
        using namespace editor::view;
        using namespace editor::sheets;
        platform::kvx::set_failure_handler(nullptr);
        platform::vemowin::load_script("");
        while (platform::vemowin::Prop_Sheet_Depth_() > 0) platform::vemowin::Undefine_Prop_Sheet_();
    }

    // Fits the view to the model and draws it with the pick index.
    static void show() {
        editor::model::compute_model_extents(editortest::test_editor());
        editor::view::zoom_to_fit(editortest::test_editor());
    }
    static void pixel_of(double x, double z, int* sx, int* sy) {
        editor::view::world_to_screen(editortest::test_editor(), x, z, sx, sy);
    }
};

}  // namespace editortest
