#include "calc/sections/thin_walled_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using calc::sections::thin_walled_profile_model;
using calc::sections::ThinWalledModel;
using calc::sections::ThinWalledShape;

std::vector<int> upstream_of(const ThinWalledModel& m, int w) {
    const auto up = m.wall(w).upstream();
    return {up.begin(), up.end()};
}

TEST(ThinWalledModel, IProfileHasAWebBetweenTheFlangeCentreLinesAndHalfFlanges) {
    ThinWalledModel m;
    const std::vector<float> dims{0.2f, 0.1f, 0.0056f, 0.0085f};
    ASSERT_EQ(thin_walled_profile_model(m, '+', "IPE", dims), ThinWalledShape::i);
    EXPECT_EQ(m.np, 6);
    EXPECT_EQ(m.nw, 5);
    EXPECT_EQ(m.ncell, 0);
    EXPECT_NEAR(m.wall(3).length, 0.1915f, 1e-6f);
    EXPECT_FLOAT_EQ(m.wall(3).t, 0.0056f);
    for (int w : {1, 2, 4, 5}) {
        EXPECT_NEAR(m.wall(w).length, 0.05f, 1e-7f) << "wall " << w;
        EXPECT_FLOAT_EQ(m.wall(w).t, 0.0085f);
        EXPECT_TRUE(upstream_of(m, w).empty());
    }
    EXPECT_EQ(upstream_of(m, 3), (std::vector<int>{1, 2}));
    // The web runs from the top flange (P2) down to the bottom flange (P5): its direction,
    // taken from the end to the start point, is the +x axis.
    EXPECT_EQ(m.wall(3).start, 2);
    EXPECT_EQ(m.wall(3).end, 5);
    EXPECT_FLOAT_EQ(m.wall(3).phi, 0.0f);
    EXPECT_NEAR(m.wall(3).xc, 0.19150f / 2.0f, 1e-7f);
    // Flange wall 2 runs from P3 (y = +b/2) to P2: direction +y, 90 degrees.
    EXPECT_NEAR(m.wall(2).phi, 90.0f, 1e-4f);
}

struct ShapeCase {
    const char* name;
    ThinWalledShape shape;
    int np, nw, ncell;
};

TEST(ThinWalledModel, ShapeFollowsTheFirstCharactersOfTheName) {
    const ShapeCase cases[] = {
        {"IPE", ThinWalledShape::i, 6, 5, 0},
        {"HEA", ThinWalledShape::i, 6, 5, 0},
        {"HEB", ThinWalledShape::i, 6, 5, 0},
        {"S 20", ThinWalledShape::i, 6, 5, 0},
        {"DIL", ThinWalledShape::i, 6, 5, 0},
        {"W14", ThinWalledShape::i, 6, 5, 0},
        {"I", ThinWalledShape::i, 6, 5, 0},
        {"I***", ThinWalledShape::i, 6, 5, 0},
        {"UPN", ThinWalledShape::u, 4, 3, 0},
        {"C 10", ThinWalledShape::u, 4, 3, 0},
        {"L", ThinWalledShape::l, 3, 2, 0},
        {"Z 10", ThinWalledShape::z, 4, 3, 0},
        {"1/2I", ThinWalledShape::t, 4, 3, 0},
        {"TB", ThinWalledShape::t, 4, 3, 0},
        {"T", ThinWalledShape::t, 4, 3, 0},
        {"MSH", ThinWalledShape::box, 4, 4, 1},
        {"M", ThinWalledShape::box, 4, 4, 1},
        {"R", ThinWalledShape::tube, 16, 16, 1},
        {"RO", ThinWalledShape::tube, 16, 16, 1},
        {"Q22", ThinWalledShape::q22, 6, 5, 0},
        {"Q23", ThinWalledShape::q23, 11, 10, 0},
        {"Q24", ThinWalledShape::q24, 10, 10, 1},
        {"Q31", ThinWalledShape::q31, 10, 10, 1},
        // No shape: an unknown letter, a D without "IL", other Q numbers, lower case, a "1/2"
        // cut before its I, an empty name.
        {"FLA", ThinWalledShape::none, 0, 0, 0},
        {"DIN", ThinWalledShape::none, 0, 0, 0},
        {"Q25", ThinWalledShape::none, 0, 0, 0},
        {"q23", ThinWalledShape::none, 0, 0, 0},
        {"ipe", ThinWalledShape::none, 0, 0, 0},
        {"1/2", ThinWalledShape::none, 0, 0, 0},
        {"", ThinWalledShape::none, 0, 0, 0},
    };
    const std::vector<float> dims{0.3f, 0.2f, 0.01f, 0.02f, 0.4f, 0.02f, 0.02f, 0.5f};
    for (const ShapeCase& c : cases) {
        ThinWalledModel m;
        EXPECT_EQ(thin_walled_profile_model(m, '+', c.name, dims), c.shape) << c.name;
        EXPECT_EQ(m.np, c.np) << c.name;
        EXPECT_EQ(m.nw, c.nw) << c.name;
        EXPECT_EQ(m.ncell, c.ncell) << c.name;
    }
}

TEST(ThinWalledModel, OnlyTheFirstFourCharactersChooseTheShape) {
    ThinWalledModel m;
    const std::vector<float> dims{0.3f, 0.2f, 0.01f, 0.02f, 0.4f, 0.02f, 0.02f, 0.5f};
    EXPECT_EQ(thin_walled_profile_model(m, '+', "Q23X", dims), ThinWalledShape::q23);
    EXPECT_EQ(thin_walled_profile_model(m, '+', "1/2IPE 300", dims), ThinWalledShape::t);
}

TEST(ThinWalledModel, NameWithoutShapeLeavesAnEmptyModelAfterAnEarlierBuild) {
    ThinWalledModel m;
    const std::vector<float> dims{0.2f, 0.1f, 0.0056f, 0.0085f};
    thin_walled_profile_model(m, '+', "IPE", dims);
    m.area = 1.0f;
    EXPECT_EQ(thin_walled_profile_model(m, '+', "XYZ", dims), ThinWalledShape::none);
    EXPECT_EQ(m.nw, 0);
    EXPECT_EQ(m.np, 0);
    EXPECT_EQ(m.area, 0.0f);
    EXPECT_EQ(m.wall(3).length, 0.0f);
}

TEST(ThinWalledModel, TubeIsARegularSixteenGonOnTheCentreLine) {
    ThinWalledModel m;
    const float d = 0.1143f, s = 0.0063f;
    const std::vector<float> dims{d, 0.0f, s, 0.0f};
    ASSERT_EQ(thin_walled_profile_model(m, '+', "RO", dims), ThinWalledShape::tube);
    const double r = (d - s) / 2.0;
    EXPECT_FLOAT_EQ(m.point(1).x, static_cast<float>(r));
    EXPECT_FLOAT_EQ(m.point(1).y, 0.0f);
    for (int k = 1; k <= 16; ++k) {
        const double angle = (k - 1) * M_PI / 8.0;
        EXPECT_NEAR(m.point(k).x, r * std::cos(angle), 1e-7) << k;
        EXPECT_NEAR(m.point(k).y, r * std::sin(angle), 1e-7) << k;
    }
    const double side = 2.0 * r * std::sin(M_PI / 16.0);
    for (int w = 1; w <= 16; ++w) {
        EXPECT_NEAR(m.wall(w).length, side, 1e-7) << w;
        EXPECT_EQ(m.wall(w).cell_a, 1);
        EXPECT_EQ(m.wall(w).sign_a, w <= 8 ? 1 : -1);
    }
    // Both halves start at P9 and end at P1; each wall has all earlier walls of its half
    // upstream.
    EXPECT_EQ(m.wall(1).start, 9);
    EXPECT_EQ(m.wall(8).end, 1);
    EXPECT_EQ(m.wall(9).start, 9);
    EXPECT_EQ(m.wall(16).end, 1);
    EXPECT_EQ(upstream_of(m, 4), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(upstream_of(m, 12), (std::vector<int>{9, 10, 11}));
    EXPECT_EQ(m.cell(1).wall_count, 16);
}

TEST(ThinWalledModel, AngleWithoutFlangeThicknessUsesTheWebThicknessForBothLegs) {
    ThinWalledModel m;
    const std::vector<float> dims{0.1f, 0.08f, 0.01f, 0.0f};
    ASSERT_EQ(thin_walled_profile_model(m, '+', "L", dims), ThinWalledShape::l);
    EXPECT_FLOAT_EQ(m.wall(1).t, 0.01f);
    EXPECT_FLOAT_EQ(m.wall(2).t, 0.01f);
    EXPECT_NEAR(m.wall(1).length, 0.095f, 1e-7f);  // h - t/2
    EXPECT_NEAR(m.wall(2).length, 0.075f, 1e-7f);  // b - s/2
}

// The walls of a closed cell, each taken in the direction of its sign, close the loop.
TEST(ThinWalledModel, CellWallsOfEveryClosedShapeFormAClosedLoop) {
    const std::vector<float> dims{0.3f, 0.2f, 0.01f, 0.02f, 0.4f, 0.02f, 0.02f, 0.5f};
    for (const char* name : {"MSH", "RO", "Q24", "Q31"}) {
        ThinWalledModel m;
        thin_walled_profile_model(m, '+', name, dims);
        ASSERT_EQ(m.ncell, 1) << name;
        double sx = 0.0, sy = 0.0;
        for (const std::int16_t w : m.cell(1).boundary()) {
            const auto& wall = m.wall(w);
            const int sign = m.cell(1).sign_of(w);
            ASSERT_NE(sign, 0) << name;
            sx += sign * (m.point(wall.end).x - m.point(wall.start).x);
            sy += sign * (m.point(wall.end).y - m.point(wall.start).y);
        }
        EXPECT_NEAR(sx, 0.0, 1e-6) << name;
        EXPECT_NEAR(sy, 0.0, 1e-6) << name;
    }
}

TEST(ThinWalledModel, RaisedBottomBoxKeepsTheWebEndsOutsideItsCell) {
    ThinWalledModel m;
    // D1 unused, D2 bottom plate 0.015, D3 overhang 0.05, D4 bottom plate height 0.04,
    // D5 top plate width 0.4, D6 its thickness 0.02, D7 twice the web thickness, D8 depth.
    const std::vector<float> dims{0.0f, 0.015f, 0.05f, 0.04f, 0.4f, 0.02f, 0.024f, 0.5f};
    thin_walled_profile_model(m, '+', "Q24", dims);
    const std::vector<int> in_cell{2, 3, 5, 7, 8, 10};
    std::vector<int> boundary(m.cell(1).boundary().begin(), m.cell(1).boundary().end());
    EXPECT_EQ(boundary, in_cell);
    EXPECT_EQ(m.wall(1).cell_a, 0);
    EXPECT_EQ(m.wall(6).cell_a, 0);
    EXPECT_EQ(m.cell(1).sign_of(2), -1);
    EXPECT_EQ(m.cell(1).sign_of(10), 1);
    // Webs at y = +-(overhang - width/2), thickness half of D7; the web ends reach x = 0.
    EXPECT_NEAR(m.point(9).y, 0.05f - 0.2f, 1e-7f);
    EXPECT_FLOAT_EQ(m.point(9).x, 0.0f);
    EXPECT_FLOAT_EQ(m.wall(1).t, 0.012f);
    EXPECT_NEAR(m.wall(1).length, 0.04f, 1e-7f);
    EXPECT_NEAR(m.point(1).x, 0.49f, 1e-7f);
    // The running sign list holds the cell signs in the order the walls were added.
    ASSERT_EQ(m.sign_list_length, 6);
    EXPECT_EQ(m.sign_list[0], -1);
    EXPECT_EQ(m.sign_list[3], 1);
}

TEST(ThinWalledModel, ZeroOverhangOfTheTwoWebShapesStandsForOneUnit) {
    ThinWalledModel m;
    const std::vector<float> dims{0.2f, 0.015f, 0.0f, 0.0f, 0.4f, 0.02f, 0.024f, 0.5f};
    thin_walled_profile_model(m, '+', "Q23", dims);
    EXPECT_NEAR(m.point(2).y, 1.0f - 0.2f, 1e-6f);           // web at overhang - width/2
    EXPECT_NEAR(m.point(6).y, (1.0f - 0.2f) - 1.0f, 1e-6f);  // outer overhang 1.0 as well
    EXPECT_NEAR(m.point(8).y, m.point(6).y + 0.2f, 1e-6f);   // bottom flange width D1
}

TEST(ThinWalledModel, AddWallRejectsAWallOutsideTheModel) {
    ThinWalledModel m;
    const std::vector<float> x{0.0f, 1.0f}, y{0.0f, 0.0f};
    calc::sections::init_thin_walled_model(m, 1, 2, 0, x, y);
    EXPECT_THROW(calc::sections::add_wall(m, 2, 1, 2, 0.1f, 0, 0, 0, 0, {}), std::invalid_argument);
    EXPECT_THROW(calc::sections::add_wall(m, 1, 1, 3, 0.1f, 0, 0, 0, 0, {}), std::invalid_argument);
    EXPECT_THROW(calc::sections::add_wall(m, 1, 1, 2, 0.1f, 1, 0, 1, 0, {}), std::invalid_argument);
}

}  // namespace
