// The factorisation of the skyline gives the same factor to the bit over a table of systems:
// the frames of the benchmarks in their incoming and their reverse Cuthill-McKee numbering,
// their buckling matrices, and ragged random band systems with empty columns, small pivots and a
// failing pivot. The pinned values are 64-bit hashes of every stored value of the factor and of
// the outcome (failed equation and pivot, small pivots). How they were checked: they are the
// hashes that the column-by-column factorisation of main 3c65372 gives on the same systems
// (computed with that code before the columns were reduced two at a time); the factor itself is
// checked against a dense L.D.L^T in tests/calc/solver/skyline_test.cpp.

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bench/frame_models.h"
#include "calc/analysis/skyline.h"
#include "tests/calc/analysis/numbered_frames.h"

namespace {

std::uint64_t fnv(std::uint64_t h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ULL;
    return h;
}

struct Outcome {
    std::uint64_t hash = 0;
    std::int32_t failed_equation = 0;
    std::size_t small_pivots = 0;
};

Outcome factor_outcome(std::vector<double> k, const std::vector<std::int32_t>& maxa, std::int32_t neq) {
    const calc::solver::SkylineFactorisation f = calc::solver::factor_skyline(k, maxa, neq);
    std::uint64_t h = 14695981039346656037ULL;
    h = fnv(h, k.data(), k.size() * sizeof(double));
    h = fnv(h, &f.failed_equation, sizeof f.failed_equation);
    h = fnv(h, &f.failed_pivot, sizeof f.failed_pivot);
    for (const calc::solver::SmallPivot& s : f.small_pivots) {
        h = fnv(h, &s.equation, sizeof s.equation);
        h = fnv(h, &s.pivot, sizeof s.pivot);
    }
    return {h, f.failed_equation, f.small_pivots.size()};
}

// A band system of n equations with ragged columns (heights up to `band`, some couplings left
// out), every `empty`-th equation suppressed (row and column zero), equation `weak` nearly a
// mechanism (its diagonal reduced to leave a pivot of round-off) and equation `fail` singular.
struct Ragged {
    std::int32_t n, band, empty, weak, fail;
    unsigned seed;
};

struct System {
    std::vector<std::int32_t> maxa;
    std::vector<double> k;
    std::int32_t neq = 0;
};

System ragged_system(const Ragged& r) {
    std::mt19937 rng(r.seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::uniform_int_distribution<std::int32_t> height(0, r.band);
    std::vector<std::int32_t> mht(static_cast<std::size_t>(r.n));
    for (std::int32_t j = 1; j < r.n; ++j) mht[static_cast<std::size_t>(j)] = std::min(j, height(rng));
    System s;
    s.neq = r.n;
    s.maxa.assign(static_cast<std::size_t>(r.n) + 1, 0);
    const std::int32_t nwk = calc::solver::sky_addresses(s.maxa, mht).nwk;
    s.k.assign(static_cast<std::size_t>(nwk), 0.0);
    const auto suppressed = [&](std::int32_t eq) { return r.empty > 0 && (eq + 1) % r.empty == 0; };
    for (std::int32_t j = 0; j < r.n; ++j) {
        const std::int32_t top = s.maxa[static_cast<std::size_t>(j)] - 1;
        const std::int32_t h = s.maxa[static_cast<std::size_t>(j) + 1] - s.maxa[static_cast<std::size_t>(j)] - 1;
        double row = 0.0;
        for (std::int32_t i = 1; i <= h; ++i) {
            const double v = (u(rng) > 0.5 || suppressed(j) || suppressed(j - i)) ? 0.0 : 0.3 * u(rng);
            s.k[static_cast<std::size_t>(top + i)] = v;
            row += std::abs(v);
        }
        s.k[static_cast<std::size_t>(top)] = suppressed(j) ? 0.0 : 2.0 * r.band + row + u(rng);
    }
    const auto couple = [&](std::int32_t eq) {
        // Equation eq (1-based) the negative of its upper neighbour: the pivot left is that of
        // the diagonal offset below, here a share of round-off or nothing.
        return eq >= 2 && eq <= r.n;
    };
    for (const auto& [eq, offset] : {std::pair{r.weak, 1e-13}, std::pair{r.fail, 0.0}}) {
        if (!couple(eq)) continue;
        const std::int32_t j = eq - 1;
        const std::int32_t top = s.maxa[static_cast<std::size_t>(j)] - 1;
        const std::int32_t h = s.maxa[static_cast<std::size_t>(j) + 1] - s.maxa[static_cast<std::size_t>(j)] - 1;
        const std::int32_t above = s.maxa[static_cast<std::size_t>(j) - 1] - 1;
        const std::int32_t ha = s.maxa[static_cast<std::size_t>(j)] - s.maxa[static_cast<std::size_t>(j) - 1] - 1;
        // Column eq := the column of eq - 1 moved down one row, mirrored: K[eq][eq] = K[eq-1][eq-1].
        for (std::int32_t i = 1; i <= h; ++i) s.k[static_cast<std::size_t>(top + i)] = 0.0;
        if (h >= 1) s.k[static_cast<std::size_t>(top + 1)] = -s.k[static_cast<std::size_t>(above)];
        for (std::int32_t i = 1; i <= std::min(ha, h - 1); ++i)
            s.k[static_cast<std::size_t>(top + 1 + i)] = -s.k[static_cast<std::size_t>(above + i)];
        s.k[static_cast<std::size_t>(top)] = s.k[static_cast<std::size_t>(above)] * (1.0 + offset);
    }
    return s;
}

TEST(SkylineFactor, TheSameFactorToTheBitOverATableOfSystems) {
    struct Case {
        std::string name;
        System system;
    };
    std::vector<Case> cases;
    for (const calc::analysis::testing::NumberedFrame& frame : calc::analysis::testing::numbered_frames(
             {bench::FrameGrid{3, 2}, bench::FrameGrid{30, 24}, bench::FrameGrid{12, 40}})) {
        const bench::SkylineSystem s = bench::assemble_skyline(frame.model, frame.numbering);
        cases.push_back({"frame " + frame.name, {s.maxa, s.k, s.neq}});
        // K - 40 B of 1000 kN in every column: beyond the first buckling load, a pivot fails
        // part way (and the column beside it is given back as it was).
        const bench::BucklingSystem b = bench::assemble_buckling(frame.model, frame.numbering, 1000.0);
        std::vector<double> shifted = b.stiffness.k;
        for (std::size_t i = 0; i < shifted.size(); ++i) shifted[i] -= 40.0 * b.b[i];
        cases.push_back({"buckling " + frame.name, {b.stiffness.maxa, shifted, b.stiffness.neq}});
    }
    const Ragged ragged[] = {
        {1, 0, 0, 0, 0, 1},    {2, 1, 0, 0, 0, 2},       {7, 6, 0, 0, 0, 3},       {64, 3, 5, 0, 0, 4},
        {300, 9, 7, 50, 0, 5}, {300, 40, 11, 0, 0, 6},   {400, 130, 13, 77, 0, 7}, {400, 130, 0, 0, 211, 8},
        {500, 70, 2, 0, 0, 9}, {257, 256, 0, 31, 0, 10}, {200, 33, 3, 0, 120, 11}, {120, 17, 0, 60, 61, 12},
    };
    for (const Ragged& r : ragged)
        cases.push_back(
            {"ragged " + std::to_string(r.n) + " band " + std::to_string(r.band) + " seed " + std::to_string(r.seed),
             ragged_system(r)});
    struct Pinned {
        const char* name;
        std::uint64_t hash;
        std::int32_t failed_equation;
        std::size_t small_pivots;
    };
    const Pinned pinned[] = {
        {"frame 3x2 incoming", 0x2566fca15447fa3fULL, 0, 0},
        {"buckling 3x2 incoming", 0x1868cdd8642c5096ULL, 29, 0},
        {"frame 3x2 rcm", 0xe15273ee53a2cdf8ULL, 0, 0},
        {"buckling 3x2 rcm", 0x7a4d67a3e6dfd930ULL, 28, 0},
        {"frame 30x24 incoming", 0x3f5854370842cac2ULL, 0, 0},
        {"buckling 30x24 incoming", 0x264b47282cc26201ULL, 223, 0},
        {"frame 30x24 rcm", 0xc6668441638343eaULL, 0, 0},
        {"buckling 30x24 rcm", 0xcd2b1061be34d884ULL, 262, 0},
        {"frame 12x40 incoming", 0x95ac262538698c09ULL, 0, 0},
        {"buckling 12x40 incoming", 0x609d57e1a7c55d8aULL, 103, 0},
        {"frame 12x40 rcm", 0xbc600a5969bf0b24ULL, 0, 0},
        {"buckling 12x40 rcm", 0xfb68775d46bfe014ULL, 262, 0},
        {"ragged 1 band 0 seed 1", 0xd99d677a2a04338eULL, 0, 0},
        {"ragged 2 band 1 seed 2", 0x5ea14cdc30de7007ULL, 0, 0},
        {"ragged 7 band 6 seed 3", 0x5307bf6a8ba8e3eeULL, 0, 0},
        {"ragged 64 band 3 seed 4", 0x6a3c40eb03f1136cULL, 0, 0},
        {"ragged 300 band 9 seed 5", 0xb88215cdd7288b56ULL, 0, 0},
        {"ragged 300 band 40 seed 6", 0x67eb5339ed9dcd5bULL, 0, 0},
        {"ragged 400 band 130 seed 7", 0x50ffc10ed3e40314ULL, 77, 0},
        {"ragged 400 band 130 seed 8", 0x72201b31fd2320adULL, 211, 0},
        {"ragged 500 band 70 seed 9", 0x0ae2cee905f41b12ULL, 0, 0},
        {"ragged 257 band 256 seed 10", 0x9ca908eab278ea00ULL, 32, 1},
        {"ragged 200 band 33 seed 11", 0xa4cdf6e587920832ULL, 120, 0},
        {"ragged 120 band 17 seed 12", 0x0fedd689989388d3ULL, 61, 1},
    };
    ASSERT_EQ(cases.size(), std::size(pinned));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const Outcome o = factor_outcome(c.system.k, c.system.maxa, c.system.neq);
        EXPECT_EQ(c.name, pinned[i].name);
        EXPECT_EQ(o.hash, pinned[i].hash) << c.name;
        EXPECT_EQ(o.failed_equation, pinned[i].failed_equation) << c.name;
        EXPECT_EQ(o.small_pivots, pinned[i].small_pivots) << c.name;
    }
}

}  // namespace
