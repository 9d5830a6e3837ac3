// The rulers around the drawing area: their step, labels and the marks that follow the mouse.

#include <cmath>
#include <limits>

#include "tests/editor/editor_draw_trace.h"
#include "tests/editor/fresh_editor.h"
#include "tests/editor/view_scene.h"

namespace {

using namespace editor::model;
using namespace editor::view;
namespace vw = platform::vemowin;
using editortest::ViewScene;

TEST(RulerStep, IsOneTwoAndAHalfFiveOrTenTimesAPowerOfTenOrStaysHalfway) {
    const struct {
        double value;
        int divisions;
        double step;
    } cases[] = {
        {7.3, 7, 1},      {0.0367, 1, 0.025}, {7.5, 1, 7.5}, {7.5, 0, 7.5},
        {1.75, 1, 1.75},  {-7.3, 7, -1},      {8, 1, 10},    {42, 1, 50},
        {1234, 100, 10},  {0.3, 0, 0.25},     {0, 3, 0},     {std::numeric_limits<double>::quiet_NaN(), 1, 0},
        {INFINITY, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(nice_step(c.value, c.divisions), c.step, 1e-6 * std::fabs(c.step) + 1e-12)
            << c.value << " / " << c.divisions;
    EXPECT_STREQ(ruler_label_format(1), "%.0f");
    EXPECT_STREQ(ruler_label_format(0.025), "%.3f");
    EXPECT_STREQ(ruler_label_format(0.005), "%.3G");
}

struct Rulers : ViewScene {};

TEST_F(Rulers, ColumnsOfFarPointsAreLimitedToAMillion) {
    ViewState& v = editortest::test_editor().view;
    v.zoom = 1;
    v.base_scale = 100;
    v.centre_x = v.centre_z = 0;
    EXPECT_EQ(x_to_column(editortest::test_editor(), 20000), 1000000);
    EXPECT_EQ(x_to_column(editortest::test_editor(), -20000), -1000000);
    EXPECT_EQ(z_to_row(editortest::test_editor(), -20000), -1000000);
    EXPECT_NEAR(column_to_x(editortest::test_editor(), x_to_column(editortest::test_editor(), 1.5f)), 1.5, 0.01);
}

TEST_F(Rulers, MarksFollowTheMouseAndVanishOutsideTheAreaInBothDirections) {
    node(1, 0, 0);
    node(2, 10, -5);
    show();
    EXPECT_FALSE(ruler_marks_drawn(editortest::test_editor()));
    vw::_M_XPOS = 400;
    vw::_M_YPOS = 300;
    update_ruler_marks(editortest::test_editor(), 1);
    EXPECT_TRUE(ruler_marks_drawn(editortest::test_editor()));
    // Outside in one direction only: the mark of the other still shows.
    vw::_M_XPOS = 5;
    update_ruler_marks(editortest::test_editor(), 1);
    EXPECT_TRUE(ruler_marks_drawn(editortest::test_editor()));
    vw::_M_YPOS = 5;
    update_ruler_marks(editortest::test_editor(), 1);
    EXPECT_FALSE(ruler_marks_drawn(editortest::test_editor()));
    vw::_M_XPOS = 400;
    vw::_M_YPOS = 300;
    update_ruler_marks(editortest::test_editor(), 1);
    update_ruler_marks(editortest::test_editor(), 0);
    EXPECT_FALSE(ruler_marks_drawn(editortest::test_editor()));
    // The marks are drawn in exclusive or: the band looks as before they came.
    const platform::screen::Rgb before = platform::screen::pixel(400, kTop - 10);
    update_ruler_marks(editortest::test_editor(), 1);
    EXPECT_NE(platform::screen::pixel(400, kTop - 10), before);
    update_ruler_marks(editortest::test_editor(), 0);
    EXPECT_EQ(platform::screen::pixel(400, kTop - 10), before);
}

TEST_F(Rulers, TicksAndLabelsLieInsideTheBandsWithOneStepForBoth) {
    node(1, 0, 0);
    node(2, 10, -5);
    editortest::test_editor().display.show_node_numbers = 0;  // the only other texts
    compute_model_extents(editortest::test_editor());
    editortest::EditorDrawTrace trace;
    zoom_to_fit(editortest::test_editor());
    // Labels of the top ruler stand upright in its band, those of the left one turned upwards.
    int top = 0, left = 0;
    for (const auto& call : trace.calls()) {
        int x = 0, y = 0;
        if (std::sscanf(call.c_str(), "pxText_ %d %d", &x, &y) == 2) {
            EXPECT_GE(y, kTop - 17) << call;
            EXPECT_LT(y, kTop) << call;
            ++top;
        }
        if (std::sscanf(call.c_str(), "pxBTxt_ %d %d", &x, &y) == 2) {
            EXPECT_LT(x, kLeft) << call;
            ++left;
        }
    }
    EXPECT_GT(top, 2);
    EXPECT_GT(left, 2);
}

}  // namespace
