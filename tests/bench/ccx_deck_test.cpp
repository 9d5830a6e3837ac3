// The peer's buckle deck of the benchmarks' frames: its elements, the load of its one step, and
// the reader of the factors the peer prints.
#include "bench/ccx_deck.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// 2 storeys of 3 bays in the iterative mode, as the run benchmark writes its mode-20 frame.
bench::FrameInput small_mode20_frame() {
    bench::FrameInput frame;
    frame.storeys = 2, frame.bays = 3, frame.mode = 20, frame.combinations = 20, frame.eigenmode_sets = 2;
    return frame;
}

struct BuckleStep {
    int elements = 0;        // lines of the element blocks
    int nodes_per_line = 0;  // of the last element line
    double vertical = 0.0;   // sum of the loads in z
    int other_loads = 0;     // loads in other freedoms
};

BuckleStep read_buckle_deck(const std::string& deck) {
    BuckleStep step;
    std::istringstream in(deck);
    enum class Block { none, elements, loads } block = Block::none;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind('*', 0) == 0) {
            block = line.rfind("*ELEMENT,TYPE=B32R", 0) == 0 ? Block::elements
                    : line == "*CLOAD"                       ? Block::loads
                                                             : Block::none;
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream items(line);
        for (std::string f; std::getline(items, f, ',');) fields.push_back(f);
        if (block == Block::elements) {
            ++step.elements;
            step.nodes_per_line = static_cast<int>(fields.size()) - 1;
        } else if (block == Block::loads && fields.size() == 3) {
            if (fields[1] == "3")
                step.vertical += std::stod(fields[2]);
            else
                ++step.other_loads;
        }
    }
    return step;
}

TEST(CcxBuckleDeck, CarriesTheWholeReferenceCombinationOnThreeNodeElements) {
    const bench::FrameInput frame = small_mode20_frame();
    // Self weight (78.5 kN/m3 times the area) of the 4 HEB 300 and 4 HEB 240 columns of 3.5 m
    // and the 6 IPE 400 girders of 6 m, and the finishes of 15 kN/m on the girders.
    const double total = 78.5e-4 * (4 * 3.5 * 149.0 + 4 * 3.5 * 106.0 + 6 * 6.0 * 84.5) + 6 * 6.0 * 15.0;
    for (const int per_beam : {1, 2, 4}) {
        const BuckleStep step = read_buckle_deck(bench::ccx_buckle_deck_text(frame, per_beam, 3));
        EXPECT_EQ(step.elements, frame.beams() * per_beam) << per_beam;
        EXPECT_EQ(step.nodes_per_line, 3) << per_beam;
        EXPECT_NEAR(step.vertical, -total, 1e-3) << per_beam;
        EXPECT_EQ(step.other_loads, 0) << per_beam;
    }
}

TEST(CcxBuckleDeck, RefusesTheFrameOnGroundBeamsAndEmptyRequests) {
    bench::FrameInput ground = small_mode20_frame();
    ground.ground_beams = true;
    EXPECT_THROW(bench::ccx_buckle_deck_text(ground, 2, 3), std::invalid_argument);
    EXPECT_THROW(bench::ccx_buckle_deck_text(small_mode20_frame(), 0, 3), std::invalid_argument);
    EXPECT_THROW(bench::ccx_buckle_deck_text(small_mode20_frame(), 2, 0), std::invalid_argument);
}

TEST(CcxBuckleFactors, ReadsTheTableOfThePrintedResultsOnly) {
    const std::string dat =
        "\n     B U C K L I N G   F A C T O R   O U T P U T\n\n MODE NO       BUCKLING\n"
        "                FACTOR\n\n      1   0.8789637E+01\n      2   0.1004973E+02\n\n"
        " displacements (vx,vy,vz) for set NALL and time  0.0000000E+00\n\n         1  0.0 0.0 0.0\n";
    const std::vector<double> factors = bench::ccx_buckling_factors(dat);
    ASSERT_EQ(factors.size(), 2u);
    EXPECT_DOUBLE_EQ(factors[0], 8.789637);
    EXPECT_DOUBLE_EQ(factors[1], 10.04973);
    EXPECT_TRUE(bench::ccx_buckling_factors(" displacements\n         1  0.0 0.0 0.0\n").empty());
}

}  // namespace
