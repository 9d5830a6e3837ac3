// Every string list of the sheet walk (tests/platform/sdl/sheet_walk.h) shows, in the window,
// the entry its value chooses: closed, a list that drops down shows it in its box; a list in a
// box of several lines has it in view. The window reports what each list of the sheet a person
// works on shows (PLANEFRAME_UI_SHOWN_LISTS) as it lays out its frames offscreen under the
// walk's script.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "tests/platform/sdl/portal_component.h"
#include "tests/platform/sdl/sheet_walk.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(ListRule, EveryListOfTheSheetWalkShowsTheEntryItsValueChooses) {
    sdltest::PortalComponent portal;
    testsupport::write_text(portal / "script.txt", sdltest::walk_script({}));
    const fs::path shown = portal / "shown.txt";
    ASSERT_EQ(portal.run_editor(portal / "script.txt", portal / "frames", portal / "errors.txt", true,
                                {"PLANEFRAME_UI_SHOWN_LISTS=" + shown.string()}),
              0)
        << testsupport::read_text(portal / "errors.txt");
    std::istringstream lines(testsupport::read_text(shown));
    std::set<std::string> sheets;
    int lists = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t shows = line.find(" shows \""), chosen = line.rfind("\" chosen \"");
        ASSERT_NE(shows, std::string::npos) << line;
        ASSERT_NE(chosen, std::string::npos) << line;
        const std::string seen = line.substr(shows + 8, chosen - shows - 8);
        const std::string value = line.substr(chosen + 10, line.size() - chosen - 11);
        EXPECT_EQ(seen, value) << line;
        sheets.insert(line.substr(0, line.rfind(" @", shows)));
        ++lists;
    }
    // The walk passes the main window's load-case selector and the lists of the load cases,
    // the actions, the imperfections, the section's grades and the design checks.
    EXPECT_GE(sheets.size(), 5u);
    EXPECT_GT(lists, 10);
}

}  // namespace
