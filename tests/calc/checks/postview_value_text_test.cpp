#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "calc/checks/postview_rows.h"

namespace {

using calc::checks::put_scientific_5;

std::string printf_text(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.5e", v);
    return text;
}

// put_scientific_5 gives printf's bytes or leaves the value to the general writer (nullptr),
// never other bytes. `decided` counts the values it wrote itself.
void expect_printf_bytes(double v, int& decided) {
    char text[16];
    const char* end = put_scientific_5(text, v);
    if (!end) return;
    ++decided;
    EXPECT_EQ(std::string(static_cast<const char*>(text), end), printf_text(v)) << std::hexfloat << v;
}

TEST(PostviewValueText, TableOfEdgeValuesGivesPrintfsBytes) {
    const double values[] = {1.0,
                             -1.0,
                             0.1,
                             -0.1,
                             123456.5,
                             1234565.0,  // ties on digits
                             1.000005,
                             1.0000050000000001,
                             9.999995,
                             -9.999995,
                             9.9999949,
                             99999.95,
                             999999.5,
                             0.0000999995,
                             1e-5,
                             1e-16,
                             1.0000001e-16,
                             9.99999e16,
                             1e16,
                             -1e16,
                             2.5,
                             0.125,
                             6.103515625e-05,
                             3.0517578125e-05,
                             1e15 + 1,
                             123.456,
                             -987654.321,
                             4.35e-3,
                             1.7976931348623157e308,
                             4.9e-324,
                             2.2250738585072014e-308};
    int decided = 0;
    for (double v : values) expect_printf_bytes(v, decided);
    EXPECT_GE(decided, 20);  // the ties and the values beyond the range go to the general writer
    // Zeros, infinities, NaN and magnitudes outside the exact powers go to the general writer.
    for (double v : {0.0, -0.0, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN(), 1e17, 1e300, 1e-17, 4.9e-324}) {
        char text[16];
        EXPECT_EQ(put_scientific_5(text, v), nullptr) << v;
    }
}

// Values of every kind a check writes: random bit patterns over the whole range, decimal
// fractions of a few digits, values at and beside every power of ten, and the halves between
// six-digit neighbours (ties and their nearest doubles).
TEST(PostviewValueText, ManyValuesGivePrintfsBytes) {
    std::mt19937_64 random(58);
    int decided = 0;
    for (int i = 0; i < 200000; ++i) {
        const double v = std::bit_cast<double>(random());
        if (std::isfinite(v)) expect_printf_bytes(v, decided);
    }
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-18, 18);
    for (int i = 0; i < 200000; ++i) expect_printf_bytes(unit(random) * std::pow(10.0, exponent(random)), decided);
    for (int i = 0; i < 100000; ++i) {
        const auto cents = static_cast<std::int64_t>(random() % 2000000001) - 1000000000;
        expect_printf_bytes(static_cast<double>(cents) / 100.0, decided);
    }
    for (int e = -17; e <= 17; ++e) {
        const double p = std::pow(10.0, e);
        for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 2 * p), -p}) expect_printf_bytes(v, decided);
        for (int k = 100000; k < 1000000; k += 997) {
            const double tie = (k + 0.5) * std::pow(10.0, e - 5);
            for (double v : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 2 * tie)})
                expect_printf_bytes(v, decided);
        }
    }
    EXPECT_GT(decided, 300000);
}

}  // namespace
