#pragma once
// Comparison of a written kernel input with the one it must be: line by line, token by token,
// numbers within a relative tolerance (the file writes 4-byte reals rounded to seven digits),
// texts in apostrophes exactly.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace kernelinput {

// Tokens of a line: blank-separated values; a text in apostrophes is one token with them.
inline std::vector<std::string> tokens(const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::size_t j = i;
        if (line[i] == '\'') {
            j = line.find('\'', i + 1);
            j = j == std::string::npos ? line.size() : j + 1;
        } else {
            while (j < line.size() && line[j] != ' ' && line[j] != '\r') ++j;
        }
        out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

inline bool number(const std::string& token, double& value) {
    if (token.empty()) return false;
    char* end = nullptr;
    value = std::strtod(token.c_str(), &end);
    return end == token.c_str() + token.size();
}

// Equal when both are the same text, or both numbers that differ by at most `tolerance`
// relative to the larger magnitude (absolute below 1).
inline bool same_token(const std::string& a, const std::string& b, double tolerance) {
    if (a == b) return true;
    double x = 0, y = 0;
    if (!number(a, x) || !number(b, y)) return false;
    const double scale = std::max({1.0, std::fabs(x), std::fabs(y)});
    return std::fabs(x - y) <= tolerance * scale;
}

// Compares the written file with the expected one; lines of the fixed-column chapter ALLG and
// the key lines are compared character by character.
inline void expect_same_kernel_input(const std::string& written, const std::string& expected, double tolerance = 2e-6) {
    const std::vector<std::string> got = lines(written);
    const std::vector<std::string> want = lines(expected);
    ASSERT_EQ(got.size(), want.size()) << "number of lines";
    bool fixed = false;
    for (std::size_t n = 0; n < want.size(); ++n) {
        const std::string& line = want[n];
        if (!line.empty() && line[0] != ' ') fixed = line == "ALLG" || line == "XLFM";
        if (fixed || line.empty() || line[0] != ' ') {
            EXPECT_EQ(got[n], line) << "line " << n + 1;
            continue;
        }
        const std::vector<std::string> a = tokens(got[n]);
        const std::vector<std::string> b = tokens(line);
        ASSERT_EQ(a.size(), b.size()) << "line " << n + 1 << ": " << got[n] << "\nexpected: " << line;
        for (std::size_t k = 0; k < b.size(); ++k) {
            EXPECT_TRUE(same_token(a[k], b[k], tolerance))
                << "line " << n + 1 << " value " << k + 1 << ": " << a[k] << " expected " << b[k];
        }
    }
}

}  // namespace kernelinput
