// Runs the design checks alone on the extracts of a mode-0 run of the 24 x 30 frame
// (bench/frame_input.h) with two results-only checks of two extremisations and ten load
// collectives each: once with all memory (one point block) and once with a VEMOMEM budget that
// cuts the beam points into ten blocks, once without checks (reading the extracts only), and
// with more load cases and more points per beam (the growth of the cost).
// Each run is a child process of its own, so that the memory budget and the peak memory are
// its own.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "bench/frame_input.h"
#include "calc/checks/entry.h"
#include "tests/support/input/calculation_input.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kId = "DCHK";

bench::FrameInput frame_of(int load_cases, int storeys, bool with_checks) {
    bench::FrameInput frame;
    frame.load_cases = load_cases;
    frame.storeys = storeys;
    if (with_checks) frame.checks = bench::result_checks();
    return frame;
}

fs::path scratch_root() { return fs::temp_directory_path() / ("design_checks_bench_" + std::to_string(getpid())); }

// The folder with the extracts of one mode-0 run of the frame (made once per frame).
const fs::path& extracts_folder(int load_cases, int storeys) {
    static std::map<std::pair<int, int>, fs::path> folders;
    const auto key = std::pair{load_cases, storeys};
    if (const auto found = folders.find(key); found != folders.end()) return found->second;
    const fs::path dir = scratch_root() / (std::to_string(load_cases) + "_" + std::to_string(storeys));
    fs::create_directories(dir);
    {
        std::ofstream(dir / (std::string(kId) + ".EIN"), std::ios::binary)
            << bench::frame_input_text(frame_of(load_cases, storeys, true));
    }
    calcinput::write_user_sections(dir, kId);
    const std::string command = "cd '" + dir.string() +
                                "' && RAZIZIV='" PLANEFRAME_SOURCE_DIR "/tests/fixtures/radede' '" PLANEFRAME_CALC_EXE
                                "' " +
                                kId + " > out.txt 2>&1";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("calc failed in " + dir.string());
    return folders.emplace(key, dir).first->second;
}

std::int32_t word_of(const fs::path& file, int word) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[4] = {};
    in.seekg(4 * word);
    in.read(reinterpret_cast<char*>(b), 4);
    return static_cast<std::int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24);
}

// The whole megabytes whose half holds a tenth of the beam points' values (the driver's block
// rule: 8-byte values, half of the free memory).
int megabytes_for_ten_blocks(const fs::path& dir) {
    const std::int64_t points = word_of(dir / (std::string(kId) + "syst.xtr"), 1);
    const std::int64_t load_cases = word_of(dir / (std::string(kId) + "last.xtr"), 0);
    const std::int64_t combinations = word_of(dir / (std::string(kId) + "lkom.xtr"), 0);
    const std::int64_t need = calc::checks::kLoadCaseWidth * load_cases +
                              calc::checks::kCombinationWidth * combinations + calc::checks::kPointOverhead;
    const double bytes = 2.0 * 8.0 * static_cast<double>(need) * std::ceil(static_cast<double>(points) / 10.0);
    return static_cast<int>(std::ceil(bytes / (1 << 20)));
}

struct ChildRun {
    double seconds = 0.0;
    double cpu_seconds = 0.0;  // user and system time of the child
    double peak_mb = 0.0;
};

double seconds_of(const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); }

// One design-check run in a child process in the folder; `with_checks` false reads the same
// extracts under an input without checks.
ChildRun run_child(const fs::path& dir, int vemomem_mb, const bench::FrameInput& frame) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(2);
        if (vemomem_mb > 0) {
            setenv("VEMOMEM", std::to_string(vemomem_mb).c_str(), 1);
        } else {
            unsetenv("VEMOMEM");
        }
        std::ofstream(std::string(kId) + ".EIN", std::ios::binary) << bench::frame_input_text(frame);
        calc::checks::CheckSession session;
        calc::checks::design_checks_entry(session, kId, 1);
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the design checks failed in " + dir.string());
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(end - start).count(), seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime),
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// range(0): 1 all memory, 10 a budget for ten point blocks; range(1): 1 with checks, 0 without;
// range(2): load cases; range(3): storeys of the frame of 30 bays. (More points per beam would
// come from special points, each of which is a detail point of the detail list, whose cost is
// not that of the combination.)
void BM_DesignChecks(benchmark::State& state) {
    double peak = 0.0, cpu = 0.0;
    const int load_cases = static_cast<int>(state.range(2)), storeys = static_cast<int>(state.range(3));
    try {
        const fs::path& dir = extracts_folder(load_cases, storeys);
        const int mb = state.range(0) == 10 ? megabytes_for_ten_blocks(dir) : 0;
        const bench::FrameInput frame = frame_of(load_cases, storeys, state.range(1) != 0);
        for (auto _ : state) {
            const ChildRun r = run_child(dir, mb, frame);
            state.SetIterationTime(r.seconds);
            peak = std::max(peak, r.peak_mb);
            cpu += r.cpu_seconds;
        }
        const double points = word_of(dir / (std::string(kId) + "syst.xtr"), 1);
        state.counters["cpu_ms"] = 1000.0 * cpu / static_cast<double>(state.iterations());
        state.counters["VEMOMEM_MB"] = mb;
        state.counters["points"] = points;
        // CPU time per point and load case: constant when the cost is linear in both.
        state.counters["cpu_ns_per_point_lc"] =
            1e9 * cpu / static_cast<double>(state.iterations()) / (points * load_cases);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["peak_MB"] = peak;
}

// The 24 x 30 frame with 10 load cases in one and in ten blocks and without checks; then more
// load cases and fewer storeys (points) for the growth of the cost.
BENCHMARK(BM_DesignChecks)
    ->ArgNames({"blocks", "checks", "load_cases", "storeys"})
    ->Args({1, 1, 10, 24})
    ->Args({10, 1, 10, 24})
    ->Args({1, 0, 10, 24})
    ->Args({1, 1, 20, 24})
    ->Args({1, 1, 40, 24})
    ->Args({1, 1, 10, 6})
    ->Args({1, 1, 10, 12})
    ->Args({1, 1, 40, 12})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code error;
    fs::remove_all(scratch_root(), error);
    return 0;
}
