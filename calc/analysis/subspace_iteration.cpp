#include "calc/analysis/subspace_iteration.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "calc/analysis/kept_factors.h"
#include "calc/analysis/linear_pass.h"
#include "calc/analysis/pass_steps.h"
#include "calc/analysis/skyline.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"

namespace calc::analysis {

using namespace calc::kernel;
using namespace calc::solver;

namespace {

std::size_t at(std::int64_t k) { return static_cast<std::size_t>(k); }

// Packed upper triangle of an n x n matrix, row by row: element (j, k), j <= k, 1-based.
struct Packed {
    std::span<double> values;
    std::int32_t n;
    double& operator()(std::int32_t j, std::int32_t k) const {
        const std::int64_t p = static_cast<std::int64_t>(j - 1) * n - static_cast<std::int64_t>(j - 1) * j / 2 + k;
        return values[at(p - 1)];
    }
};

// Column-stored matrix of `rows` rows, element (i, j) 1-based.
struct Columns {
    std::span<double> values;
    std::int32_t rows;
    double& operator()(std::int32_t i, std::int32_t j) const {
        return values[at(static_cast<std::int64_t>(j - 1) * rows + (i - 1))];
    }
    std::span<double> column(std::int32_t j) const {
        return values.subspan(at(static_cast<std::int64_t>(j - 1) * rows), at(rows));
    }
};

EigenFailure diagonal_failure(std::int32_t i, double a, double b) {
    return {EigenFailure::Kind::diagonal_not_positive, i, 0, a, b};
}

// Both diagonals of the projected pair positive, else the first row that is not.
EigenFailure check_diagonals(const Packed& a, const Packed& b, std::int32_t n) {
    for (std::int32_t i = 1; i <= n; ++i)
        if (a(i, i) <= 0.0 || b(i, i) <= 0.0) return diagonal_failure(i, a(i, i), b(i, i));
    return {};
}

// One generalised rotation of the pair (j, k) applied to one packed matrix: the rows and
// columns other than j and k.
void rotate_off_pair(const Packed& m, std::int32_t n, std::int32_t j, std::int32_t k, double ca, double cg) {
    for (std::int32_t i = 1; i < j; ++i) {
        const double aj = m(i, j), ak = m(i, k);
        m(i, j) = aj + cg * ak;
        m(i, k) = ak + ca * aj;
    }
    for (std::int32_t i = k + 1; i <= n; ++i) {
        const double aj = m(j, i), ak = m(k, i);
        m(j, i) = aj + cg * ak;
        m(k, i) = ak + ca * aj;
    }
    for (std::int32_t i = j + 1; i < k; ++i) {
        const double aj = m(j, i), ak = m(i, k);
        m(j, i) = aj + cg * ak;
        m(i, k) = ak + ca * aj;
    }
}

// The diagonal of one packed matrix after the rotation of the pair (j, k).
void rotate_pair_diagonal(const Packed& m, std::int32_t j, std::int32_t k, double ca, double cg) {
    const double mk = m(k, k);
    m(k, k) = mk + 2.0 * ca * m(j, k) + ca * ca * m(j, j);
    m(j, j) = m(j, j) + 2.0 * cg * m(j, k) + cg * cg * mk;
    m(j, k) = 0.0;
}

bool pair_is_small(const Packed& m, std::int32_t j, std::int32_t k, double bound) {
    return m(j, k) * m(j, k) / (m(j, j) * m(k, k)) < bound;
}

// The rotation that zeroes (j, k) of both matrices; false with the failure when the
// discriminant is negative.
EigenFailure rotate(const Packed& a, const Packed& b, const Columns& x, std::int32_t n, std::int32_t j,
                    std::int32_t k) {
    const double akk = a(k, k) * b(j, k) - b(k, k) * a(j, k);
    const double ajj = a(j, j) * b(j, k) - b(j, j) * a(j, k);
    const double ab = a(j, j) * b(k, k) - a(k, k) * b(j, j);
    const double check = (ab * ab + 4.0 * akk * ajj) / 4.0;
    if (check < 0.0) return {EigenFailure::Kind::negative_discriminant, j, 0, check, 0.0};
    const double root = std::sqrt(check);
    const double d1 = ab / 2.0 + root, d2 = ab / 2.0 - root;
    const double den = std::abs(d2) > std::abs(d1) ? d2 : d1;
    double ca = 0.0, cg = 0.0;
    if (den == 0.0) {
        cg = -a(j, k) / a(k, k);
    } else {
        ca = akk / den;
        cg = -ajj / den;
    }
    rotate_off_pair(a, n, j, k, ca, cg);
    rotate_off_pair(b, n, j, k, ca, cg);
    rotate_pair_diagonal(a, j, k, ca, cg);
    rotate_pair_diagonal(b, j, k, ca, cg);
    for (std::int32_t i = 1; i <= n; ++i) {
        const double xj = x(i, j), xk = x(i, k);
        x(i, j) = xj + cg * xk;
        x(i, k) = xk + ca * xj;
    }
    return {};
}

bool jacobi_converged(const Packed& a, const Packed& b, std::span<const double> eigv, std::span<const double> d,
                      std::int32_t n, double rtol) {
    for (std::int32_t i = 0; i < n; ++i)
        if (std::abs(eigv[at(i)] - d[at(i)]) > rtol * d[at(i)]) return false;
    const double bound = rtol * rtol;
    for (std::int32_t j = 1; j < n; ++j)
        for (std::int32_t k = j + 1; k <= n; ++k)
            if (!pair_is_small(a, j, k, bound) || !pair_is_small(b, j, k, bound)) return false;
    return true;
}

// The iteration vectors side by side (element i of vector j at i q + j), for the kernels that
// take them all in one pass over a matrix; and the vectors those kernels give back.
struct VectorBlocks {
    std::vector<double> x, y;
    VectorBlocks(std::int32_t neq, std::int32_t q)
        : x(at(static_cast<std::int64_t>(neq) * q)), y(at(static_cast<std::int64_t>(neq) * q)) {}
};

void gather(const Columns& r, std::int32_t q, std::span<double> block) {
    for (std::int32_t j = 1; j <= q; ++j) {
        const std::span<const double> rj = r.column(j);
        for (std::size_t i = 0; i < rj.size(); ++i) block[i * at(q) + at(j - 1)] = rj[i];
    }
}

void scatter(std::span<const double> block, std::int32_t q, const Columns& r) {
    for (std::int32_t j = 1; j <= q; ++j) {
        const std::span<double> rj = r.column(j);
        for (std::size_t i = 0; i < rj.size(); ++i) rj[i] = block[i * at(q) + at(j - 1)];
    }
}

// x . (vector j of the block), summed in the order of dot.
double dot_with_vector(std::span<const double> x, std::span<const double> block, std::int32_t q, std::int32_t j) {
    double s = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) s += x[i] * block[i * at(q) + at(j - 1)];
    return s;
}

// Y = B times the vectors of R (R as it is), all in one pass over B.
void multiply_all_by_b(std::span<const double> b, std::span<const std::int32_t> maxa, const Columns& r,
                       std::int32_t neq, std::int32_t nwk, std::int32_t q, VectorBlocks& blocks) {
    gather(r, q, blocks.x);
    std::ranges::fill(blocks.y, 0.0);
    sky_multiply_vectors(b, blocks.x, blocks.y, maxa, neq, nwk, q);
}

// B times every iteration vector, in place (from the second iteration on).
void multiply_vectors_by_b(std::span<const double> b, std::span<const std::int32_t> maxa, const Columns& r,
                           std::int32_t neq, std::int32_t nwk, std::int32_t q, VectorBlocks& blocks) {
    multiply_all_by_b(b, maxa, r, neq, nwk, q, blocks);
    scatter(blocks.y, q, r);
}

// AR = X.K.X with X = K^-1.R; R becomes X. Every X_j is projected on the R_i before R changes.
void project_k(std::span<const double> k, std::span<const std::int32_t> maxa, const EigenWorkspace& ws,
               const Columns& r, std::int32_t neq, std::int32_t q, VectorBlocks& blocks) {
    gather(r, q, blocks.x);
    sky_reduce_vectors(k, maxa, blocks.x, neq, q);
    sky_back_substitute_vectors(k, maxa, blocks.x, neq, q);
    std::size_t next = 0;
    for (std::int32_t j = 1; j <= q; ++j)
        for (std::int32_t i = j; i <= q; ++i) ws.AR[next++] = dot_with_vector(r.column(i), blocks.x, q, j);
    scatter(blocks.x, q, r);
}

// BR = X.B.X; R is left as it is. The work vectors of the space end as their last use leaves
// them, TT = B.R_q and Y = R_q.
void project_b(std::span<const double> b, std::span<const std::int32_t> maxa, const EigenWorkspace& ws,
               const Columns& r, std::int32_t neq, std::int32_t nwk, std::int32_t q, VectorBlocks& blocks) {
    multiply_all_by_b(b, maxa, r, neq, nwk, q, blocks);
    std::size_t next = 0;
    for (std::int32_t j = 1; j <= q; ++j)
        for (std::int32_t i = j; i <= q; ++i) ws.BR[next++] = dot_with_vector(r.column(i), blocks.y, q, j);
    const std::span<double> last = r.column(q);
    std::ranges::copy(last, ws.Y.begin());
    for (std::size_t i = 0; i < last.size(); ++i) ws.TT[i] = blocks.y[i * at(q) + at(q - 1)];
}

// Ascending eigenvalues; equal ones keep their order. The diagonal of BR and the columns of VEC
// follow their eigenvalue.
void sort_ascending(const EigenWorkspace& ws, std::int32_t q) {
    const Packed br{ws.BR, q};
    const Columns vec{ws.VEC, q};
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (std::int32_t i = 1; i < q; ++i) {
            if (!(ws.EIGV[at(i)] < ws.EIGV[at(i - 1)])) continue;
            std::swap(ws.EIGV[at(i)], ws.EIGV[at(i - 1)]);
            std::swap(br(i, i), br(i + 1, i + 1));
            const std::span<double> left = vec.column(i), right = vec.column(i + 1);
            std::swap_ranges(left.begin(), left.end(), right.begin());
            exchanged = true;
        }
    }
}

// R = R.VEC, row by row through TT.
void rotate_vectors(const EigenWorkspace& ws, const Columns& r, std::int32_t neq, std::int32_t q) {
    const Columns vec{ws.VEC, q};
    for (std::int32_t row = 1; row <= neq; ++row) {
        for (std::int32_t l = 1; l <= q; ++l) ws.TT[at(l - 1)] = r(row, l);
        for (std::int32_t j = 1; j <= q; ++j) {
            double s = 0.0;
            for (std::int32_t l = 1; l <= q; ++l) s += ws.TT[at(l - 1)] * vec(l, j);
            r(row, j) = s;
        }
    }
}

bool eigenvalues_settled(const EigenWorkspace& ws, std::int32_t p, std::int32_t q, double rtol) {
    for (std::int32_t i = 0; i < q; ++i) ws.RTOLV[at(i)] = std::abs(ws.EIGV[at(i)] - ws.D[at(i)]) / ws.EIGV[at(i)];
    for (std::int32_t i = 0; i < p; ++i)
        if (ws.RTOLV[at(i)] > rtol) return false;
    return true;
}

}  // namespace

std::int64_t eigen_workspace_size(std::int32_t neq, std::int32_t q) {
    const std::int64_t n = neq, v = q;
    return (v + 3) * n + 2 * v * v + 4 * v;
}

EigenWorkspace lay_out_eigen_workspace(std::span<double> work, std::int32_t neq, std::int32_t q) {
    std::size_t next = 0;
    const auto take = [&](std::int64_t count) {
        const std::span<double> part = work.subspan(next, at(count));
        next += at(count);
        return part;
    };
    const std::int64_t packed = static_cast<std::int64_t>(q) * (q + 1) / 2;
    EigenWorkspace ws;
    ws.R = take(static_cast<std::int64_t>(neq) * q);
    ws.EIGV = take(q);
    ws.TT = take(neq);
    ws.W = take(neq);
    ws.AR = take(packed);
    ws.BR = take(packed);
    ws.VEC = take(static_cast<std::int64_t>(q) * q);
    ws.D = take(q);
    ws.RTOLV = take(q);
    ws.Y = take(neq);
    return ws;
}

EigenFailure list_excited_dofs(std::span<const double> k, std::span<const double> b, std::span<const std::int32_t> maxa,
                               std::span<double> r, std::span<double> w, std::int32_t neq, std::int32_t nwk,
                               std::int32_t q) {
    const Columns vectors{r, neq};
    std::fill(w.begin(), w.begin() + neq, 0.0);
    const std::int32_t nd = neq / q;
    const bool diagonal_b = nwk <= neq;
    std::int32_t positive = 0;
    for (std::int32_t i = 1; i <= neq; ++i) {
        const double kii = k[at(maxa[at(i - 1)] - 1)];
        const double bii = diagonal_b ? b[at(i - 1)] : b[at(maxa[at(i - 1)] - 1)];
        vectors(i, 1) = bii;
        if (kii == 0.0) continue;
        w[at(i - 1)] = bii / kii;
        if (diagonal_b && bii > 0.0) ++positive;
    }
    if (diagonal_b && q > positive) return {EigenFailure::Kind::too_few_excited_dofs, positive, q, 0.0, 0.0};
    for (std::int32_t j = 2; j <= q; ++j) std::ranges::fill(vectors.column(j), 0.0);

    std::int32_t l = neq - nd;
    for (std::int32_t j = 2; j <= q; ++j) {
        // The leading part lets a later equal ratio win, the trailing part does not.
        double rt = 0.0;
        std::int32_t pick = 0;
        for (std::int32_t i = 1; i <= l; ++i)
            if (w[at(i - 1)] >= rt) rt = w[at(i - 1)], pick = i;
        for (std::int32_t i = std::max(l, 1); i <= neq; ++i)
            if (w[at(i - 1)] > rt) rt = w[at(i - 1)], pick = i;
        // Every ratio left is negative: no degree of freedom to excite.
        if (pick == 0) return {EigenFailure::Kind::too_few_excited_dofs, j - 1, q, 0.0, 0.0};
        vectors(pick, j) = 1.0;
        w[at(pick - 1)] = 0.0;
        l -= nd;
    }
    return {};
}

JacobiResult jacobi(std::span<double> a_values, std::span<double> b_values, std::span<double> x_values,
                    std::span<double> eigv, std::span<double> d, std::int32_t n, double rtol, std::int32_t nsmax) {
    const Packed a{a_values, n}, b{b_values, n};
    const Columns x{x_values, n};
    JacobiResult result;
    if ((result.failure = check_diagonals(a, b, n))) return result;
    for (std::int32_t i = 1; i <= n; ++i) d[at(i - 1)] = eigv[at(i - 1)] = a(i, i) / b(i, i);
    for (std::int32_t j = 1; j <= n; ++j)
        for (std::int32_t i = 1; i <= n; ++i) x(i, j) = i == j ? 1.0 : 0.0;
    if (n == 1) return result;

    while (true) {
        ++result.sweeps;
        const double eps = std::pow(std::pow(0.01, result.sweeps), 2);
        for (std::int32_t j = 1; j < n; ++j)
            for (std::int32_t k = j + 1; k <= n; ++k) {
                if (pair_is_small(a, j, k, eps) && pair_is_small(b, j, k, eps)) continue;
                if ((result.failure = rotate(a, b, x, n, j, k))) return result;
            }
        if ((result.failure = check_diagonals(a, b, n))) return result;
        for (std::int32_t i = 1; i <= n; ++i) eigv[at(i - 1)] = a(i, i) / b(i, i);
        if (jacobi_converged(a, b, eigv, d, n, rtol)) break;
        std::copy(eigv.begin(), eigv.begin() + n, d.begin());
        if (result.sweeps >= nsmax) break;
    }
    for (std::int32_t j = 1; j <= n; ++j) {
        const double scale = std::sqrt(b(j, j));
        for (double& v : x.column(j)) v /= scale;
    }
    return result;
}

SubspaceResult subspace_iteration(std::span<const double> k, std::span<const double> b,
                                  std::span<const std::int32_t> maxa, const EigenWorkspace& ws, std::int32_t neq,
                                  std::int32_t nwk, std::int32_t p, double rtol, std::int32_t q, std::int32_t nitem) {
    const Columns r{ws.R, neq};
    std::fill(ws.D.begin(), ws.D.end(), 0.0);
    VectorBlocks blocks(neq, q);
    SubspaceResult result;
    bool last = false;
    while (true) {
        ++result.iterations;
        if (result.iterations > 1) multiply_vectors_by_b(b, maxa, r, neq, nwk, q, blocks);
        project_k(k, maxa, ws, r, neq, q, blocks);
        project_b(b, maxa, ws, r, neq, nwk, q, blocks);
        const JacobiResult projected =
            jacobi(ws.AR, ws.BR, ws.VEC, ws.EIGV, ws.W, q, kJacobiTolerance, kJacobiSweepLimit);
        if ((result.failure = projected.failure)) return result;
        sort_ascending(ws, q);
        rotate_vectors(ws, r, neq, q);
        if (last) return result;
        // One more iteration follows a converged test as well as the last allowed one: the
        // vectors come from a last inverse iteration.
        if (eigenvalues_settled(ws, p, q, rtol)) {
            result.converged = last = true;
        } else if (result.iterations < nitem) {
            std::copy(ws.EIGV.begin(), ws.EIGV.end(), ws.D.begin());
        } else {
            last = true;
        }
    }
}

namespace {

// Start vectors, K factorised in place by `factorise` (which gives what the factorisation found),
// iteration.
template <typename Factorise>
EigenOutcome solve_with(const Factorise& factorise, std::span<double> k, std::span<const double> b,
                        std::span<const std::int32_t> maxa, std::span<double> work, std::int32_t neq, std::int32_t nwk,
                        std::int32_t p, std::int32_t q) {
    const EigenWorkspace ws = lay_out_eigen_workspace(work, neq, q);
    EigenOutcome outcome;
    if ((outcome.failure = list_excited_dofs(k, b, maxa, ws.R, ws.W, neq, nwk, q))) return outcome;
    outcome.factorisation = factorise(k);
    if (outcome.factorisation.failed_equation > 0) return outcome;
    const SubspaceResult iterated =
        subspace_iteration(k, b, maxa, ws, neq, nwk, p, kEigenTolerance, q, kEigenIterationLimit);
    outcome.failure = iterated.failure;
    outcome.iterations = iterated.iterations;
    outcome.converged = iterated.converged;
    return outcome;
}

}  // namespace

EigenOutcome solve_eigenproblem(std::span<double> k, std::span<const double> b, std::span<const std::int32_t> maxa,
                                std::span<double> work, std::int32_t neq, std::int32_t nwk, std::int32_t p,
                                std::int32_t q) {
    return solve_with([&](std::span<double> matrix) { return factor_skyline(matrix, maxa, neq); }, k, b, maxa, work,
                      neq, nwk, p, q);
}

namespace {

[[noreturn]] void report_eigen_failure(const EigenFailure& f) {
    if (f.kind == EigenFailure::Kind::too_few_excited_dofs) {
        run::base::NumberRecord(kTooFewExcitedDofs).integer(f.index, 10).integer(f.q, 10).write();
        run::base::fatal_stop(kTooFewExcitedDofs);
    }
    run::base::NumberRecord(kProjectedProblemIndefinite)
        .integer(f.index, 10)
        .exponent(f.first, 12, 3)
        .exponent(f.second, 12, 3)
        .write();
    run::base::fatal_stop(kProjectedProblemIndefinite);
}

}  // namespace

EigenOutcome solve_eigenproblem(Pass& pass, std::int32_t k, std::int32_t b, std::int32_t maxa, std::int32_t work,
                                std::int32_t neq, std::int32_t nwk, std::int32_t p, std::int32_t q) {
    const std::int64_t size = eigen_workspace_size(neq, q);
    const std::int64_t last_needed = static_cast<std::int64_t>(work) + size - 1;
    const std::int32_t iwend = pass.ks.iwend;
    if (last_needed > iwend) {
        run::base::NumberRecord(kPassSpaceMessage)
            .integer(std::min<std::int64_t>(last_needed, 2147483647), 10)
            .integer(iwend, 10)
            .write();
        run::base::fatal_stop(kPassSpaceStop);
    }
    run::base::WorkArray& wa = pass.wa;
    // A diagonal B (nwk <= neq) is stored as neq reals.
    const std::int32_t b_count = nwk <= neq ? neq : nwk;
    const std::span<const std::int32_t> addresses = wa.integers(maxa, neq + 1);
    // K is the elastic stiffness of the first-order solutions, so that the kept factors of the
    // pass serve it when it is the same matrix; they report what the factorisation found.
    bool factorised = false;
    const auto kept_or_new = [&](std::span<double> matrix) {
        std::int32_t error = 0;
        factorised = pass_steps(pass).first_order_factors.factorise(matrix, addresses, neq, error);
        return SkylineFactorisation{};
    };
    EigenOutcome outcome = solve_with(kept_or_new, wa.reals(k, nwk), wa.reals(b, b_count), addresses,
                                      wa.reals(work, static_cast<std::int32_t>(size)), neq, nwk, p, q);
    outcome.factorised = factorised;
    if (outcome.failure) report_eigen_failure(outcome.failure);
    return outcome;
}

}  // namespace calc::analysis
