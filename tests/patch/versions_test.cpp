/*
 * Checks the version parsers. parse_program_version reads "version/subversion-build" texts, and
 * parse_build turns a number with an optional letter into number·100 plus the letter's code.
 * parse_desktop_version reads "major.minor" as major·1000 + minor, and format_desktop_version
 * writes that form back.
 */
#include "patch/versions.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// An expected value of nullopt means the text must be refused.
struct VersionCase {
    const char* text;
    std::optional<patch::ProgramVersion> expected;
};

void PrintTo(const VersionCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class InstalledVersionText : public ::testing::TestWithParam<VersionCase> {};

TEST_P(InstalledVersionText, GivesVersionSubversionAndBuild) {
    const auto& c = GetParam();
    const auto got = patch::parse_program_version(c.text);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
    if (!got) return;
    EXPECT_EQ(got->version, c.expected->version) << c.text;
    EXPECT_EQ(got->subversion, c.expected->subversion) << c.text;
    EXPECT_EQ(got->build, c.expected->build) << c.text;
}

// "10z" gives 10·100 + 26 = 1026. A missing or empty build gives 0, leading blanks are allowed,
// and a build that overflows refuses the whole text.
INSTANTIATE_TEST_SUITE_P(Patch, InstalledVersionText,
                         ::testing::Values(VersionCase{"3/2-5b", patch::ProgramVersion{3, 2, 502}},
                                           VersionCase{"3/2-5", patch::ProgramVersion{3, 2, 500}},
                                           VersionCase{"3/2-5`", patch::ProgramVersion{3, 2, 500}},
                                           VersionCase{"3/2", patch::ProgramVersion{3, 2, 0}},
                                           VersionCase{"3/2-", patch::ProgramVersion{3, 2, 0}},
                                           VersionCase{" 12/ 7-10z", patch::ProgramVersion{12, 7, 1026}},
                                           VersionCase{"3", std::nullopt}, VersionCase{"3/", std::nullopt},
                                           VersionCase{"3-2", std::nullopt}, VersionCase{"", std::nullopt},
                                           VersionCase{"3/2-99999999", std::nullopt}));

TEST(PatchVersions, DesktopVersionsAndBuildsAsTheyAreCompared) {
    // The minor part is read as an integer, not as a fraction, so "2.10" and "2.1" differ: 2010
    // against 2001.
    EXPECT_EQ(patch::parse_desktop_version("2.10"), 2010);
    EXPECT_EQ(patch::parse_desktop_version("2.1"), 2001);
    EXPECT_EQ(patch::parse_desktop_version("4"), 4000);
    // With the second argument true, a version without a dot is refused.
    EXPECT_EQ(patch::parse_desktop_version("4", true), std::nullopt);
    EXPECT_EQ(patch::parse_desktop_version("x.1"), std::nullopt);
    EXPECT_EQ(patch::format_desktop_version(2010), "2.10");
    EXPECT_EQ(patch::parse_build("5b"), 502);
    // 0·100 + 1 = 1.
    EXPECT_EQ(patch::parse_build("0a"), 1);
    EXPECT_EQ(patch::parse_build(""), -64);
    EXPECT_EQ(patch::parse_build("99999999999"), -64);
}

}  // namespace
