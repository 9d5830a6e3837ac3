/*
 * Tests of service_strain_state, which finds top and bottom strains that balance N and M on a
 * StripSection with extra layers, and which falls back on an ultimate-state solver passed in when
 * no balance is found. Sections come from build_parametric_section through section_of. The balance
 * test recomputes the forces from the found strains with layer_set_forces. Test doubles stand in
 * for the ultimate solver, with a preset answer and a call count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "calc/concrete/model/service_state.h"
#include "calc/concrete/model/strip_resultants.h"
#include "state_fixture.h"

namespace {

using namespace modeltest;

StripSection section_of(const KorvenState& state) {
    auto s = build_parametric_section(state);
    // Non-circular sections get their axis at mid height. Circles and rings keep the axis that was
    // built.
    if (state.section_type != kCircleOrRing) s->axis_level = s->height / 2;
    return *s;
}

TEST(ServiceStrainState, StartStepFollowsTheHeight) {
    struct Case {
        double height, step;
    };
    // The expected steps fit 0.0067 − 0.02 × h, kept between 0.0005 and 0.005. So 0.30 gives
    // 0.0007 and 0.10 gives 0.0047, while 0.05 would give 0.0057 and is capped at 0.005.
    const Case cases[] = {{0.30, 0.0007}, {0.10, 0.0047}, {0.05, 0.005}, {0.02, 0.005}, {0.40, 0.0005}, {1.0, 0.0005}};
    for (const Case& c : cases) EXPECT_NEAR(service_start_step(c.height), c.step, 1e-15) << c.height;
}

TEST(ServiceStrainState, PlaneBalancesTheForces) {
    struct Case {
        const char* name;
        KorvenState state;
        double areas[2];
        double N, M;
    };
    const Case cases[] = {
        {"bending", rectangle(60, 30), {2e-4, 10e-4}, 0.0, 100.0},
        {"negative bending", rectangle(60, 30), {10e-4, 2e-4}, 0.0, -100.0},
        {"compression and bending", rectangle(60, 30), {6e-4, 10e-4}, -500.0, 80.0},
        {"tension and bending", rectangle(60, 30), {6e-4, 10e-4}, 200.0, 30.0},
        {"central compression", rectangle(60, 30), {6e-4, 6e-4}, -1500.0, 0.0},
        {"central tension", rectangle(60, 30), {6e-4, 6e-4}, 300.0, 0.0},
        {"T-beam", t_beam(60, 15, 30, 100), {2e-4, 12e-4}, -200.0, 150.0},
        {"I-beam", i_beam(80, 15, 20, 25, 100, 60), {8e-4, 8e-4}, 100.0, -200.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StripSection s = section_of(c.state);
        const double levels[] = {s.layer1_level, s.layer2_level};
        const ExtraLayers layers{c.areas, levels, 2, 0};
        double top = 0, bottom = 0;
        ASSERT_EQ(service_strain_state(s, layers, c.N, c.M, 0.995, top, bottom), kServiceFound);
        double n = 0, m = 0;
        // The forces recomputed from the strains the solver returns must match the action within
        // 0.002.
        layer_set_forces(s, c.areas, levels, 2, top, bottom, 0, n, m);
        EXPECT_LE(std::fabs(n - c.N), 0.002);
        EXPECT_LE(std::fabs(m - c.M), 0.002);
    }
}

// A double of the ultimate-state solver.
UltimateState ultimate_answer;
int ultimate_calls = 0;
// Returns the preset answer and counts calls, so a test can set the load factor the solver
// reports.
std::int32_t ultimate_double(const StripSection&, const ExtraLayers&, double, double, UltimateState& out) {
    ++ultimate_calls;
    out = ultimate_answer;
    return 0;
}
std::int32_t ultimate_failure(const StripSection&, const ExtraLayers&, double, double, UltimateState& out) {
    out = {};
    return 2;
}

TEST(ServiceStrainState, UnbalancedActionFallsBackOnTheFailurePlane) {
    const StripSection s = section_of(rectangle(60, 30));
    const double areas[] = {5e-4, 5e-4};
    const double levels[] = {s.layer1_level, s.layer2_level};
    const ExtraLayers layers{areas, levels, 2, 0};
    // Far beyond what the section carries: the relaxation cannot converge.
    const double N = -20000.0, M = 0.0;
    struct Case {
        double factor;
        std::int32_t result;
        double top, bottom;
    };
    // With 0.995 passed to the solver, a factor of 0.998 accepts the failure-plane strains, 0.990
    // reports kServiceBeyondCapacity, and 1.5 reports kServiceNoConvergence. The last two return
    // zero strains, and each case calls the solver exactly once.
    const Case cases[] = {
        {0.998, kServiceFound, -0.002, -0.0021},
        {0.990, kServiceBeyondCapacity, 0.0, 0.0},
        {1.5, kServiceNoConvergence, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        ultimate_answer = {c.factor, -0.002, -0.0021};
        ultimate_calls = 0;
        double top = 1, bottom = 1;
        EXPECT_EQ(service_strain_state(s, layers, N, M, 0.995, top, bottom, ultimate_double), c.result);
        EXPECT_EQ(top, c.top);
        EXPECT_EQ(bottom, c.bottom);
        EXPECT_EQ(ultimate_calls, 1);
    }
    double top = 1, bottom = 1;
    // A solver error of 2 becomes kServiceUltimateFailed with the strains zeroed.
    EXPECT_EQ(service_strain_state(s, layers, N, M, 0.995, top, bottom, ultimate_failure), kServiceUltimateFailed);
    EXPECT_EQ(top, 0.0);
}

}  // namespace
