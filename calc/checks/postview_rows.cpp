#include "calc/checks/postview_rows.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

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

// The powers of ten that put six digits before the point (10^5 / x) for the decimal exponents
// -16 .. 16: all exact in a double, so a product carries one rounding.
constexpr int kLargestExponent = 16;
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10,
                                   1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21};
// The doubles nearest to 10^-16 .. 10^17, the bounds of the decimal exponents.
constexpr double kNearPowers[] = {1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5,
                                  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15, 1e16, 1e17};
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839404142434445464748495051525354"
    "555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

char* put_pair(char* out, unsigned pair) {
    std::memcpy(out, kPairs + 2 * pair, 2);
    return out + 2;
}

// The text of a row, built in a buffer that grows as it needs and handed to the file in one
// piece: a row holds a few dozen fields, and writing them one by one through the locked stream
// cost more than formatting them.
class RowText {
public:
    // The text starts at byte `start` of the storage.
    explicit RowText(std::vector<char>& storage, std::size_t start = 0)
        : storage_(storage), start_(start), used_(start) {}
    RowText(const RowText&) = delete;
    RowText& operator=(const RowText&) = delete;
    void text(std::string_view s) {
        s.copy(room(s.size()), s.size());
        used_ += s.size();
    }
    void character(char c) {
        *room(1) = c;
        ++used_;
    }
    // " %.5le": the digits and the exponent of at least two digits as printf writes them.
    void value(double v) {
        // Most values of a check's rows are +0 (points outside the check, values that the
        // check does not give): their text is the same every time.
        if (std::bit_cast<std::uint64_t>(v) == 0) {
            text(kZeroText);
            return;
        }
        char* start = room(kRoom);
        *start = ' ';
        if (char* fast_end = put_scientific_5(start + 1, v)) {
            used_ += static_cast<std::size_t>(fast_end - start);
            return;
        }
        const auto [end, error] = common::to_chars_scientific(start + 1, start + kRoom, v, 5);
        if (error != std::errc()) {
            used_ += static_cast<std::size_t>(std::snprintf(start, kRoom, " %.5le", v));
            return;
        }
        used_ += static_cast<std::size_t>(end - start);
    }
    std::string_view view() const { return {storage_.data() + start_, used_ - start_}; }

private:
    static constexpr std::size_t kRoom = 48;  // more than the longest field
    static constexpr std::string_view kZeroText = " 0.00000e+00";
    char* room(std::size_t bytes) {
        if (storage_.size() < used_ + bytes) storage_.resize(std::max(2 * storage_.size(), used_ + bytes + kRoom));
        return storage_.data() + used_;
    }
    std::vector<char>& storage_;
    std::size_t start_;
    std::size_t used_;
};

}  // namespace

// The six digits are the integer N nearest to z = x * 10^(5 - e) with 10^5 <= N < 10^6 (ties to
// even on the exact binary value, as printf rounds). y = fl(x * 10^s), or fl(x / 10^-s), is the
// double nearest to z; below 2^50 its integer part t, its fraction f and t + 1/2 are doubles,
// so f < 1/2 puts z below the half (N = t) and f > 1/2 above it (N = t + 1); only f = 1/2 leaves
// it open. e comes from the bounds table; a value at a bound rounded the other way is caught by
// the range of N.
char* put_scientific_5(char* out, double value) {
    const double x = std::fabs(value);
    if (!(x >= kNearPowers[0]) || !(x < kNearPowers[2 * kLargestExponent + 1])) return nullptr;
    // floor(log10 2^b) for the binary exponent b (exact for |b| < 1650) is the decimal exponent
    // or one less: the next bound decides.
    const int binary_exponent = static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7ff) - 1023;
    int exponent = (binary_exponent * 78913) >> 18;
    if (exponent < kLargestExponent && x >= kNearPowers[exponent + 1 + kLargestExponent]) ++exponent;
    const int scale = 5 - exponent;
    const double y = scale >= 0 ? x * kExactPowers[scale] : x / kExactPowers[-scale];
    const auto t = static_cast<std::uint64_t>(static_cast<std::int64_t>(y));  // y below 10^7
    const double f = y - static_cast<double>(t);
    if (f == 0.5) return nullptr;
    std::uint64_t n = t + static_cast<std::uint64_t>(f > 0.5);
    int e = exponent;
    if (n == 1000000) {  // 9.999995 to six digits
        n = 100000;
        ++e;
    }
    if (n < 100000 || n > 999999) return nullptr;
    *out = '-';
    out += static_cast<int>(std::signbit(value));
    const auto digits = static_cast<unsigned>(n);
    *out++ = static_cast<char>('0' + digits / 100000);
    *out++ = '.';
    const unsigned rest = digits % 100000;
    out = put_pair(out, rest / 1000);
    out = put_pair(out, rest / 10 % 100);
    *out++ = static_cast<char>('0' + rest % 10);
    *out++ = 'e';
    *out++ = e < 0 ? '-' : '+';
    return put_pair(out, static_cast<unsigned>(e < 0 ? -e : e));
}

namespace {

bool put_text(std::FILE* out, std::string_view text) {
    return text.empty() || std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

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

// The values of a result row, ten to a line.
void result_values(RowText& text, std::span<const ColumnEntry> columns, const RowSource& source) {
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

double node_value(double v) { return std::fabs(v) < kZeroBelow ? 0.0 : v; }

// The values of a summary row or a node line, on one line.
void line_values(RowText& text, std::span<const ColumnEntry> columns, const double* values) {
    for (const ColumnEntry& c : columns) {
        if (c.index < 0) {
            text.text(" 0");
        } else {
            text.value(node_value(values[c.index]));
        }
    }
    text.character('\n');
}

RowSource envelope_source(const ResultEnvelope& forces, const ResultEnvelope& values, std::int32_t item) {
    RowSource s;
    s.force_envelope = &forces;
    s.value_envelope = &values;
    s.item = item;
    return s;
}

RowSource collective_source(std::span<const double> forces, std::span<const double> values) {
    RowSource s;
    s.forces = forces.data();
    s.values = values.data();
    s.force_width = static_cast<std::int32_t>(forces.size());
    s.value_width = static_cast<std::int32_t>(values.size());
    return s;
}

}  // namespace

void PostviewRowText::envelope(std::span<const ColumnEntry> columns, const ResultEnvelope& forces,
                               const ResultEnvelope& values, std::int32_t item) {
    RowText text(storage_, kHeadingRoom);
    result_values(text, columns, envelope_source(forces, values, item));
    size_ = text.view().size();
}

void PostviewRowText::collective(std::span<const ColumnEntry> columns, std::span<const double> forces,
                                 std::span<const double> values) {
    RowText text(storage_, kHeadingRoom);
    result_values(text, columns, collective_source(forces, values));
    size_ = text.view().size();
}

void PostviewRowText::summary(std::span<const ColumnEntry> columns, const double* values) {
    RowText text(storage_, kHeadingRoom);
    line_values(text, columns, values);
    size_ = text.view().size();
}

int PostviewRowText::write(std::FILE* out, std::int32_t row, std::uint32_t item_word) {
    // " %d %d\n" right before the values, so that the row goes to the stream in one piece.
    char heading[kHeadingRoom];
    const auto number = [](char* at, int v) {
        *at = ' ';
        return std::to_chars(at + 1, at + 12, v).ptr;  // a blank and up to 11 characters
    };
    char* end = number(number(heading, static_cast<int>(row)), static_cast<int>(item_word));
    *end++ = '\n';
    const auto length = static_cast<std::size_t>(end - heading);
    if (storage_.size() < kHeadingRoom) storage_.resize(kHeadingRoom);
    char* start = storage_.data() + kHeadingRoom - length;
    std::memcpy(start, heading, length);
    put_text(out, {start, length + size_});
    return std::ferror(out) == 0 ? 1 : 0;
}

int write_postview_row(std::FILE* out, std::int32_t row, std::uint32_t item_word, std::span<const ColumnEntry> columns,
                       const double* values) {
    PostviewRowText text;
    text.summary(columns, values);
    text.write(out, row, item_word);
    return 1;
}

int write_postview_values(std::FILE* out, std::span<const ColumnEntry> columns, const double* values) {
    std::vector<char> storage;
    RowText text(storage);
    line_values(text, columns, values);
    put_text(out, text.view());
    return 1;
}

int write_postview_pair_values(std::FILE* out, std::span<const ColumnEntry> columns, std::int32_t first_stride,
                               const double* first, std::int32_t second_stride, const double* second) {
    std::vector<char> storage;
    RowText text(storage);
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
    put_text(out, text.view());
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
    PostviewRowText text;
    text.envelope(columns, forces, values, item);
    return text.write(out, row, item_word);
}

int write_collective_row(std::FILE* out, std::int32_t row, std::uint32_t item_word,
                         std::span<const ColumnEntry> columns, std::span<const double> forces,
                         std::span<const double> values) {
    PostviewRowText text;
    text.collective(columns, forces, values);
    return text.write(out, row, item_word);
}

}  // namespace calc::checks
