/*
 * Checks the subspace-iteration eigen solver against a tridiagonal stiffness K = tridiag(-1, 2,
 * -1) and a tridiagonal B, both stored in one skyline profile. The lowest eigenpairs are compared
 * with closed forms, with B-normalisation and residuals checked as well. Separate tests cover the
 * choice of start vectors, the generalised Jacobi solution of small projected pairs, and the
 * kernel-form entry. That entry takes its matrices and work space from indices into the global
 * work array, can reuse kept first-order factors, and stops with a number when it cannot go on.
 */
#include "calc/analysis/subspace_iteration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "calc/analysis/kept_factors.h"
#include "calc/analysis/pass_steps.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"

namespace calc::analysis {

using namespace calc::kernel;
using namespace calc::solver;

namespace {

// A tridiagonal pair in one skyline profile (every column height 1 but the first).
struct TridiagonalPair {
    // Number of equations; maxa holds neq + 1 one-based addresses, one per column diagonal plus
    // the end, and k and b hold the nwk profile reals.
    std::int32_t neq = 0;
    std::vector<std::int32_t> maxa;
    std::vector<double> k, b;
};

// K = tridiag(-1, 2, -1); B = tridiag(b_off, b_diag, b_off).
TridiagonalPair tridiagonal_pair(std::int32_t neq, double b_diag, double b_off) {
    TridiagonalPair s;
    s.neq = neq;
    // Column heights: the first column holds only its diagonal, every later column one entry above
    // it, the coupling to the previous equation.
    std::vector<std::int32_t> mht(static_cast<std::size_t>(neq), 1);
    mht[0] = 0;
    s.maxa.assign(static_cast<std::size_t>(neq) + 1, 0);
    // sky_addresses fills maxa from the heights; one diagonal per column plus one coupling per
    // column after the first gives nwk = 10 + 9 = 19 for neq = 10.
    const std::int32_t nwk = sky_addresses(s.maxa, mht).nwk;
    s.k.assign(static_cast<std::size_t>(nwk), 0.0);
    s.b.assign(static_cast<std::size_t>(nwk), 0.0);
    for (std::int32_t j = 0; j < neq; ++j) {
        // maxa is one-based, so column j's diagonal sits at maxa[j] - 1, and the slot right after
        // it holds the entry of row j - 1 in that column, the off-diagonal.
        const auto d = static_cast<std::size_t>(s.maxa[static_cast<std::size_t>(j)] - 1);
        s.k[d] = 2.0;
        s.b[d] = b_diag;
        if (j > 0) {
            s.k[d + 1] = -1.0;
            s.b[d + 1] = b_off;
        }
    }
    return s;
}

std::int32_t nwk_of(const TridiagonalPair& s) { return static_cast<std::int32_t>(s.k.size()); }

// y = M.x for the tridiagonal matrix with this diagonal and off-diagonal.
std::vector<double> tridiagonal_times(double diag, double off, std::span<const double> x) {
    std::vector<double> y(x.size(), 0.0);
    for (std::size_t i = 0; i < x.size(); ++i) {
        y[i] = diag * x[i];
        if (i > 0) y[i] += off * x[i - 1];
        if (i + 1 < x.size()) y[i] += off * x[i + 1];
    }
    return y;
}

// One pair to solve: the diagonal and off-diagonal of B, a gtest name, and the closed-form
// eigenvalue as a function of theta.
struct ClosedFormCase {
    const char* name;
    double b_diag, b_off;
    // Eigenvalue j of K.phi = lambda.B.phi, theta = j pi / (neq + 1).
    double (*eigenvalue)(double theta);
};

class LowestEigenpairs : public ::testing::TestWithParam<ClosedFormCase> {};

// Ten equations give theta = j pi / 11. For the consistent B, K has eigenvalue 2 - 2cos(theta) and
// B has (2 + cos(theta)) / 3 on the same sine vector, and their ratio is the lambda expected here.
TEST_P(LowestEigenpairs, MatchTheClosedFormAndAreNormalisedToB) {
    const ClosedFormCase& c = GetParam();
    TridiagonalPair s = tridiagonal_pair(10, c.b_diag, c.b_off);
    // Three eigenpairs are wanted, found with six iteration vectors.
    const std::int32_t p = 3, q = 6;
    std::vector<double> work(static_cast<std::size_t>(eigen_workspace_size(s.neq, q)));
    const EigenOutcome outcome = solve_eigenproblem(s.k, s.b, s.maxa, work, s.neq, nwk_of(s), p, q);
    ASSERT_FALSE(outcome.failure);
    EXPECT_TRUE(outcome.converged);
    // Lays out views over the work array: R holds q vectors of neq reals each, column-wise.
    const EigenWorkspace ws = lay_out_eigen_workspace(work, s.neq, q);
    // The eigenvalues lie behind the q vectors.
    EXPECT_EQ(ws.EIGV.data(), work.data() + static_cast<std::ptrdiff_t>(q) * s.neq);
    for (std::int32_t j = 1; j <= p; ++j) {
        const double theta = j * std::numbers::pi / 11.0;
        EXPECT_NEAR(ws.EIGV[static_cast<std::size_t>(j - 1)], c.eigenvalue(theta), 1e-9) << "eigenvalue " << j;
        // Vector j occupies the ten reals from (j - 1) * 10.
        const std::span<const double> phi = ws.R.subspan(static_cast<std::size_t>((j - 1) * s.neq), 10);
        const std::vector<double> k_phi = tridiagonal_times(2.0, -1.0, phi);
        const std::vector<double> b_phi = tridiagonal_times(c.b_diag, c.b_off, phi);
        double phi_b_phi = 0.0, residual = 0.0;
        for (std::size_t i = 0; i < phi.size(); ++i) {
            phi_b_phi += phi[i] * b_phi[i];
            // The largest component of K.phi - lambda.B.phi, using the computed eigenvalue, not
            // the closed form.
            residual = std::max(residual, std::abs(k_phi[i] - ws.EIGV[static_cast<std::size_t>(j - 1)] * b_phi[i]));
        }
        // Each vector must satisfy phi^T.B.phi = 1.
        EXPECT_NEAR(phi_b_phi, 1.0, 1e-9) << "eigenvector " << j;
        // Vectors converge as the square root of their eigenvalue's tolerance.
        EXPECT_LT(residual, 1e-4) << "eigenvector " << j;
    }
}

// Each instance is named after the case's name field.
INSTANTIATE_TEST_SUITE_P(
    TridiagonalPairs, LowestEigenpairs,
    ::testing::Values(ClosedFormCase{"unit_b", 1.0, 0.0, [](double t) { return 2.0 - 2.0 * std::cos(t); }},
                      ClosedFormCase{"consistent_b", 4.0 / 6.0, 1.0 / 6.0,
                                     [](double t) { return 6.0 * (1.0 - std::cos(t)) / (2.0 + std::cos(t)); }}),
    [](const auto& info) { return std::string(info.param.name); });

// With unit B every K_ii / B_ii ratio is equal, so only position decides. Vectors 2 to 6 are
// expected at equations 9, 8, 7, 6 and 5, one step further forward each time.
TEST(StartVectors, ExciteTheLargestRatiosFromTheBackOfTheShrinkingLeadingPart) {
    // Equal ratios everywhere: the later wins in the leading part, which shrinks by
    // neq / q = 1 per vector.
    const TridiagonalPair s = tridiagonal_pair(10, 1.0, 0.0);
    const std::int32_t q = 6;
    std::vector<double> r(static_cast<std::size_t>(10 * q)), w(10);
    // The returned failure converts to false when every vector could be placed.
    ASSERT_FALSE(list_excited_dofs(s.k, s.b, s.maxa, r, w, 10, nwk_of(s), q));
    // The first start vector is B's diagonal, here all ones.
    for (std::int32_t i = 0; i < 10; ++i) EXPECT_EQ(r[static_cast<std::size_t>(i)], 1.0) << "first vector: B_ii";
    const std::int32_t expected[] = {9, 8, 7, 6, 5};
    for (std::int32_t j = 2; j <= q; ++j) {
        std::int32_t picked = 0, ones = 0;
        for (std::int32_t i = 1; i <= 10; ++i)
            if (r[static_cast<std::size_t>((j - 1) * 10 + i - 1)] == 1.0) picked = i, ++ones;
        EXPECT_EQ(ones, 1);
        EXPECT_EQ(picked, expected[j - 2]) << "vector " << j;
    }
}

// With q = neq = 4 the three later vectors take equations 3, 2 and 1, never the same one twice.
TEST(StartVectors, WithQEqualToNeqEveryVectorTakesANewDegreeOfFreedom) {
    const TridiagonalPair s = tridiagonal_pair(4, 1.0, 0.0);
    std::vector<double> r(16), w(4);
    ASSERT_FALSE(list_excited_dofs(s.k, s.b, s.maxa, r, w, 4, nwk_of(s), 4));
    std::vector<std::int32_t> picked;
    for (std::int32_t j = 2; j <= 4; ++j)
        for (std::int32_t i = 1; i <= 4; ++i)
            if (r[static_cast<std::size_t>((j - 1) * 4 + i - 1)] == 1.0) picked.push_back(i);
    EXPECT_EQ(picked, (std::vector<std::int32_t>{3, 2, 1}));
}

TEST(StartVectors, RefuseWhenNoDegreeOfFreedomIsLeftToExcite) {
    struct Case {
        const char* what;
        std::vector<double> b;  // diagonal (4 reals) or in the skyline profile
        bool diagonal;
        std::int32_t count;  // positive masses, or the vectors placed
    };
    // Only K and maxa are taken from this pair; B varies by case.
    const TridiagonalPair s = tridiagonal_pair(4, 1.0, 0.0);
    const Case cases[] = {
        {"diagonal B with two positive masses for three vectors", {1.0, 0.0, 2.0, -1.0}, true, 2},
        {"every ratio negative", tridiagonal_pair(4, -1.0, 0.0).b, false, 1},
    };
    for (const Case& c : cases) {
        std::vector<double> r(12), w(4);
        // An nwk of 4 = neq hands over B as a bare diagonal rather than in K's profile.
        const std::int32_t nwk = c.diagonal ? 4 : nwk_of(s);
        const EigenFailure f = list_excited_dofs(s.k, c.b, s.maxa, r, w, 4, nwk, 3);
        EXPECT_EQ(f.kind, EigenFailure::Kind::too_few_excited_dofs) << c.what;
        // The failure records the count reached in index and the wanted number of vectors in q.
        EXPECT_EQ(f.index, c.count) << c.what;
        EXPECT_EQ(f.q, 3) << c.what;
    }
}

TEST(GeneralisedJacobi, OneEquationIsItsOwnRatioWithAnUnscaledVector) {
    std::vector<double> a{6.0}, b{2.0}, x(1), eigv(1), d(1);
    const JacobiResult r = jacobi(a, b, x, eigv, d, 1, kJacobiTolerance, kJacobiSweepLimit);
    EXPECT_FALSE(r.failure);
    EXPECT_EQ(r.sweeps, 0);
    EXPECT_EQ(eigv[0], 3.0);
    EXPECT_EQ(x[0], 1.0);
}

TEST(GeneralisedJacobi, SolvesATwoByTwoPairAndScalesToB) {
    // A = [[2, 1], [1, 2]], B = I: eigenvalues 3 and 1 (unsorted), vectors of length 1.
    std::vector<double> a{2.0, 1.0, 2.0}, b{1.0, 0.0, 1.0}, x(4), eigv(2), d(2);
    const JacobiResult r = jacobi(a, b, x, eigv, d, 2, kJacobiTolerance, kJacobiSweepLimit);
    ASSERT_FALSE(r.failure);
    EXPECT_NEAR(std::min(eigv[0], eigv[1]), 1.0, 1e-12);
    EXPECT_NEAR(std::max(eigv[0], eigv[1]), 3.0, 1e-12);
    // With B = I, the B-normalisation makes each vector's Euclidean length 1.
    for (int j = 0; j < 2; ++j) EXPECT_NEAR(x[2 * j] * x[2 * j] + x[2 * j + 1] * x[2 * j + 1], 1.0, 1e-12);
}

TEST(GeneralisedJacobi, StopsOnAnIndefiniteProjectedPair) {
    struct Case {
        const char* what;
        std::vector<double> a, b;
        EigenFailure::Kind kind;
        std::int32_t index;
        double first, second;
    };
    const Case cases[] = {
        {"a diagonal of B not positive",
         {1.0, 0.0, 1.0},
         {1.0, 0.0, -1.0},
         EigenFailure::Kind::diagonal_not_positive,
         2,
         1.0,
         -1.0},
        // akk = 4.5, ajj = -2.25, ab = -3: (9 - 40.5) / 4.
        {"a negative discriminant",
         {1.0, 3.0, 2.0},
         {2.0, 3.75, 1.0},
         EigenFailure::Kind::negative_discriminant,
         1,
         -7.875,
         0.0},
    };
    // Each case is copied so that its a and b can be handed over as writable arrays, each starting
    // from its own data.
    for (Case c : cases) {
        std::vector<double> x(4), eigv(2), d(2);
        const EigenFailure f = jacobi(c.a, c.b, x, eigv, d, 2, kJacobiTolerance, kJacobiSweepLimit).failure;
        EXPECT_EQ(f.kind, c.kind) << c.what;
        EXPECT_EQ(f.index, c.index) << c.what;
        EXPECT_DOUBLE_EQ(f.first, c.first) << c.what;
        EXPECT_DOUBLE_EQ(f.second, c.second) << c.what;
    }
}

// The kernel's form: the work space in the work array behind `work`, the messages through the
// run status.
struct KernelEigenproblem {
    // A local work array of 400 reals, addressed one-based.
    run::base::LocalWorkArray array{400};
    TridiagonalPair s;
    // Real indices of K, B and the work space, and the integer index of maxa; K starts at real 1.
    std::int32_t k = 1, b = 0, maxa = 0, work = 0;

    explicit KernelEigenproblem(const TridiagonalPair& pair) : s(pair) {
        reset_kernel_state();
        run::base::WorkArray& wa = run::base::work_array();
        const auto nwk = static_cast<std::int32_t>(s.k.size());
        b = k + nwk;
        // Integer indices run at twice the real ones. For neq = 10 and nwk = 19: k = 1, b = 20,
        // and maxa = 2 * 39 + 1 = 79.
        maxa = 2 * (b + nwk) + 1;  // integer index behind both matrices
        // The first real after the neq + 1 integers of maxa: (79 + 12) / 2 + 1 = 46.
        work = (maxa + s.neq + 2) / 2 + 1;
        std::copy(s.k.begin(), s.k.end(), wa.reals(k, nwk).begin());
        std::copy(s.b.begin(), s.b.end(), wa.reals(b, nwk).begin());
        std::copy(s.maxa.begin(), s.maxa.end(), wa.integers(maxa, s.neq + 1).begin());
        // The solver's work space must end by this real index.
        kernel_state().iwend = 400;
    }
    std::int32_t nwk() const { return static_cast<std::int32_t>(s.k.size()); }
};

// The first eigenvalue sits right after the six vectors, at work + 60.
TEST(KernelEigenproblem, LeavesTheEigenvaluesBehindTheVectorsAtTheFreeIndex) {
    run::base::ScopedStopHandler stops;
    KernelEigenproblem e(tridiagonal_pair(10, 1.0, 0.0));
    Pass pass(kernel_state(), run::base::work_array());
    solve_eigenproblem(pass, e.k, e.b, e.maxa, e.work, 10, e.nwk(), 3, 6);
    EXPECT_NEAR(run::base::work_array().real(e.work + 6 * 10), 2.0 - 2.0 * std::cos(std::numbers::pi / 11.0), 1e-9);
}

TEST(KernelEigenproblem, TakesTheKeptFirstOrderFactorsWhenKIsTheirMatrix) {
    run::base::ScopedStopHandler stops;
    const TridiagonalPair pair = tridiagonal_pair(10, 1.0, 0.0);
    // What a factorisation of its own gives: the eigenvalues and vectors behind `work`.
    KernelEigenproblem fresh(pair);
    Pass fresh_pass(kernel_state(), run::base::work_array());
    EXPECT_TRUE(
        solve_eigenproblem(fresh_pass, fresh.k, fresh.b, fresh.maxa, fresh.work, 10, fresh.nwk(), 3, 6).factorised);
    // 70 reals starting at work: the six vectors and the reals behind them, including the
    // eigenvalues.
    const std::span<const double> expected = run::base::work_array().reals(fresh.work, 7 * 10);
    // Copied out, because every later fixture reloads the same work array at the same indices and
    // the span would then see the new run.
    const std::vector<double> fresh_results(expected.begin(), expected.end());

    struct Case {
        const char* what;
        double kept_diagonal;  // of the matrix the reference pass factorised before
        bool factorised;
    };
    // A reference whose first diagonal keeps K's 2.0 matches K, so the kept factors are used and
    // nothing is factorised; a first diagonal of 2.5 makes the solver factorise K itself.
    for (const Case& c : {Case{"the same K", 2.0, false}, Case{"another K", 2.5, true}}) {
        KernelEigenproblem e(pair);
        Pass pass(kernel_state(), run::base::work_array());
        std::vector<double> reference = pair.k;
        reference[0] = c.kept_diagonal;
        std::int32_t error = 0;
        pass_steps(pass).first_order_factors.factorise(reference, pair.maxa, 10, error);
        EXPECT_EQ(solve_eigenproblem(pass, e.k, e.b, e.maxa, e.work, 10, e.nwk(), 3, 6).factorised, c.factorised)
            << c.what;
        const std::span<const double> results = run::base::work_array().reals(e.work, 7 * 10);
        // Both ways must give results identical to the fresh run, bit for bit.
        EXPECT_TRUE(std::equal(results.begin(), results.end(), fresh_results.begin())) << c.what;
        // Dropping the kept factors keeps them out of the next case and later tests.
        pass_steps(pass).first_order_factors.clear();
    }
}

TEST(KernelEigenproblem, StopsWithItsNumberWhenItCannotGoOn) {
    struct Case {
        const char* what;
        TridiagonalPair pair;
        // A negative value leaves iwend at the fixture's 400.
        std::int32_t iwend_short;  // reals taken off the end of the work space, 0: none
        std::int32_t number;
    };
    const Case cases[] = {
        {"work space one real beyond iwend", tridiagonal_pair(10, 1.0, 0.0), 1, 9999},
        {"work space ending at iwend", tridiagonal_pair(10, 1.0, 0.0), 0, 0},
        {"no degree of freedom to excite", tridiagonal_pair(10, -1.0, 0.0), -1, 504},
    };
    for (const Case& c : cases) {
        run::base::ScopedStopHandler stops;
        KernelEigenproblem e(c.pair);
        Pass pass(kernel_state(), run::base::work_array());
        if (c.iwend_short >= 0)
            kernel_state().iwend = static_cast<std::int32_t>(e.work + eigen_workspace_size(10, 6) - 1 - c.iwend_short);
        // fatal_stop_number yields the stop number raised inside the call; the case with no
        // shortfall expects 0.
        EXPECT_EQ(run::base::fatal_stop_number(
                      [&] { solve_eigenproblem(pass, e.k, e.b, e.maxa, e.work, 10, e.nwk(), 3, 6); }),
                  c.number)
            << c.what;
    }
}

}  // namespace
}  // namespace calc::analysis
