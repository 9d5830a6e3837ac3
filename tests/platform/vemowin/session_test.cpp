// The state of the user-interface layer lives in the session of a window: a session made after
// another one, or beside one that is bound, starts clean, and the calls act on the session bound.

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/kvx/entry.h"
#include "platform/screen/entry.h"
#include "platform/vemowin/entry.h"
#include "platform/win32/entry.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/session/test_session.h"

namespace {

namespace vw = platform::vemowin;
namespace kvx = platform::kvx;
namespace scr = platform::screen;

// Leaves a mark in every part of the bound session: a sheet, script verbs, a pending key, red
// pixels and a palette slot on a screen of another size, the desktop's object, title and window
// limits.
void use_session() {
    vw::Define_Prop_Sheet_(10, 10, 200, 100, "Erste Sitzung");
    vw::load_script("press #1\npress #2\n");
    vw::push_key(27);
    scr::set_size(800, 600);
    scr::set_palette(5, 255, 0, 0);
    scr::set_colour(5);
    scr::fill_rect(0, 0, 9, 9);
    kvx::set_current_object("SES1");
    kvx::KVXSetFrameTitle_("Erste Sitzung");
    kvx::KVXSetMinMaxSize_(640, 480, 1024, 768);
}

// What a new session shows in each part.
void expect_clean(const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(vw::Prop_Sheet_Depth_(), 0);
    EXPECT_FALSE(vw::script_has_verbs());
    EXPECT_EQ(vw::hitkey_(), -1);
    EXPECT_EQ(scr::width(), scr::kDefaultWidth);
    EXPECT_EQ(scr::height(), scr::kDefaultHeight);
    EXPECT_EQ(scr::pixel(0, 0), scr::Rgb{});
    EXPECT_EQ(scr::palette(5), scr::Rgb{});
    EXPECT_EQ(scr::colour(), 0);
    EXPECT_EQ(kvx::CurOb_Basicname_(), nullptr);
    EXPECT_EQ(kvx::frame_title(), "");
    EXPECT_EQ(kvx::window_limits().min_width, 0);
    EXPECT_EQ(kvx::window_limits().max_height, 0);
}

struct SessionsOfTheirOwn : ::testing::Test {
    // The session the test programs give every test is set aside: these tests bind their own.
    testsupport::SessionSetAside aside;
    void SetUp() override {
        // Names the desktop takes from the environment would hide the object's; a script named
        // there would be loaded.
        ::unsetenv("PLANEFRAME_CUROB_BASICNAME");
        ::unsetenv("PLANEFRAME_UI_SCRIPT");
    }
};

TEST_F(SessionsOfTheirOwn, ASessionMadeAfterAnotherStartsClean) {
    for (const char* round : {"first session", "second session"}) {
        vw::Session session;
        vw::SessionBinding bound(session);
        expect_clean(round);
        use_session();
        EXPECT_EQ(vw::Prop_Sheet_Depth_(), 1);
        EXPECT_EQ(scr::pixel(0, 0), (scr::Rgb{255, 0, 0}));
        EXPECT_STREQ(kvx::CurOb_Basicname_(), "SES1");
        while (vw::Prop_Sheet_Depth_() > 0) vw::Undefine_Prop_Sheet_();
        vw::Define_Prop_Sheet_(10, 10, 200, 100, "offen gelassen");  // the session's end takes it along
    }
}

TEST_F(SessionsOfTheirOwn, TwoSessionsAliveKeepTheirOwnStateWhereOnlyTheBoundOneIsReached) {
    vw::Session first, second;
    {
        vw::SessionBinding bound(first);
        use_session();
    }
    {
        vw::SessionBinding bound(second);
        expect_clean("the second session beside the used one");
        kvx::set_current_object("SES2");
        scr::fill_rect(0, 0, 1, 1);
    }
    vw::SessionBinding bound(first);
    EXPECT_EQ(vw::Prop_Sheet_Depth_(), 1);
    EXPECT_EQ(vw::hitkey_(), 27);
    EXPECT_EQ(scr::width(), 800);
    EXPECT_EQ(scr::pixel(9, 9), (scr::Rgb{255, 0, 0}));
    EXPECT_STREQ(kvx::CurOb_Basicname_(), "SES1");
    EXPECT_EQ(kvx::frame_title(), "Erste Sitzung");
    EXPECT_EQ(kvx::window_limits().min_width, 640);
    const auto verb = vw::next_verb();
    ASSERT_TRUE(verb);
    EXPECT_EQ(verb->text, "press #1");
}

TEST_F(SessionsOfTheirOwn, OneBindingAtATimeAndACallWithoutOneFailsNamingWhatIsMissing) {
    const auto message_of = [](auto call) -> std::string {
        try {
            call();
        } catch (const std::logic_error& e) {
            return e.what();
        }
        return "no failure";
    };
    EXPECT_EQ(message_of([] { scr::width(); }), "the screen is used with none bound (its owner binds one)");
    EXPECT_EQ(message_of([] { kvx::frame_title(); }), "the desktop is used with none bound (its owner binds one)");
    EXPECT_EQ(message_of([] { kvx::transcript("x"); }), "the transcript is used with none bound (its owner binds one)");
    EXPECT_EQ(message_of([] { vw::Prop_Sheet_Depth_(); }),
              "the user-interface session is used with none bound (its owner binds one)");
    EXPECT_EQ(message_of([] { platform::win32::message_box("q", "t", platform::win32::Buttons::ok_cancel); }),
              "the message boxes is used with none bound (its owner binds one)");

    vw::Session session, other;
    vw::SessionBinding bound(session);
    EXPECT_EQ(message_of([&] { vw::SessionBinding again(other); }),
              "the user-interface session is bound already: one binding at a time");
    EXPECT_EQ(message_of([&] { scr::ScreenBinding again(other.screen); }),
              "the screen is bound already: one binding at a time");
    // The refused bindings left the bound session as it was.
    vw::Define_Prop_Sheet_(10, 10, 200, 100, "bleibt");
    EXPECT_EQ(vw::Prop_Sheet_Depth_(), 1);
    EXPECT_EQ(scr::width(), scr::kDefaultWidth);
}

TEST_F(SessionsOfTheirOwn, ATranscriptFollowsItsVariableAndEachSessionWritesItsOwnLines) {
    testsupport::ScratchDir dir;
    const std::string one = (dir / "one.txt").string(), two = (dir / "two.txt").string();
    ::unsetenv("PLANEFRAME_UI_TRANSCRIPT");
    {
        vw::Session session;
        vw::SessionBinding bound(session);
        kvx::transcript("vorher");  // no file named yet: nothing written
        ::setenv("PLANEFRAME_UI_TRANSCRIPT", one.c_str(), 1);
        kvx::transcript("erste");
        ::setenv("PLANEFRAME_UI_TRANSCRIPT", two.c_str(), 1);
        kvx::transcript("zweite");
    }
    {
        vw::Session session;
        vw::SessionBinding bound(session);
        kvx::transcript("dritte");
    }
    ::unsetenv("PLANEFRAME_UI_TRANSCRIPT");
    EXPECT_EQ(testsupport::read_text(dir / "one.txt"), "erste\n");
    EXPECT_EQ(testsupport::read_text(dir / "two.txt"), "zweite\ndritte\n");
}

// The draw trace's variable is read when the session is made: a session made after the
// variable was set traces from its first call; one made before traces only once told.
TEST_F(SessionsOfTheirOwn, ADrawTraceNamedBeforeTheSessionWasMadeTracesItsCalls) {
    testsupport::ScratchDir dir;
    const std::string made = (dir / "made.txt").string(), told = (dir / "told.txt").string();
    ::setenv("PLANEFRAME_DRAW_TRACE", made.c_str(), 1);
    {
        vw::Session session;
        vw::SessionBinding bound(session);
        vw::pxLine_(1, 2, 3, 4);
    }
    {
        vw::Session session;
        vw::SessionBinding bound(session);
        ::setenv("PLANEFRAME_DRAW_TRACE", told.c_str(), 1);
        vw::pxFgc_(5);  // still the file of the session's making
        vw::read_draw_trace_variable();
        vw::pxFgc_(6);
        ::unsetenv("PLANEFRAME_DRAW_TRACE");
        vw::read_draw_trace_variable();
        vw::pxFgc_(7);  // traced nowhere
    }
    EXPECT_EQ(testsupport::read_text(dir / "made.txt"), "pxLine_ 1 2 3 4\npxFgc_ 5\n");
    EXPECT_EQ(testsupport::read_text(dir / "told.txt"), "pxFgc_ 6\n");
}

}  // namespace
