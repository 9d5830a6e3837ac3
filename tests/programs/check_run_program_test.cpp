// The design checks at the end of a calc run: a fatal message of theirs ends the run with exit
// code 1 and their own message files, a clean run leaves none (also none of an earlier run).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/input/calculation_input.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::read_text;
using testsupport::ScratchDir;
using testsupport::write_text;

calcinput::CalculationInput model() {
    calcinput::CalculationInput in;
    constexpr double fixed = calcinput::kFixed;
    in.nodes = {{1, 0.0, 0.0, {fixed, fixed, fixed}}, {2, 3.0, 0.0, {}}};
    calcinput::Beam beam;
    beam.number = 1, beam.start = 1, beam.end = 2;
    in.beams = {beam};
    in.actions = {{1, 0, 0, 6, "G"}};
    in.load_cases = {{1, 0, 1, 0, "G"}};
    in.loads = {{calcinput::LoadBlock::node, 1, 2, {0.0, 5.0, 0.0}}};
    in.checks = " 1\n 999 0 1 1 'N' /\n 1.0 /\n 0 /\n 1 0 1 'K' /\n 1 1.35 1.0 /\n 1 /\n 0 /\n";
    return in;
}

int run_calc(const ScratchDir& dir) {
    const std::string command = "RAZIZIV='" + (testsupport::fixtures_dir() / "radede").string() +
                                "' '" PLANEFRAME_CALC_EXE "' CHKP > out.txt 2> err.txt";
    return testsupport::run_command(command, dir.path());
}

TEST(CheckRunProgram, MissingUserSectionsEndTheRunWithTheChecksOwnStatus) {
    ScratchDir dir;
    write_text(dir / "CHKP.EIN", calcinput::calculation_input_text(model()));
    EXPECT_EQ(run_calc(dir), 1);
    EXPECT_EQ(read_text(dir / "CHKPnw.erf"), "\n#TX\nFehler beim Lesen der Querschnittsdatei !!!\n");
    EXPECT_EQ(read_text(dir / "CHKPnw.rti"), "STAT 3\n");
    // The run frame's status is not closed: it still holds the failed run it was given at the start.
    EXPECT_EQ(read_text(dir / "CHKP.RTI").rfind("STAT 3\n", 0), 0u);
    EXPECT_EQ(read_text(dir / "err.txt"), "");
}

TEST(CheckRunProgram, ACleanRunLeavesNoMessageFileAlsoWhenAnEarlierRunLeftBoth) {
    ScratchDir dir;
    write_text(dir / "CHKP.EIN", calcinput::calculation_input_text(model()));
    calcinput::write_user_sections(dir.path(), "CHKP");  // written in upper case
    write_text(dir / "CHKPnw.erf", "\n#TX\nFehler beim Lesen der Querschnittsdatei !!!\n");
    write_text(dir / "CHKPnw.rti", "STAT 3\n");
    EXPECT_EQ(run_calc(dir), 0) << read_text(dir / "err.txt");
    EXPECT_FALSE(fs::exists(dir / "CHKPnw.erf"));
    EXPECT_FALSE(fs::exists(dir / "CHKPnw.rti"));
    EXPECT_EQ(read_text(dir / "CHKP.RTI").rfind("STAT 1\n", 0), 0u);
}

}  // namespace
