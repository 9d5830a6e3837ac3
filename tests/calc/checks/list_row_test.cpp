/*
 * Checks that ListRow's fixed, integer and text fields give exactly the bytes snprintf writes for
 * "%*.*f", "%*lld" and "%*s" over edge values and many widths and decimals. It also checks that a
 * whole detail-list row, built field by field after a clear, equals the row one printf format
 * writes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "calc/checks/print_list.h"

namespace {

using calc::checks::ListRow;

// Width and decimals go before the value, matching the two stars of the format in that order. The
// widest case, the largest double with five decimals, is about 315 bytes and fits the 512-byte
// buffer. A zero or negative snprintf result gives the empty string.
std::string printf_text(const char* format, double value, int width, int decimals) {
    char text[512];
    const int size = std::snprintf(text, sizeof text, format, width, decimals, value);
    return size > 0 ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// The fields of a row against snprintf's own bytes for the same field.
TEST(ListRow, FixedFieldsGivePrintfsBytes) {
    // The values cover signed zeros, rounding ties, carries into a new digit, fields wider than
    // the width, the extremes and subnormals of double, infinities and NaNs of both signs.
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -1.0,
                             0.004,
                             -0.004,  // "-0.00": the sign of a value rounded to zero stays
                             0.005,
                             0.015,  // ties of the decimal text are decided on the binary value
                             0.125,
                             -0.125,
                             2.675,
                             9.995,
                             -9.995,
                             99.995,  // the carry widens the field
                             999.999,
                             -999.995,
                             12345.678,  // wider than %7.2f: printf widens the row
                             -1234567.891,
                             1e15 + 0.3,
                             1e22,
                             -1e23,
                             1.7976931348623157e308,
                             4.9e-324,
                             2.2250738585072014e-308,
                             1e-5,
                             0.1,
                             123.456,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::quiet_NaN()};
    // Widths 0 and 1 are narrower than every output, so these cases test that the field grows to
    // the minimal printf text instead of truncating.
    const int widths[] = {0, 1, 3, 7, 8, 9, 12};
    const int decimals[] = {0, 1, 2, 5};
    for (double v : values)
        for (int w : widths)
            for (int d : decimals) {
                ListRow row;
                row.fixed(v, w, d);
                // On failure the message names the value and the format, for example "%7.2f".
                EXPECT_EQ(std::string(row.view()), printf_text("%*.*f", v, w, d)) << v << " %" << w << "." << d << "f";
            }
}

TEST(ListRow, IntegerAndTextFieldsGivePrintfsBytes) {
    // The list runs from small values across digit-count boundaries to the 32-bit limits, with and
    // without a sign.
    const long long values[] = {0, 7, -7, 99, 100, -100, 999, 1000, -99999, 2147483647, -2147483647 - 1};
    for (long long v : values)
        for (int w : {0, 1, 3, 5, 12}) {
            ListRow row;
            row.integer(v, w);
            char text[64];
            std::snprintf(text, sizeof text, "%*lld", w, v);
            EXPECT_EQ(std::string(row.view()), text) << v << " width " << w;
        }
    // The texts include the empty string and a label longer than every width, which printf prints
    // whole.
    for (const char* s : {"", "EX", "EX  1", "Total", "longer label"})
        for (int w : {0, 3, 5}) {
            ListRow row;
            row.text(s, w);
            char text[64];
            std::snprintf(text, sizeof text, "%*s", w, s);
            EXPECT_EQ(std::string(row.view()), text) << s << " width " << w;
        }
}

// A whole row of the detail list as its printf format wrote it, and the row's reuse after clear.
TEST(ListRow, RowOfALoadCaseIsThePrintfRow) {
    // The seven values test rounding to "-0.00", a decimal tie, a value too wide for its %9.2f
    // field, and 1e9 overflowing width 8.
    const double v[7] = {-0.004, 12.345, 9.995, -123456.7, 0.0, -0.0, 1e9};
    char expected[256];
    std::snprintf(expected, sizeof expected, " %3d %s %7.2f %7.2f %7.2f %9.2f %8.2f %8.2f %8.2f\n", 1234, "G", v[0],
                  v[1], v[2], v[3], v[4], v[5], v[6]);
    ListRow row;
    // Writing "stale" and then clearing shows that clear empties the row, so a reused row starts
    // with no leftover bytes.
    row.text("stale");
    row.clear();
    // 1234 is wider than width 3, so the field widens just as %3d does.
    row.text(" ").integer(1234, 3).text(" ").text("G");
    const int widths[7] = {7, 7, 7, 9, 8, 8, 8};
    for (int i = 0; i < 7; ++i) row.text(" ").fixed(v[i], widths[i], 2);
    row.text("\n");
    EXPECT_EQ(std::string(row.view()), expected);
}

}  // namespace
