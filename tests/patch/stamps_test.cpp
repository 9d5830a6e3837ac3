/*
 * Checks the stamps written after a patch. update_line formats a LocalTime as the German update
 * line, and build_suffix and program_ident write builds with their letters. write_program_stamps
 * appends to the program's VERSION and rewrites its PROG.ID with the new ident and a fresh size
 * sum. write_desktop_stamps rewrites EXEC/PROG.ID and creates DATA/VERSION anew. Both work inside
 * an InstallTransaction, which the tests then commit or roll back, and the rollback must restore
 * the tree exactly.
 */
#include "patch/stamps.h"

#include <gtest/gtest.h>

#include "patch/install_transaction.h"
#include "tests/patch/installation_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::win32::LocalTime;
using testsupport::read_text;

// LocalTime fields in order: weekday with 0 as Sunday, day, month, year, hour, minute. Day and
// month are unpadded, the hour is padded with a blank, and the minute with a zero.
TEST(VersionStamps, UpdateLineShowsWeekdayDateAndTime) {
    const std::pair<LocalTime, const char*> cases[] = {
        {{0, 6, 12, 2026, 9, 5}, "aktualisiert am So 6.12.2026 ( 9.05 Uhr)"},
        {{3, 16, 12, 2026, 14, 30}, "aktualisiert am Mi 16.12.2026 (14.30 Uhr)"},
        {{6, 1, 1, 2000, 0, 0}, "aktualisiert am Sa 1.1.2000 ( 0.00 Uhr)"},
    };
    for (const auto& [time, line] : cases) EXPECT_EQ(patch::update_line(time), line);
}

TEST(VersionStamps, BuildsAreWrittenWithTheirLetters) {
    // 502 splits into 5 and 2, and the 2 becomes b. With no letter, the suffix shows a blank.
    EXPECT_EQ(patch::build_suffix(502), " nach <5b>");
    EXPECT_EQ(patch::build_suffix(500), " nach <5 >");
    EXPECT_EQ(patch::program_ident("TIKO", 3, 2, 502), "TIKO:3/2-5b");
    // The ident writes letter code 0 as the character just before a, so 500 ends in a backtick.
    EXPECT_EQ(patch::program_ident("TIKO", 3, 2, 500), "TIKO:3/2-5`");
}

// One fixed time for all the writer tests, so VERSION's last line is known.
const LocalTime kTime{3, 16, 12, 2026, 1, 7};

TEST(VersionStamps, ProgramPatchAppendsToVersionAndRestampsProgId) {
    testsupport::ScratchDir dir;
    patchtest::Installation inst(dir / "kvx");
    testsupport::write_text(inst.program() / "NEU.DAT", "copied by the patch");
    const auto installed = patch::check_installed_program(inst.kvx, "TIKO");
    ASSERT_FALSE(installed.has_value());  // the new file does not fit the old stamp
    // The check fails here, so the old program data is built by hand with the values the fixture
    // stamped.
    patch::InstalledProgram old{"vemo Tragwerk 3.2", "TIKO:3/2-5a", {3, 2, 501}, 4001};

    patch::InstallTransaction transaction(inst.kvx);
    ASSERT_TRUE(patch::write_program_stamps(transaction, inst.kvx, {"TIKO", 3, 2, 502, old}, kTime));
    transaction.commit();
    // The first line is the fixture's install line. The patch only appends.
    EXPECT_EQ(read_text(inst.program() / "VERSION"),
              "installiert am Mo 2.3.2026 ( 9.05 Uhr)\naktualisiert am Mi 16.12.2026 ( 1.07 Uhr) nach <5b>\n");
    const auto texts = patchtest::read_id(inst.program() / "PROG.ID");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "vemo Tragwerk 3.2");
    EXPECT_EQ(texts[1], "TIKO:3/2-5b");
    // The size sum is taken after the writers have run, so the longer VERSION and NEU.DAT are both
    // counted, and the check at the end passes again.
    EXPECT_EQ(texts[2], std::to_string(*patch::size_sum(inst.program())));
    EXPECT_TRUE(patch::check_installed_program(inst.kvx, "TIKO").has_value());
}

TEST(VersionStamps, ProgramPatchWithoutNewBuildKeepsTheIdent) {
    testsupport::ScratchDir dir;
    patchtest::Installation inst(dir / "kvx");
    patch::InstalledProgram old{"vemo Tragwerk 3.2", "TIKO:3/2-5a", {3, 2, 501}, 4001};
    patch::InstallTransaction transaction(inst.kvx);
    // Build 0 means no new build: no " nach" suffix, and the old ident is kept.
    ASSERT_TRUE(patch::write_program_stamps(transaction, inst.kvx, {"TIKO", 3, 2, 0, old}, kTime));
    transaction.commit();
    EXPECT_TRUE(read_text(inst.program() / "VERSION").ends_with("( 1.07 Uhr)\n"));
    EXPECT_EQ(patchtest::read_id(inst.program() / "PROG.ID")[1], "TIKO:3/2-5a");
    EXPECT_TRUE(patch::check_installed_program(inst.kvx, "TIKO").has_value());
}

TEST(VersionStamps, DesktopPatchRewritesProgIdAndCreatesVersionAnew) {
    testsupport::ScratchDir dir;
    patchtest::Installation inst(dir / "kvx");
    patch::InstallTransaction transaction(inst.kvx);
    ASSERT_TRUE(patch::write_desktop_stamps(transaction, inst.kvx, 4010, kTime));
    transaction.commit();
    // 4010 is written back as "4.10".
    EXPECT_EQ(patchtest::read_id(inst.kvx / "EXEC" / "PROG.ID"), std::vector<std::string>{"4.10"});
    EXPECT_EQ(read_text(inst.kvx / "DATA" / "VERSION"),
              "KVX - Version: 4.10\naktualisiert am Mi 16.12.2026 ( 1.07 Uhr)\n");
}

// Each case makes one stamp file read-only before the writer runs. The writer must report failure,
// and roll_back must bring every file back as the snapshot saw it.
TEST(VersionStamps, AStampThatCannotBeWrittenFailsAndRollsBack) {
    struct Case {
        const char* what;
        fs::path (*read_only)(const patchtest::Installation&);
        bool desktop;
    };
    const Case cases[] = {
        {"program VERSION", [](const patchtest::Installation& i) { return i.program() / "VERSION"; }, false},
        {"program PROG.ID", [](const patchtest::Installation& i) { return i.program() / "PROG.ID"; }, false},
        {"desktop PROG.ID", [](const patchtest::Installation& i) { return i.kvx / "EXEC" / "PROG.ID"; }, true},
        {"desktop VERSION", [](const patchtest::Installation& i) { return i.kvx / "DATA" / "VERSION"; }, true},
    };
    for (const Case& c : cases) {
        testsupport::ScratchDir dir;
        patchtest::Installation inst(dir / "kvx");
        patchtest::make_read_only(c.read_only(inst));
        const auto before = patchtest::snapshot(inst.kvx);
        patch::InstalledProgram old{"vemo Tragwerk 3.2", "TIKO:3/2-5a", {3, 2, 501}, 4001};
        patch::InstallTransaction transaction(inst.kvx);
        testing::internal::CaptureStdout();
        const bool written = c.desktop
                                 ? patch::write_desktop_stamps(transaction, inst.kvx, 4010, kTime)
                                 : patch::write_program_stamps(transaction, inst.kvx, {"TIKO", 3, 2, 502, old}, kTime);
        // Drops the failure message the writer prints to stdout.
        testing::internal::GetCapturedStdout();
        EXPECT_FALSE(written) << c.what;
        EXPECT_TRUE(transaction.roll_back()) << c.what;
        EXPECT_EQ(patchtest::snapshot(inst.kvx), before) << c.what;
    }
}

}  // namespace
