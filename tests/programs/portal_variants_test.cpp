// Variants of the example portal that a user may well write: a load case that has no loads (a
// legitimate input that the run computes with zero results, the other load cases staying as they
// were; behind the last loaded case the run warns about it), and a beam numbered beyond the range
// of two bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/calc/extracts/extract_bytes.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using extract_fixture::ResultExtractFile;
using testsupport::read_bytes;
using testsupport::read_text;

struct PortalRun {
    testsupport::ScratchDir dir;
    int exit_code = -1;

    explicit PortalRun(const std::string& input) {
        testsupport::write_text(dir / "PORT.EIN", input);
        fs::copy(fs::path(PLANEFRAME_SOURCE_DIR) / "examples/portal/PORTQUER.EIN", dir / "PORTQUER.EIN");
        const std::string command = "VEMOMEM=16 RAZIZIV='" + (testsupport::fixtures_dir() / "radede").string() +
                                    "' '" PLANEFRAME_CALC_EXE "' PORT > calc.out 2>&1";
        exit_code = testsupport::run_command(command, dir.path());
    }
    std::vector<unsigned char> bytes(const std::string& name) const { return read_bytes(dir / name); }
};

// The bytes of block b of a result extract.
std::vector<unsigned char> block(const std::vector<unsigned char>& bytes, int b) {
    const ResultExtractFile file(bytes);
    const std::size_t size = 8 * static_cast<std::size_t>(file.header(4));
    const std::size_t at = file.offset(b, 0, 0);
    if (at + size > bytes.size()) return {};
    return {bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + size)};
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

const std::string kCases = "LOADCASES\n 2 /\n  1 0 1 0 'Eigengewicht' /\n  2 0 2 1 'Schnee' /\n";

// A third load case behind the loaded ones is computed with zero results: its blocks and its
// picture are written, the run warns that it carries no loads (-1002, STAT 2), and the results of
// the other two stay byte for byte.
TEST(PortalEmptyLoadCase, AnEmptyLastLoadCaseComputesWithZerosAndLeavesTheOthersAlone) {
    const std::string portal = read_text(fs::path(PLANEFRAME_SOURCE_DIR) / "examples/portal/PORT.EIN");
    const PortalRun plain(portal);
    const PortalRun empty(replaced(
        portal, kCases, "LOADCASES\n 3 /\n  1 0 1 0 'Eigengewicht' /\n  2 0 2 1 'Schnee' /\n  3 0 2 1 'Leer' /\n"));
    ASSERT_EQ(plain.exit_code, 0) << read_text(plain.dir / "calc.out");
    ASSERT_EQ(empty.exit_code, 0) << read_text(empty.dir / "calc.out");
    EXPECT_EQ(read_text(empty.dir / "PORT.ERF"), "#NO-1002    3    2\n");
    EXPECT_EQ(read_text(empty.dir / "PORT.RTI").rfind("STAT 2", 0), 0u);
    for (const char* name : {"PORTL001.pvw", "PORTL002.pvw"}) EXPECT_EQ(empty.bytes(name), plain.bytes(name)) << name;
    for (const char* name : {"PORTlast.xtr", "PORTklst.xtr"}) {
        SCOPED_TRACE(name);
        const std::vector<unsigned char> before = plain.bytes(name), after = empty.bytes(name);
        ASSERT_EQ(ResultExtractFile(before).blocks(), 2);
        ASSERT_EQ(ResultExtractFile(after).blocks(), 3);
        EXPECT_EQ(ResultExtractFile(after).block_of(3), 2);
        for (int b = 0; b < 2; ++b) EXPECT_EQ(block(after, b), block(before, b)) << "load case " << b + 1;
        const std::vector<unsigned char> third = block(after, 2);
        ASSERT_FALSE(third.empty());
        EXPECT_EQ(third, std::vector<unsigned char>(third.size(), 0)) << "the empty case's results are zero";
    }
    // Its picture is named as the input names the case.
    EXPECT_NE(read_text(empty.dir / "PORTL003.pvw").find("Leer"), std::string::npos);
}

// A manual pre-curvature is a load case of its own behind the load cases; behind an empty last
// case it takes the next number, and the empty case keeps its zeros: the pre-curvature gives the
// results it gives without the empty case, and its picture is removed as ever.
TEST(PortalEmptyLoadCase, APreCurvatureFollowsAnEmptyLastLoadCase) {
    const std::string portal =
        replaced(read_text(fs::path(PLANEFRAME_SOURCE_DIR) / "examples/portal/PORT.EIN"), "IMPERFEKTIONEN\n 0 /\n",
                 "IMPERFEKTIONEN\n 1 /\n  1 0 'Imperfektion' /\n 0 / Schiefstellungen\n"
                 " 1 / Vorverkruemmungen\n 1 10.000000 4.000000/\n");
    const PortalRun plain(portal);
    const PortalRun empty(replaced(
        portal, kCases, "LOADCASES\n 3 /\n  1 0 1 0 'Eigengewicht' /\n  2 0 2 1 'Schnee' /\n  3 0 2 1 'Leer' /\n"));
    ASSERT_EQ(plain.exit_code, 0) << read_text(plain.dir / "calc.out");
    ASSERT_EQ(empty.exit_code, 0) << read_text(empty.dir / "calc.out");
    for (const char* name : {"PORTlast.xtr", "PORTklst.xtr"}) {
        SCOPED_TRACE(name);
        const ResultExtractFile before(plain.bytes(name)), after(empty.bytes(name));
        ASSERT_EQ(before.blocks(), 3);
        ASSERT_EQ(after.blocks(), 4);
        ASSERT_EQ(after.block_of(3), 2);
        ASSERT_EQ(after.block_of(4), 3);
        const std::vector<unsigned char> third = block(empty.bytes(name), 2);
        EXPECT_EQ(third, std::vector<unsigned char>(third.size(), 0)) << "the empty case takes no imperfection";
        EXPECT_EQ(block(empty.bytes(name), 3), block(plain.bytes(name), 2)) << "the pre-curvature";
    }
    EXPECT_TRUE(fs::exists(empty.dir / "PORTL003.pvw"));
    EXPECT_FALSE(fs::exists(empty.dir / "PORTL004.pvw"));
    EXPECT_FALSE(fs::exists(plain.dir / "PORTL003.pvw"));
}

// An empty load case between loaded ones is computed like them: its blocks hold zeros, and the
// loaded case behind it gives the results it gives under its own number.
TEST(PortalEmptyLoadCase, AnEmptyLoadCaseBetweenLoadedOnesWritesZeroBlocks) {
    const std::string portal = read_text(fs::path(PLANEFRAME_SOURCE_DIR) / "examples/portal/PORT.EIN");
    std::string gap = replaced(
        portal, kCases, "LOADCASES\n 3 /\n  1 0 1 0 'Eigengewicht' /\n  2 0 2 1 'Leer' /\n  3 0 2 1 'Schnee' /\n");
    gap = replaced(gap, " 2 2 'S' 5.000000 /", " 3 2 'S' 5.000000 /");
    const PortalRun plain(portal);
    const PortalRun empty(gap);
    ASSERT_EQ(plain.exit_code, 0) << read_text(plain.dir / "calc.out");
    ASSERT_EQ(empty.exit_code, 0) << read_text(empty.dir / "calc.out");
    for (const char* suffix : {"PORTlast.xtr", "PORTklst.xtr"}) {
        SCOPED_TRACE(suffix);
        const std::vector<unsigned char> before = plain.bytes(suffix), after = empty.bytes(suffix);
        ASSERT_EQ(ResultExtractFile(before).blocks(), 2);
        ASSERT_EQ(ResultExtractFile(after).blocks(), 3);
        EXPECT_EQ(block(after, 0), block(before, 0));
        EXPECT_EQ(block(after, 2), block(before, 1)) << "the snow, now load case 3";
        const std::vector<unsigned char> second = block(after, 1);
        ASSERT_FALSE(second.empty());
        EXPECT_EQ(second, std::vector<unsigned char>(second.size(), 0)) << "the empty case's results are zero";
    }
    EXPECT_TRUE(fs::exists(empty.dir / "PORTL002.pvw"));
}

// Beam 2 renumbered 40000 (in BEAMS, its loads and its design options): the run computes the
// same results, and the system files name the beam 40000.
TEST(PortalBeamNumbers, ABeamNumberedBeyondTwoBytesComputesAsUnderItsSmallNumber) {
    const std::string portal = read_text(fs::path(PLANEFRAME_SOURCE_DIR) / "examples/portal/PORT.EIN");
    std::string big = replaced(portal, "\n2 2 3  0.000000", "\n40000 2 3  0.000000");
    big = replaced(big, " 2 2 'S' 5.000000 /", " 2 40000 'S' 5.000000 /");
    big = replaced(big, " 1 2 78.500000 /", " 1 40000 78.500000 /");
    big = replaced(big, "\n 2 2 /\n", "\n 40000 2 /\n");
    const PortalRun small(portal);
    const PortalRun large(big);
    ASSERT_EQ(large.exit_code, 0) << read_text(large.dir / "calc.out");
    EXPECT_EQ(read_text(large.dir / "PORT.RTI").rfind("STAT 1", 0), 0u);
    for (const char* name : {"PORTlast.xtr", "PORTklst.xtr", "PORTL001.pvw", "PORTL002.pvw", "PORTbem.xtr"})
        EXPECT_EQ(large.bytes(name), small.bytes(name)) << name;
    EXPECT_NE(read_text(large.dir / "PORTsyst.pvw").find("40000"), std::string::npos);
}

}  // namespace
