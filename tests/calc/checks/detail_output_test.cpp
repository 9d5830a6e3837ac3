/*
 * Tests the detail printers and the detail list they feed. Covered here are the utilisation line
 * written straight to a stdio stream, the action label looked up from a load model, the contents
 * entries and supports tables of points and nodes, a check's tables for the beams it selects, and
 * the rows printed per node and per point. Most tests build a DetailRun with point and node specs
 * and print into its store. They then call write_detail_list and read the list back as a PlainList
 * of lines, contents, tables and flags. Printing must come before write_detail_list, because the
 * list is made from what the store holds when it is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "calc/checks/check_records.h"
#include "calc/checks/check_run.h"
#include "calc/checks/detail_output.h"
#include "calc/checks/detail_printers.h"
#include "calc/checks/load_model.h"
#include "common/entry.h"
#include "tests/calc/checks/detail_fixture.h"

namespace {

using namespace calc::checks;
using detail_fixture::DetailRun;

// The list is stored in cp850, so its text is converted to UTF-8 before it is compared with the
// UTF-8 literals of this file.
std::string output_utf8(const std::string& cp850) { return common::to_utf8(cp850, common::CodePage::cp850); }

// Matches whole lines only; a line that merely contains the text does not count.
bool has_line(const testsupport::PlainList& list, const std::string& line) {
    return std::find(list.lines.begin(), list.lines.end(), line) != list.lines.end();
}

// The printer leaves the position at the end of what it wrote, so the stream is rewound first;
// reading byte by byte up to EOF returns everything written to this tmpfile.
std::string stream_text(std::FILE* out) {
    std::rewind(out);
    std::string text;
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    return text;
}

struct UtilisationCase {
    double u;
    const char* line;
};

TEST(DetailOutput, TheUtilisationLineTellsWhetherTheCheckIsMet) {
    // 1.0004 is still met although it is above 1, while 1.0005 is not, and both print as 1.000.
    // The verdict therefore allows a small excess over 1 that lies between these two values.
    const UtilisationCase cases[] = {
        {1.0004, "   Max. Ausnutzung:  U = 1.000  ¾  1   ê   ╬bNachweis erfüllt╬r\n"},
        {1.0005, "   Max. Ausnutzung:  U = 1.000  >  1   ê   ╬bNachweis nicht erfüllt╬r\n"},
        {0.5, "   Max. Ausnutzung:  U = 0.500  ¾  1   ê   ╬bNachweis erfüllt╬r\n"},
    };
    for (const UtilisationCase& c : cases) {
        // A fresh tmpfile for each case, so stream_text sees only that case's line.
        std::FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        print_utilisation_line(out, "   ", c.u);
        // The expected literal is turned into the printer's cp850 bytes for the comparison;
        // streaming c.u names the failing case.
        EXPECT_EQ(stream_text(out), common::cp850(c.line)) << c.u;
        std::fclose(out);
    }
    // A null stream must be accepted; the call only has to return without writing.
    print_utilisation_line(nullptr, "", 2.0);  // no stream: nothing
}

TEST(DetailOutput, TheActionLabelNamesTheActionOfAKnownLoadCaseOnly) {
    ActionTree* tree = new_action_tree();
    ActionNode* action = new_action(node_kind::other_action, 2, 1, 4, 1, std::string("Wind"), 0, nullptr);
    ASSERT_EQ(add_action(tree, action), 1);
    // Load case 12 is attached to the action, so the label can find the action through the case
    // number; any other number is unknown.
    ASSERT_EQ(
        add_load_case(action, new_load_case(node_kind::independent, 12, 1, std::nullopt, 0, nullptr, action, nullptr)),
        1);
    // A run of its own, which releases the tree when it ends.
    CheckSession session;
    CheckRun run(session, 1);
    run.model.actions = tree;
    // A known case gives the action's label right-aligned in three characters; an unknown case 13
    // gives " --".
    EXPECT_EQ(action_label(run.model, 12), "  4");
    EXPECT_EQ(action_label(run.model, 13), " --");
    release_load_model(run.model);
    // After release_load_model, case 12 is no longer found, so the label reads only the live model
    // and a released model is still safe to query.
    EXPECT_EQ(action_label(run.model, 12), " --");
}

TEST(DetailOutput, PointsAndNodesOpenWithTheirContentsEntries) {
    // Three points with detail numbers 3, -1 and 1, and one node with detail 2 at x = 1.5, y =
    // -2.0.
    DetailRun run({{-5, 0.0f, 3}, {5, 1.0f, -1}, {-5, 2.0f, 1}}, {{10, 1.5f, -2.0f, 0, 0, 0, 2}});
    print_block_details(run.check_run());
    write_detail_list(run.store());
    const testsupport::PlainList list = run.list();
    ASSERT_EQ(list.error, "");
    // The contents follow the detail numbers (1 before 3, although the specs list 3 first) and
    // leave out the point with detail -1; the node comes after all the points.
    EXPECT_EQ(list.contents, (std::vector<std::string>{" Detailnachweispunkt 1:  Stab 5 bei s = 2.00 m",
                                                       " Detailnachweispunkt 3:  Stab 5 bei s = 0.00 m",
                                                       " Detailnachweisknoten 10 bei x = 1.50 m, y = -2.00 m"}));
    // Every point has its (here empty) section description; a free node has no supports table.
    EXPECT_EQ(std::count(list.lines.begin(), list.lines.end(), " Querschnittsbeschreibung"), 2);
    // Every support field of the node is 0, so no supports table is printed.
    EXPECT_FALSE(has_line(list, " Lagerangaben"));
}

struct SupportCase {
    float x, z, rotation;
    // The expected first row of the supports table.
    const char* line;  // empty: no table
};

TEST(DetailOutput, SupportDataReadsFixedFreeOrSpring) {
    // Per these cases, -1 prints as fixed, 0 as free and a positive value as a spring stiffness
    // with two decimals; the z field feeds the y-displacement entry, and three zeros give no table
    // at all.
    const SupportCase cases[] = {
        {-1.0f, 0.0f, 2.5f, "   x-Verschiebung: fest,  y-Verschiebung: frei,  Verdrehung: C┌ = 2.50 kNm/-"},
        {1200.0f, -1.0f, 0.0f, "   x-Verschiebung: Cu,x = 1200.00 kN/m,  y-Verschiebung: fest,  Verdrehung: frei"},
        {0.0f, 0.0f, 0.0f, ""},
    };
    for (const SupportCase& c : cases) {
        // A single node with detail 1 and no points, so any table found belongs to this node.
        DetailRun run({}, {{7, 0, 0, c.x, c.z, c.rotation, 1}});
        print_block_details(run.check_run());
        write_detail_list(run.store());
        const testsupport::PlainList list = run.list();
        // The supports table is found by its first title, because other tables of the node may
        // come before it.
        const auto table = std::find_if(list.tables.begin(), list.tables.end(), [](const testsupport::ListTable& t) {
            return !t.titles.empty() && t.titles[0] == " Lagerangaben";
        });
        if (*c.line == '\0') {
            EXPECT_EQ(table, list.tables.end());
            continue;
        }
        ASSERT_NE(table, list.tables.end()) << c.line;
        // Rows are stored in cp850 and converted before the comparison.
        EXPECT_EQ(output_utf8(table->rows.at(0)), c.line);
    }
}

// A check of kind 999 with `extremisations` extremisations and `collectives` collectives.
struct ResultsCheck {
    // Owned by this helper and released in the destructor.
    CheckNode* check = nullptr;
    // The order of the steps matters: descriptors are built first, then given the point window,
    // and only then do the params take their address.
    ResultsCheck(CheckRun& run, int extremisations, int collectives, bool selected) {
        build_check_kind_descriptors(run);
        const SystemTables& t = run.tables;
        set_descriptor_points(run.descriptors, t.point_window.count, t.point_window.beam_index);
        CheckKindParams* params = new_check_params(999, 0, 0, &run.descriptors);
        // Each selection word is set to all-ones or zero, so the check selects every beam or none.
        for (auto& word : params->selection) word = selected ? 1u : 0u;
        check = new_check(node_kind::check_flag, 7, 1, std::string("Nur Ergebnisse"), nullptr, params);
        for (int i = 0; i < extremisations; ++i)
            add_check_extremisation(check, new_extremisation(0, i + 1, i + 1, std::nullopt));
        for (int i = 0; i < collectives; ++i)
            add_check_collective(check, new_load_collective(0, i + 1, i + 1, std::string("LK")));
    }
    // The params are freed on their own and the pointer cleared before release_check takes the
    // check.
    ~ResultsCheck() {
        free_check_params(check->params);
        check->params = nullptr;
        release_check(check);
    }
};

// A check's tables of one detail point: begin and end of the check with a result of data.
testsupport::PlainList check_tables(DetailRun& run, const ResultsCheck& c) {
    // has_data is set so that end_check_details has a result to print; the result is freed before
    // the list is written.
    CheckResult* result = new_check_result(c.check, kPointSource);
    EXPECT_NE(result, nullptr);
    result->has_data = 1;
    begin_check_details(run.check_run(), c.check->params, c.check, 0, 0);
    end_check_details(run.check_run(), c.check->params, c.check, result, nullptr, 0, 0);
    free_check_result(result);
    write_detail_list(run.store());
    // The run writes its list under the "TEST" prefix into the current directory, which is where
    // it is read from.
    testsupport::PlainList list =
        testsupport::read_print_list(testsupport::read_text(std::filesystem::current_path() / "TESTNWLB.OLI"));
    EXPECT_EQ(list.error, "");
    return list;
}

TEST(DetailOutput, ACheckPrintsItsTablesOnlyForPointsOfTheBeamsItSelects) {
    {
        // Each scope gets its own DetailRun, so the selected and unselected checks do not share a
        // store.
        DetailRun run({{-5, 0.0f, 1}}, {});
        ResultsCheck check(run.check_run(), 2, 1, true);
        const testsupport::PlainList list = check_tables(run, check);
        EXPECT_TRUE(has_line(list, " Nachweis 7:  Nur Ergebnisse"));
        EXPECT_TRUE(has_line(list, " Ergebnisse der Lastkombinationen"));
        EXPECT_TRUE(has_line(list, " Nachweis der Lastkombinationen"));
        EXPECT_TRUE(has_line(list, "  Extremierung der Lastkombinationen"));
        EXPECT_EQ(list.flags, (std::vector<int>{256, 0}));
        // Printing the tables leaves no NWND.TMP scratch file behind.
        EXPECT_FALSE(run.exists("NWND.TMP"));
    }
    {
        DetailRun run({{-5, 0.0f, 1}}, {});
        ResultsCheck check(run.check_run(), 2, 1, false);
        const testsupport::PlainList list = check_tables(run, check);
        EXPECT_FALSE(has_line(list, " Nachweis 7:  Nur Ergebnisse"));
        // With no beam selected, the check prints neither its heading nor any table.
        EXPECT_TRUE(list.tables.empty());
    }
}

TEST(DetailOutput, TotalsArePrintedForTwoCombinationsAndMoreOnly) {
    struct Case {
        int extremisations, collectives;
        long totals;  // "Total" rows: a min/max pair per component
    };
    // One extremisation alone prints no totals. Two extremisations, or one extremisation plus one
    // collective, print 14 Total rows: a min/max pair for each of 7 components.
    for (const Case c : {Case{1, 0, 0}, Case{2, 0, 14}, Case{1, 1, 14}}) {
        DetailRun run({{-5, 0.0f, 1}}, {});
        ResultsCheck check(run.check_run(), c.extremisations, c.collectives, true);
        const testsupport::PlainList list = check_tables(run, check);
        const long totals = std::count_if(list.lines.begin(), list.lines.end(),
                                          [](const std::string& l) { return l.find("Total") != std::string::npos; });
        EXPECT_EQ(totals, c.totals) << c.extremisations << " " << c.collectives;
        // The extremisation heading appears exactly when totals are printed.
        EXPECT_EQ(has_line(list, "  Extremierung der Lastkombinationen"), c.totals > 0);
    }
}

TEST(DetailOutput, NodeRowsShowReactionsForSupportedNodesAndComponentSixForPointsOnly) {
    // Node 10 (detail 2) has its rotation fixed, so it is supported; node 11 (detail 3) is free.
    DetailRun run({{-5, 0.0f, 1}}, {{10, 0, 0, 0, 0, -1.0f, 2}, {11, 0, 0, 0, 0, 0, 3}});
    const double row[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The supported node prints six values, its reactions included, while the free node in the
    // next call prints three; the max argument 1 ends a row in "max" and 0 in "min".
    print_node_row(run.check_run(), 0, 0, 1, row, "Total");
    print_node_row(run.check_run(), 1, 0, 0, row, "Total");
    print_node_row(run.check_run(), 0, 6, 1, row, "Total");  // nodes have six components
    // Points have more components than nodes, so component 6 is valid here and the point row
    // carries seven values.
    print_point_row(run.check_run(), 0, 6, 1, row, "Total");
    print_point_combination_row(run.check_run(), 1, row, nullptr);
    write_detail_list(run.store());
    testsupport::PlainList list = run.list();
    // The node call for component 6 prints nothing, so five calls give four lines; the point row
    // comes first because the list puts points before nodes.
    ASSERT_EQ(list.lines.size(), 4u);
    // The point row ends in the label of component 6, which the kinds' label slot gives.
    EXPECT_EQ(list.lines[0].rfind("  Total     1.00    2.00    3.00      4.00     5.00     6.00     7.00 max ", 0), 0u);
    // Once the point row is removed, the remaining rows are compared whole.
    list.lines.erase(list.lines.begin());
    EXPECT_EQ(list.lines, (std::vector<std::string>{
                              "  Total      1.00     2.00     3.00      4.00      5.00      6.00 max ux",
                              "  Total      1.00     2.00     3.00 min ux",
                              "  LK  0      1.00     2.00     3.00 ",
                          }));
}

}  // namespace
