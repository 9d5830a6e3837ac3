#include "calc/checks/postview_rows.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "common/entry.h"

namespace calc::checks {

namespace {

constexpr double kZeroBelow = 1e-30;
constexpr double kClampAbove = 1e30;
constexpr int kValuesPerLine = 10;

// Column codes of the envelope and load-collective rows.
namespace column_code {
inline constexpr std::int32_t force_row = 0;
inline constexpr std::int32_t value_row = 1;
inline constexpr std::int32_t force_min = 2;
inline constexpr std::int32_t force_max = 3;
inline constexpr std::int32_t value_min = 4;
inline constexpr std::int32_t value_max = 5;
inline constexpr std::int32_t force_in_min_row = 9;
inline constexpr std::int32_t force_in_max_row = 10;
inline constexpr std::int32_t value_in_min_row = 11;
inline constexpr std::int32_t value_in_max_row = 12;
inline constexpr int component_shift = 16;
inline constexpr std::int32_t row_mask = 0xffff;
}  // namespace column_code

// The text of one row, handed to the file in pieces of up to a kilobyte: a row holds a few
// dozen fields, and writing them one by one through the locked stream cost more than
// formatting them.
class RowText {
public:
    explicit RowText(std::FILE* out) : out_(out) {}
    RowText(const RowText&) = delete;
    RowText& operator=(const RowText&) = delete;
    ~RowText() { flush(); }
    void text(std::string_view s) {
        if (s.size() > kRoom) {
            flush();
            std::fwrite(s.data(), 1, s.size(), out_);
            return;
        }
        make_room();
        s.copy(buffer_ + used_, s.size());
        used_ += s.size();
    }
    void character(char c) {
        make_room();
        buffer_[used_++] = c;
    }
    // " %d".
    void integer(int v) {
        make_room();
        buffer_[used_++] = ' ';
        used_ = static_cast<std::size_t>(std::to_chars(buffer_ + used_, buffer_ + sizeof buffer_, v).ptr - buffer_);
    }
    // " %.5le": the digits and the exponent of at least two digits as printf writes them.
    void value(double v) {
        make_room();
        // Most values of a check's rows are +0 (points outside the check, values that the
        // check does not give): their text is the same every time.
        if (std::bit_cast<std::uint64_t>(v) == 0) {
            kZeroText.copy(buffer_ + used_, kZeroText.size());
            used_ += kZeroText.size();
            return;
        }
        char* start = buffer_ + used_;
        *start = ' ';
        const auto [end, error] = common::to_chars_scientific(start + 1, buffer_ + sizeof buffer_, v, 5);
        if (error != std::errc()) {
            flush();
            std::fprintf(out_, " %.5le", v);
            return;
        }
        used_ = static_cast<std::size_t>(end - buffer_);
    }
    void flush() {
        if (used_ > 0) std::fwrite(buffer_, 1, used_, out_);
        used_ = 0;
    }

private:
    static constexpr std::size_t kRoom = 48;  // more than the longest field
    static constexpr std::string_view kZeroText = " 0.00000e+00";
    void make_room() {
        if (sizeof buffer_ - used_ < kRoom) flush();
    }
    std::FILE* out_;
    char buffer_[1024];
    std::size_t used_ = 0;
};

// Values ten to a line; " 0" entries (negative indices) are written but not counted, and a
// last, shorter line is ended too.
class ValueLine {
public:
    explicit ValueLine(RowText& text) : text_(text) {}
    void zero() {
        text_.text(" 0");
        pending_ = true;
    }
    void value(double v) {
        text_.value(v);
        pending_ = true;
        if (++count_ < kValuesPerLine) return;
        text_.character('\n');
        count_ = 0;
        pending_ = false;
    }
    void end() {
        if (pending_) text_.character('\n');
    }

private:
    RowText& text_;
    int count_ = 0;
    bool pending_ = false;
};

// " %d %d\n", the row number and the item word of a result row.
void row_heading(RowText& text, std::int32_t row, std::uint32_t word) {
    text.integer(static_cast<int>(row));
    text.integer(static_cast<int>(word));
    text.character('\n');
}

// Sources of the values of one row.
struct RowSource {
    const double* forces = nullptr;
    const double* values = nullptr;
    std::int32_t force_width = 0, value_width = 0;
    const ResultEnvelope* force_envelope = nullptr;
    const ResultEnvelope* value_envelope = nullptr;
    std::int32_t item = 0;
};

double envelope_value(const ResultEnvelope* e, std::int32_t item, bool max, std::int32_t row, std::int32_t column) {
    if (e == nullptr || e->data == nullptr || row < 0 || row >= e->width || column < 0 || column >= e->width)
        return 0.0;
    const double* block =
        e->data + static_cast<std::ptrdiff_t>(item) * e->stride + (max ? e->max_offset : e->min_offset);
    return block[static_cast<std::ptrdiff_t>(row) * e->width + column];
}

double row_value(const double* row, std::int32_t width, std::int32_t index) {
    return row != nullptr && index < width ? row[index] : 0.0;
}

double column_value(const ColumnEntry& c, const RowSource& s) {
    using namespace column_code;
    const std::int32_t row = c.index & row_mask, component = c.index >> component_shift;
    switch (c.kind) {
        case force_row: return row_value(s.forces, s.force_width, c.index);
        case value_row: return row_value(s.values, s.value_width, c.index);
        case force_min: return envelope_value(s.force_envelope, s.item, false, c.index, c.index);
        case force_max: return envelope_value(s.force_envelope, s.item, true, c.index, c.index);
        case value_min: return envelope_value(s.value_envelope, s.item, false, c.index, c.index);
        case value_max: return envelope_value(s.value_envelope, s.item, true, c.index, c.index);
        case force_in_min_row: return envelope_value(s.force_envelope, s.item, false, row, component);
        case force_in_max_row: return envelope_value(s.force_envelope, s.item, true, row, component);
        case value_in_min_row: return envelope_value(s.value_envelope, s.item, false, row, component);
        case value_in_max_row: return envelope_value(s.value_envelope, s.item, true, row, component);
        default: return 0.0;
    }
}

int write_result_row(std::FILE* out, std::int32_t row, std::uint32_t word, std::span<const ColumnEntry> columns,
                     const RowSource& source) {
    {
        RowText text(out);
        row_heading(text, row, word);
        ValueLine line(text);
        for (const ColumnEntry& c : columns) {
            if (c.index < 0) {
                line.zero();
            } else {
                line.value(clamp_postview_value(column_value(c, source)));
            }
        }
        line.end();
    }
    return std::ferror(out) == 0 ? 1 : 0;
}

double node_value(double v) { return std::fabs(v) < kZeroBelow ? 0.0 : v; }

}  // namespace

int write_postview_row(std::FILE* out, std::int32_t row, std::uint32_t item_word, std::span<const ColumnEntry> columns,
                       const double* values) {
    {
        RowText text(out);
        row_heading(text, row, item_word);
    }
    return write_postview_values(out, columns, values);
}

int write_postview_values(std::FILE* out, std::span<const ColumnEntry> columns, const double* values) {
    RowText text(out);
    for (const ColumnEntry& c : columns) {
        if (c.index < 0) {
            text.text(" 0");
        } else {
            text.value(node_value(values[c.index]));
        }
    }
    text.character('\n');
    return 1;
}

int write_postview_pair_values(std::FILE* out, std::span<const ColumnEntry> columns, std::int32_t first_stride,
                               const double* first, std::int32_t second_stride, const double* second) {
    RowText text(out);
    ValueLine line(text);
    for (const ColumnEntry& c : columns) {
        if (c.index < 0) {
            line.zero();
            continue;
        }
        double v = 0.0;
        if (c.kind == column_code::force_min) v = first[static_cast<std::ptrdiff_t>(c.index) * first_stride];
        if (c.kind == column_code::force_max) v = second[static_cast<std::ptrdiff_t>(c.index) * second_stride];
        line.value(node_value(v));
    }
    line.end();
    return 1;
}

double clamp_postview_value(double v) {
    if (std::isnan(v) || std::fabs(v) < kZeroBelow) return 0.0;
    if (v < -kClampAbove) return -kClampAbove;
    if (v > kClampAbove) return kClampAbove;
    return v;
}

int write_envelope_row(std::FILE* out, std::int32_t row, std::uint32_t item_word, std::span<const ColumnEntry> columns,
                       const ResultEnvelope& forces, const ResultEnvelope& values, std::int32_t item) {
    RowSource s;
    s.force_envelope = &forces;
    s.value_envelope = &values;
    s.item = item;
    return write_result_row(out, row, item_word, columns, s);
}

int write_collective_row(std::FILE* out, std::int32_t row, std::uint32_t item_word,
                         std::span<const ColumnEntry> columns, std::span<const double> forces,
                         std::span<const double> values) {
    RowSource s;
    s.forces = forces.data();
    s.values = values.data();
    s.force_width = static_cast<std::int32_t>(forces.size());
    s.value_width = static_cast<std::int32_t>(values.size());
    return write_result_row(out, row, item_word, columns, s);
}

}  // namespace calc::checks
