// The editor program with its section library: action 4 opens the section chooser for the
// selected beams, and what it stored is there at the next opening.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/editor/core/editor_run.h"

namespace {

using editortest::EditorRun;
using editortest::run_editor;

std::string simple_beam_model() {
    std::ifstream in(PLANEFRAME_FIXTURES_DIR "/editor/simple_beam/tragXXTK.EIN", std::ios::binary);
    std::stringstream model;
    model << in.rdbuf();
    return model.str();
}

TEST(EditorSections, ActionFourOpensTheChooserForTheSelectedBeam) {
    const EditorRun run = run_editor({"trag"},
                                     "click 2.5m 0m\npress #4\nexpect sheet QUERSCHNITTSANGABEN\npress Stahl\n"
                                     "press OK\npress #4\npress abbrechen\nquit\nanswer yes\n",
                                     {}, {{"tragXXTK.EIN", simple_beam_model()}});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const int first = run.find("sheet \"QUERSCHNITTSANGABEN\"");
    ASSERT_GE(first, 0);
    EXPECT_GE(run.find("  label \"Es ist 1 Stab ausgewählt.\"", first), 0);
    const int second = run.find("sheet \"QUERSCHNITTSANGABEN\"", first + 1);
    ASSERT_GT(second, first);
    const int steel_button = run.find("  alternative #5 ", second);
    ASSERT_GT(steel_button, second);
    EXPECT_NE(run.transcript[static_cast<std::size_t>(steel_button)].find("value 2 chosen"), std::string::npos)
        << "the beam became steel";
}

// "suchen" in the profile sheet without the profile manager in the installation says so and
// where it was looked for; the sheet stays as it was.
TEST(EditorSections, SearchingWithoutTheProfileManagerSaysItIsNotInstalled) {
    const EditorRun run = run_editor({"trag"},
                                     "click 2.5m 0m\npress #4\npress Stahl\npress #13\npress #3\n"
                                     "expect sheet \"normiertes Stahlbauprofil\"\npress \"  suchen  \"\n"
                                     "press abbrechen\npress abbrechen\nquit\nanswer yes\n",
                                     {}, {{"tragXXTK.EIN", simple_beam_model()}});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const int message = run.find(
        "message \"INSTALLATIONSFEHLER ?\" | \"▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀\" | \"Der Profil-Manager RUZARUD\" | \"ist "
        "nicht installiert:\" | \"");
    ASSERT_GE(message, 0);
    const std::string& line = run.transcript[static_cast<std::size_t>(message)];
    // The path of EXEC and the program, over as many lines as it needs.
    EXPECT_TRUE(line.ends_with("RUZARUD\"")) << line;
    EXPECT_NE(line.find("exec"), std::string::npos) << line;
    EXPECT_FALSE(run.has("spawn")) << "nothing is started";
}

}  // namespace
