#include "calc/checks/detail_output.h"

#include "calc/checks/check_run.h"

#include <string>

#include "calc/checks/check_hooks.h"
#include "calc/checks/check_lines.h"
#include "calc/checks/check_reader.h"
#include "calc/checks/check_records.h"
#include "calc/checks/detail_store.h"
#include "calc/checks/print_list.h"
#include "calc/checks/run_files.h"
#include "calc/checks/system_tables.h"
#include "platform/vemogrft/print_list.h"

namespace calc::checks {

namespace {

constexpr int kCombinationFlags = 256;
constexpr const char* kUtilisationPrefix = "   ";
constexpr int kNodeSupportFirst = 2;  // node values: x, z, then the three support values
constexpr int kNodePositionX = 0, kNodePositionY = 1;

CombinationDetails& details() { return current_run().combination_details; }

const SystemTables& tables() { return system_tables(); }

bool point_in_block(std::int32_t point) { return point >= 0 && point < tables().point_window.count; }
bool node_in_block(std::int32_t node) { return node >= 0 && node < tables().node_window.count; }

std::int32_t point_beam_number(std::int32_t point) {
    const std::int32_t beam = tables().point_window.beam_index[static_cast<std::size_t>(point)];
    if (beam < 0 || beam >= tables().beam_count()) return -1;
    return tables().beam_numbers[static_cast<std::size_t>(beam)];
}

std::int32_t node_number(std::int32_t node) {
    const std::int32_t owner = tables().node_window.owner_index[static_cast<std::size_t>(node)];
    if (owner < 0 || owner >= tables().owner_count()) return -1;
    return tables().owner_ids[static_cast<std::size_t>(owner)];
}

float point_position(std::int32_t point) {
    return tables().point_window.values[static_cast<std::size_t>(point) * kPointValues];
}

// The section of a point or node in `stream` (the store or the combination details).
int open_point_section(std::FILE* stream, std::int32_t point) {
    return open_detail_section(stream, point_detail_number(point), kSectionSubKind,
                               static_cast<std::int32_t>(SectionKind::beam_point));
}
int open_node_section(std::int32_t node) { return detail_section_for(node_detail_number(node), SectionKind::node); }

// The target for the combination details of a point: their stream, with the
// point's section open in it.
bool open_combination_target(std::int32_t point) {
    CombinationDetails& d = details();
    d.target = d.file;
    if (!d.target) return false;
    open_point_section(d.target, point);
    return true;
}

bool wants_captions(std::int32_t point) { return (point_detail_flags(point) & kDetailCaptions) != 0; }

std::uint32_t summary_word(const BlockSummary* summary, std::int32_t point) {
    if (!summary || point < 0 || static_cast<std::size_t>(point) >= summary->block.words.size()) return 0;
    return summary->block.words[static_cast<std::size_t>(point)];
}

std::uint32_t result_word(const CheckResult* result, std::int32_t point) {
    if (!result || point < 0 || static_cast<std::size_t>(point) >= result->block.words.size()) return 0;
    return result->block.words[static_cast<std::size_t>(point)];
}

EnvelopeRows point_rows(const ResultEnvelope& e, std::int32_t point) {
    const double* item = e.data + static_cast<std::ptrdiff_t>(point) * e.stride;
    return {item + e.min_offset, item + e.max_offset, e.width, e.width + 1};
}

bool is_detail_point(std::int32_t point) { return point_detail_number(point) >= 0; }
bool is_detail_node(std::int32_t node) { return node_detail_number(node) >= 0; }

void open_combination_details() {
    discard_combination_details();
    CombinationDetails& d = details();
    if (d.text.open()) d.file = d.text.stream();
}

void detail_point_heading(const CheckKindParams* params, const CheckNode* check, std::int32_t point, double first,
                          double second) {
    const DetailPrintHooks* printing = check_type_hooks().printing;
    if (!printing || !check_admits_point(check, point)) return;
    detail_section_for(point_detail_number(point), SectionKind::beam_point);
    printing->check_heading(point, params, check, first, second);
}

void detail_point_headers(const CheckNode* check, std::int32_t point) {
    if (!check_admits_point(check, point)) return;
    const DetailPrintHooks* printing = check_type_hooks().printing;
    detail_section_for(point_detail_number(point), SectionKind::beam_point);
    if (printing) printing->combination_results_head();
    const CheckKindDescriptor* descriptor = check->params ? check->params->descriptor : nullptr;
    if (details().file && descriptor && descriptor->ops) {
        open_combination_target(point);
        if (printing) printing->combination_checks_head();
        set_detail_target(nullptr);
    }
}

void detail_node_header(const CheckNode* check, std::int32_t node) {
    open_node_section(node);
    if (const DetailPrintHooks* printing = check_type_hooks().printing) printing->node_combination_header(node, check);
}

void detail_point_summary_text(const CheckKindParams* params, const CheckNode* check, const CheckResult* result,
                               std::int32_t point, double first, double second) {
    const DetailPrintHooks* printing = check_type_hooks().printing;
    const std::uint32_t word = result_word(result, point);
    if (!printing || !result || !result->has_data || word == 0) return;
    const PointEnvelopeRows rows{point_rows(result->forces, point), point_rows(result->value_envelope, point)};
    printing->point_summary_text(point, params, check, first, second, word, &rows);
}

void detail_point_totals(const CheckKindParams* params, const CheckNode* check, const CheckResult* result,
                         std::int32_t point, double first, double second) {
    if (!check_admits_point(check, point)) return;
    CombinationDetails& d = details();
    if (d.file) {
        open_combination_target(point);
        detail_point_summary_text(params, check, result, point, first, second);
        end_text(d.file);
        platform::vemogrft::OLI_setFlags_(d.file, 0);
        set_detail_target(nullptr);
    }
    detail_section_for(point_detail_number(point), SectionKind::beam_point);
    if (result && result->has_data) call_point_extremisation_hook(point, &result->forces, check);
    end_text(detail_store());
}

void detail_node_totals(const CheckNode* check, const CheckResult* collector, std::int32_t node) {
    open_node_section(node);
    if (collector->has_data) call_node_extremisation_hook(node, &collector->forces, check);
    end_text(detail_store());
}

// The check's combination details go to the store behind the point's own tables of the check.
void collect_combination_details() {
    CombinationDetails& d = details();
    if (!d.file) return;
    close_detail_section(d.file);
    append_to_detail_store(d.text, "");
    discard_combination_details();
}

}  // namespace

std::FILE* combination_detail_file() { return details().file; }
std::FILE* detail_target() { return details().target; }
std::FILE*& detail_target_location() { return details().target; }
void set_detail_target(std::FILE* target) { details().target = target; }

std::uint32_t point_detail_flags(std::int32_t point) {
    if (!details().file || !point_in_block(point) || !is_detail_point(point)) return 0;
    return check_type_hooks().data->detail_flags(point);
}

bool check_admits_point(const CheckNode* check, std::int32_t point) {
    if (!check || !check->params || !check->params->descriptor || !point_in_block(point)) return false;
    const CheckKindDescriptor& d = *check->params->descriptor;
    if (point >= d.point_count || static_cast<std::size_t>(point) >= d.point_beam_index.size()) return false;
    const std::int32_t beam = d.point_beam_index[static_cast<std::size_t>(point)];
    if (beam < 0 || beam >= d.beam_count) return true;
    const auto& selection = check->params->selection;
    return static_cast<std::size_t>(beam) < selection.size() && (selection[static_cast<std::size_t>(beam)] & 1u) != 0;
}

void print_block_details() {
    if (!detail_output_on()) return;
    const DetailPrintHooks* printing = check_type_hooks().printing;
    for (std::int32_t point = 0; point < tables().point_window.count; ++point) {
        if (!is_detail_point(point)) continue;
        detail_point_caption(point);
        detail_point_section(point);
        if (printing) printing->point_load_cases(point);
    }
    for (std::int32_t node = 0; node < tables().node_window.count; ++node) {
        if (!is_detail_node(node)) continue;
        detail_node_caption(node);
        detail_node_supports(node);
        if (printing) printing->node_load_cases(node);
    }
}

void detail_point_caption(std::int32_t point) {
    if (!detail_store() || !point_in_block(point)) return;
    if (!detail_section_for(point_detail_number(point), SectionKind::beam_point)) return;
    const std::string caption =
        format_text("Detailnachweispunkt %d:  Stab %d bei s = %.2f m", point_detail_number(point),
                    point_beam_number(point), static_cast<double>(point_position(point)));
    contents_entry(detail_store(), caption);
    print_list_text(detail_store(), "\n");
}

void detail_point_section(std::int32_t point) {
    const DetailPrintHooks* printing = check_type_hooks().printing;
    if (!detail_store() || !point_in_block(point) || !printing) return;
    if (detail_section_for(point_detail_number(point), SectionKind::beam_point)) printing->point_section(point);
}

void detail_node_caption(std::int32_t node) {
    if (!detail_store() || !node_in_block(node)) return;
    if (!open_node_section(node)) return;
    const std::span<const float> v = node_values(node);
    const std::string caption = format_text("Detailnachweisknoten %d", node_number(node)) +
                                format_text(" bei x = %.2f m", static_cast<double>(v[kNodePositionX])) +
                                format_text(", y = %.2f m", static_cast<double>(v[kNodePositionY]));
    contents_entry(detail_store(), caption);
}

void detail_node_supports(std::int32_t node) {
    const DetailPrintHooks* printing = check_type_hooks().printing;
    if (!detail_store() || !node_in_block(node) || !printing) return;
    if (open_node_section(node)) printing->node_supports(node);
}

void print_block_summaries(const BlockSummary* summary) {
    if (!detail_store() || !has_detail_objects(tables())) return;
    for (std::int32_t point = 0; point < tables().point_window.count; ++point)
        if (is_detail_point(point)) detail_point_summary(point, summary);
}

void detail_point_summary(std::int32_t point, const BlockSummary* summary) {
    const DetailPrintHooks* printing = check_type_hooks().printing;
    const std::uint32_t word = summary_word(summary, point);
    if (!detail_store() || !point_in_block(point) || !printing || word == 0) return;
    if (!detail_section_for(point_detail_number(point), SectionKind::beam_point)) return;
    const ValueMatrix& v = summary->values;
    printing->point_summary_table(point, word, v.data + static_cast<std::ptrdiff_t>(point) * v.stride);
}

void begin_check_details(const CheckKindParams* params, const CheckNode* check, double first, double second) {
    if (!detail_output_on()) return;
    open_combination_details();
    for (std::int32_t point = 0; point < tables().point_window.count; ++point) {
        if (!is_detail_point(point)) continue;
        detail_point_heading(params, check, point, first, second);
        detail_point_headers(check, point);
    }
    for (std::int32_t node = 0; node < tables().node_window.count; ++node)
        if (is_detail_node(node)) detail_node_header(check, node);
}

void end_check_details(const CheckKindParams* params, const CheckNode* check, const CheckResult* result,
                       const CheckResult* node_collector, double first, double second) {
    if (!detail_output_on()) return;
    for (std::int32_t point = 0; point < tables().point_window.count; ++point)
        if (is_detail_point(point)) detail_point_totals(params, check, result, point, first, second);
    if (node_collector) {
        for (std::int32_t node = 0; node < tables().node_window.count; ++node)
            if (is_detail_node(node)) detail_node_totals(check, node_collector, node);
    }
    collect_combination_details();
}

void print_detail_caption(std::int32_t point, const char* text) {
    if (!wants_captions(point)) {
        set_detail_target(nullptr);
        return;
    }
    open_combination_target(point);
    if (text) print_list_text(detail_target(), "  ╬b%s╬r\n", text);
}

void print_combination_caption(std::int32_t point, int max_flag, int component,
                               const ExtremisationNode* extremisation) {
    const char* label = call_kind_label_hook(component);
    if (!wants_captions(point) || !label) {
        set_detail_target(nullptr);
        return;
    }
    open_combination_target(point);
    print_list_text(detail_target(), "  ╬bExtremierung %d:╬r", extremisation ? extremisation->header.number : 0);
    print_list_text(detail_target(), " %s %s\n", max_flag ? "max" : "min", label);
}

void print_collective_caption(std::int32_t point, const LoadCollectiveNode* collective) {
    if (!wants_captions(point)) {
        set_detail_target(nullptr);
        return;
    }
    open_combination_target(point);
    const bool named = collective && collective->header.name;
    print_list_text(detail_target(), "  ╬bLastkollektiv %d:╬r %s\n", collective ? collective->header.number : 0,
                    named ? collective->header.name->c_str() : "");
}

void print_utilisation(std::int32_t point, double utilisation) {
    if (wants_captions(point)) print_utilisation_line(details().file, kUtilisationPrefix, utilisation);
}

void print_utilisation_line(std::FILE* out, const char* prefix, double utilisation) {
    write_list_bytes(out, utilisation_line(prefix, utilisation));
}

const char* action_label(std::int32_t load_case) {
    // Scratch text of the label, overwritten by every call.
    static char buffer[16];
    const LoadCaseNode* node = find_load_case(load_model().actions, load_case);
    if (node && node->action)
        std::snprintf(buffer, sizeof buffer, "%3d", node->action->header.number);
    else
        std::snprintf(buffer, sizeof buffer, " --");
    return buffer;
}

std::span<const float> node_values(std::int32_t node) {
    if (!node_in_block(node)) return {};
    return tables().node_window.values.subspan(static_cast<std::size_t>(node) * kNodeValues, kNodeValues);
}

std::int32_t node_detail_number(std::int32_t node) {
    return node_in_block(node) ? tables().node_window.detail_number[static_cast<std::size_t>(node)] : kNoDetail;
}

std::int32_t point_detail_number(std::int32_t point) {
    return point_in_block(point) ? tables().point_window.detail_number[static_cast<std::size_t>(point)] : kNoDetail;
}

void discard_combination_details() {
    CombinationDetails& d = details();
    if (d.file) forget_detail_section(d.file);
    d.text.close();
    d.file = nullptr;
    d.target = nullptr;
}

}  // namespace calc::checks
