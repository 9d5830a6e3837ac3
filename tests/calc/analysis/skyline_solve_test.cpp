// The analysis's solution entry point sky_solve (factorisation with its messages, then the
// solution) on skyline systems checked against a dense L.D.L^T and on a beam with a hinge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "calc/analysis/skyline.h"
#include "tests/calc/solver/skyline_systems.h"

namespace calc::analysis {

using namespace calc::solver;
namespace systems = calc::solver::testing;

namespace {

TEST(SkylineSolver, RandomBandedSpdSystemsMatchDenseLdlt) {
    std::mt19937 rng(20261216);
    std::uniform_real_distribution<double> u(-10.0, 10.0);
    for (const auto& [n, band] :
         {std::pair<std::size_t, std::size_t>{1, 0}, {2, 1}, {7, 3}, {40, 6}, {120, 15}, {200, 40}}) {
        const systems::Dense k = systems::random_spd_band(n, band, rng);
        std::vector<double> b(n);
        for (double& v : b) v = u(rng);
        systems::SkylineSystem s = systems::skyline_from_dense(k);
        std::vector<double> x = b;
        std::int32_t err = -1;
        sky_solve(s.values, s.maxa, x, s.neq, 1, err);
        ASSERT_EQ(err, 0);
        const std::vector<double> ref = systems::dense_ldlt_solve(k, b);
        double diff = 0.0, norm = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            diff = std::max(diff, std::abs(x[i] - ref[i]));
            norm = std::max(norm, std::abs(ref[i]));
        }
        EXPECT_LE(diff, 1e-12 * norm) << "n = " << n;
    }
}

TEST(SkylineSolver, FactorisedMatrixSolvesFurtherRightHandSides) {
    std::mt19937 rng(7);
    const systems::Dense k = systems::random_spd_band(30, 5, rng);
    systems::SkylineSystem s = systems::skyline_from_dense(k);
    std::vector<double> b1(30, 1.0), b2(30);
    for (std::size_t i = 0; i < 30; ++i) b2[i] = static_cast<double>(i) - 10.0;
    std::int32_t err = 0;
    std::vector<double> x1 = b1;
    sky_solve(s.values, s.maxa, x1, s.neq, 1, err);
    std::vector<double> x2 = b2;
    sky_solve(s.values, s.maxa, x2, s.neq, -1, err);  // no new factorisation
    const auto ref = systems::dense_ldlt_solve(k, b2);
    for (std::size_t i = 0; i < 30; ++i) EXPECT_NEAR(x2[i], ref[i], 1e-12 * 10);
}

// A two-span beam (3 nodes, 9 equations u, phi, w) with the middle rotation unstiffened
// (both members hinged there): built from member matrices through the location vectors.
struct BeamModel {
    std::vector<std::int32_t> mht;
    std::vector<std::int32_t> maxa;
    std::vector<double> k;
};

// Packed upper triangle of a plane-frame member along x (u, phi, w at both ends) with EA, EI, L;
// hinged_end clears the rotational terms of the end node (a simple release that keeps the
// test's arithmetic plain: the rotation at that end gets no stiffness from this member).
std::vector<double> packed_member(double ea, double ei, double l, bool hinged_start, bool hinged_end) {
    double m[6][6] = {};
    const double a = ea / l;
    m[0][0] = m[3][3] = a;
    m[0][3] = m[3][0] = -a;
    // Transverse stiffness of a member hinged at both ends is zero; otherwise the fixed-fixed
    // beam terms (rotation = index 1/4, deflection = index 2/5).
    if (!hinged_start && !hinged_end) {
        const double k1 = 12 * ei / (l * l * l), k2 = 6 * ei / (l * l), k3 = 4 * ei / l, k4 = 2 * ei / l;
        m[2][2] = m[5][5] = k1;
        m[2][5] = m[5][2] = -k1;
        m[1][1] = m[4][4] = k3;
        m[1][4] = m[4][1] = k4;
        m[1][2] = m[2][1] = -k2;
        m[1][5] = m[5][1] = k2;
        m[4][2] = m[2][4] = -k2;
        m[4][5] = m[5][4] = k2;
    } else if (hinged_end && !hinged_start) {
        const double k1 = 3 * ei / (l * l * l), k2 = 3 * ei / (l * l), k3 = 3 * ei / l;
        m[2][2] = m[5][5] = k1;
        m[2][5] = m[5][2] = -k1;
        m[1][1] = k3;
        m[1][2] = m[2][1] = -k2;
        m[1][5] = m[5][1] = k2;
    } else if (hinged_start && !hinged_end) {
        const double k1 = 3 * ei / (l * l * l), k2 = 3 * ei / (l * l), k3 = 3 * ei / l;
        m[2][2] = m[5][5] = k1;
        m[2][5] = m[5][2] = -k1;
        m[4][4] = k3;
        m[4][2] = m[2][4] = -k2;
        m[4][5] = m[5][4] = k2;
    }
    std::vector<double> col(36);
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 6; ++i) col[static_cast<std::size_t>(i + 6 * j)] = m[i][j];
    std::vector<double> packed(21);
    pack_upper_triangle(col, packed, 6);
    return packed;
}

TEST(SkylineSolver, FreeUnloadedRotationAtAllHingedNodeComesBackZero) {
    // Two members, both hinged at the middle node: its rotation column stays empty.
    const std::vector<std::int32_t> lm1{1, 2, 3, 4, 5, 6}, lm2{4, 5, 6, 7, 8, 9};
    std::vector<std::int32_t> mht(9, 0);
    for (const auto* lm : {&lm1, &lm2}) {
        const std::int32_t low = *std::min_element(lm->begin(), lm->end());
        for (std::int32_t e : *lm)
            mht[static_cast<std::size_t>(e - 1)] = std::max(mht[static_cast<std::size_t>(e - 1)], e - low);
    }
    std::vector<std::int32_t> maxa(10);
    const std::int32_t nwk = sky_addresses(maxa, mht).nwk;
    std::vector<double> k(static_cast<std::size_t>(nwk), 0.0);
    const double ea = 2.0e6, ei = 4.0e4, l = 5.0;
    add_member_to_skyline(k, maxa, packed_member(ea, ei, l, false, true), lm1);
    add_member_to_skyline(k, maxa, packed_member(ea, ei, l, true, false), lm2);
    EXPECT_EQ(k[static_cast<std::size_t>(maxa[4] - 1)], 0.0);  // the middle rotation
    // Clamp both outer nodes.
    std::vector<double> fest(9, 0.0);
    for (int e : {1, 2, 3, 7, 8, 9}) fest[static_cast<std::size_t>(e - 1)] = -1.0;
    apply_supports(k, fest, maxa, 9);
    // A load P downwards at the middle node: two propped cantilevers in series, each 3EI/L^3.
    std::vector<double> v(9, 0.0);
    const double p = 10.0;
    v[5] = p;
    std::int32_t err = 0;
    sky_solve(k, maxa, v, 9, 1, err, fest);
    ASSERT_EQ(err, 0);
    EXPECT_NEAR(v[5], p / (2 * 3 * ei / (l * l * l)), 1e-12);
    EXPECT_EQ(v[4], 0.0);  // the unstiffened rotation
    for (int e : {1, 2, 3, 7, 8, 9}) EXPECT_EQ(v[static_cast<std::size_t>(e - 1)], 0.0);
    EXPECT_EQ(v[3], 0.0);  // no axial load
}

// A system without equations (a model without beams) has empty arrays, whose data may be null:
// every step of the solver does nothing rather than address before them.
TEST(SkylineSolver, ASystemWithoutEquationsIsSolvedAsNothing) {
    std::vector<double> matrix, v, y;
    std::vector<std::int32_t> maxa;
    EXPECT_EQ(factor_skyline(matrix, maxa, 0).failed_equation, 0);
    sky_reduce(matrix, maxa, v, 0);
    sky_back_substitute(matrix, maxa, v, 0);
    sky_multiply(matrix, v, y, maxa, 0, 0);
    sky_reduce_vectors(matrix, maxa, v, 0, 3);
    sky_back_substitute_vectors(matrix, maxa, v, 0, 3);
    sky_multiply_vectors(matrix, v, y, maxa, 0, 0, 3);
    std::int32_t err = 0;
    sky_solve(matrix, maxa, v, 0, 1, err, v);
    EXPECT_EQ(err, 0);
}

}  // namespace
}  // namespace calc::analysis
