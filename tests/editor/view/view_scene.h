#pragma once
// A model drawn into the main sheet's drawing area of a 1024 x 768 screen, without the
// program: nodes and beams by coordinates, the pick kinds registered, a script of user
// actions, and everything emptied again afterwards.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "editor/core/display_props.h"
#include "editor/core/frame.h"
#include "editor/core/load_picture_drawing.h"
#include "editor/core/load_pictures.h"
#include "editor/core/model_store.h"
#include "editor/core/object_clicks.h"
#include "editor/core/picking.h"
#include "editor/core/rulers.h"
#include "editor/core/selection.h"
#include "editor/core/view.h"
#include "platform/kvx/entry.h"
#include "platform/screen/entry.h"
#include "platform/vemowin/entry.h"
#include "tests/editor/fresh_editor.h"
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

struct ViewScene : ::testing::Test {
    // The drawing area of the main sheet at 1024 x 768.
    static constexpr int kLeft = 21, kTop = 61, kRight = 882, kBottom = 725;

    void SetUp() override {
        using namespace editor::core;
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
        using namespace editor::core;
        platform::kvx::set_failure_handler(nullptr);
        platform::vemowin::load_script("");
        while (platform::vemowin::Prop_Sheet_Depth_() > 0) platform::vemowin::Undefine_Prop_Sheet_();
    }

    static editor::core::Node* node(int number, double x, double z) {
        editor::core::Node* n = editor::core::new_node(editortest::test_editor());
        n->number = number;
        n->x = x;
        n->z = z;
        return n;
    }
    static editor::core::Beam* beam(int number, editor::core::Node* a, editor::core::Node* b) {
        editor::core::Beam* r = editor::core::new_beam(editortest::test_editor());
        r->number = number;
        r->start_node = a;
        r->end_node = b;
        r->start_node_number = a->number;
        r->end_node_number = b->number;
        return r;
    }
    static editor::core::LoadPicture* load(int kind, int object, std::initializer_list<double> values,
                                           char effect = 'G', int load_case = 1) {
        editor::core::LoadPicture* p = editor::core::new_load_picture(editortest::test_editor());
        p->kind = kind;
        p->object = object;
        p->load_case = load_case;
        p->effect[0] = effect;
        std::size_t i = 0;
        for (double v : values) p->values[i++] = v;
        return p;
    }
    // Fits the view to the model and draws it with the pick index.
    static void show() {
        editor::core::compute_model_extents(editortest::test_editor());
        editor::core::zoom_to_fit(editortest::test_editor());
    }
    static void pixel_of(double x, double z, int* sx, int* sy) {
        editor::core::world_to_screen(editortest::test_editor(), x, z, sx, sy);
    }
};

}  // namespace editortest
