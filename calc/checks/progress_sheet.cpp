/*
 * Shows progress on a property sheet with three bars, each with a caption field under it, and
 * keeps all its state in the current session's ProgressSheet. progress_open centres the sheet on
 * the screen, sizes it, then draws the bar frames and labels before activating it.
 * progress_set_range clears a bar and sets its scale. After that, progress_step and
 * progress_advance only ever extend the fill to the right. progress_caption repaints one caption
 * inside a temporary viewport. The colours are looked up once, by the first drawing that needs
 * them, and progress_close removes the sheet.
 */
#include "calc/checks/progress_sheet.h"

#include <algorithm>

#include "calc/checks/check_session.h"
#include "common/entry.h"
#include "platform/kvx/entry.h"
#include "platform/vemowin/entry.h"

namespace calc::checks {

namespace {

namespace vw = platform::vemowin;

constexpr int kHalfWidth = 215;
constexpr int kHalfHeight = 67;
constexpr int kHeight = 134;
constexpr int kBarLeft = 132, kBarRight = 416, kBarTop = 15, kBarBottom = 25, kBarPitch = 40;
constexpr int kCaptionLeft = 21, kCaptionRight = 416, kCaptionTop = 32, kCaptionBottom = 47;
constexpr int kLabelX = 8, kLabelY = 20;
constexpr int kLabelFont = 4096, kCaptionFont = 4098;
constexpr int kLabelAlignment = 2, kLabelStyle = 144;
constexpr int kCaptionJustification = 212;
constexpr int kCaptionInset = 4;
constexpr int kSunkenFrame = 1;
constexpr int kBarBackground = -1;  // the desktop's theme colour of bar backgrounds
constexpr int kTopRows = 6, kBottomRows = 5;
constexpr int kRamp[6][3] = {{26, 16, 149},   {59, 51, 166},   {91, 87, 183},
                             {125, 119, 198}, {157, 153, 213}, {190, 187, 228}};
constexpr const char* kLabels[kProgressBars] = {"Nachweise", "Teilnachweise", "Nachweispunkte"};

ProgressSheet& sheet() { return current_session().progress; }

bool valid(int bar) { return bar >= 0 && bar < kProgressBars; }

// The centre is taken from the screen size once per session, so every later open uses the same
// position.
void take_centre(ProgressSheet& s) {
    if (s.centred) return;
    s.centred = true;
    s.centre_x = vw::_NPIXEL_X / 2;
    s.centre_y = vw::_NPIXEL_Y / 2;
}

// The bars are 40 pixels apart: the top of bar k is top + 15 + 40k, so bar 2 covers rows top+95 to
// top+105. Each frame lies one pixel outside its bar on every side.
void place_items(ProgressSheet& s) {
    for (int k = 0; k < kProgressBars; ++k) {
        const int dy = kBarPitch * k;
        s.bars[k] = {s.left + kBarLeft,
                     s.top + kBarTop + dy,
                     s.left + kBarRight,
                     s.top + kBarBottom + dy,
                     s.left + kBarLeft,
                     0.0f,
                     0.0f,
                     0.0f};
        s.captions[k] = {
            s.left + kCaptionLeft, s.top + kCaptionTop + dy, s.left + kCaptionRight, s.top + kCaptionBottom + dy, {}};
        // The sheet's items take screen positions.
        vw::Draw_Funny_Area_to_PS_(
            {s.left + kBarLeft - 1, s.top + kBarTop - 1 + dy, s.left + kBarRight + 1, s.top + kBarBottom + 1 + dy},
            kSunkenFrame);
        vw::Push_RFont_(kLabelFont);
        vw::Draw_Aligned_Funny_Text_to_PS_(s.left + kLabelX, s.top + kLabelY + dy, common::cp850(kLabels[k]).c_str(),
                                           kLabelAlignment, kLabelStyle);
        vw::Pop_RFont_();
    }
}

// The ramp runs from the darkest colour to the lightest, each entry mapped to the nearest colour
// the display offers.
void make_colours(ProgressSheet& s) {
    if (s.colours_made) return;
    s.colours_made = true;
    for (int i = 0; i < 6; ++i) s.ramp[i] = vw::Nearest_RGB_Color_(kRamp[i][0], kRamp[i][1], kRamp[i][2]);
    s.text_colour = vw::Nearest_Color_Index_(0, 0, 0);
}

// Fills columns from .. to of the bar, darkest at its edges.
void draw_bar_part(const ProgressSheet& s, const ProgressBar& b, int from, int to) {
    // The six top rows (15..20) and the five bottom rows (25..21) cover all eleven rows of a bar
    // without overlap. Both edges take ramp[0], and the colour lightens toward the middle.
    for (int row = 0; row < kTopRows; ++row) {
        vw::pxFgc_(s.ramp[row]);
        vw::pxLine_(from, b.top + row, to, b.top + row);
    }
    for (int row = 0; row < kBottomRows; ++row) {
        vw::pxFgc_(s.ramp[row]);
        vw::pxLine_(from, b.bottom - row, to, b.bottom - row);
    }
}

}  // namespace

const ProgressSheet& progress_sheet() { return sheet(); }

void progress_open() {
    ProgressSheet& s = sheet();
    take_centre(s);
    // The setting returned here is handed back to pxBuff_ once the sheet is drawn.
    const int buffering = vw::pxBuff_(-1);
    s.left = s.centre_x - kHalfWidth;
    s.right = s.centre_x + kHalfWidth;
    s.top = s.centre_y - kHalfHeight;
    s.bottom = s.top + kHeight - 1;
    // The frame check takes pointers, so place_items places the items from the left and top values
    // as the check leaves them.
    vw::Check_Prop_Sheet_Frames_(&s.left, &s.top, &s.right, &s.bottom);
    vw::Define_Prop_Sheet_(s.left, s.top, s.right, s.bottom, "");
    place_items(s);
    vw::Activate_Prop_Sheet_();
    vw::pxBuff_(buffering);
    s.open = true;
}

void progress_set_range(int bar, float from, float to) {
    if (!valid(bar)) return;
    ProgressBar& b = sheet().bars[bar];
    b.fill = b.left;
    b.value = from;
    b.from = from;
    // For example, a bar spans 285 pixels (132..416); a range of 0..57 then gives 5 pixels per
    // unit. When to is not above from, the scale is 0, and steps never move the fill.
    b.pixels_per_unit = to > from ? static_cast<float>(b.right - b.left + 1) / (to - from) : 0.0f;
    // The bar is cleared to white, matching the fill being reset to its left edge.
    vw::pxFgc_(vw::_WHITE_CI);
    vw::pxRect_(b.left, b.top, b.right, b.bottom);
    vw::pxFlsh_();
}

void progress_step(int bar, float value) {
    if (!valid(bar)) return;
    ProgressSheet& s = sheet();
    ProgressBar& b = s.bars[bar];
    b.value = value;
    // With 5 pixels per unit and from 0, a value of 10 gives left+50, and columns from the old
    // fill up to left+49 are drawn. The min keeps the position from passing the right end of the
    // bar.
    const int position = std::min(b.left + static_cast<int>((value - b.from) * b.pixels_per_unit), b.right);
    // A step backward or within the same pixel draws nothing, but b.value still records the new
    // value, and progress_advance counts on from it.
    if (position <= b.fill) return;
    make_colours(s);
    draw_bar_part(s, b, b.fill, position - 1);
    b.fill = position;
    vw::pxFlsh_();
}

void progress_advance(int bar) {
    if (valid(bar)) progress_step(bar, sheet().bars[bar].value + 1.0f);
}

// Bar 2 counts points, and the index is zero-based, so index i marks i+1 points as done.
void progress_step_points(int index) { progress_step(2, static_cast<float>(index) + 1.0f); }

void progress_caption(int field, const char* cp850_text) {
    if (!valid(field)) return;
    ProgressSheet& s = sheet();
    CaptionField& c = s.captions[field];
    c.text = cp850_text != nullptr ? cp850_text : "";
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The current viewport is saved, drawing is limited to the caption, and the viewport is
    // restored afterwards.
    vw::pxQVwp_(&x1, &y1, &x2, &y2);
    vw::pxView_(c.left, c.top, c.right, c.bottom);
    // Painting the background erases the old text. A null text leaves the field empty and is
    // stored as "".
    vw::pxFgc_(platform::kvx::GetKVXColor_(kBarBackground));
    vw::pxRect_(c.left, c.top, c.right, c.bottom);
    if (cp850_text != nullptr) {
        make_colours(s);
        vw::pxFgc_(s.text_colour);
        vw::Push_RFont_(kCaptionFont);
        // Justification 212 centres the text on the point: the middle between the insets.
        const int middle = (c.left + kCaptionInset + c.right - kCaptionInset) / 2;
        vw::pxBTxt_(middle, (c.top + c.bottom) / 2, cp850_text, kCaptionJustification);
        vw::Pop_RFont_();
    }
    vw::pxView_(x1, y1, x2, y2);
    vw::pxFlsh_();
}

void progress_caption_nodes() { progress_caption(1, common::cp850("Die Knotenergebnisse werden berechnet").c_str()); }

void progress_caption_writing() { progress_caption(1, common::cp850("Die Ergebnisse werden geschrieben").c_str()); }

void progress_close() {
    ProgressSheet& s = sheet();
    // Closing a sheet that is not open does nothing.
    if (!s.open) return;
    vw::Undefine_Prop_Sheet_();
    s.open = false;
}

}  // namespace calc::checks
