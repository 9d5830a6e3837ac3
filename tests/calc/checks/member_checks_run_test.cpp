// Whole calc runs of the example component with HEB 200 columns under a steel check and a
// timber beam under a timber check: the files the design checks leave, and what a section that
// cannot be evaluated or a failed plastic interaction leaves in them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/entry.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::read_text;

constexpr const char* kRunId = "COLS";

std::string run_utf8(const std::string& cp850) { return common::to_utf8(cp850, common::CodePage::cp850); }

// A copy of the example in a scratch folder, its calculation input changed by `edit` (UTF-8
// text, replacements of whole passages), run by calc with RAZIZIV at the fixtures' profile table
// and DATA at the checks' table: the same table unless `data` names another folder ("" leaves
// DATA unset).
using Edits = std::vector<std::pair<std::string, std::string>>;
const std::string kFixtureData = (testsupport::fixtures_dir() / "radede" / "DATA").string();

class ExampleRun {
public:
    explicit ExampleRun(const Edits& edits = {}, const std::string& user_sections = "",
                        const std::string& data = kFixtureData) {
        const fs::path example = fs::path(PLANEFRAME_SOURCE_DIR) / "examples" / "columns";
        for (const auto& entry : fs::directory_iterator(example)) fs::copy(entry.path(), dir_.path());
        std::string input = run_utf8(read_text(dir_ / "COLS.EIN"));
        for (const auto& [from, to] : edits) {
            const std::size_t at = input.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos) input.replace(at, from.size(), to);
        }
        std::ofstream(dir_ / "COLS.EIN", std::ios::binary) << common::cp850(input);
        if (!user_sections.empty())
            fs::copy_file(user_sections, dir_ / "COLSQUER.EIN", fs::copy_options::overwrite_existing);
        const std::string root = (testsupport::fixtures_dir() / "radede").string();
        const std::string data_variable = data.empty() ? "-u DATA" : "DATA='" + data + "'";
        const std::string command =
            "env " + data_variable + " RAZIZIV='" + root + "' '" PLANEFRAME_CALC_EXE "' " + kRunId + " > out.txt 2>&1";
        exit_code_ = testsupport::run_command(command, dir_.path());
    }
    int exit_code() const { return exit_code_; }
    const fs::path& folder() const { return dir_.path(); }
    bool has(const std::string& name) const { return fs::exists(dir_ / (std::string(kRunId) + name)); }
    std::string text(const std::string& name) const {
        return has(name) ? run_utf8(read_text(dir_ / (std::string(kRunId) + name))) : std::string();
    }

private:
    testsupport::ScratchDir dir_{false};
    int exit_code_ = -1;
};

// The values of the row of point `row` in a postview file of the design checks (its item word
// first).
std::vector<double> postview_row(const std::string& text, int row) {
    std::istringstream in(text);
    std::string line;
    const std::string head = " " + std::to_string(row) + " ";
    while (std::getline(in, line) && line.rfind(head, 0) != 0) {}
    std::vector<double> values;
    std::istringstream first(line);
    int number = 0;
    double word = 0;
    first >> number >> word;
    values.push_back(word);
    while (std::getline(in, line) && line.size() > 1 && line.find('e') != std::string::npos) {
        std::istringstream more(line);
        for (double v; more >> v;) values.push_back(v);
    }
    return values;
}

TEST(MemberChecksRun, ExampleLeavesThePostviewFilesAndTheDetailListWithoutMessages) {
    const ExampleRun run;
    ASSERT_EQ(run.exit_code(), 0);
    for (const char* name :
         {"A000.PVW", "A001.PVW", "X000.PVW", "N000.PVW", "T000.PVW", "X001.PVW", "T001.PVW", "BEMS.PVW", "NWLB.OLI"}) {
        EXPECT_TRUE(run.has(name)) << name;
    }
    EXPECT_FALSE(run.has("nw.erf"));
    EXPECT_FALSE(run.has("nw.rti"));
    EXPECT_EQ(run.text(".RTI").substr(0, 7), "STAT 1\n");
    const std::string list = run.text("NWLB.OLI");
    for (const char* line :
         {"   Material:  Stahl S235JR (St37-2),  t╬\\max╬r = 15 mm,  f╬\\y,k╬r = 240 MN/m╬/2╬r\n",
          "   Profil HEB200, Biegung um die y-Achse\n",
          "   Elastischer Nachweis (El. 747):  └╬\\M╬r = 1.10,  Ausnutzung aus ╠, Í, ╠╬\\v╬r\n",
          "   Material:  Holz BSH BS14 trocken\n", "   Bemessung für Zug/Druck/Biegung/Querkraft:  └╬\\M╬r = 1.00\n"}) {
        EXPECT_NE(list.find(line), std::string::npos) << line;
    }
    EXPECT_NE(list.find("╬bNachweis erfüllt╬r"), std::string::npos);
    EXPECT_EQ(list.find("nicht ermittelbar"), std::string::npos);
}

TEST(MemberChecksRun, PolygonUserSectionGivesRowsThatAreNotDeterminable) {
    const ExampleRun run(Edits{{"    2 0 0 -1 /\n        1 'HEB200' / \n2 2 3",
                                "    2 99 0 -1 /\n        1 /\n        "
                                "'#Q000002' /\n2 2 3"}},
                         (testsupport::fixtures_dir() / "usersections" / "TESTQUER.EIN").string());
    ASSERT_EQ(run.exit_code(), 0);
    // Warning 6998 for the extremisation with the point's nibble 2.
    const std::string messages = run.text("nw.erf");
    EXPECT_EQ(messages.find("\n#NO -6998  1 Extremierung 1 1 0.00 2\n"), 0u) << messages;
    EXPECT_EQ(run.text("nw.rti"), "STAT 2\n");
    const std::vector<double> row = postview_row(run.text("X000.PVW"), 1);
    ASSERT_EQ(row.size(), 28u);
    EXPECT_EQ(static_cast<std::uint32_t>(row[0]), 0x8000u | 0x10000000u | 0x02000000u);
    for (std::size_t k = 18; k < row.size(); ++k) EXPECT_EQ(row[k], -1.0) << k;
    const std::string list = run.text("NWLB.OLI");
    EXPECT_NE(list.find("  Max. Ausnutzung nicht ermittelbar !\n#END_OF_TEXT"), std::string::npos);
}

TEST(MemberChecksRun, FailedPlasticInteractionWarnsWith6001) {
    // The plastic check (interaction condition 1 of the rolled HEB 200) under a horizontal load
    // that the columns cannot carry in shear.
    const ExampleRun run(Edits{{" 2 2 20.000000 0.000000 0.000000 /", " 2 2 480.000000 0.000000 0.000000 /"},
                               {" 1 2 /\n 0 1 7 1\n", " 1 2 /\n 1 1 0 0\n"}});
    ASSERT_EQ(run.exit_code(), 0);
    const std::string messages = run.text("nw.erf");
    EXPECT_NE(messages.find("\n#NO -6001  1 "), std::string::npos) << messages;
    EXPECT_NE(run.text("NWLB.OLI").find("╬bFehler╬r in Interaktion:  "), std::string::npos);
}

// The checks' profile table cannot be opened: the steel check ends the checks with 6995 and the
// path it tried, nw.rti says the checks failed, and calc fails; without the table the points
// would each only warn that they are not determinable.
TEST(MemberChecksRun, AProfileTableTheChecksCannotOpenFailsTheChecksNamingThePath) {
    for (const std::string& data : {std::string(), std::string("/nonexistent/DATA")}) {
        const ExampleRun run({}, "", data);
        EXPECT_EQ(run.exit_code(), 1) << data;
        const std::string tried = data.empty() ? "\\RADEDE" : data + "\\RADEDE";
        EXPECT_EQ(run.text("nw.erf"), "\n#NO 6995  Profiltabelle nicht lesbar: " + tried + "\n") << data;
        EXPECT_EQ(run.text("nw.rti"), "STAT 3\n") << data;
        EXPECT_EQ(run.text(".RTI").substr(0, 7), "STAT 3\n") << data;
    }
}

// A table that was read but lacks the profile of one column (HEB 220 of beam 3, taken out of a
// copy of the table): the points of that column warn that they are not determinable, the other
// column and the timber beam are checked, and the run ends with warnings only.
TEST(MemberChecksRun, AProfileMissingFromTheChecksTableWarnsAtItsPointsOnly) {
    testsupport::ScratchDir tables;
    const std::string table = read_text(testsupport::fixtures_dir() / "radede" / "DATA" / "RADEDE");
    constexpr std::size_t kRecord = 160;
    std::string without;
    for (std::size_t at = 0; at + kRecord <= table.size(); at += kRecord)
        if (table.compare(at, 7, "HEB220 ") != 0) without += table.substr(at, kRecord);
    ASSERT_EQ(without.size() + kRecord, table.size());
    fs::create_directories(tables / "DATA");
    std::ofstream(tables / "DATA" / "RADEDE", std::ios::binary) << without;
    const std::string beam3 = "3 4 3  0.000000 0.000000 0.000000 0.000000 /\n";
    const std::string section = "    2 0 0 -1 /\n        1 'HEB200' / \n";
    const std::string input = run_utf8(read_text(fs::path(PLANEFRAME_SOURCE_DIR) / "examples/columns/COLS.EIN"));
    const std::size_t at = input.find(beam3);
    ASSERT_NE(at, std::string::npos);
    const std::size_t from = input.find(section, at);
    ASSERT_NE(from, std::string::npos);
    const ExampleRun run(Edits{{input.substr(at, from + section.size() - at),
                                input.substr(at, from - at) + "    2 0 0 -1 /\n        1 'HEB220' / \n"}},
                         "", (tables / "DATA").string());
    ASSERT_EQ(run.exit_code(), 0) << read_text(run.folder() / "out.txt");
    EXPECT_EQ(run.text("nw.rti"), "STAT 2\n");
    const std::string messages = run.text("nw.erf");
    // Every warning is a 6998 of beam 3 (check, object, number, beam, value, nibble 2).
    std::istringstream records(messages);
    int warnings = 0;
    for (std::string line; std::getline(records, line);) {
        if (line.empty()) continue;
        ++warnings;
        std::istringstream fields(line);
        std::string no, object;
        int number = 0, check = 0, object_number = 0, beam = 0;
        fields >> no >> number >> check >> object >> object_number >> beam;
        EXPECT_EQ(number, -6998) << line;
        EXPECT_EQ(beam, 3) << line;
    }
    EXPECT_GT(warnings, 0) << messages;
    // The other column's points carry utilisations: row 1 (beam 1, its foot) in the collective.
    const std::vector<double> row = postview_row(run.text("N000.PVW"), 1);
    ASSERT_EQ(row.size(), 20u);
    EXPECT_GT(row[1 + 8 + 3], 0.05);
}

}  // namespace
