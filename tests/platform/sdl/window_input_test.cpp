// The window's own mouse events as the program gets them, offscreen: events that arrive
// together are taken one press or release at a time, so the program sees every state the
// mouse went through, and SDL's count of the clicks makes a double click.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/kvx/entry.h"
#include "platform/sdl/window.h"
#include "platform/sdl/window_backend.h"
#include "platform/vemowin/entry.h"

namespace {

namespace vw = platform::vemowin;
namespace kvx = platform::kvx;

constexpr int kArea = 18;

// Queues what the mouse did, all before the program looks.
void push_click(int x, int y, int clicks) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(platform::sdl::sdl_window());
    e.motion.x = x, e.motion.y = y;
    SDL_PushEvent(&e);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event b{};
        b.type = type;
        b.button.windowID = e.motion.windowID;
        b.button.button = SDL_BUTTON_LEFT;
        b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        b.button.clicks = static_cast<Uint8>(clicks);
        b.button.x = x, b.button.y = y;
        SDL_PushEvent(&b);
    }
}

class WindowInput : public ::testing::Test {
protected:
    void SetUp() override {
        kvx::set_failure_handler([](const std::string& reason) { throw std::runtime_error(reason); });
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        unsetenv("PLANEFRAME_UI_SCRIPT");  // the user's own events
        unsetenv("PLANEFRAME_UI_TRANSCRIPT");
        // A test that lost its events would wait for ever; a close request ends it instead.
        kvx::KVXSetCloseFct_([]() -> int { throw std::runtime_error("the events did not end the wait"); });
        platform::sdl::install();
        ASSERT_EQ(kvx::Init_Grafik_Mode_(), 0);
        vw::Define_Prop_Sheet_(0, 0, 639, 479, "");
        vw::Add_Escape_Area_to_PS_({0, 0, 639, 479}, kArea);
        vw::Activate_Prop_Sheet_();
    }
    void TearDown() override {
        while (vw::Prop_Sheet_Depth_() > 0) vw::Undefine_Prop_Sheet_();
        kvx::Exit_Grafik_Mode_();
        kvx::set_graphics_window({});
        kvx::KVXSetCloseFct_(nullptr);
        kvx::set_failure_handler(nullptr);
    }
    static void push_quit() {
        SDL_Event q{};
        q.type = SDL_QUIT;
        SDL_PushEvent(&q);
    }
};

TEST_F(WindowInput, APressAndItsReleaseArrivingTogetherReachTheProgramAsTwoStates) {
    push_click(100, 120, 1);
    push_quit();
    ASSERT_EQ(vw::Edit_Prop_Sheet_(), kArea);
    EXPECT_EQ(vw::_M_LEFT, 1);
    EXPECT_EQ(vw::_M_XPOS, 100);
    EXPECT_EQ(vw::_M_YPOS, 120);
    vw::Get_Mouse_Event_();  // the release, not lost to the press's frame
    EXPECT_EQ(vw::_M_LEFT, 0);
    EXPECT_EQ(vw::_M_XPOS, 100);
    EXPECT_EQ(vw::_DOUBLE_CLICK, 0);
}

// The click count comes with the event, counted by SDL when the press came; the frames the
// program lays out later say nothing of it (here their double-click time is nil).
TEST_F(WindowInput, ADoubleClickIsTheEventsOwnCountOfClicks) {
    vw::Config_Mouse_Event_(0.0, 0);
    push_click(200, 220, 1);
    push_click(200, 220, 2);
    push_quit();
    ASSERT_EQ(vw::Edit_Prop_Sheet_(), kArea);
    vw::Get_Mouse_Event_();
    EXPECT_EQ(vw::_DOUBLE_CLICK, 0);
    ASSERT_EQ(vw::Edit_Prop_Sheet_(), kArea);
    EXPECT_EQ(vw::_DOUBLE_CLICK, 1);
    vw::Get_Mouse_Event_();
    EXPECT_EQ(vw::_M_LEFT, 0);
    EXPECT_EQ(vw::_DOUBLE_CLICK, 1) << "the release keeps its press's double click";
    vw::Config_Mouse_Event_(0.3, 0);
}

}  // namespace
