// The model conversion of one pass: <id>.EIN into the conversion's tables, the beams divided,
// the converted model built, and the kernel input <id>YYTK.EIN written chapter by chapter.
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "calc/run/base/entry.h"
#include "calc/run/conversion/beam_division.h"
#include "calc/run/conversion/conversion_messages.h"
#include "calc/run/conversion/conversion_sections.h"
#include "calc/run/conversion/conversion_tables.h"
#include "calc/run/conversion/convert_model.h"
#include "calc/run/conversion/input_file.h"
#include "calc/run/conversion/kernel_input_loads.h"
#include "calc/run/conversion/kernel_input_writer.h"
#include "calc/run/conversion/load_intake.h"
#include "calc/run/conversion/load_model.h"
#include "calc/run/conversion/model_intake.h"
#include "calc/sections/entry.h"
#include "common/entry.h"

namespace calc::run::conversion {

using namespace calc::run::base;

namespace {

// The kernel input's file name is the run identifier followed by "yytk.ein"; for example, the id
// "abc" gives "abcyytk.ein".
std::string kernel_input_name(const std::string& id) { return id + "yytk.ein"; }

// This is the shared refusal for a missing NODES or BEAMS chapter. stop_conversion does not
// return, so a caller's next step runs only when the chapter was found.
[[noreturn]] void stop_missing_chapter(std::string_view chapter, const std::string& file) {
    stop_conversion(kMsgChapterMissing,
                    "Kapitel " + std::string(chapter) + " fehlt in " + file + ": kein Modell zu berechnen.");
}

}  // namespace

namespace {

// The kernel input, opened for writing; the run stops when it cannot be.
std::ofstream open_kernel_input(const std::filesystem::path& kernel_path) {
    // The file is truncated, so a previous pass's kernel input is replaced rather than extended.
    // Binary mode writes the line ends without any newline translation.
    std::ofstream kernel(kernel_path, std::ios::binary | std::ios::trunc);
    if (!kernel) {
        stop_conversion(kMsgKernelInputNotWritten,
                        "Die Kerneingabe " + kernel_path.string() + " kann nicht angelegt werden.");
    }
    return kernel;
}

// The kernel input for the desktop, written from the value the pass goes on with.
void write_kernel_file(std::ofstream& kernel, const std::filesystem::path& kernel_path, const KernelInput& input) {
    write_kernel_input(kernel, input);
    // close flushes the buffered rest before fail is checked, so a write error that shows up only
    // at the final flush still stops the run.
    kernel.close();
    if (kernel.fail()) {
        stop_conversion(kMsgKernelInputNotWritten,
                        "Die Kerneingabe " + kernel_path.string() + " kann nicht vollständig geschrieben werden.");
    }
}

// The chapters of the calculation input read into the tables, each step announced on the
// progress screen.
LoadModel read_model(ModelInput& input, ConversionTables& tables, sections::ProfileTableImage& profiles,
                     const std::string& input_name, LoadModelTables& load_model_tables, RunObserver& observer) {
    // Every step code is announced together with the work array that holds the tables.
    const auto announce_step = [&](std::int32_t code) { observer.conversion_step(tables.work, code); };
    announce_step(1);

    // A false result from read_nodes or read_beams stops the conversion, and the message names the
    // chapter's keyword.
    if (!read_nodes(input, tables)) stop_missing_chapter(kNodes.keyword, input_name);
    announce_step(-1);
    announce_step(2);
    if (!read_beams(input, tables, profiles)) stop_missing_chapter(kBeams.keyword, input_name);
    announce_step(-2);
    announce_step(3);
    read_design_options(input, tables);
    announce_step(-3);

    // The step 4 button is shown only when the chapter is found, but read_load_pictures runs in
    // both cases.
    const bool load_pictures = input.find(kLoadPictures);
    if (load_pictures) announce_step(4);
    read_load_pictures(input, tables);
    if (load_pictures) announce_step(-4);
    read_special_points(input, tables);

    // The beams are divided before the member table is built and the node loads are derived, all
    // inside step 7.
    announce_step(7);
    divide_beams(tables);
    build_member_table(tables);
    derive_node_loads(tables);
    announce_step(-7);

    announce_step(8);
    read_groups(input, tables);
    // The counts and checks work on the load tables that the intake has just filled and on the
    // load model it returned.
    LoadModel load_model = read_loads_model(input, tables, load_model_tables);
    count_listed_load_cases(tables.work, tables.loads, load_model);
    check_result_numbers(tables.work, tables.loads, load_model);
    announce_step(-8);

    announce_step(9);
    // This step must follow divide_beams, because the section values are computed at each beam's
    // division points, read from its division record.
    tabulate_section_values(tables);
    announce_step(-9);

    return load_model;
}

// The chapters of the kernel input in their order; the number of load combinations written.
std::int32_t write_kernel_chapters(KernelInput& kernel, const ConversionTables& tables, const LoadModel& load_model,
                                   AnalysisKind analysis_kind, RunObserver& observer) {
    const auto announce_step = [&](std::int32_t code) { observer.conversion_step(tables.work, code); };
    const auto announce_status_text = [&](std::string_view text) { observer.status_text(text); };
    // The first record carries the analysis kind and goes out before any chapter.
    write_first_record(kernel, analysis_kind);
    announce_step(10);
    write_allg(kernel, tables.globals, tables.member_count, tables.model_node_count);
    write_xlfm(kernel, tables.loads.highest_load_case);
    announce_status_text("Kapitel: KOOR");
    write_koor(kernel, tables);
    announce_status_text("Kapitel: FEST");
    write_fest(kernel, tables);
    announce_status_text("Kapitel: SYST");
    write_syst(kernel, tables);
    announce_status_text("Kapitel: ABSC");
    write_absc(kernel, tables);
    announce_status_text("Kapitel: KNOT");
    write_knot(kernel, tables.work, tables.loads);
    announce_status_text("Kapitel: STUE");
    write_stue(kernel, tables.work, tables.loads);

    // The count stays 0 for a linear pass, which writes neither EULE nor LKOM; only the other
    // analysis kinds add these chapters and count their combinations.
    std::int32_t combinations = 0;
    if (analysis_kind != AnalysisKind::linear) {
        announce_status_text("Kapitel: EULE");
        write_eule(kernel, tables.work, tables.loads);
        announce_status_text("Kapitel: LKOM");
        combinations = write_lkom(kernel, tables.work, load_model, tables.loads);
    }
    return combinations;
}

}  // namespace

void convert_model(WorkArray& work, std::int32_t, AnalysisKind analysis_kind, std::int32_t& conversion_count,
                   std::int32_t& success, KernelInput& kernel_input, sections::RunProfileTable& profiles,
                   const CalculationInputText* text, RunObserver& observer) {
    const auto announce_step = [&](std::int32_t code) { observer.conversion_step(work, code); };
    // success starts at 1 and is lowered only by the iterative case below. Refusals end the run
    // through stop_conversion instead of returning.
    success = 1;
    std::int32_t page = 0;
    std::string page_text1, page_text2;
    calc_start(page, page_text1, page_text2);

    const std::string id = run_identifier();
    const std::string input_name = calculation_input_name(id);
    // This check comes before the kernel input is opened, so an unreadable calculation input
    // leaves any existing kernel input untouched.
    if (text == nullptr) {
        stop_conversion(kMsgInputNotOpened, "Die Berechnungseingabe " + input_name + " kann nicht gelesen werden.");
    }
    // The input is read from memory, and the reader carries the file name for its messages.
    std::istringstream text_stream(text->text);
    common::LineReader lines(text_stream, text->path.filename().string());
    const std::filesystem::path kernel_path = common::resolve_for_writing(kernel_input_name(id));
    // The kernel input is opened before any chapter is read, so a folder where it cannot be
    // created stops the run before the model work starts.
    std::ofstream kernel = open_kernel_input(kernel_path);
    sections::ProfileTableImage& profile_image = profiles.image();

    ModelInput input(lines, input_name);
    ConversionTables tables(work);
    // The tables start at the bounds' table_start when that is positive, otherwise at index 1; for
    // example, a table_start of 0 gives next_free 1.
    tables.next_free = work.bounds().table_start > 0 ? work.bounds().table_start : 1;
    tables.globals = read_globals(input);
    // The progress screen: set up, then each step's button started and finished around it.
    announce_step(0);
    LoadModelTables load_model_tables;
    // The pointer is set before the model is read, so the tables refer to the run's profile image
    // during the beam intake and afterwards.
    tables.profiles = &profile_image;
    const LoadModel load_model = read_model(input, tables, profile_image, input_name, load_model_tables, observer);

    // The value is reset first, so records from a previous pass do not stay in front of this
    // pass's chapters.
    kernel_input = KernelInput{};
    const std::int32_t combinations = write_kernel_chapters(kernel_input, tables, load_model, analysis_kind, observer);
    // An iterative pass without eigenmode imperfections and without combinations has nothing to
    // iterate; the kernel input is still completed.
    if (analysis_kind == AnalysisKind::iterative && tables.loads.eigenmode_imperfections == 0 && combinations == 0)
        success = 0;
    observer.status_text("Kapitel: LFBZ");
    write_lfbz(kernel_input, load_model);
    write_end_chapter(kernel_input);
    kernel_input.shrink_to_fit();
    write_kernel_file(kernel, kernel_path, kernel_input);

    // Only the first conversion of the run writes the system extracts. Raising the count makes
    // later passes skip them.
    if (conversion_count == 0) {
        observer.system_extracts(tables);
        ++conversion_count;
    }
    announce_step(-10);
    announce_step(999);
}

void convert_model(WorkArray& work, std::int32_t last, AnalysisKind analysis_kind, std::int32_t& conversion_count,
                   std::int32_t& success, KernelInput& kernel_input, sections::RunProfileTable& profiles,
                   RunObserver& observer) {
    // A missing or unreadable file becomes a null pointer here, and the other overload then stops
    // with kMsgInputNotOpened.
    const std::optional<CalculationInputText> input = read_calculation_input(run_identifier());
    convert_model(work, last, analysis_kind, conversion_count, success, kernel_input, profiles,
                  input ? &*input : nullptr, observer);
}

}  // namespace calc::run::conversion
