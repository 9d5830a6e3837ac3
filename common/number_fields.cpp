// The fixed-format fields of records.h: blanks, right-aligned texts, the I, F and E fields as
// printf writes them (the decimal digits from one floating product where that decides them),
// the fixed-column reads and the free format of a 4-byte real.

#include "common/records.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <system_error>

namespace common {

// ---------------------------------------------------------------------------------------------
// Fixed-format fields

namespace {

std::size_t field_size(int width) { return static_cast<std::size_t>(width > 0 ? width : 0); }

char* put_stars(char* out, int width) { return std::fill_n(out, field_size(width), '*'); }

// Copies of a fixed size become plain moves; a field's few characters are copied as two such
// pieces that overlap, in place of a call of the library's copy for each field.
template <std::size_t Size>
void copy_overlapping(char* out, const char* from, std::size_t count) {
    std::memcpy(out, from, Size);
    std::memcpy(out + count - Size, from + count - Size, Size);
}

constexpr std::size_t kShortCopy = 32;
constexpr char kBlanks[kShortCopy + 1] = "                                ";

}  // namespace

char* copy_short(char* out, const char* from, std::size_t count) {
    if (count >= 16 && count <= kShortCopy)
        copy_overlapping<16>(out, from, count);
    else if (count >= 8 && count < 16)
        copy_overlapping<8>(out, from, count);
    else if (count >= 4 && count < 8)
        copy_overlapping<4>(out, from, count);
    else if (count >= 2 && count < 4)
        copy_overlapping<2>(out, from, count);
    else if (count == 1)
        *out = *from;
    else if (count > kShortCopy)
        std::memcpy(out, from, count);
    return out + count;
}

char* put_blanks(char* out, std::size_t count) {
    if (count > kShortCopy) return std::fill_n(out, count, ' ');
    return copy_short(out, kBlanks, count);
}

char* put_right(char* out, std::string_view s, int width) {
    if (width < 0 || s.size() > static_cast<std::size_t>(width)) return put_stars(out, width);
    out = put_blanks(out, static_cast<std::size_t>(width) - s.size());
    return copy_short(out, s.data(), s.size());
}

namespace {

// Infinity and NaN in a numeric field.
char* put_non_finite(char* out, double value, int width) {
    const std::string_view s = std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
    if (static_cast<int>(s.size()) <= width) return put_right(out, s, width);
    if (!std::isnan(value) && width >= 4) return put_right(out, value < 0 ? "-Inf" : "Inf", width);
    return put_stars(out, width);
}

// Room for the text of one number as to_chars writes it: on the stack for the usual digit
// counts, on the heap for the rare long one.
class NumberText {
public:
    explicit NumberText(std::size_t size) {
        if (size > sizeof small_) large_.resize(size);
    }
    char* begin() { return large_.empty() ? small_ : large_.data(); }
    char* end() { return begin() + (large_.empty() ? sizeof small_ : large_.size()); }

private:
    char small_[400];
    std::string large_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Decimal digits from one product
//
// For n significant digits of x > 0 the digits are the integer N nearest to z = x * 10^s (ties
// to even: printf and to_chars round the exact binary value), with s chosen so that
// 10^(n-1) <= N < 10^n. The powers 10^0 .. 10^22 are exact in a double (5^22 < 2^53), so
// y = fl(x * 10^s), or fl(x / 10^-s) for s < 0, carries one rounding to nearest and no more:
// y is the double nearest to z, |y - z| <= ulp(y) / 2. Below 2^50 the integer part t of y, the
// fraction f = y - t and the half t + 1/2 are doubles themselves, and a double strictly between
// z and y would be nearer to z than y is. So the half never lies strictly between them: f < 1/2
// puts z below it (N = t), f > 1/2 above it (N = t + 1), however inexact the product was. Only
// y = t + 1/2 leaves it open: z is the half itself when the product was exact (a tie to even),
// or lies within half an ulp on either side of it, and only the exact binary value tells. That
// case, exponents beyond the exact powers, subnormals and more than 15 digits go to to_chars.

namespace {

constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
constexpr int kMostFastDigits = 15;        // 10^15 < 2^50
constexpr double kLargestScaled = 0x1p50;  // t, f and t + 1/2 exact below it
constexpr std::uint64_t kPowers[] = {1ull,
                                     10ull,
                                     100ull,
                                     1000ull,
                                     10000ull,
                                     100000ull,
                                     1000000ull,
                                     10000000ull,
                                     100000000ull,
                                     1000000000ull,
                                     10000000000ull,
                                     100000000000ull,
                                     1000000000000ull,
                                     10000000000000ull,
                                     100000000000000ull,
                                     1000000000000000ull};

// The integer nearest to x * 10^scale (ties to even) when one floating product decides it;
// x is 0 or a positive normal double.
std::optional<std::uint64_t> rounded_scaled(double x, int scale) {
    if (scale > kLargestExactPower || scale < -kLargestExactPower) return std::nullopt;
    const double y = scale >= 0 ? x * kExactPowersOfTen[scale] : x / kExactPowersOfTen[-scale];
    if (!(y < kLargestScaled)) return std::nullopt;
    const auto t = static_cast<std::uint64_t>(static_cast<std::int64_t>(y));  // y < 2^50
    const double f = y - static_cast<double>(t);
    // The digits' rounding is as likely up as down: a comparison, not a branch.
    if (f == 0.5) return std::nullopt;
    return t + static_cast<std::uint64_t>(f > 0.5);
}

bool is_normal_or_zero(double x) {
    return x == 0.0 || (x >= std::numeric_limits<double>::min() && x <= std::numeric_limits<double>::max());
}

// floor(log10(2^e)), exact for every binary exponent of a double (and up to |e| = 1650).
int floor_log10_pow2(int e) { return (e * 78913) >> 18; }

// n significant digits of x > 0: N with 10^(n-1) <= N < 10^n and the decimal exponent of its
// first digit (x ~ N * 10^(exponent - n + 1)).
struct Significand {
    std::uint64_t digits;
    int exponent;
};

// The doubles nearest to 10^-22 .. 10^22: they settle the first scale for most values (a wrong
// choice near a power of ten is caught by the checks on the rounded digits).
constexpr double kNearPowersOfTen[] = {
    1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8,
    1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,   1e5,   1e6,  1e7,
    1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21, 1e22};

// floor(log10 x), or one less near a power of ten and beyond the table.
int decimal_exponent_estimate(double x) {
    const int binary_exponent = static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7ff) - 1023;
    // floor(log10 x) is this estimate or one more.
    const int estimate = floor_log10_pow2(binary_exponent);
    const int next = estimate + 1;
    if (next >= -kLargestExactPower && next <= kLargestExactPower && x >= kNearPowersOfTen[next + kLargestExactPower])
        return next;
    return estimate;
}

[[gnu::always_inline]] inline std::optional<Significand> fast_significand(double x, int n) {
    if (n < 1 || n > kMostFastDigits || !(x >= std::numeric_limits<double>::min()) ||
        !(x <= std::numeric_limits<double>::max()))
        return std::nullopt;
    int exponent = decimal_exponent_estimate(x);
    const std::uint64_t limit = kPowers[n];
    for (int attempt = 0; attempt < 2; ++attempt, ++exponent) {
        const std::optional<std::uint64_t> rounded = rounded_scaled(x, n - 1 - exponent);
        if (!rounded || *rounded < limit / 10) return std::nullopt;
        if (*rounded < limit) return Significand{*rounded, exponent};
        // 9.99995 to five digits: 10^n is 10^(n-1) of the next exponent, whichever scale gave it.
        if (*rounded == limit) return Significand{limit / 10, exponent + 1};
    }
    return std::nullopt;
}

// "00" .. "99": two digits per division.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839404142434445464748495051525354"
    "555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

// The `Count` lowest decimal digits of `value` before `end`, two per division by a constant.
template <int Count, typename Unsigned>
void put_digits_before(char* end, Unsigned value) {
    if constexpr (Count >= 2) {
        const auto pair = static_cast<std::size_t>(value % 100);
        end[-2] = kDigitPairs[2 * pair];
        end[-1] = kDigitPairs[2 * pair + 1];
        put_digits_before<Count - 2>(end - 2, static_cast<Unsigned>(value / 100));
    } else if constexpr (Count == 1) {
        end[-1] = static_cast<char>('0' + value % 10);
    }
}

template <int Count>
char* put_counted_digits(char* out, std::uint64_t value) {
    // Up to nine digits fit the cheaper 32-bit division.
    if constexpr (Count <= 9)
        put_digits_before<Count>(out + Count, static_cast<std::uint32_t>(value));
    else
        put_digits_before<Count>(out + Count, value);
    return out + Count;
}

// The `count` lowest decimal digits of `value` (count 0 .. 15), with leading zeros.
[[gnu::always_inline]] inline char* put_digits(char* out, std::uint64_t value, int count) {
    switch (count) {
        case 1: return put_counted_digits<1>(out, value);
        case 2: return put_counted_digits<2>(out, value);
        case 3: return put_counted_digits<3>(out, value);
        case 4: return put_counted_digits<4>(out, value);
        case 5: return put_counted_digits<5>(out, value);
        case 6: return put_counted_digits<6>(out, value);
        case 7: return put_counted_digits<7>(out, value);
        case 8: return put_counted_digits<8>(out, value);
        case 9: return put_counted_digits<9>(out, value);
        case 10: return put_counted_digits<10>(out, value);
        case 11: return put_counted_digits<11>(out, value);
        case 12: return put_counted_digits<12>(out, value);
        case 13: return put_counted_digits<13>(out, value);
        case 14: return put_counted_digits<14>(out, value);
        case 15: return put_counted_digits<15>(out, value);
        case 16: return put_counted_digits<16>(out, value);
        default: return out;
    }
}

// `value` split at `decimals` decimal places into the whole and the fraction (decimals 0 .. 15),
// by constant divisors.
struct Split {
    std::uint64_t whole;
    std::uint64_t fraction;
};

template <int Decimals>
Split split_counted(std::uint64_t value) {
    constexpr std::uint64_t unit = kPowers[Decimals];
    return {value / unit, value % unit};
}

Split split_decimal(std::uint64_t value, int decimals) {
    switch (decimals) {
        case 0: return split_counted<0>(value);
        case 1: return split_counted<1>(value);
        case 2: return split_counted<2>(value);
        case 3: return split_counted<3>(value);
        case 4: return split_counted<4>(value);
        case 5: return split_counted<5>(value);
        case 6: return split_counted<6>(value);
        case 7: return split_counted<7>(value);
        case 8: return split_counted<8>(value);
        case 9: return split_counted<9>(value);
        case 10: return split_counted<10>(value);
        case 11: return split_counted<11>(value);
        case 12: return split_counted<12>(value);
        case 13: return split_counted<13>(value);
        case 14: return split_counted<14>(value);
        default: return split_counted<15>(value);
    }
}

int decimal_length(std::uint64_t value) {
    if (value >= kPowers[kMostFastDigits]) return kMostFastDigits + 1;
    // floor(log10 value) is floor(log10 2^(bits - 1)) or one more; 1233 / 4096 ~ log10 2.
    // 0 has one digit, as 1 has; and value | 1 is below 10^k (k >= 1) exactly when value is.
    const std::uint64_t odd = value | 1;
    const int estimate = (static_cast<int>(std::bit_width(odd)) * 1233) >> 12;
    return estimate + 1 - static_cast<int>(odd < kPowers[estimate]);
}

// A minus for a negative value; for the others the place is written over by what follows. Signs
// of the values of a file come in no order a branch could learn.
char* put_sign(char* out, bool negative) {
    *out = '-';
    return out + static_cast<int>(negative);
}

std::to_chars_result too_large(char* last) { return {last, std::errc::value_too_large}; }

}  // namespace

std::to_chars_result to_chars_scientific(char* first, char* last, double value, int precision) {
    const double x = std::fabs(value);
    std::optional<Significand> s;
    if (precision >= 0 && precision < kMostFastDigits)
        s = x == 0.0 ? Significand{0, 0} : fast_significand(x, precision + 1);
    if (!s) return std::to_chars(first, last, value, std::chars_format::scientific, precision);
    const int magnitude = s->exponent < 0 ? -s->exponent : s->exponent;
    const std::ptrdiff_t length =
        (std::signbit(value) ? 1 : 0) + 1 + (precision > 0 ? 1 + precision : 0) + 2 + (magnitude > 99 ? 3 : 2);
    if (last - first < length) return too_large(last);
    char* out = first;
    out = put_sign(out, std::signbit(value));
    char digits[kMostFastDigits];
    put_digits(digits, s->digits, precision + 1);
    *out++ = digits[0];
    if (precision > 0) {
        *out++ = '.';
        out = copy_short(out, digits + 1, static_cast<std::size_t>(precision));
    }
    *out++ = 'e';
    *out++ = s->exponent < 0 ? '-' : '+';
    if (magnitude > 99) *out++ = static_cast<char>('0' + magnitude / 100);
    *out++ = static_cast<char>('0' + magnitude / 10 % 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
    return {out, std::errc()};
}

std::to_chars_result to_chars_fixed(char* first, char* last, double value, int decimals) {
    const double x = std::fabs(value);
    const std::optional<std::uint64_t> rounded = decimals >= 0 && decimals <= kMostFastDigits && is_normal_or_zero(x)
                                                     ? rounded_scaled(x, decimals)
                                                     : std::nullopt;
    if (!rounded) return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
    // The integer part as "0" below 1, then the point and the decimals.
    const auto [whole, fraction] = split_decimal(*rounded, decimals);
    const int whole_length = decimal_length(whole);
    const std::ptrdiff_t length = (std::signbit(value) ? 1 : 0) + whole_length + (decimals > 0 ? 1 + decimals : 0);
    if (last - first < length) return too_large(last);
    char* out = first;
    out = put_sign(out, std::signbit(value));
    out = put_digits(out, whole, whole_length);
    if (decimals > 0) {
        *out++ = '.';
        out = put_digits(out, fraction, decimals);
    }
    return {out, std::errc()};
}

namespace {

// |value| as printf's "%.*e" with `digits` significant digits writes it: the digits without the
// point into `mantissa`, and the exponent k with |value| = 0.ddd x 10^k after rounding (0 for
// 0). `mantissa` has room for `digits` characters.
[[gnu::always_inline]] inline int scientific_digits(double value, int digits, char* mantissa) {
    const double x = std::fabs(value);
    if (x == 0.0) {
        std::fill_n(mantissa, digits, '0');
        return 0;
    }
    if (const std::optional<Significand> s = fast_significand(x, digits)) {
        put_digits(mantissa, s->digits, digits);
        return s->exponent + 1;
    }
    NumberText printed(static_cast<std::size_t>(digits) + 16);
    const std::to_chars_result end =
        std::to_chars(printed.begin(), printed.end(), x, std::chars_format::scientific, digits - 1);
    const char* p = printed.begin();
    mantissa[0] = p[0];
    // With more than one digit a point follows the first.
    if (digits > 1) std::copy_n(p + 2, digits - 1, mantissa + 1);
    const char* e = p + (digits > 1 ? digits + 1 : 1);  // at the 'e'
    int e10 = 0;
    for (const char* d = e + 2; d < end.ptr; ++d) e10 = 10 * e10 + (*d - '0');
    if (e[1] == '-') e10 = -e10;
    return e10 + 1;
}

// `digits` significant digits of |value| and the exponent k with |value| = 0.ddd × 10^k
// (after rounding); all zeros and k = 0 for 0.
void decimal_digits(double value, int digits, std::string& out, int& k) {
    out.resize(static_cast<std::size_t>(digits));
    k = scientific_digits(value, digits, out.data());
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool all_zero_digits(std::string_view s) {
    for (char c : s)
        if (is_digit(c) && c != '0') return false;
    return true;
}

// "%.*f" of the value.
std::string_view fixed_text(NumberText& room, double value, int decimals) {
    const std::to_chars_result end = to_chars_fixed(room.begin(), room.end(), value, decimals);
    return {room.begin(), static_cast<std::size_t>(end.ptr - room.begin())};
}

// A field of `width` characters made by one of the put_ writers.
template <typename Put>
std::string field_string(int width, Put put) {
    std::string s(field_size(width), ' ');
    put(s.data());
    return s;
}

}  // namespace

char* put_i(char* out, std::int64_t value, int width, int min_digits) {
    const std::uint64_t magnitude =
        value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
    // The digits straight into the field when they are few (every count and number of the
    // files); decimal_length counts up to 15 digits.
    if (magnitude < kPowers[kMostFastDigits] && width >= 0 && min_digits <= 1) {
        const int count = decimal_length(magnitude);
        const int length = count + (value < 0 ? 1 : 0);
        if (length > width) return put_stars(out, width);
        out = put_blanks(out, static_cast<std::size_t>(width - length));
        out = put_sign(out, value < 0);
        return put_digits(out, magnitude, count);
    }
    char digits[24];
    const std::size_t count =
        static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
    const std::size_t zeros = min_digits > static_cast<int>(count) ? static_cast<std::size_t>(min_digits) - count : 0;
    const std::size_t length = (value < 0 ? 1 : 0) + zeros + count;
    if (width < 0 || length > static_cast<std::size_t>(width)) return put_stars(out, width);
    out = std::fill_n(out, static_cast<std::size_t>(width) - length, ' ');
    if (value < 0) *out++ = '-';
    out = std::fill_n(out, zeros, '0');
    return std::copy_n(digits, count, out);
}

char* put_f(char* out, double value, int width, int decimals) {
    if (!std::isfinite(value)) return put_non_finite(out, value, width);
    if (decimals < 0) decimals = 0;
    // The largest double has 309 digits before the point.
    NumberText room(static_cast<std::size_t>(decimals) + 320);
    std::string_view s = fixed_text(room, value, decimals);
    // F w.0 still writes the point: "12345."
    if (decimals == 0) {
        room.begin()[s.size()] = '.';
        s = {s.data(), s.size() + 1};
    }
    // No "-0.000": a value that rounds to zero is written without its sign.
    if (s[0] == '-' && all_zero_digits(s)) s.remove_prefix(1);
    if (static_cast<int>(s.size()) > width) {
        // Without the leading zero before the point when that makes it fit: "-.500".
        const std::size_t zero = s[0] == '-' ? 1 : 0;
        if (s.size() > zero + 1 && s[zero] == '0' && s[zero + 1] == '.') {
            if (static_cast<int>(s.size()) - 1 > width) return put_stars(out, width);
            out = std::fill_n(out, static_cast<std::size_t>(width) - (s.size() - 1), ' ');
            out = std::copy_n(s.data(), zero, out);
            return std::copy(s.begin() + static_cast<std::ptrdiff_t>(zero) + 1, s.end(), out);
        }
    }
    return put_right(out, s, width);
}

namespace {

// The field of put_e, inlined where its width and digit count are known.
[[gnu::always_inline]] inline char* put_e_field(char* out, double value, int width, int decimals) {
    if (!std::isfinite(value)) return put_non_finite(out, value, width);
    if (decimals < 1) decimals = 1;
    constexpr std::size_t kExponentLength = 4;  // "E-03", or "-100" without the letter
    const bool negative = value < 0;            // a nonzero value never rounds to zero digits
    // "0.ddd" when the field has room for the leading zero, else ".ddd".
    const std::size_t full = (negative ? 1 : 0) + 2 + static_cast<std::size_t>(decimals) + kExponentLength;
    const bool leading_zero = static_cast<int>(full) <= width;
    const std::size_t length = leading_zero ? full : full - 1;
    if (width < 0 || length > static_cast<std::size_t>(width)) return put_stars(out, width);
    char* field = out;
    out = put_blanks(out, static_cast<std::size_t>(width) - length);
    out = put_sign(out, negative);
    if (leading_zero) *out++ = '0';
    *out++ = '.';
    const int k = scientific_digits(value, decimals, out);
    out += decimals;
    const int magnitude = k < 0 ? -k : k;
    if (magnitude > 999) return put_stars(field, width);
    // "E+dd" up to 99, "+ddd" up to 999.
    if (magnitude <= 99) *out++ = 'E';
    *out++ = k < 0 ? '-' : '+';
    if (magnitude > 99) *out++ = static_cast<char>('0' + magnitude / 100);
    *out++ = static_cast<char>('0' + magnitude / 10 % 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
    return out;
}

// E13.5, the field of the result pictures and by far the most frequent one: " -0.ddddd" or
// "  0.ddddd" and "E-kk" or "E+kk" fill its 13 columns in the same places, whatever the sign.
// Exponents beyond 99, values the fast digits do not settle and non-finite values take the
// field above.
char* put_e13_5(char* out, double value) {
    constexpr int kDigits = 5;
    const double x = std::fabs(value);
    std::uint64_t digits = 0;
    int k = 0;
    if (x != 0.0) {
        const std::optional<Significand> s = std::isfinite(value) ? fast_significand(x, kDigits) : std::nullopt;
        if (!s) return put_e_field(out, value, 13, kDigits);
        digits = s->digits;
        k = s->exponent + 1;
        if (k > 99 || k < -99) return put_e_field(out, value, 13, kDigits);
    }
    std::memcpy(out, "  0.", 4);
    if (value < 0) out[1] = '-';
    put_counted_digits<kDigits>(out + 4, digits);
    const int magnitude = k < 0 ? -k : k;
    out[9] = 'E';
    out[10] = k < 0 ? '-' : '+';
    std::memcpy(out + 11, kDigitPairs + 2 * magnitude, 2);
    return out + 13;
}

}  // namespace

char* put_e(char* out, double value, int width, int decimals) {
    if (width == 13 && decimals == 5) return put_e13_5(out, value);
    return put_e_field(out, value, width, decimals);
}

std::string format_i(std::int64_t value, int width, int min_digits) {
    return field_string(width, [&](char* out) { put_i(out, value, width, min_digits); });
}

std::string format_f(double value, int width, int decimals) {
    return field_string(width, [&](char* out) { put_f(out, value, width, decimals); });
}

std::string format_e(double value, int width, int decimals) {
    return field_string(width, [&](char* out) { put_e(out, value, width, decimals); });
}

std::string format_g(double value, int width, int digits) {
    if (!std::isfinite(value)) return format_e(value, width, digits);
    if (digits < 1) digits = 1;
    std::string mantissa;
    int k = 0;
    decimal_digits(value, digits, mantissa, k);
    if (value != 0.0 && k >= 0 && k <= digits) return format_f(value, width - 4, digits - k) + "    ";
    return format_e(value, width, digits);
}

std::string pad_text(std::string_view text, std::size_t width) {
    std::string s(text.substr(0, width));
    s.resize(width, ' ');
    return s;
}

std::string_view trim_right(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

namespace {

// The columns [first, first + width) of the line, as far as the line reaches.
std::string_view fixed_field(std::string_view line, std::size_t first, std::size_t width) {
    if (first < 1 || first > line.size()) return {};
    return line.substr(first - 1, width);
}

}  // namespace

std::optional<std::int32_t> read_fixed_integer(std::string_view line, std::size_t first, std::size_t width) {
    std::string_view field = fixed_field(line, first, width);
    const std::size_t begin = field.find_first_not_of(' ');
    if (begin == std::string_view::npos) return 0;
    field = field.substr(begin, field.find_last_not_of(' ') + 1 - begin);
    if (field[0] == '+') {
        field.remove_prefix(1);
        if (!field.empty() && field[0] == '-') return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

std::string read_fixed_text(std::string_view line, std::size_t first, std::size_t width) {
    return pad_text(fixed_field(line, first, width), width);
}

std::string format_free(float value) {
    const double v = value;
    if (v == 0.0) return "0.0";
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    char mantissa[7];
    const int k = scientific_digits(v, 7, mantissa);
    NumberText room(64);
    // Seven significant digits in fixed point: "1.350000", "0.1000000", "123456.0".
    if (k >= 0 && k <= 6) return std::string(fixed_text(room, v, 7 - k));
    if (k == 7) return std::string(fixed_text(room, v, 0)) + '.';
    char field[16];
    put_e(field, v, 16, 7);
    const std::string_view e(field, sizeof field);
    return std::string(trim_right(e.substr(e.find_first_not_of(' '))));
}

}  // namespace common
