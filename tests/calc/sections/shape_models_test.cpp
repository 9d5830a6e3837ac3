// Line models of rolled profiles and typed steel sections for the section library.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "calc/sections/plastic_interaction.h"
#include "calc/sections/shape_models.h"

namespace {

using namespace calc::sections;

TEST(ShapeModels, IProfileRatiosUseTheSmallerThicknessAsRootRadius) {
    const std::array<float, 4> ipe{20, 10, 0.56f, 0.85f};
    const ShapeModel m = standard_shape_model("IPE200", ipe);
    ASSERT_EQ(m.points.size(), 6u);
    ASSERT_EQ(m.walls.size(), 5u);
    // The IPE200 dimensions {20, 10, 0.56, 0.85} give the flange outstand ratio (10/2 − 0.56/2 −
    // 0.56)/0.85 = 4.16/0.85 = 4.894. The root radius is 0.56, the smaller of the two thicknesses.
    // Walls 0, 1, 3 and 4 are the four flange halves; wall 2 is the web.
    for (const std::size_t flange : {0u, 1u, 3u, 4u}) {
        EXPECT_NEAR(m.walls[flange].ratio, 4.894, 1e-3);
        EXPECT_EQ(m.walls[flange].support, plate_supported_at_second_end);
    }
    // The web ratio is (20 − 2·0.85 − 2·0.56)/0.56 = 17.18/0.56 = 30.68: the depth less both
    // flanges and both root radii, over the web thickness.
    EXPECT_NEAR(m.walls[2].ratio, 30.68, 1e-2);
    EXPECT_EQ(m.walls[2].support, plate_supported_at_both_ends);
}

TEST(ShapeModels, ShapeChosenByTheFirstLetters) {
    struct Case {
        const char* name;
        std::size_t points, walls;
    };
    const std::array<float, 8> d{20, 10, 1, 1, 30, 2, 1, 40};
    // The same eight dimensions serve every name, so only the leading letters decide the point and
    // wall counts. "X100" and the empty name match no shape and give an empty model.
    for (const Case c :
         {Case{"HEB200", 6, 5},          Case{"SHS", 6, 5},        Case{"DIL20", 6, 5},   Case{"W8X10", 6, 5},
          Case{"UPN200", 4, 3},          Case{"C100", 4, 3},       Case{"L100X10", 3, 2}, Case{"Z100", 4, 3},
          Case{"1/2IPE", 4, 3},          Case{"TB100", 4, 3},      Case{"T100", 4, 3},    Case{"MSH100", 4, 4},
          Case{"M-Querschnitt  ", 4, 4}, Case{"RO88.9X5", 16, 16}, Case{"Q31", 10, 10},   Case{"Q23", 11, 10},
          Case{"Q24", 10, 10},           Case{"Q22", 6, 5},        Case{"X100", 0, 0},    Case{"", 0, 0}}) {
        const ShapeModel m = standard_shape_model(c.name, d);
        EXPECT_EQ(m.points.size(), c.points) << c.name;
        EXPECT_EQ(m.walls.size(), c.walls) << c.name;
        // Walls refer to points by 1-based numbers, so every start is at least 1 and every end is
        // at most the number of points.
        for (const ShapeWall& w : m.walls) {
            EXPECT_GE(w.start, 1) << c.name;
            EXPECT_LE(static_cast<std::size_t>(w.end), m.points.size()) << c.name;
        }
    }
}

// With diameter 10 and wall 0.5, each of the 16 walls gets the ratio 10/0.5 = 20.
TEST(ShapeModels, TubeWallsAllHaveTheDiameterRatio) {
    const std::array<float, 4> ro{10, 10, 0.5f, 0.5f};
    const ShapeModel m = standard_shape_model("RO100X5", ro);
    ASSERT_EQ(m.walls.size(), 16u);
    for (const ShapeWall& w : m.walls) {
        EXPECT_DOUBLE_EQ(w.ratio, 20.0);
        EXPECT_EQ(w.support, plate_tube);
    }
    // The points lie on the centre line of the wall about (-5, -5).
    for (const ShapePoint& p : m.points) EXPECT_NEAR(std::hypot(p.y + 5.0, p.z + 5.0), 4.75, 1e-5);
}

// A zero third dimension is replaced by 0.001, so the first wall's ratio turns negative: (0.001 −
// 0.25)/1.0. Point 2 sits that overhang inside the half width 30/2 = 15.
TEST(ShapeModels, TypedTwoWebShapeTakesASmallOverhangForZero) {
    // Q31 with D3 = 0: the overhang is 0.001 and its ratio follows from it.
    const std::array<float, 8> d{0, 1.0f, 0, 0, 30, 2.0f, 1.0f, 40};
    const ShapeModel m = standard_shape_model("Q31", d);
    ASSERT_EQ(m.walls.size(), 10u);
    EXPECT_NEAR(m.walls[0].ratio, (0.001 - 0.25) / 1.0, 1e-6);
    EXPECT_FLOAT_EQ(m.points[1].y, 15.0f - 0.001f);
    const std::array<std::int32_t, 10> codes{0, 2, 2, 0, 2, 0, 2, 2, 0, 2};
    // The support codes of all ten walls are checked by wall index.
    for (std::size_t w = 0; w < codes.size(); ++w) EXPECT_EQ(m.walls[w].support, codes[w]) << w;
}

}  // namespace
