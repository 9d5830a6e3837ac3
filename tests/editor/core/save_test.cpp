// What a save leaves for the desktop and the calculation program.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/editor/core/editor_run.h"
#include "tests/support/golden.h"
#include "tests/support/scratch_dir.h"

namespace {

// A new component "abcdef" is confirmed and saved twice; the expected files show that only the
// model keeps the full id, every other file is named with its first four characters, and the RTI
// notice still reads one save with the "erzeugt" history line.
TEST(EditorSave, WritesTheInputsAndTellsTheDesktopOnEverySaveOfANewComponent) {
    const auto run =
        editortest::run_editor({"abcdef"}, "press \"bestätigen\"\npress #20\npress #20\nquit\nanswer yes\n");
    ASSERT_EQ(run.exit_code, 0);
    int steps = 0;
    for (const char* step : {"busy text \"erzeuge Druckliste\"", "busy text \"schreibe Eingabedatei\"",
                             "busy text \"sichere Datenbestand\"", "busy text \"aktualisiere KVX-Symbol\""}) {
        // Each search starts just past the previous match, so the four busy texts must come in
        // this order; a miss returns -1, which leaves steps at 0 and fails the check below.
        steps = run.find(step, steps) + 1;
        EXPECT_GT(steps, 0) << step;
    }
    // Centred on the 1024 x 768 screen below its text line, in the menu colours, black and yellow.
    EXPECT_TRUE(run.has("busy look colours 11 13 14 10 12 0 15 scale 422 384 602 399"));
    // Names are in byte order: '.' sorts before capitals, '_' after them, and the lower-case "ef"
    // of the model comes last.
    const std::vector<std::string> expected = {"abcd.EIN",     "abcd.RTI",     "abcdL000.PSL",  "abcdOBJS.PSL",
                                               "abcdQUER.EIN", "abcd_SYS.OLI", "abcdefXXTK.EIN"};
    EXPECT_EQ(run.folder_files, expected);
    EXPECT_EQ(run.contents.at("abcd.RTI"), "SAVE 1\nHIST Eingabedaten erzeugt\n");
}

TEST(EditorSave, FailedWriteOfTheInputKeepsTheOldFileAndTellsTheDesktopNothing) {
    const auto run = editortest::run_editor({"abcdef"}, "press \"bestätigen\"\npress #20\nquit\nanswer yes\n",
                                            {{"PLANEFRAME_EDITOR_FAIL_WRITE", "abcd.EIN"}}, {{"abcd.EIN", "old"}});
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_TRUE(
        run.has("message \"Dateieröffnungsfehler:\" | \"abcd.EIN\" | \"\" | \"Die Eingabedatei kann\" | "
                "\"nicht erzeugt werden!\""));
    // Neither abcd.RTI nor the .PSL files appear, while abcdQUER.EIN, the print list and the model
    // file are still written.
    EXPECT_EQ(run.folder_files,
              (std::vector<std::string>{"abcd.EIN", "abcdQUER.EIN", "abcd_SYS.OLI", "abcdefXXTK.EIN"}));
    EXPECT_EQ(run.contents.at("abcd.EIN"), "old");
}

TEST(EditorSave, FailedSaveOfTheModelTellsTheDesktopNothingAndALaterSaveSaysChanged) {
    const std::string saved = testsupport::read_text(testsupport::golden_file("editor/simple_beam/tragXXTK.EIN"));
    // The model is given with extra lines appended, so a rewrite would show as a change; the
    // failure name is given in lower case and still hits tragXXTK.EIN.
    const auto failed = editortest::run_editor({"trag"}, "press #20\nquit\nanswer yes\n",
                                               {{"PLANEFRAME_EDITOR_FAIL_WRITE", "tragxxtk.ein"}},
                                               {{"tragXXTK.EIN", saved + "old lines\n"}});
    ASSERT_EQ(failed.exit_code, 0) << failed.err;
    EXPECT_TRUE(
        failed.has("message \"Dateieröffnungsfehler:\" | \"tragXXTK.EIN\" | \"\" | "
                   "\"Die aktuellen Informationen\" | \"können nicht gesichert werden!\""));
    EXPECT_EQ(failed.contents.at("tragXXTK.EIN"), saved + "old lines\n");
    EXPECT_FALSE(failed.contents.count("trag.RTI"));
    EXPECT_FALSE(failed.contents.count("trag.MSK"));

    // A clean run on the unchanged fixture: two saves of an existing component give one save in
    // the RTI notice with the "changed" history line.
    const auto twice =
        editortest::run_editor({"trag"}, "press #20\npress #20\nquit\nanswer yes\n", {}, {{"tragXXTK.EIN", saved}});
    ASSERT_EQ(twice.exit_code, 0);
    EXPECT_EQ(twice.contents.at("trag.RTI"), "SAVE 1\nHIST Eingabedaten ge\x84ndert\n");
    // Only the first three bytes of the .MSK file are checked.
    EXPECT_EQ(twice.contents.at("trag.MSK").substr(0, 3), "12\n");
}

// A damaged saved model is reported when it is opened; the first save keeps it under the name
// the message gave, a later save leaves that copy alone, and a copy that cannot be written
// saves nothing over the damaged file.
TEST(EditorSave, DamagedModelIsReportedAndKeptBesideTheFirstSave) {
    const std::string saved = testsupport::read_text(testsupport::golden_file("editor/simple_beam/tragXXTK.EIN"));
    // Cutting at the print-options line drops it and everything after; the existing ".DEFEKT" file
    // makes the kept copy step on to ".DEFEKT2".
    const std::string damaged = saved.substr(0, saved.find(" 1 1 1.000000\n"));
    const auto run = editortest::run_editor({"trag"}, "press #20\npress #20\nquit\nanswer yes\n", {},
                                            {{"tragXXTK.EIN", damaged}, {"tragXXTK.EIN.DEFEKT", "earlier"}});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // The message is matched by its start, and its rest is checked on the same transcript line
    // below.
    const int message = run.find(
        "message \"Der Datenbestand\" | \"tragXXTK.EIN\" | \"ist beschädigt; nicht gelesen werden "
        "konnten die\" | \"Stabangaben, ");
    ASSERT_GE(message, 0);
    EXPECT_NE(run.transcript[static_cast<std::size_t>(message)].find(
                  " | \"Das Modell ist geöffnet, soweit es gelesen wurde.\" | \"Beim "
                  "ersten Sichern bleibt die Datei erhalten als\" | \"tragXXTK.EIN.DEFEKT2\""),
              std::string::npos);
    EXPECT_EQ(run.contents.at("tragXXTK.EIN.DEFEKT2"), damaged);
    EXPECT_EQ(run.contents.at("tragXXTK.EIN.DEFEKT"), "earlier");
    EXPECT_FALSE(run.contents.count("tragXXTK.EIN.DEFEKT3")) << "the second save keeps no copy";
    // The rewritten model still holds the two nodes read before the damage.
    EXPECT_NE(run.contents.at("tragXXTK.EIN").find("\nDRAKO\n2\n"), std::string::npos) << "the nodes that were read";

    const auto failed =
        editortest::run_editor({"trag"}, "press #20\nquit\nanswer yes\n",
                               {{"PLANEFRAME_EDITOR_FAIL_WRITE", "tragXXTK.EIN.DEFEKT"}}, {{"tragXXTK.EIN", damaged}});
    ASSERT_EQ(failed.exit_code, 0) << failed.err;
    EXPECT_TRUE(
        failed.has("message \"Die beschädigte Datei\" | \"tragXXTK.EIN\" | \"kann nicht erhalten werden "
                   "als\" | \"tragXXTK.EIN.DEFEKT\""));
    EXPECT_EQ(failed.contents.at("tragXXTK.EIN"), damaged);
    EXPECT_FALSE(failed.contents.count("tragXXTK.EIN.DEFEKT"));
    EXPECT_FALSE(failed.contents.count("trag.RTI")) << "the desktop is told nothing";
}

TEST(EditorReload, AnsweredNoChangesNothingAndYesReadsTheSavedModelAgain) {
    const std::string saved = testsupport::read_text(testsupport::golden_file("editor/simple_beam/tragXXTK.EIN"));
    // Save, ask to reload and answer no, save, reload with yes, save again; the last save must
    // give back the fixture's bytes.
    const auto run = editortest::run_editor(
        {"trag"}, "press #20\npress #21\nanswer no\npress #20\npress #21\nanswer yes\npress #20\nquit\nanswer yes\n",
        {}, {{"tragXXTK.EIN", saved}});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(
        run.has("question \"Das Laden gespeicherter Definitionen\" | \"überschreibt den aktuellen "
                "Informationszustand!\" | \"\" | \"Sollen die gespeicherten Daten geladen werden?\""));
    EXPECT_EQ(run.contents.at("tragXXTK.EIN"), saved) << "the model read again is the model saved";
}

}  // namespace
