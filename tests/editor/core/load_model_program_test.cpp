// The editor program with its load-model sheets: the main window's buttons reach the
// design-check and load-case sheets, and what they made is saved.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/codepage.h"
#include "tests/editor/core/editor_run.h"

namespace {

using editortest::EditorRun;
using editortest::run_editor;

TEST(EditorLoadModel, ACheckMadeInItsSheetIsSavedWithTheInstalledTypes) {
    std::ifstream in(PLANEFRAME_FIXTURES_DIR "/editor/simple_beam/tragXXTK.EIN", std::ios::binary);
    std::stringstream model;
    model << in.rdbuf();
    const EditorRun run = run_editor({"trag"},
                                     "press #8\npress neu\npress \"bestätigen\"\n"
                                     "press #34\npress OK\nset $load_case_name Eigenlast\npress OK\n"
                                     "press #20\nquit\nanswer yes\n",
                                     {{"PLANEFRAME_CUROB_DATAPATH", PLANEFRAME_SOURCE_DIR "/editor/data"}},
                                     {{"tragXXTK.EIN", model.str()}});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(run.has("sheet \"Nachweise\""));
    EXPECT_TRUE(run.has("sheet \"LASTFALLEIGENSCHAFTEN\""));
    const std::string saved = run.contents.at("tragXXTK.EIN");
    EXPECT_NE(saved.find("\n#NACHWEISE\n1 0\n"), std::string::npos);
    EXPECT_NE(saved.find("11 1\n    " + common::cp850("«Stahl: Spannungsnachweis")), std::string::npos);
    EXPECT_NE(saved.find("Eigenlast"), std::string::npos);
    // The check has no combinations: the calculation input holds an empty chapter.
    const std::string input = run.contents.at("trag.EIN");
    EXPECT_NE(input.find("\n#NACHWEISE\n 0 /\n"), std::string::npos);
}

}  // namespace
