// The row formats, headers, names and section copies of the postview files of the design checks.
#include "calc/checks/postview_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "calc/checks/point_records.h"
#include "calc/checks/system_tables.h"
#include "tests/calc/checks/check_fixture.h"
#include "tests/calc/checks/load_model_builder.h"

namespace {

using namespace calc::checks;

// What a writer put into a temporary stream.
template <typename Write>
std::string written(Write write) {
    std::FILE* f = std::tmpfile();
    write(f);
    std::fflush(f);
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(f);
    return text;
}

std::vector<ColumnEntry> columns(std::int32_t kind, std::vector<std::int32_t> indices) {
    std::vector<ColumnEntry> c;
    for (const std::int32_t i : indices) c.push_back({kind, i});
    return c;
}

TEST(PostviewRows, ValuesAreClampedAndTenToALineWithoutCountingZeroEntries) {
    // A collective row: force values by index; -1 writes " 0".
    const std::vector<double> forces{2.5e31, -3e-31, -7e40, 1.0, std::nan(""), 6, 7, 8, 9, 10, 11};
    auto table = columns(0, {0, 1, -1, 2, 3, 4, 5, 6, -1, 7, 8, 9});
    const std::string row = written([&](std::FILE* f) { write_collective_row(f, 3, 0x10, table, forces, {}); });
    EXPECT_EQ(row,
              " 3 16\n 1.00000e+30 0.00000e+00 0 -1.00000e+30 1.00000e+00 0.00000e+00 6.00000e+00 7.00000e+00 0"
              " 8.00000e+00 9.00000e+00 1.00000e+01\n");
    table.push_back({0, 10});
    const std::string longer = written([&](std::FILE* f) { write_collective_row(f, 1, 0, table, forces, {}); });
    EXPECT_EQ(longer.substr(longer.size() - 14), "\n 1.10000e+01\n");
}

TEST(PostviewRows, EnvelopeRowsTakeTheDiagonalsAndSelectedRowsOfTheBlocks) {
    // One item, two components: minimum block {(1, 2), (3, 4)}, maximum block {(5, 6), (7, 8)}.
    std::vector<double> data{1, 2, 3, 4, 5, 6, 7, 8};
    const ResultEnvelope forces{data.data(), 1, 2, 8, 0, 4};
    const ResultEnvelope none{};
    const std::vector<ColumnEntry> table{{2, 0}, {2, 1}, {3, 0}, {3, 1}, {9, 1 << 16}, {10, 1}, {4, 0}, {77, 0}};
    EXPECT_EQ(written([&](std::FILE* f) { write_envelope_row(f, 1, 0, table, forces, none, 0); }),
              " 1 0\n 1.00000e+00 4.00000e+00 5.00000e+00 8.00000e+00 2.00000e+00 7.00000e+00 0.00000e+00"
              " 0.00000e+00\n");
}

TEST(PostviewRows, ARowTextServesEveryRowOfItsPointAndHoldsOnlyTheLastValuesFormatted) {
    // The writers of a file format a point's values once for the one or two rows the point
    // takes, in a text kept from point to point and from one kind of row to the next: a shorter
    // text after a longer one leaves nothing of it, and the largest row number and item word
    // fit the heading.
    const std::vector<double> forces{1.5, -2.25e-7, 3e5, 0, 4, 5, 6, 7, 8, 9, 10, 11};
    const auto twelve = columns(0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    const std::vector<double> summary{2.0, 1e-31};
    const std::vector<double> one{-1.0};
    std::vector<double> data{1, 2, 3, 4, 5, 6, 7, 8};
    const ResultEnvelope envelope{data.data(), 1, 2, 8, 0, 4};
    PostviewRowText text;
    const std::string rows = written([&](std::FILE* f) {
        text.collective(twelve, forces, {});
        EXPECT_EQ(text.write(f, 7, 3), 1);
        EXPECT_EQ(text.write(f, 8, 3), 1);
        text.summary(columns(1, {0, -1, 1}), summary.data());
        text.write(f, 9, 0);
        text.collective(columns(0, {0}), one, {});
        text.write(f, 2147483647, 0x80000000u);
        text.envelope(std::vector<ColumnEntry>{{3, 1}}, envelope, {}, 0);
        text.write(f, 11, 0);
    });
    const std::string twelve_values =
        " 1.50000e+00 -2.25000e-07 3.00000e+05 0.00000e+00 4.00000e+00 5.00000e+00 6.00000e+00 7.00000e+00"
        " 8.00000e+00 9.00000e+00\n 1.00000e+01 1.10000e+01\n";
    EXPECT_EQ(rows, " 7 3\n" + twelve_values + " 8 3\n" + twelve_values + " 9 0\n 2.00000e+00 0 0.00000e+00\n" +
                        " 2147483647 -2147483648\n -1.00000e+00\n 11 0\n 8.00000e+00\n");
}

TEST(PostviewRows, AKeptRowTextFollowsEveryChangeOfItsColumnsAndOfTheWidthsOfItsSources) {
    // A text kept from row to row, as the writers of a file keep it: each row here changes the
    // columns (in the same table, in place), the widths of the envelopes or rows, or their
    // presence, and must give what a fresh text gives. Indices past a width read 0, as a missing
    // source does.
    std::vector<double> two{1, 2, 3, 4, 5, 6, 7, 8};                                   // width 2
    std::vector<double> three{11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25,  // width 3,
                              26, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39, 41,  // two items
                              42, 43, 44, 45, 46, 47, 48, 49};
    const ResultEnvelope narrow{two.data(), 1, 2, 8, 0, 4};
    const ResultEnvelope wide{three.data(), 2, 3, 18, 0, 9};
    const ResultEnvelope none{};
    std::vector<ColumnEntry> table{{2, 0},        {2, 1},  {2, 2},
                                   {3, 1},        {4, 0},  {5, 2},
                                   {9, 1 << 16},  {10, 2}, {11, 2 << 16 | 1},
                                   {12, 1 << 16}, {0, 1},  {1, 0},
                                   {2, -1},       {9, 5},  {10, (1 << 16) | 3},
                                   {77, 0}};
    const std::vector<double> forces{-1.5, 2.5, 3.5}, values{9.5};
    EXPECT_EQ(written([&](std::FILE* f) { write_envelope_row(f, 1, 0, std::span(table).first(4), narrow, none, 0); }),
              " 1 0\n 1.00000e+00 4.00000e+00 0.00000e+00 8.00000e+00\n");
    PostviewRowText kept;
    std::string from_kept, from_fresh;
    const auto envelope_row = [&](const ResultEnvelope& f, const ResultEnvelope& v, std::int32_t item) {
        from_kept += written([&](std::FILE* out) {
            kept.envelope(table, f, v, item);
            kept.write(out, 1, 0);
        });
        from_fresh += written([&](std::FILE* out) { write_envelope_row(out, 1, 0, table, f, v, item); });
    };
    const auto collective_row = [&](std::span<const double> f, std::span<const double> v) {
        from_kept += written([&](std::FILE* out) {
            kept.collective(table, f, v);
            kept.write(out, 1, 0);
        });
        from_fresh += written([&](std::FILE* out) { write_collective_row(out, 1, 0, table, f, v); });
    };
    envelope_row(narrow, none, 0);
    envelope_row(wide, none, 1);
    envelope_row(wide, narrow, 0);
    envelope_row(narrow, wide, 0);
    table[3].index = 0;
    envelope_row(narrow, wide, 0);
    collective_row(forces, values);
    table[0] = {0, 2};
    table[2] = {1, 0};
    collective_row(forces, values);
    collective_row(std::span(forces).first(1), {});
    envelope_row(none, wide, 1);
    table[0] = {11, 2};
    envelope_row(none, wide, 1);
    table.resize(3);
    envelope_row(wide, wide, 0);
    EXPECT_EQ(from_kept, from_fresh);
    EXPECT_NE(from_kept.find(" 3.60000e+01"), std::string::npos);  // item 1 of the wide envelope
}

TEST(PostviewRows, BlockRowWritersOfTheSummaryAndTheNodes) {
    const std::vector<double> values{1e-31, 2.0, 3.0};
    const auto table = columns(1, {0, -1, 1, 2});
    EXPECT_EQ(written([&](std::FILE* f) { write_postview_row(f, 4, 1, table, values.data()); }),
              " 4 1\n 0.00000e+00 0 2.00000e+00 3.00000e+00\n");
    // Kind 2 from the first matrix, kind 3 from the second, any other kind 0.
    const std::vector<double> low{1, 0, 0, 0, 2}, high{5, 0, 0, 0, 6};
    const std::vector<ColumnEntry> pair{{2, 0}, {2, 1}, {3, 0}, {3, 1}, {5, 0}, {2, -1}};
    EXPECT_EQ(written([&](std::FILE* f) { write_postview_pair_values(f, pair, 4, low.data(), 4, high.data()); }),
              " 1.00000e+00 2.00000e+00 5.00000e+00 6.00000e+00 0.00000e+00 0\n");
}

TEST(PostviewRows, AWriteThatFailsInTheFilesBufferIsReportedBeforeTheFileCloses) {
    // /dev/full takes every write call and fails it: a short row stays in the file's buffer and
    // fails only when it is handed on.
    // Its close then ends the checks with their fatal message naming the file (STAT 3 in
    // nw.rti), never with a result file cut short in place.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    check_fixture::CheckScratch scratch;
    set_file_prefix((scratch.path() / "FULL").string());
    PostviewFile file("/dev/full", "w");
    ASSERT_TRUE(file);
    ASSERT_EQ(write_postview_header(file.get(), 1, "Nachweis", nullptr), 1);
    EXPECT_TRUE(file.failed());
    EXPECT_THROW(file.close(), check_fixture::FatalEnd);
    EXPECT_FALSE(file);
    EXPECT_EQ(testsupport::read_text(scratch / "FULLnw.rti"), "STAT 3\n");
    EXPECT_NE(testsupport::read_text(scratch / "FULLnw.erf").find("/dev/full kann nicht vollst"), std::string::npos);
    set_file_prefix("");
}

TEST(PostviewRows, ValuesAreWrittenExactlyAsPrintfWritesThem) {
    // Zeros (written without the conversion) between the others keep the row in step.
    std::vector<double> values{1.5e-7,
                               0.0,
                               123456.785,
                               -4.4e-5,
                               9.999995e10,
                               1.0000049999e-29,
                               2.5,
                               0.0,
                               0.0,
                               0.1 + 0.2,
                               -1e30,
                               6.02e23,
                               0.0,
                               1.234565,
                               -987654321.0,
                               5e-324 * 1e300,
                               0.0,
                               1e300,
                               -1e-29,
                               1.5e100,
                               9.999995e-11,
                               0.03125,
                               std::numeric_limits<double>::max()};
    // The doubles nearest to the halves of the sixth digit, to 9.999995 x 10^k (rounding up to the
    // next power of ten) and to the powers of ten, each with its neighbours.
    for (int k = -29; k <= 30; ++k) {
        for (const char* mantissa : {"1.234565e", "7.000005e", "9.999995e", "1e", "4.099995e"}) {
            const double v = std::strtod((mantissa + std::to_string(k)).c_str(), nullptr);
            values.insert(values.end(), {v, -std::nextafter(v, 0.0), std::nextafter(v, 1e300)});
        }
    }
    std::vector<ColumnEntry> table;
    std::string expected;
    for (std::size_t i = 0; i < values.size(); ++i) {
        table.push_back({0, static_cast<std::int32_t>(i)});
        char one[40];
        std::snprintf(one, sizeof one, " %.5le", values[i]);
        expected += one;
    }
    EXPECT_EQ(written([&](std::FILE* f) { write_postview_values(f, table, values.data()); }), expected + "\n");
}

TEST(PostviewHeaders, KindNameAndSubtitleInGuillemets) {
    EXPECT_EQ(written([](std::FILE* f) { write_postview_header(f, 0, "Zusammenfassung", ""); }),
              "POSTVIEW 200\n\xAE"
              "0\xAF\n\xAEZusammenfassung\xAF\n\xAE \xAF\n");
    EXPECT_EQ(written([](std::FILE* f) { write_postview_header(f, 12, nullptr, nullptr); }),
              "POSTVIEW 200\n\xAE"
              "12\xAF\n\xAE \xAF\n");
}

TEST(PostviewNames, CountersStartAtZeroAndBlocksRestartTheResultSeries) {
    CheckSession session;
    CheckRun run(session, 0);
    EXPECT_EQ(next_check_file_name(), "A000.PVW");
    EXPECT_EQ(next_extremisation_name(), "X000.PVW");
    save_postview_counters(run);
    EXPECT_EQ(next_extremisation_name(), "X001.PVW");
    EXPECT_EQ(next_collective_name(), "N000.PVW");
    EXPECT_EQ(next_check_file_name(), "A001.PVW");
    restore_postview_counters(run);  // the next block writes into the same result files
    EXPECT_EQ(next_extremisation_name(), "X001.PVW");
    EXPECT_EQ(next_collective_name(), "N000.PVW");
    EXPECT_EQ(next_summary_name(), "T000.PVW");
    EXPECT_EQ(next_check_file_name(), "A002.PVW");  // never set back
}

TEST(PostviewRows, RowsBeforeABlockCountInnerPointsTwice) {
    SystemTables t;
    t.point_raw = {-1, 1, -1, -2, 2, 2, -2};  // beams of three and four points
    EXPECT_EQ(rows_before_block(t, 0), 0);
    EXPECT_EQ(rows_before_block(t, 3), 4);  // rows 1 to 4 for the first beam
    EXPECT_EQ(rows_before_block(t, 7), 10);
    EXPECT_EQ(rows_of_point(t, 1), 2);
    EXPECT_EQ(rows_of_point(t, 3), 1);
    free_system_tables(t);
}

TEST(PostviewSections, EverySectionOfAPositionIsCopiedWithoutItsMarkers) {
    std::istringstream lkex(
        "#{0000000000\nerste\n#}0000000000\n#{0000000001\nandere\n#}0000000001\n#{0000000000\nzweite\n"
        "#}0000000000\n");
    EXPECT_EQ(written([&](std::FILE* f) { copy_extract_section(lkex, f, 0); }), "erste\nzweite\n");
    EXPECT_EQ(written([&](std::FILE* f) { copy_extract_section(lkex, f, 1); }), "andere\n");
    EXPECT_EQ(written([&](std::FILE* f) { copy_extract_section(lkex, f, 5); }), "");
}

}  // namespace

namespace {

TEST(PostviewRows, TheHandCheckedExtremisationGivesItsRowInTheResultsOnlyLayout) {
    // Values (N, M) at components 3 and 5 of a beam point's eight.
    check_fixture::LoadModelBuilder b(8);
    ActionNode* g = b.action(true);
    ActionNode* w = b.action(false);
    ActionNode* s = b.action(false);
    b.load_case(g, {0, 0, 0, -20, 0, 10, 0, 0});
    b.load_case(w, {0, 0, 0, 5, 0, -8, 0, 0});
    b.load_case(s, {0, 0, 0, -10, 0, 12, 0, 0});
    ExtremisationNode* x = b.extremisation();
    check_fixture::LoadModelBuilder::row(x, g, {1.0, 1.0, 1.35, 1.0});
    check_fixture::LoadModelBuilder::row(x, w, {1.0, 0.6, 1.5, 0.0});
    check_fixture::LoadModelBuilder::row(x, s, {1.0, 0.5, 1.5, 0.0});
    CombinationContext c = b.context();
    ASSERT_EQ(combine_extremisation(x, c), 1);
    int count = 0;
    const ColumnEntry* table = nullptr;
    component_columns_by_kind(kEnvelopeLayout, 999, &count, &table);
    const std::span<const ColumnEntry> layout(table, static_cast<std::size_t>(count));
    EXPECT_EQ(written([&](std::FILE* f) { write_envelope_row(f, 1, 0, layout, c.envelope, {}, 0); }),
              " 1 0\n 0.00000e+00 0.00000e+00 0.00000e+00 -4.20000e+01 0.00000e+00 -2.00000e+00 0.00000e+00"
              " 0.00000e+00 0.00000e+00 0.00000e+00\n -1.25000e+01 0.00000e+00 3.15000e+01 0.00000e+00\n");
}

}  // namespace
