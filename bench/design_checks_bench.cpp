// Runs the design checks alone on the extracts of a mode-0 run of the 24 x 30 frame
// (bench/frame_input.h) with two results-only checks of two extremisations and ten load
// collectives each: once with all memory (one point block) and once with a VEMOMEM budget that
// cuts the beam points into ten blocks, and once without checks (reading the extracts only).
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
#include <stdexcept>
#include <string>

#include "bench/frame_input.h"
#include "calc/checks/check_run.h"
#include "calc/checks/entry.h"
#include "calc/checks/messages.h"
#include "tests/support/input/calculation_input.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kId = "DCHK";

// Two checks over the frame's three actions (permanent, live, wind): each two extremisations
// (leading and accompanying actions; the same rows under the DIN 18800 rule) and ten load
// collectives of all three actions with varying factors.
std::string checks() {
    std::string text;
    for (int c = 1; c <= 2; ++c) {
        text += " " + std::to_string(c) + "\n 999 2 10 0 'Ergebnisse " + std::to_string(c) + "' /\n 1.0 /\n 0 /\n";
        for (int x = 1; x <= 2; ++x) {
            text += "  " + std::to_string(x) + " " + (x == 1 ? "1" : "17") + " 3 'X' /\n";
            text += "   1 1.0 1.0 1.35 1.0 /\n   2 1.0 0.7 1.5 0.0 /\n   3 1.0 0.6 1.5 0.0 /\n";
        }
        for (int k = 1; k <= 10; ++k) {
            const double live = 0.5 + 0.1 * k, wind = 1.5 - 0.1 * k;
            text += "  " + std::to_string(k) + " 1 3 'K' /\n   1 1.0 1.35 /\n   2 " + std::to_string(live) +
                    " 1.5 /\n   3 " + std::to_string(wind) + " 1.5 /\n";
        }
    }
    return text + " 0 /\n";
}

// The folder with the extracts of one mode-0 run (made once).
const fs::path& extracts_folder() {
    static const fs::path folder = [] {
        const fs::path dir = fs::temp_directory_path() / ("design_checks_bench_" + std::to_string(getpid()));
        fs::create_directories(dir);
        bench::FrameInput frame;
        frame.checks = checks();
        { std::ofstream(dir / (std::string(kId) + ".EIN"), std::ios::binary) << bench::frame_input_text(frame); }
        calcinput::write_user_sections(dir, kId);
        const std::string command = "cd '" + dir.string() +
                                    "' && RAZIZIV='" PLANEFRAME_SOURCE_DIR
                                    "/tests/fixtures/radede' '" PLANEFRAME_CALC_EXE "' " +
                                    kId + " > out.txt 2>&1";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("calc failed in " + dir.string());
        return dir;
    }();
    return folder;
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
    double peak_mb = 0.0;
};

// One design-check run in a child process in the folder; `with_checks` false reads the same
// extracts under an input without checks.
ChildRun run_child(const fs::path& dir, int vemomem_mb, bool with_checks) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(2);
        if (vemomem_mb > 0) {
            setenv("VEMOMEM", std::to_string(vemomem_mb).c_str(), 1);
        } else {
            unsetenv("VEMOMEM");
        }
        if (!with_checks) {
            bench::FrameInput frame;
            std::ofstream(std::string(kId) + ".EIN", std::ios::binary) << bench::frame_input_text(frame);
        }
        calc::checks::design_checks_entry(kId, 1);
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the design checks failed in " + dir.string());
    const auto end = std::chrono::steady_clock::now();
    if (!with_checks) {
        bench::FrameInput frame;
        frame.checks = checks();
        std::ofstream(dir / (std::string(kId) + ".EIN"), std::ios::binary) << bench::frame_input_text(frame);
    }
    return {std::chrono::duration<double>(end - start).count(), static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// range(0): 1 all memory, 10 a budget for ten point blocks; range(1): 1 with checks, 0 without.
void BM_DesignChecks(benchmark::State& state) {
    double peak = 0.0;
    try {
        const fs::path& dir = extracts_folder();
        const int mb = state.range(0) == 10 ? megabytes_for_ten_blocks(dir) : 0;
        for (auto _ : state) {
            const ChildRun r = run_child(dir, mb, state.range(1) != 0);
            state.SetIterationTime(r.seconds);
            peak = std::max(peak, r.peak_mb);
        }
        state.counters["VEMOMEM_MB"] = mb;
        state.counters["points"] = word_of(dir / (std::string(kId) + "syst.xtr"), 1);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["peak_MB"] = peak;
}

BENCHMARK(BM_DesignChecks)
    ->ArgNames({"blocks", "checks"})
    ->Args({1, 1})
    ->Args({10, 1})
    ->Args({1, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code error;
    fs::remove_all(fs::temp_directory_path() / ("design_checks_bench_" + std::to_string(getpid())), error);
    return 0;
}
