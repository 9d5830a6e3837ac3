// Result blocks and pictures of the first-order pass: header, id words, block offsets, picture
// names, lines and the keep-or-delete rule of XLFM, against golden files of a small model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "calc/extracts/entry.h"
#include "tests/calc/analysis/frame_pass_fixture.h"
#include "tests/support/golden.h"

namespace {

using namespace passtest;

Frame small_model() {
    Frame f;
    f.nodes = {{1, 0.0, 0.0, {kFixed, kFixed, kFixed}}, {2, 4.0, 0.0, {}}, {3, 4.0, 3.0, {kFixed, 0.0, kFixed}}};
    f.members = {{10001, 0, 1, 2}, {10002, 4, 2, 3}};
    f.node_loads = {{2, 1, {0.0, 0.0, 10.0}}, {2, 7, {5.0, 0.0, 0.0}}};
    f.member_loads = {{10001, 2, 1, {2.0, 0, 0, 0}}};
    f.names = {{1, "Einzellast"}, {2, "Gleichlast"}, {7, "Wind von links"}};
    f.xlfm = 5;
    return f;
}

TEST(ResultFiles, BlocksFollowTheHeaderAndCarryTheirIdWords) {
    const Frame f = small_model();
    FramePass pass(f, "GOLD");
    ASSERT_EQ(pass.run(), std::nullopt) << pass.message_file();
    // Load cases 1, 2 and 7 carry loads; 3 to 6 are empty and write their (zero) blocks too.
    EXPECT_EQ(pass.header("last.xtr", 0), 7);
    EXPECT_EQ(pass.header("last.xtr", 1), 7);
    EXPECT_EQ(pass.header("klst.xtr", 0), 7);
    const auto last = testsupport::read_bytes(pass.dir() / "GOLDlast.xtr");
    ASSERT_EQ(last.size(), 424u + 7 * 8 * 8 * 4);
    for (int b = 0; b < 7; ++b) {
        std::int32_t id = 0;
        std::memcpy(&id, last.data() + 4 * (6 + b), 4);
        EXPECT_EQ(id, b + 1);
    }
    for (int b = 2; b < 6; ++b)
        for (int v = 0; v < 6; ++v)
            EXPECT_EQ(pass.node(b, 1)[static_cast<std::size_t>(v)], 0.0) << "empty case " << b + 1;
    const auto klst = testsupport::read_bytes(pass.dir() / "GOLDklst.xtr");
    EXPECT_EQ(klst.size(), 424u + 7 * 8 * 6 * 3);
    // The records of the first block start at byte 424: u of the first point of member 1 is 0.
    EXPECT_EQ(pass.point(0, 0)[0], 0.0);
    EXPECT_GT(pass.node(0, 1)[1], 0.0) << "the load pushes node 2 down (+z)";
    // The record-file pair of the pass is closed and deleted at its end.
    EXPECT_EQ(pass.files_with("XX10"), (std::vector<std::string>{}));
}

TEST(ResultFiles, PicturesAreNamedByTheLoadCaseAndKeptUpToXlfm) {
    const Frame f = small_model();
    FramePass pass(f, "GOLD");
    ASSERT_EQ(pass.run(), std::nullopt) << pass.message_file();
    auto pictures = pass.files_with(".pvw");
    std::sort(pictures.begin(), pictures.end());
    // Load cases 6 and 7 lie above XLFM 5: their pictures are written and deleted again.
    EXPECT_EQ(pictures, (std::vector<std::string>{"GOLDL001.pvw", "GOLDL002.pvw", "GOLDL003.pvw", "GOLDL004.pvw",
                                                  "GOLDL005.pvw"}));
}

TEST(ResultFiles, PictureTextMatchesTheGoldenFile) {
    const Frame f = small_model();
    FramePass pass(f, "GOLD");
    ASSERT_EQ(pass.run(), std::nullopt) << pass.message_file();
    testsupport::expect_golden("firstorder/GOLDL001.pvw", testsupport::read_text(pass.dir() / "GOLDL001.pvw"));
    testsupport::expect_golden("firstorder/GOLDxx.dru", pass.listing());
}

TEST(ResultFiles, CleaningAndKeepRules) {
    EXPECT_EQ(calc::extracts::clean_value(1e-16), 0.0);
    EXPECT_EQ(calc::extracts::clean_value(-1e-15), -1e-15);
    calc::extracts::ResultBlock b;
    b.id = "TEST";
    struct Case {
        std::int32_t iresnr, lfnr, xlfm;
        const char* name;
        bool stays;
    } cases[] = {
        {7, 7, 10, "TESTL007.pvw", true},  {7, 7, 5, "TESTL007.pvw", false},    {7, 7, -1, "TESTL007.pvw", true},
        {99, 99, 5, "TESTL099.pvw", true}, {103, -3, 5, "TESTK003.pvw", false}, {250, 150, 5, "TESTK150.pvw", true},
    };
    for (const Case& c : cases) {
        b.iresnr = c.iresnr;
        b.lfnr = c.lfnr;
        b.xlfm = c.xlfm;
        EXPECT_EQ(calc::extracts::picture_name(b), c.name);
        EXPECT_EQ(calc::extracts::picture_stays(b), c.stays) << c.iresnr << ' ' << c.lfnr << ' ' << c.xlfm;
    }
}

TEST(ResultFiles, MemberLinesOfDividedMembers) {
    calc::extracts::MemberTableLine l;
    l.number = 12;
    l.joint_code = 4;
    l.start_node = 3;
    l.end_node = 17;
    l.length = 2.5;
    l.area = 0.0288;
    l.inertia = 1.3824e-4;
    l.e = 1e7;
    l.foundation = -2.6;
    using calc::extracts::MemberPart;
    EXPECT_EQ(calc::extracts::member_table_line(l, MemberPart::whole),
              "     12 GSE   0.00    3   17   2.50 0.288D-01 0.1382D-03 0.10D+08       3  0.00  0.00");
    EXPECT_EQ(calc::extracts::member_table_line(l, MemberPart::first),
              "     12 GSE   0.00    3        2.50 0.288D-01 0.1382D-03 0.10D+08       3  0.00");
    EXPECT_EQ(calc::extracts::member_table_line(l, MemberPart::middle),
              "        GSE   0.00             2.50 0.288D-01 0.1382D-03 0.10D+08       3");
    EXPECT_EQ(calc::extracts::end_condition_code(7), "   ");
}

}  // namespace
