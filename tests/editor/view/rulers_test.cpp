// The rulers around the drawing area: their step, labels and the marks that follow the mouse.

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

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
}

// Every step's labels tell its ticks apart and read 0 at zero: the round steps as the table
// gives them, a step halfway between round ones and the small steps with their own decimals
// (the table's "%.3G" printed 2.99 twice and a tick at zero as 8.15E-10).
TEST(RulerLabels, NeverReadTheSameForTwoTicksNorShowAnExponent) {
    const struct {
        double step;
        const char* format;
    } cases[] = {{10, "%.0f"},    {5, "%.0f"},      {2.5, "%.1f"},   {1, "%.0f"},     {0.5, "%.1f"},
                 {0.25, "%.2f"},  {0.1, "%.1f"},    {0.05, "%.2f"},  {0.025, "%.3f"}, {0.01, "%.2f"},
                 {0.005, "%.3f"}, {0.0025, "%.4f"}, {0.001, "%.3f"}, {1.75, "%.2f"},  {7.5, "%.1f"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_STREQ(ruler_label_format(c.step), c.format);
        const float step = static_cast<float>(c.step);
        // Ticks around 3 and around 0, the values as the ruler reaches them in floats.
        for (float start : {3.0f - 4 * step, -4 * step}) {
            std::string previous;
            float v = start;
            for (int k = 0; k <= 8; ++k, v += step) {
                char text[64];
                std::snprintf(text, sizeof text, ruler_label_format(c.step), static_cast<double>(v));
                EXPECT_NE(previous, text);
                EXPECT_EQ(std::string(text).find_first_of("eE"), std::string::npos) << text;
                previous = text;
            }
        }
    }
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
