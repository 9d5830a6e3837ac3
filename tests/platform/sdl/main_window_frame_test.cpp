// The editor's own main window with the portal frame, run offscreen under a script through
// the window back end: the frame as SDL drew it (the sheets over the software screen) against
// its golden picture, within the tolerance of tests/platform/sdl/frame_picture.h (the golden
// picture with the button pictures was looked at).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/platform/sdl/frame_picture.h"
#include "tests/platform/sdl/portal_component.h"
#include "tests/support/golden.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(MainWindowFrame, ThePortalInTheEditorsMainWindowLooksAsItsGoldenPicture) {
    sdltest::PortalComponent portal;
    const fs::path frames = portal / "frames";
    fs::create_directories(frames);
    // The picture of the main window as it waits, then the way out without saving.
    testsupport::write_text(portal / "script.txt", "png main_window.png\npress #11\npress #3\nanswer yes\n");
    ASSERT_EQ(portal.run_editor(portal / "script.txt", frames, portal / "errors.txt"), 0);
    // Every picture button shows its picture from bin/pictures, none a frame with a file name.
    EXPECT_EQ(testsupport::read_text(portal / "errors.txt").find("missing picture"), std::string::npos)
        << testsupport::read_text(portal / "errors.txt");
    ASSERT_TRUE(fs::exists(frames / "main_window.png"));
    testsupport::expect_golden("sdl/main_window.png", testsupport::read_text(frames / "main_window.png"),
                               sdltest::expect_within_tolerance);
}

}  // namespace
