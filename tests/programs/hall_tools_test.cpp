// The tools of a run on the steel hall example (a gable frame made with the editor: second order,
// mode 20, HEB 200 columns, IPE 300 rafters, the steel stress check over the 12 load collectives
// the editor generated after DIN 18800), run by calc as README says: the tables of its load
// collectives and buckling set, a collective drawn from the extracts, the utilisations of the
// check against a hand calculation, and the readers refusing damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/entry.h"
#include "tests/support/scratch_dir.h"
#include "tests/tools/check_postview.h"
#include "tests/tools/extract_file.h"
#include "tests/tools/postview_file.h"

namespace {

namespace fs = std::filesystem;
using testsupport::read_text;

// The example's run, made once per test program: calc as README's "Running calc" starts it.
const fs::path& hall_run() {
    static testsupport::ScratchDir dir;
    static bool made = false;
    if (!made) {
        made = true;
        fs::copy(fs::path(PLANEFRAME_SOURCE_DIR) / "examples/hall", dir.path(),
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        const std::string radede = (testsupport::fixtures_dir() / "radede").string();
        EXPECT_EQ(testsupport::run_command("RAZIZIV='" + radede + "' DATA='" + radede +
                                               "/DATA' '" PLANEFRAME_CALC_EXE "' HALL > calc.out 2>&1",
                                           dir.path()),
                  0)
            << read_text(dir / "calc.out");
    }
    return dir.path();
}

// A tool run in the run's folder: its exit code and what it printed (UTF-8).
struct ToolRun {
    int exit_code = -1;
    std::string out;
};
ToolRun run_tool(const std::string& exe, const std::string& arguments) {
    ToolRun r;
    r.exit_code = testsupport::run_command("'" + exe + "' " + arguments + " > tool.out 2>&1", hall_run());
    r.out = read_text(hall_run() / "tool.out");
    return r;
}

// The rows of the support reactions of every heading of result_tables: heading -> (sum R_x,
// sum R_z).
std::map<std::string, std::pair<double, double>> reaction_sums(const std::string& text) {
    std::map<std::string, std::pair<double, double>> sums;
    std::istringstream in(text);
    std::string line, heading, table;
    while (std::getline(in, line)) {
        if (line.starts_with("Load ") || line.starts_with("Buckling ")) {
            heading = line;
        } else if (!line.empty() && line[0] != ' ') {
            table = line;
            std::getline(in, line);  // the column headings
        } else if (table == "Support reactions" && !line.empty()) {
            std::istringstream fields(line);
            int node = 0;
            double rx = 0, rz = 0;
            fields >> node >> rx >> rz;
            sums[heading].first += rx;
            sums[heading].second += rz;
        }
    }
    return sums;
}

TEST(HallTools, TheTablesHeadEveryCollectiveAndTheBucklingSetAndTheirReactionsBalanceTheLoads) {
    const ToolRun tables = run_tool(PLANEFRAME_RESULT_TABLES_EXE, ". HALL");
    ASSERT_EQ(tables.exit_code, 0) << tables.out;
    // The buckling set of the imperfection (load case 1 in the 101st set): its factor from the
    // title of its picture, then its mode shape alone.
    EXPECT_NE(tables.out.find("Buckling set 101: factor 52.57 (Knicklast 52.57*N (LF101))\n"
                              "Mode shape (node displacements)\n"),
              std::string::npos)
        << tables.out;
    for (int k = 1; k <= 12; ++k) {
        const std::string heading =
            "Load collective " + std::to_string(k) + ": Auto " + std::to_string(k) + (k <= 8 ? " (HK)" : " (NK)");
        EXPECT_NE(tables.out.find("\n" + heading + "\n"), std::string::npos) << heading;
    }
    // The loads: 5 kN/m along both rafters (2 x 6.185 m: 6 m across, 1.5 m up) and 10 kN of wind
    // at node 2 in x. Collective 1 is 1.0 G, 2 is 1.35 G, 9 is 1.0 G + 1.5 W, 12 is 1.35 G +
    // 1.5 W with the imperfection; the iteration keeps the frame in balance in its deformed
    // state, so the reactions still carry the loads.
    const double g = 5.0 * 2.0 * std::hypot(6.0, 1.5);
    const auto sums = reaction_sums(tables.out);
    const struct {
        const char* heading;
        double rx, rz;
    } expected[] = {{"Load collective 1: Auto 1 (HK)", 0.0, -g},
                    {"Load collective 2: Auto 2 (HK)", 0.0, -1.35 * g},
                    {"Load collective 9: Auto 9 (NK)", -15.0, -g},
                    {"Load collective 12: Auto 12 (NK)", -15.0, -1.35 * g}};
    for (const auto& e : expected) {
        ASSERT_TRUE(sums.contains(e.heading)) << e.heading;
        EXPECT_NEAR(sums.at(e.heading).first, e.rx, 1e-3) << e.heading;
        EXPECT_NEAR(sums.at(e.heading).second, e.rz, 1e-3) << e.heading;
    }
}

TEST(HallTools, ACollectiveIsDrawnFromTheExtractsAndAnUnknownOneIsRefused) {
    const fs::path png = hall_run() / "collective-12.png";
    const ToolRun drawn = run_tool(PLANEFRAME_RESULT_PICTURE_EXE, "HALLsyst.pvw HALLlkom.xtr 12 collective-12.png");
    ASSERT_EQ(drawn.exit_code, 0) << drawn.out;
    EXPECT_GT(fs::file_size(png), 1000u);
    const ToolRun unknown = run_tool(PLANEFRAME_RESULT_PICTURE_EXE, "HALLsyst.pvw HALLlkom.xtr 13 collective-13.png");
    EXPECT_EQ(unknown.exit_code, 1);
    EXPECT_EQ(unknown.out, "result_picture: HALLlkom.xtr: no block 13\n");
    EXPECT_FALSE(fs::exists(hall_run() / "collective-13.png"));
}

// The first point of beam 4 (the right column, at the eaves): row `id` of the pictures and of
// the checks' files, record `record` of the extracts.
struct EavesPoint {
    std::size_t row = 0, record = 0;
};
EavesPoint eaves_of_beam_4(const postview::SystemView& view, const extract_file::SystemExtract& s) {
    EavesPoint p;
    for (const postview::Beam& b : view.beams)
        if (b.number == 4) p.row = static_cast<std::size_t>(b.points.front().id - 1);
    while (p.record < s.points.size() && s.points[p.record].beam() != 4) ++p.record;
    return p;
}

TEST(HallTools, TheUtilisationAtTheEavesOfTheRightColumnIsTheHandCalculations) {
    const fs::path& dir = hall_run();
    const ToolRun checks = run_tool(PLANEFRAME_CHECK_TABLES_EXE, ". HALL");
    ASSERT_EQ(checks.exit_code, 0) << checks.out;
    EXPECT_TRUE(checks.out.starts_with("Check 1: Stahl: Spannungsnachweis (steel stresses)\n")) << checks.out;
    EXPECT_NE(checks.out.find("  Beam 4: max U = 0.588 at x = 0.000 m (Lastkollektiv 12: Auto 12 (NK))\n"),
              std::string::npos)
        << checks.out;

    // The forces of collective 12 at the point, from the analysis's extract.
    const postview::SystemView view = postview::read_system_view(read_text(dir / "HALLsyst.pvw"), "syst.pvw");
    const extract_file::SystemExtract s = extract_file::read_system_extract(read_text(dir / "HALLsyst.xtr"), "syst");
    const EavesPoint at = eaves_of_beam_4(view, s);
    const extract_file::ResultExtract lkom = extract_file::read_result_extract(
        read_text(dir / "HALLlkom.xtr"), static_cast<std::int32_t>(s.points.size()), 11, "lkom");
    ASSERT_EQ(lkom.blocks.size(), 12u);
    ASSERT_EQ(lkom.blocks[11].number(), 12);
    const double n = lkom.record(11, at.record)[extract_file::point_value::normal_force];
    const double m = lkom.record(11, at.record)[extract_file::point_value::moment];
    EXPECT_LT(n, 0.0);  // compression
    EXPECT_GT(std::fabs(m), 50.0);

    // The check's row of collective 12: the file the index lists twelfth among the collectives.
    const check_postview::CheckIndex index = check_postview::read_check_index(read_text(dir / "HALLA000.PVW"), "A000");
    std::vector<std::string> collectives;
    for (const auto& entry : index.files)
        if (entry.section == check_postview::Section::collective) collectives.push_back(entry.file);
    ASSERT_EQ(collectives.size(), 12u);
    const check_postview::CheckResult result =
        check_postview::read_check_result(read_text(dir / collectives[11]), view.point_count(), collectives[11]);
    EXPECT_EQ(result.number, 12);
    const std::vector<double>& row = result.rows.at(at.row).values;
    ASSERT_EQ(row.size(), 19u);
    // The row carries the collective's forces (to the six digits it is written with).
    EXPECT_NEAR(row[3], n, 1e-5 * std::fabs(n));
    EXPECT_NEAR(row[5], m, 1e-5 * std::fabs(m));

    // By hand, HEB 200 after the profile tables: A = 78.1 cm², W_y = 570 cm³, W_pl,y = 643 cm³;
    // S 235 with t = 15 mm: f_y,k = 240 MN/m², γ_M = 1.1. Edge stresses N/A ± M/W (kN and cm:
    // x 10 for MN/m²); the plastic check of the section (DIN 18800-1 El. 757, Tab. 16):
    // N/N_pl,d = 0.027 <= 0.1, so U = M/M_pl,d.
    const double a = 78.1, w = 570.0, w_pl = 643.0, f_yd = 24.0 / 1.1;  // kN/cm²
    const double sigma_n = n / a * 10.0, sigma_m = std::fabs(m) * 100.0 / w * 10.0;
    EXPECT_NEAR(row[8 + 0], sigma_n + sigma_m, 0.005 * sigma_m);  // σo: M < 0 pulls the top
    EXPECT_NEAR(row[8 + 1], sigma_n - sigma_m, 0.005 * sigma_m);  // σu
    EXPECT_LT(std::fabs(n) / (a * f_yd), 0.1);
    const double m_pl = w_pl * f_yd / 100.0;  // kNm
    EXPECT_NEAR(row[8 + 10], m_pl, 0.005 * m_pl);
    EXPECT_NEAR(row[8 + 3], std::fabs(m) / m_pl, 0.005);
}

TEST(HallTools, TheColumnsUtilisationsAgreeWithTheirDetailPrintList) {
    // The columns example: the detail print list gives U = 0.154 for the steel check at 4 m of
    // beam 1 and 0.689 for the timber check at 2.5 m of beam 2 (its detail points).
    testsupport::ScratchDir dir;
    fs::copy(fs::path(PLANEFRAME_SOURCE_DIR) / "examples/columns", dir.path(),
             fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    const std::string radede = (testsupport::fixtures_dir() / "radede").string();
    ASSERT_EQ(testsupport::run_command("RAZIZIV='" + radede + "' DATA='" + radede +
                                           "/DATA' '" PLANEFRAME_CALC_EXE
                                           "' COLS > calc.out 2>&1 && '" PLANEFRAME_CHECK_TABLES_EXE
                                           "' . COLS . > tool.out 2>&1",
                                       dir.path()),
              0)
        << read_text(dir / "tool.out");
    const std::string out = read_text(dir / "tool.out");
    const std::string list = read_text(dir / "COLSNWLB.OLI");
    for (const char* u : {"U = 0.154", "U = 0.689"}) EXPECT_NE(list.find(u), std::string::npos) << u;
    std::istringstream in(out);
    std::string line, beam;
    std::map<std::string, std::string> at;  // "beam/x" -> U
    while (std::getline(in, line)) {
        if (line.starts_with("  Beam ") && line.find(':') == std::string::npos) beam = line.substr(7);
        std::istringstream fields(line);
        std::string x, u;
        if (line.starts_with("       ") && fields >> x >> u) at[beam + "/" + x] = u;
    }
    EXPECT_EQ(at["1/4.000"], "0.154") << out;
    EXPECT_EQ(at["2/2.500"], "0.689") << out;
    // The timber beam is in no steel check: the steel check's table has no beam 2.
    EXPECT_NE(out.find("Check 2: Holzriegel (timber stresses)\n  Beam 2\n"), std::string::npos) << out;
    EXPECT_EQ(out.substr(0, out.find("Check 2")).find("  Beam 2\n"), std::string::npos) << out;
    for (const char* png : {"check-1.png", "check-2.png"}) EXPECT_GT(fs::file_size(dir / png), 1000u) << png;
}

// Each reader refuses a file cut short or changed, naming it.
TEST(HallTools, TheReadersRefuseShortAndMalformedFilesNamingThem) {
    const fs::path& dir = hall_run();
    const std::string syst = read_text(dir / "HALLsyst.xtr"), lkom = read_text(dir / "HALLlkom.xtr");
    const std::string yytk = read_text(dir / "HALLyytk.ein"), index = read_text(dir / "HALLA000.PVW");
    const std::string collective = read_text(dir / "HALLN000.PVW");
    const postview::SystemView view = postview::read_system_view(read_text(dir / "HALLsyst.pvw"), "syst.pvw");
    const auto points = static_cast<std::int32_t>(extract_file::read_system_extract(syst, "syst").points.size());
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
    };
    const struct {
        const char* what;
        std::function<void()> read;
        const char* message;
    } cases[] = {
        {"system extract cut", [&] { extract_file::read_system_extract(syst.substr(0, syst.size() - 4), "S"); },
         "S: file too short"},
        {"system extract longer", [&] { extract_file::read_system_extract(syst + std::string(8, '\0'), "S"); },
         "S: size does not match"},
        {"system extract header", [&] { extract_file::read_system_extract(syst.substr(0, 10), "S"); },
         "S: file too short"},
        {"extract cut", [&] { extract_file::read_result_extract(lkom.substr(0, lkom.size() - 8), points, 11, "K"); },
         "K: size does not match its 12 blocks"},
        {"extract of another system", [&] { extract_file::read_result_extract(lkom, points + 1, 11, "K"); },
         "K: header does not fit the system extract"},
        {"extract of another kind", [&] { extract_file::read_result_extract(lkom, points, 8, "K"); },
         "K: header does not fit the system extract"},
        {"names without end", [&] { extract_file::read_result_names(yytk.substr(0, yytk.rfind(" -999")), "Y"); },
         "Y: chapter LFBZ ends without -999"},
        {"names without chapter", [&] { extract_file::read_result_names(replaced(yytk, "LFBZ", "LFBY"), "Y"); },
         "Y: no chapter LFBZ"},
        {"names twice", [&] { extract_file::read_result_names(replaced(yytk, "    2Wind", "    1Wind"), "Y"); },
         "Y: chapter LFBZ: number 1 twice"},
        {"index cut", [&] { check_postview::read_check_index(index.substr(0, index.size() - 3), "A"); }, "A, line "},
        {"index of another check",
         [&] { check_postview::read_check_index(replaced(index, "1 \xAENachweis 1", "1 \xAENachweis 2"), "A"); },
         "A, line 3: the check's line names another check"},
        {"collective cut",
         [&] { check_postview::read_check_result(collective.substr(0, 2000), view.point_count(), "N"); }, "N, line "},
        {"collective row short",
         [&] {
             // Row 1 without its last value: row 2 holds one more.
             const std::size_t row2 = collective.find("\n 2 ");
             const std::string cut = collective.substr(0, collective.rfind(' ', row2)) + collective.substr(row2);
             check_postview::read_check_result(cut, view.point_count(), "N");
         },
         "N, line "},
        {"collective not a postview", [&] { check_postview::read_check_result("POSTVIEW 100\n", 2, "N"); },
         "N, line 1: not a postview file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.read();
            ADD_FAILURE() << "not refused";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(c.message)) << e.what();
        }
    }
}

// The hinges of the system view: the portal with an inner hinge at 3 m of its girder (hinge
// code 2 in its calculation input) gives the girder's code and place; a code beyond 7 is refused.
TEST(HallTools, TheSystemViewCarriesTheHingesOfItsBeams) {
    testsupport::ScratchDir dir;
    fs::copy(fs::path(PLANEFRAME_SOURCE_DIR) / "examples/portal", dir.path(),
             fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    std::string input = read_text(dir / "PORT.EIN");
    const std::size_t girder = input.find("\n2 2 3 ");
    const std::string unhinged = "    0 0.000000  0 0  0 /";
    const std::size_t line = input.find(unhinged, girder);
    ASSERT_NE(line, std::string::npos);
    input.replace(line, unhinged.size(), "    2 3.000000  0 0  0 /");
    testsupport::write_text(dir / "PORT.EIN", input);
    const std::string radede = (testsupport::fixtures_dir() / "radede").string();
    ASSERT_EQ(testsupport::run_command(
                  "RAZIZIV='" + radede + "' DATA='" + radede + "/DATA' '" PLANEFRAME_CALC_EXE "' PORT > calc.out 2>&1",
                  dir.path()),
              0);
    const std::string text = read_text(dir / "PORTsyst.pvw");
    const postview::SystemView view = postview::read_system_view(text, "syst.pvw");
    for (const postview::Beam& b : view.beams) {
        EXPECT_EQ(b.hinges, b.number == 2 ? 2 : 0) << b.number;
        EXPECT_DOUBLE_EQ(b.hinge_position, b.number == 2 ? 3.0 : 0.0) << b.number;
    }
    // The girder's line of nodes and hinge code: "2 3 2" in three fields of twelve.
    const std::string nodes = "           2           3           2";
    const std::size_t at = text.find(nodes);
    ASSERT_NE(at, std::string::npos);
    std::string broken = text;
    broken.replace(at, nodes.size(), "           2           3           9");
    try {
        postview::read_system_view(broken, "syst.pvw");
        ADD_FAILURE() << "hinge code 9 read";
    } catch (const postview::PostviewError& e) {
        EXPECT_NE(std::string(e.what()).find("hinge code 9 is none of 0 to 7"), std::string::npos) << e.what();
    }
}

#ifdef PLANEFRAME_EDITOR_EXE
// The example is what the editor writes: its scripted back end, run on a new component with the
// example's script, saves the example's files byte for byte.
TEST(HallTools, TheEditorsScriptMakesTheExample) {
    testsupport::ScratchDir dir;
    fs::create_directories(dir / "exec");
    fs::create_directories(dir / "temp");
    const fs::path example = fs::path(PLANEFRAME_SOURCE_DIR) / "examples/hall";
    const std::string command = "env -i PATH=/usr/bin:/bin HOME='" + dir.path().string() + "' DATA='" +
                                (testsupport::fixtures_dir() / "radede" / "DATA").string() + "' EXEC='" +
                                (dir / "exec").string() + "' TEMP='" + (dir / "temp").string() +
                                "' PLANEFRAME_CUROB_DATAPATH='" PLANEFRAME_SOURCE_DIR
                                "/editor/data'"
                                " PLANEFRAME_UI=headless PLANEFRAME_UI_SCRIPT='" +
                                (example / "editor-script.txt").string() +
                                "' PLANEFRAME_UI_TRANSCRIPT=transcript.txt '" PLANEFRAME_EDITOR_EXE
                                "' HALL > editor.out 2>&1";
    ASSERT_EQ(testsupport::run_command(command, dir.path()), 0) << read_text(dir / "editor.out");
    for (const char* file : {"HALL.EIN", "HALLQUER.EIN", "HALLXXTK.EIN"})
        EXPECT_EQ(read_text(dir / file), read_text(example / file)) << file;
}
#endif

}  // namespace
