/*
 * Times the phases of a run and sums named counts, then writes both to the file named by
 * PLANEFRAME_PHASE_TRACE. When that variable is unset or empty, every entry point does nothing.
 * The state is a static set up on first use. PhaseScope objects nest, and the time between marks
 * is charged only to the innermost open phase, so an outer phase does not include the time of the
 * phases inside it. write_phase_trace appends the phases, the remainder as other, the total and
 * each count, once per process.
 */
#include "calc/run/phase_trace.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace calc::run {

namespace {

using Clock = std::chrono::steady_clock;

// The names follow the order of the Phase values; one name per phase up to Phase::count.
constexpr std::array<const char*, static_cast<std::size_t>(Phase::count)> kPhaseNames{
    "conversion", "model_build", "loads_and_solution", "end_forces_and_values", "extracts", "design_checks"};

struct TraceState {
    bool checked = false;
    std::string file;
    bool written = false;
    Clock::time_point run_start;
    Clock::time_point mark;
    std::array<double, static_cast<std::size_t>(Phase::count)> seconds{};
    std::vector<Phase> open;  // the innermost phase last
    std::vector<std::pair<std::string, std::int64_t>> counts;
};

// The first call reads the environment and starts the clock, so the total is measured from the
// first use of the trace, not from process start.
TraceState& state() {
    static TraceState s;
    if (!s.checked) {
        s.checked = true;
        const char* name = std::getenv("PLANEFRAME_PHASE_TRACE");
        if (name && *name) s.file = name;
        s.run_start = s.mark = Clock::now();
    }
    return s;
}

// Charges the time since the last mark to the innermost open phase.
void charge(TraceState& s) {
    const Clock::time_point now = Clock::now();
    if (!s.open.empty())
        s.seconds[static_cast<std::size_t>(s.open.back())] += std::chrono::duration<double>(now - s.mark).count();
    s.mark = now;
}

}  // namespace

bool phase_trace_enabled() { return !state().file.empty(); }

PhaseScope::PhaseScope(Phase phase) : active_(phase_trace_enabled()) {
    if (!active_) return;
    TraceState& s = state();
    charge(s);
    s.open.push_back(phase);
}

// Pops the innermost phase whatever phase this scope opened, which assumes the scopes are properly
// nested.
PhaseScope::~PhaseScope() {
    if (!active_) return;
    TraceState& s = state();
    charge(s);
    if (!s.open.empty()) s.open.pop_back();
}

// Repeated names add into one entry; the counts keep the order in which each name first appeared.
void phase_count(std::string_view name, std::int64_t value) {
    if (!phase_trace_enabled()) return;
    TraceState& s = state();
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
    // A second call writes nothing.
    if (s.written) return;
    s.written = true;
    charge(s);
    // Opened for appending, so the results of several runs pile up in one file.
    std::FILE* out = std::fopen(s.file.c_str(), "ab");
    if (!out) return;
    double phases = 0.0;
    for (std::size_t p = 0; p < kPhaseNames.size(); ++p) {
        std::fprintf(out, "phase %s %.6f\n", kPhaseNames[p], s.seconds[p]);
        phases += s.seconds[p];
    }
    const double total = std::chrono::duration<double>(Clock::now() - s.run_start).count();
    // Rounding of the separate clocks could make the phases exceed the total, so other is floored
    // at 0.
    std::fprintf(out, "phase other %.6f\n", total > phases ? total - phases : 0.0);
    std::fprintf(out, "phase total %.6f\n", total);
    for (const auto& [name, value] : s.counts) std::fprintf(out, "count %s %lld\n", name.c_str(), static_cast<long long>(value));
    std::fclose(out);
}

}  // namespace calc::run
