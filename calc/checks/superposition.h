#pragma once
// The superposition and envelope kernels: scale and add result rows, and keep per result
// component the state in which it is largest and the one in which it is smallest, with all
// accompanying components of that state.
//
// An envelope row holds a minimum block and a maximum block of m vectors of m values; vector i
// of the maximum block is the whole state at which component i was largest. Every kernel
// processes as many rows as its source has, does nothing for m <= 0 and allocates nothing.
// Comparisons are strict: among equal leading values the first state stays. A factor pair
// (f1, f2) stands for the two values a factor may take (unfavourable, favourable); a factor is
// "exactly 1.0" when its bytes are those of 1.0, which selects the loops without products.

#include <cstdint>
#include <span>

#include "calc/checks/check_records.h"
#include "calc/checks/result_file.h"

namespace calc::checks {

// Where the rows go: the first source column, the target row of source row 0 and the first
// target column. The combination engine uses 0 everywhere.
struct KernelPlacement {
    std::int32_t source_column = 0;
    std::int32_t target_row = 0;
    std::int32_t target_column = 0;
};

// A read view of a writable matrix.
ResultMatrix matrix_view(const ValueMatrix& matrix);

// Matrix to matrix.
void matrix_add_scaled(const ResultMatrix& source, std::int32_t m, ValueMatrix& target, double f,
                       KernelPlacement at = {});
void matrix_copy(const ResultMatrix& source, std::int32_t m, ValueMatrix& target, KernelPlacement at = {});
void matrix_scale(const ResultMatrix& source, std::int32_t m, ValueMatrix& target, double f, KernelPlacement at = {});
void matrix_copy_scaled(const ResultMatrix& source, std::int32_t m, ValueMatrix& target, double f,
                        KernelPlacement at = {});

// Matrix to envelope.
void envelope_update(const ResultMatrix& source, std::int32_t m, ResultEnvelope& target, double f1, double f2,
                     KernelPlacement at = {});
void envelope_accumulate(const ResultMatrix& source, std::int32_t m, ResultEnvelope& target, double f1, double f2,
                         KernelPlacement at = {});
void envelope_init(const ResultMatrix& source, std::int32_t m, ResultEnvelope& target, double f1, double f2,
                   KernelPlacement at = {});
// Rows whose source word is 0 are left alone; `target_words` may be empty (absent).
void value_rows_merge(const ResultMatrix& source, std::span<const std::uint32_t> source_words, std::int32_t m,
                      ResultEnvelope& target, std::span<std::uint32_t> target_words, KernelPlacement at = {});
void value_rows_init(const ResultMatrix& source, std::span<const std::uint32_t> source_words, std::int32_t m,
                     ResultEnvelope& target, std::span<std::uint32_t> target_words, KernelPlacement at = {});

// Envelope to envelope.
void envelope_merge(const ResultEnvelope& source, std::int32_t m, ResultEnvelope& target, double f1, double f2,
                    KernelPlacement at = {});
void envelope_add(const ResultEnvelope& source, std::int32_t m, ResultEnvelope& target, double f1, double f2,
                  KernelPlacement at = {});
void envelope_init_from_envelope(const ResultEnvelope& source, std::int32_t m, ResultEnvelope& target, double f1,
                                 double f2, KernelPlacement at = {});
void value_envelope_merge(const ResultEnvelope& source, std::span<const std::uint32_t> source_words, std::int32_t m,
                          ResultEnvelope& target, std::span<std::uint32_t> target_words, KernelPlacement at = {});
void value_envelope_copy(const ResultEnvelope& source, std::span<const std::uint32_t> source_words, std::int32_t m,
                         ResultEnvelope& target, std::span<std::uint32_t> target_words, KernelPlacement at = {});

// One candidate of the selector: the factor and the source vector it multiplies.
struct FactoredVector {
    double factor = 0.0;
    const double* vector = nullptr;
};
struct FactoredExtremes {
    FactoredVector low, high;
};
// select_factored_extremes: of f1 and f2 times the leading value `lead` of the maximum and the
// minimum vector, the smallest product gives the low and the largest the high candidate.
FactoredExtremes select_factored_extremes(double f1, double f2, const double* max_vector, const double* min_vector,
                                          std::int32_t lead);

// Exactly 1.0, byte for byte.
bool is_exact_one(double f);

}  // namespace calc::checks
