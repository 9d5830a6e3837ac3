// A whole calc run of the example with a concrete check: the detailed run gives the beam points
// of its postview files the same forces as the same definitions give a results-only check, and
// after the node blocks the scratch file temp.xtr is left empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/calc/checks/postview_records.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::read_text;
using testsupport::ScratchDir;
using testsupport::write_text;

// The example's input with one check of `kind` in place of its empty check chapter.
std::string portal_with_check(const std::string& kind) {
    std::string text = read_text(fs::path(PLANEFRAME_SOURCE_DIR) / "examples/portal/PORT.EIN");
    const std::string chapter = "#NACHWEISE\n 0 /\n";
    const auto at = text.find(chapter);
    EXPECT_NE(at, std::string::npos);
    const std::string check = " 1\n " + kind +
                              " 1 1 0 'Nachweis' /\n 1.0 /\n 0 /\n"
                              "  1 1 2 'X1' /\n   1 1.0 1.0 1.35 1.0 /\n   2 1.0 0.7 1.5 0.0 /\n"
                              "  2 1 2 'K1' /\n   1 1.0 1.35 /\n   2 0.7 1.5 /\n"
                              " 0 /\n";
    return text.replace(at, chapter.size(), "#NACHWEISE\n" + check);
}

void run_example(const ScratchDir& dir, const std::string& kind) {
    write_text(dir / "PORT.EIN", portal_with_check(kind));
    fs::copy_file(fs::path(PLANEFRAME_SOURCE_DIR) / "examples/portal/PORTQUER.EIN", dir / "PORTQUER.EIN");
    const std::string command = "RAZIZIV='" + (testsupport::fixtures_dir() / "radede").string() +
                                "' '" PLANEFRAME_CALC_EXE "' PORT > out.txt 2>&1";
    ASSERT_EQ(testsupport::run_command(command, dir.path()), 0) << read_text(dir / "out.txt");
}

// The number of beam points: word 1 of the system extract; their records come first.
std::size_t beam_points(const fs::path& syst) {
    std::ifstream in(syst, std::ios::binary);
    unsigned char b[8] = {};
    in.read(reinterpret_cast<char*>(b), 8);
    return b[4] | b[5] << 8 | b[6] << 16 | static_cast<std::size_t>(b[7]) << 24;
}

TEST(DetailedRunProgram, AConcreteCheckWritesTheForcesOfTheResultsOnlyCheck) {
    ScratchDir results, concrete;
    run_example(results, "999");
    run_example(concrete, "1");
    for (const char* name : {"PORTX000.PVW", "PORTN000.PVW", "PORTT000.PVW"}) {
        SCOPED_TRACE(name);
        const auto forces = testsupport::postview_item_records(read_text(results / name));
        const auto checked = testsupport::postview_item_records(read_text(concrete / name));
        ASSERT_FALSE(forces.empty());
        ASSERT_EQ(checked.size(), forces.size());
        const std::size_t points = beam_points(concrete / "PORTsyst.xtr");
        ASSERT_GT(points, 0u);
        ASSERT_LE(points, forces.size());
        for (std::size_t i = 0; i < points; ++i) {
            ASSERT_GT(checked[i].size(), forces[i].size()) << i;  // the check values follow the forces
            EXPECT_EQ(std::vector<std::string>(checked[i].begin(), checked[i].begin() + forces[i].size()), forces[i])
                << "item " << i;
        }
    }
    ASSERT_TRUE(fs::exists(concrete / "PORTtemp.xtr"));
    EXPECT_EQ(fs::file_size(concrete / "PORTtemp.xtr"), 0u);  // the node blocks remade it last
    EXPECT_FALSE(fs::exists(results / "PORTtemp.xtr"));
}

}  // namespace
