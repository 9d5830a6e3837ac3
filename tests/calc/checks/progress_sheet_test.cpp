// The progress sheet: its place on the screen and how its bars fill.
#include <gtest/gtest.h>

#include "calc/checks/progress_sheet.h"
#include "platform/vemowin/sheets.h"
#include "platform/vemowin/vemowin.h"

namespace {

using namespace calc::checks;

TEST(ProgressSheet, ItIsCentredOnTheScreenWithItsBarsInPlace) {
    reset_progress_sheet();  // the centre is taken at the first opening of a process
    platform::vemowin::_NPIXEL_X = 1024;
    platform::vemowin::_NPIXEL_Y = 768;
    const int depth = platform::vemowin::Prop_Sheet_Depth_();
    progress_open();
    const ProgressSheet& s = progress_sheet();
    EXPECT_EQ(platform::vemowin::Prop_Sheet_Depth_(), depth + 1);
    EXPECT_EQ(s.left, 512 - 215);
    EXPECT_EQ(s.right, 512 + 215);
    EXPECT_EQ(s.top, 384 - 67);
    EXPECT_EQ(s.bottom - s.top + 1, 134);
    EXPECT_EQ(s.bars[2].left, s.left + 132);
    EXPECT_EQ(s.bars[2].right, s.left + 416);
    EXPECT_EQ(s.bars[2].top, s.top + 95);
    EXPECT_EQ(s.bars[2].bottom, s.top + 105);
    EXPECT_EQ(s.captions[1].top, s.top + 72);
    progress_caption(1, "Zusammenfassung");
    EXPECT_EQ(s.captions[1].text, "Zusammenfassung");
    progress_caption(1, nullptr);
    EXPECT_EQ(s.captions[1].text, "");
    progress_close();
    EXPECT_EQ(platform::vemowin::Prop_Sheet_Depth_(), depth);
}

TEST(ProgressSheet, BarsFillByTheirRangeAndNeverBeyondTheirEnd) {
    progress_open();
    const ProgressBar& bar = progress_sheet().bars[0];
    struct Case {
        float from, to, value;
        int filled;  // pixel columns
    };
    const Case cases[] = {{0, 10, 5, 142}, {0, 10, 10, 284}, {0, 10, 40, 284}, {3, 3, 7, 0}, {0, 1, -1, 0}};
    for (const Case& c : cases) {
        progress_set_range(0, c.from, c.to);
        progress_step(0, c.value);
        EXPECT_EQ(bar.fill - bar.left, c.filled) << c.from << " " << c.to << " " << c.value;
    }
    progress_set_range(0, 0, 4);
    progress_advance(0);
    progress_advance(0);
    EXPECT_EQ(bar.value, 2.0f);
    EXPECT_EQ(bar.fill - bar.left, 142);
    progress_close();
}

}  // namespace
