#include "calc/run/main_program.h"

#include <malloc.h>
#include <sys/resource.h>

#include <cfenv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/analysis/entry.h"
#include "calc/checks/entry.h"
#include "calc/extracts/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/conversion/convert_model.h"
#include "calc/run/screen/entry.h"
#include "common/entry.h"
#include "platform/kvx/entry.h"

namespace calc::run {

using namespace calc::run::base;
using namespace calc::run::conversion;
using namespace calc::run::model;
using namespace calc::run::screen;

namespace {

constexpr std::int32_t kNothingToIterate = -9966;  // warning counted when an iterative pass has nothing to do
constexpr std::int32_t kListingNotWritten = 9932;  // the listing could not be written whole

enum class Analyses { linear, iterative, both };

struct Pass {
    AnalysisKind kind;
    Analyses analyses;
    std::int32_t list_code;
    const char* title;
};

std::vector<Pass> passes_of(std::int32_t mode) {
    switch (mode) {
        case 0: return {{AnalysisKind::linear, Analyses::linear, 1, "Nachweise"}};
        case 20: return {{AnalysisKind::iterative, Analyses::iterative, 2, "Nachweise"}};
        case 21: return {{AnalysisKind::iterative, Analyses::iterative, 4, "Nachweise"}};
        case 22: return {{AnalysisKind::iterative, Analyses::iterative, 8, "Nachweise"}};
        case 2:
        case -20: return {{AnalysisKind::both, Analyses::both, 3, "Nachweise"}};
        case -21: return {{AnalysisKind::both, Analyses::both, 5, "Nachweise"}};
        case -22:
            return {{AnalysisKind::linear, Analyses::linear, 1, "Nachweise"},
                    {AnalysisKind::iterative, Analyses::iterative, 8, "Nachweise (Zustand II)"}};
        default: return {};
    }
}

// Test hook: PLANEFRAME_TEST_SIGNAL = ABRT, FPE, INT, TERM or HUP, optionally followed by
// "@start", "@checks" or "@end", raises that signal at a moment of the run: by default once the
// protocol is open (after the first conversion), where INT, TERM and HUP are followed by a
// drawing call as the status window makes one at its next update; "@start" before the first
// status is written, "@checks" before the last design-check step, "@end" after the last pass,
// before the final status, all three without a drawing call.
void test_signal_hook(std::string_view moment) {
    const char* which = std::getenv("PLANEFRAME_TEST_SIGNAL");
    if (!which) return;
    std::string s = which;
    const std::size_t at = s.find('@');
    const std::string wanted = at == std::string::npos ? "conversion" : s.substr(at + 1);
    if (wanted != moment) return;
    if (at != std::string::npos) s.resize(at);
    if (s == "ABRT") {
        std::raise(SIGABRT);
    } else if (s == "FPE") {
        volatile double zero = 0.0;
        volatile double one = 1.0;
        volatile double q = one / zero;  // traps: division by zero raises the signal
        (void)q;
    } else if (s == "INT" || s == "TERM" || s == "HUP") {
        std::raise(s == "INT" ? SIGINT : s == "TERM" ? SIGTERM : SIGHUP);
        run_trace("interrupt requests " + std::to_string(interrupt_requests()));
        if (moment == "conversion") XLINE(0, 1, 0, 0, 1, 1);
    }
}

void raise_open_file_limit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= 35) return;
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? 35 : std::min<rlim_t>(35, limit.rlim_max);
    setrlimit(RLIMIT_NOFILE, &limit);
}

// The status screen asks for the caption of the load case in work between the steps of a pass.
std::string load_caption(kernel::Pass& pass) { return extracts::status_load_caption(pass); }

}  // namespace

// The analysis screen names the load case in work by the caption the kernel forms.
CalculationObserver::CalculationObserver() : windows_(load_caption) {}

void CalculationObserver::conversion_step(const WorkArray& work, std::int32_t code) {
    windows_.conversion_progress(work, code);
}
void CalculationObserver::analysis_step(kernel::Pass& pass, std::int32_t code) { windows_.status_window(pass, code); }
void CalculationObserver::frame_picture(kernel::Pass& pass, std::int32_t code, std::int32_t window) {
    windows_.status_window_frame(pass, code, window);
}
void CalculationObserver::status_text(std::string_view utf8_text) { windows_.status_text(utf8_text); }
void CalculationObserver::analysis_memory(kernel::Pass& pass) { analysis_memory_display(pass.wa); }
void CalculationObserver::line_load_symbol(const LineLoadSymbol& symbol, float& lowest, float& highest) {
    draw_symbol_by_type(symbol, lowest, highest);
}
void CalculationObserver::node_load_symbol(float x0, float z0, float r1, float r2, float r3) {
    draw_symbol_outlines(x0, z0, r1, r2, r3);
}
void CalculationObserver::picture_done() { XFLUSH(); }

// The first-pass extracts: the system postview file and the system and section extracts, from the
// conversion's tables in the run's work array.
void CalculationObserver::system_extracts(const ConversionTables& t) {
    const extracts::ConversionTableView tables = extracts::conversion_table_view(t, t.work);
    windows_.status_text("Kapitel: PVW");
    extracts::syspvw(tables, result_files_);
    windows_.status_text("Kapitel: BEM");
    extracts::bemdat(tables, result_files_);
}

void CalculationObserver::model_tables(kernel::Pass& pass) { extracts::write_model_tables(pass); }
void CalculationObserver::results(kernel::Pass& pass, std::int32_t lkex_unit, std::int32_t comb) {
    extracts::write_result_files(pass, lkex_unit, comb, &result_files_);
}

// A fatal stop removes the temporary files of the checks in progress, then ends the graphics
// server.
void CalculationObserver::fatal_stop() {
    checks::discard_check_temporaries();
    end_graphics_server();
}

std::string component_identifier(const char* argument) {
    return common::component_prefix(argument, common::IdentifierUse::prefix_only).value_or(std::string());
}

bool is_calculation_mode(std::int32_t mode) { return !passes_of(mode).empty(); }

bool read_mode(const CalculationInputText& input, std::int32_t& mode) {
    std::istringstream text(input.text);
    common::LineReader lines(text, input.path.filename().string());
    if (!find_chapter(lines, kGlobals)) {
        std::fprintf(stderr, "calc: %s enthält kein Kapitel GLOBALS\n", input.path.c_str());
        return false;
    }
    common::RecordReader reader(lines);
    std::int32_t value = 0;
    reader.begin_record();
    const bool present = reader.read(value);
    const common::RecordStatus status = reader.end_record();
    if (!present || status != common::RecordStatus::ok) {
        const std::string why = reader.error().empty() ? "kein Wert" : reader.error();
        std::fprintf(stderr, "calc: %s: keine Berechnungsart im Kapitel GLOBALS (%s)\n", input.path.c_str(),
                     why.c_str());
        return false;
    }
    mode = value;
    return true;
}

PassOperations standard_pass_operations(CalculationObserver& observer, const CalculationInputText& input) {
    return {allocate_work_array,
            [&observer, &input](WorkArray& work, std::int32_t last, AnalysisKind kind, std::int32_t& count,
                                std::int32_t& success, KernelInput& kernel_input, sections::RunProfileTable& profiles) {
                convert_model(work, last, kind, count, success, kernel_input, profiles, &input, observer);
            },
            analysis::run_linear_analysis,
            analysis::run_iterative_analysis,
            [&observer](std::int32_t code) {
                kernel::Pass screen = kernel::pass_of_run(observer);
                observer.windows().status_window(screen, code);
            },
            [&observer](checks::CheckSession& session, std::string_view title, std::int32_t list_code) {
                design_check_step(observer, session, title, list_code);
            }};
}

void run_passes(std::int32_t mode, const PassOperations& ops, RunObserver& observer, const std::string* input_text) {
    const std::vector<Pass> passes = passes_of(mode);
    std::int32_t conversions = 0;
    // What the design checks keep from one pass to the next: the message files, the prefix
    // and the numbers of the postview files, which the cracked-state pass continues.
    checks::CheckSession checks_session(run_identifier());
    // The checks read their definitions from the input the run has read, in place.
    if (input_text != nullptr) checks_session.input = *input_text;
    // A fatal stop between the checks' runs still finds their files by the prefix.
    const checks::SessionScope checks_in_use(checks_session);
    // Read by the first conversion, kept for every pass of the run.
    sections::RunProfileTable profiles;
    // The checks' profile lookup takes this copy where it would read the same file.
    if (sections::library_table_is_installation_table(std::getenv("DATA"), std::getenv("RAZIZIV")))
        checks_session.profiles = &profiles;
    // The checks take the results of the passes as values, from what the extract writers keep.
    // A component without checks keeps no copy of its extracts in memory: its check step (the
    // postview files of the results) reads them from the files, which costs far less than
    // holding them through the analysis.
    extracts::ResultImages result_images;
    std::optional<extracts::ResultImagesScope> keeping_results;
    if (checks::has_design_checks(checks_session)) {
        keeping_results.emplace(result_images);
        checks_session.result_images = &result_images;
    }
    for (std::size_t p = 0; p < passes.size(); ++p) {
        const Pass& pass = passes[p];
        if (p > 0) {
            run_trace("status_window 999");
            ops.status_window(999);
        }
        run_trace("pass " + std::to_string(p + 1));
        // The design checks' message files of an earlier process must not stand for this run;
        // the passes of one run share them.
        if (p == 0 && !run_identifier().empty()) checks::remove_stale_check_files(checks_session, run_identifier());
        run_trace("allocate_work_array");
        const std::int32_t last = ops.allocate_work();
        run_trace("convert_model kind " + std::to_string(static_cast<std::int32_t>(pass.kind)) + " count " +
                  std::to_string(conversions));
        std::int32_t success = 0;
        KernelInput kernel_input;
        {
            PhaseScope timing(Phase::conversion);
            kernel::Pass conversion = kernel::pass_of_run(observer);
            ops.convert_model(conversion.wa, last, pass.kind, conversions, success, kernel_input, profiles);
        }
        // The conversion's buffers (the system files' texts above all) are freed: their pages go
        // back to the system before the analysis touches its part of the work array.
        malloc_trim(0);
        if (p == 0) test_signal_hook("conversion");
        if (success != 1) {
            run_trace("convert_model failed");
            if (pass.kind == AnalysisKind::iterative) {
                // Nothing was computed: the run must not end as if it had been.
                write_text_record(
                    "Keine Berechnung nach Theorie II. Ordnung: das System hat weder Imperfektionen noch "
                    "Lastkollektive");
                run_status(kNothingToIterate);
            }
            continue;
        }
        if (pass.analyses != Analyses::iterative) {
            run_trace("run_linear_analysis");
            kernel::Pass linear = kernel::pass_of_run(observer);
            ops.run_linear_analysis(linear, last, kernel_input, profiles,
                                    pass.analyses == Analyses::linear ? analysis::KernelInputUse::released_after_set_up
                                                                      : analysis::KernelInputUse::kept);
        }
        if (pass.analyses == Analyses::both) {
            run_trace("status_window 999");
            ops.status_window(999);
        }
        if (pass.analyses != Analyses::linear) {
            run_trace("run_iterative_analysis");
            kernel::Pass iterative = kernel::pass_of_run(observer);
            ops.run_iterative_analysis(iterative, last, kernel_input, profiles);
        }
        // Nothing reads the kernel input behind the analyses (its file is written): the design
        // checks, the largest consumer of memory of a pass, run without it.
        kernel_input = KernelInput{};
        if (p + 1 == passes.size()) test_signal_hook("checks");
        run_trace("design_check_step " + std::to_string(pass.list_code) + " " + pass.title);
        PhaseScope timing(Phase::design_checks);
        ops.design_check_step(checks_session, pass.title, pass.list_code);
    }
}

void design_check_step(CalculationObserver& observer, checks::CheckSession& session, std::string_view title,
                       std::int32_t list_code) {
    release_work_blocks();
    // What the analysis freed between the blocks that live on (the result images) goes back to
    // the system before the checks, the largest consumer of memory of a pass, take theirs.
    malloc_trim(0);
    // The screen draws the frame of the pass whose work array was just released.
    kernel::Pass screen = kernel::pass_of_run(observer);
    StatusWindows& windows = observer.windows();
    windows.status_window(screen, 8);
    windows.status_text(title);
    windows.status_text_line(" ");
    run_trace("design_checks_entry " + run_identifier() + " " + std::to_string(list_code));
    session.kept_files = &observer.result_extracts();
    checks::design_checks_entry(session, run_identifier(), list_code);
    windows.status_window(screen, -8);
    windows.status_window(screen, 999);
}

namespace {

// A run whose input cannot be taken ends before its protocol opens, with the status of a failed
// run in place of an earlier run's.
int stop_before_protocol(const std::string& id) {
    SIGHND(id);
    write_failed_status();
    return kFatalExitCode;
}

}  // namespace

int run_calculation(int argc, char** argv) {
    const std::string id = component_identifier(argc > 1 ? argv[1] : nullptr);
    if (id.empty()) {
        std::fprintf(stderr,
                     "usage: calc Bauteilkennung\n"
                     "  (mindestens vier Zeichen ohne Leerzeichen, Steuerzeichen, '/' und '\\';\n"
                     "   die ersten vier benennen die Dateien des Bauteils)\n");
        return kUsageExitCode;
    }
    // A file-size limit makes the write past it fail, and its writer report it, instead of
    // killing the run halfway through a file.
    std::signal(SIGXFSZ, SIG_IGN);
    // What the conversion and the passes announce reaches the run's screens and writers, until
    // the run's end.
    CalculationObserver observer;
    // The run's protocol, listing, traces and lock, from here to its end; a fatal stop from
    // anywhere inside it reaches the observer through it.
    Run run;
    run.protocol.observer = &observer;
    phase_trace_enabled();  // the run's clock starts here
    raise_open_file_limit();
    set_run_identifier(id);
    platform::kvx::set_current_object(id);
    // No file of the component is touched before its lock is held.
    switch (lock_component(id)) {
        case ComponentLock::taken: break;
        case ComponentLock::busy:
            std::fprintf(stderr, "calc: das Bauteil %s wird schon berechnet\n", id.c_str());
            return kFatalExitCode;
        case ComponentLock::failed:
            std::fprintf(stderr, "calc: die Sperrdatei %s.LCK kann nicht angelegt werden\n", id.c_str());
            return kFatalExitCode;
    }
    // What a run killed while it replaced its status left behind.
    remove_status_leftovers();
    // The calculation input, read once: the mode, the conversion of every pass and the design
    // checks take it from here.
    const std::optional<CalculationInputText> input = read_calculation_input(id);
    if (!input) {
        std::fprintf(stderr, "calc: die Berechnungseingabe %s fehlt\n", calculation_input_name(id).c_str());
        return stop_before_protocol(id);
    }
    std::int32_t mode = 0;
    if (!read_mode(*input, mode)) return stop_before_protocol(id);
    if (!is_calculation_mode(mode)) {
        // Nothing is computed: no listing, no status, and none of an earlier run left to be
        // taken for this one's.
        std::fprintf(stderr, "calc: %s: die Berechnungsart %d gibt es nicht (0, 2, 20, 21, 22, -20, -21 oder -22)\n",
                     common::resolve_for_reading(calculation_input_name(id)).string().c_str(), static_cast<int>(mode));
        remove_status_file();
        return kUsageExitCode;
    }
    // The signals are handled before the first status is written: a termination request is
    // counted and stops the run at its next drawing call, with its status whole.
    SIGHND(id);
    test_signal_hook("start");
    // From here on the run changes the component's files: until its normal end, its status is
    // that of a failed run (a kill, a full disk or a failure before the protocol opens).
    if (!write_failed_status()) {
        std::fprintf(stderr, "calc: der Status %s.RTI kann nicht geschrieben werden\n", id.c_str());
        return kFatalExitCode;
    }
    if (!open_listing(id)) {
        std::fprintf(stderr, "calc: das Protokoll %sxx.dru kann nicht angelegt werden\n", id.c_str());
        return kFatalExitCode;
    }
    set_run_title("Berechnung");
    run_trace("mode " + std::to_string(mode));
    run_passes(mode, standard_pass_operations(observer, *input), observer, &input->text);
    observer.close_result_extracts();
    test_signal_hook("end");
    // A request that came after the last step of the passes still ends the run as stopped.
    stop_on_request();
    run_trace("run_status -99");
    write_phase_trace();
    if (!close_listing()) {
        NumberRecord(kListingNotWritten).write();
        write_text_record("Das Protokoll " + id + "xx.dru kann nicht vollständig geschrieben werden.");
        run_status(kListingNotWritten);
    }
    run_status(kCloseProtocol);
    return 0;
}

}  // namespace calc::run
