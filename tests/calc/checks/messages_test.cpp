// The message files of the design checks and their message boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "calc/checks/messages.h"
#include "calc/checks/run_files.h"
#include "tests/calc/checks/check_fixture.h"

namespace {

using namespace calc::checks;
using check_fixture::CheckScratch;
using check_fixture::FatalEnd;

// Each warning adds a "#NO" record with its number negated and a STAT 2 line. The fatal text adds
// a "#TX" record and a STAT 3 line, then ends with FatalEnd. Because the files could be written,
// no message box appears.
TEST(CheckMessages, WarningsThenAFatalTextLeaveBothStatusLinesAndThreeRecords) {
    CheckScratch dir;
    // The prefix goes in front of the message file names, giving MSGSnw.erf and MSGSnw.rti in the
    // scratch folder.
    set_file_prefix("MSGS");
    report_message(6101, kWarning, format_text("Warnung %d", 1));
    report_message(6001, kWarning, "zweite");
    EXPECT_THROW(fatal_message("Fehler beim Lesen der Querschnittsdatei !!!"), FatalEnd);
    EXPECT_EQ(testsupport::read_text(dir / "MSGSnw.rti"), "STAT 2\nSTAT 3\n");
    EXPECT_EQ(testsupport::read_text(dir / "MSGSnw.erf"),
              "\n#NO -6101  Warnung 1\n\n#NO -6001  zweite\n\n#TX\nFehler beim Lesen der Querschnittsdatei !!!\n");
    EXPECT_TRUE(dir.boxes().empty());
}

TEST(CheckMessages, AMessageOfTypeZeroCreatesNothing) {
    CheckScratch dir;
    set_file_prefix("MSGS");
    // Type 0 reports nothing, so neither message file is created.
    report_message(6101, 0, "nichts");
    EXPECT_FALSE(std::filesystem::exists(dir / "MSGSnw.erf"));
    EXPECT_FALSE(std::filesystem::exists(dir / "MSGSnw.rti"));
}

TEST(CheckMessages, TextsAreWrittenInCodePage850) {
    CheckScratch dir;
    set_file_prefix("MSGS");
    EXPECT_THROW(fatal_message("Lesefehler: Anzahl Lastfälle."), FatalEnd);
    // The ä of the UTF-8 source text is written as the single byte 0x84.
    EXPECT_EQ(testsupport::read_text(dir / "MSGSnw.erf"), "\n#TX\nLesefehler: Anzahl Lastf\x84lle.\n");
}

TEST(CheckMessages, FilesThatCannotBeCreatedAreReportedOnceAndFatalMessagesStillEnd) {
    CheckScratch dir;
    // A folder with the message file's name makes every write of that file fail.
    std::filesystem::create_directory(dir / "MSGSnw.erf");  // a folder in the file's place
    set_file_prefix("MSGS");
    report_message(6101, kWarning, "eins");
    report_message(6102, kWarning, "zwei");
    // Only the first failure (message 6101) opens a box; the second warning and the fatal message
    // add none, yet the fatal message still ends the checks.
    EXPECT_THROW(report_fatal(6103, "drei"), FatalEnd);
    const auto boxes = dir.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Fehler beim Schreiben der Fehlermeldung 6101 !!!\n", 0), 0u) << boxes[0];
}

TEST(CheckMessages, TheCleanUpRemovesWhatAnEarlierProcessLeft) {
    CheckScratch dir;
    // The two leftover files differ in letter case from the prefix "OLDS", and both must go, so
    // the clean-up matches these names regardless of case.
    testsupport::write_text(dir / "OLDSnw.erf", "\n#TX\nalt\n");
    testsupport::write_text(dir / "oldsNW.RTI", "STAT 3\n");
    set_file_prefix("OLDS");
    remove_message_files();
    EXPECT_FALSE(std::filesystem::exists(dir / "OLDSnw.erf"));
    EXPECT_FALSE(std::filesystem::exists(dir / "oldsNW.RTI"));
}

}  // namespace
