// Every sheet the main window's buttons, menus and popups open on the portal frame, walked
// under one script: none shows the frame of a missing picture, and the sheets whose pictures
// say the most (the section sheet with its chosen material and section kind, the support
// sheet with its chosen supports, the creation popup and the design-check sheet) look as their
// golden pictures, within the tolerance of tests/platform/sdl/frame_picture.h. The walk runs
// headless: the layer draws the sheets, their pictures and the frames of missing pictures onto
// the software screen as it does under the window, whose picture buttons show that screen.
// The golden pictures (that software screen) were looked at.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/sdl/frame_picture.h"
#include "tests/platform/sdl/portal_component.h"
#include "tests/platform/sdl/sheet_walk.h"
#include "tests/support/golden.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using sdltest::kWalk;
using sdltest::WalkStep;
using sdltest::walk_script;

TEST(SheetPictures, NoSheetOfTheWalkShowsAMissingPictureAndFourLookAsTheirGoldens) {
    sdltest::PortalComponent portal;
    const fs::path frames = portal / "frames";
    fs::create_directories(frames);
    testsupport::write_text(portal / "script.txt", walk_script(frames));
    ASSERT_EQ(portal.run_editor(portal / "script.txt", frames, portal / "errors.txt", false), 0)
        << testsupport::read_text(portal / "errors.txt");
    // The layer reports every picture it could not draw on the standard error.
    EXPECT_EQ(testsupport::read_text(portal / "errors.txt").find("missing picture"), std::string::npos)
        << testsupport::read_text(portal / "errors.txt");
    for (const WalkStep& step : kWalk) {
        if (!*step.golden) continue;
        SCOPED_TRACE(step.sheet);
        const fs::path shot = frames / (std::string(step.golden) + ".png");
        ASSERT_TRUE(fs::exists(shot));
        testsupport::expect_golden("sdl/" + std::string(step.golden) + ".png", testsupport::read_text(shot),
                                   sdltest::expect_within_tolerance);
    }
}

}  // namespace
