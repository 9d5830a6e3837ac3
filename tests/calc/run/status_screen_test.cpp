// The status screens of the calculation and the frame picture, seen through the drawing trace
// of the graphics stand-in and through the screen images it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <png.h>

#include "calc/kernel/entry.h"
#include "calc/run/base/run_status.h"
#include "calc/run/base/signals.h"
#include "calc/run/base/work_array.h"
#include "calc/run/model/analysis_setup.h"
#include "calc/run/screen/frame_drawing.h"
#include "calc/run/screen/graphics.h"
#include "calc/run/screen/status_window.h"
#include "common/entry.h"
#include "platform/screen/entry.h"
#include "platform/vemowin/entry.h"
#include "tests/calc/draw_trace.h"
#include "tests/calc/run/analysis_pass_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace calc::run;
using namespace calc::run::base;
using namespace calc::run::model;
using namespace calc::run::screen;

using calc::kernel::word;

using Trace = testsupport::DrawTrace;

// Counts the trace calls equal to line in full.
std::size_t count_of(const std::vector<std::string>& calls, const std::string& line) {
    std::size_t n = 0;
    for (const auto& c : calls) n += c == line;
    return n;
}
// rfind at position 0 only matches at the start, so this counts calls beginning with prefix.
std::size_t calls_with_prefix(const std::vector<std::string>& calls, const std::string& prefix) {
    std::size_t n = 0;
    for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
    return n;
}
// The traced text call of a UTF-8 text at screen position (x, y).
std::string text_call(int x, int y, const std::string& utf8) {
    // The trace holds texts in code page 850, so the UTF-8 captions are converted before
    // comparing; umlauts would not match otherwise.
    return "pxText_ " + std::to_string(x) + " " + std::to_string(y) + " \"" + common::cp850(utf8) + "\"";
}
bool has(const std::vector<std::string>& calls, const std::string& line) { return count_of(calls, line) > 0; }

// The status windows of a test, shown the pass of the run frame's state and work array as the
// test set them up, as the announcements of a pass show it.
struct ShownScreens : StatusWindows {
    using StatusWindows::StatusWindows;
    // Built when the screens object is made, from the kernel state and work array of that moment.
    // Tests that swap the work array must do so before.
    calc::kernel::Pass pass{calc::kernel::kernel_state(), calc::run::base::work_array()};
    void conversion_progress(std::int32_t code) { StatusWindows::conversion_progress(pass.wa, code); }
    void status_window(std::int32_t code) { StatusWindows::status_window(pass, code); }
    void status_window_frame(std::int32_t code, std::int32_t n) { StatusWindows::status_window_frame(pass, code, n); }
};

// Window 1 lies at (10, 10), window 2 at (190, 70) of the 1024 x 768 screen.
constexpr int kW1 = 10, kW2x = 190, kW2y = 70;

// Row k has its caption at (25, 10 + 30k) and its button at (155, 40 + 30(k - 1)). For k = 1 both
// lie at y 40.
TEST(ConversionScreen, SetUpDrawsTheTenStepRowsTheirButtonsAndTheMemoryLine) {
    ShownScreens screens;
    Trace trace;
    screens.conversion_progress(0);
    const auto calls = trace.all();
    const char* captions[] = {"Knoten",       "Stäbe",       "Bemessung",   "Knotenlasten",  "Einzellasten",
                              "Linienlasten", "Stabteilung", "Stabgruppen", "Interpolation", "Ausgabe"};
    for (int k = 1; k <= 10; ++k) {
        EXPECT_TRUE(has(calls, text_call(kW1 + 15, kW1 + 30 * k, captions[k - 1]))) << captions[k - 1];
        EXPECT_EQ(busy_button(k).state, ButtonState::defined) << k;
        EXPECT_EQ(busy_button(k).x, kW1 + 135 + 10);
        EXPECT_EQ(busy_button(k).y, kW1 + 20 + 30 * (k - 1) + 10);
    }
    EXPECT_TRUE(has(calls, text_call(460, 65, "2/2000-1  DI-DOZ*8")));
    EXPECT_TRUE(has(calls, "pxSFnt_ 4097")) << "the embossed title";
    // The title lies in window 3, at x 10 + 126 + 180 = 316.
    EXPECT_TRUE(has(calls, text_call(kW1 + 126 + 180, 20 + 19, "KONVERTIEREN")));  // window 3, light colour
    EXPECT_EQ(graphics_window(2).x1, kW2x);
    // Window 2 reaches down to 10 pixels above the screen's bottom, and window 3 to 10 pixels from
    // its right edge.
    EXPECT_EQ(graphics_window(2).y2, 768 - 10);
    EXPECT_EQ(graphics_window(3).x2, 1024 - 10);
}

TEST(ConversionScreen, StepCodesStartAndFinishTheirButtons) {
    ShownScreens screens;
    Trace trace;
    screens.conversion_progress(0);
    trace.mark();
    screens.conversion_progress(1);
    // A positive code k starts button k and writes the step text at (59, 747).
    EXPECT_TRUE(has(trace.calls(), text_call(kW1 + 50 - 1, kW1 + 768 - 30 - 1, "Statik")));
    EXPECT_EQ(busy_button(1).state, ButtonState::running);
    screens.conversion_progress(-1);
    EXPECT_EQ(busy_button(1).state, ButtonState::free);
    // -1 without +1 still leaves the button finished; -3 finishes after the flush.
    screens.conversion_progress(0);
    screens.conversion_progress(-1);
    EXPECT_EQ(busy_button(1).state, ButtonState::free);
    screens.conversion_progress(3);
    trace.mark();
    // Code -3 flushes before anything else, so the first traced call of the mark is the flush.
    screens.conversion_progress(-3);
    EXPECT_EQ(busy_button(3).state, ButtonState::free);
    EXPECT_EQ(trace.calls().front(), "pxFlsh_");
    // 999 closes the screen and ends the graphics.
    screens.conversion_progress(999);
    EXPECT_FALSE(graphics_initialised());
}

// Both status screens draw the logos from the pictures the build draws (bin/pictures): no
// placeholder frame with a file name, and the logo's darkest colour inside its place at the
// top right, where the screen's window colour is light (the screens with both logos were
// looked at).
TEST(StatusScreens, ShowTheLogosNotTheirFileNames) {
    // The folder is set to the built pictures and put back at the end, so other tests keep theirs.
    const std::string kept = platform::screen::picture_folder();
    platform::screen::set_picture_folder(PLANEFRAME_BINARY_DIR "/bin/pictures");
    // Counted before drawing: a logo drawn as a placeholder would raise the count.
    const int missing = platform::screen::missing_picture_count();
    for (const bool analysis : {false, true}) {
        Trace trace;
        ShownScreens screens;
        if (analysis)
            screens.status_window(0);
        else
            screens.conversion_progress(0);
        EXPECT_EQ(platform::screen::missing_picture_count(), missing) << (analysis ? "analysis" : "conversion");
        bool logo_ink = false;
        // A 136 × 34 area starting 150 pixels from the right edge, at y 12 on the analysis screen
        // and y 10 on the conversion screen.
        const int x0 = platform::screen::width() - 150, y0 = analysis ? 12 : 10;
        for (int y = y0; y < y0 + 34; ++y)
            for (int x = x0; x < x0 + 136; ++x) {
                const platform::screen::Rgb p = platform::screen::pixel(x, y);
                // Dark ink only counts if all three channels are low. The window colour is light,
                // so a dark pixel there can only come from a logo.
                logo_ink = logo_ink || (p.r < 60 && p.g < 60 && p.b < 70);
            }
        EXPECT_TRUE(logo_ink) << (analysis ? "analysis" : "conversion");
    }
    platform::screen::set_picture_folder(kept);
}

TEST(AnalysisScreen, SetUpDrawsStepsOneAndTwoAndCode18AddsTheRest) {
    ShownScreens screens;
    Trace trace;
    screens.status_window(0);
    auto calls = trace.all();
    EXPECT_TRUE(has(calls, text_call(kW1 + 15, kW1 + 30, "System")));
    EXPECT_TRUE(has(calls, text_call(kW1 + 15, kW1 + 70, "aufbauen")));
    EXPECT_FALSE(has(calls, text_call(kW1 + 15, kW1 + 90, "Belastung")));
    EXPECT_EQ(busy_button(3).state, ButtonState::free);
    // Window 2's world scale leaves 674 × 538 pixels for the picture, starting 75 pixels in.
    EXPECT_EQ(world_scale().width[2], 1024 - 350);
    EXPECT_EQ(world_scale().height[2], 768 - 230);
    EXPECT_EQ(world_scale().x0[2], 75);
    trace.mark();
    screens.status_window(18);
    calls = trace.calls();
    // The lower step column is wiped first, in the window's own colour.
    ASSERT_FALSE(calls.empty());
    // The first number of a pxFill_ call is its point count: here 4 corners, then their
    // coordinates and colour 0.
    EXPECT_TRUE(has(calls, "pxFill_ 4 20 85 20 280 180 280 180 85 0"));
    EXPECT_TRUE(has(calls, text_call(kW1 + 15, kW1 + 180, "Schnittgrößen")));
    EXPECT_TRUE(has(calls, text_call(kW1 + 15, kW1 + 220, "nisse bilden")));
    // Code 18 defines buttons 3 to 7, the steps set-up left out.
    for (int k = 3; k <= 7; ++k) EXPECT_EQ(busy_button(k).state, ButtonState::defined) << k;
}

// The memory line of each screen shows the size of the work array in thousands, each by its own
// formula: the analysis trunc((LAST - (FIRST + 1.1)) / 1000), the conversion
// trunc((LAST - (2 FIRST + 1)) / 1000). 124001 items lie between them.
TEST(AnalysisScreen, MemoryLineShowsTheWorkArrayInThousandsByEachScreensFormula) {
    ShownScreens screens;
    LocalWorkArray work(124001);
    Trace trace;
    screens.status_window(0);
    trace.mark();
    // Called directly after set-up so the line reads the local work array. The extra 1.1 of the
    // analysis formula brings about 124000 items down to 123.
    analysis_memory_display(work_array());
    EXPECT_TRUE(has(trace.calls(), text_call(602, 65, "123"))) << "analysis screen";
    trace.mark();
    screens.conversion_progress(0);
    EXPECT_TRUE(has(trace.calls(), text_call(602, 65, "124"))) << "conversion screen";
}

TEST(AnalysisScreen, MaterialLineFollowsTheCalculationMode) {
    ShownScreens screens;
    const struct {
        int mode;
        const char* line;
    } cases[] = {{0, "Allg. Werkstoff"}, {20, "Allg. Werkstoff"}, {1, "     Stahl     "}, {21, "     Stahl     "},
                 {2, "   Stahlbeton  "}, {22, "   Stahlbeton  "}, {5, "               "}};
    // Modes 20 apart give the same line, and a mode with no material gives 15 blanks.
    for (const auto& c : cases) EXPECT_EQ(material_line(c.mode), c.line) << c.mode;

    Trace trace;
    // kmodein is restored after drawing so later tests see the kernel's own mode.
    const std::int32_t kept = calc::kernel::kernel_state().kmodein;
    calc::kernel::kernel_state().kmodein = 21;
    screens.status_window(0);
    trace.mark();
    screens.status_window(1);
    calc::kernel::kernel_state().kmodein = kept;
    const auto calls = trace.calls();
    // The material line is drawn at (25, 748) in font 1 when step 1 starts.
    EXPECT_TRUE(has(calls, text_call(kW1 + 15, kW1 + 768 - 30, "     Stahl     ")));
    EXPECT_TRUE(has(calls, "pxSFnt_ 1"));
    EXPECT_EQ(busy_button(1).state, ButtonState::running);
    screens.status_window(-1);
    EXPECT_EQ(busy_button(1).state, ButtonState::free);
}

TEST(AnalysisScreen, StatusTextErasesTheOldTextUnlessThePictureWasCleared) {
    ShownScreens screens;
    Trace trace;
    screens.status_window(0);
    trace.mark();
    screens.status_text("Kapitel: KOOR");
    screens.status_text("Kapitel: FEST");
    auto calls = trace.calls();
    // Status texts sit at (195, 85), padded to 40 characters: 13 characters of text and 27 blanks.
    const std::string at = std::to_string(kW2x + 5) + " " + std::to_string(kW2y + 15) + " \"";
    const std::string first = "pxText_ " + at + "Kapitel: KOOR" + std::string(27, ' ') + "\"";
    const std::string second = "pxText_ " + at + "Kapitel: FEST" + std::string(27, ' ') + "\"";
    // The first text appears twice: once drawn, and once drawn again when the second text replaces
    // it.
    ASSERT_EQ(count_of(calls, first), 2u) << "drawn, then erased";
    EXPECT_EQ(count_of(calls, second), 1u);
    // The erasing call is drawn in the window colour 9.
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i] == first && i > 5) {
            EXPECT_EQ(calls[i - 2], "pxFgc_ 9");
        }
    EXPECT_EQ(calls.back(), "pxFlsh_");

    // Code 8 clears the picture, so the next status text has no old text to erase.
    screens.status_window(8);
    trace.mark();
    screens.status_text("Neu");
    calls = trace.calls();
    EXPECT_EQ(calls_with_prefix(calls, "pxText_"), 1u) << "no erase after the picture was cleared";

    trace.mark();
    screens.status_text_line("Zeile");
    screens.status_text_line("Zwei");
    calls = trace.calls();
    EXPECT_EQ(calls_with_prefix(calls, "pxText_"), 3u);
    EXPECT_TRUE(has(calls, "pxSFnt_ 4098"));
    // status_text_line draws in font 4098 and leaves the flush to a later call.
    EXPECT_NE(calls.back(), "pxFlsh_") << "the text line does not flush";
}

// The load caption: the analysis fills it; the screen shows it as the status text.
std::string caption_of_load_case_7(calc::kernel::Pass&) {
    // 8 + 21 + 1 = 30 characters, the caption length the screen keeps.
    return "LF   7: " + std::string("Eigengewicht Dach    ") + " ";
}

TEST(AnalysisScreen, LoadCaptionIsShownAsStatusTextOfStep3) {
    // The screens object takes the caption function and calls it when a load step starts.
    ShownScreens screens(caption_of_load_case_7);
    Trace trace;
    screens.status_window(10);
    trace.mark();
    screens.status_window(3);
    EXPECT_EQ(screens.load_caption(), "LF   7: Eigengewicht Dach     ");
    EXPECT_EQ(screens.load_caption().size(), 30u);
    const auto calls = trace.calls();
    // The 30-character caption is padded with 10 blanks to the 40 of a status text.
    EXPECT_TRUE(has(calls, text_call(kW2x + 5, kW2y + 15, "LF   7: Eigengewicht Dach     " + std::string(10, ' '))));
    EXPECT_EQ(busy_button(3).state, ButtonState::running);
}

TEST(AnalysisScreen, KeptPictureIsPutBackInsteadOfDrawnAnew) {
    ShownScreens screens;
    Trace trace;
    screens.status_window(0);
    trace.mark();
    // Frame -1 copies window 2. Frame 1 then pastes the copy back instead of clearing and drawing
    // it.
    screens.status_window_frame(-1, 2);
    screens.status_window_frame(1, 2);
    const auto calls = trace.calls();
    EXPECT_EQ(calls_with_prefix(calls, "Copy_Screen_Rectangle_"), 1u);
    EXPECT_EQ(calls_with_prefix(calls, "Paste_Screen_Rectangle_"), 1u);
    EXPECT_EQ(calls_with_prefix(calls, "pxRect_"), 0u) << "no clear of window 2";
}

TEST(AnalysisScreen, CloseEndsTheGraphicsAndASetUpStartsItAgain) {
    ShownScreens screens;
    Trace trace;
    screens.status_window(0);
    EXPECT_TRUE(graphics_initialised());
    // Code 999 ends the graphics; the next set-up code 0 starts them again.
    screens.status_window(999);
    EXPECT_FALSE(graphics_initialised());
    screens.status_window(0);
    EXPECT_TRUE(graphics_initialised());
}

TEST(AnalysisScreen, InterruptDuringADrawingCallStopsTheRunWithMinus3) {
    ShownScreens screens;
    Trace trace;
    ScopedStopHandler stop;
    screens.status_window(0);
    // A request counted as if SIGINT had arrived; the drawing of the status text polls it and
    // throws.
    count_signal(SIGINT);
    testing::internal::CaptureStdout();
    std::int32_t number = 0;
    try {
        screens.status_text("Kapitel: KOOR");
    } catch (const FatalStop& s) {
        number = s.number;
    }
    // The stop's printed lines are captured only to keep them off the test output.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(number, -3);
}

// ---- Frame picture --------------------------------------------------------------------------

// A world extent for window 2 of the analysis screen.
void picture_extent(float xmin, float zmin, float xmax, float zmax) {
    WorldScale& w = world_scale();
    w.xmin = xmin;
    w.zmin = zmin;
    w.xmax = xmax;
    w.zmax = zmax;
    // Recomputes window 2's scale from the extent just set.
    set_world_scale(2);
}

TEST(FramePictureScale, SinglePointGivesScaleOneAndTheExtentCornerMapsToTheOrigin) {
    ShownScreens screens;
    Trace trace;
    screens.status_window(0);
    WorldScale& w = world_scale();
    w.xmin = w.xmax = 3.0f;
    w.zmin = w.zmax = -2.0f;
    set_world_scale(2);
    EXPECT_EQ(w.scale, 1.0f);
    // A zero-size extent gives scale 1. Its one point lands at the middle of the 674-pixel width,
    // 75 + 337 = 412, and on the bottom edge, 75 + 538 = 613.
    EXPECT_EQ(w.ox, 75 + 674 / 2);
    EXPECT_EQ(w.oy, 75 + 538);
    int px = 0, py = 0;
    world_to_pixel(w.xmin, w.zmin, px, py);
    EXPECT_EQ(px, w.ox);
    EXPECT_EQ(py, w.oy);
}

TEST(FramePictureSymbols, SupportsAreSpringsAndFixedSupportsAddTheBar) {
    ShownScreens screens;
    Trace trace;
    screens.status_window(0);
    picture_extent(0, 0, 100, 100);
    trace.mark();
    draw_support_symbol(2, 11, -1, 10.0f, 50, 50, 90);  // Z fixed: spring down from the node, bar
    auto calls = trace.calls();
    // 11 lines: the spring's 10, as the X spring below shows, plus the bar of a fixed support.
    EXPECT_EQ(calls_with_prefix(calls, "pxLine_"), 11u);
    // Angle 90: U along -z', the bar 10 units below the node.
    int bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
    // The bar spans 2.5 units either side of the node's x, at z 40, 10 units below the node at 50.
    world_to_pixel(50 + 2.5f, 40, bx1, by1);
    world_to_pixel(50 - 2.5f, 40, bx2, by2);
    // The first number after "pxLine_ " is the x of the last line's start, in screen pixels, so
    // window 2's x of 190 is added. One pixel of rounding is allowed.
    EXPECT_NEAR(std::stoi(calls.back().substr(std::string("pxLine_ ").size())), bx1 + kW2x, 1) << calls.back();
    trace.mark();
    draw_support_symbol(2, 11, 1, 10.0f, 50, 50, 180);  // spring in X, to the left, no bar
    calls = trace.calls();
    EXPECT_EQ(calls_with_prefix(calls, "pxLine_"), 10u);
    int x0 = 0, y0 = 0, xe = 0, ye = 0;
    world_to_pixel(50, 50, x0, y0);
    // Angle 180 sends the spring toward smaller x, 8 units out.
    world_to_pixel(50 - 8.0f, 50, xe, ye);
    EXPECT_LT(xe, x0);
}

// Mark codes: the marks A (near the start), M (intermediate joint), B (near the end).
TEST(FramePictureSymbols, JointMarksFollowTheMarkCode) {
    ShownScreens screens;
    Trace trace;
    screens.status_window(0);
    picture_extent(0, 0, 10, 10);
    frame_picture().HMAX = 0.8f;
    const struct {
        int code;
        int marks;
    } cases[] = {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 1}, {6, 2}, {7, 2}, {9, 1}};
    for (const auto& c : cases) {
        trace.mark();
        draw_member_joints(2, 1, c.code, {0, 0}, {8, 0}, 0.5f);
        EXPECT_EQ(calls_with_prefix(trace.calls(), "pxMask_"), 2u * c.marks) << "code " << c.code;
    }
    // Code 5 (joint code 4): one mark HMAX/8 from the start.
    trace.mark();
    draw_member_joints(2, 1, 5, {0, 0}, {8, 0}, 0.5f);
    int px = 0, py = 0;
    // HMAX / 8 = 0.8 / 8 = 0.1 from the start. The mask's corner lies 3 pixels up and left of that
    // point, in screen pixels.
    world_to_pixel(0.1f, 0, px, py);
    const std::string mask = "pxMask_ " + std::to_string(px + kW2x - 3) + " " + std::to_string(py + kW2y - 3);
    EXPECT_EQ(calls_with_prefix(trace.calls(), mask), 2u) << trace.calls()[2];
    // No intermediate mark without a position.
    trace.mark();
    // Code 3 has its one mark at the intermediate position, so position 0 draws none.
    draw_member_joints(2, 1, 3, {0, 0}, {8, 0}, 0.0f);
    EXPECT_EQ(calls_with_prefix(trace.calls(), "pxMask_"), 0u);
}

TEST(FramePictureSymbols, LineLoadRectanglesStackOneHmaxApart) {
    ShownScreens screens;
    Trace trace;
    screens.status_window(0);
    FramePicture& pic = frame_picture();
    pic.HMAX = 0.5f;
    pic.load_maxima[0] = 10.0f;
    LineLoadSymbol s;
    // A type's integer part picks the load maximum: 1.1 uses load_maxima[0] and 3.1 uses
    // load_maxima[2].
    s.type = 1.1f;
    s.r = {10.0f, 0, 0, 0};
    s.length = 6.0f;
    s.reference = 6.0f;
    float lowest = 0.0f, highest = 0.0f;
    trace.mark();
    draw_symbol_by_type(s, lowest, highest);
    // Height 3 HMAX / m1 * r1 * 0.5 = 0.75 above the level HMAX.
    EXPECT_FLOAT_EQ(lowest, 0.0f);
    EXPECT_FLOAT_EQ(highest, 0.5f + 0.75f);
    const auto calls = trace.calls();
    EXPECT_EQ(calls_with_prefix(calls, "pxFill_ 6"), 1u) << "filled rectangle, first point repeated";
    EXPECT_TRUE(has(calls, "pxFgc_ 7"));
    EXPECT_TRUE(has(calls, "pxFgc_ 8"));
    // The second rectangle starts one HMAX above the first one's top: 1.25 + 0.5, then adds its
    // 0.75.
    draw_symbol_by_type(s, lowest, highest);
    EXPECT_FLOAT_EQ(highest, 1.25f + 0.5f + 0.75f);
    s.r[0] = -10.0f;
    draw_symbol_by_type(s, lowest, highest);
    // A negative load stacks below zero in the same way, from -0.5 down to -1.25.
    EXPECT_FLOAT_EQ(lowest, -0.5f - 0.75f);
    // A type without a load maximum keeps a finite height.
    pic.load_maxima[2] = 0.0f;
    s.type = 3.1f;
    s.r[0] = 1.0f;
    float lo = 0.0f, hi = 0.0f;
    draw_symbol_by_type(s, lo, hi);
    EXPECT_TRUE(std::isfinite(hi));
}

TEST(FramePictureSymbols, NodeMomentDrawsOneCurvedArrowMirroredForANegativeMoment) {
    ShownScreens screens;
    Trace trace;
    screens.status_window(0);
    picture_extent(-10, -10, 10, 10);
    frame_picture().HMAX = 1.0f;
    trace.mark();
    draw_symbol_outlines(0, 0, 0, 5.0f, 0);
    auto calls = trace.calls();
    // A 16-point fill is the curved arrow of the moment.
    EXPECT_EQ(calls_with_prefix(calls, "pxFill_ 16"), 1u);
    std::string positive;
    for (const auto& c : calls)
        if (c.rfind("pxFill_", 0) == 0) positive = c;
    trace.mark();
    draw_symbol_outlines(0, 0, 0, -5.0f, 0);
    calls = trace.calls();
    std::string negative;
    for (const auto& c : calls)
        if (c.rfind("pxFill_", 0) == 0) negative = c;
    // The last fill of each call is compared: a negative moment must give other points.
    EXPECT_NE(positive, negative);
    trace.mark();
    // With no moment but two force values, two 9-point arrows are drawn.
    draw_symbol_outlines(0, 0, 1.0f, 0, -1.0f);
    EXPECT_EQ(calls_with_prefix(trace.calls(), "pxFill_ 9"), 2u) << "two force arrows";
}

// ---- The portal: picture of the model build ------------------------------------------------

struct Portal {
    // Built and its model set up before any screen is made, so ShownScreens picks up the built
    // pass.
    setuptest::AnalysisPass pass{setuptest::fixture_text("PORTYYTK.EIN"), "PORT"};
    Portal() { pass.build(); }
};

TEST(FramePicturePortal, MembersAreBandedAndDrawnWhereTheWorldScalePutsThem) {
    Portal portal;
    ShownScreens screens;
    Trace trace;
    screens.status_window(0);
    // Frame 0 takes the picture extent from the portal's nodes: x from 0 to 6, z from 0 to 4.
    screens.status_window_frame(0, 2);
    const FramePicture& pic = frame_picture();
    EXPECT_EQ(pic.XMIN, 0.0f);
    EXPECT_EQ(pic.XMAX, 6.0f);
    EXPECT_EQ(pic.ZMIN, 0.0f);
    EXPECT_EQ(pic.ZMAX, 4.0f);
    trace.mark();
    screens.status_window(2);
    const auto calls = trace.calls();
    EXPECT_EQ(calls_with_prefix(calls, "pxFill_ 5"), 3u) << "one band per member";
    // Axes in colour 0 between the pixel points of the nodes.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    world_to_pixel(0, 0, x1, y1);
    world_to_pixel(0, 4, x2, y2);
    // Node (0, 0), the extent's lower-left corner, maps to the window's lower-left picture corner
    // (75, 613).
    EXPECT_EQ(x1, 75);
    EXPECT_EQ(y1, 75 + 538);
    const std::string axis = "pxLine_ " + std::to_string(x1 + kW2x) + " " + std::to_string(y1 + kW2y) + " " +
                             std::to_string(x2 + kW2x) + " " + std::to_string(y2 + kW2y);
    EXPECT_TRUE(has(calls, axis)) << axis;
    // Supports: node 1 fixed in X, rotation and Z (three symbols with bars), node 4 fixed in X
    // and a spring in Z: 3 x 11 + 11 + 10 lines in colour 11.
    std::size_t support_lines = 0;
    // Counts only lines drawn right after a colour-11 call; each support line sets its own colour
    // first.
    for (std::size_t i = 1; i < calls.size(); ++i)
        support_lines += calls[i - 1] == "pxFgc_ 11" && calls[i].rfind("pxLine_", 0) == 0;
    // 3 × 11 + 11 + 10 = 54.
    EXPECT_EQ(support_lines, 54u);
    EXPECT_EQ(calls.back(), "pxFlsh_");
}

TEST(FramePicturePortal, FoundationAndFailedMembersChangeTheBandColour) {
    Portal portal;
    calc::kernel::Pass pass(calc::kernel::kernel_state(), calc::run::base::work_array());
    ShownScreens screens;
    Trace trace;
    screens.status_window(0);
    screens.status_window_frame(0, 2);
    // Changes go to the working slot, and store_member writes them back so the picture reads them.
    fetch_member(pass, 1);
    word(pass.working_slot().INDB, 2) = 1000.0;
    store_member(pass, 1);
    fetch_member(pass, 2);
    word(pass.working_slot().INDB, 2) = 1000.0;
    word(pass.working_slot().indn, 9) = 1;
    store_member(pass, 2);
    trace.mark();
    draw_system_picture(screens.pass, 1, 2);
    const auto calls = trace.calls();
    std::vector<std::string> band_colours;
    for (std::size_t i = 1; i < calls.size(); ++i)
        if (calls[i].rfind("pxFill_ 5", 0) == 0) band_colours.push_back(calls[i - 1]);
    ASSERT_EQ(band_colours.size(), 3u);
    // Member 1, which now has a foundation, is drawn in colour 11. Member 2 is drawn in 13, and
    // member 3, left unchanged, in the plain 5.
    EXPECT_EQ(band_colours[0], "pxFgc_ 11");
    EXPECT_EQ(band_colours[1], "pxFgc_ 13");
    EXPECT_EQ(band_colours[2], "pxFgc_ 5");
}

// ---- The frame drawn once per pass ----------------------------------------------------------

// The inner area of window 2 as the screen holds it.
std::vector<platform::screen::Rgb> window2_pixels() {
    const Window& w = graphics_window(2);
    // Copies the window's inner rectangle from the screen, so two copies can be compared pixel by
    // pixel.
    return platform::screen::copy_rect(w.x1, w.y1, w.x2, w.y2).pixels;
}

// The analysis screen of the portal after the first load case's step 3.
void first_load_case_frame(ShownScreens& screens) {
    screens.status_window(0);
    screens.status_window_frame(0, 2);
    screens.status_window(3);
}

TEST(StaticFramePicture, UnchangedFrameIsPutBackFromItsCopyWithItsPixelsAndFlushes) {
    Portal portal;
    ShownScreens screens;
    Trace trace;
    first_load_case_frame(screens);
    const auto first = window2_pixels();
    // The load picture of the case draws over the frame.
    XLINE(2, 7, 0, 0, 400, 300);
    ASSERT_NE(window2_pixels(), first);
    trace.mark();
    screens.status_window(3);
    const auto calls = trace.calls();
    EXPECT_EQ(calls_with_prefix(calls, "pxFill_"), 0u) << "no band drawn";
    EXPECT_EQ(calls_with_prefix(calls, "pxLine_"), 0u) << "no axis or support drawn";
    // Two flushes, as a full drawing gives: one for the picture and one for the status text.
    EXPECT_EQ(count_of(calls, "pxFlsh_"), 2u) << "the picture's flush and the status text's, as when drawn";
    EXPECT_EQ(window2_pixels(), first);
}

// Each entry changes something the frame shows after the first drawing; apply receives the
// portal's pass.
struct FrameChange {
    const char* what;
    void (*apply)(calc::kernel::Pass& pass);
};

const FrameChange kFrameChanges[] = {
    {"a foundation under member 1",
     [](calc::kernel::Pass& pass) {
         fetch_member(pass, 1);
         word(pass.working_slot().INDB, calc::kernel::indb_word::foundation_modulus) = 1000.0;
         store_member(pass, 1);
     }},
    {"a hinge at the end of member 2",
     [](calc::kernel::Pass& pass) {
         fetch_member(pass, 2);
         word(pass.working_slot().INDA, calc::kernel::inda_word::joint_code) = 1;
         store_member(pass, 2);
     }},
    {"another band colour in the palette", [](calc::kernel::Pass&) { XCOLOR(5, 10, 20, 30); }},
};

TEST(StaticFramePicture, AChangeOfWhatTheFrameShowsDrawsItAnewAsAFreshDrawingWould) {
    for (const FrameChange& change : kFrameChanges) {
        SCOPED_TRACE(change.what);
        Portal portal;
        Trace trace;
        ShownScreens screens;
        first_load_case_frame(screens);
        const auto before = window2_pixels();
        change.apply(portal.pass);
        trace.mark();
        screens.status_window(3);
        EXPECT_EQ(calls_with_prefix(trace.calls(), "pxFill_"), 3u) << "the three bands drawn anew";
        const auto kept = window2_pixels();
        EXPECT_NE(kept, before);
        // Clears window 2 and draws the frame and status text from scratch. The redrawn frame must
        // match this fresh drawing pixel for pixel.
        XCLW(2, 0);
        draw_system_picture(screens.pass, 1, 2);
        screens.status_text(screens.load_caption());
        EXPECT_EQ(window2_pixels(), kept);
    }
}

// Reads a PNG written by the screen: size and RGB rows.
struct Png {
    int width = 0, height = 0;
    std::vector<std::vector<unsigned char>> rows;
    platform::screen::Rgb at(int x, int y) const {
        // Rows are stored top to bottom, 3 bytes per pixel, so pixel x starts at byte 3x.
        const auto& r = rows[static_cast<std::size_t>(y)];
        return {r[3 * static_cast<std::size_t>(x)], r[3 * static_cast<std::size_t>(x) + 1],
                r[3 * static_cast<std::size_t>(x) + 2]};
    }
};

bool read_png(const std::filesystem::path& path, Png& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on a read error, and the reader frees its structures and closes the
    // file before returning false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    // Only 8-bit RGB counts as a success. The rows are sized for 3 bytes per pixel and read either
    // way.
    const bool rgb = png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8;
    out.rows.assign(static_cast<std::size_t>(out.height),
                    std::vector<unsigned char>(3 * static_cast<std::size_t>(out.width)));
    for (auto& r : out.rows) png_read_row(png, r.data(), nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return rgb;
}

TEST(ScreenImages, PortalRunWritesNumberedScreensWithTheMembersWhereTheScalePutsThem) {
    Portal portal;
    ShownScreens screens;
    Trace trace;
    testsupport::ScratchDir images;
    // With the variable set, each flush writes one numbered image into the scratch folder, so the
    // flush count must equal the file count.
    setenv("PLANEFRAME_SCREEN_DIR", images.path().c_str(), 1);
    const int before = platform::screen::flush_count();
    screens.status_window(0);
    screens.status_window_frame(0, 2);
    for (int k = 1; k <= 2; ++k) {
        screens.status_window(k);
        screens.status_window(-k);
    }
    screens.status_window(18);
    screens.status_text("Kapitel: SYST");
    screens.status_window(-8);
    unsetenv("PLANEFRAME_SCREEN_DIR");
    // PLANEFRAME_KEEP_SCREEN, if set, names a file to save the final screen to for viewing.
    if (const char* keep = std::getenv("PLANEFRAME_KEEP_SCREEN")) platform::screen::write_png(keep);
    const int written = platform::screen::flush_count() - before;
    ASSERT_GE(written, 3);
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(images.path())) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_EQ(static_cast<int>(files.size()), written);
    // Names are numbered on from the flush count before the run and padded to four digits. With 6
    // earlier flushes the first file is screen-0007.png.
    EXPECT_EQ(files.front().filename(), "screen-" + std::string(4 - std::to_string(before + 1).size(), '0') +
                                            std::to_string(before + 1) + ".png");

    Png last;
    ASSERT_TRUE(read_png(files.back(), last)) << files.back();
    EXPECT_EQ(last.width, 1024);
    EXPECT_EQ(last.height, 768);
    // The columns' axes and bands where the world scale puts them: the left column at x = 0
    // from z' = 0 to 4, the beam at z' = 4.
    const platform::screen::Rgb axis{0, 0, 0}, band{120, 120, 120};
    int px = 0, py = 0;
    world_to_pixel(0.0f, 2.0f, px, py);
    EXPECT_EQ(last.at(px + kW2x, py + kW2y), axis);
    // Five pixels right of the column's axis still lies in its grey band.
    EXPECT_EQ(last.at(px + kW2x + 5, py + kW2y), band) << "band half as wide as the section";
    // The beam carries the member-failure option: its band is drawn in colour 13.
    world_to_pixel(3.0f, 4.0f, px, py);
    EXPECT_EQ(last.at(px + kW2x, py + kW2y), axis);
    // Five pixels below the beam's axis shows palette colour 13.
    EXPECT_EQ(last.at(px + kW2x, py + kW2y + 5), platform::screen::palette(13));
    // Outside the frame the picture area keeps its colour 9.
    world_to_pixel(3.0f, 2.0f, px, py);
    // The middle of the portal, away from every member, keeps window colour 9.
    EXPECT_EQ(last.at(px + kW2x, py + kW2y), (platform::screen::Rgb{255, 251, 240}));
    // The run without the variable writes nothing more.
    screens.status_window(-8);
    EXPECT_EQ(platform::screen::flush_count() - before, written);
}

}  // namespace
