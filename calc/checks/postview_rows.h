#pragma once
// The text of the rows of the design checks' postview files: the envelope and load-collective
// rows of the beam points, the rows of the block summary and the node lines. Values are written
// " %.5le", ten to a line where a row runs over several lines.

#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "calc/checks/check_hooks.h"
#include "calc/checks/check_records.h"

namespace calc::checks {

// The values of one point's row as text, formatted once and written under every row number the
// point takes (a point inside a beam has two rows with the same values). Kept for the rows of a
// whole file, its buffer is taken once.
class PostviewRowText {
public:
    // The values of an envelope or a load-collective row, ten to a line (as write_envelope_row
    // and write_collective_row write them).
    void envelope(std::span<const ColumnEntry> columns, const ResultEnvelope& forces, const ResultEnvelope& values,
                  std::int32_t item);
    void collective(std::span<const ColumnEntry> columns, std::span<const double> forces,
                    std::span<const double> values);
    // The values of a row of the block summary, on one line (as write_postview_row writes them).
    void summary(std::span<const ColumnEntry> columns, const double* values);
    // " %d %d" with the row number and the item word, then the values; 1 unless the stream
    // reports an error.
    int write(std::FILE* out, std::int32_t row, std::uint32_t item_word);

private:
    // The heading is written into the room before the values.
    static constexpr std::size_t kHeadingRoom = 2 * 12 + 1;
    std::vector<char> storage_;
    std::size_t size_ = 0;  // bytes of the values
};

// "%.5e" of `value` into `out` (room for 12 characters) when one product by a power of ten
// decides its six digits, as it does for finite values of magnitude 1e-16 to 1e16 but for the
// rare one whose scaled value ends in exactly one half: the end of the text, else nullptr (the
// caller then takes the general writer). The same bytes as printf's.
char* put_scientific_5(char* out, double value);

// Row writers of the block summary and the node lines: a negative column index writes " 0", a
// magnitude below 1e-30 is written as 0.
int write_postview_row(std::FILE* out, std::int32_t row, std::uint32_t item_word, std::span<const ColumnEntry> columns,
                       const double* values);
int write_postview_values(std::FILE* out, std::span<const ColumnEntry> columns, const double* values);
// Column kind 2 takes the value from the first matrix at index x stride, kind 3 from the second;
// ten values to a line, " 0" entries not counted.
int write_postview_pair_values(std::FILE* out, std::span<const ColumnEntry> columns, std::int32_t first_stride,
                               const double* first, std::int32_t second_stride, const double* second);

// A value as the envelope and collective rows write it: below 1e-30 in magnitude and NaN 0,
// clamped to +-1e30.
double clamp_postview_value(double value);

// Envelope and load-collective rows of a point: " %d %d" with the row number and item word,
// then the values ten to a line.
int write_envelope_row(std::FILE* out, std::int32_t row, std::uint32_t item_word, std::span<const ColumnEntry> columns,
                       const ResultEnvelope& forces, const ResultEnvelope& values, std::int32_t item);
int write_collective_row(std::FILE* out, std::int32_t row, std::uint32_t item_word,
                         std::span<const ColumnEntry> columns, std::span<const double> forces,
                         std::span<const double> values);

}  // namespace calc::checks
