/*
 * Routes the detail output of a check run into the sections of the detail store and gathers each
 * check's combination details as text in memory. For each block, print_block_details writes
 * captions, section descriptions and load-case tables for the detail points and nodes, and
 * print_block_summaries writes their summary tables. Around one check, begin_check_details opens
 * the combination text and writes headings, and end_check_details writes the totals and appends
 * that text to the store. Between these calls the caption services point the run's detail target
 * at the combination stream, with the point's section open, or set it to null. The shared state is
 * run.combination_details (text, file, target) together with whichever store section was opened
 * last.
 */
#include "calc/checks/detail_output.h"

#include <string>

#include "calc/checks/check_run.h"

#include "calc/checks/check_hooks.h"
#include "calc/checks/check_lines.h"
#include "calc/checks/check_reader.h"
#include "calc/checks/check_records.h"
#include "calc/checks/detail_store.h"
#include "calc/checks/print_list.h"
#include "calc/checks/run_files.h"
#include "calc/checks/system_tables.h"
#include "platform/vemogrft/entry.h"

namespace calc::checks {

namespace {

// Indent that print_utilisation passes to print_utilisation_line for every utilisation line of a
// detail point.
constexpr const char* kUtilisationPrefix = "   ";
// Indices into the span that node_values returns; the node caption reads x from index 0 and y from
// index 1.
constexpr int kNodePositionX = 0, kNodePositionY = 1;

// Point and node indices are local to the current block window, so an index is valid only in [0,
// count). The lookups below test this first and return -1 or kNoDetail instead of reading past the
// tables.
bool point_in_block(CheckRun& run, std::int32_t point) { return point >= 0 && point < run.tables.point_window.count; }
bool node_in_block(CheckRun& run, std::int32_t node) { return node >= 0 && node < run.tables.node_window.count; }

// Does not check the point itself, so callers must ensure point_in_block first. A beam index
// outside the run's beam table gives -1 rather than a beam number.
std::int32_t point_beam_number(CheckRun& run, std::int32_t point) {
    const std::int32_t beam = run.tables.point_window.beam_index[static_cast<std::size_t>(point)];
    if (beam < 0 || beam >= run.tables.beam_count()) return -1;
    return run.tables.beam_numbers[static_cast<std::size_t>(beam)];
}

// Same pattern as point_beam_number, through the owner table. The caller must ensure node_in_block
// first.
std::int32_t node_number(CheckRun& run, std::int32_t node) {
    const std::int32_t owner = run.tables.node_window.owner_index[static_cast<std::size_t>(node)];
    if (owner < 0 || owner >= run.tables.owner_count()) return -1;
    return run.tables.owner_ids[static_cast<std::size_t>(owner)];
}

// Reads the first of the point's kPointValues floats. detail_point_caption prints it as s with two
// decimals.
float point_position(CheckRun& run, std::int32_t point) {
    return run.tables.point_window.values[static_cast<std::size_t>(point) * kPointValues];
}

// The section of a point or node in `stream` (the store or the combination details).
int open_point_section(CheckRun& run, std::FILE* stream, std::int32_t point) {
    // Opens the beam_point section, tagged with kSectionSubKind, in the given stream. That stream
    // may be the store's or the combination details' own.
    return open_detail_section(run.details, stream, point_detail_number(run, point), kSectionSubKind,
                               static_cast<std::int32_t>(SectionKind::beam_point));
}
int open_node_section(CheckRun& run, std::int32_t node) {
    // Node sections exist only in the store, so no stream is taken and the section opens in
    // run.details.
    return detail_section_for(run.details, node_detail_number(run, node), SectionKind::node);
}

// The target for the combination details of a point: their stream, with the
// point's section open in it.
bool open_combination_target(CheckRun& run, std::int32_t point) {
    // Target is reassigned on every call, so each printer call starts from the combination stream.
    // If no combination details are open, the target ends up null and false is returned.
    CombinationDetails& d = run.combination_details;
    d.target = d.file;
    if (!d.target) return false;
    // The section-open result is ignored: once a stream exists, the target stays set.
    open_point_section(run, d.target, point);
    return true;
}

// point_detail_flags is 0 while the combination file is closed, so captions are never requested
// outside a begun check.
bool wants_captions(CheckRun& run, std::int32_t point) {
    return (point_detail_flags(run, point) & kDetailCaptions) != 0;
}

// Returns 0 for a null summary, a negative point or a point beyond the words. Callers read 0 as
// "nothing to print", so a 0 also guarantees that summary was non-null.
std::uint32_t summary_word(const BlockSummary* summary, std::int32_t point) {
    if (!summary || point < 0 || static_cast<std::size_t>(point) >= summary->block.words.size()) return 0;
    return summary->block.words[static_cast<std::size_t>(point)];
}

// Same guard as summary_word, applied to a check result's word block.
std::uint32_t result_word(const CheckResult* result, std::int32_t point) {
    if (!result || point < 0 || static_cast<std::size_t>(point) >= result->block.words.size()) return 0;
    return result->block.words[static_cast<std::size_t>(point)];
}

// Finds the point's record in the envelope, then its min and max rows. Example: point 2 with
// stride 30 starts at data + 60, and its min row is at data + 60 + min_offset.
EnvelopeRows point_rows(const ResultEnvelope& e, std::int32_t point) {
    const double* item = e.data + static_cast<std::ptrdiff_t>(point) * e.stride;
    return {item + e.min_offset, item + e.max_offset, e.width, e.width + 1};
}

// A point counts as a detail point only when its detail number is non-negative.
bool is_detail_point(CheckRun& run, std::int32_t point) { return point_detail_number(run, point) >= 0; }
bool is_detail_node(CheckRun& run, std::int32_t node) { return node_detail_number(run, node) >= 0; }

// Discards anything left from a check that did not end before reopening. file is set only when the
// memory text opens, so a failed open leaves combination details off for this check.
void open_combination_details(CheckRun& run) {
    discard_combination_details(run);
    CombinationDetails& d = run.combination_details;
    if (d.text.open()) d.file = d.text.stream();
}

// Selects the point's store section before the hook writes, because the hook prints into the
// store's current section.
void detail_point_heading(CheckRun& run, const CheckKindParams* params, const CheckNode* check, std::int32_t point,
                          double first, double second) {
    const DetailPrintHooks* printing = run.hooks.printing;
    if (!printing || !check_admits_point(run, check, point)) return;
    detail_section_for(run.details, point_detail_number(run, point), SectionKind::beam_point);
    printing->check_heading(run, point, params, check, first, second);
}

// The results head goes into the store section. The combination-checks head goes into the
// combination stream, and only when that stream is open and the descriptor has ops.
void detail_point_headers(CheckRun& run, const CheckNode* check, std::int32_t point) {
    if (!check_admits_point(run, check, point)) return;
    const DetailPrintHooks* printing = run.hooks.printing;
    detail_section_for(run.details, point_detail_number(run, point), SectionKind::beam_point);
    if (printing) printing->combination_results_head(run);
    const CheckKindDescriptor* descriptor = check->params ? check->params->descriptor : nullptr;
    if (run.combination_details.file && descriptor && descriptor->ops) {
        open_combination_target(run, point);
        if (printing) printing->combination_checks_head(run);
        // Clears the target so that it is null between printer calls.
        set_detail_target(run, nullptr);
    }
}

// Unlike points, nodes are not filtered by check_admits_point.
void detail_node_header(CheckRun& run, const CheckNode* check, std::int32_t node) {
    open_node_section(run, node);
    if (const DetailPrintHooks* printing = run.hooks.printing) printing->node_combination_header(run, node, check);
}

// Skips output when there are no hooks, no result data, or a zero result word for the point. The
// forces envelope and the value envelope rows are passed together as one PointEnvelopeRows.
void detail_point_summary_text(CheckRun& run, const CheckKindParams* params, const CheckNode* check,
                               const CheckResult* result, std::int32_t point, double first, double second) {
    const DetailPrintHooks* printing = run.hooks.printing;
    const std::uint32_t word = result_word(result, point);
    if (!printing || !result || !result->has_data || word == 0) return;
    const PointEnvelopeRows rows{point_rows(result->forces, point), point_rows(result->value_envelope, point)};
    printing->point_summary_text(run, point, params, check, first, second, word, &rows);
}

// Order matters: first the combination stream is finished, with summary text, end of text, flags
// reset and target cleared. Only then does the store section get the extremisation totals and its
// end of text.
void detail_point_totals(CheckRun& run, const CheckKindParams* params, const CheckNode* check,
                         const CheckResult* result, std::int32_t point, double first, double second) {
    if (!check_admits_point(run, check, point)) return;
    CombinationDetails& d = run.combination_details;
    if (d.file) {
        open_combination_target(run, point);
        detail_point_summary_text(run, params, check, result, point, first, second);
        end_text(d.file);
        // Resets to 0 the stream flags that print_table_header_011 set to kCombinationFlags on
        // this same stream.
        platform::vemogrft::OLI_setFlags_(d.file, 0);
        set_detail_target(run, nullptr);
    }
    detail_section_for(run.details, point_detail_number(run, point), SectionKind::beam_point);
    if (result && result->has_data) call_point_extremisation_hook(run, point, &result->forces, check);
    end_text(run.details.stream());
}

// collector is dereferenced without a check; end_check_details calls this only when node_collector
// is non-null.
void detail_node_totals(CheckRun& run, const CheckNode* check, const CheckResult* collector, std::int32_t node) {
    open_node_section(run, node);
    if (collector->has_data) call_node_extremisation_hook(run, node, &collector->forces, check);
    end_text(run.details.stream());
}

// The check's combination details go to the store behind the point's own tables of the check.
void collect_combination_details(CheckRun& run) {
    // Does nothing when no combination text was opened for this check. Otherwise the section is
    // closed in the combination stream before the text is appended, and the details are then
    // discarded so the next check starts empty.
    CombinationDetails& d = run.combination_details;
    if (!d.file) return;
    close_detail_section(run.details, d.file);
    append_to_detail_store(run.details, d.text, "");
    discard_combination_details(run);
}

}  // namespace

std::FILE* combination_detail_file(CheckRun& run) { return run.combination_details.file; }
std::FILE* detail_target(CheckRun& run) { return run.combination_details.target; }
// Returns a reference, so code outside this file can read or replace the target in place.
std::FILE*& detail_target_location(CheckRun& run) { return run.combination_details.target; }
void set_detail_target(CheckRun& run, std::FILE* target) { run.combination_details.target = target; }

// Returns 0 while no check is gathering combination details, or for a point outside the window or
// without a detail number. Otherwise it asks run.hooks.data, which is used unchecked.
std::uint32_t point_detail_flags(CheckRun& run, std::int32_t point) {
    if (!run.combination_details.file || !point_in_block(run, point) || !is_detail_point(run, point)) return 0;
    return run.hooks.data->detail_flags(point);
}

// Rejects the point when any link of check, params or descriptor is missing, or when the point
// lies beyond the window or the descriptor's point table.
bool check_admits_point(CheckRun& run, const CheckNode* check, std::int32_t point) {
    if (!check || !check->params || !check->params->descriptor || !point_in_block(run, point)) return false;
    const CheckKindDescriptor& d = *check->params->descriptor;
    if (point >= d.point_count || static_cast<std::size_t>(point) >= d.point_beam_index.size()) return false;
    const std::int32_t beam = d.point_beam_index[static_cast<std::size_t>(point)];
    // A beam outside the descriptor's beam range is admitted without filtering. Otherwise bit 0 of
    // the beam's selection entry decides, and a beam past the selection's end is rejected.
    // Example: beam 3 with selection {1,0,0,1} is admitted, but with a selection of size 3 it is
    // not.
    if (beam < 0 || beam >= d.beam_count) return true;
    const auto& selection = check->params->selection;
    return static_cast<std::size_t>(beam) < selection.size() && (selection[static_cast<std::size_t>(beam)] & 1u) != 0;
}

// Points come first, then nodes. Captions are written even without printing hooks, while sections,
// supports and load-case tables need the hooks.
void print_block_details(CheckRun& run) {
    if (!detail_output_on(run.details)) return;
    const DetailPrintHooks* printing = run.hooks.printing;
    for (std::int32_t point = 0; point < run.tables.point_window.count; ++point) {
        if (!is_detail_point(run, point)) continue;
        detail_point_caption(run, point);
        detail_point_section(run, point);
        if (printing) printing->point_load_cases(run, point);
    }
    for (std::int32_t node = 0; node < run.tables.node_window.count; ++node) {
        if (!is_detail_node(run, node)) continue;
        detail_node_caption(run, node);
        detail_node_supports(run, node);
        if (printing) printing->node_load_cases(run, node);
    }
}

// Writes nothing unless the store stream exists and the point's section opens. The caption becomes
// a contents entry followed by a blank line; for example a position of 3.456 is printed as 3.46.
void detail_point_caption(CheckRun& run, std::int32_t point) {
    if (!run.details.stream() || !point_in_block(run, point)) return;
    if (!detail_section_for(run.details, point_detail_number(run, point), SectionKind::beam_point)) return;
    const std::string caption =
        format_text("Detailnachweispunkt %d:  Stab %d bei s = %.2f m", point_detail_number(run, point),
                    point_beam_number(run, point), static_cast<double>(point_position(run, point)));
    contents_entry(run.details.stream(), caption);
    print_list_text(run.details.stream(), "\n");
}

// Needs both the store stream and printing hooks. The hook writes only if the section opened.
void detail_point_section(CheckRun& run, std::int32_t point) {
    const DetailPrintHooks* printing = run.hooks.printing;
    if (!run.details.stream() || !point_in_block(run, point) || !printing) return;
    if (detail_section_for(run.details, point_detail_number(run, point), SectionKind::beam_point))
        printing->point_section(run, point);
}

// node_values returns a kNodeValues-wide span for a node in the block, so indices 0 and 1 exist
// here. The caption is built from three formatted pieces.
void detail_node_caption(CheckRun& run, std::int32_t node) {
    if (!run.details.stream() || !node_in_block(run, node)) return;
    if (!open_node_section(run, node)) return;
    const std::span<const float> v = node_values(run, node);
    const std::string caption = format_text("Detailnachweisknoten %d", node_number(run, node)) +
                                format_text(" bei x = %.2f m", static_cast<double>(v[kNodePositionX])) +
                                format_text(", y = %.2f m", static_cast<double>(v[kNodePositionY]));
    contents_entry(run.details.stream(), caption);
}

// The hook is called only when the node's section opened.
void detail_node_supports(CheckRun& run, std::int32_t node) {
    const DetailPrintHooks* printing = run.hooks.printing;
    if (!run.details.stream() || !node_in_block(run, node) || !printing) return;
    if (open_node_section(run, node)) printing->node_supports(run, node);
}

// Skips everything when the block's tables contain no detail objects.
void print_block_summaries(CheckRun& run, const BlockSummary* summary) {
    if (!run.details.stream() || !has_detail_objects(run.tables)) return;
    for (std::int32_t point = 0; point < run.tables.point_window.count; ++point)
        if (is_detail_point(run, point)) detail_point_summary(run, point, summary);
}

// word != 0 implies summary is non-null, so summary->values can be read. The point's row begins at
// data + point * stride.
void detail_point_summary(CheckRun& run, std::int32_t point, const BlockSummary* summary) {
    const DetailPrintHooks* printing = run.hooks.printing;
    const std::uint32_t word = summary_word(summary, point);
    if (!run.details.stream() || !point_in_block(run, point) || !printing || word == 0) return;
    if (!detail_section_for(run.details, point_detail_number(run, point), SectionKind::beam_point)) return;
    const ValueMatrix& v = summary->values;
    printing->point_summary_table(run, point, word, v.data + static_cast<std::ptrdiff_t>(point) * v.stride);
}

// Combination details are opened even for a block with no detail points. For each detail point the
// heading is written before the headers, and nodes follow all points.
void begin_check_details(CheckRun& run, const CheckKindParams* params, const CheckNode* check, double first,
                         double second) {
    if (!detail_output_on(run.details)) return;
    open_combination_details(run);
    for (std::int32_t point = 0; point < run.tables.point_window.count; ++point) {
        if (!is_detail_point(run, point)) continue;
        detail_point_heading(run, params, check, point, first, second);
        detail_point_headers(run, check, point);
    }
    for (std::int32_t node = 0; node < run.tables.node_window.count; ++node)
        if (is_detail_node(run, node)) detail_node_header(run, check, node);
}

// Node totals are written only when a node collector is given. The combination details are always
// collected last, after every point's totals have been written into them.
void end_check_details(CheckRun& run, const CheckKindParams* params, const CheckNode* check, const CheckResult* result,
                       const CheckResult* node_collector, double first, double second) {
    if (!detail_output_on(run.details)) return;
    for (std::int32_t point = 0; point < run.tables.point_window.count; ++point)
        if (is_detail_point(run, point)) detail_point_totals(run, params, check, result, point, first, second);
    if (node_collector) {
        for (std::int32_t node = 0; node < run.tables.node_window.count; ++node)
            if (is_detail_node(run, node)) detail_node_totals(run, check, node_collector, node);
    }
    collect_combination_details(run);
}

// Clears the target when the point wants no captions, so later member printers writing through
// detail_target see null. A null text leaves the target set without printing.
void print_detail_caption(CheckRun& run, std::int32_t point, const char* text) {
    if (!wants_captions(run, point)) {
        set_detail_target(run, nullptr);
        return;
    }
    open_combination_target(run, point);
    if (text) print_list_text(detail_target(run), "  ╬b%s╬r\n", text);
}

// A missing kind label also clears the target and prints nothing. A null extremisation is printed
// as number 0.
void print_combination_caption(CheckRun& run, std::int32_t point, int max_flag, int component,
                               const ExtremisationNode* extremisation) {
    const char* label = call_kind_label_hook(run, component);
    if (!wants_captions(run, point) || !label) {
        set_detail_target(run, nullptr);
        return;
    }
    open_combination_target(run, point);
    print_list_text(detail_target(run), "  ╬bExtremierung %d:╬r", extremisation ? extremisation->header.number : 0);
    print_list_text(detail_target(run), " %s %s\n", max_flag ? "max" : "min", label);
}

// A null collective prints number 0, and a missing name prints as empty.
void print_collective_caption(CheckRun& run, std::int32_t point, const LoadCollectiveNode* collective) {
    if (!wants_captions(run, point)) {
        set_detail_target(run, nullptr);
        return;
    }
    open_combination_target(run, point);
    const bool named = collective && collective->header.name;
    print_list_text(detail_target(run), "  ╬bLastkollektiv %d:╬r %s\n", collective ? collective->header.number : 0,
                    named ? collective->header.name->c_str() : "");
}

// Writes straight to the combination file, not through the detail target. The captions flag
// therefore decides alone.
void print_utilisation(CheckRun& run, std::int32_t point, double utilisation) {
    if (wants_captions(run, point))
        print_utilisation_line(run.combination_details.file, kUtilisationPrefix, utilisation);
}

void print_utilisation_line(std::FILE* out, const char* prefix, double utilisation) {
    write_list_bytes(out, utilisation_line(prefix, utilisation));
}

// Example: a load case whose action is number 7 gives "  7". A load case not found, or one without
// an action, gives " --", which has the same width.
std::string action_label(const LoadModel& model, std::int32_t load_case) {
    const LoadCaseNode* node = find_load_case(model.actions, load_case);
    if (node && node->action) return format_text("%3d", node->action->header.number);
    return " --";
}

// A slice of kNodeValues floats for the node, or empty outside the window, so callers test size or
// emptiness before indexing.
std::span<const float> node_values(CheckRun& run, std::int32_t node) {
    if (!node_in_block(run, node)) return {};
    return run.tables.node_window.values.subspan(static_cast<std::size_t>(node) * kNodeValues, kNodeValues);
}

std::int32_t node_detail_number(CheckRun& run, std::int32_t node) {
    return node_in_block(run, node) ? run.tables.node_window.detail_number[static_cast<std::size_t>(node)] : kNoDetail;
}

std::int32_t point_detail_number(CheckRun& run, std::int32_t point) {
    return point_in_block(run, point) ? run.tables.point_window.detail_number[static_cast<std::size_t>(point)]
                                      : kNoDetail;
}

// Forgets the store's section record for this stream before the text is closed. Both pointers are
// then nulled, so combination_detail_file and detail_target report none.
void discard_combination_details(CheckRun& run) {
    CombinationDetails& d = run.combination_details;
    if (d.file) forget_detail_section(run.details, d.file);
    d.text.close();
    d.file = nullptr;
    d.target = nullptr;
}

}  // namespace calc::checks
