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
#include <functional>
#include <string>
#include <string_view>

#include "calc/analysis/entry.h"
#include "calc/checks/entry.h"
#include "calc/extracts/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/conversion/convert_model.h"
#include "calc/run/screen/entry.h"
#include "calc/sections/entry.h"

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

// Reads the mode from the calculation input (chapter GLOBALS). Returns false, after a message on
// stderr, when the input holds no mode.
bool read_mode(const conversion::CalculationInputText& input, std::int32_t& mode);

// True for the modes of the table above.
bool is_calculation_mode(std::int32_t mode);

// The observer of a calculation run: its status windows show the conversion and analysis
// screens, the first conversion's tables become the system extracts, each pass's model tables
// and result files are written, and a fatal stop removes the checks' temporary files and ends
// the graphics server. run_calculation makes one for its run and hands it to its passes and to its
// Run; a test that runs a pass as the program does makes one too and hands it down the same way.
class CalculationObserver : public base::RunObserver {
public:
    CalculationObserver();
    screen::StatusWindows& windows() { return windows_; }

    void conversion_step(const base::WorkArray& work, std::int32_t code) override;
    void analysis_step(kernel::Pass& pass, std::int32_t code) override;
    void frame_picture(kernel::Pass& pass, std::int32_t code, std::int32_t window) override;
    void status_text(std::string_view utf8_text) override;
    void analysis_memory(kernel::Pass& pass) override;
    void line_load_symbol(const base::LineLoadSymbol& symbol, float& lowest, float& highest) override;
    void node_load_symbol(float x0, float z0, float r1, float r2, float r3) override;
    void picture_done() override;
    void system_extracts(const conversion::ConversionTables& tables) override;
    void model_tables(kernel::Pass& pass) override;
    void results(kernel::Pass& pass, std::int32_t lkex_unit, std::int32_t comb) override;
    void fatal_stop() override;

    // Closes the run's result extracts (a failed close stops the run with its message).
    void close_result_extracts() { result_files_.close(); }
    // The run's open extracts, for the design checks to read through their handles.
    const extracts::ResultExtractFiles& result_extracts() const { return result_files_; }

private:
    screen::StatusWindows windows_;
    // The result extracts of the run, open from the first conversion's system extracts on.
    extracts::ResultExtractFiles result_files_;
};

// The steps a pass calls, replaceable for tests.
struct PassOperations {
    std::function<std::int32_t()> allocate_work;  // the work array of the pass (allocate_work_array)
    std::function<void(base::WorkArray& work, std::int32_t last, conversion::AnalysisKind kind, std::int32_t& count,
                       std::int32_t& success, conversion::KernelInput& kernel_input,
                       sections::RunProfileTable& profiles)>
        convert_model;
    std::function<void(kernel::Pass& pass, std::int32_t last, conversion::KernelInput& kernel_input,
                       sections::RunProfileTable& profiles, analysis::KernelInputUse use)>
        run_linear_analysis;
    std::function<void(kernel::Pass& pass, std::int32_t last, const conversion::KernelInput& kernel_input,
                       sections::RunProfileTable& profiles)>
        run_iterative_analysis;
    std::function<void(std::int32_t code)> status_window;
    // The design checks of a pass, as a run of the calculation's session.
    std::function<void(checks::CheckSession& session, std::string_view title, std::int32_t list_code)>
        design_check_step;
};
// The program's steps, announcing to `observer` (the conversion), with the analysis screen and
// the design checks' texts on its windows.
// The conversion reads the calculation input `input`, which must outlive the operations.
PassOperations standard_pass_operations(CalculationObserver& observer, const conversion::CalculationInputText& input);

// Runs the passes of `mode` (none for an unknown mode), each analysis on a pass that announces to
// `observer`. An iterative pass whose conversion reports that the model has nothing to iterate
// counts a warning with a text record.
// The design checks take their definitions from `input_text`, the calculation input the run has
// read (null: from the file).
void run_passes(std::int32_t mode, const PassOperations& operations,
                base::RunObserver& observer = base::quiet_observer(), const std::string* input_text = nullptr);

// Releases the work array and runs the design checks of one pass, their title on the windows of
// `observer`.
void design_check_step(CalculationObserver& observer, checks::CheckSession& session, std::string_view title,
                       std::int32_t list_code);

}  // namespace calc::run
