/*
 * Tests of the phase-one iteration control: when a pass counts as converged, how counting
 * converged passes ends phase one, which design step a kernel mode takes, and how the status and
 * warning lines are laid out. count_phase_one_pass raises ks.iter on each call and moves ks.iphase
 * from 1 to 2, or to 3, once its limits are reached.
 */
#include "calc/analysis/iteration_control.h"

#include <gtest/gtest.h>

namespace calc::analysis {

using namespace calc::kernel;

namespace {

TEST(IterationControl, PassConvergesOnlyWhenBothNormsAreStrictlyBelowTheirTolerances) {
    struct Case {
        double member_change, out_of_balance;
        bool converged;
    };
    // 0.01f is the tolerance too, so a norm equal to it fails: convergence needs both norms
    // strictly below, as 0.0099 is.
    const Case cases[] = {{0.0099, 0.0099, true}, {0.01f, 0.0, false}, {0.0, 0.01f, false}, {0.02, 0.0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(pass_converged(0.01f, 0.01f, {c.member_change, c.out_of_balance}), c.converged)
            << c.member_change << " " << c.out_of_balance;
}

TEST(IterationControl, PhaseOneEndsAfterTwoConvergedPassesAnywhereOrAtTheLimit) {
    KernelState ks;
    ks.maxit = 10;
    ks.nkonv = 2;
    ks.ktheo = 20;
    ks.iter = 1;
    ks.iphase = 1;
    std::int32_t nconv = 0;
    // converged, not converged, converged: the failed pass in between does not reset the count.
    for (bool converged : {true, false, true}) count_phase_one_pass(ks, nconv, converged);
    EXPECT_EQ(nconv, 2);
    EXPECT_EQ(ks.iphase, 2);
    // Three calls from iter 1 leave iter at 4; the second converged pass reaches nkonv = 2 and
    // sets iphase 2.
    EXPECT_EQ(ks.iter, 4);

    // Without convergence: nine tests (iter 1 to 9), then phase 2 with iter 10.
    ks.iter = 1;
    ks.iphase = 1;
    nconv = 0;
    std::int32_t tests = 0;
    while (ks.iphase == 1) {
        count_phase_one_pass(ks, nconv, false);
        ++tests;
    }
    EXPECT_EQ(tests, 9);
    // iter stands one past the last tested pass, so maxit 10 gives nine tests.
    EXPECT_EQ(ks.iter - 1, 9);

    // The pass after a design step leaves nconv at 0 when it does not converge.
    ks.iphase = 1;
    nconv = -1;
    count_phase_one_pass(ks, nconv, false);
    EXPECT_EQ(nconv, 0);
}

// With maxit 3, four cracked-state passes leave phase one for phase 3. A jfg of 4 with only one
// cracked pass keeps phase 1.
TEST(IterationControl, CrackedStateRestartsBeyondTheLimitGoToPhaseThree) {
    // The cracked-state passes count, not jfg, which also counts the foundation passes of a
    // bedded member.
    struct Case {
        const char* what;
        std::int32_t jfg, cracked_passes, iphase;
    };
    const Case cases[] = {
        {"four cracked-state passes beyond the limit of 3", 4, 4, 3},
        {"foundation passes alone", 4, 1, 1},
    };
    for (const Case& c : cases) {
        KernelState ks;
        ks.maxit = 3;
        ks.nkonv = 2;
        ks.ktheo = 22;
        ks.jfg = c.jfg;
        ks.cracked_passes = c.cracked_passes;
        ks.iter = 1;
        ks.iphase = 1;
        std::int32_t nconv = 0;
        count_phase_one_pass(ks, nconv, false);
        EXPECT_EQ(ks.iphase, c.iphase) << c.what;
    }
}

TEST(IterationControl, DesignStepCodeAndStatusLineFollowTheKernelMode) {
    EXPECT_EQ(design_step_code(20, 20), 1);
    EXPECT_EQ(design_step_code(21, 21), 2);
    EXPECT_EQ(design_step_code(22, 22), 3);
    EXPECT_EQ(design_step_code(2, 2), 3);
    KernelState ks;
    ks.iter = 4;
    ks.jfg = 2;
    ks.igel = 1;
    ks.kmode = 20;
    // The fields come from iter - 1 = 3, jfg = 2 and igel = 1. Mode 20 shows the first, mode 21
    // all three, and mode 22 the last two.
    EXPECT_EQ(iteration_status_line(ks), "Iteration   3");
    ks.kmode = 21;
    EXPECT_EQ(iteration_status_line(ks), "Iteration   1,  2,  3");
    ks.kmode = 22;
    EXPECT_EQ(iteration_status_line(ks), "Iteration   2,  3");
}

TEST(IterationControl, WarningRecordHoldsIntegersInFiveAndRealsInThirteenColumns) {
    // The code and integers are right-aligned in five columns, such as "    1". The reals take
    // thirteen columns in E format, such as "  0.15000E+01".
    EXPECT_EQ(iteration_warning_line(kNotConverged, {1, 10, 9}, {1.5, 10.0, 0.25, 0.01}),
              "#NO-9960    1   10    9  0.15000E+01  0.10000E+02  0.25000E+00  0.10000E-01");
}

}  // namespace
}  // namespace calc::analysis
