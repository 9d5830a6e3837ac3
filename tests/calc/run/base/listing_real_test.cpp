// The reals of the listing's trace lines come out as the stream itself writes them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "calc/run/base/listing.h"

namespace {

// The reference string is the stream's default conversion, which uses six significant digits and
// picks between fixed and exponent form.
std::string streamed(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// The same value is sent through the listing_real wrapper, so only the wrapper can make the two
// strings differ.
std::string through_listing_real(double v) {
    std::ostringstream out;
    out << calc::run::base::listing_real(v);
    return out.str();
}

TEST(ListingReal, WritesTheCharactersOfTheStreamsOwnConversion) {
    // These are edge cases. 999999.4 prints as 999999, while 999999.5 rounds up to 1e+06.
    // 0.00009999995 rounds to 0.0001, while 0.000099999949 stays 9.99999e-05. Signed zeros, both
    // infinities, both NaN signs, the smallest denormal and the largest double are included too.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  0.1,
                                  1.0 / 3.0,
                                  123456.0,
                                  1234567.0,
                                  999999.4,
                                  999999.5,
                                  9999995.0,
                                  0.0001,
                                  0.00009999995,
                                  0.000099999949,
                                  1e-5,
                                  1e100,
                                  -2.5e-300,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  -std::numeric_limits<double>::quiet_NaN(),
                                  static_cast<double>(0.1f),
                                  static_cast<double>(8.81599f)};
    // Every power of ten with its neighbours, where the digits round over and the form turns.
    for (int e = -310; e <= 310; ++e) {
        // An exponent range of ±310 runs past the double range: below about 1e-308 the values are
        // denormal or zero, and above about 1.8e308 pow gives infinity.
        const double p = std::pow(10.0, e);
        values.insert(values.end(),
                      {p, std::nextafter(p, 0.0), std::nextafter(p, std::numeric_limits<double>::infinity()), 0.5 * p,
                       9.999995 * p});
    }
    // Random bit patterns and random magnitudes of the sizes the trace lines carry.
    std::mt19937_64 rng(58);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = rng();
        double v = 0.0;
        // Raw 64-bit patterns cover every class of double, including NaN payloads and denormals.
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
        // i % 24 - 12 cycles the magnitude from 1e-12 up to 1e11.
        values.push_back(unit(rng) * std::pow(10.0, (i % 24) - 12));
    }
    // On a mismatch the value is shown in hexfloat, so its exact bits are visible.
    for (const double v : values) EXPECT_EQ(through_listing_real(v), streamed(v)) << std::hexfloat << v;
}

TEST(ListingReal, AStreamOfAnotherFormatKeepsItsOwn) {
    const double v = 12.345678912;
    // The same setting is applied to both streams. Each stream writes the value twice, which
    // checks one-shot state such as setw: it is consumed by the first output only.
    const auto both = [&](auto set) {
        std::ostringstream a, b;
        set(a);
        set(b);
        a << v << ' ' << v;
        b << calc::run::base::listing_real(v) << ' ' << calc::run::base::listing_real(v);
        return std::pair{a.str(), b.str()};
    };
    // The formats are fixed, precision 10, uppercase scientific, width 12 and showpos. In each of
    // them listing_real must match what the stream itself writes.
    for (const auto& [expected, written] :
         {both([](std::ostream& o) { o << std::fixed; }), both([](std::ostream& o) { o << std::setprecision(10); }),
          both([](std::ostream& o) { o << std::scientific << std::uppercase; }),
          both([](std::ostream& o) { o << std::setw(12); }), both([](std::ostream& o) { o << std::showpos; })})
        EXPECT_EQ(written, expected);
}

}  // namespace
