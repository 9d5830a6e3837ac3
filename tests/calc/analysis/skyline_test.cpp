#include "calc/analysis/skyline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace calc::analysis {
namespace {

using Dense = std::vector<std::vector<double>>;

// Skyline arrays for a dense symmetric matrix whose profile is given by the column heights.
struct SkylineSystem {
    std::vector<std::int32_t> mht;
    std::vector<std::int32_t> maxa;
    std::vector<double> values;
    std::int32_t neq = 0;
    std::int32_t nwk = 0;
};

SkylineSystem skyline_from_dense(const Dense& k) {
    SkylineSystem s;
    s.neq = static_cast<std::int32_t>(k.size());
    s.mht.assign(k.size(), 0);
    for (std::size_t j = 0; j < k.size(); ++j) {
        for (std::size_t i = 0; i < j; ++i) {
            if (k[i][j] != 0.0) {
                s.mht[j] = static_cast<std::int32_t>(j - i);
                break;
            }
        }
    }
    s.maxa.assign(k.size() + 1, 0);
    s.nwk = sky_addresses(s.maxa, s.mht).nwk;
    s.values.assign(static_cast<std::size_t>(s.nwk), 0.0);
    for (std::size_t j = 0; j < k.size(); ++j) {
        const std::int32_t height = s.maxa[j + 1] - s.maxa[j] - 1;
        for (std::int32_t h = 0; h <= height; ++h) {
            s.values[static_cast<std::size_t>(s.maxa[j] - 1 + h)] = k[j - static_cast<std::size_t>(h)][j];
        }
    }
    return s;
}

// Reference: dense L.D.L^T without pivoting.
std::vector<double> dense_ldlt_solve(Dense a, std::vector<double> b) {
    const std::size_t n = a.size();
    for (std::size_t j = 0; j < n; ++j) {
        for (std::size_t k = 0; k < j; ++k) a[j][j] -= a[j][k] * a[j][k] * a[k][k];
        for (std::size_t i = j + 1; i < n; ++i) {
            double s = a[i][j];
            for (std::size_t k = 0; k < j; ++k) s -= a[i][k] * a[j][k] * a[k][k];
            a[i][j] = s / a[j][j];
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = 0; k < i; ++k) b[i] -= a[i][k] * b[k];
    for (std::size_t i = 0; i < n; ++i) b[i] /= a[i][i];
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t k = i + 1; k < n; ++k) b[i] -= a[k][i] * b[k];
    return b;
}

Dense random_spd_band(std::size_t n, std::size_t half_band, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    Dense k(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < std::min(n, i + half_band + 1); ++j) {
            // Leave some couplings out so that the columns get ragged heights.
            if (u(rng) > 0.6) continue;
            k[i][j] = k[j][i] = u(rng);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        double row = 0.0;
        for (std::size_t j = 0; j < n; ++j) row += std::abs(k[i][j]);
        k[i][i] = row + 0.5 + std::abs(u(rng));  // diagonally dominant: SPD
    }
    return k;
}

TEST(SkylineAddresses, ZeroHeightsBecomeOneAndAddressesAccumulate) {
    struct Case {
        std::vector<std::int32_t> mht;
        std::vector<std::int32_t> maxa;
        std::vector<std::int32_t> mht_after;
        std::int32_t nwk;
        std::int32_t max_height_plus_one;
    };
    const Case cases[] = {
        // One equation: the first column holds its diagonal only.
        {{0}, {1, 2}, {1}, 1, 1},
        {{5}, {1, 2}, {5}, 1, 1},
        // Zero heights are raised to 1, so every column from 2 on stores the entry above.
        {{0, 0, 0}, {1, 2, 4, 6}, {1, 1, 1}, 5, 2},
        {{0, 1, 2, 1, 3}, {1, 2, 4, 7, 9, 13}, {1, 1, 2, 1, 3}, 12, 4},
    };
    for (const Case& c : cases) {
        std::vector<std::int32_t> mht = c.mht;
        std::vector<std::int32_t> maxa(mht.size() + 1, -7);
        const SkylineAddresses r = sky_addresses(maxa, mht);
        EXPECT_EQ(maxa, c.maxa);
        EXPECT_EQ(mht, c.mht_after);
        EXPECT_EQ(r.nwk, c.nwk);
        EXPECT_EQ(r.max_height_plus_one, c.max_height_plus_one);
    }
}

TEST(SkylineSolver, RandomBandedSpdSystemsMatchDenseLdlt) {
    std::mt19937 rng(20261216);
    std::uniform_real_distribution<double> u(-10.0, 10.0);
    for (const auto& [n, band] :
         {std::pair<std::size_t, std::size_t>{1, 0}, {2, 1}, {7, 3}, {40, 6}, {120, 15}, {200, 40}}) {
        const Dense k = random_spd_band(n, band, rng);
        std::vector<double> b(n);
        for (double& v : b) v = u(rng);
        SkylineSystem s = skyline_from_dense(k);
        std::vector<double> x = b;
        std::int32_t err = -1;
        sky_solve(s.values, s.maxa, x, s.neq, 1, err);
        ASSERT_EQ(err, 0);
        const std::vector<double> ref = dense_ldlt_solve(k, b);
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
    const Dense k = random_spd_band(30, 5, rng);
    SkylineSystem s = skyline_from_dense(k);
    std::vector<double> b1(30, 1.0), b2(30);
    for (std::size_t i = 0; i < 30; ++i) b2[i] = static_cast<double>(i) - 10.0;
    std::int32_t err = 0;
    std::vector<double> x1 = b1;
    sky_solve(s.values, s.maxa, x1, s.neq, 1, err);
    std::vector<double> x2 = b2;
    sky_solve(s.values, s.maxa, x2, s.neq, -1, err);  // no new factorisation
    const auto ref = dense_ldlt_solve(k, b2);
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

TEST(SkylineSupports, FixedEquationEmptiesRowAndColumnAndSpringAddsToDiagonal) {
    // Full 4 x 4 profile.
    Dense full(4, std::vector<double>(4, 1.0));
    for (int i = 0; i < 4; ++i) full[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] = 10.0;
    SkylineSystem s = skyline_from_dense(full);
    const std::vector<double> fest{0.0, -1.0, 3.0, 0.0};
    apply_supports(s.values, fest, s.maxa, 4);
    // Column 2 (diagonal and row 1) and row 2 of columns 3 and 4 are zero.
    const auto at = [&](int row, int col) {
        return s.values[static_cast<std::size_t>(s.maxa[static_cast<std::size_t>(col - 1)] - 1 + (col - row))];
    };
    EXPECT_EQ(at(2, 2), 0.0);
    EXPECT_EQ(at(1, 2), 0.0);
    EXPECT_EQ(at(2, 3), 0.0);
    EXPECT_EQ(at(2, 4), 0.0);
    EXPECT_EQ(at(1, 3), 1.0);
    EXPECT_EQ(at(3, 3), 13.0);  // spring
    EXPECT_EQ(at(4, 4), 10.0);
    // The geometric matrix (negative count) gets the suppression but not the spring.
    SkylineSystem g = skyline_from_dense(full);
    apply_supports(g.values, fest, g.maxa, -4);
    EXPECT_EQ(g.values[static_cast<std::size_t>(g.maxa[2] - 1)], 10.0);
    EXPECT_EQ(g.values[static_cast<std::size_t>(g.maxa[1] - 1)], 0.0);
}

TEST(SkylineSolver, SmallPivotOfANearMechanismIsFlagged) {
    // Two equal springs in series joined at equation 2, with equation 2 also coupled so that the
    // reduced pivot is round-off: K = [[1, -1], [-1, 1 + 1e-14]].
    std::vector<std::int32_t> mht{0, 1}, maxa(3);
    sky_addresses(maxa, mht);
    std::vector<double> k{1.0, 1.0 + 1e-14, -1.0};
    const SkylineFactorisation f = factor_skyline(k, maxa, 2);
    EXPECT_EQ(f.failed_equation, 0);
    ASSERT_EQ(f.small_pivots.size(), 1u);
    EXPECT_EQ(f.small_pivots[0].equation, 2);
    // An exact mechanism fails the pivot test at its equation.
    std::vector<double> m{1.0, 1.0, -1.0};
    const SkylineFactorisation g = factor_skyline(m, maxa, 2);
    EXPECT_EQ(g.failed_equation, 2);
    EXPECT_EQ(g.failed_pivot, 0.0);
}

TEST(SkylineProduct, MultiplyMatchesDenseProductAndDiagonalAssigns) {
    std::mt19937 rng(3);
    const Dense k = random_spd_band(12, 4, rng);
    SkylineSystem s = skyline_from_dense(k);
    std::vector<double> x(12), y(12, 1.0);
    for (std::size_t i = 0; i < 12; ++i) x[i] = 0.5 * static_cast<double>(i) - 2.0;
    sky_multiply(s.values, x, y, s.maxa, s.neq, s.nwk);
    for (std::size_t i = 0; i < 12; ++i) {
        double ref = 1.0;  // Y is added to, not cleared
        for (std::size_t j = 0; j < 12; ++j) ref += k[i][j] * x[j];
        EXPECT_NEAR(y[i], ref, 1e-12);
    }
    // nwk <= neq: a diagonal matrix, Y is assigned.
    std::vector<std::int32_t> maxa{1, 2, 3};
    std::vector<double> d{2.0, 3.0}, xd{1.0, 1.0}, yd{5.0, 5.0};
    sky_multiply(d, xd, yd, maxa, 2, 2);
    EXPECT_EQ(yd, (std::vector<double>{2.0, 3.0}));
}

TEST(VectorKernels, UpdateModesAndOverlappingShiftCopy) {
    struct Case {
        std::int32_t mode;
        std::vector<double> y_after;
        std::vector<double> x_after;
    };
    const Case cases[] = {
        {0, {2, 4}, {1, 2}},    {1, {2, 4}, {10, 20}}, {2, {12, 24}, {1, 2}}, {4, {8, 16}, {1, 2}},
        {8, {-8, -16}, {1, 2}}, {16, {2, 1}, {1, 2}},  {3, {10, 20}, {1, 2}},  // unknown mode stores nothing
    };
    for (const Case& c : cases) {
        std::vector<double> x{1, 2}, y{10, 20};
        vector_update(x.data(), 1, y.data(), 1, 2, 2.0, c.mode);
        EXPECT_EQ(y, c.y_after) << "mode " << c.mode;
        EXPECT_EQ(x, c.x_after) << "mode " << c.mode;
    }
    // X before Y in one array, overlapping: the copy runs backwards and is correct.
    std::vector<double> a{1, 2, 3, 4, 5, 0, 0};
    vector_update(&a[0], 1, &a[2], 1, 5, 1.0, 0);
    EXPECT_EQ(a, (std::vector<double>{1, 2, 1, 2, 3, 4, 5}));
    // Y before X: forwards.
    std::vector<double> b{0, 0, 1, 2, 3};
    vector_update(&b[2], 1, &b[0], 1, 3, 1.0, 0);
    EXPECT_EQ(b, (std::vector<double>{1, 2, 3, 2, 3}));
}

TEST(VectorKernels, GatherScatterAndDot) {
    const std::vector<std::int32_t> lm{3, 1};
    std::vector<double> global{1.0, 2.0, 3.0}, member(2);
    gather_scatter(lm, member, global, 0);
    EXPECT_EQ(member, (std::vector<double>{3.0, 1.0}));
    gather_scatter(lm, member, global, 2);
    EXPECT_EQ(global, (std::vector<double>{2.0, 2.0, 6.0}));
    gather_scatter(lm, member, global, 4);
    EXPECT_EQ(global, (std::vector<double>{1.0, 2.0, 3.0}));
    const double x[] = {1, 9, 2, 9, 3}, y[] = {4, 5, 6};
    EXPECT_EQ(strided_dot(x, 2, y, 1, 3), 32.0);
    EXPECT_EQ(strided_dot(x, 2, y, 1, 0), 0.0);
    EXPECT_EQ(sign_of(-4), -1);
    EXPECT_EQ(sign_of(0), 0);
    EXPECT_EQ(sign_of(9), 1);
}

TEST(SmallMatrices, ProductModesTransposeAndInPlaceRightFactor) {
    // F 2 x 3 (column-stored), G 3 x 2.
    const double f[] = {1, 4, 2, 5, 3, 6};  // [[1,2,3],[4,5,6]]
    const double g[] = {1, 0, 2, 0, 1, 1};  // columns (1,0,2), (0,1,1)
    double r[4] = {};
    double scratch[3];
    matrix_product(f, g, r, 2, 2, 3, 0, 0, scratch);
    EXPECT_EQ(std::vector<double>(r, r + 4), (std::vector<double>{7, 16, 5, 11}));
    matrix_product(f, g, r, 2, 2, 3, 2, 0, scratch);
    EXPECT_EQ(std::vector<double>(r, r + 4), (std::vector<double>{14, 32, 10, 22}));
    matrix_product(f, g, r, 2, 2, 3, 4, 0, scratch);
    EXPECT_EQ(std::vector<double>(r, r + 4), (std::vector<double>{7, 16, 5, 11}));
    matrix_product(f, g, r, 2, 2, 3, 7, 0, scratch);  // other modes leave R
    EXPECT_EQ(std::vector<double>(r, r + 4), (std::vector<double>{7, 16, 5, 11}));
    // Transposed: F stored 3 x 2 is the same [[1,2,3],[4,5,6]] transposed.
    const double ft[] = {1, 2, 3, 4, 5, 6};
    matrix_product(ft, g, r, 2, 2, 3, 0, 1, scratch);
    EXPECT_EQ(std::vector<double>(r, r + 4), (std::vector<double>{7, 16, 5, 11}));
    // In place: R = G = 2 x 2, F 2 x 2 rotation-like.
    const double f2[] = {0, 1, -1, 0};  // [[0,-1],[1,0]]
    double g2[] = {1, 2, 3, 4};
    matrix_product(f2, g2, g2, 2, 2, 2, 0, 0, scratch);
    EXPECT_EQ(std::vector<double>(g2, g2 + 4), (std::vector<double>{-2, 1, -4, 3}));
}

TEST(SmallMatrices, PackedMemberAssemblesLikeTheDenseSum) {
    // Member matrix with distinct entries, added twice through different location vectors.
    std::vector<double> col(36);
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 6; ++i)
            col[static_cast<std::size_t>(i + 6 * j)] = 1.0 + std::min(i, j) * 10 + std::max(i, j);
    std::vector<double> packed(21);
    pack_upper_triangle(col, packed, 6);
    EXPECT_EQ(packed[0], col[0]);
    EXPECT_EQ(packed[5], col[5 * 6]);  // row 1, column 6
    EXPECT_EQ(packed[6], col[1 + 6]);  // row 2, column 2
    EXPECT_EQ(packed[20], col[35]);    // row 6, column 6
    const std::vector<std::int32_t> lm1{4, 5, 6, 1, 2, 3}, lm2{4, 5, 6, 7, 8, 9};
    Dense dense(9, std::vector<double>(9, 0.0));
    std::vector<std::int32_t> mht(9, 0);
    for (const auto* lm : {&lm1, &lm2}) {
        const std::int32_t low = *std::min_element(lm->begin(), lm->end());
        for (int i = 0; i < 6; ++i) {
            const auto ei = static_cast<std::size_t>((*lm)[static_cast<std::size_t>(i)] - 1);
            mht[ei] = std::max(mht[ei], static_cast<std::int32_t>(ei + 1) - low);
            for (int j = 0; j < 6; ++j) {
                dense[ei][static_cast<std::size_t>((*lm)[static_cast<std::size_t>(j)] - 1)] +=
                    col[static_cast<std::size_t>(i + 6 * j)];
            }
        }
    }
    std::vector<std::int32_t> maxa(10);
    const std::int32_t nwk = sky_addresses(maxa, mht).nwk;
    std::vector<double> k(static_cast<std::size_t>(nwk), 0.0);
    add_member_to_skyline(k, maxa, packed, lm1);
    add_member_to_skyline(k, maxa, packed, lm2);
    for (std::size_t j = 0; j < 9; ++j) {
        const std::int32_t height = maxa[j + 1] - maxa[j] - 1;
        for (std::int32_t h = 0; h <= height; ++h) {
            EXPECT_EQ(k[static_cast<std::size_t>(maxa[j] - 1 + h)], dense[j - static_cast<std::size_t>(h)][j]);
        }
    }
}

}  // namespace
}  // namespace calc::analysis
