/*
 * Checks the run protocol driven by run_status. Number 99 opens the protocol and creates the .ERF
 * message file. Negative numbers other than -99 count warnings, -99 closes the run, and a fatal
 * number throws FatalStop after printing the abort line. At close, the .RTI file gets STAT 1, 2 or
 * 3 with a HIST line built from the run title. The files take the first four characters of the run
 * identifier, so TESTRUN writes TEST.ERF and TEST.RTI. Each run, including nested ones, keeps its
 * own protocol, warnings, title, listing and component lock.
 */
#include "calc/run/base/run_status.h"

#include "calc/run/base/component_lock.h"
#include "calc/run/base/listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/scratch_dir.h"

namespace {

using calc::run::base::FatalStop;
using calc::run::base::NumberRecord;
using calc::run::base::run_status;
using testsupport::read_text;
using testsupport::ScratchDir;

// A scratch folder entered for the test and a run named TEST with the test stop handler.
struct StatusRun {
    ScratchDir dir{true};
    calc::run::base::ScopedStopHandler stop;
    // Only the first four characters reach the file names, TEST.ERF and TEST.RTI.
    StatusRun() { calc::run::base::set_run_identifier("TESTRUN"); }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir / name); }
    std::string text(const std::string& name) const { return read_text(dir / name); }
};

TEST(RunStatus, CleanRunLeavesStat1AndDeletesTheMessageFile) {
    StatusRun run;
    run_status(99);
    EXPECT_TRUE(run.exists("TEST.ERF"));
    EXPECT_TRUE(calc::run::base::protocol_is_open());
    // A 0 counts no warning, so the run still ends with STAT 1.
    run_status(0);
    run_status(-99);
    // Nothing was written to the message file, so closing deletes it.
    EXPECT_FALSE(run.exists("TEST.ERF"));
    EXPECT_EQ(run.text("TEST.RTI"), "STAT 1\nHIST Berechnung durchgef\x81hrt\n");
    EXPECT_FALSE(calc::run::base::protocol_is_open());
}

TEST(RunStatus, WarningsGiveStat2AndKeepTheMessages) {
    StatusRun run;
    run_status(99);
    // The number, then 17 right-aligned in 5 characters: "#NO-9962   17".
    NumberRecord(-9962).integer(17, 5).write();
    // Three warnings make the run STAT 2 and keep the message file.
    for (int i = 0; i < 3; ++i) run_status(-5);
    EXPECT_EQ(calc::run::base::warning_count(), 3);
    run_status(-99);
    EXPECT_EQ(run.text("TEST.ERF"), "#NO-9962   17\n");
    EXPECT_EQ(run.text("TEST.RTI"), "STAT 2\nHIST Berechnung bedingt durchgef\x81hrt\n");
}

TEST(RunStatus, SecondOpenChangesNothingAndWarningsOfBothPassesCount) {
    StatusRun run;
    run_status(99);
    run_status(-1);
    // The second open neither resets the warning count nor reopens the file.
    run_status(99);
    EXPECT_EQ(calc::run::base::warning_count(), 1);
    run_status(-99);
    EXPECT_EQ(run.text("TEST.RTI").substr(0, 7), "STAT 2\n");
}

TEST(RunStatus, CloseWithoutOpenWritesNoFile) {
    StatusRun run;
    run_status(-99);
    // Closing a protocol that was never opened creates no file at all.
    EXPECT_TRUE(std::filesystem::is_empty(run.dir.path()));
}

TEST(RunStatus, FatalErrorWritesStat3AndTheAbortLine) {
    StatusRun run;
    calc::run::base::set_run_title("Berechnung");
    run_status(99);
    // Each integer is right-aligned in 10 characters after the 5-character number field " 9996".
    NumberRecord(9996).integer(808, 10).integer(800, 10).write();
    testing::internal::CaptureStdout();
    try {
        run_status(9996);
        // FAIL would fire only if run_status returned; a fatal number must throw instead.
        FAIL() << "run_status returned after a fatal number";
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.number, 9996);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Abbruch wegen FEHLER 9996 .\n\n");
    EXPECT_EQ(run.text("TEST.ERF"), "#NO 9996       808       800\n");
    // The HIST line uses the title set above.
    EXPECT_EQ(run.text("TEST.RTI"), "STAT 3\nHIST Berechnung abgebrochen\n");
}

TEST(RunStatus, FatalStopEndsLikeAFatalNumber) {
    StatusRun run;
    run_status(99);
    testing::internal::CaptureStdout();
    // Runs the callable and returns the number of the stop it raises.
    EXPECT_EQ(calc::run::base::fatal_stop_number([] { calc::run::base::fatal_stop(400); }), 400);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Abbruch wegen FEHLER 400 .\n\n");
    EXPECT_EQ(run.text("TEST.RTI"), "STAT 3\nHIST Berechnung abgebrochen\n");
}

TEST(RunStatus, FatalErrorBeforeTheProtocolOpensWritesNoStatusFile) {
    StatusRun run;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    NumberRecord(9901).integer(-1, 10).text(" q7-TIKO").write();
    EXPECT_THROW(run_status(9901), FatalStop);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Abbruch wegen FEHLER 9901 .\n\n");
    // With no protocol open, the number record goes to stderr and no file is created.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "#NO 9901        -1 q7-TIKO\n");
    EXPECT_TRUE(std::filesystem::is_empty(run.dir.path()));
}

TEST(RunStatus, SignalStopWritesTheNegativeCodeInFiveCharacters) {
    StatusRun run;
    run_status(99);
    testing::internal::CaptureStdout();
    try {
        calc::run::base::error_stop(-6);
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.number, -6);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Abbruch wegen FEHLER -6 .\n\n");
    EXPECT_EQ(run.text("TEST.ERF"), "#NO    -6\n");
    EXPECT_EQ(run.text("TEST.RTI"), "STAT 3\nHIST Berechnung abgebrochen\n");
}

TEST(RunStatus, TextRecordsAreWrittenInCodePage850) {
    StatusRun run;
    run_status(99);
    // The ü is stored as byte 0x81 in the file.
    calc::run::base::write_text_record("Stützensenkung");
    // A warning keeps the message file at close, so it can be read.
    run_status(-3);
    run_status(-99);
    EXPECT_EQ(run.text("TEST.ERF"), "#TX\nSt\x81tzensenkung\n");
}

TEST(RunTitle, IsCutAtFortyEightCharacters) {
    calc::run::base::ScopedStopHandler stop;
    // The ü is the 51st character and falls beyond the cut.
    calc::run::base::set_run_title(std::string(50, 'x') + "ü");
    EXPECT_EQ(calc::run::base::run_title(), std::string(48, 'x'));
    // Restores "Berechnung", the title a fresh run starts with, as the nested run below shows.
    calc::run::base::set_run_title("Berechnung");
}

}  // namespace

namespace {

// Two runs of one process, the second opened inside the first: each keeps its own protocol,
// warnings, title, listing and component lock, and the first is the run in progress again,
// unchanged, when the second ends. A run leaves nothing to the next: its lock is free again.
TEST(Runs, EachRunOwnsItsProtocolListingAndLockAndLeavesNothingBehind) {
    ScratchDir dir(true);
    {
        calc::run::base::ScopedStopHandler outer;
        calc::run::base::set_run_identifier("AAAA");
        calc::run::base::set_run_title("Erster Lauf");
        run_status(99);
        calc::run::base::write_text_record("vom ersten Lauf");
        run_status(-5);
        // The listing goes to AAAAxx.dru and collects lines written both before and after the
        // nested run.
        ASSERT_TRUE(calc::run::base::open_listing("AAAA"));
        calc::run::base::listing() << "erster\n";
        ASSERT_EQ(calc::run::base::lock_component("AAAA"), calc::run::base::ComponentLock::taken);
        {
            calc::run::base::ScopedStopHandler inner;
            // The nested run starts with no identifier, the default title, no protocol, no
            // warnings and no listing.
            EXPECT_EQ(calc::run::base::run_identifier(), "");
            EXPECT_EQ(calc::run::base::run_title(), "Berechnung");
            EXPECT_FALSE(calc::run::base::protocol_is_open());
            EXPECT_EQ(calc::run::base::warning_count(), 0);
            EXPECT_FALSE(calc::run::base::listing_is_open());
            calc::run::base::set_run_identifier("BBBB");
            run_status(99);
            calc::run::base::write_text_record("vom zweiten Lauf");
            run_status(-7);
            run_status(-99);
            // The first run's lock is its own; the second takes the lock of its component.
            EXPECT_EQ(calc::run::base::lock_component("BBBB"), calc::run::base::ComponentLock::taken);
        }
        EXPECT_EQ(calc::run::base::run_identifier(), "AAAA");
        // The nested run's -7 does not count in the outer run, whose only warning is its own -5.
        EXPECT_EQ(calc::run::base::warning_count(), 1);
        EXPECT_TRUE(calc::run::base::listing_is_open());
        calc::run::base::listing() << "noch erster\n";
        ASSERT_TRUE(calc::run::base::close_listing());
        run_status(-99);
    }
    EXPECT_EQ(read_text(dir / "AAAA.ERF"), "#TX\nvom ersten Lauf\n");
    EXPECT_EQ(read_text(dir / "BBBB.ERF"), "#TX\nvom zweiten Lauf\n");
    EXPECT_EQ(read_text(dir / "AAAA.RTI"), "STAT 2\nHIST Erster Lauf bedingt durchgef\x81hrt\n");
    EXPECT_EQ(read_text(dir / "BBBB.RTI"), "STAT 2\nHIST Berechnung bedingt durchgef\x81hrt\n");
    EXPECT_EQ(read_text(dir / "AAAAxx.dru"), "erster\nnoch erster\n");
    // Both runs have ended: their locks are free for the next run.
    calc::run::base::ScopedStopHandler next;
    // Once both runs have ended, a new run can take the lock that the first run held.
    EXPECT_EQ(calc::run::base::lock_component("AAAA"), calc::run::base::ComponentLock::taken);
}

}  // namespace
