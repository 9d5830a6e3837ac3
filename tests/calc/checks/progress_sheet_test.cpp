// The progress sheet: its place on the screen and how its bars fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "calc/checks/check_session.h"
#include "calc/checks/progress_sheet.h"
#include "common/entry.h"
#include "platform/screen/entry.h"
#include "platform/vemowin/entry.h"

namespace {

using namespace calc::checks;

TEST(ProgressSheet, ItIsCentredOnTheScreenWithItsBarsInPlace) {
    // A calculation of its own: the centre is taken at the sheet's first opening in it.
    CheckSession session;
    const SessionScope in_use(session);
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

// The pixels that differ between two pictures of the screen, as their bounding box.
struct Changed {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Changed changed_pixels(const std::vector<platform::screen::Rgb>& before) {
    const std::vector<platform::screen::Rgb>& after = platform::screen::pixels();
    const int w = platform::screen::width();
    Changed c;
    for (std::size_t i = 0; i < after.size() && i < before.size(); ++i) {
        if (after[i] == before[i]) continue;
        const int x = static_cast<int>(i) % w, y = static_cast<int>(i) / w;
        c.left = std::min(c.left, x), c.right = std::max(c.right, x);
        c.top = std::min(c.top, y), c.bottom = std::max(c.bottom, y);
    }
    return c;
}

// The sheet draws its frames and labels inside itself, beside the bars, and a caption inside
// its field, centred between the field's insets (the screen was looked at in a run's pictures).
TEST(ProgressSheet, LabelsAndCaptionsAreDrawnInsideTheSheet) {
    platform::vemowin::_NPIXEL_X = 1024;
    platform::vemowin::_NPIXEL_Y = 768;
    CheckSession session;
    const SessionScope in_use(session);
    // A grey ramp as the palette, so that every slot looks different; the screen in slot 255.
    std::vector<platform::screen::Rgb> palette;
    for (int slot = 0; slot < 256; ++slot) {
        palette.push_back(platform::screen::palette(slot));
        platform::screen::set_palette(slot, slot, slot, slot);
    }
    platform::screen::set_viewport(0, 0, platform::screen::width() - 1, platform::screen::height() - 1);
    platform::screen::set_colour(255);
    platform::screen::fill_rect(0, 0, platform::screen::width() - 1, platform::screen::height() - 1);
    const std::vector<platform::screen::Rgb> blank = platform::screen::pixels();
    progress_open();
    const ProgressSheet& s = progress_sheet();
    const Changed sheet = changed_pixels(blank);
    EXPECT_EQ(sheet.left, s.left);
    EXPECT_EQ(sheet.top, s.top);
    EXPECT_EQ(sheet.right, s.right);
    EXPECT_EQ(sheet.bottom, s.bottom);
    // The labels lie left of the bars: fill the sheet without them and look for what remains.
    std::vector<platform::screen::Rgb> drawn = platform::screen::pixels();
    platform::screen::set_colour(platform::vemowin::_MENUE_CI);
    platform::screen::fill_rect(s.left, s.top, s.left + 130, s.bottom);
    const Changed labels = changed_pixels(drawn);
    EXPECT_GE(labels.left, s.left + 8);
    EXPECT_LT(labels.right, s.bars[0].left);
    EXPECT_GE(labels.top, s.top);
    EXPECT_LE(labels.bottom, s.bars[2].bottom + 10);

    drawn = platform::screen::pixels();
    const std::string text = common::cp850("Die Knotenergebnisse werden berechnet");
    progress_caption(1, text.c_str());
    const Changed caption = changed_pixels(drawn);
    const CaptionField& c = s.captions[1];
    EXPECT_GE(caption.left, c.left);
    EXPECT_LE(caption.right, c.right);
    EXPECT_GE(caption.top, c.top);
    EXPECT_LE(caption.bottom, c.bottom);
    // The text's ink: its middle lies at the field's middle.
    drawn = platform::screen::pixels();
    progress_caption(1, nullptr);
    const Changed ink = changed_pixels(drawn);
    EXPECT_GT(ink.left, c.left + 4);
    EXPECT_LT(ink.right, c.right - 4);
    // Roughly centred: the layer centres by its own measure of the text, which is wider than
    // the font's glyphs.
    EXPECT_LT(ink.left, (c.left + c.right) / 2);
    EXPECT_GT(ink.right, (c.left + c.right) / 2);
    progress_close();
    for (int slot = 0; slot < 256; ++slot) {
        const platform::screen::Rgb& p = palette[static_cast<std::size_t>(slot)];
        platform::screen::set_palette(slot, p.r, p.g, p.b);
    }
}

TEST(ProgressSheet, BarsFillByTheirRangeAndNeverBeyondTheirEnd) {
    CheckSession session;
    const SessionScope in_use(session);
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
