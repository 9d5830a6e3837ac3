#pragma once
// The lowest eigenpairs of K.phi = lambda.B.phi by subspace iteration, K and B symmetric in
// one skyline profile (K positive definite), the projected problems solved by the generalised
// Jacobi method.
//
// The numerics below report nothing: they return what went wrong, and solve_eigenproblem with
// work-array indices turns that into the kernel's messages. The work space is one run of
// eigen_workspace_size reals laid out as EigenWorkspace lists its parts; the eigenvalues lie
// behind the q iteration vectors, so vector j starts at (j - 1) neq and the eigenvalues at
// q neq.

#include <cstdint>
#include <span>

#include "calc/kernel/entry.h"
#include "calc/solver/entry.h"

namespace calc::analysis {

// Eigenvalue tolerance, iterations before the final one, Jacobi tolerance and sweeps.
inline constexpr double kEigenTolerance = 1.0e-8;
inline constexpr std::int32_t kEigenIterationLimit = 10;
inline constexpr double kJacobiTolerance = 1.0e-6;
inline constexpr std::int32_t kJacobiSweepLimit = 12;

// B diagonal with fewer positive entries than iteration vectors, or no degree of freedom left
// to excite: "#NO" I5 4I10 with the count and q.
inline constexpr std::int32_t kTooFewExcitedDofs = 504;
// A projected matrix with a diagonal element that is not positive, or a Jacobi rotation with a
// negative discriminant: "#NO" I5 I10 2E12.3.
inline constexpr std::int32_t kProjectedProblemIndefinite = 509;

// Reals of the work space for neq equations and q vectors: (q + 3) neq + 2 q^2 + 4 q.
std::int64_t eigen_workspace_size(std::int32_t neq, std::int32_t q);

struct EigenWorkspace {
    std::span<double> R;      // neq x q, column-stored: the iteration vectors, then the eigenvectors
    std::span<double> EIGV;   // q eigenvalues, ascending on return
    std::span<double> TT;     // neq
    std::span<double> W;      // neq: ratios of the start vectors, then the Jacobi work vector
    std::span<double> AR;     // q(q+1)/2: projection of K, upper triangle row by row
    std::span<double> BR;     // q(q+1)/2: projection of B
    std::span<double> VEC;    // q x q: eigenvectors of the projected problem
    std::span<double> D;      // q: eigenvalues of the previous iteration
    std::span<double> RTOLV;  // q: relative changes of the last iteration
    std::span<double> Y;      // neq
};

// `work` must hold eigen_workspace_size(neq, q) reals.
EigenWorkspace lay_out_eigen_workspace(std::span<double> work, std::int32_t neq, std::int32_t q);

// What stopped the solution; kind none when it ran through.
struct EigenFailure {
    enum class Kind { none, too_few_excited_dofs, diagonal_not_positive, negative_discriminant };
    Kind kind = Kind::none;
    std::int32_t index = 0;  // the count (504), the row i or the pair's first row j (509)
    std::int32_t q = 0;      // 504: the number of iteration vectors
    double first = 0.0;      // 509: A(ii), or the discriminant
    double second = 0.0;     // 509: B(ii), or 0
    explicit operator bool() const { return kind != Kind::none; }
};

// Start vectors: R column 1 the diagonal of B, column j = 2..q a unit vector at the degree of
// freedom with the largest ratio B_ii / K_ii not taken yet (K before its factorisation).
// nwk <= neq means B is diagonal, stored as neq reals.
EigenFailure list_excited_dofs(std::span<const double> k, std::span<const double> b, std::span<const std::int32_t> maxa,
                               std::span<double> r, std::span<double> w, std::int32_t neq, std::int32_t nwk,
                               std::int32_t q);

struct JacobiResult {
    EigenFailure failure;
    std::int32_t sweeps = 0;
};

// A.x = lambda.B.x for n x n matrices packed as AR and BR (both overwritten, their diagonals
// ending as the generalised diagonal); x into X (n x n, scaled to x.B.x = 1 unless n = 1), the
// eigenvalues unsorted into eigv; d is n reals of work space.
JacobiResult jacobi(std::span<double> a, std::span<double> b, std::span<double> x, std::span<double> eigv,
                    std::span<double> d, std::int32_t n, double rtol, std::int32_t nsmax);

struct SubspaceResult {
    EigenFailure failure;
    std::int32_t iterations = 0;  // the final one included
    bool converged = false;
};

// The iteration with K already factorised, from the start vectors in ws.R.
SubspaceResult subspace_iteration(std::span<const double> k, std::span<const double> b,
                                  std::span<const std::int32_t> maxa, const EigenWorkspace& ws, std::int32_t neq,
                                  std::int32_t nwk, std::int32_t p, double rtol, std::int32_t q, std::int32_t nitem);

struct EigenOutcome {
    EigenFailure failure;
    solver::SkylineFactorisation factorisation;  // failed_equation > 0: stopped at a bad pivot of K
    std::int32_t iterations = 0;
    bool converged = false;
    bool factorised = true;  // the kernel's form: false when K took the kept factors of the pass
};

// The whole solution on spans: start vectors, K factorised in place, iteration. p eigenpairs
// with q vectors (p <= q <= neq); the results in the work space (lay_out_eigen_workspace).
EigenOutcome solve_eigenproblem(std::span<double> k, std::span<const double> b, std::span<const std::int32_t> maxa,
                                std::span<double> work, std::int32_t neq, std::int32_t nwk, std::int32_t p,
                                std::int32_t q);

// The kernel's form on work-array indices (K, B the two matrices, MAXA, the work space at
// `work`, usually ifree): a work space that does not end by iwend writes 1001 with the last
// index it needs and iwend and stops with 9999; the failures above and a bad pivot of K stop
// the run with their messages. K is factorised through the pass's kept first-order factors
// (kept_factors.h), which take the factors kept when K is that matrix.
EigenOutcome solve_eigenproblem(kernel::Pass& pass, std::int32_t k, std::int32_t b, std::int32_t maxa,
                                std::int32_t work, std::int32_t neq, std::int32_t nwk, std::int32_t p, std::int32_t q);

}  // namespace calc::analysis
