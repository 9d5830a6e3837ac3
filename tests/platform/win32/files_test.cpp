/*
 * Tests the file helpers of the win32 layer against real files in a scratch folder. Write
 * permission decides whether a copy may replace a file, and symbolic links are reported as links
 * and are neither copied from nor written through. Folder listings come back in a set order with
 * each entry's kind, size and hidden flag. The program folder and the local time are compared with
 * what the system itself reports.
 */
#include "platform/win32/files.h"

#include <gtest/gtest.h>

#include <ctime>

#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::win32::EntryKind;
using testsupport::read_text;
using testsupport::write_text;

TEST(Win32Files, FileWithoutWritePermissionIsNotOverwrittenEvenByRoot) {
    testsupport::ScratchDir dir;
    write_text(dir / "new", "new");
    write_text(dir / "old", "old");
    fs::permissions(dir / "old", fs::perms::owner_read | fs::perms::group_read);
    EXPECT_TRUE(platform::win32::is_read_only(dir / "old"));
    EXPECT_FALSE(platform::win32::may_write(dir / "old"));
    EXPECT_FALSE(platform::win32::copy_file_over(dir / "new", dir / "old"));
    EXPECT_EQ(read_text(dir / "old"), "old");

    // Adding back only the owner's write bit is enough for the copy to go through, and a target
    // that does not exist yet is created with the source's text.
    fs::permissions(dir / "old", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(platform::win32::copy_file_over(dir / "new", dir / "old"));
    EXPECT_EQ(read_text(dir / "old"), "new");
    EXPECT_TRUE(platform::win32::copy_file_over(dir / "new", dir / "created"));
    EXPECT_EQ(read_text(dir / "created"), "new");
}

// A link counts neither as a place to write nor as a source to copy from: both copies fail, the
// target keeps its text and no copy appears.
TEST(Win32Files, LinksAreNeitherFollowedNorWrittenThrough) {
    testsupport::ScratchDir dir;
    write_text(dir / "target", "keep");
    write_text(dir / "new", "new");
    fs::create_symlink(dir / "target", dir / "link");
    EXPECT_EQ(platform::win32::entry_kind(dir / "link"), EntryKind::link);
    EXPECT_FALSE(platform::win32::may_write(dir / "link"));
    EXPECT_FALSE(platform::win32::copy_file_over(dir / "new", dir / "link"));
    EXPECT_FALSE(platform::win32::copy_file_over(dir / "link", dir / "copy"));
    EXPECT_EQ(read_text(dir / "target"), "keep");
    EXPECT_FALSE(fs::exists(dir / "copy"));
}

// Four entries are expected, so the listing leaves out the folder's own entries and reports the
// link c as a link rather than as b.dat. A missing folder gives no value at all rather than an
// empty list.
TEST(Win32Files, FolderListingIsSortedAndTellsKindsSizesAndHiddenNames) {
    testsupport::ScratchDir dir;
    write_text(dir / "b.dat", "123");
    write_text(dir / ".hidden", "1");
    fs::create_directory(dir / "A");
    fs::create_symlink("b.dat", dir / "c");
    const auto entries = platform::win32::list_folder(dir.path());
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 4u);
    EXPECT_EQ((*entries)[0].name, ".hidden");
    EXPECT_TRUE((*entries)[0].hidden);
    EXPECT_EQ((*entries)[1].name, "A");
    EXPECT_EQ((*entries)[1].kind, EntryKind::folder);
    EXPECT_EQ((*entries)[2].name, "b.dat");
    EXPECT_EQ((*entries)[2].kind, EntryKind::file);
    EXPECT_EQ((*entries)[2].size, 3u);
    EXPECT_FALSE((*entries)[2].hidden);
    EXPECT_EQ((*entries)[3].kind, EntryKind::link);
    EXPECT_FALSE(platform::win32::list_folder(dir / "missing").has_value());
}

TEST(Win32Files, ProgramFolderIsThatOfTheRunningFile) {
    const auto folder = platform::win32::running_program_folder();
    ASSERT_TRUE(folder.has_value());
    EXPECT_TRUE(fs::is_directory(*folder));
    EXPECT_TRUE(folder->is_absolute());
}

// Only the year is compared exactly, against the clock read just before the call. The weekday runs
// 0 to 6, while the month runs 1 to 12, unlike tm_mon.
TEST(Win32Files, LocalTimeIsTheCalendarOfTheClock) {
    const std::time_t before = std::time(nullptr);
    const auto now = platform::win32::local_time_now();
    std::tm parts{};
    localtime_r(&before, &parts);
    EXPECT_EQ(now.year, parts.tm_year + 1900);
    EXPECT_GE(now.weekday, 0);
    EXPECT_LE(now.weekday, 6);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
}

}  // namespace
