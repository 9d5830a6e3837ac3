// Scrollable areas of a sheet: their visible rectangles, content extents and limit.

#include "editor/sheets/scroll_areas.h"

#include <gtest/gtest.h>

#include "platform/vemowin/entry.h"
#include "tests/editor/fresh_editor.h"

namespace {

using namespace editor::sheets;
namespace vw = platform::vemowin;

// The screen is fixed at 1024 by 768 and a 500 by 400 sheet is defined before any area is made.
// TearDown frees the areas and every sheet, so each test starts with no area.
struct ScrollAreas : ::testing::Test {
    void SetUp() override {
        vw::_NPIXEL_X = 1024, vw::_NPIXEL_Y = 768;
        vw::Define_Prop_Sheet_(0, 0, 499, 399, "Bereiche");
    }
    void TearDown() override {
        free_scroll_areas(editortest::test_editor());
        while (vw::Prop_Sheet_Depth_() > 0) vw::Undefine_Prop_Sheet_();
    }
};

// The rectangle 8,42 to 442,308 leaves 434 by 266 for content. A horizontal slider takes 17 from
// the height (266 to 249) and a vertical one takes 17 from the width (434 to 417).
TEST_F(ScrollAreas, SlidersTakeTheirRoomFromTheVisibleRectangle) {
    const struct {
        bool h, v;
        int width, height;
    } cases[] = {{true, true, 417, 249}, {false, true, 417, 266}, {true, false, 434, 249}, {false, false, 434, 266}};
    for (const auto& c : cases) {
        const int i = new_scroll_area(editortest::test_editor(), 8, 42, 442, 308, c.h, c.v);
        ASSERT_GE(i, 0);
        const ScrollArea& a = scroll_areas(editortest::test_editor())[static_cast<std::size_t>(i)];
        EXPECT_EQ(a.right - a.left, c.width);
        EXPECT_EQ(a.bottom - a.top, c.height);
    }
}

// An item raises the extents to its far coordinate plus a margin of 10. For the text at (10,15)
// the x extent is 10 + width + 10, with the width measured in font 0, and the y extent is 15 + 10
// = 25.
TEST_F(ScrollAreas, ItemsGrowTheExtentsByTheirSizeAndAMargin) {
    const int i = new_scroll_area(editortest::test_editor(), 8, 42, 442, 308, true, true);
    const std::string text(11, 'x');
    vw::Push_RFont_(0);
    const int width = vw::pxQTxX_(text.c_str());
    vw::Pop_RFont_();
    add_scroll_text(editortest::test_editor(), i, 10, 15, text, 0, 0);
    EXPECT_EQ(scroll_areas(editortest::test_editor())[0].extent_x, 10 + width + 10);
    EXPECT_EQ(scroll_areas(editortest::test_editor())[0].extent_y, 25);
    // For the line from (300,5) to (40,400) the larger coordinates count: 300 + 10 = 310 and 400 +
    // 10 = 410.
    add_scroll_line(editortest::test_editor(), i, 300, 5, 40, 400, 0);
    EXPECT_EQ(scroll_areas(editortest::test_editor())[0].extent_x, 310);
    EXPECT_EQ(scroll_areas(editortest::test_editor())[0].extent_y, 410);
    // The highlight flag ORed into the font number is split on storing: highlight becomes 1 and
    // the font 2.
    add_scroll_text(editortest::test_editor(), i, 0, 0, "fett", kScrollTextHighlight | 2, 0);
    EXPECT_EQ(scroll_areas(editortest::test_editor())[0].items.back().highlight_or_x2, 1);
    EXPECT_EQ(scroll_areas(editortest::test_editor())[0].items.back().font, 2);
    finish_scroll_area(editortest::test_editor(), i);
    // Clearing resets the extents and drops the items, and an index with no area behind it is
    // ignored.
    clear_scroll_area(editortest::test_editor(), i);
    EXPECT_EQ(scroll_areas(editortest::test_editor())[0].extent_x, 0);
    EXPECT_TRUE(scroll_areas(editortest::test_editor())[0].items.empty());
    clear_scroll_area(editortest::test_editor(), 7);  // ignored
}

// Once all kMaxScrollAreas slots are taken, new_scroll_area returns -1. Freeing them makes index 0
// available again.
TEST_F(ScrollAreas, ASeventhAreaIsRefused) {
    for (int i = 0; i < kMaxScrollAreas; ++i)
        EXPECT_EQ(new_scroll_area(editortest::test_editor(), 0, 0, 100, 100, false, false), i);
    EXPECT_EQ(new_scroll_area(editortest::test_editor(), 0, 0, 100, 100, false, false), -1);
    free_scroll_areas(editortest::test_editor());
    EXPECT_EQ(new_scroll_area(editortest::test_editor(), 0, 0, 100, 100, false, false), 0);
}

}  // namespace
