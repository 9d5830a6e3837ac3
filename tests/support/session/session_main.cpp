// The main of the test programs: every test runs in a user-interface session of its own (the
// sheets, script, drawing state, screen, desktop values and transcript, and the window back
// end's session where it is built, and the answers of the message boxes), made before the test's fixture and destroyed
// after it, so no test sees what another left and the programs pass in any order.

#include <gtest/gtest.h>

#include <optional>

#include "platform/vemowin/entry.h"
#include "platform/win32/entry.h"
#include "tests/support/session/test_session.h"
#ifdef PLANEFRAME_WITH_SDL
#include "platform/sdl/entry.h"
#endif

namespace testsupport {

namespace {

struct TestSession {
    platform::vemowin::Session session;
    platform::win32::MessageBoxes boxes;
#ifdef PLANEFRAME_WITH_SDL
    platform::sdl::Session window;
#endif
};

struct Bindings {
    explicit Bindings(TestSession& s)
        : session(s.session),
          boxes(s.boxes)
#ifdef PLANEFRAME_WITH_SDL
          ,
          window(s.window)
#endif
    {
    }
    platform::vemowin::SessionBinding session;
    platform::win32::MessageBoxBinding boxes;
#ifdef PLANEFRAME_WITH_SDL
    platform::sdl::SessionBinding window;
#endif
};

// The session of the test running now, and its binding while the test has not stepped it aside.
struct Current {
    std::optional<TestSession> session;
    std::optional<Bindings> bindings;
};

Current& current() {
    // The harness's one slot: which test session exists now, emptied after every test.
    static Current c;
    return c;
}

class PerTestSession : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        current().session.emplace();
        current().bindings.emplace(*current().session);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        current().bindings.reset();
        current().session.reset();
    }
};

}  // namespace

SessionSetAside::SessionSetAside() { current().bindings.reset(); }
SessionSetAside::~SessionSetAside() {
    if (current().session) current().bindings.emplace(*current().session);
}

}  // namespace testsupport

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::PerTestSession);
    return RUN_ALL_TESTS();
}
