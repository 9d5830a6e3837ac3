// The solutions and products of the skyline and the subspace iteration of the buckling sets give
// the same numbers to the bit over a table of systems: the frames of the benchmarks in their
// incoming and reverse Cuthill-McKee numbering with their buckling matrices, ragged systems whose
// columns begin in every order, and a random band system. The pinned values are 64-bit hashes of
// every value written (the solved and multiplied vectors; the whole work space of the
// eigenproblem with its iteration count). How they were checked: they are the hashes that the
// solver of main 905e6e4 gives on the same systems (one vector and one column at a time),
// computed with that code before the vectors and columns were taken several at a time; the
// values themselves are checked against dense solutions in skyline_test.cpp and against closed
// forms in subspace_iteration_test.cpp. The kernels that take several vectors at once are held to
// the one-vector kernels, vector by vector, to the bit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "bench/frame_models.h"
#include "calc/analysis/skyline.h"
#include "calc/analysis/subspace_iteration.h"
#include "calc/solver/entry.h"
#include "tests/calc/analysis/numbered_frames.h"

namespace {

using calc::solver::factor_skyline;

std::uint64_t bits_hash(std::uint64_t h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ULL;
    return h;
}

constexpr std::uint64_t kHashStart = 14695981039346656037ULL;

std::uint64_t vector_hash(const std::vector<double>& v) {
    return bits_hash(kHashStart, v.data(), v.size() * sizeof(double));
}

// Right-hand sides of mixed magnitudes and signs, a zero among them, so that the sums see
// cancellation and -0.
std::vector<double> mixed_vector(std::int32_t neq, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<double> v(static_cast<std::size_t>(neq));
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = i % 7 == 3 ? 0.0 : u(rng) * std::pow(10.0, (i % 5) - 2.0);
    return v;
}

// A symmetric system of n equations whose columns have random heights up to `band`, diagonally
// dominant.
bench::SkylineSystem ragged_band(std::int32_t n, std::int32_t band, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<std::int32_t> height(0, band);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<std::int32_t> mht(static_cast<std::size_t>(n));
    for (std::int32_t j = 1; j < n; ++j) mht[static_cast<std::size_t>(j)] = std::min(j, height(rng));
    bench::SkylineSystem s;
    s.neq = n;
    s.maxa.assign(static_cast<std::size_t>(n) + 1, 0);
    s.nwk = calc::solver::sky_addresses(s.maxa, mht).nwk;
    s.k.assign(static_cast<std::size_t>(s.nwk), 0.0);
    std::vector<double> row_sum(static_cast<std::size_t>(n), 0.0);
    for (std::int32_t j = 0; j < n; ++j) {
        const std::int32_t first = s.maxa[static_cast<std::size_t>(j)] - 1;
        const std::int32_t h = s.maxa[static_cast<std::size_t>(j) + 1] - s.maxa[static_cast<std::size_t>(j)] - 1;
        for (std::int32_t i = 1; i <= h; ++i) {
            const double v = u(rng);
            s.k[static_cast<std::size_t>(first + i)] = v;
            row_sum[static_cast<std::size_t>(j)] += std::abs(v);
            row_sum[static_cast<std::size_t>(j - i)] += std::abs(v);
        }
    }
    for (std::int32_t j = 0; j < n; ++j)
        s.k[static_cast<std::size_t>(s.maxa[static_cast<std::size_t>(j)] - 1)] =
            row_sum[static_cast<std::size_t>(j)] + 1.0;
    s.fest.assign(static_cast<std::size_t>(n), 0.0);
    return s;
}

struct BitsCase {
    std::string name;
    bench::BucklingSystem system;
};

std::vector<BitsCase> bits_cases() {
    std::vector<BitsCase> cases;
    for (const calc::analysis::testing::NumberedFrame& frame : calc::analysis::testing::numbered_frames(
             {bench::FrameGrid{3, 2}, bench::FrameGrid{7, 16}, bench::FrameGrid{30, 24}}))
        cases.push_back({"frame " + frame.name, bench::assemble_buckling(frame.model, frame.numbering, 500.0)});
    // Ragged profiles: columns of random heights from 0 up, so that neighbouring columns begin
    // in every order; diagonally dominant, B the same with a larger diagonal.
    for (const auto& [n, band, seed] : {std::tuple{301, 17, 21u}, std::tuple{257, 90, 22u}, std::tuple{64, 5, 23u}}) {
        bench::BucklingSystem ragged;
        ragged.stiffness = ragged_band(n, band, seed);
        ragged.b = ragged.stiffness.k;
        for (std::size_t i = 0; i + 1 < ragged.stiffness.maxa.size(); ++i)
            ragged.b[static_cast<std::size_t>(ragged.stiffness.maxa[i] - 1)] *= 1.25;
        cases.push_back({"ragged " + std::to_string(n) + " / " + std::to_string(band), ragged});
    }
    // A band system as its own B (a positive definite pair with eigenvalues 1).
    bench::BucklingSystem band;
    band.stiffness = bench::band_system(600, 25, 3);
    band.b = band.stiffness.k;
    for (std::size_t i = 0; i + 1 < band.stiffness.maxa.size(); ++i)
        band.b[static_cast<std::size_t>(band.stiffness.maxa[i] - 1)] *= 1.5;
    cases.push_back({"band 600 / 25", band});
    return cases;
}

struct PinnedSolution {
    const char* name;
    std::uint64_t solution;  // K^-1 of three right-hand sides, one after the other
    std::uint64_t product;   // B times the same three, added to a vector of ones
};

TEST(SkylineSolutionBits, SolutionsAndProductsAreTheSameToTheBit) {
    const PinnedSolution pinned[] = {
        {"frame 3x2 incoming", 0xc6ac1fb73b776e79ULL, 0x4a46fa2ac2bbd830ULL},
        {"frame 3x2 rcm", 0xf8903eba5b0a9ac8ULL, 0x969a29bb162ffe99ULL},
        {"frame 7x16 incoming", 0x34a895d19553fad2ULL, 0x7609a4d03f3165b5ULL},
        {"frame 7x16 rcm", 0xf9a8bd2d237c1a1dULL, 0x0f556ae65d0e5a8dULL},
        {"frame 30x24 incoming", 0x1facc32f60ae9100ULL, 0x8407131c611ac59eULL},
        {"frame 30x24 rcm", 0xc805b7587fe74ef1ULL, 0x1a66eafcaa859ee8ULL},
        {"ragged 301 / 17", 0xb86863b35e79c453ULL, 0x7fe47892ec3d2424ULL},
        {"ragged 257 / 90", 0xa2f98a288ccfd6d3ULL, 0x02761b392c4148ffULL},
        {"ragged 64 / 5", 0x15360539041657f2ULL, 0x366806d8b9099b72ULL},
        {"band 600 / 25", 0x0a9c170632dc588aULL, 0x770951c7f59faf2dULL},
    };
    const std::vector<BitsCase> cases = bits_cases();
    ASSERT_EQ(cases.size(), std::size(pinned));
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const bench::SkylineSystem& s = cases[c].system.stiffness;
        std::vector<double> factors = s.k;
        ASSERT_EQ(factor_skyline(factors, s.maxa, s.neq).failed_equation, 0) << cases[c].name;
        std::vector<double> solutions, products;
        for (unsigned seed : {1u, 2u, 3u}) {
            std::vector<double> x = mixed_vector(s.neq, seed);
            std::vector<double> y(x.size(), 1.0);
            calc::solver::sky_multiply(cases[c].system.b, x, y, s.maxa, s.neq, s.nwk);
            calc::solver::sky_reduce(factors, s.maxa, x, s.neq);
            calc::solver::sky_back_substitute(factors, s.maxa, x, s.neq);
            solutions.insert(solutions.end(), x.begin(), x.end());
            products.insert(products.end(), y.begin(), y.end());
        }
        EXPECT_EQ(cases[c].name, pinned[c].name);
        EXPECT_EQ(vector_hash(solutions), pinned[c].solution) << cases[c].name;
        EXPECT_EQ(vector_hash(products), pinned[c].product) << cases[c].name;
    }
}

struct PinnedEigen {
    const char* name;
    std::int32_t p, q;
    std::uint64_t work_space;
    std::int32_t iterations;
};

TEST(SkylineSolutionBits, SubspaceIterationLeavesTheSameWorkSpaceToTheBit) {
    const std::vector<BitsCase> cases = bits_cases();
    const PinnedEigen pinned[] = {
        {"frame 3x2 incoming", 1, 2, 0xd22ef456e5867b3cULL, 10},
        {"frame 3x2 incoming", 3, 6, 0x879fa2a78948501dULL, 11},
        {"frame 3x2 rcm", 1, 2, 0x93865787f05350a7ULL, 10},
        {"frame 3x2 rcm", 3, 6, 0xa141109fdd7c9c55ULL, 11},
        {"frame 7x16 incoming", 1, 2, 0x6c25b533280a4bb9ULL, 11},
        {"frame 7x16 incoming", 3, 6, 0x8a7fb875c5fabdbbULL, 11},
        {"frame 7x16 rcm", 1, 2, 0x445dace613746a58ULL, 11},
        {"frame 7x16 rcm", 3, 6, 0x95a1ea1be21e567eULL, 11},
        {"frame 30x24 incoming", 1, 2, 0xa430471758bc2532ULL, 11},
        {"frame 30x24 incoming", 3, 6, 0x4fbacedf3ebaaa24ULL, 11},
        {"frame 30x24 rcm", 1, 2, 0xa57034ee5eb6ccadULL, 11},
        {"frame 30x24 rcm", 3, 6, 0xa35bd9b3f8ee5e2fULL, 11},
        {"ragged 301 / 17", 1, 2, 0xa5c9e1971b9fee46ULL, 11},
        {"ragged 301 / 17", 3, 6, 0x86bf4e60837ea058ULL, 11},
        {"ragged 257 / 90", 1, 2, 0x878cc7402a38bec8ULL, 11},
        {"ragged 257 / 90", 3, 6, 0xd827165b18084fb9ULL, 11},
        {"ragged 64 / 5", 1, 2, 0xf6f3989d71edd7ddULL, 11},
        {"ragged 64 / 5", 3, 6, 0x00a7ece8f8177437ULL, 11},
        {"band 600 / 25", 1, 2, 0xf49d5cd9e1ece7daULL, 11},
        {"band 600 / 25", 3, 6, 0xb51c9c60ce7b7183ULL, 11},
    };
    ASSERT_EQ(2 * cases.size(), std::size(pinned));
    for (std::size_t i = 0; i < std::size(pinned); ++i) {
        const BitsCase& c = cases[i / 2];
        const PinnedEigen& pin = pinned[i];
        const bench::SkylineSystem& s = c.system.stiffness;
        std::vector<double> k = s.k;
        std::vector<double> work(static_cast<std::size_t>(calc::analysis::eigen_workspace_size(s.neq, pin.q)), -1.0);
        const calc::analysis::EigenOutcome outcome =
            calc::analysis::solve_eigenproblem(k, c.system.b, s.maxa, work, s.neq, s.nwk, pin.p, pin.q);
        ASSERT_FALSE(outcome.failure) << c.name;
        EXPECT_EQ(c.name, pin.name);
        EXPECT_EQ(vector_hash(work), pin.work_space) << c.name << " p " << pin.p;
        EXPECT_EQ(vector_hash(k), vector_hash([&] {
                      std::vector<double> f = s.k;
                      factor_skyline(f, s.maxa, s.neq);
                      return f;
                  }()))
            << c.name;
        EXPECT_EQ(outcome.iterations, pin.iterations) << c.name << " p " << pin.p;
    }
}

TEST(SkylineSolutionBits, VectorsSideBySideGetTheBitsOfTheOneVectorKernels) {
    const std::vector<BitsCase> cases = bits_cases();
    // Counts of one chunk, of chunks of eight with a rest, and of eight exactly; B as a skyline
    // and as a diagonal (nwk <= neq, the first neq values), which the product assigns.
    for (const std::size_t c : {std::size_t{1}, std::size_t{6}, std::size_t{8}}) {
        const bench::SkylineSystem& s = cases[c].system.stiffness;
        std::vector<double> factors = s.k;
        ASSERT_EQ(factor_skyline(factors, s.maxa, s.neq).failed_equation, 0);
        const auto n = static_cast<std::size_t>(s.neq);
        for (const bool diagonal : {false, true}) {
            const std::int32_t nwk = diagonal ? s.neq : s.nwk;
            for (const std::int32_t count : {1, 2, 3, 6, 8, 11, 19}) {
                const auto width = static_cast<std::size_t>(count);
                std::vector<double> x(n * width), solved(n * width), multiplied(n * width);
                std::vector<double> one_by_one_solved(n * width), one_by_one_multiplied(n * width);
                for (std::size_t v = 0; v < width; ++v) {
                    std::vector<double> xv = mixed_vector(s.neq, 10u + static_cast<unsigned>(v));
                    std::vector<double> yv = mixed_vector(s.neq, 50u + static_cast<unsigned>(v));
                    for (std::size_t i = 0; i < n; ++i) {
                        x[i * width + v] = xv[i];
                        multiplied[i * width + v] = yv[i];
                    }
                    calc::solver::sky_multiply(cases[c].system.b, xv, yv, s.maxa, s.neq, nwk);
                    calc::solver::sky_reduce(factors, s.maxa, xv, s.neq);
                    calc::solver::sky_back_substitute(factors, s.maxa, xv, s.neq);
                    for (std::size_t i = 0; i < n; ++i) {
                        one_by_one_solved[i * width + v] = xv[i];
                        one_by_one_multiplied[i * width + v] = yv[i];
                    }
                }
                solved = x;
                calc::solver::sky_multiply_vectors(cases[c].system.b, x, multiplied, s.maxa, s.neq, nwk, count);
                calc::solver::sky_reduce_vectors(factors, s.maxa, solved, s.neq, count);
                calc::solver::sky_back_substitute_vectors(factors, s.maxa, solved, s.neq, count);
                const std::string what =
                    cases[c].name + " count " + std::to_string(count) + (diagonal ? " diagonal" : "");
                EXPECT_EQ(vector_hash(solved), vector_hash(one_by_one_solved)) << what;
                EXPECT_EQ(vector_hash(multiplied), vector_hash(one_by_one_multiplied)) << what;
            }
        }
    }
}

}  // namespace
