// Zooming, the zoom history and the scrolling of the view of the frame.

#include <cmath>

#include "tests/editor/fresh_editor.h"
#include "tests/editor/view_scene.h"

namespace {

using namespace editor::model;
using namespace editor::view;
namespace vw = platform::vemowin;
using editortest::ViewScene;

// Three nodes at (0,0), (10,0) and (10,-5) are fitted to the drawing area, so each test starts
// from the same view at zoom 1.
struct Zoom : ViewScene {
    void SetUp() override {
        ViewScene::SetUp();
        node(1, 0, 0);
        node(2, 10, 0);
        node(3, 10, -5);
        show();
    }
    // Puts the mouse position globals on the pixel of a model point, and the zoom and centring
    // calls read that as the cursor.
    static void mouse_at(double x, double z) {
        world_to_screen(editortest::test_editor(), x, z, &vw::_M_XPOS, &vw::_M_YPOS);
    }
};

// Each zoom_in doubles the factor, so nine steps give 2 to the 9th, 512. The tenth would reach
// 1024, so it is held at 1000 with a message. The transcript starts after the nine steps, so only
// the tenth step's output is searched.
TEST_F(Zoom, NineZoomInsReach512AndTheTenthStopsAtTheLargestFactorWithAMessage) {
    mouse_at(5, -2.5);
    for (int i = 0; i < 9; ++i) zoom_in(editortest::test_editor());
    EXPECT_DOUBLE_EQ(editortest::test_editor().view.zoom, 512);
    editortest::TranscriptCapture transcript;
    zoom_in(editortest::test_editor());
    EXPECT_DOUBLE_EQ(editortest::test_editor().view.zoom, 1000);
    EXPECT_TRUE(transcript.has("message \"maximaler\" | \"Zoom-Faktor (1000)\" | \"erreicht\""));
}

// From zoom 2, zooming out restores the fitted centre wherever the cursor is. From 4, it halves to
// 2 and centres on the cursor's model point (3,-2), moving the mouse so that it still points
// there.
TEST_F(Zoom, ZoomOutFromTwoReturnsToTheFittedViewAndFromFourHalvesAroundTheCursor) {
    const ViewState fitted = editortest::test_editor().view;
    mouse_at(2, -1);
    zoom_in(editortest::test_editor());
    mouse_at(9, -4);  // anywhere: one step above the fit goes back to it
    zoom_out(editortest::test_editor());
    EXPECT_DOUBLE_EQ(editortest::test_editor().view.zoom, 1);
    EXPECT_DOUBLE_EQ(editortest::test_editor().view.centre_x, fitted.centre_x);
    EXPECT_DOUBLE_EQ(editortest::test_editor().view.centre_z, fitted.centre_z);

    mouse_at(2, -1);
    zoom_in(editortest::test_editor());
    zoom_in(editortest::test_editor());
    ASSERT_DOUBLE_EQ(editortest::test_editor().view.zoom, 4);
    mouse_at(3, -2);
    zoom_out(editortest::test_editor());
    EXPECT_DOUBLE_EQ(editortest::test_editor().view.zoom, 2);
    EXPECT_NEAR(editortest::test_editor().view.centre_x, 3, 1e-2);
    EXPECT_NEAR(editortest::test_editor().view.centre_z, -2, 1e-2);
    // The cursor stays on the model point it showed.
    int sx = 0, sy = 0;
    world_to_screen(editortest::test_editor(), 3, -2, &sx, &sy);
    EXPECT_NEAR(vw::_M_XPOS, sx, 1);
    EXPECT_NEAR(vw::_M_YPOS, sy, 1);
}

// Zoom 1.0 and 1.04 both lie below 1.05, so centring leaves the centre and the history unchanged.
// At zoom 2 the view moves onto (1,1) and one view is saved.
TEST_F(Zoom, CentringBelowZoomOnePointZeroFiveChangesNothingAndKeepsNoHistory) {
    for (double zoom : {1.0, 1.04}) {
        editortest::test_editor().view.zoom = zoom;
        const double cx = editortest::test_editor().view.centre_x, cz = editortest::test_editor().view.centre_z;
        const int depth = zoom_history_depth(editortest::test_editor());
        mouse_at(1, 1);
        centre_on_cursor(editortest::test_editor());
        EXPECT_DOUBLE_EQ(editortest::test_editor().view.centre_x, cx) << zoom;
        EXPECT_DOUBLE_EQ(editortest::test_editor().view.centre_z, cz) << zoom;
        EXPECT_EQ(zoom_history_depth(editortest::test_editor()), depth) << zoom;
    }
    editortest::test_editor().view.zoom = 2;
    mouse_at(1, 1);
    centre_on_cursor(editortest::test_editor());
    EXPECT_NEAR(editortest::test_editor().view.centre_x, 1, 1e-2);
    EXPECT_EQ(zoom_history_depth(editortest::test_editor()), 1);
}

// The history holds 50 views, so the 51st push forgets the view centred at 1. Going back then
// gives 51, then 50 down to 2, then 51 once more. After that, the centre stays at the -1 set
// before the call.
TEST_F(Zoom, HistoryOfFiftyViewsForgetsTheOldestAndRestoresTheNewestOnceMore) {
    // 51 saved views, told apart by their centre.
    for (int i = 1; i <= 51; ++i) {
        editortest::test_editor().view.centre_x = i;
        push_zoom(editortest::test_editor());
    }
    std::vector<double> restored;
    for (int i = 0; i < 52; ++i) {
        editortest::test_editor().view.centre_x = -1;
        zoom_back(editortest::test_editor());
        restored.push_back(editortest::test_editor().view.centre_x);
    }
    EXPECT_EQ(restored[0], 51);
    for (int i = 1; i < 50; ++i) EXPECT_EQ(restored[static_cast<std::size_t>(i)], 51 - i) << i;  // 50 .. 2
    EXPECT_EQ(restored[50], 51);
    EXPECT_EQ(restored[51], -1);  // nothing left
}

// The band between the pixels of (2,-3) and (6,-1) is scripted in both directions. The view is
// refitted before each run so both start alike. Both give the same zoom and a centre x near 4, the
// middle of 2 and 6.
TEST_F(Zoom, RubberBandDraggedEitherWayGivesTheSameView) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    world_to_screen(editortest::test_editor(), 2, -3, &x0, &y0);
    world_to_screen(editortest::test_editor(), 6, -1, &x1, &y1);
    const std::string forwards = "drag " + std::to_string(x0) + " " + std::to_string(y0) + " " + std::to_string(x1) +
                                 " " + std::to_string(y1) + "\n";
    const std::string backwards = "drag " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x0) +
                                  " " + std::to_string(y0) + "\n";
    ViewState views[2];
    for (int i = 0; i < 2; ++i) {
        zoom_to_fit(editortest::test_editor());
        vw::load_script(i == 0 ? forwards : backwards);
        zoom_to_rectangle(editortest::test_editor());
        views[i] = editortest::test_editor().view;
    }
    EXPECT_GT(views[0].zoom, 1);
    EXPECT_DOUBLE_EQ(views[0].zoom, views[1].zoom);
    EXPECT_DOUBLE_EQ(views[0].centre_x, views[1].centre_x);
    EXPECT_DOUBLE_EQ(views[0].centre_z, views[1].centre_z);
    EXPECT_NEAR(views[0].centre_x, 4, 0.05);

    // A band of no height leaves the view, keeping its history entry.
    const ViewState before = editortest::test_editor().view;
    const int depth = zoom_history_depth(editortest::test_editor());
    vw::load_script("drag 300 300 400 300\n");
    zoom_to_rectangle(editortest::test_editor());
    EXPECT_DOUBLE_EQ(editortest::test_editor().view.zoom, before.zoom);
    // The view is saved before the band is checked, so the history grows by one even though the
    // zoom stays the same.
    EXPECT_EQ(zoom_history_depth(editortest::test_editor()), depth + 1);
}

// The nodes are 100 apart across but only 1 apart down, so the 861-pixel width limits the scale.
// base_scale is therefore 861 divided by the padded width, and the fitted height exceeds the
// padded height.
TEST_F(Zoom, ModelWiderThanTheAreaIsFittedByItsWidth) {
    editortest::test_editor().model.nodes.clear();
    node(1, 0, 0);
    node(2, 100, 1);
    show();
    const ViewState& v = editortest::test_editor().view;
    const double dx = v.extents.x_max - v.extents.x_min, dz = v.extents.z_max - v.extents.z_min;
    EXPECT_DOUBLE_EQ(v.base_scale, (kRight - kLeft) / dx);
    EXPECT_GT(v.fit_height, dz);
    EXPECT_NEAR(v.fit_width, dx, 1e-9);
}

// At an uneven zoom of 3.7, rounding to whole pixels may move a point by at most one pixel's worth
// of model units.
TEST_F(Zoom, ScreenAndModelPointsMapBackWithinAPixel) {
    editortest::test_editor().view.zoom = 3.7;
    const double points[][2] = {{0, 0}, {1.234, -0.5}, {10, -5}, {-3.3, 2.2}};
    for (const auto& p : points) {
        int sx = 0, sy = 0;
        world_to_screen(editortest::test_editor(), p[0], p[1], &sx, &sy);
        double x = 0, z = 0;
        screen_to_world(editortest::test_editor(), sx, sy, &x, &z);
        EXPECT_LE(std::fabs(x - p[0]), pixels_to_model(editortest::test_editor(), 1));
        EXPECT_LE(std::fabs(z - p[1]), pixels_to_model(editortest::test_editor(), 1));
    }
}

// bx0, by0 is the pixel of the extents' minimum corner. The centre moves by 40 and 20 pixels
// converted to model units, both in the positive direction.
TEST_F(Zoom, ScrollingMovesTheViewByTheChangeOfTheOffset) {
    editortest::test_editor().view.zoom = 4;
    const double cx = editortest::test_editor().view.centre_x, cz = editortest::test_editor().view.centre_z;
    int bx0 = 0, by0 = 0;
    world_to_screen(editortest::test_editor(), editortest::test_editor().view.extents.x_min,
                    editortest::test_editor().view.extents.z_min, &bx0, &by0);
    // The offset update_scroll_area sets, moved by 40 pixels right and 20 down.
    scroll_view(editortest::test_editor(), 0, kLeft - bx0 + 40, kTop - by0 + 20);
    EXPECT_NEAR(editortest::test_editor().view.centre_x, cx + pixels_to_model(editortest::test_editor(), 40), 1e-9);
    EXPECT_NEAR(editortest::test_editor().view.centre_z, cz + pixels_to_model(editortest::test_editor(), 20), 1e-9);
    scroll_view(editortest::test_editor(), 1, 0, 0);  // only a redraw: the view stays
    EXPECT_NEAR(editortest::test_editor().view.centre_x, cx + pixels_to_model(editortest::test_editor(), 40), 1e-9);
}

}  // namespace
