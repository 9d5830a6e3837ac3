/*
 * Tests of the patch installer's copy of a medium folder tree into an installation, and of the
 * transaction that keeps backups of what the copy overwrites or creates. copy_tree takes the
 * transaction, the installation folder and the medium folder; plan_copy gives the ordered steps of
 * that copy. The tests compare snapshots to check that a failed copy, roll_back or a transaction
 * ended without commit leaves the tree as it was, and that commit keeps the new files and drops
 * the backups. finish_interrupted_run replays the journal a killed run left in the rollback
 * folder.
 */
#include "patch/copy_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patch/install_transaction.h"
#include "platform/win32/entry.h"
#include "tests/patch/installation_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using patchtest::snapshot;
using testsupport::read_text;
using testsupport::write_text;

// A medium with files at two levels and an installation that holds some of them.
struct CopyFixture {
    testsupport::ScratchDir dir;
    // The medium spells its folders in upper case and the installation in lower case, so every
    // copy into exec/tiko has to match an existing folder by name regardless of case.
    fs::path medium = dir / "VEMO-WIN";
    fs::path kvx = dir / "kvx";

    CopyFixture() {
        fs::create_directories(medium / "EXEC" / "TIKO" / "BILDER");
        write_text(medium / "README", "new readme");
        write_text(medium / "EXEC" / "TIKO" / "TIKO.EXE", "new program");
        write_text(medium / "EXEC" / "TIKO" / "A.DAT", "new a");
        write_text(medium / "EXEC" / "TIKO" / "BILDER" / "B1.RPC", "new picture");
        fs::create_directories(kvx / "exec" / "tiko");
        write_text(kvx / "README", "old readme");
        write_text(kvx / "exec" / "tiko" / "tiko.exe", "old program");
        // OTHER.DAT exists only in the installation and must survive the copy untouched.
        write_text(kvx / "exec" / "tiko" / "OTHER.DAT", "untouched");
    }
};

TEST(CopyTree, OverwritesByNameInAnyCaseAndCreatesWhatIsNew) {
    CopyFixture f;
    patch::InstallTransaction transaction(f.kvx);
    ASSERT_TRUE(patch::copy_tree(transaction, f.kvx, f.medium));
    // Commit before checking, since a transaction that ends without commit rolls the copy back.
    transaction.commit();
    EXPECT_EQ(read_text(f.kvx / "README"), "new readme");
    EXPECT_EQ(read_text(f.kvx / "exec" / "tiko" / "tiko.exe"), "new program");
    EXPECT_EQ(read_text(f.kvx / "exec" / "tiko" / "A.DAT"), "new a");
    EXPECT_EQ(read_text(f.kvx / "exec" / "tiko" / "BILDER" / "B1.RPC"), "new picture");
    EXPECT_EQ(read_text(f.kvx / "exec" / "tiko" / "OTHER.DAT"), "untouched");
    // The medium's EXEC resolved to the existing exec, so no second folder in the medium's
    // spelling appears.
    EXPECT_FALSE(fs::exists(f.kvx / "EXEC"));
}

TEST(CopyTree, FilesOfAFolderComeBeforeItsSubfolders) {
    CopyFixture f;
    write_text(f.medium / "Z.TXT", "z");
    const auto steps = patch::plan_copy(f.kvx, f.medium);
    ASSERT_TRUE(steps.has_value());
    std::vector<std::string> order;
    for (const auto& step : *steps)
        order.push_back((step.kind == patch::CopyStep::Kind::make_folder ? "mkdir " : "copy ") +
                        fs::relative(step.to, f.kvx).string());
    // Steps name destinations in the installation's spelling. exec/tiko already exists and gets no
    // mkdir, while BILDER gets one just before its file.
    const std::vector<std::string> expected = {"copy README",
                                               "copy Z.TXT",
                                               "copy exec/tiko/A.DAT",
                                               "copy exec/tiko/tiko.exe",
                                               "mkdir exec/tiko/BILDER",
                                               "copy exec/tiko/BILDER/B1.RPC"};
    EXPECT_EQ(order, expected);
}

TEST(CopyTree, ReadOnlyTargetStopsTheCopyAndRollBackRestoresEverything) {
    CopyFixture f;
    // tiko.exe comes after README and A.DAT, so the copy has changed and created files when it
    // stops; the check of the permission bits stops it also for root.
    patchtest::make_read_only(f.kvx / "exec" / "tiko" / "tiko.exe");
    const auto before = snapshot(f.kvx);
    patch::InstallTransaction transaction(f.kvx);
    EXPECT_FALSE(patch::copy_tree(transaction, f.kvx, f.medium));
    // README is already new when the copy stops at tiko.exe, so roll_back has real changes to
    // undo.
    EXPECT_EQ(read_text(f.kvx / "README"), "new readme");
    EXPECT_TRUE(transaction.roll_back());
    EXPECT_EQ(snapshot(f.kvx), before);
    // A successful roll_back also removes its backup folder.
    EXPECT_FALSE(fs::exists(transaction.rollback_folder()));
}

TEST(CopyTree, LinksAndOtherEntriesOnTheMediumRefuseTheCopyBeforeAnyChange) {
    const std::vector<std::pair<const char*, void (*)(const fs::path&)>> cases = {
        {"link to a file", [](const fs::path& m) { fs::create_symlink("/etc/passwd", m / "EXEC" / "TIKO" / "L.DAT"); }},
        {"link to a folder", [](const fs::path& m) { fs::create_directory_symlink("/etc", m / "EXEC" / "ETC"); }},
        {"dangling link", [](const fs::path& m) { fs::create_symlink("nowhere", m / "ZZZ"); }},
    };
    // Each case gets a fresh fixture. A link entry on the medium must make copy_tree fail while
    // the snapshot stays exactly as before, link targets and permissions included.
    for (const auto& [what, add] : cases) {
        CopyFixture f;
        add(f.medium);
        const auto before = snapshot(f.kvx);
        patch::InstallTransaction transaction(f.kvx);
        EXPECT_FALSE(patch::copy_tree(transaction, f.kvx, f.medium)) << what;
        EXPECT_EQ(snapshot(f.kvx), before) << what;
    }
}

TEST(CopyTree, DestinationsThatLeadOutOfTheInstallationAreRefused) {
    {
        CopyFixture f;
        testsupport::ScratchDir outside;
        write_text(outside / "secret", "keep");
        // a.dat is the lower-case spelling of the medium's A.DAT, so a copy by name would write
        // through this link into the file outside.
        fs::create_symlink(outside / "secret", f.kvx / "exec" / "tiko" / "a.dat");
        patch::InstallTransaction transaction(f.kvx);
        EXPECT_FALSE(patch::copy_tree(transaction, f.kvx, f.medium));
        EXPECT_EQ(read_text(outside / "secret"), "keep");
    }
    {
        CopyFixture f;
        testsupport::ScratchDir outside;
        // Here the folder itself is a link out of the installation, and tiko.exe sits behind it.
        fs::rename(f.kvx / "exec" / "tiko", outside / "tiko");
        fs::create_directory_symlink(outside / "tiko", f.kvx / "exec" / "tiko");
        patch::InstallTransaction transaction(f.kvx);
        EXPECT_FALSE(patch::copy_tree(transaction, f.kvx, f.medium));
        EXPECT_EQ(read_text(outside / "tiko" / "tiko.exe"), "old program");
    }
}

TEST(CopyTree, MissingSourceOrAFileWhereAFolderIsNeededFails) {
    CopyFixture f;
    patch::InstallTransaction transaction(f.kvx);
    // The same transaction is used again after this failure.
    EXPECT_FALSE(patch::copy_tree(transaction, f.kvx, f.dir / "NONE"));
    fs::remove_all(f.kvx / "exec" / "tiko");
    // exec/tiko is now a file where the medium's EXEC/TIKO needs a folder. The refusal must leave
    // the tree as it was.
    write_text(f.kvx / "exec" / "tiko", "a file");
    const auto before = snapshot(f.kvx);
    EXPECT_FALSE(patch::copy_tree(transaction, f.kvx, f.medium));
    EXPECT_EQ(snapshot(f.kvx), before);
}

TEST(InstallTransaction, EndingWithoutCommitRollsBackAndCommitKeepsNoBackup) {
    testsupport::ScratchDir dir;
    write_text(dir / "OLD", "old");
    fs::path backups;
    {
        patch::InstallTransaction transaction(dir.path());
        ASSERT_TRUE(transaction.before_writing(dir / "OLD"));
        ASSERT_TRUE(transaction.before_writing(dir / "NEW"));
        write_text(dir / "OLD", "changed");
        ASSERT_TRUE(transaction.before_writing(dir / "OLD"));  // the first copy stays the kept one
        write_text(dir / "OLD", "changed twice");
        write_text(dir / "NEW", "new");
        backups = transaction.rollback_folder();
        // On the installation's own file system, so that a restore is a rename.
        EXPECT_TRUE(fs::is_directory(backups));
        EXPECT_EQ(backups.parent_path(), dir.path());
    }
    // Ending without commit restored OLD from its first backup and removed NEW, which did not
    // exist when before_writing saw it.
    EXPECT_EQ(read_text(dir / "OLD"), "old");
    EXPECT_FALSE(fs::exists(dir / "NEW"));
    EXPECT_FALSE(fs::exists(backups));

    patch::InstallTransaction transaction(dir.path());
    ASSERT_TRUE(transaction.before_writing(dir / "OLD"));
    write_text(dir / "OLD", "new");
    backups = transaction.rollback_folder();
    transaction.commit();
    EXPECT_EQ(read_text(dir / "OLD"), "new");
    // After commit the new content stays and the backup folder is gone.
    EXPECT_FALSE(fs::exists(backups));
}

TEST(InstallTransaction, RollBackReplacesACopyThatCameReadOnly) {
    testsupport::ScratchDir dir;
    write_text(dir / "F", "old");
    patch::InstallTransaction transaction(dir.path());
    ASSERT_TRUE(transaction.before_writing(dir / "F"));
    write_text(dir / "F", "from a read-only medium");
    // The new copy is read-only, as a file taken from a read-only medium would be. roll_back must
    // still replace it, and the restored file is writable again.
    patchtest::make_read_only(dir / "F");
    EXPECT_TRUE(transaction.roll_back());
    EXPECT_EQ(read_text(dir / "F"), "old");
    EXPECT_FALSE(platform::win32::is_read_only(dir / "F"));
}

TEST(InstallTransaction, TheJournalOfAKilledRunIsUndoneAndAnUntrustworthyOneChangesNothing) {
    struct Case {
        const char* what;
        const char* journal;  // nullptr: none (a commit stopped after removing it)
        patch::Recovery result;
        bool restored;  // OLD holds "old" again and the created entries are gone
    };
    const Case cases[] = {
        // The last line was being written when the run died: its change never began.
        {"complete lines", "kept 0 OLD\nnew NEW\nfolder SUB\nnew SUB/F\nnew X", patch::Recovery::rolled_back, true},
        {"commit stopped", nullptr, patch::Recovery::nothing_to_do, false},
        {"path out of the installation", "new ../outside\n", patch::Recovery::incomplete, false},
        {"absolute path", "new /tmp\n", patch::Recovery::incomplete, false},
        {"unknown line", "moved OLD\n", patch::Recovery::incomplete, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScratchDir dir;
        const fs::path kvx = dir / "kvx";
        const fs::path rollback = kvx / patch::kRollbackFolder;
        fs::create_directories(kvx / "SUB");
        fs::create_directories(rollback);
        write_text(dir / "outside", "keep");
        // Each case starts from the state a run leaves midway: OLD changed, and NEW, SUB and SUB/F
        // created.
        write_text(kvx / "OLD", "changed");
        write_text(kvx / "NEW", "new");
        write_text(kvx / "SUB" / "F", "new");
        // X existed before the run and its journal line has no newline, so recovery must treat
        // that line as never begun and leave X alone.
        write_text(kvx / "X", "there before");
        // The backup named 0 is the one the journal line "kept 0 OLD" points at, holding OLD's
        // earlier content.
        write_text(rollback / "0", "old");
        if (c.journal) write_text(rollback / "JOURNAL", c.journal);
        EXPECT_EQ(patch::finish_interrupted_run(kvx), c.result);
        EXPECT_EQ(read_text(kvx / "OLD"), c.restored ? "old" : "changed");
        EXPECT_EQ(fs::exists(kvx / "NEW"), !c.restored);
        EXPECT_EQ(fs::exists(kvx / "SUB"), !c.restored);
        // X and the file outside the installation keep their content whatever the journal says.
        EXPECT_EQ(read_text(kvx / "X"), "there before");
        EXPECT_EQ(read_text(dir / "outside"), "keep");
        // Only an incomplete recovery keeps the rollback folder. After a rollback, or when there
        // is no journal, the folder is removed.
        EXPECT_EQ(fs::exists(rollback), c.result == patch::Recovery::incomplete);
    }
}

}  // namespace
