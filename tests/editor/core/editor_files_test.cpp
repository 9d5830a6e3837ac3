// The files of a save, written by the editor program under a script: a new component, and a
// saved model that is loaded and saved again.

#include <gtest/gtest.h>

#include "tests/editor/core/editor_run.h"
#include "tests/support/golden.h"
#include "tests/support/scratch_dir.h"

namespace {

// Reads a fixture from the golden files as text, so it can be handed to a run as an input file or
// compared with an output.
std::string fixture(const std::string& name) { return testsupport::read_text(testsupport::golden_file(name)); }

TEST(EditorFiles, NewComponentWritesTheDefaultActionAndEveryChapterEmpty) {
    // The argument "abcdef" gives files named "abcd...", so the component's name is cut to its
    // first four characters; the script confirms the opening settings, presses the control coded
    // 20, quits and answers yes.
    const auto run = editortest::run_editor({"abcdef"}, "press \"bestätigen\"\npress #20\nquit\nanswer yes\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    testsupport::expect_golden("editor/new_model/abcd.EIN", run.contents.at("abcd.EIN"));
    EXPECT_EQ(run.contents.at("abcdQUER.EIN"), "");
    // A new component's load file holds one entry whose name is 32 blanks between its two
    // delimiter bytes.
    EXPECT_EQ(run.contents.at("abcdL000.PSL"), "1 0\n2 1 39 2 1 \xAE" + std::string(32, ' ') + "\xAF 0\n");
    EXPECT_EQ(run.contents.at("abcdOBJS.PSL"), "0 0 \n0\n");
}

TEST(EditorFiles, SavedModelLoadedAndSavedAgainGivesTheSameFiles) {
    const std::string saved = fixture("editor/simple_beam/tragXXTK.EIN");
    const auto run = editortest::run_editor({"trag"}, "press #20\nquit\nanswer yes\n", {}, {{"tragXXTK.EIN", saved}});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // The saved model given as input must come back byte for byte, so loading and writing lose
    // nothing of it.
    EXPECT_EQ(run.contents.at("tragXXTK.EIN"), saved);
    testsupport::expect_golden("editor/simple_beam/trag.EIN", run.contents.at("trag.EIN"));
    testsupport::expect_golden("editor/simple_beam/tragL000.PSL", run.contents.at("tragL000.PSL"));
    testsupport::expect_golden("editor/simple_beam/tragOBJS.PSL", run.contents.at("tragOBJS.PSL"));
    // The run record of a single run holds one save and one history line.
    EXPECT_EQ(run.contents.at("trag.RTI"), "SAVE 1\nHIST Eingabedaten ge\x84ndert\n");
    EXPECT_FALSE(run.contents.count("trag.DKS")) << "no store without imported sections";
}

// Every section kind, hinge situation and load kind, both group and imperfection kinds, special
// points and print options; the profile table is installed for the rolled profile.
TEST(EditorFiles, RichModelSavedTwiceGivesTheSameFilesEachTime) {
    const std::string saved = fixture("editor/rich_model/richXXTK.EIN");
    const std::string store = fixture("editor/rich_model/rich.DKS");
    // The profile table's directory reaches the run through its DATA environment setting, as it
    // does for the second run below.
    const std::string data = testsupport::golden_file("radede/DATA").string();
    const std::string script = "press #20\nquit\nanswer yes\n";
    const auto first =
        editortest::run_editor({"rich"}, script, {{"DATA", data}}, {{"richXXTK.EIN", saved}, {"rich.DKS", store}});
    ASSERT_EQ(first.exit_code, 0) << first.err;
    // Both inputs, the model and the store of imported sections, must come back unchanged from the
    // first save.
    EXPECT_EQ(first.contents.at("richXXTK.EIN"), saved);
    EXPECT_EQ(first.contents.at("rich.DKS"), store);
    testsupport::expect_golden("editor/rich_model/rich.EIN", first.contents.at("rich.EIN"));
    testsupport::expect_golden("editor/rich_model/richQUER.EIN", first.contents.at("richQUER.EIN"));
    testsupport::expect_golden("editor/rich_model/richL000.PSL", first.contents.at("richL000.PSL"));
    testsupport::expect_golden("editor/rich_model/richOBJS.PSL", first.contents.at("richOBJS.PSL"));

    // The second run loads what the first wrote, and the loop checks that all six files stay as
    // they were, so a save of a saved model changes nothing.
    const auto second = editortest::run_editor(
        {"rich"}, script, {{"DATA", data}},
        {{"richXXTK.EIN", first.contents.at("richXXTK.EIN")}, {"rich.DKS", first.contents.at("rich.DKS")}});
    ASSERT_EQ(second.exit_code, 0) << second.err;
    for (const char* file : {"richXXTK.EIN", "rich.DKS", "rich.EIN", "richQUER.EIN", "richL000.PSL", "richOBJS.PSL"})
        EXPECT_EQ(second.contents.at(file), first.contents.at(file)) << file;
}

}  // namespace
