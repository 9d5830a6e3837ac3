#pragma once
// Who writes what into which detail section of the store, and when: the contents entries of
// the detail beam points and nodes, the routing of the detail printers of CheckTypeHooks to their
// sections, the combination details of one check, and the captions and utilisation lines that
// the member checks write for a detail point.
//
// The combination details (text in memory) live from the start of a check to its end while
// detail output is on: they gather,
// per detail point, the table "Nachweis der Lastkombinationen" with the check's combination
// details, and is appended to the store when the check ends, so that in the list these details
// follow the point's own tables of that check. The current detail target is the stream into
// which the member checks' table printers write combination details; it is set only for the
// duration of one printer call and is null between them.

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "calc/checks/detail_store.h"

namespace calc::checks {

class CheckRun;
struct BlockSummary;
struct CheckKindParams;
struct CheckNode;
struct CheckResult;
struct ExtremisationNode;
struct LoadCollectiveNode;
struct LoadModel;

// The combination details of the current check (their stream null while none are gathered)
// and the current detail target of a run (null while none).
struct CombinationDetails {
    MemoryText text;
    std::FILE* file = nullptr;  // the stream of `text` while open
    std::FILE* target = nullptr;
};

// The stream of the combination details of the current check, and the current detail target
// (null when absent).
std::FILE* combination_detail_file(CheckRun& run);
std::FILE* detail_target(CheckRun& run);
void set_detail_target(CheckRun& run, std::FILE* target);
// Where the current detail target is kept (the concrete engine reads it there).
std::FILE*& detail_target_location(CheckRun& run);

// point_detail_flags: 0 when the combination details are not open or the point of the block
// has no detail number; else the detail flags of the check data.
std::uint32_t point_detail_flags(CheckRun& run, std::int32_t point);
// check_admits_point: the object filter of a check for a point of the block: its beam lies
// outside the descriptor's beam list or the check selects the beam. False without descriptor.
bool check_admits_point(CheckRun& run, const CheckNode* check, std::int32_t point);

// Per block, before the checks (the block engine's detail step): for every detail beam point of
// the window its caption, section description and load-case table; then for every detail node
// its caption, support data and load-case table. Nothing while detail output is off.
void print_block_details(CheckRun& run);
void detail_point_caption(CheckRun& run, std::int32_t point);
void detail_point_section(CheckRun& run, std::int32_t point);
void detail_node_caption(CheckRun& run, std::int32_t node);
void detail_node_supports(CheckRun& run, std::int32_t node);
// After all checks of the block: the summary table of every detail beam point of the window.
void print_block_summaries(CheckRun& run, const BlockSummary* summary);
void detail_point_summary(CheckRun& run, std::int32_t point, const BlockSummary* summary);

// The print-list parts of the output operations around one check.
void begin_check_details(CheckRun& run, const CheckKindParams* params, const CheckNode* check, double first,
                         double second);
void end_check_details(CheckRun& run, const CheckKindParams* params, const CheckNode* check, const CheckResult* result,
                       const CheckResult* node_collector, double first, double second);

// Member-check services for a detail point under evaluation.
void print_detail_caption(CheckRun& run, std::int32_t point, const char* text);
void print_combination_caption(CheckRun& run, std::int32_t point, int max_flag, int component,
                               const ExtremisationNode* extremisation);
void print_collective_caption(CheckRun& run, std::int32_t point, const LoadCollectiveNode* collective);
void print_utilisation(CheckRun& run, std::int32_t point, double utilisation);
// print_utilisation_line: "Max. Ausnutzung" with U, the relation to 1 and whether the check is
// met (a U of 1.0005 or more is not); nothing without a stream.
void print_utilisation_line(std::FILE* out, const char* prefix, double utilisation);

// action_label: "%3d" with the number of the load case's action, or " --" for a load case that
// is not in the load model.
std::string action_label(const LoadModel& model, std::int32_t load_case);

// The system-extract values of a node of the block, and the detail numbers of a node or beam
// point of the block: empty or -1 outside the block.
std::span<const float> node_values(CheckRun& run, std::int32_t node);
std::int32_t node_detail_number(CheckRun& run, std::int32_t node);
std::int32_t point_detail_number(CheckRun& run, std::int32_t point);

// Drops combination details left open (a check that did not end).
void discard_combination_details(CheckRun& run);

}  // namespace calc::checks
