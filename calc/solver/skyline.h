// Skyline (active-column) storage of the symmetric stiffness matrix and its L.D.L^T solver,
// with the small vector and matrix kernels that the assembly and the member routines share.
//
// Storage: MHT(j) is the number of stored entries above the diagonal of column j; MAXA(j) the
// 1-based position of the diagonal of column j inside the matrix; column j occupies positions
// MAXA(j) .. MAXA(j+1)-1, the diagonal first, then rows j-1, j-2, ... upwards. The spans below
// are 0-based views of those arrays (maxa[j-1] is MAXA(j)); positions stored in MAXA keep
// their 1-based values because the files and dumps of the kernel show them so.
//
// Suppressed degrees of freedom stay in the system as empty rows and columns: a column whose
// diagonal is exactly zero before reduction is skipped by the factorisation and its solution
// value comes back as 0.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace calc::solver {

// ---- addressing ------------------------------------------------------------------------------

struct SkylineAddresses {
    std::int32_t max_height_plus_one = 0;  // largest column height (columns 2..neq) + 1
    std::int32_t nwk = 0;                  // number of stored values of one matrix
};

// Fills MAXA (neq + 1 entries) from the column heights MHT (neq entries) and raises zero
// heights to 1. The first column holds its diagonal only.
SkylineAddresses sky_addresses(std::span<std::int32_t> maxa, std::span<std::int32_t> mht);

// ---- assembly --------------------------------------------------------------------------------

// Adds a member matrix in packed form (upper triangle row by row, n(n+1)/2 values) into the
// skyline matrix through the location vector LM (n equation numbers, entries <= 0 skipped).
void add_member_to_skyline(std::span<double> matrix, std::span<const std::int32_t> maxa, std::span<const double> packed,
                           std::span<const std::int32_t> lm);

// Supports and springs, equations 1..|count|: FEST < 0 clears row and column of the equation
// (it stays as an empty equation); FEST > 0 adds the spring to the diagonal, only when
// count >= 0 (the geometric matrix is passed with a negative count: suppressions, no springs).
void apply_supports(std::span<double> matrix, std::span<const double> fest, std::span<const std::int32_t> maxa,
                    std::int32_t count);

// ---- factorisation and solution --------------------------------------------------------------

// Pivots below this share of their column's diagonal before reduction are round-off of a
// mechanism rather than stiffness; they are reported (warning 3661), not trusted silently.
inline constexpr double kSmallPivotRatio = 1e-12;

struct SmallPivot {
    std::int32_t equation = 0;  // 1-based
    double pivot = 0.0;
    double original_diagonal = 0.0;
};

struct SkylineFactorisation {
    std::int32_t failed_equation = 0;  // 1-based equation whose pivot failed the test, 0: none
    double failed_pivot = 0.0;
    std::vector<SmallPivot> small_pivots;  // equations before the failure, in order
};

// L.D.L^T in place (L^T off the diagonal, D on it), no reporting. Stops at the first pivot
// that is not greater than 1e-15 after reduction.
SkylineFactorisation factor_skyline(std::span<double> matrix, std::span<const std::int32_t> maxa, std::int32_t neq);

// Forward reduction of v in place with a factorised matrix.
void sky_reduce(std::span<const double> matrix, std::span<const std::int32_t> maxa, std::span<double> v,
                std::int32_t neq);

// Diagonal scaling and back substitution of v in place (skipped equations give 0).
void sky_back_substitute(std::span<const double> matrix, std::span<const std::int32_t> maxa, std::span<double> v,
                         std::int32_t neq);

// Y := Y + K.X for the (unfactorised) skyline matrix; a diagonal matrix (nwk <= neq) assigns
// Y := K.X instead.
void sky_multiply(std::span<const double> matrix, std::span<const double> x, std::span<double> y,
                  std::span<const std::int32_t> maxa, std::int32_t neq, std::int32_t nwk);

// The same three for `count` vectors side by side, element i (0-based) of vector v at
// vectors[i * count + v]: each vector gets the bits that the one-vector form gives it, while the
// matrix is read once for all of them and their sums run beside each other.
void sky_reduce_vectors(std::span<const double> matrix, std::span<const std::int32_t> maxa, std::span<double> vectors,
                        std::int32_t neq, std::int32_t count);
void sky_back_substitute_vectors(std::span<const double> matrix, std::span<const std::int32_t> maxa,
                                 std::span<double> vectors, std::int32_t neq, std::int32_t count);
void sky_multiply_vectors(std::span<const double> matrix, std::span<const double> x, std::span<double> y,
                          std::span<const std::int32_t> maxa, std::int32_t neq, std::int32_t nwk, std::int32_t count);

// ---- vector and small-matrix kernels ---------------------------------------------------------

enum class UpdateMode : std::int32_t {
    assign = 0,            // y := a.x
    exchange = 1,          // y := a.x, x := old y
    add = 2,               // y := y + a.x
    subtract = 4,          // y := y - a.x
    reverse_subtract = 8,  // y := a.x - y
    divide = 16,           // y := a / x
};

// n elements of x (stride incx) combined into y (stride incy). x and y may lie in the same
// array and overlap: when y lies behind x in walking direction the sequences are walked from
// their last elements, so a shifting copy is correct. Any mode outside the list stores nothing.
void vector_update(double* x, std::int32_t incx, double* y, std::int32_t incy, std::int32_t n, double alpha,
                   std::int32_t mode);

// mode 0 gathers member[k] := global[LM(k)]; any other mode combines member[k] into
// global[LM(k)] with vector_update (2 adds, 4 subtracts).
void gather_scatter(std::span<const std::int32_t> lm, std::span<double> member, std::span<double> global,
                    std::int32_t mode);

// R (l x m, column-stored) := op(F).G, R + op(F).G or R - op(F).G for mode 0, 2, 4 (other modes
// leave R). G has n rows and m columns; F is l x n, or n x l used transposed when transpose is
// 1. R may be G itself: each column then goes through the scratch column (l reals).
void matrix_product(const double* f, const double* g, double* r, std::int32_t l, std::int32_t m, std::int32_t n,
                    std::int32_t mode, std::int32_t transpose, double* scratch);

// The upper triangle of a symmetric n x n column-stored matrix, row by row.
void pack_upper_triangle(std::span<const double> matrix, std::span<double> packed, std::int32_t n);

// Sum of n products x[k.incx] * y[k.incy]; 0.0 for n <= 0.
double strided_dot(const double* x, std::int32_t incx, const double* y, std::int32_t incy, std::int32_t n);

constexpr std::int32_t sign_of(std::int32_t value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

}  // namespace calc::solver
