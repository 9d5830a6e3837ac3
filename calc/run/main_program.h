#pragma once
// The calculation program's main routine: takes the component identifier, opens the
// listing, reads the calculation mode and runs the passes of the mode.
//
// Modes (first integer of chapter GLOBALS of <id>.EIN):
//   0            one pass, first-order analysis, list code 1
//   20, 21, 22   one iterative pass, list codes 2, 4, 8
//   2, -20, -21  one pass with both analyses, list codes 3, 3, 5
//   -22          a first-order pass (list code 1), then an iterative pass (list code 8,
//                titled "Nachweise (Zustand II)")
//   any other    refused: a message on stderr, exit code kUsageExitCode, no listing and no
//                status file (an earlier run's <id>.RTI is removed)
//
// The run takes the component's lock (component_lock.h) before it touches any file of the
// component; a second run of the same component is refused. Once the mode is known, <id>.RTI
// holds the status of a failed run until the normal end replaces it.
//
// The run trace (PLANEFRAME_RUN_TRACE) is calc/run/base/run_trace.h.

#include <cstdint>
#include <string>
#include <string_view>

#include "calc/checks/entry.h"
#include "calc/run/base/run_trace.h"
#include "calc/run/conversion/kernel_input_writer.h"
#include "calc/sections/profile_table.h"

namespace calc::run {

// Exit code for a missing or unusable component identifier, and for a mode outside the table.
inline constexpr int kUsageExitCode = 2;

// The run identifier <id> of argument 1, or an empty text when the argument cannot name the
// component's files: missing, shorter than four characters, or with '/', '\', a control
// character or a blank among its first four.
std::string component_identifier(const char* argument);

// The main routine: returns the process's exit code (0 after a normal end, also with warnings;
// fatal errors end the process inside).
int run_calculation(int argc, char** argv);

// Reads the mode from <id>.ein (chapter GLOBALS). Returns false, after a message on stderr,
// when the input is missing or holds no mode.
bool read_mode(std::string_view id, std::int32_t& mode);

// True for the modes of the table above.
bool is_calculation_mode(std::int32_t mode);

// The steps a pass calls, replaceable for tests.
struct PassOperations {
    std::int32_t (*allocate_work_array)();
    void (*convert_model)(WorkArray& work, std::int32_t last, AnalysisKind kind, std::int32_t& count,
                          std::int32_t& success, KernelInput& kernel_input, sections::RunProfileTable& profiles);
    void (*run_linear_analysis)(std::int32_t last, const KernelInput& kernel_input,
                                sections::RunProfileTable& profiles);
    void (*run_iterative_analysis)(std::int32_t last, const KernelInput& kernel_input,
                                   sections::RunProfileTable& profiles);
    void (*status_window)(std::int32_t code);
    // The design checks of a pass, as a run of the calculation's session.
    void (*design_check_step)(checks::CheckSession& session, std::string_view title, std::int32_t list_code);
};
PassOperations standard_pass_operations();

// Runs the passes of `mode` (none for an unknown mode). An iterative pass whose conversion
// reports that the model has nothing to iterate counts a warning with a text record.
void run_passes(std::int32_t mode, const PassOperations& operations);

// Releases the work array and runs the design checks of one pass.
void design_check_step(checks::CheckSession& session, std::string_view title, std::int32_t list_code);

// Registers what the libraries below the run frame announce to and hand on to: the status
// screens, the end of the graphics server on a fatal stop, the system extracts of the first
// conversion, the model tables and result files of a pass, the load caption of the screen.
// run_calculation calls it first; tests that run a pass without it call it themselves.
void install_run_hooks();

}  // namespace calc::run
