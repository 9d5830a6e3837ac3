// The editor program with its load-model sheets: the main window's buttons reach the
// design-check and load-case sheets, and what they made is saved.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/entry.h"
#include "tests/editor/core/editor_run.h"

namespace {

using editortest::EditorRun;
using editortest::run_editor;

// The component already has its model file, so the script has no settings confirmation at its
// start. It passes through the check sheet and the load-case sheet, names a load case Eigenlast
// and saves with #20.
TEST(EditorLoadModel, ACheckMadeInItsSheetIsSavedWithTheInstalledTypes) {
    // The file is read in binary so its code-page bytes reach the component folder unchanged.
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
    // The expected text is converted to cp850, the code page of the saved file, so the comparison
    // is byte for byte.
    EXPECT_NE(saved.find("11 1\n    " + common::cp850("«Stahl: Spannungsnachweis")), std::string::npos);
    EXPECT_NE(saved.find("Eigenlast"), std::string::npos);
    // The check has no combinations: the calculation input holds an empty chapter.
    const std::string input = run.contents.at("trag.EIN");
    // The calculation input trag.EIN gets the chapter with a count of 0 and its closing slash.
    EXPECT_NE(input.find("\n#NACHWEISE\n 0 /\n"), std::string::npos);
}

std::string simple_beam() {
    std::ifstream in(PLANEFRAME_FIXTURES_DIR "/editor/simple_beam/tragXXTK.EIN", std::ios::binary);
    std::stringstream model;
    model << in.rdbuf();
    return model.str();
}

// Replaces only the first occurrence. When the text is missing, the expectation fails and the text
// comes back unchanged, so the test continues.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(EditorDataCheck, TheLogSheetShowsTheFindingsWithTheirCounts) {
    // Node 3 lies on node 2 and ends beam 2 of length 0 there; node 4 has no beam.
    std::string model = replaced(simple_beam(), "\n2\n 1 0.000000 0.000000 -1.000000 -1.000000 0.000000\n",
                                 "\n4\n 1 0.000000 0.000000 -1.000000 -1.000000 0.000000\n");
    // Node 3 repeats the position of node 2, and node 4 is added at 9, -3; the node count was
    // raised to 4 above.
    model = replaced(model, " 2 5.000000 0.000000 0.000000 -1.000000 0.000000\n",
                     " 2 5.000000 0.000000 0.000000 -1.000000 0.000000\n"
                     " 3 5.000000 0.000000 0.000000 0.000000 0.000000\n"
                     " 4 9.000000 -3.000000 0.000000 0.000000 0.000000\n");
    // The beam chapter starts with its count 1. beams + 3 skips "\n1\n" to the first beam line,
    // and the block runs through the newline before the blank line. The chapter is then rewritten
    // with count 2: the block as it is, followed by a copy whose beam 2 runs from node 2 to node
    // 3.
    const std::size_t beams = model.find("\n1\n 1 0 1 2 0\n");
    ASSERT_NE(beams, std::string::npos);
    const std::size_t block_end = model.find("\n\n", beams + 3);
    const std::string block = model.substr(beams + 3, block_end + 1 - (beams + 3));
    model.replace(beams, block_end + 1 - beams, "\n2\n" + block + replaced(block, " 1 0 1 2 0\n", " 2 0 2 3 0\n"));
    // The log goes to TEMP, here the component folder.
    const EditorRun run =
        run_editor({"trag"}, "press #22\npress Protokoll\npress Ende\npress Ende\nquit\nanswer yes\n",
                   {{"PLANEFRAME_CUROB_DATAPATH", PLANEFRAME_SOURCE_DIR "/editor/data"}, {"TEMP", "."}},
                   {{"tragXXTK.EIN", model}});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // "Protokoll" was active: the sheet over the log opened.
    EXPECT_TRUE(run.has("sheet \"FEHLER UND WARNUNGEN\""));
    // The log is written in cp850 and converted to UTF-8 to match the literals.
    const std::string log = common::to_utf8(run.contents.at("TIKOCHCK.DAT"), common::CodePage::cp850);
    for (const char* finding : {"M:Die Knoten 2 und 3 liegen\n  0.000000 m voneinander entfernt.\n",
                                "W:Stablänge von Stab 2 = 0.00 m\n", "M:Knoten 4 ohne Stabverknüpfung\n"})
        EXPECT_NE(log.find(finding), std::string::npos) << finding << "\n" << log;
}

// Load cases 1 and 3, and a load picture in load case 5, which does not exist.
std::string three_load_cases() {
    // Moves the load picture from load case 1 to load case 5.
    std::string model = replaced(simple_beam(), " G 3 1 1 5.000000", " G 3 1 5 5.000000");
    // "\xae" is closed before "Eigengewicht" because E is a hex digit that the escape would
    // otherwise take in.
    return replaced(model, "#LASTFAELLE\n1 0 0 \xae                                \xaf\n",
                    "#LASTFAELLE\n1 0 0 \xae"
                    "Eigengewicht\xaf\n3 0 0 \xaeWind\xaf\n");
}

TEST(EditorSelector, NumberListNamesWhatExistsAndTheStatusLineTheCurrentLoadCase) {
    const EditorRun run = run_editor({"trag"}, "quit\nanswer yes\n",
                                     {{"PLANEFRAME_CUROB_DATAPATH", PLANEFRAME_SOURCE_DIR "/editor/data"}},
                                     {{"tragXXTK.EIN", three_load_cases()}});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(run.has("status \"Eigengewicht\""));
    const int list = run.find("  stringlist #37 $selector_index");
    ASSERT_GE(list, 0);
    const std::string& line = run.transcript[static_cast<std::size_t>(list)];
    // Black (0) for load cases 1 and 3, red (3) for 5 with its load picture, the pale
    // colour (the palette's nearest to 192, 224, 128, slot 13) for the other 95.
    EXPECT_NE(line.find(": \" 1\":0 \" 2\":13 \" 3\":0 \" 4\":13 \" 5\":3 \" 6\":13 "), std::string::npos) << line;
    // The list reaches 98 and shows no 99.
    EXPECT_NE(line.find(" \"98\":13"), std::string::npos) << line;
    EXPECT_EQ(line.find("\"99\""), std::string::npos) << line;
}

// The actions button #33 opens its sheet, which is closed at once. The click at 2.5 m, 0 m picks
// the beam, so the popup's Eigenschaften entry leads to the beam menu.
TEST(EditorMainWindow, ActionsButtonAndBeamPopupOpenTheirSheets) {
    const EditorRun run = run_editor({"trag"},
                                     "press #33\nclose\nclick 2.5m 0m\nrclick 400 400\n"
                                     "menu Eigenschaften/Spannungsnachweise (Stahl)\nclose\nquit\nanswer yes\n",
                                     {{"PLANEFRAME_CUROB_DATAPATH", PLANEFRAME_SOURCE_DIR "/editor/data"}},
                                     {{"tragXXTK.EIN", simple_beam()}});
    std::string all;
    // The whole transcript is joined for the failure messages.
    for (const auto& l : run.transcript) all += l + "\n";
    ASSERT_EQ(run.exit_code, 0) << run.err << all;
    const int actions = run.find("sheet \"EINWIRKUNGEN\"");
    EXPECT_GE(actions, 0);
    // The first sheet after the menu choice must come later than the actions sheet.
    EXPECT_GT(run.find("sheet \"", run.find("menu chose \"Spannungsnachweise (Stahl)\"")), actions) << all;
}

}  // namespace
