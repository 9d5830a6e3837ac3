#pragma once
// Skyline systems of the solver's tests: a dense symmetric matrix in skyline storage, a dense
// L.D.L^T reference and random banded positive definite matrices. The solver's tests
// (tests/calc/solver) and the analysis's solution entry points (tests/calc/analysis) share them.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "calc/solver/entry.h"

namespace calc::solver::testing {

using Dense = std::vector<std::vector<double>>;

// Skyline arrays for a dense symmetric matrix whose profile is given by the column heights.
struct SkylineSystem {
    std::vector<std::int32_t> mht;
    std::vector<std::int32_t> maxa;
    std::vector<double> values;
    std::int32_t neq = 0;
    std::int32_t nwk = 0;
};

inline SkylineSystem skyline_from_dense(const Dense& k) {
    SkylineSystem s;
    s.neq = static_cast<std::int32_t>(k.size());
    s.mht.assign(k.size(), 0);
    for (std::size_t j = 0; j < k.size(); ++j) {
        for (std::size_t i = 0; i < j; ++i) {
            if (k[i][j] != 0.0) {
                s.mht[j] = static_cast<std::int32_t>(j - i);
                break;
            }
        }
    }
    s.maxa.assign(k.size() + 1, 0);
    s.nwk = sky_addresses(s.maxa, s.mht).nwk;
    s.values.assign(static_cast<std::size_t>(s.nwk), 0.0);
    for (std::size_t j = 0; j < k.size(); ++j) {
        const std::int32_t height = s.maxa[j + 1] - s.maxa[j] - 1;
        for (std::int32_t h = 0; h <= height; ++h) {
            s.values[static_cast<std::size_t>(s.maxa[j] - 1 + h)] = k[j - static_cast<std::size_t>(h)][j];
        }
    }
    return s;
}

// Reference: dense L.D.L^T without pivoting.
inline std::vector<double> dense_ldlt_solve(Dense a, std::vector<double> b) {
    const std::size_t n = a.size();
    for (std::size_t j = 0; j < n; ++j) {
        for (std::size_t k = 0; k < j; ++k) a[j][j] -= a[j][k] * a[j][k] * a[k][k];
        for (std::size_t i = j + 1; i < n; ++i) {
            double s = a[i][j];
            for (std::size_t k = 0; k < j; ++k) s -= a[i][k] * a[j][k] * a[k][k];
            a[i][j] = s / a[j][j];
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t k = 0; k < i; ++k) b[i] -= a[i][k] * b[k];
    for (std::size_t i = 0; i < n; ++i) b[i] /= a[i][i];
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t k = i + 1; k < n; ++k) b[i] -= a[k][i] * b[k];
    return b;
}

inline Dense random_spd_band(std::size_t n, std::size_t half_band, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    Dense k(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < std::min(n, i + half_band + 1); ++j) {
            // Leave some couplings out so that the columns get ragged heights.
            if (u(rng) > 0.6) continue;
            k[i][j] = k[j][i] = u(rng);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        double row = 0.0;
        for (std::size_t j = 0; j < n; ++j) row += std::abs(k[i][j]);
        k[i][i] = row + 0.5 + std::abs(u(rng));  // diagonally dominant: SPD
    }
    return k;
}

}  // namespace calc::solver::testing
