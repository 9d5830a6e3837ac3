// The extracts that calc leaves after the conversion of a real model: the system postview
// file, the system and section extracts and the empty result extracts, and only once per run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/entry.h"
#include "tests/calc/extracts/extract_bytes.h"
#include "tests/support/input/calculation_input.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::read_bytes;
using testsupport::ScratchDir;

using extract_fixture::int_at;
using extract_fixture::lines_of;

// The conversion fixture with groups: five nodes, four beams of one segment each; a loose group
// (beams 3, 1), a beam chain that keeps beam 4 (it also names an unknown beam and beam 3 again,
// which the conversion drops with a warning), beam 2 in no group.
int run_calc(const ScratchDir& dir, const std::string& mode, const std::string& trace = "") {
    std::string model = testsupport::read_text(testsupport::fixtures_dir() / "conversion/groups/GRUP.EIN");
    // The fixture has CR LF line ends.
    const std::string globals = "GLOBALS\r\n 0 ";
    const std::size_t at = model.find(globals);
    if (at == std::string::npos) return -1;
    model.replace(at, globals.size(), "GLOBALS\r\n " + mode + " ");
    testsupport::write_text(dir / "GRUP.EIN", model);
    calcinput::write_user_sections(dir.path(), "GRUP");
    const std::string command = "RAZIZIV='" + (testsupport::fixtures_dir() / "radede").string() + "' " +
                                (trace.empty() ? "" : "PLANEFRAME_RUN_TRACE=" + trace + " ") +
                                "'" PLANEFRAME_CALC_EXE "' GRUP > out.txt 2> err.txt";
    return testsupport::run_command(command, dir.path());
}

TEST(ExtractsProgram, TheConversionLeavesTheSystemFilesOfTheModel) {
    ScratchDir dir;
    ASSERT_EQ(run_calc(dir, "0"), 0) << testsupport::read_text(dir / "err.txt");
    const std::string open = common::cp850("«"), close = common::cp850("»");

    const std::vector<std::string> pvw = lines_of(read_bytes(dir / "GRUPsyst.pvw"));
    ASSERT_GT(pvw.size(), 5u);
    EXPECT_EQ(pvw[0], "POSTVIEW 200");
    EXPECT_EQ(pvw[4], "           8");  // 5 nodes, 2 groups, 1 beam of no group
    EXPECT_EQ(pvw.back(), "           5");
    std::int32_t groups = 0, beams = 0;
    for (const std::string& line : pvw) {
        if (line == open + "TIKO2DBeamFreeGroup" + close || line == open + "TIKO2DBeamGroup" + close) ++groups;
        if (line == open + "TIKO2DBeam" + close) ++beams;
    }
    EXPECT_EQ(groups, 2);
    EXPECT_EQ(beams, 4);

    // Every beam is one segment of step 1: 11 points each.
    const std::int32_t P = 44, N = 5;
    const std::vector<unsigned char> xtr = read_bytes(dir / "GRUPsyst.xtr");
    ASSERT_EQ(xtr.size(), static_cast<std::size_t>(24 + 8 * P + 24 * N));
    EXPECT_EQ(int_at(xtr, 0), 6);
    EXPECT_EQ(int_at(xtr, 4), P);
    EXPECT_EQ(int_at(xtr, 8), N);
    // The loose group walks beam 3 first.
    EXPECT_EQ(int_at(xtr, 16), -3);

    EXPECT_EQ(read_bytes(dir / "GRUPbem.xtr").size(), static_cast<std::size_t>(400 * P));
    const std::vector<unsigned char> last = read_bytes(dir / "GRUPlast.xtr");
    ASSERT_EQ(last.size(), 24u);
    EXPECT_EQ(int_at(last, 8), P);
    EXPECT_EQ(int_at(last, 20), 424);
    const std::vector<unsigned char> klkm = read_bytes(dir / "GRUPklkm.xtr");
    ASSERT_EQ(klkm.size(), 24u);
    EXPECT_EQ(int_at(klkm, 8), N);
}

TEST(ExtractsProgram, ModeMinus22WritesTheSystemFilesInItsFirstPassOnly) {
    ScratchDir dir;
    ASSERT_EQ(run_calc(dir, "-22", "trace.txt"), 0) << testsupport::read_text(dir / "err.txt");
    const std::string trace = testsupport::read_text(dir / "trace.txt");
    const std::size_t second = trace.find("pass 2");
    ASSERT_NE(second, std::string::npos) << trace;
    const std::size_t first_write = trace.find("syspvw");
    ASSERT_NE(first_write, std::string::npos) << trace;
    EXPECT_LT(first_write, second);
    EXPECT_EQ(trace.find("syspvw", first_write + 1), std::string::npos) << trace;
    EXPECT_EQ(trace.find("bemdat", second), std::string::npos) << trace;
    // Mode -22 divides every beam into four segments of step 2 (d = 0.25 * 15): 24 points per beam.
    EXPECT_EQ(int_at(read_bytes(dir / "GRUPsyst.xtr"), 4), 96);
    EXPECT_EQ(read_bytes(dir / "GRUPbem.xtr").size(), 400u * 96);
}

}  // namespace
