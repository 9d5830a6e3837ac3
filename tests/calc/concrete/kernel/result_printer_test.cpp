/*
 * Checks the result vector that auserg fills and the lines it prints for design groups, and that
 * the kernel storage holds its largest section. Every test builds its section with SectionBuilder,
 * which resets the shared korven_common storage, so no test depends on state left by another. With
 * unit -1 and trace_level -1 nothing is printed and only the result slots are compared. The
 * printing test calls einaus with code 1 before auserg and code 3 after, then searches the written
 * file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "calc/concrete/kernel/korven_common.h"
#include "calc/concrete/kernel/report.h"
#include "calc/concrete/kernel/result_printer.h"
#include "calc/concrete/kernel/resultants.h"
#include "section_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace calc::concrete::kernel;

// The rectangle's four corners are points 1 to 4, so the bars become points 5, 6 and 7. Each
// add_bars call opens its own group, which makes groups 2, 3 and 4 the bar groups used as the
// design range below.
KorvenCommon& rectangle_section() {
    kerneltest::SectionBuilder b;
    const int concrete = b.add_line(kerneltest::kB25);
    const int steel = b.add_line(kerneltest::kBSt500);
    b.add_polygon(concrete, kerneltest::rectangle(0.3, 0.5));
    b.add_bars(steel, {{0, 0.2, 10e-4}});
    b.add_bars(steel, {{0, -0.2, 1e-4}});
    b.add_bars(steel, {{0, 0.1, 1e-4}});
    return b.finish();
}

TEST(ResultVector, FilledTheSameWayWithoutPrinting) {
    KorvenCommon& c = rectangle_section();
    // A negative trace level together with unit -1 keeps auserg silent, so only the result slots
    // change.
    c.trace_level = -1;
    c.eps1b = -3.5;
    c.eps2s = 5.0;
    // With eps2b not given, spareq option 1 builds the plane from eps1b and eps2s alone.
    c.eps2b = kNotGiven;
    std::int32_t mode = -1;
    auserg(-1, 1, mode, 1, 0, 0, 0, 90.0, 0, 0);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(c.result_at(1), -3.5);
    EXPECT_EQ(c.result_at(2), 5.0);  // fibre 2 is the steel with mode word −1
    EXPECT_EQ(c.result_at(3), 90.0);
    double n = 0, my = 0, mz = 0;
    std::int32_t ierr = 0;
    // spareq derives the plane from the two edge strains at angle 90 and returns its forces, which
    // auserg code -2 then stores in results 4 onwards.
    spareq(-1, 1, 90.0, kNoLimitState, n, my, mz, ierr);
    auserg(-1, 1, mode, -2, n, my, mz, 90.0, 0, 0);
    EXPECT_EQ(c.result_at(4), n);
    EXPECT_EQ(c.result_at(5), my);
    EXPECT_EQ(c.result_at(7), 0.0);           // mode 1 writes no stiffness or safety
    EXPECT_NEAR(c.result_at(8), 0.0, 1e-9);   // ALF.M: a moment about y only
    EXPECT_NEAR(c.result_at(9), 90.0, 1e-9);  // ALF.K
    EXPECT_NEAR(c.result_at(10), 0.0, 1e-9);  // ALF.0
    EXPECT_EQ(c.result_at(11), 0.0);          // no gradient in y
    // Result 12 is where the plane's strain is zero along z: eps0 + deps_dz·z = 0 gives z =
    // −eps0/deps_dz.
    EXPECT_NEAR(c.result_at(12), -c.eps0 / c.deps_dz, 1e-12);
    EXPECT_EQ(c.result_at(13), c.eps0);
    EXPECT_EQ(c.result_at(15), c.deps_dz);
    EXPECT_NEAR(c.result_at(16), -3.5, 1e-12);
    EXPECT_NEAR(c.result_at(18), 5.0, 1e-12);
    EXPECT_EQ(c.result_at(19), 0.0);
    // The detailed results: stress of the bar (point 5) at 5 per mille.
    EXPECT_NEAR(c.result_at(22 + 5), 500000.0, 1e-6);
    // Results 278 + k hold the strain of point k. This block starts 256 slots, one per possible
    // point, after the stress block.
    EXPECT_NEAR(c.result_at(278 + 5), 5.0, 1e-12);
}

TEST(ResultPrinter, DesignGroupLineNamesOneGroupOrARange) {
    testsupport::ScratchDir dir;
    KorvenCommon& c = rectangle_section();
    c.output_name = (dir / "out.txt").string();
    c.trace_level = 0;
    std::int32_t input_unit = 0, ierr = 0;
    einaus(9, input_unit, 1, ierr);
    ASSERT_EQ(ierr, 0);
    std::int32_t mode = 4;
    // A design range of one group prints as a single group number.
    c.first_design_group = c.last_design_group = 2;
    c.mue = 0.5;
    auserg(9, input_unit, mode, 1, 0, 100, 0, 0, 0, 0);
    // The last two arguments, 1.75 and 0.6, land in result 7 (the printed GAMMA) and result 20.
    auserg(9, input_unit, mode, 2, -1, 200, 0, 0, 1.75, 0.6);
    // A range of several groups prints in the "Gruppen= 2- 4" form instead.
    c.first_design_group = 2;
    c.last_design_group = 4;
    auserg(9, input_unit, mode, 2, -1, 200, 0, 0, 1.75, 0.6);
    einaus(9, input_unit, 3, ierr);
    const std::string text = testsupport::read_text(dir / "out.txt");
    EXPECT_NE(text.find("BEMESSUNG"), std::string::npos);
    EXPECT_NE(text.find("Gruppe = " + std::string(6, ' ') + "2  "), std::string::npos) << text;
    EXPECT_NE(text.find("Gruppen=  2-  4   "), std::string::npos) << text;
    EXPECT_NE(text.find("GAMMA  =    1.7500"), std::string::npos) << text;
    // The mue value set above ends up in result 19.
    EXPECT_EQ(c.result_at(19), 0.5);
    EXPECT_EQ(c.result_at(20), 0.6);
    EXPECT_EQ(c.result_at(7), 1.75);
}

TEST(KernelStorage, FiftyGroupsAndTwoHundredFiftySixPointsFit) {
    kerneltest::SectionBuilder b;
    const int concrete = b.add_line(kerneltest::kB25);
    const int steel = b.add_line(kerneltest::kBSt500);
    b.add_polygon(concrete, kerneltest::rectangle(0.3, 0.5));
    // The rectangle already occupies points 1 to 4.
    int points = 4;
    for (int g = 2; g <= 50; ++g) {
        std::vector<kerneltest::Bar> bars;
        // Groups 2 to 49 take 5 bars each, which is 240 points. Group 50 takes the remaining 256 −
        // 4 − 240 = 12, filling kMaxPoints exactly.
        const int count = g == 50 ? 256 - points : 5;
        for (int k = 0; k < count; ++k) bars.push_back({0, 0.2, 1e-6});
        points += count;
        b.add_bars(steel, bars);
    }
    KorvenCommon& c = b.finish();
    ASSERT_EQ(points, kMaxPoints);
    ASSERT_EQ(c.group_count, kMaxGroups);
    EXPECT_NEAR(c.group_area[49], 1e-6 * (256 - 4 - 48 * 5), 1e-15);
    // A uniform tension of 5 per mille puts every bar past its yield strain. The expected N counts
    // only the 252 bars at 500000 each, with no share from the concrete.
    c.eps0 = 5.0;
    c.deps_dy = c.deps_dz = 0;
    double n = 0, my = 0, mz = 0;
    std::int32_t ierr = 0;
    spareq(-1, 2, 0, kNoLimitState, n, my, mz, ierr);
    EXPECT_NEAR(n, 252 * 1e-6 * 500000, 1e-9);
}

}  // namespace
