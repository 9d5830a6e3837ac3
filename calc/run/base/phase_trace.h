#pragma once
// Opt-in timing of the phases of a run, for measuring the program on large models.
//
// When the environment variable PLANEFRAME_PHASE_TRACE names a file, the run appends to it at
// its normal end one line per phase, "phase <name> <seconds> <cpu seconds>", with the
// wall-clock and the process CPU time spent in that phase, then one line per count,
// "count <name> <value>". A phase entered inside
// another is charged to itself only (the outer phase pauses meanwhile); what lies outside every
// phase is reported as "other". Without the variable nothing is timed or written.

#include <cstdint>
#include <string_view>

namespace calc::run::base {

enum class Phase : int {
    conversion,             // <id>.EIN to the kernel input
    model_build,            // kernel set-up, model build, model tables, skyline addresses
    loads_and_solution,     // load vectors, assembly, factorisation and solution per load case
    end_forces_and_values,  // end forces, reactions and values along the members
    extracts,               // extracts, result pictures and records of the pass
    design_checks,
    count
};

bool phase_trace_enabled();

// Charges the time between construction and destruction to `phase`.
class PhaseScope {
public:
    explicit PhaseScope(Phase phase);
    ~PhaseScope();
    PhaseScope(const PhaseScope&) = delete;
    PhaseScope& operator=(const PhaseScope&) = delete;

private:
    bool active_;
};

// Adds to a named count of the trace (kept in the order of first use).
void phase_count(std::string_view name, std::int64_t value);

// Writes the trace (once; nothing when it is not enabled).
void write_phase_trace();

}  // namespace calc::run::base
