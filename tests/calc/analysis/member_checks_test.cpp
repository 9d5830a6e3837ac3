/*
 * Tests small member checks: vector norms of a given order, the buckling state of a compression
 * member, and the haunch values at a point along a member. Each test runs a table of named rows
 * through one function and compares the result fields, naming the row on a failure.
 */
#include "calc/analysis/member_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace calc::analysis;

TEST(MemberChecks, VectorNorms) {
    const std::vector<double> a{3.0, 4.0}, b{-7.0, 2.0}, none;
    EXPECT_DOUBLE_EQ(vector_norm(a, 2), 5.0);
    // For (-7, 2) orders 1 and 0 both give 7, the largest magnitude, not the sum 9; an empty
    // vector gives 0.
    EXPECT_DOUBLE_EQ(vector_norm(b, 1), 7.0);
    EXPECT_DOUBLE_EQ(vector_norm(b, 0), 7.0);
    EXPECT_EQ(vector_norm(none, 2), 0.0);
}

TEST(MemberChecks, BucklingCheckSwitchesOffOverloadedCompressionMembers) {
    const double L0 = 4.0, ei = 1000.0;  // N_cr = 10 EI / L0^2 = 625
    struct Row {
        std::string name;
        BucklingCheckInput in;
        float euler, compression;
    };
    // With N_cr = 625, a share of 100 keeps 600 on, while a share of 50 (312.5) switches off 400,
    // reporting 625 and 400. A table length of 8 gives 10 * 1000 / 64 = 156.25. The switched-off
    // force -0.007 with flag 1 is scaled by 1e5 back to 700. Option 0, tension or a first
    // iteration report zeros.
    const Row rows[] = {
        {"option 0 clears", {2, 0, 100.0f, 0.0f, -900.0, L0, ei, 0.0}, 0.0f, 0.0f},
        {"tension clears", {2, 1, 100.0f, 0.0f, 900.0, L0, ei, 0.0}, 0.0f, 0.0f},
        {"first iteration clears", {1, 1, 100.0f, 0.0f, -900.0, L0, ei, 0.0}, 0.0f, 0.0f},
        {"within the share stays on", {2, 1, 100.0f, 0.0f, -600.0, L0, ei, 0.0}, 0.0f, 0.0f},
        {"beyond the share is switched off", {2, 1, 50.0f, 0.0f, -400.0, L0, ei, 0.0}, 625.0f, 400.0f},
        {"zero buckling length uses L0", {3, 1, 100.0f, 0.0f, -700.0, L0, ei, 0.0}, 625.0f, 700.0f},
        {"buckling length from the table", {3, 1, 100.0f, 0.0f, -200.0, L0, ei, 8.0}, 156.25f, 200.0f},
        // A member already off carries 1e-5 of its force: checked with the full force.
        {"switched-off force scaled back", {3, 1, 100.0f, 1.0f, -0.007, L0, ei, 0.0}, 625.0f, 700.0f},
    };
    for (const Row& r : rows) {
        const BucklingState s = member_buckling_state(r.in);
        EXPECT_FLOAT_EQ(s.euler_load, r.euler) << r.name;
        EXPECT_FLOAT_EQ(s.compression, r.compression) << r.name;
    }
}

TEST(MemberChecks, HaunchValuesAtAPoint) {
    // Rows of a rectangle 40 x 50 cm at both ends (area 0.2 m2), values 3 and 6 the haunch
    // values, stored negated.
    auto row = [](double v3, double v6) {
        std::array<double, 11> r{};
        r[0] = 40.0;
        r[1] = 50.0;
        r[2] = v3;
        r[5] = v6;
        return r;
    };
    struct Row {
        std::string name;
        std::array<double, 11> start, end;
        double xi;
        double xi_out, q1, q2;
    };
    // Positive values are percent of the 2000 cm2 area: 1 gives 20, 2 gives 40. Negative values
    // stand for themselves, averaged at xi 0.5: -3 and -5 give 4. Outside 0..1 xi is clamped, and
    // a mixed pair averages 15 with 20 to 17.5.
    const Row rows[] = {
        {"one percent of the area", row(1.0, 2.0), row(1.0, 2.0), 0.5, 0.5, 20.0, 40.0},
        {"values of their own", row(-15.0, -3.0), row(-15.0, -5.0), 0.5, 0.5, 15.0, 4.0},
        {"beyond the end clamps to it", row(-10.0, -1.0), row(-20.0, -2.0), 1.5, 1.0, 20.0, 2.0},
        {"before the start clamps to it", row(-10.0, -1.0), row(-20.0, -2.0), -0.5, 0.0, 10.0, 1.0},
        {"value at the start, percentage at the end", row(-15.0, -1.0), row(1.0, -1.0), 0.5, 0.5, 17.5, 1.0},
    };
    for (const Row& r : rows) {
        const HaunchPointValues v = haunch_values_at_point(r.start, r.end, -1, r.xi);
        EXPECT_DOUBLE_EQ(v.xi, r.xi_out) << r.name;
        EXPECT_NEAR(v.q1, r.q1, 1e-12) << r.name;
        EXPECT_NEAR(v.q2, r.q2, 1e-12) << r.name;
    }
}
