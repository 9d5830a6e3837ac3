#include <gtest/gtest.h>

#include "calc/concrete/model/strain_line.h"
#include "calc/concrete/model/ultimate_domains.h"

namespace {

using namespace calc::concrete::model;

// Tension at the bottom of a 0.60 m section, steel at 0.55 m, B25 and BSt 500 S limits.
const UltimateBoundary kSide{0.0, 0.55, 0.60, (1.0 - 0.002 / 0.0035) * 0.60, 0.005, -0.002, -0.0035};

double strain_at(double a, double b, double z) { return line_through(kSide.zA, a, kSide.zB, b, z); }

// eps_B of the steel branch for a near-edge strain.
double on_steel_branch(double a) { return line_through(kSide.zA, a, kSide.zs, 0.005, kSide.zB); }

TEST(UltimateDomains, PairsAreClassifiedByTheFirstBranchTheyMeet) {
    struct Case {
        const char* name;
        double a, b;
        DomainCode code;
    };
    const Case cases[] = {
        {"uniform tension at the steel limit", 0.005, 0.005, kSteelBranch},
        {"balanced point: steel test first", -0.0035, on_steel_branch(-0.0035), kSteelBranch},
        {"concrete limit, far edge unstrained", -0.0035, 0.0, kConcreteBranch},
        {"uniform parabola strain", -0.002, -0.002, kPivotBranch},
        {"no strain", 0.0, 0.0, kOffBoundary},
        {"steel within 1e-11 of its limit", 0.005 + 3e-12, 0.005 + 3e-12, kSteelBranch},
    };
    for (const Case& c : cases) EXPECT_EQ(ultimate_domain(c.a, c.b, kSide), c.code) << c.name;
}

TEST(UltimateDomains, StepsMoveAlongTheBoundaryAndReportItsEnds) {
    // The steel branch rotates about the steel level.
    double a = 0.005, b = 0.005;
    EXPECT_EQ(step_ultimate_domain(a, b, kSide, -0.001), kStepOnBoundary);
    EXPECT_LT(a, 0.005);
    EXPECT_NEAR(strain_at(a, b, kSide.zs), 0.005, 1e-15);
    // Back beyond uniform tension: the tension end.
    EXPECT_EQ(step_ultimate_domain(a, b, kSide, 0.01), kTensionEndReached);
    EXPECT_EQ(a, 0.005);
    EXPECT_EQ(b, 0.005);

    // Past the concrete limit the near edge stops at it.
    a = -0.003;
    b = on_steel_branch(a);
    EXPECT_EQ(step_ultimate_domain(a, b, kSide, -0.002), kStepOnBoundary);
    EXPECT_EQ(a, -0.0035);

    // From the concrete branch onto the pivot branch.
    a = -0.0035;
    b = 0.0;
    EXPECT_EQ(step_ultimate_domain(a, b, kSide, -0.001), kStepOnBoundary);
    EXPECT_LT(b, 0.0);
    EXPECT_EQ(ultimate_domain(a, b, kSide), kPivotBranch);
    EXPECT_NEAR(strain_at(a, b, kSide.zpiv), -0.002, 1e-15);

    // Beyond uniform parabola strain: the compression end, at the concrete limit.
    b = -0.0019;
    a = line_through(kSide.zB, b, kSide.zpiv, -0.002, kSide.zA);
    ASSERT_EQ(ultimate_domain(a, b, kSide), kPivotBranch);
    EXPECT_EQ(step_ultimate_domain(a, b, kSide, -0.001), kCompressionEndReached);
    EXPECT_EQ(a, -0.0035);
    EXPECT_EQ(b, -0.0035);

    // Off the boundary nothing moves.
    a = 0.0;
    b = 0.0;
    EXPECT_EQ(step_ultimate_domain(a, b, kSide, -0.001), kStateOffBoundary);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.0);
}

}  // namespace
