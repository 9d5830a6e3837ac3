/*
 * Compares the resultants of strain planes over polygon, bar and wall groups with closed-form
 * integrals. resultants_of_plane writes eps0 and both gradients into the shared storage and calls
 * spareq with option 2, which takes the plane as given. The PlaneFromEdgeStrains tests use option
 * 1 instead, where spareq derives the plane from eps1b and eps2s and writes it back. sparep and
 * spalin are called directly on one material line, with law_state set by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "calc/concrete/kernel/korven_common.h"
#include "calc/concrete/kernel/resultants.h"
#include "section_fixture.h"

namespace {

using namespace calc::concrete::kernel;
using kerneltest::Bar;
using kerneltest::SectionBuilder;

// The law is a parabola up to −2 per mille and a plateau to −3.5, with a strength of 20000 and no
// tensile strain (EPS.Z 0).
constexpr kerneltest::Line kSquareLaw{20000, -2, -3.5, 0, 0, 2, 0};

struct Forces {
    double n = 0, my = 0, mz = 0;
    std::int32_t ierr = 0;
};

Forces resultants_of_plane(double eps0, double dy, double dz) {
    KorvenCommon& c = korven_common();
    c.eps0 = eps0;
    c.deps_dy = dy;
    c.deps_dz = dz;
    Forces f;
    // Option 2 integrates the plane exactly as set, and the angle argument is 0.
    spareq(-1, 2, 0.0, kNoLimitState, f.n, f.my, f.mz, f.ierr);
    return f;
}

// Reversing the vertices makes the polygon clockwise, so its signed area and every resultant flip
// sign. The extra steel line has no group of its own; add_line still records it as the first steel
// line and takes its strain limit.
void unit_square(bool reversed) {
    SectionBuilder b;
    const int line = b.add_line(kSquareLaw);
    std::vector<std::pair<double, double>> v{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (reversed) std::reverse(v.begin(), v.end());
    b.add_polygon(line, v);
    b.add_line({420000, -2, 5, 0, 2, 1, 0});
    b.finish();
}

TEST(PolygonResultants, UnitSquareMatchesTheClosedForms) {
    struct Case {
        const char* name;
        bool reversed;
        double eps0, dy, dz;
        double n, my, mz;
    } cases[] = {
        {"uniform -3", false, -3, 0, 0, -20000, -10000, 10000},
        {"uniform -3, clockwise", true, -3, 0, 0, 20000, 10000, -10000},
        {"strain -2y (parabola)", false, 0, -2, 0, -40000.0 / 3, -20000.0 / 3, 25000.0 / 3},
        {"strain -2y, clockwise", true, 0, -2, 0, 40000.0 / 3, 20000.0 / 3, -25000.0 / 3},
        {"strain -2z (parabola along z)", false, 0, 0, -2, -40000.0 / 3, -25000.0 / 3, 20000.0 / 3},
        {"uniform tension, no tensile strength", false, 1, 0, 0, 0, 0, 0},
    };
    // Every case rebuilds the section, because unit_square resets the shared storage. Uniform −3
    // lies on the plateau: N = −20000·1, my = N·0.5 and mz = −N·0.5. For strain −2y the stress is
    // −20000(2y − y²), so N = −20000·(1 − 1/3) = −40000/3.
    for (const auto& k : cases) {
        unit_square(k.reversed);
        const Forces f = resultants_of_plane(k.eps0, k.dy, k.dz);
        EXPECT_EQ(f.ierr, 0) << k.name;
        EXPECT_NEAR(f.n, k.n, 1e-6) << k.name;
        EXPECT_NEAR(f.my, k.my, 1e-6) << k.name;
        EXPECT_NEAR(f.mz, k.mz, 1e-6) << k.name;
    }
}

TEST(PolygonResultants, ConcreteTensionVanishesOnceTheLargestStrainReachesTwo) {
    SectionBuilder b;
    const int line = b.add_line({20000, -2, -3.5, 0, 0.1, 2, 0});
    b.add_polygon(line, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    b.add_line({420000, -2, 5, 0, 2, 1, 0});
    b.finish();
    // The line's EPS.Z of 0.1 gives the concrete some tensile capacity. At 0.05 the whole square
    // is in tension, while at 2.0 it carries nothing.
    EXPECT_NEAR(resultants_of_plane(0.05, 0, 0).n, 750.0, 1e-9);  // uniform, full strength
    EXPECT_DOUBLE_EQ(resultants_of_plane(2.0, 0, 0).n, 0.0);
}

TEST(PolygonResultants, GroupFactorScalesAndZeroFactorDropsTheGroup) {
    unit_square(false);
    KorvenCommon& c = korven_common();
    // The group factor multiplies the group's share: 2.5 · (−20000) = −50000. A factor of 0
    // removes the group, leaving exactly zero.
    c.group_factor[0] = 2.5;
    EXPECT_NEAR(resultants_of_plane(-3, 0, 0).n, -50000.0, 1e-6);
    c.group_factor[0] = 0.0;
    const Forces f = resultants_of_plane(-3, 0, 0);
    EXPECT_EQ(f.n, 0.0);
    EXPECT_EQ(f.my, 0.0);
}

TEST(PlaneFromEdgeStrains, BuildsTheGradientBetweenTheTwoFibres) {
    SectionBuilder b;
    const int concrete = b.add_line(kerneltest::kB25);
    const int steel = b.add_line(kerneltest::kBSt500);
    b.add_polygon(concrete, kerneltest::rectangle(0.3, 0.5));
    b.add_bars(steel, {{0, 0.2, 10e-4}});
    KorvenCommon& c = b.finish();
    // Fibre 1 the concrete edge z = −0.25, fibre 2 the bar at z = 0.2: 0.45 apart.
    c.eps1b = -3.5;
    c.eps2s = 5.0;
    c.eps2b = kNotGiven;
    Forces f;
    spareq(-1, 1, 90.0, kNoLimitState, f.n, f.my, f.mz, f.ierr);
    EXPECT_EQ(f.ierr, 0);
    // The gradient is (5 − (−3.5)) / 0.45 = 18.89 per metre. At angle 90 it lies wholly along z,
    // so deps_dy is zero.
    EXPECT_NEAR(c.deps_dz, 8.5 / 0.45, 1e-9);
    EXPECT_NEAR(c.deps_dy, 0.0, 1e-12);
    // The plane passes through eps2s at the bar: eps0 = 5 − 0.2·18.89 ≈ 1.222.
    EXPECT_NEAR(c.eps0, 5.0 - 0.2 * 8.5 / 0.45, 1e-9);
    EXPECT_NEAR(f.n, -287.50, 0.005);
    EXPECT_NEAR(f.my, 236.18, 0.005);

    // Equal edge strains: a uniform plane.
    c.eps1b = -1.0;
    c.eps2s = -1.0;
    // Equal edge strains give a zero gradient, and eps0 takes their common value.
    spareq(-1, 1, 90.0, kNoLimitState, f.n, f.my, f.mz, f.ierr);
    EXPECT_EQ(c.deps_dz, 0.0);
    EXPECT_DOUBLE_EQ(c.eps0, -1.0);
}

TEST(PlaneFromEdgeStrains, CoincidingFibresFailWithoutTouchingTheForces) {
    SectionBuilder b;
    const int concrete = b.add_line(kerneltest::kB25);
    const int steel = b.add_line(kerneltest::kBSt500);
    b.add_polygon(concrete, kerneltest::rectangle(0.3, 0.5));
    // The bar lies on the concrete edge that fibre 1 takes: zero distance.
    b.add_bars(steel, {{0, -0.25, 10e-4}});
    KorvenCommon& c = b.finish();
    c.eps1b = -3.5;
    c.eps2s = 5.0;
    c.eps2b = kNotGiven;
    Forces f{7, 8, 9, 0};
    spareq(-1, 1, 90.0, kNoLimitState, f.n, f.my, f.mz, f.ierr);
    // Zero distance between the two fibres leaves no gradient to compute. spareq sets ierr to 1
    // and leaves the force outputs as they were.
    EXPECT_EQ(f.ierr, 1);
    EXPECT_EQ(f.n, 7);
    EXPECT_EQ(f.mz, 9);
}

TEST(BarResultants, ForcesAndMomentsOfSingleBars) {
    SectionBuilder b;
    b.add_line({20000, -2, -3.5, 0, 0, 2, 0});
    const int steel = b.add_line({420000, -2, 5, 0, 2, 1, 1000});
    b.add_bars(steel, {{0.1, 0.2, 1e-3}, {-0.1, -0.2, 2e-3}});
    KorvenCommon& c = b.finish();
    c.eps0 = 0;
    c.deps_dy = 0;
    // This law_state gives 420000 at 2 per mille. Bar 1 carries 1e-3·420000 = 420 and bar 2
    // carries 2e-3·(−420000) = −840. my sums σA·z and mz sums −σA·y, and the factor 2.0 scales all
    // three.
    c.deps_dz = 10;  // +2 and −2 per mille at the bars
    c.law_state = {420000, 420000, -2, 0, 2};
    double n = 0, my = 0, mz = 0;
    sparep(-1, n, my, mz, steel, 1, 2, 2.0);
    EXPECT_NEAR(n, 2.0 * (420 - 840), 1e-9);
    EXPECT_NEAR(my, 2.0 * (420 * 0.2 + 840 * 0.2), 1e-9);
    EXPECT_NEAR(mz, -2.0 * (420 * 0.1 + 840 * 0.1), 1e-9);
}

TEST(WallResultants, ConstantStrainGivesThicknessTimesStressTimesLength) {
    for (int fine : {0, 1}) {
        SectionBuilder b;
        b.add_line({20000, -2, -3.5, 0, 0, 2, 0});
        const int steel = b.add_line({420000, -2, 5, 0, 2, 1, 0});
        b.add_walls(steel, {{0, 0}, {0.3, 0.4}}, 0.01);
        KorvenCommon& c = b.finish();
        c.eps0 = 1.0;
        c.deps_dy = 0;
        c.deps_dz = 0;
        c.law_state = {420000, 420000, -2, 0, 2};
        double n = 0, my = 0, mz = 0;
        // One wall from (0,0) to (0.3,0.4) is 0.5 long. At strain 1 the stress is 210000, so N =
        // 0.01·210000·0.5·1.5, acting at the midpoint (0.15, 0.2). With constant strain, both fine
        // settings must give the same result.
        spalin(-1, n, my, mz, steel, 1, 2, fine, 1.5);
        EXPECT_NEAR(n, 0.01 * 210000 * 0.5 * 1.5, 1e-7) << fine;
        EXPECT_NEAR(my, n * 0.2, 1e-7) << fine;
        EXPECT_NEAR(mz, -n * 0.15, 1e-7) << fine;
    }
}

TEST(WallResultants, LinearStrainAlongTheWallIsIntegratedExactly) {
    SectionBuilder b;
    b.add_line({20000, -2, -3.5, 0, 0, 2, 0});
    const int steel = b.add_line({420000, -2, 5, 0, 2, 1, 0});
    b.add_walls(steel, {{0, -0.1}, {0, 0.1}, {0.2, 0}, {0.4, 0}}, 0.02);
    KorvenCommon& c = b.finish();
    // Elastic strain 10·z: stress 2.1e6·z, N over the first wall 0, moment ∫σ z t dz.
    c.eps0 = 0;
    c.deps_dy = 0;
    c.deps_dz = 10;
    c.law_state = {420000, 420000, -2, 0, 2};
    double n = 0, my = 0, mz = 0;
    // The four points form two walls from consecutive pairs. The second wall lies at z = 0, so it
    // has no strain and adds no force.
    spalin(-1, n, my, mz, steel, 1, 4, 0, 1.0);
    EXPECT_NEAR(n, 0.0, 1e-9);
    EXPECT_NEAR(my, 0.02 * 2.1e6 * (2 * 0.001 / 3), 1e-7);
    EXPECT_NEAR(mz, 0.0, 1e-9);
    // Both walls count in full: the group's area is t·(L1 + L2).
    EXPECT_NEAR(c.group_area[0], 0.02 * (0.2 + 0.2), 1e-15);
}

}  // namespace
