// The editor's choice of its user interface at the start: where the window cannot open (no
// display, no window back end in the build, an unknown choice) the graphics mode fails.

#include <gtest/gtest.h>

#include "tests/editor/core/editor_run.h"

namespace {

using editortest::EditorRun;
using editortest::run_editor;

TEST(EditorUserInterface, WindowThatCannotOpenEndsTheRunAtOnceWithTheReasonAndTouchesNoFile) {
    // The runs have no DISPLAY; the empty values remove the variables.
    const struct {
        const char* ui;
        const char* script;
        const char* reason;
    } cases[] = {
        {"", "", "Grafikmodus nicht verfügbar: "},  // no script: the window
        {"sdl", "press \"bestätigen\"\n", "Grafikmodus nicht verfügbar: "},
        {"gtk", "press \"bestätigen\"\n", "Grafikmodus nicht verfügbar: PLANEFRAME_UI names no back end"},
    };
    for (const auto& c : cases) {
        std::map<std::string, std::string> env = {{"PLANEFRAME_UI", c.ui}, {"SDL_VIDEODRIVER", ""}};
        if (!*c.script) env["PLANEFRAME_UI_SCRIPT"] = "";
        const EditorRun run = run_editor({"abcdef"}, c.script, env);
        EXPECT_EQ(run.exit_code, 1) << c.ui;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.ui << ": " << run.err;
        EXPECT_FALSE(run.has("sheet")) << c.ui;
        EXPECT_FALSE(run.has("graphics mode")) << c.ui;
        EXPECT_TRUE(run.folder_files.empty()) << c.ui;
    }
}

}  // namespace
