// The print list as plain text, its token substitution, and the start of the list viewer with
// our stand-in of it.

#include "editor/print/print_list_text.h"
#include "tests/editor/fresh_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "common/entry.h"
#include "editor/model/entry.h"
#include "editor/print/print_list.h"
#include "tests/editor/view_scene.h"
#include "tests/support/golden.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace editor::print;
using editortest::TranscriptCapture;
using testsupport::read_text;
using testsupport::write_text;

std::string cp850(const std::string& utf8) { return common::cp850(utf8); }

// A list converted in a scratch folder, the substitution file in its program folder.
struct Conversion : ::testing::Test {
    testsupport::ScratchDir dir{true};
    void SetUp() override { setenv("PLANEFRAME_CUROB_PROGRAMPATH", dir.path().c_str(), 1); }
    void TearDown() override { unsetenv("PLANEFRAME_CUROB_PROGRAMPATH"); }
    std::string convert(const std::string& utf8_list) {
        write_text(dir / "L.OLI", cp850(utf8_list));
        EXPECT_TRUE(convert_oli_to_ascii(dir / "L.OLI", dir / "L.EDT"));
        return common::to_utf8(read_text(dir / "L.EDT"), common::CodePage::cp850);
    }
};

struct ConversionCase {
    const char* name;
    const char* list;
    const char* text;
};

TEST_F(Conversion, KeepsContentsTablesAndTextsUnderlinedAndDropsEverythingElse) {
    const ConversionCase cases[] = {
        {"a title 0 1 0 with its double underline", "#SHOWTABLE\n0 1 0\n title\n0 0 -1 -1 0\nrow\n#END_OF_TEXT\n",
         "\n\n title\n ═════\n\nrow\n"},
        {"rows up to the end directive with r = -1", "#SHOWTABLE\n0 0 0\n0 0 -1 -1 0\na\nb\nc\n#END_OF_TEXT\nafter\n",
         "\n\na\nb\nc\n"},
        {"r = 2 copies two rows, the third is an ordinary line", "#SHOWTABLE\n0 0 0\n0 0 2 -1 0\na\nb\nc\n",
         "\n\na\nb\n"},
        {"tab stops are skipped, headings underlined once",
         "#SHOWTABLE\n0 0 0\n1 0 -1 -1 2\n 6.0 37.0\n Head\n╬b    1╬r x\n#END_OF_TEXT\n",
         "\n\n Head\n ────\n    1 x\n"},
        {"a contents entry underlined by a blank and 21 bytes", "#CONTENTS\n globale Informationen\n",
         "\n\n\n globale Informationen\n ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀\n"},
        {"a text block without its control sequences", "#SHOWTEXT\n a╬{U1 2}b╬Hc\n#END_OF_TEXT\n", " abc\n"},
        {"pictures, includes and plain lines are dropped",
         "#INCLUDE\nX\\HEADER.OLI\n#SHOWGRAFIC\n0 0 0\n-1\n0\nplain\n#END_OF_TEXT\n", ""},
    };
    for (const ConversionCase& c : cases) EXPECT_EQ(convert(c.list), c.text) << c.name;
}

// The fixture model's system print lists (both print-option sets) as the viewer gets them, with a
// substitution file of our own for their tokens. The texts were pinned from the conversion as the
// editor had it in its own unit, before the conversion moved to common/ for the tools too: the
// viewer's text stays byte for byte what it was.
TEST_F(Conversion, TheFixtureListsGiveTheTextsTheViewerHadBefore) {
    write_text(dir / "OLISUBST.TXT", read_text(testsupport::golden_file("editor/print_list/text/OLISUBST.TXT")));
    for (const char* name : {"list_SYS", "plain/list_SYS"}) {
        write_text(dir / "L.OLI",
                   read_text(testsupport::golden_file("editor/print_list/" + std::string(name) + ".OLI")));
        testing::internal::CaptureStdout();  // the "_$" tokens the substitution file lacks
        EXPECT_TRUE(convert_oli_to_ascii(dir / "L.OLI", dir / "L.EDT"));
        testing::internal::GetCapturedStdout();
        testsupport::expect_golden("editor/print_list/text/" + std::string(name) + ".EDT", read_text(dir / "L.EDT"));
    }
}

TEST_F(Conversion, TokensTakeTheirNestedTextsAndATokenEndsAlsoAtTheEndOfTheFile) {
    write_text(dir / "OLISUBST.TXT",
               cp850("NODES&BOUNDS=xx\nNODES=\n«#SHOWTEXT\n Knoten «Nr.»\n»\nEND=«#END_OF_TEXT\n»\n"));
    EXPECT_EQ(convert("#CONVERT\n@\n\n@NODES\n 1\n@END"), " Knoten «Nr.»\n 1\n");
}

TEST_F(Conversion, AnUnknownTokenIsReportedOnStandardOutputAndLeavesNothing) {
    write_text(dir / "OLISUBST.TXT", cp850("A=«#SHOWTEXT\n»\n"));
    testing::internal::CaptureStdout();
    const std::string text = convert("#CONVERT\n@\n\n@A\nx @NIX y\n#END_OF_TEXT\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "NIX in SubFile nicht gefunden\n");
    EXPECT_EQ(text, "x y\n");
}

// A substitution that cannot be made leaves the list as it is: the conversion goes on with it
// (its token lines dropped as plain lines) and ends.
TEST_F(Conversion, EachMissingFileHasItsMessageAndTheListGoesOnUnsubstituted) {
    const auto substitutions = [&] { write_text(dir / "OLISUBST.TXT", "A=\xAE#SHOWTEXT\n\xAF\n"); };
    struct Case {
        const char* name;
        std::function<void()> break_it;
        const char* message;
    };
    const Case cases[] = {
        {"no substitution file", [&] { std::filesystem::remove(dir / "OLISUBST.TXT"); },
         "\"Kann OLI-Ersatztextdatei\" | \""},
        {"no scratch list", [&] { setenv("PLANEFRAME_EDITOR_FAIL_WRITE", "####.OLI", 1); },
         "\"Kann temporäre\" | \"OLI-Zwischendatei ####.OLI\" | \"nicht öffnen\""},
    };
    for (const Case& c : cases) {
        TranscriptCapture transcript;
        substitutions();
        c.break_it();
        EXPECT_EQ(convert("#CONVERT\n@\n\n@A\n#SHOWTEXT\n kept\n#END_OF_TEXT\n"), " kept\n") << c.name;
        EXPECT_TRUE(transcript.has(c.message)) << c.name;
        unsetenv("PLANEFRAME_EDITOR_FAIL_WRITE");
    }
    TranscriptCapture transcript;
    substitutions();
    EXPECT_FALSE(substitute_oli_tokens('@', dir / "MISSING.OLI"));
    EXPECT_TRUE(transcript.has("\"Kann OLI-Datei\" | \"" + (dir / "MISSING.OLI").string() + "\" | \"nicht öffnen\""));
}

// ---- the viewer

// Our stand-in of the list viewer: it keeps its arguments, the job file and the file the job
// names in the capture folder.
const char* const kViewerStandIn =
    "#!/bin/sh\n"
    "printf '%s\\n' \"$0\" \"$@\" > \"$VIEWER_CAPTURE/arguments\"\n"
    "cp \"$TEMP/#EDIT.JOB\" \"$VIEWER_CAPTURE/job\"\n"
    "read -r shown < \"$TEMP/#EDIT.JOB\"\n"
    "cp \"$shown\" \"$VIEWER_CAPTURE/shown\"\n";

struct Viewer : editortest::ViewScene {
    testsupport::ScratchDir component{true};
    testsupport::ScratchDir exec, temp, capture;
    void SetUp() override {
        ViewScene::SetUp();
        write_text(exec / "TXVIEW", kViewerStandIn);
        std::filesystem::permissions(exec / "TXVIEW", std::filesystem::perms::owner_all);
        write_text(component / "OLISUBST.TXT", cp850("STARTSYSTEM=«#SHOWTEXT\n Das System\n#END_OF_TEXT\n»\n"));
        setenv("EXEC", exec.path().c_str(), 1);
        setenv("TEMP", temp.path().c_str(), 1);
        setenv("VIEWER_CAPTURE", capture.path().c_str(), 1);
        setenv("PLANEFRAME_CUROB_PROGRAMPATH", component.path().c_str(), 1);
        setenv("PLANEFRAME_CUROB_BASICNAME", "Halle Nord", 1);
        editortest::test_editor().frame.model_path = "abcdefXXTK.EIN";
    }
    void TearDown() override {
        for (const char* v :
             {"EXEC", "TEMP", "VIEWER_CAPTURE", "PLANEFRAME_CUROB_PROGRAMPATH", "PLANEFRAME_CUROB_BASICNAME"})
            unsetenv(v);
        ViewScene::TearDown();
    }
};

TEST_F(Viewer, TheOptionsSheetShowsTheListAsTextWithTheStoredOptionsAndRemovesItsFiles) {
    platform::vemowin::load_script("toggle \"incl. Grafiken\"\npress #2\npress #5\n");
    testing::internal::CaptureStdout();  // the tokens the small substitution file lacks
    edit_print_options(editortest::test_editor());
    testing::internal::GetCapturedStdout();
    const std::string arguments = read_text(capture / "arguments");
    EXPECT_EQ(arguments, (exec / "TXVIEW").string() + "\nSystemdruckliste~im~ASCII-Format~-~Bauteil:~Halle~Nord\n");
    EXPECT_EQ(read_text(capture / "job"), "abcd_SYS.EDT\n 30 78 9 22\n 1 1 1 1 1 1 1 1 1");
    EXPECT_NE(read_text(capture / "shown").find("\n Das System\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(component / "abcd_SYS.TMP"));
    EXPECT_FALSE(std::filesystem::exists(component / "abcd_SYS.EDT"));
    // Cancelled: the toggled button is not stored.
    EXPECT_EQ(editortest::test_editor().print_options.print_with_graphics, 1);
}

TEST_F(Viewer, ViewingTakesTheOptionsStoredBeforeTheSheetWasOpened) {
    write_text(component / "OLISUBST.TXT", "");
    editortest::test_editor().print_options.print_with_explanations = 0;
    platform::vemowin::load_script("toggle \"incl. Erläuterungen\"\npress #2\npress #4\n");
    testing::internal::CaptureStdout();
    edit_print_options(editortest::test_editor());
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find("STARTLOADS_$ in SubFile nicht gefunden"), std::string::npos);
    EXPECT_EQ(editortest::test_editor().print_options.print_with_explanations, 1);  // confirmed afterwards
}

TEST_F(Viewer, WithoutTempOrExecNothingStarts) {
    unsetenv("TEMP");
    EXPECT_EQ(start_list_viewer("x.EDT"), 0);
    EXPECT_FALSE(std::filesystem::exists(capture / "arguments"));
    setenv("TEMP", temp.path().c_str(), 1);
    unsetenv("EXEC");
    EXPECT_EQ(start_list_viewer("x.EDT"), 0);
    EXPECT_TRUE(std::filesystem::exists(temp / "#EDIT.JOB"));
    EXPECT_FALSE(std::filesystem::exists(capture / "arguments"));
}

}  // namespace
