#pragma once
// One design-check run: the driver that opens every input in a fixed order, reads the system
// extract and the load model, cuts the beam points and then the nodes into blocks sized from
// the free memory, loads each block of the result extracts and evaluates it, and closes
// everything again. Every failure is a fatal message (messages.h) and ends the process.

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>

#include "calc/checks/check_hooks.h"
#include "calc/checks/check_reader.h"
#include "calc/checks/check_session.h"
#include "calc/checks/concrete_checks.h"
#include "calc/checks/detail_output.h"
#include "calc/checks/detail_printers.h"
#include "calc/checks/detail_store.h"
#include "calc/checks/point_records.h"
#include "calc/checks/postview_files.h"
#include "calc/checks/result_file.h"
#include "calc/checks/system_tables.h"
#include "calc/concrete/model/entry.h"
#include "common/entry.h"

namespace calc::extracts {
class ResultImage;
}

namespace calc::checks {

// The streams that stay open for the whole run (null while closed or missing).
struct RunStreams {
    // bem.xtr: read from the image or through the handle the calculation's writers keep, else
    // from the file.
    std::unique_ptr<ResultSource> section_source;
    std::unique_ptr<std::fstream> sections;
    std::unique_ptr<char[]> sections_buffer;
    std::unique_ptr<std::fstream> user_sections;  // quer.ein
    std::unique_ptr<std::fstream> iterations;     // lkex.xtr
    // The user sections as lines for the section library, bound to the stream they were made of.
    const std::fstream* lines_bound = nullptr;
    std::unique_ptr<common::LineReader> user_section_lines;
};

// One run of the design checks and the state that belongs to it alone: the list code, the
// streams, the system tables, the load model, the result extracts and what the postview
// writers keep for the run. What outlives the run is in its session, which is in use for the file
// names and messages while the run exists; when it ends the one before is in use again. Every
// step of the checks is handed the run it works for.
class CheckRun {
public:
    CheckRun(CheckSession& session, std::int32_t list_code);
    ~CheckRun();
    CheckRun(const CheckRun&) = delete;
    CheckRun& operator=(const CheckRun&) = delete;

    CheckSession& session() { return *session_; }

    // Bits 1 first-order, 2 second-order elastic, 4 second-order with the plastic steel check,
    // 8 cracked state.
    std::int32_t list_code = 0;
    // The spares of the run's result records and envelopes (first: they outlive every record).
    SpareBlocks spares;
    RunStreams streams;
    SystemTables tables;
    LoadModel model;
    ResultFiles results;
    PostviewRunState postview;
    DetailStore details;
    CombinationDetails combination_details;
    // The check-type operations, the check-kind descriptors and the output table of the run
    // (filled when the run starts), the families' printers and the services of the concrete
    // family.
    CheckTypeHooks hooks;
    CheckKindDescriptors descriptors;
    CheckOutputTable output_table;
    // The views of the beam points and the nodes over the run's result extracts.
    ResultAccess point_access, node_access;
    std::array<const FamilyDetailPrinter*, kCheckFamilies> printers{&silent_family_printer(), &silent_family_printer(),
                                                                    &silent_family_printer(), &silent_family_printer()};
    // The run of the concrete engine that the concrete family's points are designed in.
    concrete::model::EngineRun concrete_engine;
    ConcreteServices concrete = engine_concrete_services();
    PointRecordCache point_records;
    // The run's check data: the design records, warnings and postview layouts of this run.
    RunCheckData check_data{*this};
    // The print list the concrete engine's printers write into while the checks let them.
    std::FILE* engine_list = nullptr;

private:
    CheckSession* session_;
    SessionScope session_scope_;
    CheckRun* previous_in_progress_;
};

// run_design_checks: one run in `session` with the list code `code`: releases the system tables
// of a previous run, runs the driver and releases the tables again.
void run_design_checks(CheckSession& session, std::int32_t code);
// The driver of `run`: every input opened, the blocks evaluated, every file
// closed again.
void design_check_driver(CheckRun& run);
// finish_check_run: the detail print list, the block windows back to their start, the progress
// sheet closed.
void finish_check_run(CheckRun& run);

// Values per item that the driver loads at least: the beam points' load cases and combinations
// (the cracked-state combinations carry three values more) and the nodes.
inline constexpr std::int32_t kLoadCaseWidth = 8;
inline constexpr std::int32_t kCombinationWidth = 11;
inline constexpr std::int32_t kNodeWidth = 6;

// 8-byte values that every beam point and node needs besides its results.
inline constexpr std::int64_t kPointOverhead = 1314;
inline constexpr std::int64_t kNodeOverhead = 150;

// The block size for `count` items that need `need` 8-byte values each, from the capacity of
// 8-byte values (-1 when the memory service failed): half the capacity, then balanced so that
// all blocks are about equal.
std::int32_t block_size(std::int64_t capacity, std::int64_t need, std::int32_t count);
// Blocks of `size` items over `count` items (0 for an empty table).
std::int32_t block_count(std::int32_t count, std::int32_t size);

// Steps that the block evaluation fills in: the preparation of `run` (the progress sheet is
// opened here), the evaluation of one block and the reinforcement maxima.
void prepare_check_run(CheckRun& run, std::int32_t blocks);
void run_check_block(CheckRun& run);
void init_point_store(const SystemTables& tables, std::int32_t points, std::int32_t values);

}  // namespace calc::checks
