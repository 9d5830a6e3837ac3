// The postview files that whole calc runs leave: the files of a check of the example component,
// their removal once the check is gone, and the same bytes whatever the block size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/support/input/calculation_input.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::read_text;
using testsupport::ScratchDir;
using testsupport::write_text;

// Builds one shell command: the `environment` assignments come first so they apply to this run
// only, then RAZIZIV is set to the fixtures' radede path, then the calc executable with `id`. Both
// output streams go to out.txt in `dir`, which the tests print when the run does not return 0.
int run_calc(const fs::path& dir, const std::string& id, const std::string& environment = "") {
    const std::string command = environment + " RAZIZIV='" + (testsupport::fixtures_dir() / "radede").string() +
                                "' '" PLANEFRAME_CALC_EXE "' " + id + " > out.txt 2>&1";
    return testsupport::run_command(command, dir);
}

// Collects only the direct entries of `dir` whose names start with "PORT" and end with ".PVW",
// case-sensitively. A set keeps them ordered so they compare with a literal set. The length test
// keeps `substr` in range.
std::set<std::string> postview_files(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.size() > 4 && name.substr(name.size() - 4) == ".PVW" && name.rfind("PORT", 0) == 0) names.insert(name);
    }
    return names;
}

// The example's input with `checks` in place of its empty check chapter.
std::string portal_with(const std::string& checks) {
    // The replacement only happens when the input holds the empty chapter exactly as written here,
    // with its single space and line breaks.
    std::string text = read_text(fs::path(PLANEFRAME_SOURCE_DIR) / "examples/portal/PORT.EIN");
    const std::string chapter = "#NACHWEISE\n 0 /\n";
    const auto at = text.find(chapter);
    // EXPECT rather than ASSERT because the helper returns a value. When the chapter is missing,
    // `replace` at npos throws std::out_of_range, and gtest reports that as a failure of the test.
    EXPECT_NE(at, std::string::npos);
    return text.replace(at, chapter.size(), "#NACHWEISE\n" + checks);
}

// One results-only check with one extremisation of both actions of the example.
constexpr const char* kResultsCheck =
    " 1\n 999 1 0 0 'Ergebnisse' /\n 1.0 /\n 0 /\n"
    "  1 1 2 'Extremierung' /\n   1 1.0 1.0 1.35 1.0 /\n   2 1.0 0.7 1.5 0.0 /\n"
    " 0 /\n";

// The second run happens in the same directory, so the files the first run left are still there
// when it starts. The test then expects that none of them remain.
TEST(PostviewRun, AResultsCheckOfTheExampleLeavesItsFilesAndARerunWithoutItRemovesThem) {
    ScratchDir dir;
    write_text(dir / "PORT.EIN", portal_with(kResultsCheck));
    calcinput::write_user_sections(dir.path(), "PORT");
    // ASSERT stops the test before any output file is read, and the calc's output is printed as
    // the failure message.
    ASSERT_EQ(run_calc(dir.path(), "PORT"), 0) << read_text(dir / "out.txt");
    EXPECT_EQ(postview_files(dir.path()),
              (std::set<std::string>{"PORTA000.PVW", "PORTBEMS.PVW", "PORTT000.PVW", "PORTX000.PVW"}));
    EXPECT_EQ(read_text(dir / "PORTA000.PVW"),
              "POSTVIEW 200\n0\n1 \xAENachweis 1\xAF \xAE"
              "Ergebnisse\xAF\n"
              "1\n7 \xAE"
              "Extremierung\xAF\n0 \xAEPORTX000.PVW\xAF\n-1\n"
              "1\n15 \xAEZusammenfassung Nachweis\xAF\n0 \xAEPORTT000.PVW\xAF\n-1\n-1\n");
    // `rfind(prefix, 0) == 0` tests only the start of the file, so its value lines are left
    // unchecked.
    EXPECT_EQ(read_text(dir / "PORTX000.PVW")
                  .rfind("POSTVIEW 200\n\xAE"
                         "1\xAF\n\xAE"
                         "Extremierung\xAF\n\xAE \xAF\n 1 0\n",
                         0),
              0u);
    EXPECT_EQ(read_text(dir / "PORTBEMS.PVW")
                  .rfind("POSTVIEW 200\n\xAE"
                         "0\xAF\n\xAEZusammenfassung\xAF\n\xAE \xAF\n 1 0\n",
                         0),
              0u);
    EXPECT_FALSE(fs::exists(dir / "PORTnw.erf"));

    // " 0 /\n" is the same empty chapter that `portal_with` replaces, so this input is the example
    // without checks.
    write_text(dir / "PORT.EIN", portal_with(" 0 /\n"));
    ASSERT_EQ(run_calc(dir.path(), "PORT"), 0) << read_text(dir / "out.txt");
    EXPECT_TRUE(postview_files(dir.path()).empty());
}

// A chain of 29 beams (30 nodes) fixed at the first node and held vertically at every third,
// with a permanent and a variable action, and two results-only checks.
calcinput::CalculationInput chain() {
    calcinput::CalculationInput in;
    in.mode = 0;
    constexpr double fixed = calcinput::kFixed;
    for (int n = 1; n <= 30; ++n) {
        // Node n lies at x = 2(n-1), so the chain spans 0 to 58. Node 1 is not a multiple of 3, so
        // the next line never overrides its full fixing.
        calcinput::Node node{n, 2.0 * (n - 1), 0.0, {}};
        if (n == 1) node.support = {fixed, fixed, fixed};
        if (n % 3 == 0) node.support = {0.0, fixed, 0.0};
        in.nodes.push_back(node);
    }
    for (int b = 1; b <= 29; ++b) {
        calcinput::Beam beam;
        beam.number = b, beam.start = b, beam.end = b + 1;
        in.beams.push_back(beam);
    }
    in.actions = {{1, 0, 0, 6, "Eigengewicht"}, {2, 1, 0, 6, "Verkehr"}};
    in.load_cases = {{1, 0, 1, 0, "G"}, {2, 0, 2, 1, "Q1"}, {3, 1, 2, 1, "Q2"}, {4, 1, 2, 1, "Q3"}};
    // Supported nodes get no loads. Every other node gets 10 in case 1, plus a variable load in
    // case 2 + n%3, which is 3 or 4 because n%3 is never 0 here. For example, node 2 gets case 4
    // with {1, -10, 0}. Node 4 gets case 3 with a vertical part of 0, because 4%4 is 0. This loop
    // gives case 2 no node loads.
    for (int n = 2; n <= 30; ++n) {
        if (n % 3 == 0) continue;
        in.loads.push_back({calcinput::LoadBlock::node, 1, n, {0.0, 10.0, 0.0}});
        in.loads.push_back({calcinput::LoadBlock::node, 2 + n % 3, n, {1.0, -5.0 * (n % 4), 0.0}});
    }
    in.checks =
        " 1\n 999 1 1 0 'Erster' /\n 1.0 /\n 0 /\n"
        "  1 1 2 'X1' /\n   1 1.0 1.0 1.35 1.0 /\n   2 1.0 0.7 1.5 0.0 /\n"
        "  2 1 2 'K1' /\n   1 1.0 1.35 /\n   2 0.7 1.5 /\n"
        " 2\n 999 1 1 0 'Zweiter' /\n 1.0 /\n 0 /\n"
        "  3 0 3 'X2' /\n   1 1.0 1.0 1.0 1.0 /\n   3 1.0 0.5 1.5 0.0 /\n   4 1.0 0.5 1.5 0.0 /\n"
        "  4 0 2 'K2' /\n   1 1.0 1.0 /\n   4 1.0 1.5 /\n"
        " 0 /\n";
    return in;
}

// Reads the 4-byte little-endian signed integer at byte offset 4*word. Bytes 96 00 00 00 give 150.
// The last byte is widened to uint32 before the shift by 24, so a high byte does not shift into
// the sign of an int. A short read leaves the zeroed bytes.
std::int32_t word_at(const fs::path& file, int word) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[4] = {};
    in.seekg(4 * word);
    in.read(reinterpret_cast<char*>(b), 4);
    return static_cast<std::int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24);
}

// The value of "count <name> <value>" in a phase trace, -1 without that line.
long trace_count(const fs::path& trace, const std::string& name) {
    // Reads the first two words of each line. When they do not match, `getline` drops the rest of
    // the line, with `kind` used as scratch. If a matching line has no number after it, the failed
    // read ends the loop and -1 is returned.
    std::ifstream in(trace);
    std::string kind, key;
    long value = 0;
    while (in >> kind >> key) {
        if (kind == "count" && key == name && in >> value) return value;
        std::getline(in, kind);
    }
    return -1;
}

// Both directories get the same input. Only the environment differs: VEMOMEM=1 forces the check to
// split its points into several blocks.
TEST(PostviewRun, TheFilesAreTheSameWhateverTheNumberOfPointBlocks) {
    ScratchDir whole, blocks;
    for (const ScratchDir* d : {&whole, &blocks}) {
        write_text(*d / "PORT.EIN", calcinput::calculation_input_text(chain()));
        calcinput::write_user_sections(d->path(), "PORT");
    }
    ASSERT_EQ(run_calc(whole.path(), "PORT", "PLANEFRAME_PHASE_TRACE=trace.txt"), 0) << read_text(whole / "out.txt");
    // 1 MB holds the values of about 48 beam points per block.
    ASSERT_EQ(run_calc(blocks.path(), "PORT", "PLANEFRAME_PHASE_TRACE=trace.txt VEMOMEM=1"), 0)
        << read_text(blocks / "out.txt");
    // Word 1 of PORTsyst.xtr is taken as the number of beam points. With 150 points, points/48 is
    // 3 by integer division, so the small-memory run must use at least three point blocks. The
    // node blocks stay at one in both runs.
    const std::int32_t points = word_at(whole / "PORTsyst.xtr", 1);
    EXPECT_GE(points, 150);
    EXPECT_EQ(trace_count(whole / "trace.txt", "check_point_blocks"), 1);
    EXPECT_GE(trace_count(blocks / "trace.txt", "check_point_blocks"), points / 48);
    EXPECT_EQ(trace_count(blocks / "trace.txt", "check_node_blocks"), 1);
    const auto names = postview_files(whole.path());
    // Each of the two checks gets its own A, N, T and X file, numbered 000 and 001, next to a
    // single PORTBEMS.PVW.
    EXPECT_EQ(names,
              (std::set<std::string>{"PORTA000.PVW", "PORTA001.PVW", "PORTBEMS.PVW", "PORTN000.PVW", "PORTN001.PVW",
                                     "PORTT000.PVW", "PORTT001.PVW", "PORTX000.PVW", "PORTX001.PVW"}));
    EXPECT_EQ(postview_files(blocks.path()), names);
    for (const std::string& name : names) {
        // Names the file in any mismatch message below.
        SCOPED_TRACE(name);
        EXPECT_EQ(read_text(whole / name), read_text(blocks / name));
    }
    EXPECT_FALSE(fs::exists(whole / "PORTnw.erf"));
}

}  // namespace
