#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "calc/analysis/kernel_messages.h"
#include "calc/analysis/skyline.h"
#include "calc/run/base/entry.h"
#include "tests/calc/analysis/solver_run.h"

namespace calc::analysis {
namespace {

TEST(SkylineMessages, RecordLayoutIsNumberEquationAndPivot) {
    EXPECT_EQ(equation_message_line(3659, 17, -1.25e-3), "#NO 3659   17 -0.12500000E-02");
    EXPECT_EQ(equation_message_line(-3660, 2, 10.0), "#NO-3660    2  0.10000000E+02");
}

TEST(SkylineMessages, MechanismStopsTheRunWith3659NamingTheEquation) {
    SolverRun run;
    // Three nodes joined by two unit springs and supported nowhere: a rigid-body mechanism.
    // K = [[1,-1,0],[-1,2,-1],[0,-1,1]] reduces to the pivots 1, 1 and exactly 0.
    std::vector<std::int32_t> maxa{1, 2, 4, 6};
    std::vector<double> k{1.0, 2.0, -1.0, 1.0, -1.0};
    std::vector<double> v{0.0, 0.0, 1.0};
    std::int32_t err = 0;
    try {
        sky_solve(k, maxa, v, 3, 1, err);
        FAIL() << "the run did not stop";
    } catch (const run::base::FatalStop& stop) {
        EXPECT_EQ(stop.number, 3659);
    }
    EXPECT_EQ(err, 3);
    const std::string erf = run.messages();
    EXPECT_EQ(erf, "#NO 3659    3  0.00000000E+00\n");
    EXPECT_EQ(run.listing(), erf);
}

TEST(SkylineMessages, LoadOnAFreeEquationWithoutStiffnessIsAWarningNotSilence) {
    SolverRun run;
    // Equation 2 has no stiffness (an unstiffened rotation) but carries a load; equation 3 is
    // fixed and carries the members' equivalent load (silent).
    std::vector<std::int32_t> maxa{1, 2, 4, 6};
    std::vector<double> k{4.0, 0.0, 0.0, 0.0, 0.0};
    std::vector<double> fest{0.0, 0.0, -1.0};
    std::vector<double> v{8.0, 5.0, 7.0};
    std::int32_t err = 0;
    sky_solve(k, maxa, v, 3, 1, err, fest);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(v, (std::vector<double>{2.0, 0.0, 0.0}));
    EXPECT_EQ(run::base::warning_count(), 1);
    EXPECT_EQ(run.messages(), "#NO-3660    2  0.50000000E+01\n");
    // Unloaded, the same system is silent.
    std::vector<double> k2{4.0, 0.0, 0.0, 0.0, 0.0};
    std::vector<double> w{8.0, 0.0, 7.0};
    sky_solve(k2, maxa, w, 3, 1, err, fest);
    EXPECT_EQ(run::base::warning_count(), 1);
}

TEST(SkylineMessages, PivotThatIsRoundOffOfAMechanismIsAWarning) {
    SolverRun run;
    std::vector<std::int32_t> maxa{1, 2, 4};
    std::vector<double> k{1.0, 1.0 + 1e-14, -1.0};
    std::vector<double> v{1.0, 0.0};
    std::int32_t err = 0;
    sky_solve(k, maxa, v, 2, 1, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(run::base::warning_count(), 1);
    EXPECT_EQ(run.messages().substr(0, 13), "#NO-3661    2");
}

}  // namespace
}  // namespace calc::analysis
