/*
 * Checks the skyline solver's routines against hand-worked numbers and against the dense helpers
 * of skyline_systems.h. Most tests build a profile with sky_addresses from column heights, or with
 * skyline_from_dense, fill the values array, call one routine and read entries back by the address
 * rule: column j's diagonal sits at zero-based address maxa[j-1]-1, and the entry h rows above it
 * sits h words further on. Equations and location vectors count from 1. The vector and
 * small-matrix kernels are tested on their own, one mode per case.
 */
#include "calc/solver/entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "tests/calc/solver/skyline_systems.h"

namespace calc::solver {

using namespace calc::solver::testing;

namespace {

TEST(SkylineAddresses, ZeroHeightsBecomeOneAndAddressesAccumulate) {
    struct Case {
        std::vector<std::int32_t> mht;
        std::vector<std::int32_t> maxa;
        std::vector<std::int32_t> mht_after;
        std::int32_t nwk;
        std::int32_t max_height_plus_one;
    };
    // Worked case {0,1,2,1,3}: the first column keeps only its diagonal and each later column
    // takes its height plus 1 words once 0 is raised to 1, so maxa runs 1, 2, 4, 7, 9, 13. nwk is
    // maxa[5]-1 = 12, and the tallest later column, 3, gives max_height_plus_one 4. The first
    // column's height never counts, which is why {5} still gives 1.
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
        // Filling maxa with -7 shows that sky_addresses writes every entry rather than adding to
        // what is there.
        std::vector<std::int32_t> maxa(mht.size() + 1, -7);
        const SkylineAddresses r = sky_addresses(maxa, mht);
        EXPECT_EQ(maxa, c.maxa);
        EXPECT_EQ(mht, c.mht_after);
        EXPECT_EQ(r.nwk, c.nwk);
        EXPECT_EQ(r.max_height_plus_one, c.max_height_plus_one);
    }
}

TEST(SkylineSupports, FixedEquationEmptiesRowAndColumnAndSpringAddsToDiagonal) {
    // Full 4 x 4 profile.
    Dense full(4, std::vector<double>(4, 1.0));
    for (int i = 0; i < 4; ++i) full[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] = 10.0;
    SkylineSystem s = skyline_from_dense(full);
    // Here -1 marks equation 2 as fixed, and 3 turns equation 3's diagonal of 10 into 13; zero
    // leaves equations 1 and 4 as they are.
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
    // maxa[2]-1 addresses column 3's diagonal and maxa[1]-1 addresses column 2's.
    EXPECT_EQ(g.values[static_cast<std::size_t>(g.maxa[2] - 1)], 10.0);
    EXPECT_EQ(g.values[static_cast<std::size_t>(g.maxa[1] - 1)], 0.0);
}

TEST(SkylineSolver, SmallPivotOfANearMechanismIsFlagged) {
    // Two equal springs in series joined at equation 2, with equation 2 also coupled so that the
    // reduced pivot is round-off: K = [[1, -1], [-1, 1 + 1e-14]].
    std::vector<std::int32_t> mht{0, 1}, maxa(3);
    // maxa becomes {1, 2, 4}, so k holds column 1's diagonal, then column 2's diagonal, then the
    // -1 above it.
    sky_addresses(maxa, mht);
    std::vector<double> k{1.0, 1.0 + 1e-14, -1.0};
    // Elimination leaves a second pivot of (1 + 1e-14) - (-1)(-1)/1, which is about 1e-14. The
    // factorisation still completes (failed_equation 0), but it lists equation 2 among the small
    // pivots.
    const SkylineFactorisation f = factor_skyline(k, maxa, 2);
    EXPECT_EQ(f.failed_equation, 0);
    ASSERT_EQ(f.small_pivots.size(), 1u);
    EXPECT_EQ(f.small_pivots[0].equation, 2);
    // An exact mechanism fails the pivot test at its equation.
    std::vector<double> m{1.0, 1.0, -1.0};
    // With that diagonal exactly 1, the reduced pivot is exactly 0, so the failure is reported at
    // equation 2 together with that pivot.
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
    // Y starts at 1, so each y[i] must equal 1 plus row i of the dense product. A half band of 4
    // with random omissions gives ragged column heights.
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
    // With x {1, 2}, y {10, 20} and factor 2: mode 0 sets y to 2x, mode 1 does the same and gives
    // x the old y, mode 2 adds 2x to y, mode 4 subtracts it, mode 8 gives 2x - y, and mode 16
    // gives 2/x, that is 2/1 and 2/2.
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
    // A forward copy would overwrite a[2] to a[4] before reading them and leave 1, 2, 1, 2, 1, 2,
    // 1.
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
    // Mode 0 gathers member[i] = global[lm[i]-1], giving {3, 1}. Mode 2 adds member back at the
    // same places (3+3 and 1+1), and mode 4 subtracts it again.
    gather_scatter(lm, member, global, 0);
    EXPECT_EQ(member, (std::vector<double>{3.0, 1.0}));
    gather_scatter(lm, member, global, 2);
    EXPECT_EQ(global, (std::vector<double>{2.0, 2.0, 6.0}));
    gather_scatter(lm, member, global, 4);
    EXPECT_EQ(global, (std::vector<double>{1.0, 2.0, 3.0}));
    const double x[] = {1, 9, 2, 9, 3}, y[] = {4, 5, 6};
    // Stride 2 takes x at 1, 2 and 3, so the result is 1*4 + 2*5 + 3*6 = 32; a count of 0 gives 0.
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
    // The column-stored result of F.G: row 1 by column 1 is 1 + 0 + 6 = 7, row 2 by column 1 is 4
    // + 0 + 12 = 16, and column 2 gives 5 and 11. Mode 2 then adds the product to R, and mode 4
    // subtracts it.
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
    // A last argument of 1 reads F as the transpose of the array as stored.
    matrix_product(ft, g, r, 2, 2, 3, 0, 1, scratch);
    EXPECT_EQ(std::vector<double>(r, r + 4), (std::vector<double>{7, 16, 5, 11}));
    // In place: R = G = 2 x 2, F 2 x 2 rotation-like.
    const double f2[] = {0, 1, -1, 0};  // [[0,-1],[1,0]]
    double g2[] = {1, 2, 3, 4};
    // Here R is the same array as G, and the product still comes out right: column (1, 2) becomes
    // (-2, 1) and column (3, 4) becomes (-4, 3).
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
    // The upper triangle is packed row by row into 6*7/2 = 21 words: row 1 fills words 0 to 5, and
    // row 2 starts at word 6 with its diagonal.
    pack_upper_triangle(col, packed, 6);
    EXPECT_EQ(packed[0], col[0]);
    EXPECT_EQ(packed[5], col[5 * 6]);  // row 1, column 6
    EXPECT_EQ(packed[6], col[1 + 6]);  // row 2, column 2
    EXPECT_EQ(packed[20], col[35]);    // row 6, column 6
    // lm1 sends member rows 1 to 3 to equations 4 to 6 and rows 4 to 6 to equations 1 to 3, out of
    // order. lm2 shares equations 4 to 6 with lm1, so those entries are summed.
    const std::vector<std::int32_t> lm1{4, 5, 6, 1, 2, 3}, lm2{4, 5, 6, 7, 8, 9};
    Dense dense(9, std::vector<double>(9, 0.0));
    std::vector<std::int32_t> mht(9, 0);
    for (const auto* lm : {&lm1, &lm2}) {
        const std::int32_t low = *std::min_element(lm->begin(), lm->end());
        for (int i = 0; i < 6; ++i) {
            const auto ei = static_cast<std::size_t>((*lm)[static_cast<std::size_t>(i)] - 1);
            // A column's height is its equation number minus the member's lowest equation. For
            // example, equation 9 under lm2 (lowest 4) gets 5, and equation 6 keeps the larger of
            // 5 from lm1 and 2 from lm2.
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
    // Only the stored profile is compared; the dense sum is zero above each column's height,
    // because every coupling lies within one member.
    for (std::size_t j = 0; j < 9; ++j) {
        const std::int32_t height = maxa[j + 1] - maxa[j] - 1;
        for (std::int32_t h = 0; h <= height; ++h) {
            EXPECT_EQ(k[static_cast<std::size_t>(maxa[j] - 1 + h)], dense[j - static_cast<std::size_t>(h)][j]);
        }
    }
}

}  // namespace
}  // namespace calc::solver
