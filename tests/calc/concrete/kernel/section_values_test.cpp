/*
 * Tests the values that section_report derives from the groups: signed areas, extents, the
 * reference point for each option, and the clearing of results. It also tests the printed section
 * report and the helpers angdiff, angwrap and tranor. SectionBuilder::finish calls
 * section_report(-1, 0) without printing. The report test calls it with an output file opened by
 * einaus code 1 and closed by code 3.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "calc/concrete/kernel/direction.h"
#include "calc/concrete/kernel/korven_common.h"
#include "calc/concrete/kernel/report.h"
#include "calc/concrete/kernel/resultants.h"
#include "calc/concrete/kernel/section.h"
#include "section_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace calc::concrete::kernel;
using kerneltest::SectionBuilder;

constexpr double kPi = std::numbers::pi;

TEST(SectionValues, AreasOfPolygonLineAndPointGroups) {
    SectionBuilder b;
    const int concrete = b.add_line(kerneltest::kB25);
    const int steel = b.add_line(kerneltest::kBSt500);
    auto outline = kerneltest::rectangle(0.3, 0.5);
    b.add_polygon(concrete, outline);
    std::reverse(outline.begin(), outline.end());
    // The reversed copy of the outline gives −0.15, so the net concrete area is 0.
    b.add_polygon(concrete, outline);
    // The four ends form two walls, of lengths 0.5 and 0.2, so the wall area is 0.01·0.7.
    b.add_walls(steel, {{0, 0}, {0.3, 0.4}, {1, 1}, {1, 1.2}}, 0.01);
    b.add_bars(steel, {{5, 5, 1e-4}, {-7, 0, 3e-4}});
    KorvenCommon& c = b.finish();
    EXPECT_NEAR(c.group_area[0], 0.15, 1e-15);
    EXPECT_NEAR(c.group_area[1], -0.15, 1e-15);
    EXPECT_NEAR(c.group_area[2], 0.01 * (0.5 + 0.2), 1e-15);
    EXPECT_NEAR(c.group_area[3], 4e-4, 1e-18);
    EXPECT_NEAR(c.concrete_area, 0.0, 1e-15);
    // The extents include the bars, at |−7| and 5. Width and height, however, come from the
    // polygons only and stay 0.3 × 0.5.
    EXPECT_EQ(c.max_abs_y, 7.0);
    EXPECT_EQ(c.max_abs_z, 5.0);
    EXPECT_NEAR(c.concrete_width, 0.3, 1e-15);
    EXPECT_NEAR(c.concrete_height, 0.5, 1e-15);
}

TEST(SectionValues, WithoutPolygonTheExtentsStayAtTheStartValues) {
    SectionBuilder b;
    b.add_line(kerneltest::kB25);
    const int steel = b.add_line(kerneltest::kBSt500);
    b.add_bars(steel, {{0, 0.2, 1e-4}});
    KorvenCommon& c = b.finish();
    // With no polygon, width and height keep the start value 2.0e8.
    EXPECT_EQ(c.concrete_width, 2.0e8);
    EXPECT_EQ(c.concrete_height, 2.0e8);
}

TEST(SectionValues, ReferencePointOfEachOption) {
    // An L of two rectangles and one bar far below: the concrete centroid ignores the bar,
    // the ideal centroid weighs it with its stiffness under a small uniform strain.
    const auto build = [](int option) -> KorvenCommon& {
        SectionBuilder b;
        const int concrete = b.add_line(kerneltest::kB25);
        const int steel = b.add_line({500000, -2.381, 5, 0.3, 2.381, 1, 0});  // pre-strain ignored
        b.add_polygon(concrete, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        b.add_polygon(concrete, {{1, 0}, {3, 0}, {3, 0.5}, {1, 0.5}});
        b.add_bars(steel, {{0, 2, 1e-3}});
        return b.finish(option);
    };
    KorvenCommon& c1 = build(kConcreteCentroid);
    // Areas 1 at (0.5, 0.5) and 1 at (2, 0.25).
    EXPECT_NEAR(c1.ref_y, 1.25, 1e-9);
    EXPECT_NEAR(c1.ref_z, 0.375, 1e-9);
    // The chosen reference point is stored in results 21 and 22, and the option switches to
    // kReferenceTaken.
    EXPECT_EQ(c1.result_at(21), c1.ref_y);
    EXPECT_EQ(c1.result_at(22), c1.ref_z);
    EXPECT_EQ(c1.reference_option, kReferenceTaken);

    KorvenCommon& c2 = build(kIdealCentroid);
    // Under −0.01 per mille: concrete σ = −17500·(1 − (1 − 0.005)²), steel elastic.
    const double sc = 17500 * (1 - 0.995 * 0.995);
    const double ss = 500000 * 0.01 / 2.381 * 1e-3;
    const double n = 2 * sc + ss;
    EXPECT_NEAR(c2.ref_y, (sc * 0.5 + sc * 2 + ss * 0) / n, 1e-9);
    // Each part is weighted by its force under the small strain. The two concrete parts have equal
    // area, so each carries sc.
    EXPECT_NEAR(c2.ref_z, (sc * 0.5 + sc * 0.25 + ss * 2) / n, 1e-9);

    KorvenCommon& c3 = build(kOrigin);
    // With kOrigin, the reference stays at (0, 0).
    EXPECT_EQ(c3.result_at(21), 0.0);
    EXPECT_EQ(c3.result_at(22), 0.0);

    // Resultants are taken about the reference point from now on.
    KorvenCommon& c = build(kConcreteCentroid);
    c.eps0 = -3;
    c.deps_dy = c.deps_dz = 0;
    double rn = 0, rmy = 0, rmz = 0;
    std::int32_t ierr = 0;
    spareq(-1, 2, 0, kNoLimitState, rn, rmy, rmz, ierr);
    const double steel_force = -500000 * 1e-3;  // −2.7 per mille, yielded
    // Uniform −3 per mille puts the concrete on its plateau, so it carries −17500 over an area of
    // 2.
    EXPECT_NEAR(rn, -2 * 17500 + steel_force, 1e-6);
    // The uniform concrete stress acts at the concrete centroid, which is the reference point.
    // Only the bar therefore adds moments, with lever arms 2 − 0.375 in z and 0 − 1.25 in y.
    EXPECT_NEAR(rmy, steel_force * (2 - 0.375), 1e-6);
    EXPECT_NEAR(rmz, -steel_force * (0 - 1.25), 1e-6);
}

TEST(SectionValues, ResultsAreClearedAndTheReferenceKept) {
    SectionBuilder b;
    const int concrete = b.add_line(kerneltest::kB25);
    b.add_line(kerneltest::kBSt500);
    b.add_polygon(concrete, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    KorvenCommon& c = b.common();
    c.result.fill(5.0);
    // finish clears every result, from slot 1 to 535, and then writes the reference point back
    // into results 21 and 22.
    b.finish(kConcreteCentroid);
    EXPECT_EQ(c.result_at(1), 0.0);
    EXPECT_EQ(c.result_at(535), 0.0);
    EXPECT_NEAR(c.result_at(21), 0.5, 1e-12);
}

TEST(SectionReport, PrintedOnlyWithAnOutputFile) {
    testsupport::ScratchDir dir;
    SectionBuilder b;
    const int concrete = b.add_line(kerneltest::kB25);
    const int steel = b.add_line(kerneltest::kBSt500);
    b.add_polygon(concrete, kerneltest::rectangle(0.3, 0.5));
    b.add_bars(steel, {{0.1, 0.2, 10e-4}, {-0.1, 0.2, 10e-4}});
    KorvenCommon& c = b.common();
    c.output_name = (dir / "report.txt").string();
    c.trace_level = 0;
    std::int32_t input_unit = 0, ierr = 0;
    einaus(8, input_unit, 1, ierr);
    ASSERT_EQ(ierr, 0);
    c.reference_option = kOrigin;
    // Code 1 asks for the printed report, while the reference option set just before selects the
    // origin wording.
    section_report(8, 1);
    einaus(8, input_unit, 3, ierr);
    const std::string text = testsupport::read_text(dir / "report.txt");
    EXPECT_NE(text.find(" EINAUS:  1"), std::string::npos);
    EXPECT_NE(text.find("E R L A E U T E R U N G E N"), std::string::npos);
    EXPECT_NE(text.find("QUERSCHNITTSBILD:"), std::string::npos);
    EXPECT_NE(text.find("BEZUG DER SCHNITTGROESSEN AUF DEN NULLPUNKT."), std::string::npos);
    EXPECT_NE(text.find("FLAECHE:"), std::string::npos);
    EXPECT_NE(text.find("  1       17500   -2.0000"), std::string::npos) << text;
    EXPECT_GT(c.line_count, 64);
}

TEST(Directions, AngleDifferencesAndWraps) {
    // angdiff wraps a − b: 2π − 0.2 becomes −0.2. Exact ±π inputs come back unchanged.
    EXPECT_NEAR(angdiff(kPi - 0.1, -kPi + 0.1), -0.2, 1e-12);
    EXPECT_NEAR(angdiff(0.3, 0.1), 0.2, 1e-15);
    EXPECT_EQ(angdiff(kPi, 0), kPi);
    EXPECT_EQ(angdiff(-kPi, 0), -kPi);
    EXPECT_NEAR(angdiff(5 * kPi, 0.5), kPi - 0.5, 1e-12);
    // angwrap sends π to −π, so its range includes −π but not π.
    EXPECT_NEAR(angwrap(kPi), -kPi, 1e-12);
    EXPECT_NEAR(angwrap(1.5 * kPi), -0.5 * kPi, 1e-12);
    EXPECT_NEAR(angwrap(-kPi), -kPi, 1e-12);
    EXPECT_NEAR(angwrap(0.25), 0.25, 1e-12);
}

TEST(Directions, NormalisedForceDirection) {
    KorvenCommon& c = korven_common();
    c.trace_level = -1;
    c.norm = {100, 200, 1000, 0.1, -0.05};
    // Moments about the reference point vanish: straight up or down.
    double n = -500, my = -0.05 * -500, mz = -0.1 * -500, alfm = 9, alfn = 9, r = 9;
    std::int32_t ierr = 0;
    tranor(-1, n, my, mz, alfm, alfn, r, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(alfm, 0.0);
    EXPECT_NEAR(alfn, -kPi / 2, 1e-12);
    // As the expected values show, n is scaled by 1000, giving r = 500/1000 = 0.5. In the next
    // case my and mz are scaled by 100 and 200, so 100/100 and 200/200 give r = √2 at 45 degrees.
    EXPECT_NEAR(r, 0.5, 1e-12);
    n = 0, my = 100, mz = 200;
    tranor(-1, n, my, mz, alfm, alfn, r, ierr);
    EXPECT_NEAR(alfm, kPi / 4, 1e-12);
    EXPECT_EQ(alfn, 0.0);
    EXPECT_NEAR(r, std::sqrt(2.0), 1e-12);

    // A zero nn makes tranor fail with ierr 1 and leave the forces unchanged.
    c.norm.nn = 0;
    n = 1, my = 2, mz = 3;
    tranor(-1, n, my, mz, alfm, alfn, r, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(my, 2);
}

}  // namespace

namespace {

TEST(SectionValues, ACentroidOfStresslessConcreteStaysAtTheOrigin) {
    SectionBuilder b;
    // A strength of 0 gives the concrete no stress, so it gives no weight to any centroid. The
    // reference stays at the origin, yet the option is still marked as taken.
    const int concrete = b.add_line({0, -2, -3.5, 0, 0, 2, 0});
    b.add_line(kerneltest::kBSt500);
    b.add_polygon(concrete, {{1, 1}, {2, 1}, {2, 2}, {1, 2}});
    KorvenCommon& c = b.finish(kConcreteCentroid);
    EXPECT_EQ(c.ref_y, 0.0);
    EXPECT_EQ(c.ref_z, 0.0);
    EXPECT_EQ(c.reference_option, kReferenceTaken);
}

}  // namespace
