#include "calc/extracts/system_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calc/extracts/entry.h"
#include "calc/extracts/extract_files.h"
#include "calc/extracts/postview_text.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "common/entry.h"
#include "tests/calc/extracts/extract_bytes.h"
#include "tests/calc/extracts/extract_protocol.h"
#include "tests/calc/extracts/golden_models.h"

namespace {

using namespace calc::extracts;
using extract_fixture::Placed;
using extract_fixture::Protocol;

using extract_fixture::float_at;
using extract_fixture::int_at;
using extract_fixture::lines_of;

struct PointRecord {
    std::int32_t id;
    float position;
    bool operator==(const PointRecord&) const = default;
};
std::ostream& operator<<(std::ostream& os, const PointRecord& p) {
    return os << "(" << p.id << ", " << p.position << ")";
}

std::vector<PointRecord> point_records(const std::vector<unsigned char>& xtr) {
    std::vector<PointRecord> points;
    const std::int32_t p = int_at(xtr, 4);
    for (std::int32_t i = 0; i < p; ++i)
        points.push_back(
            {int_at(xtr, 16 + 8 * static_cast<std::size_t>(i)), float_at(xtr, 20 + 8 * static_cast<std::size_t>(i))});
    return points;
}

const char* const kFiles[] = {"syst.pvw", "syst.xtr", "last.xtr", "lkom.xtr", "klst.xtr", "klkm.xtr"};

TEST(SystemFilesGolden, BothModelsMatchTheirGoldenFilesByteForByte) {
    for (const golden::Case& c : golden::kCases) {
        SCOPED_TRACE(c.name);
        Protocol protocol;
        Placed placed(c.model());
        write_system_files(placed.view);
        for (const char* suffix : kFiles)
            testsupport::expect_golden(std::string("extracts/") + c.name + "/GOLD" + suffix, protocol.bytes(suffix));
    }
}

TEST(SystemPostview, FrameWithoutGroupsHasTheLineStructureOfNodesAndBeams) {
    Protocol protocol;
    Placed placed(golden::frame_without_groups());
    write_system_files(placed.view);
    const std::vector<std::string> lines = lines_of(protocol.bytes("syst.pvw"));
    const std::string open = common::cp850("«"), close = common::cp850("»");
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0], "POSTVIEW 200");
    EXPECT_EQ(lines[1], open + "TIKO2DView" + close);
    EXPECT_EQ(lines[2], open + " " + close);
    EXPECT_EQ(lines[3], open + " " + close);
    EXPECT_EQ(lines[4], "           7");  // N + U, no groups
    // Node 1: fixed in all three directions, five lines.
    EXPECT_EQ(lines[5], open + "TIKO2DConstraintNode" + close);
    EXPECT_EQ(lines[6], "           1           0       0.0000000       0.0000000       0.0000000");
    EXPECT_EQ(lines[7], " 0");
    EXPECT_EQ(lines[8], " 0 0 0 0");
    EXPECT_EQ(lines[9],
              " 1      -1.0000000       0.0000000      -1.0000000       0.0000000      -1.0000000       0.0000000");
    // Node 2: free, four lines.
    EXPECT_EQ(lines[10], open + "TIKO2DNode" + close);
    EXPECT_EQ(lines[11], "           2           1       0.0000000       0.0000000      -3.0000000");
    EXPECT_EQ(lines[14], open + "TIKO2DNode" + close);
    // Node 4: a spring and a fixed support.
    EXPECT_EQ(lines[18], open + "TIKO2DConstraintNode" + close);
    EXPECT_EQ(lines[22],
              " 1    5000.0000000       0.0000000      -1.0000000       0.0000000       0.0000000       0.0000000");
    // Beam 1: a column of one segment with step 5: two intervals.
    EXPECT_EQ(lines[23], open + "TIKO2DBeam" + close);
    EXPECT_EQ(lines[24], open + "    1" + close);
    EXPECT_EQ(lines[25], open + " " + close);
    EXPECT_EQ(lines[26], "           1           2           0");
    EXPECT_EQ(lines[27], "           2           1           0");  // steel, I shape 1
    EXPECT_EQ(lines[28],
              "       3.0000000       0.0000000       0.0000000       0.0000000       0.0000000       0.0000000       "
              "0.0000000");
    EXPECT_EQ(lines[29], "           2");
    EXPECT_EQ(lines[30], "           1");
    // Start of the beam: global id 1, local id 1, x, 0, z, abscissa, start node, height, width.
    EXPECT_EQ(lines[31],
              "           1           1       0.0000000       0.0000000       0.0000000       0.0000000           1    "
              "  30.0000000      15.0000000");
    EXPECT_EQ(lines[32],
              "           2           2       0.0000000       0.0000000      -1.5000000       1.5000000          -1    "
              "  30.0000000      15.0000000");
    EXPECT_EQ(lines[33], "           2");
    EXPECT_EQ(lines[34],
              "           3           3       0.0000000       0.0000000      -1.5000000       1.5000000          -1    "
              "  30.0000000      15.0000000");
    EXPECT_EQ(lines[35],
              "           4           4       0.0000000       0.0000000      -3.0000000       3.0000000           2    "
              "  30.0000000      15.0000000");
    // Beam 2: concrete (shape 1), its end zone segment without step is one interval with
    // width and height 0; then one interval of step 10 and five of step 2.
    EXPECT_EQ(lines[36], open + "TIKO2DBeam" + close);
    EXPECT_EQ(lines[40], "           3           1           0");
    EXPECT_EQ(lines[41],
              "       4.0000000       0.0000000       0.0000000       0.4000000       0.0000000       0.0000000       "
              "0.0000000");
    EXPECT_EQ(lines[42], "           7");
    EXPECT_EQ(lines[44],
              "           5           1       0.0000000       0.0000000      -3.0000000       0.0000000           2    "
              "   0.0000000       0.0000000");
    EXPECT_EQ(lines[45],
              "           6           2       0.4000000       0.0000000      -3.0000000       0.4000000          -1    "
              "   0.0000000       0.0000000");
    EXPECT_EQ(lines[47],
              "           7           3       0.4000000       0.0000000      -3.0000000       0.4000000          -1    "
              "  50.0000000      30.0000000");
    // Beam 3: the hinge code and position open lines 4 and 6; step 1 gives ten intervals.
    const std::size_t post = 36 + 7 + 3 * 7;
    EXPECT_EQ(lines[post], open + "TIKO2DBeam" + close);
    EXPECT_EQ(lines[post + 3], "           3           4           2");
    EXPECT_EQ(lines[post + 4], "           1           1           0");
    EXPECT_EQ(lines[post + 5],
              "       3.0000000       0.0000000       1.5000000       0.0000000       0.0000000       0.0000000       "
              "0.0000000");
    EXPECT_EQ(lines[post + 6], "          10");
    EXPECT_EQ(lines.size(), post + 7 + 30 + 1);
    EXPECT_EQ(lines.back(), "           4");  // N
}

TEST(SystemExtract, PointRecordsDetailPairsAndNodeRecordsFollowTheBeamWalk) {
    Protocol protocol;
    Placed placed(golden::frame_without_groups());
    write_system_files(placed.view);
    const std::vector<unsigned char> xtr = protocol.bytes("syst.xtr");
    const std::vector<PointRecord> expected = {
        {-1, 0.0f},      {1, 1.5f},       {-1, 3.0f},                                           // step 5
        {-2, 0.0f},      {-2, 0.4f},                                                            // end zone, no step
        {-2, 0.4f},      {-2, 2.0f},                                                            // step 10
        {-2, 2.0f},      {2, 2.4f},       {2, 2.8f},  {2, 3.2f},        {2, 3.6f}, {-2, 4.0f},  // step 2
        {-3, 0.0f},      {3, 0.3f},       {3, 0.6f},  {3, 0.90000004f}, {3, 1.2f}, {3, 1.5f},
        {3, 1.8000001f}, {3, 2.1000001f}, {3, 2.4f},  {3, 2.7f},        {-3, 3.0f}};  // step 1
    const std::vector<PointRecord> points = point_records(xtr);
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].id, expected[i].id) << i;
        EXPECT_NEAR(points[i].position, expected[i].position, 1e-6) << i;
    }
    const std::int32_t P = 24, D = 3, N = 4, E = 2;
    EXPECT_EQ(xtr.size(), static_cast<std::size_t>(24 + 8 * P + 8 * D + 24 * N + 8 * E));
    EXPECT_EQ(int_at(xtr, 0), 3);  // A: three beams, no group
    EXPECT_EQ(int_at(xtr, 4), P);
    EXPECT_EQ(int_at(xtr, 8), N);
    EXPECT_EQ(int_at(xtr, 12), N);
    // Detail points: end of segment 2 and start of segment 3 of beam 2 at the two consecutive
    // records at 2.0 m; a point of an absent beam keeps -1.
    std::size_t at = 16 + 8 * P;
    EXPECT_EQ(int_at(xtr, at), D);
    EXPECT_EQ(int_at(xtr, at + 4), 6);
    EXPECT_EQ(int_at(xtr, at + 8), 1);
    EXPECT_EQ(int_at(xtr, at + 12), 7);
    EXPECT_EQ(int_at(xtr, at + 16), 2);
    EXPECT_EQ(int_at(xtr, at + 20), -1);
    EXPECT_EQ(int_at(xtr, at + 24), 3);
    EXPECT_NEAR(placed.detail_point_mark(0), 6.1f, 1e-6);
    EXPECT_EQ(placed.detail_point_mark(2), -1.0f);
    // Node records: number, x, z and the three support values.
    at += 4 + 8 * D;
    EXPECT_EQ(int_at(xtr, at), 1);
    EXPECT_EQ(float_at(xtr, at + 12), -1.0f);
    at += 3 * 24;
    EXPECT_EQ(int_at(xtr, at), 4);
    EXPECT_EQ(float_at(xtr, at + 4), 4.0f);
    EXPECT_EQ(float_at(xtr, at + 12), 5000.0f);
    EXPECT_EQ(float_at(xtr, at + 16), -1.0f);
    // Detail nodes: node 3 is at position 2; node 7 does not exist.
    at += 24;
    EXPECT_EQ(int_at(xtr, at), E);
    EXPECT_EQ(int_at(xtr, at + 4), 2);
    EXPECT_EQ(int_at(xtr, at + 8), 1);
    EXPECT_EQ(int_at(xtr, at + 12), -1);
    EXPECT_EQ(int_at(xtr, at + 16), 2);
    // The segment order list: every segment once, in the walk's order.
    EXPECT_EQ(segment_order(), (std::vector<std::int16_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(system_point_count(), P);
}

// The marks are found through a table by beam, segment and end: the first entry of a point
// takes its mark, a second entry of the same point and entries of points the walk never
// meets keep theirs; the words are compared truncated toward zero, as stored (n + 0.1).
TEST(SystemExtract, EachDetailPointMarksOnlyTheFirstEntryOfItsBeamSegmentAndEnd) {
    Protocol protocol;
    golden::Model m = golden::frame_without_groups();
    m.detail_points = {{2.1f, 2.0f, 1.1f, 1.1f, -1.0f},   // beam 2, end of segment 2: point 7
                       {2.9f, 2.0f, 1.9f, 1.9f, -1.0f},   // the same point again, by truncation
                       {3.1f, 1.0f, 0.1f, 1.1f, -1.0f},   // beam 3, end of segment 1: point 23
                       {3.1f, 1.0f, 1.1f, 0.1f, -1.0f},   // beam 3 has no segment 2
                       {1.1f, 1.0f, 0.1f, 0.1f, -1.0f},   // beam 1, start of segment 1: point 0
                       {2.1f, 2.0f, 2.1f, 0.1f, -1.0f},   // beam 2, start of segment 3: point 7
                       {-1.1f, 1.0f, 0.1f, 0.1f, -1.0f},  // no beam -1
                       {1.1f, 1.0f, 0.1f, 2.1f, -1.0f}};  // no end flag 2
    Placed placed(m);
    write_system_files(placed.view);
    const std::vector<float> marks = {6.1f, -1.0f, 23.1f, -1.0f, 0.1f, 7.1f, -1.0f, -1.0f};
    for (std::size_t i = 0; i < marks.size(); ++i)
        EXPECT_NEAR(placed.detail_point_mark(static_cast<std::int32_t>(i)), marks[i], 1e-5) << i;
}

// The walk finds a beam's record and division through its own index: what the searches of
// the beam table and the division list give, the first record of a number that appears twice
// included, and a number the table lacks stops the run.
TEST(ModelWalkBeams, TheIndexGivesWhatTheTableSearchesGive) {
    Protocol protocol;
    golden::Model m = golden::frame_without_groups();
    m.beams[2].number = 2;  // the post takes the girder's number
    Placed placed(m);
    const ConversionTableView& t = placed.view;
    const ModelWalk walk(t);
    for (const std::int32_t number : {1, 2}) {
        const WalkedBeam b = walk.beam(number, 0.0f);
        std::int32_t start = 0, end = 0;
        EXPECT_EQ(b.position, calc::kernel::find_in_table(number, t.beam_table, t.beam_count, t.beam_stride));
        EXPECT_EQ(b.division, calc::kernel::find_record(number, t.divisions, t.beam_table, t.beam_count, t.beam_stride,
                                                        start, end));
        EXPECT_EQ(b.start_node, start);
        EXPECT_EQ(b.end_node, end);
    }
    EXPECT_EQ(walk.beam(2, 0.0f).position, 2);
    EXPECT_EQ(walk.beam(2, 0.0f).segment_count(), 3);  // the girder's division, not the post's
    EXPECT_EQ(calc::run::base::fatal_stop_number([&] { walk.beam(3, 0.0f); }), kMsgTableInconsistent);
}

TEST(SystemPostview, GroupsChainTheirAbscissaeAndCountInTheHeader) {
    Protocol protocol;
    Placed placed(golden::frame_with_groups());
    write_system_files(placed.view);
    const std::vector<std::string> lines = lines_of(protocol.bytes("syst.pvw"));
    const std::string open = common::cp850("«"), close = common::cp850("»");
    EXPECT_EQ(lines[4], "           9");  // N + G + U = 5 + 3 + 1
    // The first group record follows the 5 nodes (nodes 1, 3, 5 are constraint nodes).
    const std::size_t g = 5 + 5 * 3 + 4 * 2;
    EXPECT_EQ(lines[g], open + "TIKO2DBeamGroup" + close);
    EXPECT_EQ(lines[g + 1], open + "    7" + close);
    EXPECT_EQ(lines[g + 2], open + "Riegelzug" + close);
    EXPECT_EQ(lines[g + 3], "           2");
    // Beam 11 (4 m, step 2: five intervals), then beam 12 of the chain: abscissae 4.0 .. 7.0.
    const std::size_t b12 = g + 4 + 7 + 3 * 5;
    EXPECT_EQ(lines[b12 + 1], open + "   12" + close);
    EXPECT_EQ(lines[b12 + 8].substr(72, 16), "       4.0000000");
    EXPECT_EQ(lines[b12 + 9].substr(72, 16), "       7.0000000");
    // The loose group: beam 13 from 0.0 to 2.0.
    const std::size_t g8 = b12 + 7 + 3;
    EXPECT_EQ(lines[g8], open + "TIKO2DBeamFreeGroup" + close);
    EXPECT_EQ(lines[g8 + 2], open + common::cp850("Stütze") + close);
    EXPECT_EQ(lines[g8 + 4 + 8].substr(72, 16), "       0.0000000");
    EXPECT_EQ(lines[g8 + 4 + 9].substr(72, 16), "       2.0000000");
    // The empty group: four lines with n = 0 and a blank name.
    const std::size_t g9 = g8 + 4 + 10;
    EXPECT_EQ(lines[g9], open + "TIKO2DBeamFreeGroup" + close);
    EXPECT_EQ(lines[g9 + 2], open + " " + close);
    EXPECT_EQ(lines[g9 + 3], "           0");
    // The ungrouped haunched beam: three intervals numbered on, heights interpolated in its
    // segments (30 .. 40, then 40 .. 50).
    const std::size_t b14 = g9 + 4;
    EXPECT_EQ(lines[b14 + 1], open + "   14" + close);
    EXPECT_EQ(lines[b14 + 6], "           3");
    EXPECT_EQ(lines[b14 + 8].substr(100, 16), "      30.0000000");
    EXPECT_EQ(lines[b14 + 9].substr(100, 16), "      35.0000000");
    EXPECT_EQ(lines[b14 + 15].substr(100, 16), "      50.0000000");
    // Global point ids run on over all beams: 11 has 5 intervals, 12 and 13 one each.
    EXPECT_EQ(lines[b14 + 8].substr(0, 12), "          15");

    const std::vector<unsigned char> xtr = protocol.bytes("syst.xtr");
    EXPECT_EQ(int_at(xtr, 0), 7);  // three group records and four beams
    const std::vector<PointRecord> points = point_records(xtr);
    const std::vector<PointRecord> b14_points = {{-14, 0.0f}, {14, 1.75f}, {-14, 3.5f}, {-14, 3.5f}, {-14, 7.0f}};
    ASSERT_EQ(points.size(), 6u + 2 + 2 + 5);
    EXPECT_EQ(std::vector<PointRecord>(points.end() - 5, points.end()), b14_points);
}

TEST(SystemPostview, NoUngroupedBeamIsWrittenWhenTheCountIsZero) {
    Protocol protocol;
    golden::Model m = golden::frame_with_groups();
    Placed placed(m);
    placed.view.ungrouped_count = 0;  // beam 14 has group flag 0 but does not count
    write_system_files(placed.view);
    const std::vector<unsigned char> xtr = protocol.bytes("syst.xtr");
    EXPECT_EQ(int_at(xtr, 0), 6);
    EXPECT_EQ(int_at(xtr, 4), 10);
    EXPECT_EQ(segment_order().size(), 3u);
    EXPECT_EQ(lines_of(protocol.bytes("syst.pvw"))[4], "           8");
}

TEST(ResultExtracts, FreshHeadersAreTwentyFourBytesSizedByPointsAndNodes) {
    Protocol protocol;
    Placed placed(golden::frame_without_groups());
    write_system_files(placed.view);
    struct Case {
        const char* suffix;
        std::int32_t records, values;
    };
    for (const Case c :
         {Case{"last.xtr", 24, 8}, Case{"lkom.xtr", 24, 11}, Case{"klst.xtr", 4, 6}, Case{"klkm.xtr", 4, 6}}) {
        SCOPED_TRACE(c.suffix);
        const std::vector<unsigned char> b = protocol.bytes(c.suffix);
        ASSERT_EQ(b.size(), 24u);
        EXPECT_EQ(int_at(b, 0), 0);
        EXPECT_EQ(int_at(b, 4), 0);
        EXPECT_EQ(int_at(b, 8), c.records);
        EXPECT_EQ(int_at(b, 12), c.values);
        EXPECT_EQ(int_at(b, 16), c.records * c.values);
        EXPECT_EQ(int_at(b, 20), 424);
    }
}

TEST(ResultExtracts, AModelWithoutBeamsHasEmptyBeamPointBlocks) {
    Protocol protocol;
    golden::Model m;
    m.nodes = {{1, 0.0f, 0.0f, {}}, {2, 1.0f, 0.0f, {}}};
    Placed placed(m);
    write_system_files(placed.view);
    const std::vector<unsigned char> last = protocol.bytes("last.xtr");
    EXPECT_EQ(int_at(last, 8), 0);
    EXPECT_EQ(int_at(last, 16), 0);
    EXPECT_EQ(int_at(protocol.bytes("klst.xtr"), 8), 2);
    EXPECT_EQ(protocol.bytes("syst.xtr").size(), 24u + 24 * 2);  // D = E = 0
}

TEST(ResultExtracts, TheHundredthBlockOfAFileStopsTheRunNamingFileAndLimit) {
    Protocol protocol;
    EXPECT_NO_THROW(check_result_block_slot("GOLDlast.xtr", 99));
    try {
        check_result_block_slot("GOLDlast.xtr", 100);
        FAIL() << "no stop";
    } catch (const calc::run::base::FatalStop& stop) {
        EXPECT_EQ(stop.number, kMsgIdAreaFull);
    }
    const std::string messages = protocol.messages();
    EXPECT_NE(messages.find("#NO 5503       100"), std::string::npos) << messages;
    EXPECT_NE(messages.find("GOLDlast.xtr"), std::string::npos) << messages;
}

TEST(ExtractFiles, AFileThatCannotBeCreatedStopsTheRunNamingIt) {
    Protocol protocol;
    // A folder in the way of the system postview file.
    std::filesystem::create_directory(protocol.file("syst.pvw"));
    testsupport::write_text(protocol.file("syst.pvw") / "keep", "x");
    Placed placed(golden::frame_without_groups());
    try {
        write_system_files(placed.view);
        FAIL() << "no stop";
    } catch (const calc::run::base::FatalStop& stop) {
        EXPECT_EQ(stop.number, kMsgFileNotCreated);
    }
    const std::string messages = protocol.messages();
    EXPECT_NE(messages.find("#NO 5501"), std::string::npos) << messages;
    EXPECT_NE(messages.find("GOLDsyst.pvw"), std::string::npos) << messages;
}

TEST(PostviewNumbers, RealsAndIntegersTakeTheirFieldsAndForms) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "       0.0000000"},           {-0.0f, "       0.0000000"},    {1.5f, "       1.5000000"},
        {0.5f, "       0.5000000"},           {-3.0f, "      -3.0000000"},    {999999.0f, "  999999.0000000"},
        {1.0e6f, "   1.000000E+006"},         {-2.5e7f, "  -2.500000E+007"},  {0.0001f, "   1.000000E-004"},
        {0.00048828125f, "       0.0004883"}, {0.00048f, "   4.800000E-004"}, {1.0e-30f, "   1.000000E-030"},
    };
    for (const Case& c : cases) EXPECT_EQ(postview_real(c.value), c.text) << c.value;
    EXPECT_EQ(postview_integer(-1), "          -1");
    EXPECT_EQ(postview_integer(123456789), "   123456789");
}

TEST(PostviewNumbers, RealsMatchPrintfForEveryKindOfFloat) {
    // The reals take their digits from to_chars; the system file is written as "%.7f" and
    // "%.6E" (with a third exponent digit) would write it.
    const auto printf_real = [](float value) {
        const double v = value;
        char buf[64];
        if (v == 0.0) return std::string("       0.0000000");
        if (std::fabs(v) >= std::ldexp(1.0, -11) && std::fabs(v) < 1.0e6) {
            std::snprintf(buf, sizeof buf, "%16.7f", v);
            return std::string(buf);
        }
        std::snprintf(buf, sizeof buf, "%.6E", v);
        std::string item(buf);
        const std::size_t e = item.find('E');
        const int exponent = std::atoi(item.c_str() + e + 1);
        std::snprintf(buf, sizeof buf, "%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
        item = item.substr(0, e + 1) + buf;
        return std::string(16 - item.size(), ' ') + item;
    };
    std::vector<float> values;
    std::mt19937 random(16);
    for (int i = 0; i < 200000; ++i) {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(f)) values.push_back(f);
    }
    // Around the switch between the two forms and halfway ties of the seventh decimal.
    for (float edge : {std::ldexp(1.0f, -11), 1.0e6f, 999999.94f, 0.5f, 1.0f})
        for (float v = edge, down = edge, i = 0; i < 50; ++i) {
            values.insert(values.end(), {v, -v, down, -down});
            v = std::nextafter(v, 2.0f * edge);
            down = std::nextafter(down, 0.0f);
        }
    for (int k = 1; k <= 4096; ++k) values.push_back(static_cast<float>(k) / 256.0f);
    // The floats nearest to the rounding halves of both forms (d.dddddd5 x 10^k, and the halves
    // of the seventh decimal for every count of digits before the point), to 9.9999995 x 10^k,
    // which rounds up to the next power of ten, and to the powers of ten, with their neighbours.
    std::uniform_int_distribution<int> digit(0, 9);
    const auto with_neighbours = [&](float v) {
        values.insert(values.end(), {v, -v, std::nextafter(v, 0.0f), std::nextafter(v, 2.0f * v)});
    };
    for (int k = -38; k <= 38; ++k) {
        const std::string exponent = "5e" + std::to_string(k);
        for (int digits = 1; digits <= 13; ++digits) {
            std::string half(1, static_cast<char>('1' + digit(random) % 9));
            half += '.';
            for (int i = 1; i < digits; ++i) half += static_cast<char>('0' + digit(random));
            with_neighbours(std::strtof((half + exponent).c_str(), nullptr));
        }
        with_neighbours(std::strtof(("9.999999" + exponent).c_str(), nullptr));
        with_neighbours(std::strtof(("1e" + std::to_string(k)).c_str(), nullptr));
    }
    for (float v : {std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(), 1.0e-40f,
                    std::numeric_limits<float>::max()})
        with_neighbours(v);
    std::erase_if(values, [](float v) { return !std::isfinite(v); });
    for (float v : values) ASSERT_EQ(postview_real(v), printf_real(v)) << std::hexfloat << v;
    EXPECT_EQ(postview_real(std::numeric_limits<float>::infinity()), std::string(16, '*'));
}

TEST(BeamShapeCode, MaterialsTypesAndProfileNamesGiveTheirCodes) {
    calc::run::base::LocalWorkArray local(100);
    auto& wa = calc::run::base::work_array();
    struct Case {
        std::int32_t material, type, profile;
        const char* name;
        std::int32_t code;
    };
    const Case cases[] = {
        {1, 3, 0, "", 4},     {3, 4, 0, "", 3},     {3, 2, 0, "", 2},     {2, 2, 0, "", 4},     {2, 13, 0, "", 13},
        {2, 14, 0, "", 0},    {2, 1, 0, "", 1},     {4, 7, 0, "", 7},     {2, 0, 5, "IPE2", 1}, {2, 0, 5, "HEA2", 1},
        {2, 0, 5, "DIL2", 1}, {2, 0, 5, "DX  ", 0}, {2, 0, 5, "WI 1", 1}, {2, 0, 5, "UPN2", 3}, {2, 0, 5, "C100", 3},
        {2, 0, 5, "L100", 5}, {2, 0, 5, "Z100", 6}, {2, 0, 5, "1/2I", 4}, {2, 0, 5, "1/2X", 0}, {2, 0, 5, "TB20", 4},
        {2, 0, 5, "MSH1", 2}, {2, 0, 5, "M 10", 2}, {2, 0, 5, "RO 1", 7}, {2, 0, 5, "QRO ", 0},
    };
    for (const Case& c : cases) {
        wa.integer(1 + 3) = c.material;
        wa.integer(1 + 6) = c.profile;
        wa.integer(1 + 8) = c.type;
        char name[4] = {' ', ' ', ' ', ' '};
        std::memcpy(name, c.name, std::strlen(c.name));
        std::memcpy(&wa.integer(1 + 9), name, 4);
        EXPECT_EQ(beam_shape_code(calc::run::base::work_array(), 1), c.code)
            << c.material << " " << c.type << " " << c.name;
    }
}

}  // namespace
