#pragma once
// Test harness of the analysis pass set-up and model build: a scratch folder entered for the
// test, a run whose kernel input is a fixture of tests/fixtures/setup (or a text of the test),
// a work array of its own, and a text dump of the blocks, the array layout, the member records
// and the load rows for inspection and comparison.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "calc/kernel/entry.h"
#include "calc/run/base/run_status.h"
#include "calc/run/base/work_array.h"
#include "calc/run/conversion/kernel_input_records.h"
#include "calc/run/main_program.h"
#include "calc/run/model/load_rows.h"
#include "calc/sections/entry.h"
#include "tests/support/scratch_dir.h"

namespace setuptest {

// The kernel input text of a fixture file.
std::string fixture_text(const std::string& file);

// Replaces the first occurrence of `from` (which must occur) by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to);

// The pass the set-up and the model build are handed, over a work array of its own.
// The scratch folder and the run of a pass, made before the pass takes the run's kernel state
// and work array. The pass runs as in the program: with its screens, its result writers and the
// end of the graphics on a fatal stop (the pass and its run announce to the observer).
struct AnalysisPassRun {
    testsupport::ScratchDir dir_{true};
    calc::run::CalculationObserver observer_;
    calc::run::base::ScopedStopHandler stop_{observer_};
};

class AnalysisPass : private AnalysisPassRun, public calc::kernel::Pass {
public:
    // Writes `kernel_input` as <id>YYTK.EIN in a fresh scratch folder and opens the protocol.
    explicit AnalysisPass(const std::string& kernel_input, const std::string& id = "TEST", std::int32_t items = 400000);
    ~AnalysisPass();

    // open_kernel_files on the value read from the <id>YYTK.EIN of the scratch folder as it
    // stands now, then stb05 unless only the set-up is asked for.
    void set_up();
    void build();

    // The number of the fatal stop of `step` (set_up, build, ...), or nothing when it ran through.
    std::optional<std::int32_t> fatal_of(const std::function<void()>& step);

    // Member record k (element) as a typed copy.
    calc::kernel::MemberRecord record(std::int32_t k) const;
    calc::run::model::LoadRow row(std::int32_t r) const;

    std::string message_file() const;  // <id>.ERF
    const testsupport::ScratchDir& dir() const { return dir_; }

    // The dump: blocks, array layout, nodes, member records and load rows.
    std::string dump() const;

private:
    calc::run::base::LocalWorkArray work_;
    std::string id_;
    calc::run::conversion::KernelInput kernel_input_;
    calc::sections::RunProfileTable profiles_;
};

}  // namespace setuptest
