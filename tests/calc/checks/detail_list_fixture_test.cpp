// A whole calculation with design checks and detail points: the detail print list NWLB.OLI as
// the run leaves it, against its golden file and read as plain text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/calc/checks/print_list_reader.h"
#include "tests/support/golden.h"
#include "tests/support/input/calculation_input.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::read_text;

constexpr const char* kDetailId = "DETL";

// Two checks of results only, each with two extremisations and one load collective over both
// beams.
constexpr const char* kTwoChecks =
    " 1\n 999 2 1 2 'Ergebnisse A' /\n 1.0 /\n 0 /\n"
    "  1 1 1 'EX1' /\n   1 1.35 1.0 1.0 1.0 /\n"
    "  2 1 1 'EX2' /\n   1 1.0 1.0 1.0 1.0 /\n"
    "  3 0 1 'LK3' /\n   1 1.35 1.0 /\n"
    "  1 /\n  2 /\n"
    " 2\n 999 2 1 2 'Ergebnisse B' /\n 1.0 /\n 0 /\n"
    "  4 1 1 'EX4' /\n   1 1.5 1.0 1.0 1.0 /\n"
    "  5 1 1 'EX5' /\n   1 0.9 1.0 1.0 1.0 /\n"
    "  6 0 1 'LK6' /\n   1 1.0 1.0 /\n"
    "  1 /\n  2 /\n"
    " 0 /\n";

// A cantilever of two beams with its end load; detail beam points on beam 2 and at the start of
// beam 1 (the extract numbers them in point order), detail node 2.
calcinput::CalculationInput model() {
    calcinput::CalculationInput in;
    in.mode = 0;
    constexpr double fixed = calcinput::kFixed;
    in.nodes = {{1, 0.0, 0.0, {fixed, fixed, fixed}}, {2, 2.0, 0.0, {}}, {3, 4.0, 0.0, {}}};
    calcinput::Beam b1, b2;
    b1.number = 1, b1.start = 1, b1.end = 2;
    b2.number = 2, b2.start = 2, b2.end = 3;
    in.beams = {b1, b2};
    in.actions = {{1, 0, 0, 6, "Eigengewicht"}};
    in.load_cases = {{1, 0, 1, 0, "G"}};
    in.loads = {{calcinput::LoadBlock::node, 1, 3, {0.0, 10.0, 0.0}}};
    in.special_nodes = {2};
    in.special_points = {{2, 1.0}, {1, 0.0}};
    in.checks = kTwoChecks;
    return in;
}

struct CalcRun {
    testsupport::ScratchDir dir;
    std::string output;
    explicit CalcRun(const calcinput::CalculationInput& input = model()) {
        testsupport::write_text(dir / (std::string(kDetailId) + ".EIN"), calcinput::calculation_input_text(input));
        calcinput::write_user_sections(dir.path(), kDetailId);
        const std::string command = "RAZIZIV='" + (testsupport::fixtures_dir() / "radede").string() +
                                    "' '" PLANEFRAME_CALC_EXE "' " + kDetailId + " > out.txt 2>&1";
        EXPECT_EQ(testsupport::run_command(command, dir.path()), 0) << read_text(dir / "out.txt");
    }
    fs::path file(const std::string& name) const { return dir / (std::string(kDetailId) + name); }
};

std::size_t position_of(const std::vector<std::string>& lines, const std::string& line, std::size_t from = 0) {
    const auto it =
        std::find(lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())), lines.end(), line);
    return static_cast<std::size_t>(it - lines.begin());
}

TEST(DetailListFixture, TheListHoldsEveryDetailPointInDetailOrderWithTheTablesOfEachCheck) {
    const CalcRun run;
    ASSERT_TRUE(fs::exists(run.file("NWLB.OLI")));
    EXPECT_FALSE(fs::exists(run.file("NWDP.TMP")));
    EXPECT_FALSE(fs::exists(run.file("NWND.TMP")));
    const std::string bytes = read_text(run.file("NWLB.OLI"));
    testsupport::expect_golden("checks/detail_list/GOLDNWLB.OLI", bytes);

    const testsupport::PlainList list = testsupport::read_print_list(bytes);
    ASSERT_EQ(list.error, "");
    ASSERT_EQ(list.contents.size(), 3u);
    EXPECT_EQ(list.contents[0], " Detailnachweispunkt 1:  Stab 1 bei s = 0.00 m");
    EXPECT_EQ(list.contents[1], " Detailnachweispunkt 2:  Stab 2 bei s = 1.00 m");
    EXPECT_EQ(list.contents[2].rfind(" Detailnachweisknoten 2", 0), 0u);

    // Point 1: its own tables, then per check the heading and the two combination tables.
    const std::vector<std::string>& l = list.lines;
    const std::size_t section = position_of(l, " Querschnittsbeschreibung");
    const std::size_t load_cases = position_of(l, " Lastfallergebnisse", section);
    const std::size_t first = position_of(l, " Nachweis 1:  Ergebnisse A", load_cases);
    const std::size_t results = position_of(l, " Ergebnisse der Lastkombinationen", first);
    const std::size_t totals = position_of(l, "  Extremierung der Lastkombinationen", results);
    const std::size_t combination = position_of(l, " Nachweis der Lastkombinationen", totals);
    const std::size_t second = position_of(l, " Nachweis 2:  Ergebnisse B", combination);
    const std::size_t point2 = position_of(l, list.contents[1]);
    EXPECT_LT(section, load_cases);
    EXPECT_LT(load_cases, first);
    EXPECT_LT(first, results);
    EXPECT_LT(results, totals);
    EXPECT_LT(totals, combination);
    EXPECT_LT(combination, second);
    EXPECT_LT(second, point2);
    // One row per combination row (2 x 8 per extremisation, one per collective) and a min/max
    // pair per component in the totals.
    const auto results_table =
        std::find_if(list.tables.begin(), list.tables.end(), [](const testsupport::ListTable& t) {
            return !t.titles.empty() && t.titles[0] == " Ergebnisse der Lastkombinationen";
        });
    ASSERT_NE(results_table, list.tables.end());
    const auto count_rows = [&](const char* prefix) {
        return std::count_if(results_table->rows.begin(), results_table->rows.end(),
                             [prefix](const std::string& r) { return r.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(count_rows("  Total"), 14);
    EXPECT_EQ(count_rows("  LK  3"), 1);
    EXPECT_EQ(list.flags, (std::vector<int>{256, 0, 256, 0, 256, 0, 256, 0}));
}

// The second-order pass alone has no load-case results: the detail list shows the load
// collective's rows without a load-case table, and the run ends without a message. The
// cantilever carries no normal force: at the support the collective's shear force is
// 1.35 x 10 kN and its moment that times 4 m = 54 kNm (the second-order pass of this soft
// cantilever, 18 cm of tip deflection, gives 0.3 % less).
TEST(DetailListFixture, AnIterativeOnlyPassListsTheCollectivesWithoutLoadCaseTables) {
    calcinput::CalculationInput in = model();
    in.mode = 20;
    in.checks =
        " 1\n 999 0 1 2 'Ergebnisse' /\n 1.0 /\n 0 /\n"
        "  3 0 1 'LK3' /\n   1 1.35 1.0 /\n"
        "  1 /\n  2 /\n"
        " 0 /\n";
    const CalcRun run(in);
    EXPECT_FALSE(fs::exists(run.file("nw.erf")));
    const testsupport::PlainList list = testsupport::read_print_list(read_text(run.file("NWLB.OLI")));
    ASSERT_EQ(list.error, "");
    ASSERT_EQ(list.contents.size(), 3u);
    EXPECT_EQ(position_of(list.lines, " Lastfallergebnisse"), list.lines.size());
    std::vector<std::string> rows;
    for (const testsupport::ListTable& t : list.tables)
        if (!t.titles.empty() && t.titles.back() == " Ergebnisse der Lastkombinationen")
            for (const std::string& r : t.rows)
                if (r.rfind("  LK  3", 0) == 0) rows.push_back(r);
    ASSERT_EQ(rows.size(), 3u);  // both points and the node
    // Point 1 lies at the support: its moment is the sixth value of the row.
    std::istringstream values(rows[0].substr(7));
    double v[7] = {};
    for (double& x : v) values >> x;
    EXPECT_NEAR(v[4], 13.5, 0.015) << rows[0];
    EXPECT_NEAR(std::fabs(v[5]), 54.0, 0.2) << rows[0];
}

}  // namespace
