// Factorisation + one solve of the kernel's skyline solver on plane-frame stiffness systems,
// in the incoming node numbering and after the kernel's renumbering, against Eigen's
// SimplicialLDLT with AMD ordering on the same systems (free equations only).
//
//   bench_skyline                       the timings (Google Benchmark flags apply)
//   bench_skyline --profiles            profiles (nwk) and renumbering times, then exit
#include <benchmark/benchmark.h>

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "calc/analysis/entry.h"
#include "calc/solver/entry.h"
#include "frame_models.h"

namespace {

using bench::FrameGrid;
using SparseMatrix = Eigen::SparseMatrix<double>;
using EigenLdlt = Eigen::SimplicialLDLT<SparseMatrix, Eigen::Lower, Eigen::AMDOrdering<int>>;

// Frames wider than tall, entered floor by floor: about 1,000 to 50,000 equations.
const FrameGrid kGrids[] = {{32, 9}, {47, 13}, {71, 22}, {100, 32}, {121, 40}, {171, 57}, {221, 74}};

// Everything one grid needs, built once per grid index through bench::cached and shared by all
// benchmarks of that index. The three numberings give the new number of each input node.
// incoming_system uses identity and renumbered_system the kernel's numbering. rcm is only used for
// the printed profiles. sparse and sparse_load cover the free equations only.
struct Prepared {
    bench::FrameModel model;
    std::vector<std::int32_t> identity, renumbered, rcm;
    double renumber_seconds = 0.0;
    bench::SkylineSystem incoming_system, renumbered_system;
    SparseMatrix sparse;
    Eigen::VectorXd sparse_load;
};

// Builds the Eigen matrix from the triplets; setFromTriplets sums duplicate entries. The load
// copies the first n values of s.load.
SparseMatrix to_eigen(const bench::SparseSystem& s, Eigen::VectorXd& load) {
    std::vector<Eigen::Triplet<double>> t;
    t.reserve(s.values.size());
    for (std::size_t i = 0; i < s.values.size(); ++i) t.emplace_back(s.rows[i], s.cols[i], s.values[i]);
    SparseMatrix a(s.n, s.n);
    a.setFromTriplets(t.begin(), t.end());
    load = Eigen::Map<const Eigen::VectorXd>(s.load.data(), s.n);
    return a;
}

// The lambda runs only on the first call for an index. renumber_seconds measures the adjacency
// build and the kernel's renumbering together, not the reverse Cuthill-McKee order or the
// assembly.
const Prepared& prepared(std::size_t index) {
    return bench::cached<Prepared>(index, [index](Prepared& p) {
        p.model = bench::make_frame(kGrids[index]);
        const std::int32_t nn = p.model.grid.nodes();
        p.identity.resize(static_cast<std::size_t>(nn));
        for (std::int32_t i = 0; i < nn; ++i) p.identity[static_cast<std::size_t>(i)] = i;
        const auto t0 = std::chrono::steady_clock::now();
        calc::solver::NodeAdjacency adjacency;
        // The element count is half the length of element_nodes, since it holds two nodes per
        // element.
        calc::solver::build_node_adjacency(nn, p.model.element_nodes,
                                           static_cast<std::int32_t>(p.model.element_nodes.size() / 2), 2, adjacency);
        p.renumbered = calc::solver::renumber_nodes(adjacency, nn, 1, 0).new_by_old;
        p.renumber_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        p.rcm = bench::reverse_cuthill_mckee(p.model);
        p.incoming_system = bench::assemble_skyline(p.model, p.identity);
        p.renumbered_system = bench::assemble_skyline(p.model, p.renumbered);
        p.sparse = to_eigen(bench::assemble_sparse(p.model), p.sparse_load);
    });
}

// sky_solve overwrites its matrix and load in place, so each iteration copies the prepared k and
// load with timing paused; only the factorisation and the solve are timed. A nonzero err ends the
// benchmark with "singular".
void solve_skyline(benchmark::State& state, const bench::SkylineSystem& s) {
    std::vector<double> k, v;
    for (auto _ : state) {
        state.PauseTiming();
        k = s.k;
        v = s.load;
        state.ResumeTiming();
        std::int32_t err = 0;
        calc::analysis::sky_solve(k, s.maxa, v, s.neq, 1, err, s.fest);
        benchmark::DoNotOptimize(v.data());
        if (err != 0) state.SkipWithError("singular");
    }
    state.counters["neq"] = s.neq;
    state.counters["nwk"] = s.nwk;
}

void BM_SkylineIncoming(benchmark::State& state) {
    solve_skyline(state, prepared(static_cast<std::size_t>(state.range(0))).incoming_system);
}
void BM_SkylineRenumbered(benchmark::State& state) {
    solve_skyline(state, prepared(static_cast<std::size_t>(state.range(0))).renumbered_system);
}

// Eigen: ordering, symbolic analysis, numeric factorisation and one solve.
void BM_EigenLdltCompute(benchmark::State& state) {
    const Prepared& p = prepared(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // A fresh solver in each iteration, so the AMD ordering and the symbolic analysis are
        // timed as well.
        EigenLdlt ldlt;
        ldlt.compute(p.sparse);
        Eigen::VectorXd x = ldlt.solve(p.sparse_load);
        benchmark::DoNotOptimize(x.data());
    }
    state.counters["neq"] = static_cast<double>(p.sparse.rows());
}

// Eigen: numeric factorisation and one solve with the ordering and pattern done beforehand
// (the counterpart of the skyline, whose numbering and addresses are fixed per pass).
void BM_EigenLdltFactorize(benchmark::State& state) {
    const Prepared& p = prepared(static_cast<std::size_t>(state.range(0)));
    EigenLdlt ldlt;
    // Pattern analysis happens once before the loop, so iterations time only factorize and solve.
    ldlt.analyzePattern(p.sparse);
    for (auto _ : state) {
        ldlt.factorize(p.sparse);
        Eigen::VectorXd x = ldlt.solve(p.sparse_load);
        benchmark::DoNotOptimize(x.data());
    }
    state.counters["neq"] = static_cast<double>(p.sparse.rows());
}

// One band system of 4500 equations with half-bandwidth 30 (seed 4500), built on first use and
// shared by the three band benchmarks.
const bench::SkylineSystem& band() {
    static const bench::SkylineSystem s = bench::band_system(4500, 30, 4500);
    return s;
}

void BM_SkylineBand(benchmark::State& state) { solve_skyline(state, band()); }

void BM_EigenBandCompute(benchmark::State& state) {
    // Each band benchmark keeps its own static matrix and load, converted from the shared band
    // system on its first run.
    static Eigen::VectorXd load;
    static const SparseMatrix a = to_eigen(bench::band_sparse(band()), load);
    for (auto _ : state) {
        EigenLdlt ldlt;
        ldlt.compute(a);
        Eigen::VectorXd x = ldlt.solve(load);
        benchmark::DoNotOptimize(x.data());
    }
}

void BM_EigenBandFactorize(benchmark::State& state) {
    static Eigen::VectorXd load;
    static const SparseMatrix a = to_eigen(bench::band_sparse(band()), load);
    EigenLdlt ldlt;
    ldlt.analyzePattern(a);
    for (auto _ : state) {
        ldlt.factorize(a);
        Eigen::VectorXd x = ldlt.solve(load);
        benchmark::DoNotOptimize(x.data());
    }
}

// One argument per entry of kGrids (indices 0 to 6), reported in milliseconds.
void grid_arguments(benchmark::internal::Benchmark* b) {
    for (std::size_t i = 0; i < std::size(kGrids); ++i) b->Arg(static_cast<int>(i));
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SkylineIncoming)->Apply(grid_arguments);
BENCHMARK(BM_SkylineRenumbered)->Apply(grid_arguments);
BENCHMARK(BM_EigenLdltCompute)->Apply(grid_arguments);
BENCHMARK(BM_EigenLdltFactorize)->Apply(grid_arguments);
BENCHMARK(BM_SkylineBand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenBandCompute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenBandFactorize)->Unit(benchmark::kMillisecond);

// Profiles of the three numberings, the renumbering time, and the agreement of the two
// solvers' displacements.
int print_profiles() {
    std::printf("%-10s %7s %12s %12s %12s %10s %12s\n", "grid", "neq", "nwk incoming", "nwk renumb.", "nwk RCM",
                "renumb. s", "max |dx|/|x|");
    for (std::size_t i = 0; i < std::size(kGrids); ++i) {
        const Prepared& p = prepared(i);
        // Copies, because sky_solve replaces v by the displacements in the renumbered equation
        // order.
        std::vector<double> k = p.renumbered_system.k, v = p.renumbered_system.load;
        std::int32_t err = 0;
        calc::analysis::sky_solve(k, p.renumbered_system.maxa, v, p.renumbered_system.neq, 1, err,
                                  p.renumbered_system.fest);
        EigenLdlt ldlt(p.sparse);
        const Eigen::VectorXd x = ldlt.solve(p.sparse_load);
        // Free nodes follow the base nodes in the input order.
        const int base = p.model.grid.bays + 1;
        double diff = 0.0, norm = 0.0;
        for (int node = base; node < p.model.grid.nodes(); ++node) {
            for (int d = 0; d < 3; ++d) {
                // Equation 3 * new + d of the skyline against row 3 * (node - base) + d of Eigen's
                // free-equation order. For grid 32x9, base is 33, so node 33 compares Eigen rows 0
                // to 2 with its renumbered equations.
                const double a = v[static_cast<std::size_t>(3 * p.renumbered[static_cast<std::size_t>(node)] + d)];
                const double b = x[3 * (node - base) + d];
                // The printed value is the largest absolute difference over the largest absolute
                // displacement, not a per-entry ratio.
                diff = std::max(diff, std::abs(a - b));
                norm = std::max(norm, std::abs(b));
            }
        }
        char name[32];
        std::snprintf(name, sizeof name, "%dx%d", p.model.grid.bays, p.model.grid.storeys);
        // neq here counts the fixed nodes too: 3 * (bays + 1) * (storeys + 1). For 32x9 that is 3
        // * 33 * 10 = 990.
        std::printf("%-10s %7d %12lld %12lld %12lld %10.2f %12.1e\n", name, p.model.grid.equations(),
                    static_cast<long long>(bench::profile_nwk(p.model, p.identity)),
                    static_cast<long long>(bench::profile_nwk(p.model, p.renumbered)),
                    static_cast<long long>(bench::profile_nwk(p.model, p.rcm)), p.renumber_seconds, diff / norm);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // --profiles is checked before benchmark::Initialize, so it never reaches Google Benchmark's
    // check for unrecognised arguments.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--profiles") == 0) return print_profiles();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
