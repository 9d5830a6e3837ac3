// The editor program run headless under scripts: start-up, main window, action loop,
// desktop requests and the exit sheet.

#include <gtest/gtest.h>

#include "tests/editor/core/editor_run.h"

namespace {

using editortest::EditorRun;
using editortest::run_editor;

// The script of a new component: the global settings open first and are confirmed.
const std::string kConfirmSettings = "press \"bestätigen\"\n";
// The quit request raises a question that the script answers yes; the close test below shows this
// answer ends the program without writing any file.
const std::string kQuit = "quit\nanswer yes\n";

// Each refused list ends with exit code 2, the single usage line on standard output, an empty
// component folder and no transcript at all, so the program stops before its user interface writes
// anything. The six-letter identifier is then accepted with exit 0 and empty output.
TEST(EditorStart, ArgumentThatCannotNameTheComponentGivesTheUsageLineAndTouchesNoFile) {
    const std::vector<std::vector<std::string>> refused = {{}, {"ab"}, {"../x"}, {"a b"}, {"a/bc"}, {"abcd/x"}};
    for (const auto& arguments : refused) {
        const EditorRun run = run_editor(arguments, "");
        // The empty argument list has no first element to label a failure with, so it streams an
        // empty string.
        EXPECT_EQ(run.exit_code, 2) << (arguments.empty() ? "" : arguments[0]);
        // The usage line names the program by the same path the runner uses to start it.
        EXPECT_EQ(run.out, std::string("usage: ") + PLANEFRAME_EDITOR_EXE + " Bauteilkennung\n");
        EXPECT_TRUE(run.folder_files.empty());
        EXPECT_TRUE(run.transcript.empty());
    }
    // The accepted run needs the settings confirmation and the quit answer; with an empty script
    // it would fail with exit code 3 while the settings sheet waits.
    const EditorRun accepted = run_editor({"abcdef"}, kConfirmSettings + kQuit);
    EXPECT_EQ(accepted.exit_code, 0);
    EXPECT_TRUE(accepted.out.empty());
}

// The saved model is named after the whole identifier: one it cannot carry ends the start with
// a message that fits its box; a long one that it can carry is told which files it gets.
TEST(EditorStart, AnIdentifierTooLongForTheSavedModelIsRefusedAndALongOneToldItsFiles) {
    // "Halle" plus 295 letters makes 300 characters, the count the message reports against its
    // limit of 234.
    const std::string too_long = "Halle" + std::string(295, 'x');
    const EditorRun refused = run_editor({too_long}, "");
    EXPECT_EQ(refused.exit_code, 2);
    // has matches only the start of a line, so this checks that the message opens with the title,
    // the first line and the shortened identifier.
    EXPECT_TRUE(refused.has("message \"ABBRUCH\" | \"Die Bauteilkennung\" | \"Hallexxx"));
    // The rest of the same message line is checked: the identifier is cut off with "..." before
    // the count and the limit.
    const int line = refused.find("message \"ABBRUCH\"");
    ASSERT_GE(line, 0);
    EXPECT_NE(refused.transcript[static_cast<std::size_t>(line)].find(
                  "xxx...\" | \"hat 300 Zeichen; der Datenbestand, der nach der ganzen\" | \"Kennung heißt, "
                  "erlaubt höchstens 234.\""),
              std::string::npos);
    // No sheet line means the start ended before the settings sheet or the main window opened.
    EXPECT_FALSE(refused.has("sheet"));
    EXPECT_TRUE(refused.folder_files.empty());

    // "Halle" plus 229 letters makes exactly 234 characters, the longest identifier the saved
    // model can carry.
    const std::string longest = "Halle" + std::string(229, 'x');
    // press #20 saves, so the files named in the notice can be looked up in the component folder.
    const EditorRun accepted = run_editor({longest}, kConfirmSettings + "press #20\n" + kQuit);
    EXPECT_EQ(accepted.exit_code, 0);
    EXPECT_TRUE(accepted.has(
        "message \"Hinweis:\" | \"Die Bauteilkennung hat 234 Zeichen. Die Dateien des Bauteils\" | \"heißen "
        "nach ihren ersten vier Zeichen: Hall.EIN,\" | \"HallQUER.EIN, Hall_SYS.OLI, HallL000.PSL, HallOBJS.PSL,\" | "
        "\"Hall.DKS, Hall.RTI, Hall.MSK;\" | \"nur der Datenbestand nach der ganzen Kennung:\" | \"Hallexxx"));
    // The calculation input is named after the first four characters, while the model data takes
    // the whole identifier plus XXTK.EIN.
    EXPECT_TRUE(accepted.contents.count("Hall.EIN"));
    EXPECT_TRUE(accepted.contents.count(longest + "XXTK.EIN"));

    // A name that a message shows on one line starts without a word.
    const EditorRun usual = run_editor({"Halle_Nord_Dachbinder"}, kConfirmSettings + kQuit);
    // At 21 characters this identifier fits on one message line, so no notice appears.
    EXPECT_FALSE(usual.has("message \"Hinweis:\""));
}

// Each variable is removed in turn, and each time the run ends with exit 1, the abort message, no
// sheet and no files.
TEST(EditorStart, MissingInstallationVariableShowsTheAbortMessageAndWritesNoFile) {
    for (const char* variable : {"DATA", "EXEC", "TEMP"}) {
        // An empty value makes run_editor erase the variable. The empty script does no harm: exit
        // code 1 rather than the script failure code 3 shows that no call waited for input.
        const EditorRun run = run_editor({"abcdef"}, "", {{variable, ""}});
        EXPECT_EQ(run.exit_code, 1) << variable;
        EXPECT_TRUE(run.has(
            "message \"ABBRUCH\" | \"KVX ist nicht korrekt installiert\" | \"(DATA, EXEC oder/und TEMP unbekannt)\""))
            << variable;
        EXPECT_FALSE(run.has("sheet")) << variable;
        EXPECT_TRUE(run.folder_files.empty()) << variable;
    }
}

// The variable carries the reason, which must come back on standard error with exit code 1 before
// any sheet opens.
TEST(EditorStart, FailingGraphicsModeEndsWithOneLineNamingTheReason) {
    const EditorRun run = run_editor({"abcdef"}, "", {{"PLANEFRAME_GRAPHICS_FAIL", "kein Bildschirm"}});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("kein Bildschirm"), std::string::npos);
    EXPECT_FALSE(run.has("sheet"));
}

// The basic name gives the window title, the data path gives the help file and the missing
// nachweis.def, and MOUSE.DCDT 5 shows up as a 0.5 s double-click time.
TEST(EditorStart, StartsInItsOrderWithTheSettingsOfTheEnvironment) {
    const EditorRun run = run_editor(
        {"abcdef"}, kConfirmSettings + kQuit,
        {{"PLANEFRAME_CUROB_BASICNAME", "Träger 1"}, {"PLANEFRAME_CUROB_DATAPATH", "/priv"}, {"MOUSE.DCDT", "5"}});
    ASSERT_EQ(run.exit_code, 0);
    const std::vector<std::string> order = {"window title \"Träger 1\"",
                                            "graphics mode 1024x768",
                                            "window title \"Träger 1\"",
                                            "mouse restricted to 0 0 1023 767",
                                            "property sheets initialised",
                                            "menu spaces 7 5 9 7 9",
                                            "menu font 0",
                                            "screen saver 1 delay 120",
                                            "mouse double-click 0.5 s key 0",
                                            "help file /priv/TIKO-DRK.HLP",
                                            "message \"Dateieröffnungsfehler:\" | \"/priv/nachweis.def\"",
                                            "sheet \"GLOBALE SYSTEMANGABEN\"",
                                            "sheet \"\" 0 0 1023 767"};
    // Each search starts at the index of the previous match, so the lines must appear in this
    // order. The title appears twice, once before and once after the graphics mode line.
    int at = 0;
    for (const auto& line : order) {
        at = run.find(line, at);
        ASSERT_GE(at, 0) << line;
    }
}

// Only the last of the five menu spaces follows the variable. An empty value removes the variable
// and "9x" is not a whole integer, so both leave the default 9, while "4" replaces it.
TEST(EditorStart, MenuSpacingTakesOnlyAWholeInteger) {
    const struct {
        const char* value;
        const char* line;
    } cases[] = {{"", "menu spaces 7 5 9 7 9"}, {"9x", "menu spaces 7 5 9 7 9"}, {"4", "menu spaces 7 5 9 7 4"}};
    for (const auto& c : cases) {
        const EditorRun run = run_editor({"abcdef"}, kConfirmSettings + kQuit, {{"MENUE.SPACE", c.value}});
        EXPECT_TRUE(run.has(c.line)) << c.value;
    }
}

// A 1000x700 screen gives the main sheet the frame 0 0 999 699. The drawing area checked here fits
// that size: 1000 - 142 = 858 and 700 - 43 = 657.
TEST(EditorMainWindow, ShowsItsButtonsSelectorAndDrawingFrame) {
    const EditorRun run = run_editor({"abcdef"}, kConfirmSettings + kQuit, {{"PLANEFRAME_SCREEN_SIZE", "1000x700"}});
    const int sheet = run.find("sheet \"\" 0 0 999 699");
    ASSERT_GE(sheet, 0);
    int buttons = 0;
    // The controls of a sheet follow it as lines indented by two spaces, so the count stops at the
    // first line without that indent.
    for (int i = sheet + 1; i < static_cast<int>(run.transcript.size()) && run.transcript[i].rfind("  ", 0) == 0; ++i)
        buttons += run.transcript[i].rfind("  button #", 0) == 0;
    EXPECT_EQ(buttons, 29);
    // The drawing area lies inside the frame 4 .. W - 142, 44 .. H - 43 and its ruler bands.
    EXPECT_GE(run.find("  area #18 21 61 858 657", sheet), 0);
    for (const char* line :
         {"  button #1 [mainbuts.bmp 0] comment \"globale\\nEinstellungen\\nund Rechenmodus\" active",
          "  button #3 [mainbuts.bmp 2] comment \"Gelenkangaben der\\nausgewählten Stäbe\" inactive",
          "  button #22 [mainbut2.bmp 2] comment \"überprüfen\" active",
          "  button #27 [declare.bmp 0] comment \"neue Stabgruppe\\ndefinieren\" inactive",
          "  button #38 [mainbut2.bmp 10] comment \"Lastfall nach\\nBezeichnung\\nsuchen\" active",
          "  stringlist #36 $selector_mode_choice width 10 lines 2 index 0 active: \"Lastfall  \" "
          "\"Imperfekt.\"",
          "  stringlist #37 $selector_index width 3 lines 16 index 0 active:"})
        EXPECT_GE(run.find(line, sheet), 0) << line;
}

// The first close ends the settings sheet of the new component without confirming. press #1
// reopens it, and its listing must still show mode 0 chosen with the tolerance field inactive.
TEST(EditorGlobalSettings, NewComponentOpensTheSheetFirstAndClosingKeepsModeZero) {
    const EditorRun run =
        run_editor({"abcdef"}, "close\npress #1\nexpect sheet \"GLOBALE SYSTEMANGABEN\"\nclose\n" + kQuit);
    ASSERT_EQ(run.exit_code, 0);
    const int first = run.find("sheet \"GLOBALE SYSTEMANGABEN\" 260 164 763 603 help \"_GLOBAL_SHEET\"");
    ASSERT_GE(first, 0);
    // The settings sheet opens before the main window sheet, whose title is empty.
    EXPECT_LT(first, run.find("sheet \"\""));
    const int again = run.find("> press #1");
    // The search for the reopened sheet's controls starts at the echoed press line, so they belong
    // to the second opening.
    ASSERT_GT(again, 0);
    EXPECT_GE(run.find("  alternative #3 $mode_0 [globbuts.bmp 0] value 0 chosen active", again), 0);
    EXPECT_GE(run.find("  float $deformation_tolerance \"%7.5f\" = 0.10000 inactive", again), 0);
}

// The right click lands while the settings sheet is open; the calculator must be placed after the
// menu line, and the script then confirms the settings so the run ends normally.
TEST(EditorSheets, RightClickInASheetOffersTheCalculator) {
    const EditorRun run = run_editor({"abcdef"}, "rclick 300 200\nmenu Taschenrechner\n" + kConfirmSettings + kQuit);
    ASSERT_EQ(run.exit_code, 0);
    const int menu = run.find("menu width 13: \"Taschenrechner\"");
    ASSERT_GE(menu, 0);
    EXPECT_GE(run.find("calculator at 350 50", menu), 0);
}

// The two clicks at 2 m and 8 m draw beam 1, and the click at 5 m on the same height picks it
// between its nodes.
TEST(EditorView, BeamDrawnByTwoClicksCanBeSelectedAtItsModelPoint) {
    const EditorRun run = run_editor({"abcdef"}, kConfirmSettings +
                                                     "rclick 400 400\nmenu erzeuge Stab\nclick 2m 3m\nclick 8m 3m\n"
                                                     "click 5m 3m\n" +
                                                     kQuit);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const int menu = run.find("menu chose \"erzeuge Stab\"");
    ASSERT_GE(menu, 0);
    // For the default 1024x768 screen the mouse is kept inside the drawing frame: 1024 - 142 = 882
    // and 768 - 43 = 725.
    EXPECT_GE(run.find("mouse restricted to 21 61 882 725", menu), 0);
    // The literal is split after \x01 because a hex escape would otherwise take in the following
    // digit 1.
    EXPECT_GE(run.find("status \"Stab \x01"
                       "1\x02 ausgewählt\"",
                       menu),
              0);
}

// The searches for each case start at its echoed press line. Mode 2 makes only the iteration count
// active, mode 3 makes all three fields active, and mode 0 makes none active.
TEST(EditorGlobalSettings, ChoosingAModeSetsTheActivityOfTheFields) {
    const EditorRun run =
        run_editor({"abcdef"}, "press $mode_2\npress $mode_3\npress $mode_0\n" + kConfirmSettings + kQuit);
    const struct {
        const char* press;
        const char* tolerance;
        const char* iterations;
    } cases[] = {{"> press $mode_2", "inactive", "active"},
                 {"> press $mode_3", "active", "active"},
                 {"> press $mode_0", "inactive", "inactive"}};
    for (const auto& c : cases) {
        const int at = run.find(c.press);
        ASSERT_GE(at, 0);
        EXPECT_GE(run.find(std::string("  float $deformation_tolerance \"%7.5f\" = 0.10000 ") + c.tolerance, at), 0)
            << c.press;
        EXPECT_GE(run.find(std::string("  float $equilibrium_tolerance \"%7.5f\" = 0.01000 ") + c.tolerance, at), 0)
            << c.press;
        EXPECT_GE(run.find(std::string("  float $max_iterations \"%7.0f\" =      10 ") + c.iterations, at), 0)
            << c.press;
    }
}

// The second resize comes while the settings sheet is open, so the rebuilt main sheet at 899 649
// must follow the confirmation, not the resize.
TEST(EditorMainWindow, ResizeRebuildsTheWindowAtTheNewSize) {
    // During the main edit at once; during another sheet once that sheet has ended.
    const EditorRun run =
        run_editor({"abcdef"}, kConfirmSettings +
                                   "resize 800 600\n"
                                   "press #1\nresize 900 650\nexpect sheet \"GLOBALE SYSTEMANGABEN\"\n" +
                                   kConfirmSettings + kQuit);
    ASSERT_EQ(run.exit_code, 0);
    const int first = run.find("> resize 800 600");
    const int rebuilt = run.find("sheet \"\" 0 0 799 599", first);
    EXPECT_GT(rebuilt, first);
    const int second = run.find("> resize 900 650");
    const int confirm = run.find("> press \"bestätigen\"", second);
    EXPECT_GT(run.find("sheet \"\" 0 0 899 649", second), confirm);
}

// After the answer no the run goes on: press #17 shows the global help after the question. The
// final quit, answered yes, ends through the desktop, and the folder stays empty.
TEST(EditorDesktop, CloseRequestAnsweredNoChangesNothingYesEndsWithoutFiles) {
    const EditorRun run = run_editor({"abcdef"}, kConfirmSettings + "quit\nanswer no\npress #17\n" + kQuit);
    EXPECT_EQ(run.exit_code, 0);
    const int question = run.find(
        "question [symbol 2] \"      Ende der Eingabe \" | \"       ohne vorherige  \" | "
        "\"        Datensicherung?\" (yes preset)");
    ASSERT_GE(question, 0);
    EXPECT_GT(run.find("help \"GLOBAL_HELP\""), question);
    EXPECT_EQ(run.transcript.back(), "desktop closes the program");
    EXPECT_TRUE(run.folder_files.empty());
}

// The first no keeps the exit sheet ENDE open, and the second press, answered yes, ends the
// program. The transcript must hold exactly eleven pauses of 100 ms and end with exit 0.
TEST(EditorExitSheet, LeavingWithoutSavingAsksAndOpensTheDoor) {
    const EditorRun run = run_editor({"abcdef"}, kConfirmSettings +
                                                     "press #11\npress \"ohne vorherige Datensicherung\"\nanswer no\n"
                                                     "expect sheet ENDE\npress \"ohne vorherige Datensicherung\"\n"
                                                     "answer yes\n");
    EXPECT_EQ(run.exit_code, 0);
    int pauses = 0;
    for (const auto& line : run.transcript) pauses += line == "pause 100 ms";
    EXPECT_EQ(pauses, 11);
    EXPECT_EQ(run.transcript.back(), "exit 0");
    EXPECT_TRUE(run.folder_files.empty());
}

// A beam of two nodes at 2 m and 8 m, drawn by two clicks, and saved.
const std::string kSavedBeam =
    kConfirmSettings + "rclick 400 400\nmenu erzeuge Stab\nclick 2m 3m\nclick 8m 3m\npress #20\n";

// Counts lines equal to the whole text, unlike find, which matches a line's start.
int count_lines(const EditorRun& run, const std::string& line) {
    int n = 0;
    for (const auto& l : run.transcript) n += l == line;
    return n;
}

// Each round reloads the saved model through the question and clicks at the node position 2 m, 3
// m. Exactly 20 status lines for node 1 mean that every click picked the reloaded node.
TEST(EditorPicking, ReloadedModelIsPickedAfterEveryReload) {
    std::string script = kSavedBeam;
    for (int i = 0; i < 20; ++i) script += "press #21\nanswer yes\nclick 2m 3m\n";
    const EditorRun run = run_editor({"abcdef"}, script + kQuit);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // Every reload deselects; the click selects the reloaded node 1.
    EXPECT_EQ(count_lines(run,
                          "status \"Knoten \x01"
                          "1\x02 ausgewählt\""),
              20);
}

// After the save the beam is picked at its middle, its hinge sheet is confirmed, and the beam is
// deleted through the popup. From the final click to the end, no transcript line may report a
// selection.
TEST(EditorPicking, BeamDeletedAfterSaveAndHingeSheetLeavesNothingToClick) {
    const EditorRun run = run_editor({"abcdef"}, kSavedBeam +
                                                     "click 5m 3m\npress #3\npress OK\nrclick 400 400\n"
                                                     "menu löschen\npress OK\nclick 5m 3m\n" +
                                                     kQuit);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const int deleted = run.find("menu chose \"löschen\"");
    ASSERT_GE(deleted, 0);
    const int click = run.find("> click 5m 3m", deleted);
    ASSERT_GT(click, deleted);
    for (int i = click; i < static_cast<int>(run.transcript.size()); ++i)
        EXPECT_EQ(run.transcript[i].find("ausgewählt"), std::string::npos) << run.transcript[i];
}

// A script that cannot go on ends the run with exit code 3 and a FAIL line. The line names either
// the call left waiting when the script ran out or the script line that could not be carried out.
TEST(EditorScript, RunThatCannotGoOnFailsNamingTheWaitingCall) {
    const struct {
        const char* script;
        const char* reason;
    } cases[] = {
        {"", "FAIL the script ended while Edit_Prop_Sheet_ waits in sheet \"GLOBALE SYSTEMANGABEN\""},
        {"press \"bestätigen\"\npress #3\n", "FAIL script line 2 \"press #3\": control \"#3\" is inactive"},
        {"press \"bestätigen\"\nquit\n", "FAIL the script ended while Answer_is_Yes_ waits"},
        {"toggle \"bestätigen\"\n",
         "FAIL script line 1 \"toggle \"bestätigen\"\": control \"bestätigen\" does not take"},
        {"expect sheet ENDE\n", "FAIL script line 1 \"expect sheet ENDE\": the sheet is \"GLOBALE SYSTEMANGABEN\""},
    };
    // On failure the last transcript line is printed, which is usually the FAIL line or the point
    // where the run stopped.
    for (const auto& c : cases) {
        const EditorRun run = run_editor({"abcdef"}, c.script);
        EXPECT_EQ(run.exit_code, 3) << c.script;
        EXPECT_TRUE(run.has(c.reason)) << c.script << "\n" << (run.transcript.empty() ? "" : run.transcript.back());
    }
}

}  // namespace
