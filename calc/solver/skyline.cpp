// The skyline numerics: addresses, supports, the L.D.L^T factorisation, its reduction and back
// substitution and the product with the matrix, for one vector and for blocks of vectors. It
// stays one file of about 700 lines: the factorisation and every solution step are built from the
// same inline lane sums and column-group kernels of the anonymous namespace, which the compiler
// must see beside each of the routines built twice for the processor's vector instructions; split
// apart, those kernels would move into a header that only this unit reads.

#include "calc/solver/skyline.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>

namespace calc::solver {

namespace {

// The routines below follow the 1-based positions of MAXA: a(p) is the matrix value at
// position p, maxa_at(j) the diagonal position of column j.
struct Skyline {
    double* values;
    const std::int32_t* maxa;
    double& a(std::int32_t p) const { return values[p - 1]; }
    std::int32_t maxa_at(std::int32_t j) const { return maxa[j - 1]; }
};

// The smallest accepted pivot: a reduced diagonal must exceed it.
constexpr double kPivotFloor = 1e-15;

// Sum of x[l] * y[l], l = 0 .. n-1: the inner loop of the column reduction, which carries
// nearly all of the factorisation's work. Independent four-lane partial sums keep the
// multiply-add pipelines busy instead of waiting on one running sum. The lanes are the same
// whatever instructions carry them, so every machine adds in the same order and gets the
// same bits.
using Lanes = double __attribute__((vector_size(32)));

// s += x[0..3] * y[0..3] lane by lane. Inlined into the callers only, which pick the
// instructions.
[[gnu::always_inline]] inline void add_products(Lanes& s, const double* x, const double* y) {
    Lanes a, b;
    std::memcpy(&a, x, sizeof a);
    std::memcpy(&b, y, sizeof b);
    s += a * b;
}

[[gnu::always_inline]] inline double column_dot(const double* x, const double* y, std::int32_t n) {
    if (n < 4) {
        double sum = 0.0;
        for (std::int32_t l = 0; l < n; ++l) sum += x[l] * y[l];
        return sum;
    }
    Lanes s0 = {0.0, 0.0, 0.0, 0.0}, s1 = s0;
    std::int32_t l = 0;
    if (n >= 32) {
        Lanes s2 = s0, s3 = s0;
        for (; l + 16 <= n; l += 16) {
            add_products(s0, x + l, y + l);
            add_products(s1, x + l + 4, y + l + 4);
            add_products(s2, x + l + 8, y + l + 8);
            add_products(s3, x + l + 12, y + l + 12);
        }
        s0 += s2;
        s1 += s3;
    }
    for (; l + 8 <= n; l += 8) {
        add_products(s0, x + l, y + l);
        add_products(s1, x + l + 4, y + l + 4);
    }
    if (l + 4 <= n) {
        add_products(s0, x + l, y + l);
        l += 4;
    }
    const Lanes s = s0 + s1;
    double sum = (s[0] + s[1]) + (s[2] + s[3]);
    for (; l < n; ++l) sum += x[l] * y[l];
    return sum;
}

// The sums of x1[l] * y[l] and x2[l] * y[l], l = 0 .. n-1, in one pass over y. Kept as a state
// that is stepped block by block, so that the sums of two columns can share one loop: each sum
// takes the same products in the same lanes and order either way.
struct PairSums {
    const double* x1 = nullptr;
    const double* x2 = nullptr;
    const double* y = nullptr;
    std::int32_t n = 0;
    std::int32_t l = 0;
    Lanes p0 = {0.0, 0.0, 0.0, 0.0}, p1 = {0.0, 0.0, 0.0, 0.0}, q0 = {0.0, 0.0, 0.0, 0.0}, q1 = {0.0, 0.0, 0.0, 0.0};

    [[gnu::always_inline]] bool has_block() const { return l + 8 <= n; }
    [[gnu::always_inline]] void block() {
        add_products(p0, x1 + l, y + l);
        add_products(q0, x2 + l, y + l);
        add_products(p1, x1 + l + 4, y + l + 4);
        add_products(q1, x2 + l + 4, y + l + 4);
        l += 8;
    }
    [[gnu::always_inline]] void finish(double& d1, double& d2) {
        while (has_block()) block();
        if (l + 4 <= n) {
            add_products(p0, x1 + l, y + l);
            add_products(q0, x2 + l, y + l);
            l += 4;
        }
        const Lanes p = p0 + p1, q = q0 + q1;
        double s1 = (p[0] + p[1]) + (p[2] + p[3]);
        double s2 = (q[0] + q[1]) + (q[2] + q[3]);
        for (; l < n; ++l) {
            s1 += x1[l] * y[l];
            s2 += x2[l] * y[l];
        }
        d1 = s1;
        d2 = s2;
    }
};

// The reduction of the off-diagonal entries of column n by the columns above them, from the top
// entry (row n - kh) down. Entry of row r takes the dot product of column r above its diagonal
// with column n above row r, over min(rows above r in column n, height of r). Two neighbouring
// entries are reduced at a step: their products share the entries of column n above the upper
// one, and the lower one then adds its product with the freshly reduced upper entry. A step
// reads the columns of its two rows and column n only, so the steps of column n + 1 whose rows
// lie above n - 1 may run beside those of column n.
struct ColumnReduction {
    double* a;  // a[p]: the value at 1-based position p
    const std::int32_t* ma;
    std::int32_t n;
    std::int32_t kl, ku, kh;
    std::int32_t row, above = 1, klt;  // the upper row of the next step, entries above it, its position
    // Of the step begun.
    std::int32_t kk1 = 0, kk2 = 0, shared = 0;
    PairSums sums;

    [[gnu::always_inline]] ColumnReduction(double* values, const std::int32_t* maxa, std::int32_t column)
        : a(values),
          ma(maxa),
          n(column),
          kl(maxa[column] + 1),
          ku(maxa[column + 1] - 1),
          kh(ku - kl),
          row(column - kh),
          klt(ku - 1) {}

    [[gnu::always_inline]] std::int32_t overlap(std::int32_t r, std::int32_t entries_above) const {
        const std::int32_t nd = ma[r + 1] - ma[r] - 1;
        return nd > 0 ? std::min(entries_above, nd) : 0;
    }
    // A step of two rows whose lower row is at most `last_row`.
    [[gnu::always_inline]] bool has_step(std::int32_t last_row) const { return kh > 0 && row + 1 <= last_row; }
    [[gnu::always_inline]] void begin_step() {
        kk1 = overlap(row, above);
        kk2 = overlap(row + 1, above + 1);
        shared = std::min(kk1, kk2 - 1);
        sums = PairSums{a + ma[row] + 1, a + ma[row + 1] + 2, a + klt + 1, std::max(shared, 0)};
    }
    [[gnu::always_inline]] void end_step() {
        const double* x1 = a + ma[row] + 1;
        const double* x2 = a + ma[row + 1] + 1;
        const double* y = a + klt + 1;
        double d1 = 0.0, d2 = 0.0;
        if (shared > 0) sums.finish(d1, d2);
        const std::int32_t c = std::max(shared, 0);
        if (kk1 > c) d1 += column_dot(x1 + c, y + c, kk1 - c);
        if (kk2 - 1 > c) d2 += column_dot(x2 + 1 + c, y + c, kk2 - 1 - c);
        a[klt] -= d1;
        if (kk2 > 0) a[klt - 1] -= d2 + x2[0] * a[klt];
        row += 2;
        above += 2;
        klt -= 2;
    }
    [[gnu::always_inline]] void steps(std::int32_t last_row) {
        while (has_step(last_row)) {
            begin_step();
            end_step();
        }
    }
    // The steps left and the last row alone, where the count of rows is odd.
    [[gnu::always_inline]] void rest() {
        if (kh <= 0) return;
        steps(n - 1);
        if (row <= n - 1) {
            const std::int32_t kk = overlap(row, above);
            if (kk > 0) a[klt] -= column_dot(a + ma[row] + 1, a + klt + 1, kk);
        }
    }
};

// The steps of column n and, beside them, those of column n + 1 above row n - 1: the blocks of
// both sums run in one loop, so that the processor has twice the independent sums at hand.
[[gnu::always_inline]] inline void reduce_side_by_side(ColumnReduction& first, ColumnReduction& second) {
    while (first.has_step(first.n - 1) && second.has_step(first.n - 1)) {
        first.begin_step();
        second.begin_step();
        while (first.sums.has_block() && second.sums.has_block()) {
            first.sums.block();
            second.sums.block();
        }
        first.end_step();
        second.end_step();
    }
    first.rest();
    second.steps(first.n - 1);
}

// Scales column n by the pivots above, reduces its diagonal and tests the pivot: false when
// it fails (recorded in `result`).
[[gnu::always_inline]] inline bool finish_column(const ColumnReduction& c, double original_diagonal,
                                                 SkylineFactorisation& result) {
    double* const a = c.a;
    const std::int32_t kn = c.ma[c.n];
    if (c.kh >= 0) {
        std::int32_t k = c.n;
        double s = 0.0;
        for (std::int32_t kk = c.kl; kk <= c.ku; ++kk) {
            --k;
            const double d = a[c.ma[k]];
            if (d == 0.0) {
                a[kk] = 0.0;
                continue;
            }
            const double t = a[kk] / d;
            s += t * a[kk];
            a[kk] = t;
        }
        a[kn] -= s;
    }
    const double pivot = a[kn];
    if (!(pivot - kPivotFloor > 0.0)) {
        result.failed_equation = c.n;
        result.failed_pivot = pivot;
        return false;
    }
    if (pivot < kSmallPivotRatio * original_diagonal) result.small_pivots.push_back({c.n, pivot, original_diagonal});
    return true;
}

// A block of vectors side by side: element i (1-based) of its vector v (0-based) at
// x[(i - 1) * stride + v]. The kernels below take C of them at a time (a stride S > 0 known when
// compiled, S = 0 read from `stride`); every vector goes through the operations of the
// one-vector solver in their order, so it gets the same bits whatever C is, while the sums of the
// C vectors run beside each other and the matrix is read once for all of them.
template <int C, int S, typename T = double>
struct Block {
    T* x;
    std::ptrdiff_t stride_ = S;
    [[gnu::always_inline]] std::ptrdiff_t stride() const {
        if constexpr (S > 0)
            return S;
        else
            return stride_;
    }
    [[gnu::always_inline]] T* row(std::int32_t i) const { return x + (i - 1) * stride(); }
};

// Runs `run(width, stride, first)` over the vectors of a block of `count`: one chunk of all of
// them up to eight, else chunks of eight and the rest.
template <typename Run>
[[gnu::always_inline]] inline void by_chunks(std::int32_t count, const Run& run) {
    const auto chunk = [&]<int C>(std::integral_constant<int, C> width, bool whole, std::int32_t first) {
        if (whole)
            run(width, std::integral_constant<int, C>{}, first);
        else
            run(width, std::integral_constant<int, 0>{}, first);
    };
    const auto rest = [&](std::int32_t left, bool whole, std::int32_t first) {
        switch (left) {
            case 1: chunk(std::integral_constant<int, 1>{}, whole, first); break;
            case 2: chunk(std::integral_constant<int, 2>{}, whole, first); break;
            case 3: chunk(std::integral_constant<int, 3>{}, whole, first); break;
            case 4: chunk(std::integral_constant<int, 4>{}, whole, first); break;
            case 5: chunk(std::integral_constant<int, 5>{}, whole, first); break;
            case 6: chunk(std::integral_constant<int, 6>{}, whole, first); break;
            case 7: chunk(std::integral_constant<int, 7>{}, whole, first); break;
            case 8: chunk(std::integral_constant<int, 8>{}, whole, first); break;
            default: break;
        }
    };
    if (count <= 8) return rest(count, true, 0);
    std::int32_t first = 0;
    for (; first + 8 <= count; first += 8) rest(8, false, first);
    rest(count - first, false, first);
}

// Forward reduction: x(n) -= the sum of L(k, n) x(k) over the rows k of column n, from k = n - 1 up.
template <int C, int S>
[[gnu::always_inline]] inline void reduce_block(const double* a, const std::int32_t* ma, Block<C, S> x,
                                                std::int32_t neq) {
    for (std::int32_t n = 1; n <= neq; ++n) {
        const std::int32_t kl = ma[n] + 1;
        const std::int32_t ku = ma[n + 1] - 1;
        if (ku < kl) continue;
        double s[C] = {};
        const double* xk = x.row(n);
        for (std::int32_t kk = kl; kk <= ku; ++kk) {
            xk -= x.stride();
            const double akk = a[kk];
            for (int v = 0; v < C; ++v) s[v] += akk * xk[v];
        }
        double* const xn = x.row(n);
        for (int v = 0; v < C; ++v) xn[v] -= s[v];
    }
}

// Column c of the skyline holds rows c (its diagonal, at ma[c]) up to its top row; row r at
// position ma[c] + c - r.
[[gnu::always_inline]] inline std::int32_t top_row(const std::int32_t* ma, std::int32_t c) {
    return c - (ma[c + 1] - ma[c] - 1);
}

// The rows that G neighbouring columns from `first` on all hold above the block of the G
// ([common_top, last]; none when common_top > last).
struct SharedRows {
    std::int32_t common_top, last;
    bool any() const { return common_top <= last; }
};
template <int G>
[[gnu::always_inline]] inline SharedRows shared_rows(const std::int32_t* ma, std::int32_t first, std::int32_t last) {
    std::int32_t t = top_row(ma, first);
    for (std::int32_t c = first + 1; c < first + G; ++c) t = std::max(t, top_row(ma, c));
    return {t, last};
}

// Columns taken together: four for one or two vectors, two for more, whose sums and values
// would not fit the registers four times over.
template <int C>
inline constexpr int kColumnsTogether = C <= 2 ? 4 : 2;

// The scaling by the pivots (a skipped, empty equation has pivot 0, so its value becomes 0),
// then the back substitution column by column from the last: x(k) -= L(k, n) x(n) over the
// rows k of column n. Neighbouring columns go together (kColumnsTogether): first each column's
// rows within the group, which finish the values x(n - 1) ... that the columns after it take;
// then the rows that all of them hold, each value loaded once and reduced by the columns in
// their order; then each column's rows above those. Every value is reduced by the same columns
// in the same order as column by column, so it gets the same bits; it is only loaded and stored
// once for the group where it can.
template <int C, int S>
[[gnu::always_inline]] inline void back_substitute_block(const double* a, const std::int32_t* ma, Block<C, S> x,
                                                         std::int32_t neq) {
    for (std::int32_t n = 1; n <= neq; ++n) {
        const double d = a[ma[n]];
        double* const xn = x.row(n);
        for (int v = 0; v < C; ++v) xn[v] = d > 0.0 ? xn[v] * (1.0 / d) : xn[v] * d;
    }
    // Column n on its rows [low, high].
    const auto column_rows = [&](std::int32_t n, std::int32_t low, std::int32_t high) {
        if (high < low) return;
        double xn[C];
        for (int v = 0; v < C; ++v) xn[v] = x.row(n)[v];
        const double* an = a + ma[n] + n;
        for (std::int32_t k = high; k >= low; --k) {
            const double akk = an[-k];
            double* const xk = x.row(k);
            for (int v = 0; v < C; ++v) xk[v] -= akk * xn[v];
        }
    };
    constexpr int G = kColumnsTogether<C>;
    std::int32_t n = neq;
    for (; n - G + 1 >= 2; n -= G) {
        const std::int32_t first = n - G + 1;  // the lowest of the G columns
        const SharedRows f = shared_rows<G>(ma, first, first - 1);
        const std::int32_t above = std::min(f.common_top, first);  // the rows of each column above the shared ones
        for (std::int32_t c = n; c > first; --c) column_rows(c, std::max(top_row(ma, c), first), c - 1);
        if (f.any()) {
            double xm[G][C];
            const double* am[G];
            for (int j = 0; j < G; ++j) {
                for (int v = 0; v < C; ++v) xm[j][v] = x.row(n - j)[v];
                am[j] = a + ma[n - j] + (n - j);
            }
            for (std::int32_t k = f.last; k >= f.common_top; --k) {
                double* const xk = x.row(k);
                for (int v = 0; v < C; ++v) {
                    double value = xk[v];
                    for (int j = 0; j < G; ++j) value -= am[j][-k] * xm[j][v];
                    xk[v] = value;
                }
            }
        }
        for (std::int32_t c = n; c >= first; --c) column_rows(c, top_row(ma, c), above - 1);
    }
    for (; n >= 2; --n) column_rows(n, top_row(ma, n), n - 1);
}

// Y := Y + K.X: the upper triangle column by column (y(r) += K(r, i) x(i) over the rows r of
// column i, its diagonal included), and below the diagonal row by row, each row's sum
// (K(r, i) x(r) over the rows r < i of column i, from r = i - 1 up) added at the end, once the
// columns have added all theirs. A diagonal matrix (nwk <= neq) assigns Y := K.X. Neighbouring
// columns go together (kColumnsTogether): first each column's rows within the group, then the
// rows all of them hold, each y(r) loaded once and added the columns in their order while their
// row sums take their terms beside each other, then each column's rows above those. Every
// value and every sum takes the same terms in the same order as column by column and row by
// row, so each gets the same bits, with one pass over the matrix for both.
template <int C, int S>
[[gnu::always_inline]] inline void multiply_block(const double* a, const std::int32_t* ma, Block<C, S, const double> x,
                                                  Block<C, S> y, std::int32_t neq, std::int32_t nwk) {
    if (nwk <= neq) {
        for (std::int32_t i = 1; i <= neq; ++i)
            for (int v = 0; v < C; ++v) y.row(i)[v] = a[i] * x.row(i)[v];
        return;
    }
    std::vector<double> row_sums(static_cast<std::size_t>(neq) * C, 0.0);
    const auto sum_of = [&](std::int32_t i) { return row_sums.data() + static_cast<std::size_t>(i - 1) * C; };
    // Column i on its rows [low, high] (the diagonal, when high is i, added but left out of the sum).
    const auto column_rows = [&](std::int32_t c, std::int32_t low, std::int32_t high) {
        if (high < low) return;
        const double* const xc = x.row(c);
        const double* const ac = a + ma[c] + c;
        if (high == c) {
            for (int v = 0; v < C; ++v) y.row(c)[v] += ac[-c] * xc[v];
            --high;
        }
        double s[C];
        for (int v = 0; v < C; ++v) s[v] = sum_of(c)[v];
        for (std::int32_t r = high; r >= low; --r) {
            const double acr = ac[-r];
            double* const yr = y.row(r);
            const double* const xr = x.row(r);
            for (int v = 0; v < C; ++v) {
                yr[v] += acr * xc[v];
                s[v] += acr * xr[v];
            }
        }
        for (int v = 0; v < C; ++v) sum_of(c)[v] = s[v];
    };
    constexpr int G = kColumnsTogether<C>;
    std::int32_t i = 1;
    for (; i + G - 1 <= neq; i += G) {
        const SharedRows f = shared_rows<G>(ma, i, i - 1);
        const std::int32_t above = std::min(f.common_top, i);
        for (std::int32_t c = i; c < i + G; ++c) column_rows(c, std::max(top_row(ma, c), i), c);
        if (f.any()) {
            const double* xm[G];
            const double* am[G];
            double s[G][C];
            for (int j = 0; j < G; ++j) {
                xm[j] = x.row(i + j);
                am[j] = a + ma[i + j] + (i + j);
                for (int v = 0; v < C; ++v) s[j][v] = sum_of(i + j)[v];
            }
            for (std::int32_t r = f.last; r >= f.common_top; --r) {
                double* const yr = y.row(r);
                const double* const xr = x.row(r);
                for (int v = 0; v < C; ++v) {
                    double value = yr[v];
                    for (int j = 0; j < G; ++j) {
                        value += am[j][-r] * xm[j][v];
                        s[j][v] += am[j][-r] * xr[v];
                    }
                    yr[v] = value;
                }
            }
            for (int j = 0; j < G; ++j)
                for (int v = 0; v < C; ++v) sum_of(i + j)[v] = s[j][v];
        }
        for (std::int32_t c = i; c < i + G; ++c) column_rows(c, top_row(ma, c), above - 1);
    }
    for (; i <= neq; ++i) column_rows(i, top_row(ma, i), i);
    for (std::int32_t r = 2; r <= neq; ++r) {
        // A column without entries above its diagonal adds no sum (not even a zero, which would
        // turn a -0 into +0).
        if (ma[r + 1] - 1 < ma[r] + 1) continue;
        for (int v = 0; v < C; ++v) y.row(r)[v] += sum_of(r)[v];
    }
}

}  // namespace

SkylineAddresses sky_addresses(std::span<std::int32_t> maxa, std::span<std::int32_t> mht) {
    const auto neq = static_cast<std::int32_t>(mht.size());
    std::fill(maxa.begin(), maxa.end(), 0);
    for (auto& height : mht) {
        if (height == 0) height = 1;
    }
    SkylineAddresses result;
    if (maxa.empty()) return result;
    maxa[0] = 1;
    if (neq >= 1 && maxa.size() >= 2) maxa[1] = 2;
    std::int32_t largest = 0;
    for (std::int32_t j = 2; j <= neq; ++j) {
        const std::int32_t height = mht[static_cast<std::size_t>(j - 1)];
        maxa[static_cast<std::size_t>(j)] = maxa[static_cast<std::size_t>(j - 1)] + height + 1;
        largest = std::max(largest, height);
    }
    result.max_height_plus_one = largest + 1;
    result.nwk = maxa[static_cast<std::size_t>(neq)] - maxa[0];
    return result;
}

void add_member_to_skyline(std::span<double> matrix, std::span<const std::int32_t> maxa, std::span<const double> packed,
                           std::span<const std::int32_t> lm) {
    const auto n = static_cast<std::int32_t>(lm.size());
    // Packed index (1-based) of row i, column j >= i: the rows before i hold n, n-1, ... values.
    std::int32_t ndi = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::int32_t ii = lm[static_cast<std::size_t>(i - 1)];
        if (ii > 0) {
            const std::int32_t mi = maxa[static_cast<std::size_t>(ii - 1)];
            std::int32_t ks = i;
            for (std::int32_t j = 1; j <= n; ++j) {
                const std::int32_t jj = lm[static_cast<std::size_t>(j - 1)];
                if (jj > 0) {
                    const std::int32_t ij = ii - jj;
                    if (ij >= 0) {
                        const std::int32_t kss = j >= i ? j + ndi : ks;
                        matrix[static_cast<std::size_t>(mi + ij - 1)] += packed[static_cast<std::size_t>(kss - 1)];
                    }
                }
                ks += n - j;
            }
        }
        ndi += n - i;
    }
}

void apply_supports(std::span<double> matrix, std::span<const double> fest, std::span<const std::int32_t> maxa,
                    std::int32_t count) {
    const Skyline k{matrix.data(), maxa.data()};
    const std::int32_t neq = count < 0 ? -count : count;
    // No column reaches further above its diagonal than the highest one: row j lies in no column
    // behind j + highest.
    std::int32_t highest = 0;
    for (std::int32_t i = 1; i <= neq; ++i) highest = std::max(highest, k.maxa_at(i + 1) - k.maxa_at(i) - 1);
    for (std::int32_t j = 1; j <= neq; ++j) {
        const double code = fest[static_cast<std::size_t>(j - 1)];
        if (code == 0.0) continue;
        if (code < 0.0) {
            for (std::int32_t p = k.maxa_at(j); p <= k.maxa_at(j + 1) - 1; ++p) k.a(p) = 0.0;
            for (std::int32_t i = j; i <= std::min(neq, j + highest); ++i) {
                const std::int32_t p = k.maxa_at(i) + (i - j);
                if (p <= k.maxa_at(i + 1) - 1) k.a(p) = 0.0;
            }
        } else if (count >= 0) {
            k.a(k.maxa_at(j)) += code;
        }
    }
}

// Built twice, for processors with and without 256-bit vector instructions; the loader picks
// the one that the processor runs.
__attribute__((target_clones("avx2", "default"))) SkylineFactorisation factor_skyline(
    std::span<double> matrix, std::span<const std::int32_t> maxa, std::int32_t neq) {
    SkylineFactorisation result;
    if (neq <= 0) return result;          // no equations: nothing to address
    double* const a = matrix.data() - 1;  // a[p]: the value at 1-based position p
    const std::int32_t* const ma = maxa.data() - 1;
    std::vector<double> kept;  // column n + 1 as it was, while column n may still fail
    std::int32_t n = 1;
    while (n <= neq) {
        // An empty column (a suppressed equation or a rotation that nothing stiffens).
        if (a[ma[n]] == 0.0) {
            ++n;
            continue;
        }
        ColumnReduction column(a, ma, n);
        const double original_diagonal = a[ma[n]];
        const bool next_beside = n + 1 <= neq && a[ma[n + 1]] != 0.0;
        if (!next_beside) {
            column.rest();
            if (!finish_column(column, original_diagonal, result)) return result;
            ++n;
            continue;
        }
        // Column n + 1 is reduced beside column n, as far as it reads no entry of column n.
        // Should column n fail, column n + 1 is given back as it was.
        ColumnReduction next(a, ma, n + 1);
        const double next_diagonal = a[ma[n + 1]];
        if (next.has_step(n - 1)) kept.assign(a + next.kl, a + next.ku + 1);
        const bool touched = next.has_step(n - 1);
        reduce_side_by_side(column, next);
        if (!finish_column(column, original_diagonal, result)) {
            if (touched) std::copy(kept.begin(), kept.end(), a + next.kl);
            return result;
        }
        next.rest();
        if (!finish_column(next, next_diagonal, result)) return result;
        n += 2;
    }
    return result;
}

void sky_reduce(std::span<const double> matrix, std::span<const std::int32_t> maxa, std::span<double> v,
                std::int32_t neq) {
    if (neq <= 0) return;  // no equations: nothing to address
    reduce_block(matrix.data() - 1, maxa.data() - 1, Block<1, 1>{v.data()}, neq);
}

void sky_back_substitute(std::span<const double> matrix, std::span<const std::int32_t> maxa, std::span<double> v,
                         std::int32_t neq) {
    if (neq <= 0) return;
    back_substitute_block(matrix.data() - 1, maxa.data() - 1, Block<1, 1>{v.data()}, neq);
}

void sky_multiply(std::span<const double> matrix, std::span<const double> x, std::span<double> y,
                  std::span<const std::int32_t> maxa, std::int32_t neq, std::int32_t nwk) {
    if (neq <= 0) return;
    multiply_block(matrix.data() - 1, maxa.data() - 1, Block<1, 1, const double>{x.data()}, Block<1, 1>{y.data()}, neq,
                   nwk);
}

__attribute__((target_clones("avx2", "default"))) void sky_reduce_vectors(std::span<const double> matrix,
                                                                          std::span<const std::int32_t> maxa,
                                                                          std::span<double> vectors, std::int32_t neq,
                                                                          std::int32_t count) {
    if (neq <= 0) return;
    by_chunks(count, [&](auto width, auto stride, std::int32_t first) {
        reduce_block(matrix.data() - 1, maxa.data() - 1,
                     Block<decltype(width)::value, decltype(stride)::value>{vectors.data() + first, count}, neq);
    });
}

__attribute__((target_clones("avx2", "default"))) void sky_back_substitute_vectors(std::span<const double> matrix,
                                                                                   std::span<const std::int32_t> maxa,
                                                                                   std::span<double> vectors,
                                                                                   std::int32_t neq,
                                                                                   std::int32_t count) {
    if (neq <= 0) return;
    by_chunks(count, [&](auto width, auto stride, std::int32_t first) {
        back_substitute_block(matrix.data() - 1, maxa.data() - 1,
                              Block<decltype(width)::value, decltype(stride)::value>{vectors.data() + first, count},
                              neq);
    });
}

__attribute__((target_clones("avx2", "default"))) void sky_multiply_vectors(
    std::span<const double> matrix, std::span<const double> x, std::span<double> y, std::span<const std::int32_t> maxa,
    std::int32_t neq, std::int32_t nwk, std::int32_t count) {
    if (neq <= 0) return;
    by_chunks(count, [&](auto width, auto stride, std::int32_t first) {
        multiply_block(matrix.data() - 1, maxa.data() - 1,
                       Block<decltype(width)::value, decltype(stride)::value, const double>{x.data() + first, count},
                       Block<decltype(width)::value, decltype(stride)::value>{y.data() + first, count}, neq, nwk);
    });
}

void vector_update(double* x, std::int32_t incx, double* y, std::int32_t incy, std::int32_t n, double alpha,
                   std::int32_t mode) {
    if (n <= 0) return;
    switch (mode) {
        case 0:
        case 1:
        case 2:
        case 4:
        case 8:
        case 16: break;
        default: return;
    }
    // Distance of the start elements in elements of the array they share (for the overlap
    // test); the comparison goes through integers so that separate arrays are safe to test.
    const auto ix = static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(x) / sizeof(double));
    const auto iy = static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(y) / sizeof(double));
    std::int64_t sx = incx;
    std::int64_t sy = incy;
    double* px = x;
    double* py = y;
    if ((ix - iy + incx - incy) * static_cast<std::int64_t>(incx) < 0) {
        px = x + (static_cast<std::int64_t>(n) - 1) * incx;
        py = y + (static_cast<std::int64_t>(n) - 1) * incy;
        sx = -sx;
        sy = -sy;
    }
    for (std::int32_t k = 0; k < n; ++k, px += sx, py += sy) {
        const double t = alpha * *px;
        switch (mode) {
            case 0: *py = t; break;
            case 1: {
                const double old = *py;
                *py = t;
                *px = old;
                break;
            }
            case 2: *py += t; break;
            case 4: *py -= t; break;
            case 8: *py = t - *py; break;
            case 16: *py = alpha / *px; break;
            default: break;
        }
    }
}

void gather_scatter(std::span<const std::int32_t> lm, std::span<double> member, std::span<double> global,
                    std::int32_t mode) {
    for (std::size_t k = 0; k < lm.size(); ++k) {
        double& g = global[static_cast<std::size_t>(lm[k] - 1)];
        if (mode == 0) {
            member[k] = g;
        } else {
            vector_update(&member[k], 1, &g, 1, 1, 1.0, mode);
        }
    }
}

double strided_dot(const double* x, std::int32_t incx, const double* y, std::int32_t incy, std::int32_t n) {
    double sum = 0.0;
    for (std::int32_t k = 0; k < n; ++k) {
        sum += x[static_cast<std::int64_t>(k) * incx] * y[static_cast<std::int64_t>(k) * incy];
    }
    return sum;
}

void matrix_product(const double* f, const double* g, double* r, std::int32_t l, std::int32_t m, std::int32_t n,
                    std::int32_t mode, std::int32_t transpose, double* scratch) {
    if (mode != 0 && mode != 2 && mode != 4) return;
    // Row i of op(F): its first element and the stride between its elements.
    const auto row_start = [&](std::int32_t i) {
        return transpose == 1 ? f + static_cast<std::int64_t>(i) * n : f + i;
    };
    const std::int32_t row_stride = transpose == 1 ? 1 : l;
    const bool in_place = r == g;
    for (std::int32_t j = 0; j < m; ++j) {
        const double* gcol = g + static_cast<std::int64_t>(j) * n;
        double* rcol = r + static_cast<std::int64_t>(j) * l;
        double* out = in_place ? scratch : rcol;
        for (std::int32_t i = 0; i < l; ++i) {
            const double dot = strided_dot(row_start(i), row_stride, gcol, 1, n);
            const double old = rcol[i];
            out[i] = mode == 0 ? dot : (mode == 2 ? old + dot : old - dot);
        }
        if (in_place) std::copy(scratch, scratch + l, rcol);
    }
}

void pack_upper_triangle(std::span<const double> matrix, std::span<double> packed, std::int32_t n) {
    std::size_t p = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        for (std::int32_t row = i; row < n; ++row) {
            packed[p++] = matrix[static_cast<std::size_t>(row + i * n)];
        }
    }
}

}  // namespace calc::solver
