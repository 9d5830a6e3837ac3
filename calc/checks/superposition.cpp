/*
 * Scales, copies and adds result matrices, and keeps envelopes in which each component's largest
 * and smallest states are stored whole, together with their accompanying components. Each public
 * kernel takes a source view, a width m, a target and a KernelPlacement. It finds row pointers
 * through matrix_row and envelope_row, and passes control through with_width to a per-row body
 * that compares component i and then copies, scales or adds the whole vector i. When both factors
 * are exactly 1.0, the loops without products run. Otherwise ScaledRow forms the products once for
 * rows of up to kScaledWidth components, and wider rows order the factors per component. The
 * word-selected variants go through selected_rows, which skips rows whose source word is 0 and
 * keeps the target words.
 */
#include "calc/checks/superposition.h"

#include <bit>
#include <limits>
#include <type_traits>

namespace calc::checks {

namespace {

// Vector i of a block of an envelope row, with the target column offset applied.
struct EnvelopeRow {
    // The start of the row's minimum block. Vector i lies (column + i) * width + column values
    // further on, so a placement at column c addresses the sub-square of the block that begins at
    // vector c and value c.
    double* min_block;
    double* max_block;
    // The length of one stored vector, which is also the distance between vectors. The m a kernel
    // uses may be smaller than this, and the column offset then moves within it.
    std::int32_t width;
    std::int32_t column;
    // With width 8, column 2 and i 1, the vector starts 3 * 8 + 2 = 26 values after the block
    // start.
    double* min_vector(std::int32_t i) const {
        return min_block + static_cast<std::ptrdiff_t>(column + i) * width + column;
    }
    double* max_vector(std::int32_t i) const {
        return max_block + static_cast<std::ptrdiff_t>(column + i) * width + column;
    }
};

EnvelopeRow envelope_row(const ResultEnvelope& e, std::int32_t row, std::int32_t column) {
    // Rows lie stride values apart. min_offset and max_offset then place the two blocks inside the
    // row.
    double* base = e.data + static_cast<std::ptrdiff_t>(row) * e.stride;
    return {base + e.min_offset, base + e.max_offset, e.width, column};
}

// Gives value `column` of row `row` when rows lie stride values apart. The writable overload below
// does the same for a ValueMatrix target.
const double* matrix_row(const ResultMatrix& m, std::int32_t row, std::int32_t column) {
    return m.data + static_cast<std::ptrdiff_t>(row) * m.stride + column;
}

double* matrix_row(ValueMatrix& m, std::int32_t row, std::int32_t column) {
    return m.data + static_cast<std::ptrdiff_t>(row) * m.stride + column;
}

// The vector helpers and row kernels take the width as std::int32_t or, through with_width, as a
// constant.
void copy_vector(double* to, const double* from, auto m) {
    // m is either a std::int32_t or an integral_constant from with_width. The comparison k < m
    // works for both, and with the constant the trip count is known at compile time.
    for (std::int32_t k = 0; k < m; ++k) to[k] = from[k];
}
void set_scaled(double* to, const double* from, double f, auto m) {
    for (std::int32_t k = 0; k < m; ++k) to[k] = f * from[k];
}
void add_scaled(double* to, const double* from, double f, auto m) {
    for (std::int32_t k = 0; k < m; ++k) to[k] += f * from[k];
}

// f1 v and f2 v of a source row of up to kScaledWidth components, each product formed once
// for all the vectors of the row that take it: a vector scaled by the factor that gives the
// larger product with its leading component is the same product, value for value.
constexpr std::int32_t kScaledWidth = 32;
// Holds only the first m entries of each array. The kernels build it only when m <= kScaledWidth,
// and wider rows take the order_factors path instead.
struct ScaledRow {
    double first[kScaledWidth];
    double second[kScaledWidth];
    ScaledRow(const double* v, double f1, double f2, auto m) {
        for (std::int32_t k = 0; k < m; ++k) first[k] = f1 * v[k];
        for (std::int32_t k = 0; k < m; ++k) second[k] = f2 * v[k];
    }
    // The state of the larger product with component i (f1's when both are equal, as
    // order_factors orders them) and the other one.
    const double* high(std::int32_t i) const { return first[i] >= second[i] ? first : second; }
    // When the two products with component i are equal, `first` is high and `second` is low, which
    // matches order_factors keeping f1 on a tie.
    const double* low(std::int32_t i) const { return first[i] >= second[i] ? second : first; }
};

void add_vector(double* to, const double* from, auto m) {
    for (std::int32_t k = 0; k < m; ++k) to[k] += from[k];
}

// The two factors ordered by their product with a leading value: `high` gives the larger
// product, f1 when both are equal.
struct OrderedFactors {
    double high, low;
};
// For f1 1.35, f2 1.0 and lead -10, the products are -13.5 and -10, so the result is {1.0, 1.35}.
// With lead 0 both products are 0, and f1 stays high.
OrderedFactors order_factors(double f1, double f2, double lead) {
    if (f1 * lead >= f2 * lead) return {f1, f2};
    return {f2, f1};
}

// Every kernel returns here first, so zero or negative rows or width leave the target and its
// words untouched.
bool has_rows(std::int32_t rows, std::int32_t m) { return rows > 0 && m > 0; }

// The source envelope's vector of leading component i, with the source column offset applied.
struct SourceEnvelope {
    // Reads the source envelope through the same pointer arithmetic as a target row. Only const
    // pointers are handed out.
    EnvelopeRow row;
    const double* min_vector(std::int32_t i) const { return row.min_vector(i); }
    const double* max_vector(std::int32_t i) const { return row.max_vector(i); }
};

SourceEnvelope source_row(const ResultEnvelope& e, std::int32_t row, std::int32_t column) {
    return {envelope_row(e, row, column)};
}

// For each component i, a state whose component i is strictly above that of max vector i replaces
// the whole vector, and the same holds below for min vector i. With v[2] 5 and a stored 5, the
// first state stays.
void update_plain_row(const double* v, const EnvelopeRow& t, auto m) {
    for (std::int32_t i = 0; i < m; ++i) {
        double* max_i = t.max_vector(i);
        double* min_i = t.min_vector(i);
        if (v[i] > max_i[i]) copy_vector(max_i, v, m);
        if (v[i] < min_i[i]) copy_vector(min_i, v, m);
    }
}

// A single state is the extreme of every component at once, so it fills all m vectors of both
// blocks.
void init_plain_row(const double* v, const EnvelopeRow& t, auto m) {
    for (std::int32_t i = 0; i < m; ++i) {
        copy_vector(t.max_vector(i), v, m);
        copy_vector(t.min_vector(i), v, m);
    }
}

// The source's min vector i and max vector i each compete with the target's vector of the same
// kind by their component i alone. The other components simply come along.
void merge_plain_row(const SourceEnvelope& s, const EnvelopeRow& t, auto m) {
    for (std::int32_t i = 0; i < m; ++i) {
        const double* smin = s.min_vector(i);
        const double* smax = s.max_vector(i);
        double* min_i = t.min_vector(i);
        double* max_i = t.max_vector(i);
        if (smin[i] < min_i[i]) copy_vector(min_i, smin, m);
        if (smax[i] > max_i[i]) copy_vector(max_i, smax, m);
    }
}

void copy_envelope_row(const SourceEnvelope& s, const EnvelopeRow& t, auto m) {
    for (std::int32_t i = 0; i < m; ++i) {
        copy_vector(t.min_vector(i), s.min_vector(i), m);
        copy_vector(t.max_vector(i), s.max_vector(i), m);
    }
}

// Applies `merge` or `fresh` to the rows selected by the source words and records them in the
// target words (ORed when merging, copied when initialising).
template <typename Row, typename Merge, typename Fresh>
void selected_rows(std::int32_t rows, std::span<const std::uint32_t> source_words,
                   std::span<std::uint32_t> target_words, std::int32_t target_row, bool init, Row row, Merge merge,
                   Fresh fresh) {
    // The loop is bounded by both the row count and the number of source words, so rows past the
    // end of the words are never processed.
    for (std::int32_t r = 0; r < rows && static_cast<std::size_t>(r) < source_words.size(); ++r) {
        const std::uint32_t word = source_words[static_cast<std::size_t>(r)];
        // A word of 0 marks an unselected row, and neither the target row nor its word is touched.
        if (word == 0) continue;
        const auto t = static_cast<std::size_t>(target_row + r);
        // The target word is written only when its index fits the span. A short or empty
        // target_words still lets the rows themselves be processed.
        const bool words = t < target_words.size();
        // When initialising, the row is always made fresh and its word is replaced rather than
        // ORed.
        if (init) {
            fresh(row(r));
            if (words) target_words[t] = word;
            continue;
        }
        // Without target words, every row is merged into state the target already holds. With
        // words, a target word of 0 marks a row with no state yet, so it is initialised instead. A
        // row beyond the end of a non-empty span is also initialised.
        if (target_words.empty() || (words && target_words[t] != 0)) {
            merge(row(r));
        } else {
            fresh(row(r));
        }
        // ORing lets the target word collect the bits of every source merged into the row.
        if (words) target_words[t] |= word;
    }
}

// Runs `body` with the width as a constant where it is 8, the width of the forces of a beam
// point: a vector then moves in a few instructions instead of a call of the library's copy.
template <typename Body>
void with_width(std::int32_t m, Body body) {
    if (m == 8) {
        body(std::integral_constant<std::int32_t, 8>{});
    } else {
        body(m);
    }
}

// Runs `row(v, t, m)` on every row v of `source` with its row t of `target`, the width a constant
// where it is 8 (with_width).
template <typename Row>
void envelope_rows(const ResultMatrix& source, std::int32_t m, ResultEnvelope& target, KernelPlacement at, Row row) {
    if (!has_rows(source.rows, m)) return;
    with_width(m, [&](auto m) {
        // The target row of source row r is at.target_row + r. Both columns come from the
        // placement.
        for (std::int32_t r = 0; r < source.rows; ++r)
            row(matrix_row(source, r, at.source_column), envelope_row(target, at.target_row + r, at.target_column), m);
    });
}

// Source and target rows that follow one another without a gap form one run of values.
bool one_run(const ResultMatrix& source, std::int32_t m, const ValueMatrix& target, KernelPlacement at) {
    // When both strides equal m and neither column is offset, consecutive rows are adjacent in
    // memory, so 1000 rows of 8 form one loop of 8000 values. The int64 test keeps rows * m within
    // the int32 counter of that loop.
    return source.stride == m && target.stride == m && at.source_column == 0 && at.target_column == 0 &&
           std::int64_t{source.rows} * m <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

// Only the exact bit pattern of 1.0 selects the loops without products. Any other value takes the
// product path, and since 1 x a value is the value, both paths give the same numbers where they
// overlap.
bool is_exact_one(double f) { return std::bit_cast<std::uint64_t>(f) == std::bit_cast<std::uint64_t>(1.0); }

ResultMatrix matrix_view(const ValueMatrix& matrix) { return {matrix.data, matrix.rows, matrix.width, matrix.stride}; }

void matrix_add_scaled(const ResultMatrix& source, std::int32_t m, ValueMatrix& target, double f, KernelPlacement at) {
    if (!has_rows(source.rows, m)) return;
    if (one_run(source, m, target, at)) {
        // The one run starts at target row at.target_row in the target but at row 0 in the source.
        // It takes m as a plain int32, not through with_width.
        add_scaled(matrix_row(target, at.target_row, 0), source.data, f, source.rows * m);
        return;
    }
    for (std::int32_t r = 0; r < source.rows; ++r)
        add_scaled(matrix_row(target, at.target_row + r, at.target_column), matrix_row(source, r, at.source_column), f,
                   m);
}

void matrix_copy(const ResultMatrix& source, std::int32_t m, ValueMatrix& target, KernelPlacement at) {
    if (!has_rows(source.rows, m)) return;
    with_width(m, [&](auto m) {
        for (std::int32_t r = 0; r < source.rows; ++r)
            copy_vector(matrix_row(target, at.target_row + r, at.target_column),
                        matrix_row(source, r, at.source_column), m);
    });
}

void matrix_scale(const ResultMatrix& source, std::int32_t m, ValueMatrix& target, double f, KernelPlacement at) {
    if (!has_rows(source.rows, m)) return;
    with_width(m, [&](auto m) {
        for (std::int32_t r = 0; r < source.rows; ++r)
            set_scaled(matrix_row(target, at.target_row + r, at.target_column), matrix_row(source, r, at.source_column),
                       f, m);
    });
}

void matrix_copy_scaled(const ResultMatrix& source, std::int32_t m, ValueMatrix& target, double f, KernelPlacement at) {
    // The results are the same either way. The copy only saves the multiplications.
    if (is_exact_one(f)) {
        matrix_copy(source, m, target, at);
    } else {
        matrix_scale(source, m, target, f, at);
    }
}

void envelope_update(const ResultMatrix& source, std::int32_t m, ResultEnvelope& target, double f1, double f2,
                     KernelPlacement at) {
    const bool plain = is_exact_one(f1) && is_exact_one(f2);
    envelope_rows(source, m, target, at, [&](const double* v, const EnvelopeRow& t, auto m) {
        if (plain) {
            update_plain_row(v, t, m);
            return;
        }
        // The products are formed once on the stack for widths up to kScaledWidth. Wider rows
        // multiply again per component in the loop below.
        if (m <= kScaledWidth) {
            const ScaledRow scaled(v, f1, f2, m);
            for (std::int32_t i = 0; i < m; ++i) {
                const double* high = scaled.high(i);
                const double* low = scaled.low(i);
                double* max_i = t.max_vector(i);
                double* min_i = t.min_vector(i);
                // The whole scaled state is copied, not just component i, so vector i stays one
                // consistent state.
                if (high[i] > max_i[i]) copy_vector(max_i, high, m);
                if (low[i] < min_i[i]) copy_vector(min_i, low, m);
            }
            return;
        }
        for (std::int32_t i = 0; i < m; ++i) {
            const OrderedFactors f = order_factors(f1, f2, v[i]);
            double* max_i = t.max_vector(i);
            double* min_i = t.min_vector(i);
            if (f.high * v[i] > max_i[i]) set_scaled(max_i, v, f.high, m);
            if (f.low * v[i] < min_i[i]) set_scaled(min_i, v, f.low, m);
        }
    });
}

// Adds instead of comparing. A single factor's contribution goes to max vector i when its
// component i is 0 or more and to min vector i otherwise; with f1 1.5 and v[i] -2, the -3 goes to
// the min vector. With two factors, max vector i always receives the high state and min vector i
// the low one.
void envelope_accumulate(const ResultMatrix& source, std::int32_t m, ResultEnvelope& target, double f1, double f2,
                         KernelPlacement at) {
    const bool single = f2 == 0.0;  // either sign
    envelope_rows(source, m, target, at, [&](const double* v, const EnvelopeRow& t, auto m) {
        if (m <= kScaledWidth) {
            const ScaledRow scaled(v, f1, f2, m);
            for (std::int32_t i = 0; i < m; ++i) {
                if (single) {
                    // A zero product counts as raising and is added to the maximum vector.
                    add_vector(scaled.first[i] >= 0.0 ? t.max_vector(i) : t.min_vector(i), scaled.first, m);
                    continue;
                }
                add_vector(t.max_vector(i), scaled.high(i), m);
                add_vector(t.min_vector(i), scaled.low(i), m);
            }
            return;
        }
        for (std::int32_t i = 0; i < m; ++i) {
            if (single) {
                add_scaled(f1 * v[i] >= 0.0 ? t.max_vector(i) : t.min_vector(i), v, f1, m);
                continue;
            }
            const OrderedFactors f = order_factors(f1, f2, v[i]);
            add_scaled(t.max_vector(i), v, f.high, m);
            add_scaled(t.min_vector(i), v, f.low, m);
        }
    });
}

// Overwrites both blocks without comparing. Vector i of the maximum block gets the state whose
// component i is larger, and the minimum block gets the other state.
void envelope_init(const ResultMatrix& source, std::int32_t m, ResultEnvelope& target, double f1, double f2,
                   KernelPlacement at) {
    const bool plain = is_exact_one(f1) && is_exact_one(f2);
    envelope_rows(source, m, target, at, [&](const double* v, const EnvelopeRow& t, auto m) {
        if (plain) {
            init_plain_row(v, t, m);
            return;
        }
        if (m <= kScaledWidth) {
            const ScaledRow scaled(v, f1, f2, m);
            for (std::int32_t i = 0; i < m; ++i) {
                copy_vector(t.max_vector(i), scaled.high(i), m);
                copy_vector(t.min_vector(i), scaled.low(i), m);
            }
            return;
        }
        for (std::int32_t i = 0; i < m; ++i) {
            const OrderedFactors f = order_factors(f1, f2, v[i]);
            set_scaled(t.max_vector(i), v, f.high, m);
            set_scaled(t.min_vector(i), v, f.low, m);
        }
    });
}

// Unscaled values of the rows whose source word is nonzero. A target row that already holds state
// is compared strictly, and one that does not is filled with the state (see selected_rows).
void value_rows_merge(const ResultMatrix& source, std::span<const std::uint32_t> source_words, std::int32_t m,
                      ResultEnvelope& target, std::span<std::uint32_t> target_words, KernelPlacement at) {
    if (!has_rows(source.rows, m)) return;
    with_width(m, [&](auto m) {
        // Builds, for source row r, its value pointer and the target envelope row. Both the merge
        // and the fresh callable receive this pair.
        const auto row = [&](std::int32_t r) {
            return std::pair{matrix_row(source, r, at.source_column),
                             envelope_row(target, at.target_row + r, at.target_column)};
        };
        selected_rows(
            source.rows, source_words, target_words, at.target_row, false, row,
            [m](const auto& p) { update_plain_row(p.first, p.second, m); },
            [m](const auto& p) { init_plain_row(p.first, p.second, m); });
    });
}

// Fills every selected row afresh and overwrites its target word. Merge and fresh are the same
// callable here.
void value_rows_init(const ResultMatrix& source, std::span<const std::uint32_t> source_words, std::int32_t m,
                     ResultEnvelope& target, std::span<std::uint32_t> target_words, KernelPlacement at) {
    if (!has_rows(source.rows, m)) return;
    with_width(m, [&](auto m) {
        const auto row = [&](std::int32_t r) {
            return std::pair{matrix_row(source, r, at.source_column),
                             envelope_row(target, at.target_row + r, at.target_column)};
        };
        const auto fresh = [m](const auto& p) { init_plain_row(p.first, p.second, m); };
        selected_rows(source.rows, source_words, target_words, at.target_row, true, row, fresh, fresh);
    });
}

// There are four candidates: each factor times the maximum vector and times the minimum vector.
// With f1 1.35, f2 1.0, max lead 10 and min lead -4, high is 1.35 x max (13.5) and low is 1.35 x
// min (-5.4), since -5.4 < -4.
FactoredExtremes select_factored_extremes(double f1, double f2, const double* max_vector, const double* min_vector,
                                          std::int32_t lead) {
    struct Product {
        double value;
        FactoredVector candidate;
    };
    // A factor's larger product comes from the maximum vector when it is 0 or more.
    const auto larger = [&](double f) {
        // A negative factor reverses the order, so its larger product comes from the minimum
        // vector. This choice rests on the maximum vector's lead being at least the minimum's.
        const double* v = f >= 0.0 ? max_vector : min_vector;
        return Product{f * v[lead], {f, v}};
    };
    const auto smaller = [&](double f) {
        const double* v = f >= 0.0 ? min_vector : max_vector;
        return Product{f * v[lead], {f, v}};
    };
    // The starting values decide ties. On equal products, low keeps f2's candidate and high keeps
    // f1's, because the later tests are strict.
    Product low = smaller(f2);
    Product high = larger(f1);
    const Product low1 = smaller(f1);
    const Product high2 = larger(f2);
    if (low1.value < low.value) low = low1;
    if (high2.value > high.value) high = high2;
    return {low.candidate, high.candidate};
}

// source.items rows are processed. For each component i, the selector's low and high scaled
// vectors compete strictly with the target's min and max vector i, and a winner is stored as the
// scaled whole vector.
void envelope_merge(const ResultEnvelope& source, std::int32_t m, ResultEnvelope& target, double f1, double f2,
                    KernelPlacement at) {
    if (!has_rows(source.items, m)) return;
    with_width(m, [&](auto m) {
        const bool plain = is_exact_one(f1) && is_exact_one(f2);
        for (std::int32_t r = 0; r < source.items; ++r) {
            const SourceEnvelope s = source_row(source, r, at.source_column);
            const EnvelopeRow t = envelope_row(target, at.target_row + r, at.target_column);
            if (plain) {
                merge_plain_row(s, t, m);
                continue;
            }
            for (std::int32_t i = 0; i < m; ++i) {
                const FactoredExtremes c = select_factored_extremes(f1, f2, s.max_vector(i), s.min_vector(i), i);
                double* min_i = t.min_vector(i);
                double* max_i = t.max_vector(i);
                if (c.low.factor * c.low.vector[i] < min_i[i]) set_scaled(min_i, c.low.vector, c.low.factor, m);
                if (c.high.factor * c.high.vector[i] > max_i[i]) set_scaled(max_i, c.high.vector, c.high.factor, m);
            }
        }
    });
}

// Adds, without comparing, the selected low candidate to min vector i and the high one to max
// vector i, for every component and row.
void envelope_add(const ResultEnvelope& source, std::int32_t m, ResultEnvelope& target, double f1, double f2,
                  KernelPlacement at) {
    if (!has_rows(source.items, m)) return;
    with_width(m, [&](auto m) {
        // With both factors 1 the selector takes the minimum vector for the minimum and the maximum
        // vector for the maximum, and 1 x a value is the value.
        const bool plain = is_exact_one(f1) && is_exact_one(f2);
        for (std::int32_t r = 0; r < source.items; ++r) {
            const SourceEnvelope s = source_row(source, r, at.source_column);
            const EnvelopeRow t = envelope_row(target, at.target_row + r, at.target_column);
            if (plain) {
                for (std::int32_t i = 0; i < m; ++i) {
                    add_vector(t.min_vector(i), s.min_vector(i), m);
                    add_vector(t.max_vector(i), s.max_vector(i), m);
                }
                continue;
            }
            for (std::int32_t i = 0; i < m; ++i) {
                const FactoredExtremes c = select_factored_extremes(f1, f2, s.max_vector(i), s.min_vector(i), i);
                add_scaled(t.min_vector(i), c.low.vector, c.low.factor, m);
                add_scaled(t.max_vector(i), c.high.vector, c.high.factor, m);
            }
        }
    });
}

// Overwrites the target blocks with the selected scaled vectors, or with the source blocks
// unchanged when both factors are exactly 1.0.
void envelope_init_from_envelope(const ResultEnvelope& source, std::int32_t m, ResultEnvelope& target, double f1,
                                 double f2, KernelPlacement at) {
    if (!has_rows(source.items, m)) return;
    with_width(m, [&](auto m) {
        const bool plain = is_exact_one(f1) && is_exact_one(f2);
        for (std::int32_t r = 0; r < source.items; ++r) {
            const SourceEnvelope s = source_row(source, r, at.source_column);
            const EnvelopeRow t = envelope_row(target, at.target_row + r, at.target_column);
            if (plain) {
                copy_envelope_row(s, t, m);
                continue;
            }
            for (std::int32_t i = 0; i < m; ++i) {
                const FactoredExtremes c = select_factored_extremes(f1, f2, s.max_vector(i), s.min_vector(i), i);
                set_scaled(t.min_vector(i), c.low.vector, c.low.factor, m);
                set_scaled(t.max_vector(i), c.high.vector, c.high.factor, m);
            }
        }
    });
}

// Unscaled source envelope rows selected by nonzero words. A target row that already holds state
// is merged strictly, and one that does not receives a copy of the source row's blocks.
void value_envelope_merge(const ResultEnvelope& source, std::span<const std::uint32_t> source_words, std::int32_t m,
                          ResultEnvelope& target, std::span<std::uint32_t> target_words, KernelPlacement at) {
    if (!has_rows(source.items, m)) return;
    with_width(m, [&](auto m) {
        const auto row = [&](std::int32_t r) {
            return std::pair{source_row(source, r, at.source_column),
                             envelope_row(target, at.target_row + r, at.target_column)};
        };
        selected_rows(
            source.items, source_words, target_words, at.target_row, false, row,
            [m](const auto& p) { merge_plain_row(p.first, p.second, m); },
            [m](const auto& p) { copy_envelope_row(p.first, p.second, m); });
    });
}

// Copies every selected source row and overwrites its target word.
void value_envelope_copy(const ResultEnvelope& source, std::span<const std::uint32_t> source_words, std::int32_t m,
                         ResultEnvelope& target, std::span<std::uint32_t> target_words, KernelPlacement at) {
    if (!has_rows(source.items, m)) return;
    with_width(m, [&](auto m) {
        const auto row = [&](std::int32_t r) {
            return std::pair{source_row(source, r, at.source_column),
                             envelope_row(target, at.target_row + r, at.target_column)};
        };
        const auto fresh = [m](const auto& p) { copy_envelope_row(p.first, p.second, m); };
        selected_rows(source.items, source_words, target_words, at.target_row, true, row, fresh, fresh);
    });
}

}  // namespace calc::checks
