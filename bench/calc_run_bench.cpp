// Runs the calc program on generated frames (bench/frame_input.h) in a scratch folder, mode 0
// (and mode 20 with combinations and imperfection sets),
// and reports the wall-clock time of the whole run and of its phases (PLANEFRAME_PHASE_TRACE),
// the number of factorisations, the skyline profile before and after the renumbering and the
// child's peak memory.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/ccx_deck.h"
#include "bench/frame_input.h"
#include "tests/support/input/calculation_input.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct RunResult {
    double seconds = 0.0;                 // wall clock of the child
    double cpu_seconds = 0.0;             // user + system of the child
    double peak_rss_mb = 0.0;             // ru_maxrss of the child
    std::map<std::string, double> trace;  // "phase x" and "count x" lines
};

std::map<std::string, double> read_trace(const fs::path& file) {
    std::map<std::string, double> values;
    // "phase <name> <seconds> <cpu seconds>" and "count <name> <value>"
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string kind, name;
        double value = 0, cpu = 0;
        if (!(fields >> kind >> name >> value)) continue;
        values[kind + " " + name] = value;
        if (kind == "phase" && fields >> cpu) values["cpu " + name] = cpu;
    }
    return values;
}

// One child process in `folder` with the environment `env` added to ours (names in `replaced`
// taken out first), stdout and stderr into files there: its wall-clock and CPU time and peak memory.
RunResult run_child(const fs::path& folder, std::string exe, std::vector<std::string> args,
                    const std::vector<std::string>& env, const std::vector<std::string>& replaced) {
    std::vector<std::string> env_strings;
    for (char** e = environ; *e; ++e) {
        const std::string s = *e;
        bool keep = true;
        for (const std::string& r : replaced) keep = keep && s.rfind(r, 0) != 0;
        if (keep) env_strings.push_back(s);
    }
    env_strings.insert(env_strings.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (auto& s : env_strings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<char*> argv{exe.data()};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    fs::current_path(previous);
    if (spawned != 0) throw std::runtime_error(exe + " cannot be started");
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) throw std::runtime_error(exe + ": wait failed");
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(exe + " failed in " + folder.string() + " (see err.txt there)");

    RunResult r;
    r.seconds = std::chrono::duration<double>(end - start).count();
    r.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    r.peak_rss_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return r;
}

RunResult run_calc(const fs::path& folder, const std::string& id) {
    // A fresh folder holding the input only, as the desktop leaves it before a run.
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename() != id + ".EIN" && e.path().filename() != id + "QUER.EIN") fs::remove_all(e.path());
    const fs::path trace = folder / "phases.txt";
    RunResult r = run_child(
        folder, PLANEFRAME_CALC_EXE, {id},
        {"RAZIZIV=" PLANEFRAME_SOURCE_DIR "/tests/fixtures/radede", "PLANEFRAME_PHASE_TRACE=" + trace.string()},
        {"RAZIZIV=", "PLANEFRAME_"});
    r.trace = read_trace(trace);
    return r;
}

// The runs of one frame: the times, the phases and the counts of the trace, per run.
void run_frame(benchmark::State& state, const bench::FrameInput& frame) {
    const std::string id = "FR" + std::to_string(frame.segments) + std::to_string(frame.load_cases % 10);
    const fs::path folder =
        fs::temp_directory_path() / ("calc_run_bench_" + std::to_string(getpid()) + "_" +
                                     std::to_string(frame.segments) + "_" + std::to_string(frame.load_cases));
    fs::create_directories(folder);
    { std::ofstream(folder / (id + ".EIN"), std::ios::binary) << bench::frame_input_text(frame); }
    calcinput::write_user_sections(folder, id);
    std::map<std::string, double> sums;
    double cpu = 0.0, rss = 0.0;
    try {
        for (auto _ : state) {
            const RunResult r = run_calc(folder, id);
            state.SetIterationTime(r.seconds);
            for (const auto& [k, v] : r.trace) sums[k] += v;
            cpu += r.cpu_seconds;
            rss = std::max(rss, r.peak_rss_mb);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["beams"] = frame.beams();
    state.counters["elements"] = frame.elements();
    state.counters["cpu_s"] = cpu / n;
    state.counters["peak_MB"] = rss;
    const char* phases[] = {"conversion",    "model_build", "loads_and_solution", "end_forces_and_values", "extracts",
                            "design_checks", "other"};
    for (const char* p : phases) {
        state.counters[std::string(p) + "_ms"] = 1000.0 * sums["phase " + std::string(p)] / n;
        state.counters[std::string(p) + "_cpu_ms"] = 1000.0 * sums["cpu " + std::string(p)] / n;
    }
    for (const char* c : {"factorisations", "nwk_incoming", "nwk_renumbered", "equations"})
        state.counters[c] = sums["count " + std::string(c)] / n;
    if (frame.mode != 0) {
        // Per buckling set and per combination: time, subspace iterations, passes and
        // factorisations (the first-order solution of a combination and its passes).
        const double sets = std::max(sums["count buckling_sets"], 1.0);
        const double combinations = std::max(sums["count combinations"], 1.0);
        state.counters["set_ms"] = sums["count buckling_set_us"] / 1000.0 / sets;
        state.counters["set_subspace_iter"] = sums["count subspace_iterations"] / sets;
        state.counters["set_factorisations"] = sums["count buckling_factorisations"] / sets;
        state.counters["comb_ms"] = sums["count combination_us"] / 1000.0 / combinations;
        state.counters["comb_passes"] = sums["count combination_passes"] / combinations;
        state.counters["comb_factorisations"] = sums["count factorisations"] / combinations;
    }
    fs::remove_all(folder);
}

// ---- Against the peer finite-element program (bench/ccx_deck.h) ----------------------------

constexpr const char* kPeer = "ccx";
constexpr double kAgreement = 1e-4;  // relative difference of the top displacements

bool peer_on_path() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((fs::path(dir) / kPeer).c_str(), X_OK) == 0) return true;
    return false;
}

// The peer on one deck of the folder, on one thread, as calc runs.
RunResult run_peer(const fs::path& folder, const std::string& deck) {
    return run_child(folder, kPeer, {"-i", deck},
                     {"OMP_NUM_THREADS=1", "CCX_NPROC_STIFFNESS=1", "CCX_NPROC_EQUATION_SOLVER=1"},
                     {"OMP_NUM_THREADS=", "CCX_NPROC"});
}

std::string file_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// calc's horizontal displacement (m) of the top left node per load case: the node rows close
// every result picture <id>Lnnn.pvw, one per node of the kernel input (the input's nodes in
// their order, then the division points of the beams, segments - 1 per beam), 1000 u in the
// first field.
std::vector<double> calc_top_displacements(const fs::path& folder, const std::string& id, const bench::FrameInput& f) {
    const bench::FrameModel model = bench::frame_model(f);
    std::size_t top = 0;
    while (top < model.nodes.size() && model.nodes[top].number != model.top_left_node) ++top;
    const std::size_t node_rows = model.nodes.size() + static_cast<std::size_t>(f.elements() - f.beams());
    std::vector<double> values;
    for (int k = 1; k <= f.load_cases; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "L%03d.pvw", k);
        std::vector<std::string> lines;
        std::istringstream in(file_text(folder / (id + name)));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        if (lines.size() < node_rows) return {};
        const std::string& row = lines[lines.size() - node_rows + top];
        values.push_back(std::strtod(row.substr(0, 13).c_str(), nullptr) / 1000.0);
    }
    return values;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

// Paired runs of the whole processes, calc then the peer on the same frame, so that the load of
// the shared machine weighs on both: the median of the ratios (of wall-clock and of CPU time), the
// times and peak memories, and the largest relative difference of the top displacements over the
// load cases.
void BM_CalcAgainstPeer(benchmark::State& state) {
    bench::FrameInput frame;
    frame.segments = static_cast<int>(state.range(0));
    frame.load_cases = static_cast<int>(state.range(1));
    if (!peer_on_path()) {
        state.SkipWithError("the peer program (ccx) is not on the path");
        return;
    }
    const std::string id = "FP" + std::to_string(frame.segments) + std::to_string(frame.load_cases % 10);
    const fs::path base =
        fs::temp_directory_path() / ("calc_peer_bench_" + std::to_string(getpid()) + "_" +
                                     std::to_string(frame.segments) + "_" + std::to_string(frame.load_cases));
    const fs::path calc_folder = base / "calc", peer_folder = base / "peer";
    fs::create_directories(calc_folder);
    fs::create_directories(peer_folder);
    { std::ofstream(calc_folder / (id + ".EIN"), std::ios::binary) << bench::frame_input_text(frame); }
    calcinput::write_user_sections(calc_folder, id);
    { std::ofstream(peer_folder / "frame.inp", std::ios::binary) << bench::ccx_deck_text(frame); }

    std::vector<double> ratios, cpu_ratios, calc_s, peer_s;
    double calc_rss = 0.0, peer_rss = 0.0, difference = 0.0;
    try {
        for (auto _ : state) {
            const RunResult c = run_calc(calc_folder, id);
            const RunResult p = run_peer(peer_folder, "frame");
            state.SetIterationTime(c.seconds);
            ratios.push_back(c.seconds / p.seconds);
            cpu_ratios.push_back(c.cpu_seconds / p.cpu_seconds);
            calc_s.push_back(c.seconds);
            peer_s.push_back(p.seconds);
            calc_rss = std::max(calc_rss, c.peak_rss_mb);
            peer_rss = std::max(peer_rss, p.peak_rss_mb);
            const std::vector<double> uc = calc_top_displacements(calc_folder, id, frame);
            const std::vector<double> up = bench::ccx_top_displacements(file_text(peer_folder / "frame.dat"), frame);
            if (uc.size() != up.size() || uc.empty()) throw std::runtime_error("no top displacements to compare");
            for (std::size_t k = 0; k < uc.size(); ++k)
                difference = std::max(difference, std::abs(uc[k] - up[k]) / std::max(std::abs(up[k]), 1e-12));
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["ratio"] = median(ratios);
    state.counters["cpu_ratio"] = median(cpu_ratios);
    state.counters["calc_s"] = median(calc_s);
    state.counters["peer_s"] = median(peer_s);
    state.counters["calc_peak_MB"] = calc_rss;
    state.counters["peer_peak_MB"] = peer_rss;
    state.counters["top_u_difference"] = difference;
    state.counters["agrees"] = difference <= kAgreement ? 1.0 : 0.0;
    fs::remove_all(base);
}

// calc's buckling factor of imperfection set n: the listing's line of the creep amplitude
// ("euler,phit,kaus,dmmax,umax" and the factor first, six digits; written once per set that
// has a governing point), else the title "Knicklast %.2f*N (LF1nn)" of the set's picture.
double calc_buckling_factor(const fs::path& folder, const std::string& id, int set) {
    const std::string key = "euler,phit,kaus,dmmax,umax";
    std::istringstream listing(file_text(folder / (id + "xx.dru")));
    int seen = 0;
    for (std::string line; std::getline(listing, line);) {
        const std::size_t at = line.find(key);
        if (at != std::string::npos && ++seen == set) return std::strtod(line.c_str() + at + key.size(), nullptr);
    }
    char name[16];
    std::snprintf(name, sizeof name, "K%03d.pvw", 100 + set);
    const std::string picture = file_text(folder / (id + name));
    const std::size_t title = picture.find("Knicklast ");
    if (title == std::string::npos)
        throw std::runtime_error("calc wrote no buckling factor of set " + std::to_string(set));
    return std::strtod(picture.c_str() + title + 10, nullptr);
}

constexpr double kBucklingAgreement = 0.02;  // relative difference of the first buckling factors
constexpr int kPeerFactors = 4;

// The first buckling factor of the mode-20 frame (its first imperfection set: mode 1 under self
// weight and finishes) from calc and from the peer's buckle step on the same frame, every beam
// in `elements_per_beam` quadratic beam elements (bench/ccx_deck.h); beside it the factor of the
// second set (mode 3) against the peer's third. One pair of runs: the factors do not change.
void BM_BucklingAgainstPeer(benchmark::State& state) {
    bench::FrameInput frame;
    frame.mode = 20;
    frame.combinations = 20;
    frame.eigenmode_sets = 2;
    const int elements_per_beam = static_cast<int>(state.range(0));
    if (!peer_on_path()) {
        state.SkipWithError("the peer program (ccx) is not on the path");
        return;
    }
    const std::string id = "FBK" + std::to_string(elements_per_beam % 10);
    const fs::path base = fs::temp_directory_path() /
                          ("calc_buckle_bench_" + std::to_string(getpid()) + "_" + std::to_string(elements_per_beam));
    const fs::path calc_folder = base / "calc", peer_folder = base / "peer";
    fs::create_directories(calc_folder);
    fs::create_directories(peer_folder);
    { std::ofstream(calc_folder / (id + ".EIN"), std::ios::binary) << bench::frame_input_text(frame); }
    calcinput::write_user_sections(calc_folder, id);
    {
        std::ofstream(peer_folder / "buckle.inp", std::ios::binary)
            << bench::ccx_buckle_deck_text(frame, elements_per_beam, kPeerFactors);
    }

    double calc_first = 0, calc_third = 0, peer_first = 0, peer_third = 0, calc_s = 0, peer_s = 0;
    try {
        for (auto _ : state) {
            const RunResult c = run_calc(calc_folder, id);
            const RunResult p = run_peer(peer_folder, "buckle");
            state.SetIterationTime(c.seconds);
            calc_s = c.seconds;
            peer_s = p.seconds;
            calc_first = calc_buckling_factor(calc_folder, id, 1);
            calc_third = calc_buckling_factor(calc_folder, id, 2);
            const std::vector<double> factors = bench::ccx_buckling_factors(file_text(peer_folder / "buckle.dat"));
            if (factors.size() < 3) throw std::runtime_error("the peer printed fewer than three buckling factors");
            peer_first = factors[0];
            peer_third = factors[2];
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["calc_lambda1"] = calc_first;
    state.counters["peer_lambda1"] = peer_first;
    state.counters["ratio1"] = calc_first / peer_first;
    state.counters["agrees"] = std::abs(calc_first / peer_first - 1.0) <= kBucklingAgreement ? 1.0 : 0.0;
    state.counters["calc_lambda3"] = calc_third;
    state.counters["peer_lambda3"] = peer_third;
    state.counters["ratio3"] = calc_third / peer_third;
    state.counters["calc_s"] = calc_s;
    state.counters["peer_s"] = peer_s;
    fs::remove_all(base);
}

void BM_CalcMode0(benchmark::State& state) {
    bench::FrameInput frame;
    frame.segments = static_cast<int>(state.range(0));
    frame.load_cases = static_cast<int>(state.range(1));
    run_frame(state, frame);
}

// Mode 0 with the two results-only checks of the design-check benchmark: the phase
// design_checks against the rest of the run.
void BM_CalcMode0WithChecks(benchmark::State& state) {
    bench::FrameInput frame;
    frame.load_cases = static_cast<int>(state.range(0));
    frame.checks = bench::result_checks();
    run_frame(state, frame);
}

// Mode 20 on the frame with its 20 combinations and 2 imperfection sets (modes 1 and 3).
void BM_CalcMode20(benchmark::State& state) {
    bench::FrameInput frame;
    frame.segments = static_cast<int>(state.range(0));
    frame.mode = 20;
    frame.combinations = 20;
    frame.eigenmode_sets = 2;
    frame.ground_beams = state.range(1) != 0;
    run_frame(state, frame);
}

// segments per beam, load cases
BENCHMARK(BM_CalcMode0)
    ->ArgNames({"segments", "load_cases"})
    ->Args({1, 10})
    ->Args({1, 98})
    ->Args({5, 10})
    ->Args({5, 98})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// segments per beam, load cases; at least five pairs for the median
BENCHMARK(BM_CalcAgainstPeer)
    ->ArgNames({"segments", "load_cases"})
    ->Args({1, 10})
    ->Args({5, 10})
    ->Args({5, 2})
    ->Args({1, 98})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// quadratic beam elements per beam in the peer's deck (calc halves every element into two)
BENCHMARK(BM_BucklingAgainstPeer)
    ->ArgNames({"peer_elements_per_beam"})
    ->Arg(2)
    ->Arg(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK(BM_CalcMode0WithChecks)
    ->ArgNames({"load_cases"})
    ->Arg(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// segments per beam: the eigenmode imperfections halve every beam, so that 2 segments give the
// model of 1; 3 segments give 4 elements per beam (4 x 1,464; the input allows 7,500).
// The frame also on bedded ground beams under tension exclusion (foundation passes per
// combination).
BENCHMARK(BM_CalcMode20)
    ->ArgNames({"segments", "ground_beams"})
    ->Args({1, 0})
    ->Args({3, 0})
    ->Args({1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
