// The writer of calculation inputs: chapters, record forms and the texts as the editor writes them.
#include "tests/support/input/calculation_input.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/support/golden.h"

namespace {

using namespace calcinput;

// Negative in all three entries: fixed in X, Z and rotation.
constexpr std::array<double, 3> kClamped{kFixed, kFixed, kFixed};

// Only the numbers are set; every other field keeps the Beam defaults of material "other" with a
// general section.
Beam beam(std::int32_t number, std::int32_t start, std::int32_t end) {
    Beam b;
    b.number = number, b.start = start, b.end = end;
    return b;
}

// A cantilever with node loads, a uniform load, a load case without loads and a pre-curvature.
TEST(CalculationInput, SmallFrameWithAManualImperfectionMatchesItsGoldenFile) {
    CalculationInput in;
    // Without this chapter the golden file has no #BEAMBEM_PROPS chapter, while every other
    // chapter stays in the editor's order.
    std::erase(in.chapters, Chapter::design_options);
    in.nodes = {{1, 0.0, 0.0, kClamped}, {2, 3.0, 0.0, {}}};
    in.beams = {beam(1, 1, 2)};
    in.actions = {{1, 0, 0, 6, "Lasten"}};
    // Four load cases on action 1; the loads below name cases 1, 2 and 4, so case 3 has none.
    for (int lc = 1; lc <= 4; ++lc) in.load_cases.push_back({lc, 0, 1, 0, "Lastfall " + std::to_string(lc)});
    in.loads = {{LoadBlock::node, 1, 2, {0.0, 1.0, 0.0}},
                {LoadBlock::uniform, 2, 1, {2.0}},
                {LoadBlock::node, 4, 2, {3.0, 0.0, 0.0}}};
    ManualImperfection bow;
    // A 10 mm bow on beam 1; its length written with it is 3 m, from node 1 at x 0 to node 2 at x
    // 3.
    bow.bows = {{1, 10.0}};
    in.imperfections = {bow};
    testsupport::expect_golden("calculation_input/PICT.EIN", calculation_input_text(in));
}

// Every chapter and every block of load pictures, with texts that need code page 850.
TEST(CalculationInput, EveryChapterAndRecordFormMatchesItsGoldenFile) {
    CalculationInput in;
    in.mode = -22;
    // Node 12 is free in X, fixed in Z and has a spring of 5000 on rotation.
    in.nodes = {{1, 0.0, 0.0, kClamped}, {2, 4.0, -3.0, {0.0, 0.0, 0.0}}, {12, 8.0, -3.0, {0.0, kFixed, 5000.0}}};
    Beam column = beam(1, 1, 2);
    column.material = 2, column.section_type = 0, column.grade1 = 0;
    column.e = 210000.0, column.inertia = 5696.0, column.area = 78.1, column.modulus = 570.0;
    // Section lines must end in a line end, as the editor writes them.
    column.section_lines = "        1 'HEB200' / \n";
    column.design_options = " 1 0 0 0";
    Beam girder = beam(2, 2, 12);
    // Hinge code 4 puts the hinge at the start; the foundation is 20000 kN/m3 over 0.3 m.
    girder.hinge = 4, girder.bedding = 20000.0, girder.width = 0.3;
    in.beams = {column, girder};
    // The umlaut and the sharp s are UTF-8 here and must come out in code page 850.
    in.actions = {{1, 0, 0, 6, "Ständige Lasten"}, {2, 1, 0, 1, "Nutzlast"}};
    in.load_cases = {{1, 0, 1, 0, "Eigengewicht"}, {2, 1, 2, 1, "Verkehr groß"}};
    // One load in each block, listed from the last block to the first; the letter is given only
    // where the block takes one.
    in.loads = {{LoadBlock::settlement, 2, 1, {1.0, 0.0, 0.0}},
                {LoadBlock::temperature, 1, 2, {10.0, 0.0, 5.0, 0.0}},
                {LoadBlock::self_weight, 1, 1, {78.5}},
                {LoadBlock::trapezoid, 2, 2, {1.0, 2.0, 3.0, 4.0}, 'S'},
                {LoadBlock::uniform, 2, 2, {5.0}, 'G'},
                {LoadBlock::triangle_left, 2, 2, {3.0}},
                {LoadBlock::triangle_right, 2, 2, {4.0}},
                {LoadBlock::beam_point_moment, 1, 2, {2.0, 7.5}},
                {LoadBlock::beam_point_force, 1, 2, {1.5, 12.0}, 'G'},
                {LoadBlock::node, 2, 12, {0.0, 8.0, 0.0}}};
    ManualImperfection sway;
    sway.name = "Schiefstellung";
    sway.inclinations = {{1, 0.5}};
    sway.bows = {{2, 4.0}, {1, 6.0}};
    in.imperfections = {sway};
    in.special_nodes = {12};
    // A special point 1.5 m from the start of beam 2.
    in.special_points = {{2, 1.5}};
    testsupport::expect_golden("calculation_input/FULL.EIN", calculation_input_text(in));
}

TEST(CalculationInput, ChaptersAreThoseListedInTheEditorsOrder) {
    CalculationInput in;
    in.chapters = {Chapter::globals, Chapter::beams};
    // Each chapter is an empty line and its keyword; GLOBALS holds mode 0, 10 iterations and the
    // two tolerances with six decimals, and BEAMS with no beams writes only the count 0.
    EXPECT_EQ(calculation_input_text(in), "\nGLOBALS\n 0 10 0.000100 0.010000 /\n\nBEAMS\n0 /\n");
    in.chapters = {};
    // No chapters listed gives an empty text, not even an empty line.
    EXPECT_EQ(calculation_input_text(in), "");
}

TEST(CalculationInput, PreCurvatureOfAnUnknownBeamOrNodeIsRefused) {
    CalculationInput in;
    in.nodes = {{1, 0.0, 0.0, kClamped}};
    in.beams = {beam(1, 1, 2)};
    ManualImperfection bow;
    // The model has only beam 1.
    bow.bows = {{3, 10.0}};
    in.imperfections = {bow};
    EXPECT_THROW(calculation_input_text(in), std::invalid_argument) << "no beam 3";
    // Beam 1 exists, but its end node 2 does not, so its length cannot be found.
    in.imperfections[0].bows = {{1, 10.0}};
    EXPECT_THROW(calculation_input_text(in), std::invalid_argument) << "no node 2";
}

}  // namespace
