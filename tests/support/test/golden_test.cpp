// The golden-file comparison: what it reports, and the update switch that rewrites golden files.
#include "tests/support/golden.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace {

using testsupport::expect_golden;
using testsupport::expect_golden_head;
using testsupport::read_text;
using testsupport::ScratchDir;
using testsupport::write_text;

// Sets or clears the update switch for one test and restores what the environment held before,
// so that the tests also hold when the whole suite runs with the switch on.
class UpdateSwitch {
public:
    // The old value is saved before the change so the destructor can put it back exactly,
    // including its absence.
    explicit UpdateSwitch(const char* value) {
        if (const char* old = std::getenv(kName)) saved_ = old;
        if (value) {
            setenv(kName, value, 1);
        } else {
            unsetenv(kName);
        }
    }
    ~UpdateSwitch() {
        if (saved_) {
            setenv(kName, saved_->c_str(), 1);
        } else {
            unsetenv(kName);
        }
    }

private:
    static constexpr const char* kName = "PLANEFRAME_UPDATE_GOLDEN";
    std::optional<std::string> saved_;
};

TEST(GoldenFile, DifferencesAreReportedAtTheirFirstByteAndLine) {
    // A null value clears the switch, so mismatches fail instead of rewriting the golden file.
    const UpdateSwitch off(nullptr);
    ScratchDir dir;
    const std::string golden = (dir / "GOLD.txt").string();
    write_text(golden, "first line\nsecond line\n");
    // The text and byte overloads of the same 23 bytes both match without a failure.
    expect_golden(golden, std::string("first line\nsecond line\n"));
    expect_golden(golden, std::vector<unsigned char>{'f', 'i', 'r', 's', 't', ' ', 'l', 'i', 'n', 'e', '\n', 's',
                                                     'e', 'c', 'o', 'n', 'd', ' ', 'l', 'i', 'n', 'e', '\n'});
    struct Case {
        std::string written, message;
    };
    // Byte 18 is the 'L': "first line\n" is 11 bytes and "second " 7 more; 29 is 23 plus
    // "third\n", and the difference sits where the golden file ends; the byte 0x81 is shown as an
    // escape.
    const Case cases[] = {
        {"first line\nsecond Line\n",
         "first difference at byte 18 (line 2)\n  written: second Line\n  golden:  second line"},
        {"first line\nsecond line\nthird\n", "29 bytes written, golden file 23; first difference at byte 23 (line 3)"},
        {"first line\n", "11 bytes written, golden file 23; first difference at byte 11 (line 2)"},
        {"first line\nsecond\x81line\n", "written: second\\x81line"},
    };
    // Each case must report exactly one nonfatal failure whose message contains the given part.
    for (const Case& c : cases) EXPECT_NONFATAL_FAILURE(expect_golden(golden, c.written), c.message);
}

TEST(GoldenFile, MissingGoldenFileFailsAndNamesTheSwitch) {
    // "0" leaves updating off, so a missing golden file is a failure and its folder is not made
    // either.
    const UpdateSwitch off("0");
    ScratchDir dir;
    EXPECT_NONFATAL_FAILURE(expect_golden((dir / "none" / "GOLD.bin").string(), std::string("x")),
                            "PLANEFRAME_UPDATE_GOLDEN=1 writes it");
    EXPECT_FALSE(std::filesystem::exists(dir / "none"));
}

TEST(GoldenFile, UpdateSwitchWritesTheGoldenFileAndItsFolders) {
    const UpdateSwitch on("1");
    ScratchDir dir;
    const std::string golden = (dir / "new" / "GOLD.bin").string();
    // The length 9 keeps the NUL byte, which the file must hold too.
    expect_golden(golden, std::string("new\0bytes", 9));
    EXPECT_EQ(read_text(golden), std::string("new\0bytes", 9));
    // With the switch on, a differing text replaces the golden file rather than failing.
    expect_golden(golden, std::string("changed"));
    EXPECT_EQ(read_text(golden), "changed");
}

TEST(GoldenFile, HeadComparesTheFirstBytesOfALongerFile) {
    const UpdateSwitch off(nullptr);
    ScratchDir dir;
    const std::string golden = (dir / "HEAD.bin").string();
    write_text(golden, "HEAD");
    const std::vector<unsigned char> file{'H', 'E', 'A', 'D', 'b', 'o', 'd', 'y'};
    expect_golden_head(golden, file, 4);
    // 'T' against 'D' at byte 3, counted from 0.
    EXPECT_NONFATAL_FAILURE(expect_golden_head(golden, {'H', 'E', 'A', 'T', 'x'}, 4), "at byte 3");
    EXPECT_NONFATAL_FAILURE(expect_golden_head(golden, {'H', 'E'}, 4), "2 bytes written, fewer than the head of 4");
    // A head longer than the golden file fails even though the written bytes are long enough.
    EXPECT_NONFATAL_FAILURE(expect_golden_head(golden, file, 5), "the golden head has 4 bytes, not 5");
    {
        // Any of these values turns updating on; a head of 6 rewrites the golden file with the
        // first six bytes, "HEADbo".
        const UpdateSwitch on("yes");
        expect_golden_head(golden, file, 6);
    }
    EXPECT_EQ(read_text(golden), "HEADbo");
}

TEST(GoldenFile, OwnComparisonGetsWrittenTextAndGoldenText) {
    const UpdateSwitch off(nullptr);
    ScratchDir dir;
    const std::string golden = (dir / "GOLD.txt").string();
    write_text(golden, "1.0000001\n");
    std::vector<std::string> seen;
    // The function given here replaces the byte comparison: the two texts differ yet no failure
    // arises, and it receives the written text first, then the golden one.
    expect_golden(golden, "1.0000002\n", [&](const std::string& written, const std::string& expected) {
        seen = {written, expected};
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"1.0000002\n", "1.0000001\n"}));
}

}  // namespace
