// The lowest buckling factors of plane frames: the kernel's subspace iteration on the skyline
// (K factorised in place, p = 3 eigenpairs with q = 6 vectors) against Eigen's dense
// GeneralizedSelfAdjointEigenSolver on the same K and B over the free equations. Eigen needs
// the right-hand matrix positive definite, so it solves B.x = mu.K.x; the buckling factors are
// lambda = 1 / mu of the largest mu.
//
//   bench_eigen                         the timings (Google Benchmark flags apply)
//
// Counters: neq (free equations), iterations of the subspace iteration, converged (1 or 0),
// and, in the skyline benchmarks, rel_diff: the largest relative difference of the first p
// buckling factors from Eigen's (computed once per frame, outside the timing).
//
// BM_SubspaceToConvergence runs the same steps (start vectors, factorisation, iteration with the
// tolerance 1e-8 of the kernel) with q vectors and an iteration limit of its own, so that the
// accuracy of a converged solution can be set against the dense one; the buckling sets of the
// kernel keep q = 2p and 10 iterations.
#include <benchmark/benchmark.h>

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/analysis/entry.h"
#include "frame_models.h"

namespace {

constexpr std::int32_t kModes = 3;
constexpr std::int32_t kVectors = 6;
constexpr double kColumnForce = 500.0;  // kN in every column

// From about 100 to 2,325 free equations (the 24 x 30 frame of the run benchmark has 2,325).
const bench::FrameGrid kGrids[] = {{3, 8}, {7, 16}, {11, 24}, {16, 30}, {30, 24}};

struct Prepared {
    bench::BucklingSystem system;
    std::vector<std::int32_t> free;  // 0-based equations that are not fixed
    Eigen::MatrixXd k, b;            // dense over the free equations
};

// Entry (i, j) of a skyline matrix, 0-based, 0 outside the profile.
double skyline_entry(const std::vector<double>& m, const std::vector<std::int32_t>& maxa, std::int32_t i,
                     std::int32_t j) {
    if (i > j) std::swap(i, j);
    const std::int32_t height = maxa[static_cast<std::size_t>(j) + 1] - maxa[static_cast<std::size_t>(j)] - 1;
    if (j - i > height) return 0.0;
    return m[static_cast<std::size_t>(maxa[static_cast<std::size_t>(j)] - 1 + (j - i))];
}

Eigen::MatrixXd dense(const std::vector<double>& m, const std::vector<std::int32_t>& maxa,
                      const std::vector<std::int32_t>& free) {
    const auto n = static_cast<Eigen::Index>(free.size());
    Eigen::MatrixXd d(n, n);
    for (Eigen::Index r = 0; r < n; ++r)
        for (Eigen::Index c = 0; c < n; ++c)
            d(r, c) = skyline_entry(m, maxa, free[static_cast<std::size_t>(r)], free[static_cast<std::size_t>(c)]);
    return d;
}

const Prepared& prepared(std::size_t index) {
    return bench::cached<Prepared>(index, [index](Prepared& p) {
        const bench::FrameModel model = bench::make_frame(kGrids[index]);
        std::vector<std::int32_t> identity(static_cast<std::size_t>(model.grid.nodes()));
        for (std::size_t i = 0; i < identity.size(); ++i) identity[i] = static_cast<std::int32_t>(i);
        p.system = bench::assemble_buckling(model, identity, kColumnForce);
        for (std::int32_t i = 0; i < p.system.stiffness.neq; ++i)
            if (p.system.stiffness.fest[static_cast<std::size_t>(i)] >= 0.0) p.free.push_back(i);
        p.k = dense(p.system.stiffness.k, p.system.stiffness.maxa, p.free);
        p.b = dense(p.system.b, p.system.stiffness.maxa, p.free);
    });
}

struct SkylineRun {
    calc::analysis::EigenOutcome outcome;
    std::vector<double> eigenvalues;
};

SkylineRun run_skyline(const Prepared& p, std::vector<double>& k, std::vector<double>& work) {
    const bench::SkylineSystem& s = p.system.stiffness;
    SkylineRun r;
    r.outcome = calc::analysis::solve_eigenproblem(k, p.system.b, s.maxa, work, s.neq, s.nwk, kModes, kVectors);
    const calc::analysis::EigenWorkspace ws = calc::analysis::lay_out_eigen_workspace(work, s.neq, kVectors);
    r.eigenvalues.assign(ws.EIGV.begin(), ws.EIGV.begin() + kModes);
    return r;
}

// The first p buckling factors of the dense solution, ascending.
std::vector<double> dense_factors(const Prepared& p) {
    const Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> solver(p.b, p.k);
    const Eigen::VectorXd& mu = solver.eigenvalues();  // ascending: the largest last
    std::vector<double> lambda;
    for (Eigen::Index i = mu.size() - 1; i >= 0 && static_cast<std::int32_t>(lambda.size()) < kModes; --i)
        if (mu[i] > 0.0) lambda.push_back(1.0 / mu[i]);
    return lambda;
}

// The dense factors of a frame, solved once per run of the program.
struct DenseReference {
    std::vector<double> lambda;
};

const std::vector<double>& dense_reference(std::size_t index) {
    return bench::cached<DenseReference>(index,
                                         [index](DenseReference& r) { r.lambda = dense_factors(prepared(index)); })
        .lambda;
}

double largest_relative_difference(const std::vector<double>& values, const std::vector<double>& reference) {
    double diff = 0.0;
    for (std::size_t i = 0; i < reference.size() && i < values.size(); ++i)
        diff = std::max(diff, std::abs(values[i] - reference[i]) / std::abs(reference[i]));
    return diff;
}

void BM_SubspaceIteration(benchmark::State& state) {
    const Prepared& p = prepared(static_cast<std::size_t>(state.range(0)));
    const bench::SkylineSystem& s = p.system.stiffness;
    std::vector<double> k;
    std::vector<double> work(static_cast<std::size_t>(calc::analysis::eigen_workspace_size(s.neq, kVectors)));
    SkylineRun last;
    for (auto _ : state) {
        state.PauseTiming();
        k = s.k;
        state.ResumeTiming();
        last = run_skyline(p, k, work);
        benchmark::DoNotOptimize(work.data());
        if (last.outcome.failure || last.outcome.factorisation.failed_equation > 0) state.SkipWithError("failed");
    }
    state.counters["neq"] = static_cast<double>(p.free.size());
    state.counters["iterations"] = last.outcome.iterations;
    state.counters["converged"] = last.outcome.converged ? 1.0 : 0.0;
    state.counters["rel_diff"] =
        largest_relative_difference(last.eigenvalues, dense_reference(static_cast<std::size_t>(state.range(0))));
    state.counters["lambda1"] = last.eigenvalues.empty() ? 0.0 : last.eigenvalues[0];
}

// Frame, q, iteration limit.
void BM_SubspaceToConvergence(benchmark::State& state) {
    const auto index = static_cast<std::size_t>(state.range(0));
    const auto q = static_cast<std::int32_t>(state.range(1));
    const auto limit = static_cast<std::int32_t>(state.range(2));
    const Prepared& p = prepared(index);
    const bench::SkylineSystem& s = p.system.stiffness;
    std::vector<double> k;
    std::vector<double> work(static_cast<std::size_t>(calc::analysis::eigen_workspace_size(s.neq, q)));
    calc::analysis::SubspaceResult result;
    std::vector<double> eigenvalues;
    for (auto _ : state) {
        state.PauseTiming();
        k = s.k;
        state.ResumeTiming();
        const calc::analysis::EigenWorkspace ws = calc::analysis::lay_out_eigen_workspace(work, s.neq, q);
        if (calc::analysis::list_excited_dofs(k, p.system.b, s.maxa, ws.R, ws.W, s.neq, s.nwk, q) ||
            calc::solver::factor_skyline(k, s.maxa, s.neq).failed_equation > 0) {
            state.SkipWithError("failed");
            break;
        }
        result = calc::analysis::subspace_iteration(k, p.system.b, s.maxa, ws, s.neq, s.nwk, kModes,
                                                    calc::analysis::kEigenTolerance, q, limit);
        if (result.failure) state.SkipWithError("failed");
        eigenvalues.assign(ws.EIGV.begin(), ws.EIGV.begin() + kModes);
        benchmark::DoNotOptimize(work.data());
    }
    state.counters["neq"] = static_cast<double>(p.free.size());
    state.counters["iterations"] = result.iterations;
    state.counters["converged"] = result.converged ? 1.0 : 0.0;
    state.counters["rel_diff"] = largest_relative_difference(eigenvalues, dense_reference(index));
    state.counters["lambda1"] = eigenvalues.empty() ? 0.0 : eigenvalues[0];
}

void BM_EigenDense(benchmark::State& state) {
    const Prepared& p = prepared(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const std::vector<double> lambda = dense_factors(p);
        benchmark::DoNotOptimize(lambda.data());
    }
    state.counters["neq"] = static_cast<double>(p.free.size());
}

void grid_arguments(benchmark::internal::Benchmark* b) {
    for (std::size_t i = 0; i < std::size(kGrids); ++i) b->Arg(static_cast<int>(i));
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SubspaceIteration)->Apply(grid_arguments);
// q = 2p and p + 8 vectors, up to 200 iterations.
BENCHMARK(BM_SubspaceToConvergence)
    ->ArgNames({"frame", "q", "limit"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {kVectors, kModes + 8}, {200}})
    ->Unit(benchmark::kMillisecond);
// The dense solution takes tens of seconds at the largest size: one iteration each.
BENCHMARK(BM_EigenDense)->Apply(grid_arguments)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
