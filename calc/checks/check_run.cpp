/*
 * Drives one run of the design checks of a calculation. For its lifetime, CheckRun marks itself as
 * the session's run in progress, and when destroyed it frees the tables, the load model and the
 * collector. design_check_driver reads the system extract, builds the check-kind descriptors,
 * reads the load model, and opens the section files and the four result extracts. It then sizes
 * point and node blocks from the memory capacity and walks all point blocks, then all node blocks,
 * loading each block's results before run_check_block evaluates it. Inputs the session holds in
 * memory are used before files on disk, and unreadable inputs are reported through fatal_message.
 */
#include "calc/checks/check_run.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <span>
#include <sstream>
#include <string>
#include <system_error>

#include "calc/checks/check_hooks.h"
#include "calc/checks/check_reader.h"
#include "calc/checks/check_records.h"
#include "calc/checks/detail_store.h"
#include "calc/checks/messages.h"
#include "calc/checks/progress_sheet.h"
#include "calc/checks/result_file.h"
#include "calc/checks/run_files.h"
#include "calc/checks/system_tables.h"
#include "calc/extracts/entry.h"
#include "calc/run/base/entry.h"
#include "calc/sections/entry.h"
#include "common/entry.h"

namespace calc::checks {

namespace {

constexpr std::size_t kSectionsBufferBytes = 100000;
constexpr std::int32_t kValueBytes = 8;
constexpr std::int32_t kMaximaPerPoint = 6;  // reinforcement values kept per beam point

constexpr const char* kInputsUnreadable = "Fehler beim Lesen der Nachweisinformationen !!!";
constexpr const char* kParametersUnreadable = "Fehler beim Lesen der Nachweisparameter !!!";
constexpr const char* kSectionsUnreadable = "Fehler beim Lesen der Querschnittsdatei !!!";
constexpr const char* kResultsUnreadable = "Fehler beim Lesen der Lastfallergebnisse !!!";
// The checks' profile table (DATA + "\RADEDE") could not be opened: the message names the path.
constexpr std::uint16_t kProfileTableMissing = 6995;
constexpr std::size_t kLongestProfilePath = 259;

std::int64_t prefixed_file_size(std::string_view name) {
    std::error_code error;
    // The error_code overload turns a missing or unreadable file into size 0 instead of an
    // exception.
    const auto size = std::filesystem::file_size(common::resolve_for_reading(prefixed_name(name)), error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

// The source of the extract `name` that the extract writers of the calculation keep (its image
// or their open handle), or null.
std::unique_ptr<ResultSource> kept_source(CheckRun& run, std::string_view name) {
    const CheckSession& session = run.session();
    // Extracts the calculation left in the session, as images or open handles, are read from there
    // instead of from disk.
    return run_result_source(prefixed_name(name), session.result_images, session.kept_files);
}

bool read_system_source(ResultSource& source, SystemTables& tables) {
    // The whole extract is copied into a string and parsed from an in-memory stream, so
    // read_system_file reads a kept source the same way as the file.
    std::string bytes(static_cast<std::size_t>(source.size()), '\0');
    if (!source.read(0, std::as_writable_bytes(std::span(bytes)))) return false;
    std::istringstream in(std::move(bytes), std::ios::in | std::ios::binary);
    return read_system_file(in, source.size(), tables);
}

void read_system_extract(CheckRun& run) {
    if (const std::unique_ptr<ResultSource> source = kept_source(run, "syst.xtr")) {
        if (!read_system_source(*source, run.tables)) fatal_message(kInputsUnreadable);
        return;
    }
    auto in = open_prefixed("syst.xtr", OpenMode::read_binary);
    if (!in) fatal_message(kInputsUnreadable);
    const bool read = read_system_file(*in, prefixed_file_size("syst.xtr"), run.tables);
    in.reset();
    if (!read) fatal_message(kInputsUnreadable);
}

void read_load_model(CheckRun& run) {
    LoadModel& model = run.model;
    // Input text held by the session is preferred over the .EIN file.
    if (const std::optional<std::string_view>& input = run.session().input) {
        common::TextViewStream in(*input);
        // The lookup is run.descriptors, so build_check_kind_descriptors must have run first, as
        // design_check_driver ensures.
        if (!read_check_definitions(in, model.actions, model.checks, &run.descriptors))
            fatal_message(kInputsUnreadable);
        return;
    }
    auto in = open_prefixed(".EIN", OpenMode::read_text);
    if (!in) fatal_message(kInputsUnreadable);
    const bool read = read_check_definitions(*in, model.actions, model.checks, &run.descriptors);
    in.reset();
    if (!read) fatal_message(kInputsUnreadable);
}

void open_section_extract(CheckRun& run) {
    RunStreams& s = run.streams;
    s.section_source = kept_source(run, "bem.xtr");
    if (s.section_source) return;
    // Allocated without throwing; when that fails, the stream's own buffer is used.
    s.sections_buffer.reset(new (std::nothrow) char[kSectionsBufferBytes]);
    s.sections = std::make_unique<std::fstream>();
    // A buffer of its own, given before the first read; without it the stream's own serves.
    if (s.sections_buffer) s.sections->rdbuf()->pubsetbuf(s.sections_buffer.get(), kSectionsBufferBytes);
    s.sections->open(common::resolve_for_reading(prefixed_name("bem.xtr")), std::ios::in | std::ios::binary);
    if (!s.sections->is_open()) {
        // The stream is dropped before the buffer it may point to.
        s.sections.reset();
        s.sections_buffer.reset();
        fatal_message(kParametersUnreadable);
    }
}

void open_section_files(CheckRun& run) {
    open_section_extract(run);
    RunStreams& s = run.streams;
    s.user_sections = open_prefixed("quer.ein", OpenMode::read_text);
    if (!s.user_sections) fatal_message(kSectionsUnreadable);
}

bool has_steel_check(const LoadModel& model) {
    if (model.checks == nullptr) return false;
    const common::PointerArray& checks = model.checks->checks;
    for (std::int32_t i = 0; i < common::ptr_array_count(&checks); ++i) {
        const auto* check = static_cast<const CheckNode*>(common::ptr_array_get(&checks, i));
        if (check != nullptr && check->params != nullptr && check_family(check->params->kind) == CheckFamily::steel)
            return true;
    }
    return false;
}

// A steel check looks its rolled profiles up in the table below DATA, or in the run's copy when
// that is the same file. A table that cannot be opened fails the checks with the path tried;
// without this every point of every steel check would only warn that it was not determinable.
void require_profile_table(CheckRun& run) {
    // There is nothing to check when the session already holds a profile table or no check is of
    // the steel family.
    if (run.session().profiles != nullptr || !has_steel_check(run.model)) return;
    const char* data = std::getenv("DATA");
    const std::string path = sections::library_profile_table_path(data != nullptr ? data : "");
    sections::ProfileTableError error = sections::ProfileTableError::none;
    // A path longer than kLongestProfilePath characters is reported like one that does not open,
    // without trying it.
    if (path.size() <= kLongestProfilePath && sections::ProfileTable::open(path, error)) return;
    report_fatal(kProfileTableMissing, format_text("Profiltabelle nicht lesbar: %s", path.c_str()));
}

void open_result_extracts(CheckRun& run) {
    ResultFiles& f = run.results;
    const CheckSession& session = run.session();
    // last and klst are found by entry number, lkom and klkm by position.
    f.last.lookup = EntryLookup::by_number;
    f.klst.lookup = EntryLookup::by_number;
    f.lkom.lookup = EntryLookup::by_position;
    f.klkm.lookup = EntryLookup::by_position;
    const std::pair<const char*, ResultFile*> extracts[] = {
        {"last.xtr", &f.last}, {"lkom.xtr", &f.lkom}, {"klst.xtr", &f.klst}, {"klkm.xtr", &f.klkm}};
    for (const auto& [name, file] : extracts) {
        if (!open_extract(name, *file, session.result_images, session.kept_files)) fatal_message(kResultsUnreadable);
    }
}

std::int64_t values_of(const ResultFile& f) { return std::int64_t{f.values_per_item} * f.entries; }

struct BlockSizes {
    std::int32_t points = 1;
    std::int32_t nodes = 1;
};

BlockSizes work_out_blocks(const CheckRun& run, std::int64_t capacity) {
    const ResultFiles& f = run.results;
    const SystemTables& t = run.tables;
    BlockSizes sizes;
    // The reals one point needs across the load-case and combination extracts, plus its fixed
    // overhead, decide how many points fit in a block; nodes are sized the same way from klst and
    // klkm.
    sizes.points = block_size(capacity, values_of(f.last) + values_of(f.lkom) + kPointOverhead, t.point_count());
    sizes.nodes = block_size(capacity, values_of(f.klst) + values_of(f.klkm) + kNodeOverhead, t.node_count());
    return sizes;
}

void load_block(std::int32_t width, std::int32_t first, std::int32_t count, ResultFile& file) {
    if (!load_result_block(width, first, count, file)) fatal_message(kResultsUnreadable);
}

void run_point_blocks(CheckRun& run, std::int32_t size) {
    SystemTables& t = run.tables;
    ResultFiles& f = run.results;
    for (std::int32_t first = 0; first < t.point_count(); first += size) {
        // A stop request is checked before each block.
        run::base::stop_on_request();
        set_point_window(t, first, size);
        // The descriptors take the window's point count and beam indices before the block's
        // results are loaded and evaluated.
        set_descriptor_points(run.descriptors, t.point_window.count, t.point_window.beam_index);
        load_block(kLoadCaseWidth, t.point_window.first, t.point_window.count, f.last);
        load_block(kCombinationWidth, t.point_window.first, t.point_window.count, f.lkom);
        run_check_block(run);
        run::base::phase_count("check_point_blocks", 1);
    }
    // After the last block, the point window starts at the end of the points with count 0 and the
    // descriptors see no points, so the node blocks work on nodes only.
    set_point_window(t, t.point_count(), 0);
    set_descriptor_points(run.descriptors, 0, {});
}

void run_node_blocks(CheckRun& run, std::int32_t size) {
    SystemTables& t = run.tables;
    ResultFiles& f = run.results;
    for (std::int32_t first = 0; first < t.node_count(); first += size) {
        run::base::stop_on_request();
        set_node_window(t, first, size);
        set_descriptor_nodes(run.descriptors, t.node_window.count);
        load_block(kNodeWidth, t.node_window.first, t.node_window.count, f.klst);
        load_block(kNodeWidth, t.node_window.first, t.node_window.count, f.klkm);
        run_check_block(run);
        run::base::phase_count("check_node_blocks", 1);
    }
}

void close_run_files(CheckRun& run) {
    ResultFiles& f = run.results;
    // The result files are closed before finish_check_run writes the detail list and resets the
    // windows.
    for (ResultFile* file : {&f.last, &f.lkom, &f.klst, &f.klkm}) close_result_file(*file);
    finish_check_run(run);
    RunStreams& s = run.streams;
    s.user_sections.reset();
    s.sections.reset();
    s.sections_buffer.reset();
    s.section_source.reset();
    s.iterations.reset();
}

}  // namespace

CheckRun::CheckRun(CheckSession& session, std::int32_t code)
    : list_code(code), session_(&session), session_scope_(session), previous_in_progress_(session.run_in_progress) {
    session.run_in_progress = this;
    concrete.tables = &tables;
    for (ResultFile* file : {&results.last, &results.lkom, &results.klst, &results.klkm}) file->run = this;
}

CheckRun::~CheckRun() {
    discard_combination_details(*this);
    disconnect_concrete_engine(*this);
    free_system_tables(tables);
    release_load_model(model);
    free_check_result(postview.node_collector);
    session_->run_in_progress = previous_in_progress_;
}

std::int32_t block_size(std::int64_t capacity, std::int64_t need, std::int32_t count) {
    if (count <= 0) return 1;
    // raw is how many items of `need` reals fit in half the capacity; the count is then split into
    // the fewest blocks of at most raw items and spread evenly over them. For example, with
    // capacity 1,000,000, need 100 and count 12,000, raw is 5,000, giving 3 blocks of 4,000
    // instead of 5,000, 5,000 and 2,000. A need of 0 or less gives one block of all items; a count
    // of 0 or less gives a size of 1.
    std::int64_t raw = count;
    if (need > 0)
        raw = std::max<std::int64_t>(
            1, static_cast<std::int64_t>(static_cast<double>(capacity) * 0.5 / static_cast<double>(need)));
    const std::int64_t blocks = std::max<std::int64_t>(1, (count + raw - 1) / raw);
    return static_cast<std::int32_t>(std::max<std::int64_t>(1, (count + blocks - 1) / blocks));
}

std::int32_t block_count(std::int32_t count, std::int32_t size) {
    if (count <= 0 || size <= 0) return 0;
    return (count + size - 1) / size;
}

void run_design_checks(CheckSession& session, std::int32_t code) {
    CheckRun run(session, code);
    // A detail list left from an earlier run is removed and the tables are freed before the driver
    // fills them; they are freed again after it, before the run object ends.
    remove_detail_list();
    free_system_tables(run.tables);
    design_check_driver(run);
    free_system_tables(run.tables);
}

void design_check_driver(CheckRun& run) {
    const std::int64_t capacity = run::base::mem_capacity(kValueBytes);
    // The order matters: the descriptors are built from the system tables and then serve as the
    // load model's lookup, the profile-table check looks at the load model, and the point store is
    // sized from the point count.
    fill_check_type_hooks(run);
    read_system_extract(run);
    build_check_kind_descriptors(run);
    read_load_model(run);
    open_section_files(run);
    require_profile_table(run);
    const SystemTables& t = run.tables;
    init_point_store(t, t.point_count(), kMaximaPerPoint);
    open_result_extracts(run);
    const BlockSizes sizes = work_out_blocks(run, capacity);
    // The total block count is given to prepare_check_run before the first block.
    prepare_check_run(run, block_count(t.point_count(), sizes.points) + block_count(t.node_count(), sizes.nodes));
    // Not checked here: a missing iteration extract does not stop the run at this point.
    run.streams.iterations = open_prefixed("lkex.xtr", OpenMode::read_text);
    // The node window and the descriptor nodes are emptied, so the point blocks see no nodes.
    set_node_window(run.tables, 0, 0);
    set_descriptor_nodes(run.descriptors, 0);
    run_point_blocks(run, sizes.points);
    run_node_blocks(run, sizes.nodes);
    close_run_files(run);
}

void finish_check_run(CheckRun& run) {
    write_detail_list(run.details);
    SystemTables& t = run.tables;
    // Both windows start at 0 again, keeping their current counts.
    set_point_window(t, 0, t.point_window.count);
    set_node_window(t, 0, t.node_window.count);
    progress_close();
}

}  // namespace calc::checks
