/*
 * Checks the case-blind file name helpers against a scratch folder. Lookups match each path
 * component whatever its case, writing reuses a name already on disk, and names that are not found
 * come back unchanged.
 */
#include "common/file_names.h"

#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ScratchDir;

TEST(FileNames, ExistingFileIsFoundWhateverTheCase) {
    ScratchDir dir;
    fs::create_directory(dir / "Data");
    testsupport::write_text(dir / "Data" / "ABCD.EIN", "x");
    // Both the folder and the file are named in a different case than on disk.
    auto found = common::find_existing_nocase(dir.path() / "data" / "abcd.ein");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, dir.path() / "Data" / "ABCD.EIN");
    EXPECT_FALSE(common::find_existing_nocase(dir.path() / "data" / "abce.ein"));
}

TEST(FileNames, CreatingReusesTheExistingVariant) {
    ScratchDir dir;
    testsupport::write_text(dir / "abcdyytk.ein", "old");
    // For a file that exists, the name on disk wins; a new or missing name is returned as given.
    EXPECT_EQ(common::resolve_for_writing(dir.path() / "ABCDYYTK.EIN"), dir.path() / "abcdyytk.ein");
    EXPECT_EQ(common::resolve_for_writing(dir.path() / "NEW.DAT"), dir.path() / "NEW.DAT");
    EXPECT_EQ(common::resolve_for_reading(dir.path() / "MISSING"), dir.path() / "MISSING");
}

TEST(FileNames, BackslashesBecomeSlashes) {
    EXPECT_EQ(common::native_path("C:\\VEMO\\DATA\\RADEDE"), "C:/VEMO/DATA/RADEDE");
    EXPECT_TRUE(common::equal_nocase("RaDeDe", "radede"));
    EXPECT_FALSE(common::equal_nocase("RADEDE", "RADED"));
}

}  // namespace
