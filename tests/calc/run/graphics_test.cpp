/*
 * Exercises the graphics layer by tracing its drawing calls to a file. The Screen fixture points
 * the trace variable at a file in a scratch folder, starts the layer and marks the trace, so each
 * test reads only the calls it caused. Tests define windows, polygons, symbols and busy buttons
 * through the X-named entry points, then compare trace lines or the state kept in the window,
 * polygon, world-scale and button tables. The world-scale test uses only those globals and builds
 * no Screen.
 */
#include "calc/run/screen/graphics.h"
#include "calc/run/main_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "calc/run/base/run_status.h"
#include "platform/vemowin/entry.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace calc::run;
using namespace calc::run::base;
using namespace calc::run::screen;

// A started graphics layer whose drawing calls are traced to a file of the scratch folder.
struct Screen {
    testsupport::ScratchDir dir;
    explicit Screen(bool debug = false) {
        // The variable must be set before read_draw_trace_variable takes it over; the last
        // argument of setenv replaces any value an earlier test left.
        setenv("PLANEFRAME_DRAW_TRACE", (dir / "trace.txt").c_str(), 1);
        platform::vemowin::read_draw_trace_variable();
        // Only the debug case sets VIRIVAZ; the error-bar test relies on it to return without
        // waiting for a key.
        if (debug) setenv("VIRIVAZ", "1", 1);
        int w = 0, h = 0;
        EXPECT_EQ(XINITS(w, h), 200);
        // Marking after XINITS keeps the start-up calls out of every test's calls().
        mark();
    }
    ~Screen() {
        // Ends the server before clearing and rereading the variable, so a later test does not
        // keep tracing into this fixture's file.
        end_graphics_server();
        unsetenv("PLANEFRAME_DRAW_TRACE");
        platform::vemowin::read_draw_trace_variable();
        unsetenv("VIRIVAZ");
    }
    // Calls traced since the last mark.
    std::vector<std::string> calls() {
        std::istringstream in(testsupport::read_text(dir / "trace.txt"));
        std::vector<std::string> all;
        for (std::string line; std::getline(in, line);) all.push_back(line);
        // Rereads the whole file and drops the first seen_ lines.
        return std::vector<std::string>(all.begin() + static_cast<long>(seen_), all.end());
    }
    void mark() { seen_ = count_all(); }
    std::size_t count_all() {
        std::istringstream in(testsupport::read_text(dir / "trace.txt"));
        std::size_t n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return n;
    }
    std::size_t seen_ = 0;
};

std::size_t count_prefix(const std::vector<std::string>& calls, const std::string& prefix) {
    std::size_t n = 0;
    // rfind(prefix, 0) == 0 is a starts-with test, and the bool adds 0 or 1.
    for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
    return n;
}

TEST(Graphics, WindowCornersAreSortedAndLinesOffsetByTheWindow) {
    Screen screen;
    // The corners are passed as (300, 200) and (100, 50); the window keeps them sorted, so x1, y1
    // is the smaller pair.
    XINITW(5, 1, 300, 200, 100, 50, 2, 0);
    const Window& w = graphics_window(5);
    EXPECT_TRUE(w.defined);
    EXPECT_EQ(w.x1, 100);
    EXPECT_EQ(w.y1, 50);
    EXPECT_EQ(w.x2, 300);
    EXPECT_EQ(w.y2, 200);
    screen.mark();
    // The line (0, 0)-(10, 20) is shifted by the window corner (100, 50) to 100 50 110 70, after
    // the view is set to the window and colour 3 is chosen.
    XLINE(5, 3, 0, 0, 10, 20);
    const auto calls = screen.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "pxView_ 100 50 300 200");
    EXPECT_EQ(calls[1], "pxFgc_ 3");
    EXPECT_EQ(calls[2], "pxLine_ 100 50 110 70");
}

TEST(Graphics, LinesOnUnknownWindowsDrawNothing) {
    Screen screen;
    XLINE(21, 1, 0, 0, 5, 5);
    XLINE(7, 1, 0, 0, 5, 5);  // never defined
    EXPECT_TRUE(screen.calls().empty());
}

TEST(Graphics, ErrorBarInDebugModeReturnsWithoutAKey) {
    Screen screen(true);
    // In debug mode the unknown window draws a message at 20 377 instead of a line, and the last
    // call restores the strip 0 369 to 1023 394.
    XLINE(7, 1, 0, 0, 5, 5);
    const auto calls = screen.calls();
    EXPECT_EQ(count_prefix(calls, "pxLine_"), 0u);
    ASSERT_EQ(count_prefix(calls, "pxText_"), 1u);
    for (const auto& c : calls) {
        if (c.rfind("pxText_", 0) == 0) {
            EXPECT_EQ(c, "pxText_ 20 377 \"XLINE: Uninitialized Window: 7\"");
        }
    }
    EXPECT_EQ(calls.back(), "Restore_Screen_Rectangle_ 0 369 1023 394");
}

TEST(Graphics, PolygonKeepsAtMost500Points) {
    Screen screen;
    XINITW(1, 3, 10, 10, 500, 400, 0, 0);
    start_polygon(0, 0);
    // start_polygon gives the first point and the loop 509 more, 510 in all, which are cut to 500.
    for (int i = 1; i < 510; ++i) XDFPLY(i % 50, i / 50);
    EXPECT_EQ(polygon_size(), 500);
    screen.mark();
    XDRPLY(1, 4);
    EXPECT_EQ(count_prefix(screen.calls(), "pxLine_"), 500u);  // closed outline
}

TEST(Graphics, SymbolIsMaskedAroundItsCentre) {
    Screen screen;
    XINITW(2, 3, 20, 30, 200, 200, 0, 0);
    screen.mark();
    // Centre (10, 10) plus the window corner (20, 30) is (30, 40), so the mask covers 27..33 by
    // 37..43. Symbol 32 draws no mask.
    XSYMB(2, 6, 5, 10, 10);
    const auto calls = screen.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2], "pxMask_ 27 37 33 43 10 38 7C FE 7C 38 10 0");
    screen.mark();
    XSYMB(2, 6, 32, 10, 10);
    EXPECT_EQ(count_prefix(screen.calls(), "pxMask_"), 0u);
}

TEST(Graphics, WorldScaleFitsAndCentresThePicture) {
    WorldScale& w = world_scale();
    w = WorldScale{};
    w.xmin = 0;
    w.zmin = 0;
    w.xmax = 10;
    w.zmax = 5;
    w.width[1] = 200;
    w.height[1] = 200;
    w.x0[1] = 5;
    w.y0[1] = 7;
    // Scale is the smaller of 200 / 10 = 20 and 200 / 5 = 40. ox is x0 = 5 and oy is y0 + height =
    // 207, so z grows upward: (10, 5) maps to 5 + 10·20 = 205 and 207 − 5·20 = 107.
    set_world_scale(1);
    EXPECT_FLOAT_EQ(w.scale, 20.0f);
    EXPECT_EQ(w.ox, 5);
    EXPECT_EQ(w.oy, 207);
    int px = 0, py = 0;
    world_to_pixel(0, 0, px, py);
    EXPECT_EQ(px, w.ox);
    EXPECT_EQ(py, w.oy);
    world_to_pixel(10, 5, px, py);
    EXPECT_EQ(px, 205);
    EXPECT_EQ(py, 107);
    w.xmax = 0;
    w.zmax = 0;  // a single point
    // Zero extent in both directions gives scale 1.
    set_world_scale(1);
    EXPECT_FLOAT_EQ(w.scale, 1.0f);
}

TEST(BusyButtons, FinishingAButtonThatOnlyWasDefinedIsAnError) {
    Screen screen;
    XINITW(1, 3, 10, 10, 500, 400, 0, 0);
    XDEFBB(1, 4, 0, 0);
    EXPECT_EQ(busy_button(4).state, ButtonState::defined);
    EXPECT_EQ(busy_button(4).x, 20);
    // Exiting a button that was never started leaves it defined; only XINIBB followed by XEXIBB
    // frees it.
    XEXIBB(4);
    EXPECT_EQ(busy_button(4).state, ButtonState::defined);
    XINIBB(4, 0, 0);
    EXPECT_EQ(busy_button(4).state, ButtonState::running);
    XEXIBB(4);
    EXPECT_EQ(busy_button(4).state, ButtonState::free);
}

TEST(BusyButtons, InterruptKeyStopsTheRunAtTheNextButtonCall) {
    // The program's run ends the graphics server on a fatal stop; the server is the run's, so
    // the run comes first, as in the program.
    CalculationObserver observer;
    ScopedStopHandler stop(observer);
    Screen screen;
    XINITW(1, 3, 10, 10, 500, 400, 0, 0);
    XDEFBB(1, 0, 0, 0);
    // Two keys are queued before the button call, and XINIBB stops the run with number -3.
    platform::vemowin::push_key(65);
    platform::vemowin::push_key(3);
    // Output is captured only to keep the stop's text out of the test log, and is then thrown
    // away.
    testing::internal::CaptureStdout();
    EXPECT_EQ(fatal_stop_number([] { XINIBB(0, 0, 0); }), -3);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(graphics_initialised());  // the stop ended the graphics server
}

TEST(Graphics, EndingTwiceIsHarmless) {
    Screen screen;
    // The second end leaves the layer ended; XINITS then starts it again, and the destructor ends
    // it once more.
    end_graphics_server();
    EXPECT_FALSE(graphics_initialised());
    end_graphics_server();
    int w = 0, h = 0;
    XINITS(w, h);  // may start again
    EXPECT_TRUE(graphics_initialised());
}

}  // namespace
