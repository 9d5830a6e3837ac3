#include "patch/options.h"

#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"

namespace {

struct OptionsCase {
    const char* text;
    patch::Options expected;
};

patch::Options with(std::string home, int vkvx, int nkvx, int vmin, int vmax, int vnew) {
    return patch::Options{std::move(home), vkvx, nkvx, vmin, vmax, vnew};
}

void PrintTo(const OptionsCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class OptionLines : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(OptionLines, SetTheKeysTheyName) {
    const auto& c = GetParam();
    const patch::Options got = patch::parse_options(c.text);
    EXPECT_EQ(got.home, c.expected.home);
    EXPECT_EQ(got.vkvx, c.expected.vkvx);
    EXPECT_EQ(got.nkvx, c.expected.nkvx);
    EXPECT_EQ(got.vmin, c.expected.vmin);
    EXPECT_EQ(got.vmax, c.expected.vmax);
    EXPECT_EQ(got.vnew, c.expected.vnew);
}

INSTANTIATE_TEST_SUITE_P(
    Patch, OptionLines,
    ::testing::Values(
        // Keys in any case, blanks and "=" before the value.
        OptionsCase{"vkvx = 2.10\n", with("", 2010, 0, 0, 0, 0)}, OptionsCase{"VNEW=5b\n", with("", 0, 0, 0, 0, 502)},
        OptionsCase{"VMIN=1a\r\nVMAX= =7c\r\n", with("", 0, 0, 101, 703, 0)},
        OptionsCase{"NKVX 4.2\nVKVX==4\n", with("", 4000, 4002, 0, 0, 0)},
        OptionsCase{"HOME = TIKO rest of line\n", with("TIKO", 0, 0, 0, 0, 0)},
        // A build without letter, also on the last line without line end, has letter code 0.
        OptionsCase{"VMIN=5\nVMAX=6", with("", 0, 0, 500, 600, 0)},
        // No number: the code of a blank, which counts as not given.
        OptionsCase{"VNEW=b\n", with("", 0, 0, 0, 0, -64)},
        // Other lines, short lines and unknown keys are ignored; the last line of a key wins.
        OptionsCase{"; patch 3/2\nVK\n\nVKVXX=3.1\nVKVX=3.2\nXHOME=A\n", with("", 3002, 0, 0, 0, 0)},
        OptionsCase{"", with("", 0, 0, 0, 0, 0)}));

TEST(PatchOptions, MissingFileIsNoOptionsAndNamesAreFoundWhateverTheirCase) {
    testsupport::ScratchDir dir;
    EXPECT_FALSE(patch::read_options(dir / "options.def").has_value());
    testsupport::write_text(dir / "OPTIONS.DEF", "NKVX=4.2\n");
    const auto options = patch::read_options(dir / "options.def");
    ASSERT_TRUE(options.has_value());
    EXPECT_TRUE(options->desktop_patch());
    EXPECT_EQ(options->nkvx, 4002);
}

}  // namespace
