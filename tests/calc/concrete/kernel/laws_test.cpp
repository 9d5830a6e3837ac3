/*
 * Tests the material law. effective_tensile_strength reduces a concrete line's tensile strength
 * from the largest concrete strain of the plane, and law_stress evaluates the curved and straight
 * branches at their breakpoints. safe_divisor keeps a zero breakpoint strain from dividing by
 * zero. sigeps stores each point's strain and stress into the shared result block, and a bar's
 * line pre-strain is added to the plane strain.
 */
#include <gtest/gtest.h>

#include "calc/concrete/kernel/korven_common.h"
#include "calc/concrete/kernel/laws.h"
#include "section_fixture.h"

namespace {

using namespace calc::concrete::kernel;

// Concrete-like line BETA 20000, EPS.D −2, EPS.Z 0.1, parabola, rectangle beyond the peak.
constexpr LineParams kConcrete{20000, -2, -3.5, 0, 0.1, 2, 0};
// Steel-like line BETA 420000, EPS.D −2, EPS.Z 2, straight, hardening 1000 per per mille.
constexpr LineParams kSteel{420000, -2, 5, 0, 2, 1, 1000};

// One law evaluation: the line, whether the concrete reduction applies, the plane's largest
// concrete strain, and the expected stress at the strain.
struct LawCase {
    const char* name;
    LineParams line;
    bool concrete;
    double max_eps;  // largest concrete strain of the plane
    double strain;
    double stress;
};

// The concrete tensile strength of 1000 is full up to a largest strain of 0.1 and falls linearly
// to zero at 2.0, so 1.05 gives 500. A negative largest strain keeps the full strength. On the
// curved branch, 0.05 gives 1000·(1 − 0.5²) = 750. The steel rises 210000 per per mille up to
// yield at 2, then 1000 per per mille, so 5 gives 423000.
TEST(StressStrainLaw, StressesAtTheBreakpointsOfBothBranches) {
    const LawCase cases[] = {
        {"concrete curved compression", kConcrete, true, 0.1, -1.0, -15000.0},
        {"concrete at the peak strain", kConcrete, true, 0.1, -2.0, -20000.0},
        {"concrete on the plateau", kConcrete, true, 0.1, -3.0, -20000.0},
        {"concrete zero strain", kConcrete, true, 0.1, 0.0, 0.0},
        {"concrete curved tension", kConcrete, true, 0.1, 0.05, 750.0},
        {"concrete at the tensile peak", kConcrete, true, 0.1, 0.1, 1000.0},
        {"concrete tension, strength halved", kConcrete, true, 1.05, 0.1, 500.0},
        {"concrete tension gone at 2 per mille", kConcrete, true, 2.0, 0.05, 0.0},
        {"concrete tension limited to full strength", kConcrete, true, -1.0, 0.1, 1000.0},
        {"steel elastic tension", kSteel, false, 0.0, 1.0, 210000.0},
        {"steel at yield", kSteel, false, 0.0, 2.0, 420000.0},
        {"steel hardening tension", kSteel, false, 0.0, 5.0, 423000.0},
        {"steel hardening compression", kSteel, false, 0.0, -5.0, -423000.0},
        {"steel at compressive yield", kSteel, false, 0.0, -2.0, -420000.0},
        {"steel zero strain", kSteel, false, 0.0, 0.0, 0.0},
    };
    for (const auto& k : cases) {
        const double bz = effective_tensile_strength(k.line, k.concrete, k.max_eps);
        const LawParams law{k.line.beta, bz, k.line.eps_d, k.line.eps_z, k.line.exponent, k.line.slope};
        EXPECT_NEAR(law_stress(law, k.strain), k.stress, 1e-9 * std::max(1.0, std::fabs(k.stress))) << k.name;
    }
}

// safe_divisor replaces zero or tiny values with 1e-12 of the same sign (−1e-20 gives −1e-12).
// Because eps_z is now 1e-12, a strain of 0.001 lies past the tensile peak and takes the straight
// branch.
TEST(StressStrainLaw, ZeroTensileStrainTakesTheStraightBranch) {
    const LawParams law{20000, 300, safe_divisor(-2), safe_divisor(0.0), 2, 50};
    EXPECT_DOUBLE_EQ(safe_divisor(0.0), 1e-12);
    EXPECT_DOUBLE_EQ(safe_divisor(-1e-20), -1e-12);
    EXPECT_NEAR(law_stress(law, 0.001), (0.001 - 1e-12) * 50 + 300, 1e-9);
}

// The plane −1 + 2z over the unit square gives −2 and 0 at the vertices z = ±0.5. result_at(278 +
// k) holds the strain of point k and result_at(22 + k) its stress. Points 5 and 6 are the bars: −1
// ± 0.5 plus 0.5 gives 0 and −1. The elastic stress at −1 is −210000.
TEST(PointStresses, StoredPerPointAsResultsWithPreStrain) {
    kerneltest::SectionBuilder b;
    const int concrete = b.add_line({20000, -2, -3.5, 0, 0.1, 2, 0});
    const int steel = b.add_line({420000, -2, 5, 0.5, 2, 1, 1000});
    b.add_polygon(concrete, kerneltest::rectangle(1, 1));
    b.add_bars(steel, {{0, 0.25, 1e-4}, {0, -0.25, 1e-4}});
    KorvenCommon& c = b.finish();
    c.eps0 = -1.0;
    c.deps_dy = 0.0;
    c.deps_dz = 2.0;
    c.eps2b = 0.0;
    sigeps(-1, 1);
    // Polygon vertices (z = ±0.5): strains −2 and 0.
    EXPECT_DOUBLE_EQ(c.result_at(278 + 1), -2.0);
    EXPECT_DOUBLE_EQ(c.result_at(22 + 1), -20000.0);
    EXPECT_DOUBLE_EQ(c.result_at(278 + 3), 0.0);
    EXPECT_DOUBLE_EQ(c.result_at(22 + 3), 0.0);
    // Bars: plane −1 ± 0.5 plus the pre-strain 0.5 of their line.
    EXPECT_DOUBLE_EQ(c.result_at(278 + 5), 0.0);
    EXPECT_DOUBLE_EQ(c.result_at(278 + 6), -1.0);
    EXPECT_DOUBLE_EQ(c.result_at(22 + 6), -210000.0);
    EXPECT_DOUBLE_EQ(c.result_at(22 + 7), 0.0);  // no seventh point
}

}  // namespace
