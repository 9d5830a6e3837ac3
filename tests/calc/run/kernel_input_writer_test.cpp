// Records of the kernel input: frame, node chapters and the helpers of the member chapters.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "calc/run/base/work_array.h"
#include "calc/run/conversion/beam_division.h"
#include "calc/run/conversion/kernel_input_loads.h"
#include "calc/run/conversion/kernel_input_writer.h"

namespace {

using namespace calc::run;
using namespace calc::run::base;
using namespace calc::run::conversion;

// A division record of length L with the given points at index 1 of a fresh work array.
class Points {
public:
    // Lays out the record with the count at word 1, the length at word 2 and the points from word
    // 3, then reads it back from index 1.
    Points(float length, const std::vector<float>& xsi) {
        WorkArray& w = work_.array();
        w.integer(1) = static_cast<std::int32_t>(xsi.size());
        w.real4(2) = length;
        for (std::size_t j = 0; j < xsi.size(); ++j) w.real4(3 + static_cast<std::int32_t>(j)) = xsi[j];
        record = division_record_at(w, 1);
    }
    DivisionRecord record;

private:
    LocalWorkArray work_{1000};
};

// The returned table has one entry per segment after index 0; n points give n − 1 segments.
std::vector<std::int32_t> joints(const Points& p, std::int32_t code, float position, float xa, float xe) {
    std::vector<std::int32_t> codes = distribute_hinge_codes(p.record, code, position, xa, xe);
    codes.erase(codes.begin());  // index 0 is not a segment
    return codes;
}

TEST(HingeCodes, SpreadOverTheSegmentsOfABeam) {
    struct Case {
        const char* what;
        std::vector<float> xsi;
        std::int32_t code;
        float position, xa, xe;
        std::vector<std::int32_t> expected;
    } cases[] = {
        {"one segment keeps the beam's code", {0, 1}, 6, 2.5f, 0, 0, {6}},
        {"start and end hinge on three segments", {0, 0.3f, 0.6f, 1}, 5, 0, 0, 0, {4, 0, 1}},
        {"start hinge behind the start zone", {0, 0.1f, 1}, 4, 0, 0.5f, 0, {0, 4}},
        {"end hinge before the end zone", {0, 0.5f, 0.8f, 1}, 1, 0, 0, 1.0f, {0, 1, 0}},
        {"internal hinge at its point", {0, 0.2f, 0.6f, 1}, 2, 3.0f, 0, 0, {0, 0, 4}},
        {"internal hinge at the beam start adds nothing twice", {0, 0.5f, 1}, 6, 0.0f, 0, 0, {4, 0}},
        {"internal and end hinge", {0, 0.5f, 1}, 3, 2.5f, 0, 0, {0, 5}},
        {"both zones leave one segment: it takes the code", {0, 0.2f, 0.8f, 1}, 5, 0, 1.0f, 1.0f, {0, 5, 0}},
        {"no hinge", {0, 0.5f, 1}, 0, 0, 0, 0, {0, 0}},
    };
    // Codes add per segment. 4 is the start hinge on the first segment and 1 the end hinge on the
    // last, so 5 gives {4, 0, 1}. An internal hinge becomes 4 on the segment starting at its
    // position: with points 0, 2.5 and 5 and code 3 at 2.5, the second segment gets 4 plus the end
    // hinge 1, that is 5. The zones xa and xe move start and end hinges onto the first segment
    // outside them.
    for (const Case& c : cases) {
        Points p(5.0f, c.xsi);
        EXPECT_EQ(joints(p, c.code, c.position, c.xa, c.xe), c.expected) << c.what;
    }
}

// 151 points give 150 segments, and code 5 still puts 4 on the first and 1 on the last.
TEST(HingeCodes, TableGrowsWithTheSegmentCount) {
    std::vector<float> xsi;
    for (int j = 0; j <= 150; ++j) xsi.push_back(static_cast<float>(j) / 150.0f);
    Points p(15.0f, xsi);
    const std::vector<std::int32_t> codes = joints(p, 5, 0, 0, 0);
    ASSERT_EQ(codes.size(), 150u);
    EXPECT_EQ(codes.front(), 4);
    EXPECT_EQ(codes.back(), 1);
}

TEST(EndZones, SegmentsInsideAZoneAreMarked) {
    Points p(5.0f, {0, 0.1f, 0.8f, 1});
    // The points lie at 0, 0.5, 4 and 5. Segment 1 lies inside the start zone 0.5 and segment 3
    // inside the end zone 1.0, both giving 1.0e8; segment 2, and any segment when no zones are
    // given, give 1.
    EXPECT_EQ(SetzeXa(p.record, 1, 5.0f, 0.5f, 1.0f), 1.0e8f);
    EXPECT_EQ(SetzeXa(p.record, 2, 5.0f, 0.5f, 1.0f), 1.0f);
    EXPECT_EQ(SetzeXa(p.record, 3, 5.0f, 0.5f, 1.0f), 1.0e8f);
    EXPECT_EQ(SetzeXa(p.record, 1, 5.0f, 0.0f, 0.0f), 1.0f);
}

// A beam record and geometry record in a fresh work array.
class BeamRecords {
public:
    // All 200 words are zeroed first, so fields the test does not set read 0; the geometry record
    // at word 61 stays clear of the beam record.
    BeamRecords(std::int32_t material, std::int32_t type, std::int32_t grade1, std::vector<float> q) {
        WorkArray& w = work_.array();
        for (std::int32_t k = 1; k <= 200; ++k) w.integer(k) = 0;
        w.integer(beam + beam_word::material) = material;
        w.integer(beam + beam_word::type) = type;
        w.integer(beam + beam_word::grade1) = grade1;
        for (std::size_t i = 0; i < q.size(); ++i)
            w.real4(beam + beam_word::values + static_cast<std::int32_t>(i)) = q[i];
        w.real4(geometry + geometry_word::foundation_modulus) = 5000.0f;
    }
    std::array<float, 21> values() { return fill_syst_section_values(work_.array(), beam, geometry); }
    const std::int32_t beam = 1;
    const std::int32_t geometry = 61;

private:
    LocalWorkArray work_{200};
};

// For an I-section 0.30 by 0.15 with thicknesses 0.0071 and 0.0107, v[0] matches (2·0.15·0.0107 +
// (0.30 − 2·0.0107)·0.0071)·10000 = 51.88, v[1] is (0.30 − 0.0107)·100 = 28.93, and v[2] is
// 0.0071·100. Grade 4 gives 36 in v[4]; grades 0 and 3 both give 24.
TEST(SystSectionValues, TypedSteelISection) {
    for (const std::int32_t grade : {4, 0, 3}) {
        BeamRecords r(2, 1, grade, {0.30f, 0.15f, 0.0071f, 0.0107f});
        const std::array<float, 21> v = r.values();
        EXPECT_NEAR(v[0], 51.8806f, 1e-3f);
        EXPECT_NEAR(v[1], 28.93f, 1e-4f);
        EXPECT_NEAR(v[2], 0.71f, 1e-5f);
        EXPECT_NEAR(v[3], 602.098f, 1e-2f);
        EXPECT_EQ(v[4], grade == 4 ? 36.0f : 24.0f);
        // The values of every beam.
        EXPECT_EQ(v[12], 5000.0f);
        EXPECT_EQ(v[13], 1.0f);
        EXPECT_EQ(v[15], 10.0f);
        EXPECT_EQ(v[19], 420.0f);
        EXPECT_EQ(v[20], 0.0f);
    }
}

// Several lengths come out times 100. The concrete rectangle 0.5 by 0.3 gives 30 as value 1 and 50
// as value 2. The timber T-beam 0.6, 0.3, 0.12, 0.1 gives 12, 30, 60 and 10 in values 1, 2, 8 and
// 9. Reinforcement counts and areas such as 4 and 6.28 pass unchanged, and value 13 is the
// foundation modulus 5000 even for another material.
TEST(SystSectionValues, ByMaterialAndShape) {
    struct Case {
        const char* what;
        std::int32_t material, type;
        std::vector<float> q;
        std::vector<std::pair<int, float>> expected;  // value number (1-based), value
    } cases[] = {
        {"steel plate", 2, 11, {0.2f, 0.015f}, {{1, 20.0f}, {2, 24.0f}, {3, 0.0f}}},
        {"steel round bar", 2, 12, {0.06f}, {{1, 3.0f}, {2, 24.0f}}},
        {"steel tube", 2, 7, {0.2f, 0.0f, 0.01f}, {{1, 20.0f}, {2, 1.0f}, {3, 24.0f}}},
        {"steel general section", 2, -1, {0, 0, 0, 0.012f, 0.0002f}, {{1, 24.0f}, {2, 0.0f}}},
        {"timber rectangle", 1, 1, {0.24f, 0.12f}, {{1, 12.0f}, {2, 24.0f}, {3, 0.0f}}},
        {"timber T-beam", 1, 2, {0.6f, 0.3f, 0.12f, 0.1f}, {{1, 12.0f}, {2, 30.0f}, {8, 60.0f}, {9, 10.0f}}},
        {"concrete rectangle with reinforcement",
         3,
         1,
         {0.5f, 0.3f, 4, 4, 6.28f, 9.42f, 0},
         {{1, 30.0f}, {2, 50.0f}, {3, 6.28f}, {4, 9.42f}, {6, 4.0f}, {7, 4.0f}}},
        {"concrete T-beam",
         3,
         2,
         {1.0f, 0.2f, 0.3f, 0.4f, 3, 4, 5, 6},
         {{1, 30}, {2, 20}, {3, 5}, {4, 6}, {6, 3}, {7, 4}, {8, 100}, {9, 60}}},
        {"timber round", 1, 4, {0.24f, 0.0f}, {{1, 12.0f}, {2, 0.0f}}},
        {"concrete circle", 3, 4, {0.4f, 0.2f, 1, 2, 3, 4}, {{1, 20}, {2, 10}, {3, 1}, {4, 2}, {6, 3}, {7, 4}}},
        {"other material", 4, -1, {0, 0, 0, 0.01f}, {{1, 0.0f}, {13, 5000.0f}}},
    };
    for (const Case& c : cases) {
        BeamRecords r(c.material, c.type, 0, c.q);
        const std::array<float, 21> v = r.values();
        // Each case checks only the values it lists, within 1e-4.
        for (const auto& [n, value] : c.expected) {
            EXPECT_NEAR(v[static_cast<std::size_t>(n - 1)], value, 1e-4f) << c.what << ", value " << n;
        }
    }
}

// ---- Frame and node chapters --------------------------------------------------------------

TEST(KernelInputFrame, FirstRecordAllgXlfmAndEnd) {
    KernelInput out;
    Globals g;
    g.mode = -22;
    g.max_iterations = 10;
    g.first_tolerance = 0.0001f;
    g.second_tolerance = 0.01f;
    // AnalysisKind::both writes the "modus 2" first record. Mode -22 and the counts 12 and 11 open
    // the first ALLG line, the tolerances appear in exponent form on the second, and the end
    // chapter is $188 with 1.1.
    write_first_record(out, AnalysisKind::both);
    write_allg(out, g, 12, 11);
    write_xlfm(out, 7);
    write_end_chapter(out);
    EXPECT_EQ(format_kernel_input(out),
              " eingabe fuer modus 2 /\n"
              "\n\nALLG\n"
              "  -22   12   11    0   10 100 1 1 0 /\n"
              " 0 0 0 0 1 -2   0.1000E-03  0.1000E-01 5 100 100/\n"
              "\n\nXLFM\n"
              "    7 /\n"
              "\n\n$188\n"
              " 1.1 /\n");
}

// Node and load tables of a small converted model in a fresh work array.
class NodeTables {
public:
    // Input nodes 7 and 3 sit at words 1 and 2, with support values from word 3. Three model nodes
    // have x, z pairs from word 20, and the third has no input number. Loads of kinds 1, 10 and 11
    // lie at words 40, 50 and 60.
    NodeTables() {
        WorkArray& w = work_.array();
        t.node_count = 2;
        t.node_numbers = 1;
        w.integer(1) = 7;
        w.integer(2) = 3;
        t.supports = 3;
        const float supports[] = {-1, -1, 0, 0, 5000, -1, 0, 0, 0};
        for (int k = 0; k < 9; ++k) w.real4(3 + k) = supports[k];
        t.model_node_count = 3;
        t.model_node_coordinates = 20;
        const float xz[] = {0, 0, 4, -3, 2, -1.5f};
        for (int k = 0; k < 6; ++k) w.real4(20 + k) = xz[k];
        // kind 1: node 3, load case 2, (1, 2, 3) as X, Z, moment; kind 10: node 7, load case 1,
        // settlements (0.01, 0.005, 0.002) as X, Z, rotation; kind 11: node 10001, load case 4.
        add_load(1, 40, 2, 3, {1.0f, 2.0f, 3.0f});
        add_load(10, 50, 1, 7, {0.01f, 0.005f, 0.002f});
        add_load(11, 60, 4, 10001, {5.0f, 6.0f, 7.0f});
    }
    // Zeroes the whole record, puts the load case in word 0, the node in word 1 and the values
    // from word 3, then makes it the only record of its kind.
    void add_load(std::int32_t kind, std::int32_t at, std::int32_t load_case, std::int32_t node, std::vector<float> v) {
        WorkArray& w = work_.array();
        for (int k = 0; k < kLoadRecordLength; ++k) w.integer(at + k) = 0;
        w.integer(at) = load_case;
        w.integer(at + 1) = node;
        for (std::size_t k = 0; k < v.size(); ++k) w.real4(at + 3 + static_cast<std::int32_t>(k)) = v[k];
        t.loads.index[static_cast<std::size_t>(kind - 1)] = at;
        t.loads.count[static_cast<std::size_t>(kind - 1)] = 1;
    }

private:
    LocalWorkArray work_{100};

public:
    ConversionTables t{work_.array()};
};

TEST(NodeChapters, KoorNumbersGeneratedNodesFrom10001) {
    NodeTables n;
    KernelInput out;
    // The third model node has no input number and is written as 10001. Zero is written 0.0, other
    // coordinates with six decimals, and -1 closes the chapter.
    write_koor(out, n.t);
    EXPECT_EQ(format_kernel_input(out),
              "\n\nKOOR\n"
              " 7 0 0 0.0 0.0 /\n"
              " 3 0 0 4.000000 -3.000000 /\n"
              " 10001 0 0 2.000000 -1.500000 /\n"
              " -1 /\n");
}

TEST(NodeChapters, FestWritesEveryInputNodeInTheKernelOrder) {
    NodeTables n;
    KernelInput out;
    // Only the two input nodes appear, with the second and third support values swapped: node 7's
    // (-1, -1, 0) becomes -1 0.0 -1, and node 3's (0, 5000, -1) becomes 0.0 -1 5000.
    write_fest(out, n.t);
    EXPECT_EQ(format_kernel_input(out),
              "\n\nFEST\n"
              " 7 -1.000000 0.0 -1.000000 /\n"
              " 3 0.0 -1.000000 5000.000 /\n"
              " -1 /\n");
}

TEST(NodeChapters, KnotAndStueReorderTheInputValues) {
    NodeTables n;
    KernelInput knot;
    // Each line gives the node, then the load case. Kind 1 swaps its second and third values, so
    // 1, 2, 3 gives 1, 3, 2; kind 11 at node 10001 keeps 5, 6, 7.
    write_knot(knot, n.t.work, n.t.loads);
    EXPECT_EQ(format_kernel_input(knot),
              "\n\nKNOT\n"
              " 3 2 1.000000 3.000000 2.000000 /\n"
              " 10001 4 5.000000 6.000000 7.000000 /\n"
              " -1 /\n");
    KernelInput stue;
    // Kind 10 settlements swap the same way, 0.01, 0.005, 0.002 giving 0.01, 0.002, 0.005, written
    // in exponent form.
    write_stue(stue, n.t.work, n.t.loads);
    EXPECT_EQ(format_kernel_input(stue),
              "\n\nSTUE\n"
              " 7 1 0.1000000E-01 0.2000000E-02 0.5000000E-02 /\n"
              " -1 /\n");
}

TEST(NodeChapters, WithoutLoadsKnotIsEmptyAndStueMissing) {
    LocalWorkArray local{100};
    LoadTables none;
    KernelInput knot;
    write_knot(knot, local.array(), none);
    // Without loads, KNOT still writes its header and the -1 end, while STUE writes nothing at
    // all.
    EXPECT_EQ(format_kernel_input(knot), "\n\nKNOT\n -1 /\n");
    KernelInput stue;
    write_stue(stue, local.array(), none);
    EXPECT_EQ(format_kernel_input(stue), "");
}

// ABSC takes the load records of a kind beam by beam: every record of a beam, in table order,
// whatever lies between them; nothing for a beam without records or for an empty kind.
TEST(BeamLoadRecordsByBeam, EveryRecordOfABeamInTableOrder) {
    LocalWorkArray local{200};
    WorkArray& w = local.array();
    const std::int32_t first = 11;
    const std::int32_t beams[] = {7, 3, 7, 12, 3, 7};
    // Six records at stride kLoadRecordLength from word 11, with the beam number in word 1 of
    // each.
    for (std::int32_t k = 0; k < 6; ++k) w.integer(first + k * kLoadRecordLength + 1) = beams[k];
    const auto record = [&](std::int32_t k) { return first + k * kLoadRecordLength; };
    const BeamLoadRecords by_beam(w, first, 6);
    const auto of = [&](std::int32_t beam) {
        const auto span = by_beam.of(beam);
        return std::vector<std::int32_t>(span.begin(), span.end());
    };
    // Beam 7 gets records 0, 2 and 5 in table order, although other beams' records lie between
    // them.
    EXPECT_EQ(of(7), (std::vector<std::int32_t>{record(0), record(2), record(5)}));
    EXPECT_EQ(of(3), (std::vector<std::int32_t>{record(1), record(4)}));
    EXPECT_EQ(of(12), (std::vector<std::int32_t>{record(3)}));
    EXPECT_TRUE(of(5).empty());
    EXPECT_TRUE(of(13).empty());
    // A table of zero records yields nothing for any beam.
    EXPECT_TRUE(BeamLoadRecords(w, first, 0).of(7).empty());
}

}  // namespace
