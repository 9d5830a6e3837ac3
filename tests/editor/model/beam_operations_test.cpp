// Reversing a beam: its ends, hinges, eccentricities, haunched section and beam loads turn
// with it, and turning twice restores everything.

#include "editor/model/beam_operations.h"

#include "tests/editor/fresh_editor.h"
#include "tests/editor/model_scene.h"

namespace {

using namespace editor::model;
using editortest::ModelScene;

// Checks reverse_beam on a beam carrying one load of each beam-load kind plus a node load. After
// one reversal the ends, hinge case and distance, eccentricities, section heights and steel
// dimensions swap, and each load's position, kind and sign turn as tabulated. A second reversal
// must restore all of them. Reversing is a ModelScene fixture with no state of its own; each test
// builds its beam in the shared test editor.
struct Reversing : ModelScene {};

TEST_F(Reversing, LoadsHingesAndEccentricitiesTurnWithTheBeamAndTwiceRestoresThem) {
    // The beam is 5 long, which every position in the table below is turned against.
    Beam* b = beam(4, node(1, 0, 0), node(2, 5, 0));
    // Hinge case 4 at distance 1.5 becomes case 5 at 3.5 after one reversal.
    b->hinge_case = 4;
    b->hinge_distance = 1.5;
    b->ecc_start = 0.1;
    b->ecc_end = 0.3;
    b->haunched = 1;
    b->section_height_start = 30;
    b->section_height_end = 50;
    // Index 14 holds start 2 and end 3, which swap to start 3.
    b->steel_dims[14] = {2, 3};
    // Each row gives one load before and after one reversal. A position a becomes 5 - a. W forces
    // change sign but the W point moment does not, and G and S keep their sign. Rising and falling
    // triangles swap. A trapezoid swaps its two intensities and starts at 5 - a - l, so 0.5 with
    // length 3 becomes 1.5. Temperature swaps its first two values.
    const struct {
        int kind;
        std::array<double, 4> values;
        char effect;
        int kind_after;
        std::array<double, 4> after;
    } cases[] = {
        {point_load, {1, 10, 0, 0}, 'G', point_load, {4, 10, 0, 0}},
        {point_load, {1, 10, 0, 0}, 'W', point_load, {4, -10, 0, 0}},
        {point_moment, {2, 7, 0, 0}, 'W', point_moment, {3, 7, 0, 0}},
        {triangle_rising, {6, 0, 0, 0}, 'S', triangle_falling, {6, 0, 0, 0}},
        {triangle_falling, {6, 0, 0, 0}, 'W', triangle_rising, {-6, 0, 0, 0}},
        {uniform_load, {2, 0, 0, 0}, 'W', uniform_load, {-2, 0, 0, 0}},
        {trapezoid_load, {1, 2, 3, 4}, 'G', trapezoid_load, {1, 4, 3, 2}},
        {trapezoid_load, {0.5, 2, 3, 4}, 'W', trapezoid_load, {1.5, -4, 3, -2}},
        {temperature_load, {10, -5, 0.3, 1e-5}, 'G', temperature_load, {-5, 10, 0.3, 1e-5}},
        {self_weight, {3, 0, 0, 0}, 'W', self_weight, {3, 0, 0, 0}},
        {node_load, {1, 2, 3, 0}, 'W', node_load, {1, 2, 3, 0}},  // kind 11 names a node, not the beam
    };
    std::vector<LoadPicture*> loads;
    for (const auto& c : cases) {
        // Values are assigned after creation so all four entries come from the row.
        LoadPicture* p = load(c.kind, 4, {}, c.effect);
        p->values = c.values;
        loads.push_back(p);
    }
    // The copy keeps the original ends, hinge and section data for the check after the second
    // reversal.
    Beam before = *b;
    reverse_beam(editortest::test_editor(), *b);
    EXPECT_EQ(b->start_node_number, 2);
    EXPECT_EQ(b->end_node->number, 1);
    EXPECT_EQ(b->hinge_case, 5);
    EXPECT_DOUBLE_EQ(b->hinge_distance, 3.5);
    EXPECT_DOUBLE_EQ(b->ecc_start, 0.3);
    // The heights swap with the ends: 30 at the start becomes 50.
    EXPECT_DOUBLE_EQ(b->section_height_start, 50);
    EXPECT_DOUBLE_EQ(b->steel_dims[14].start, 3);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(loads[i]->kind, cases[i].kind_after) << "case " << i;
        EXPECT_EQ(loads[i]->values, cases[i].after) << "case " << i;
    }
    reverse_beam(editortest::test_editor(), *b);
    std::vector<double> kept, back;
    // Flattening the section pairs of the copy and of the twice-reversed beam compares them in one
    // vector comparison.
    for_each_section_pair(before, [&](double& s, double& e) { kept.insert(kept.end(), {s, e}); });
    for_each_section_pair(*b, [&](double& s, double& e) { back.insert(back.end(), {s, e}); });
    EXPECT_EQ(back, kept);
    EXPECT_EQ(b->start_node, before.start_node);
    EXPECT_EQ(b->end_node_number, before.end_node_number);
    EXPECT_EQ(b->hinge_case, before.hinge_case);
    EXPECT_DOUBLE_EQ(b->hinge_distance, before.hinge_distance);
    EXPECT_DOUBLE_EQ(b->ecc_start, before.ecc_start);
    EXPECT_DOUBLE_EQ(b->ecc_end, before.ecc_end);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(loads[i]->kind, cases[i].kind) << "case " << i;
        EXPECT_EQ(loads[i]->values, cases[i].values) << "case " << i;
    }
}

// Hinge cases 1 and 2 swap, 4 and 5 swap, and 0, 3 and 6 stay. The beam turns again in every
// iteration, and its length stays 4.
TEST_F(Reversing, HingeCasesMapAsTheEndsDo) {
    const int before[] = {0, 1, 2, 3, 4, 5, 6}, after[] = {0, 2, 1, 3, 5, 4, 6};
    Beam* b = beam(1, node(1, 0, 0), node(2, 4, 0));
    for (std::size_t i = 0; i < std::size(before); ++i) {
        b->hinge_case = before[i];
        b->hinge_distance = 1;
        reverse_beam(editortest::test_editor(), *b);
        EXPECT_EQ(b->hinge_case, after[i]);
        // Only cases 4 and 5 measure the distance from an end, so 1 on the 4 long beam becomes 3.
        EXPECT_DOUBLE_EQ(b->hinge_distance, before[i] >= 4 ? 3 : 1) << "case " << before[i];
    }
}

}  // namespace
