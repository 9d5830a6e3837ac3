// The result tables that scripts/run-example.sh prints for the example portal: the support
// reactions balance the loads, the member end forces the girder's snow, and a short extract is
// refused with its name.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::read_text;

struct Row {
    int number = 0;
    std::string end;  // "start" or "end" for member end forces
    double a = 0, b = 0, c = 0;
};

// Rows of each table of each load case: key "<load case>/<table heading>".
using Tables = std::map<std::string, std::vector<Row>>;

Tables parse(const std::string& text) {
    Tables tables;
    std::istringstream in(text);
    std::string line, load_case, table;
    while (std::getline(in, line)) {
        if (line.rfind("Load case ", 0) == 0) {
            // "Load case 2: Schnee": the number is the key.
            load_case = line.substr(10, line.find(':') - 10);
        } else if (!line.empty() && line[0] != ' ') {
            table = load_case + "/" + line;
            std::getline(in, line);  // the column headings
        } else if (!line.empty()) {
            std::istringstream fields(line);
            Row r;
            fields >> r.number;
            if (table.find("end forces") != std::string::npos) fields >> r.end;
            fields >> r.a >> r.b >> r.c;
            tables[table].push_back(r);
        }
    }
    return tables;
}

struct PortalTables {
    testsupport::ScratchDir dir;
    int calc_exit = -1, tables_exit = -1;
    std::string out;

    PortalTables() {
        fs::copy(fs::path(PLANEFRAME_SOURCE_DIR) / "examples/portal", dir.path(),
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        calc_exit = testsupport::run_command("RAZIZIV='" + (testsupport::fixtures_dir() / "radede").string() +
                                                 "' '" PLANEFRAME_CALC_EXE "' PORT > calc.out 2>&1",
                                             dir.path());
    }
    void run_tables() {
        tables_exit =
            testsupport::run_command("'" PLANEFRAME_RESULT_TABLES_EXE "' . PORT > tables.out 2>&1", dir.path());
        out = read_text(dir / "tables.out");
    }
};

double sum(const std::vector<Row>& rows, double Row::*column) {
    double s = 0;
    for (const Row& r : rows) s += r.*column;
    return s;
}

TEST(ResultTables, ThePortalsReactionsBalanceItsLoadsAndItsGirderCarriesTheSnow) {
    PortalTables run;
    ASSERT_EQ(run.calc_exit, 0) << read_text(run.dir / "calc.out");
    run.run_tables();
    ASSERT_EQ(run.tables_exit, 0) << run.out;
    const Tables t = parse(run.out);
    // Vertical loads (z downwards, reactions upwards negative): load case 1 the self weight of
    // the two columns (A = 512 cm², 5 kN/m³, 4 m) and the IPE 300 girder (53.8 cm², 78.5 kN/m³,
    // 6 m); load case 2 snow of 5 kN/m on the 6 m girder.
    struct Case {
        const char* load_case;
        double weight;
    } cases[] = {{"1", 2 * 0.0512 * 5.0 * 4.0 + 0.00538 * 78.5 * 6.0}, {"2", 5.0 * 6.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("load case ") + c.load_case);
        const auto& reactions = t.at(std::string(c.load_case) + "/Support reactions");
        ASSERT_EQ(reactions.size(), 2u);
        EXPECT_EQ(reactions[0].number, 1);
        EXPECT_EQ(reactions[1].number, 4);
        EXPECT_NEAR(sum(reactions, &Row::b), -c.weight, 1e-4);
        EXPECT_NEAR(sum(reactions, &Row::a), 0.0, 1e-4);
        EXPECT_NEAR(reactions[1].c, 0.0, 1e-9);  // node 4 turns freely
        const auto& nodes = t.at(std::string(c.load_case) + "/Node displacements");
        ASSERT_EQ(nodes.size(), 4u);
        for (const Row& fixed : {nodes[0], nodes[3]}) {
            EXPECT_EQ(fixed.a, 0.0);
            EXPECT_EQ(fixed.b, 0.0);
        }
        const auto& ends = t.at(std::string(c.load_case) + "/Member end forces");
        ASSERT_EQ(ends.size(), 6u);
        // Beam 1 stands on node 1: its normal force at the base is node 1's vertical reaction.
        EXPECT_EQ(ends[0].number, 1);
        EXPECT_EQ(ends[0].end, "start");
        EXPECT_NEAR(ends[0].a, reactions[0].b, 1e-9);
    }
    // The girder (beam 2): its shear drops by the 30 kN of snow along it.
    const auto& girder = t.at("2/Member end forces");
    EXPECT_EQ(girder[2].number, 2);
    EXPECT_NEAR(girder[2].b - girder[3].b, 30.0, 1e-4);
    for (const char* heading : {"u_x [mm]", "phi [mrad]", "R_z [kN]", "M [kNm]", "N [kN]"})
        EXPECT_NE(run.out.find(heading), std::string::npos) << heading;
}

TEST(ResultTables, AShortNodeExtractIsRefusedWithItsName) {
    PortalTables run;
    ASSERT_EQ(run.calc_exit, 0) << read_text(run.dir / "calc.out");
    fs::resize_file(run.dir / "PORTklst.xtr", fs::file_size(run.dir / "PORTklst.xtr") - 8);
    run.run_tables();
    EXPECT_EQ(run.tables_exit, 1);
    EXPECT_NE(run.out.find("PORTklst.xtr: size does not match its 2 blocks"), std::string::npos) << run.out;
}

}  // namespace
