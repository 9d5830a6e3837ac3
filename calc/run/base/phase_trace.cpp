/*
 * Times the phases of a run, storing everything in the run's state. `state()` reads the variable
 * and sets the start marks once. Each `PhaseScope` charges the time since the last mark to the
 * innermost open phase and then pushes or pops its own phase. `phase_count` adds to named counts.
 * `write_phase_trace` makes a final charge and appends the totals once per run.
 */
#include "calc/run/base/phase_trace.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "calc/run/base/run.h"

namespace calc::run::base {

namespace {

using Clock = Run::Phases::Clock;

// Indexed by the `Phase` value, so the names must stay in the enum's order.
constexpr std::array<const char*, static_cast<std::size_t>(Phase::count)> kPhaseNames{
    "conversion", "model_build", "loads_and_solution", "end_forces_and_values", "extracts", "design_checks"};

// CPU time of the process (user and system), for runs on a shared machine.
double cpu_seconds() {
    timespec t{};
    // If the clock fails, the result is 0 rather than stopping the run.
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return 0.0;
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

using TraceState = Run::Phases;

TraceState& state() {
    TraceState& s = run_in_progress().phases;
    if (!s.checked) {
        s.checked = true;
        const char* name = std::getenv("PLANEFRAME_PHASE_TRACE");
        if (name && *name) s.file = name;
        // The total runs from the first use of the trace in the run, not from process start.
        s.run_start = s.mark = Clock::now();
        s.cpu_start = s.cpu_mark = cpu_seconds();
    }
    return s;
}

// Charges the time since the last mark to the innermost open phase.
void charge(TraceState& s) {
    const Clock::time_point now = Clock::now();
    const double cpu_now = cpu_seconds();
    // With no phase open, nothing is charged but the mark still moves; that time appears as
    // "other". For example, outer opened at 0, inner at 2 and closed at 5, outer closed at 6:
    // outer gets 3 s and inner gets 3 s.
    if (!s.open.empty()) {
        const auto p = static_cast<std::size_t>(s.open.back());
        s.seconds[p] += std::chrono::duration<double>(now - s.mark).count();
        s.cpu[p] += cpu_now - s.cpu_mark;
    }
    s.mark = now;
    s.cpu_mark = cpu_now;
}

}  // namespace

bool phase_trace_enabled() { return !state().file.empty(); }

// `active_` is fixed at construction, so the destructor charges exactly when the constructor
// pushed.
PhaseScope::PhaseScope(Phase phase) : active_(phase_trace_enabled()) {
    if (!active_) return;
    TraceState& s = state();
    charge(s);
    s.open.push_back(phase);
}

PhaseScope::~PhaseScope() {
    if (!active_) return;
    TraceState& s = state();
    charge(s);
    if (!s.open.empty()) s.open.pop_back();
}

void phase_count(std::string_view name, std::int64_t value) {
    if (!phase_trace_enabled()) return;
    TraceState& s = state();
    // A linear search keeps the counts in order of first use.
    for (auto& [n, v] : s.counts) {
        if (n == name) {
            v += value;
            return;
        }
    }
    s.counts.emplace_back(std::string(name), value);
}

void write_phase_trace() {
    if (!phase_trace_enabled()) return;
    TraceState& s = state();
    // A second call in the same run writes nothing.
    if (s.written) return;
    s.written = true;
    charge(s);
    // Appending lets several runs collect in one file.
    std::FILE* out = std::fopen(s.file.c_str(), "ab");
    if (!out) return;
    double phases = 0.0, phases_cpu = 0.0;
    for (std::size_t p = 0; p < kPhaseNames.size(); ++p) {
        std::fprintf(out, "phase %s %.6f %.6f\n", kPhaseNames[p], s.seconds[p], s.cpu[p]);
        phases += s.seconds[p];
        phases_cpu += s.cpu[p];
    }
    const double total = std::chrono::duration<double>(Clock::now() - s.run_start).count();
    const double total_cpu = cpu_seconds() - s.cpu_start;
    // "other" is kept at zero when the phase sums exceed the total.
    std::fprintf(out, "phase other %.6f %.6f\n", total > phases ? total - phases : 0.0,
                 total_cpu > phases_cpu ? total_cpu - phases_cpu : 0.0);
    std::fprintf(out, "phase total %.6f %.6f\n", total, total_cpu);
    for (const auto& [name, value] : s.counts)
        std::fprintf(out, "count %s %lld\n", name.c_str(), static_cast<long long>(value));
    std::fclose(out);
}

}  // namespace calc::run::base
