// The output operations of the engine: per check its index file, per extremisation and load
// collective the result file of the block's points and nodes, and the check's summary.
#include "calc/checks/postview_files.h"

#include <cstdio>
#include <span>
#include <string>

#include "calc/checks/check_run.h"
#include "calc/checks/detail_steps.h"
#include "calc/checks/evaluation.h"
#include "calc/checks/messages.h"
#include "calc/checks/point_records.h"
#include "calc/checks/progress_sheet.h"
#include "calc/checks/run_files.h"
#include "calc/checks/system_tables.h"
#include "common/entry.h"

namespace calc::checks {

namespace {

// Cleared from the word before it is printed in the fallback warning of report_flagged_point.
constexpr std::uint32_t kReportFlag = 0x10000000;  // bit 28 of an item word: a message is due
// The message number of the fallback warning when the data hooks do not report a flagged point
// themselves.
constexpr std::uint16_t kUnreportedPoint = 6999;

using PostviewState = PostviewRunState;

// Null for a header without a name; callers turn a null or empty name into a blank or a shorter
// caption.
const char* text_of(const NodeHeader& h) { return h.name ? h.name->c_str() : nullptr; }

// The block's context of an output operation.
struct Block {
    explicit Block(const SystemTables& t) : tables(t) {}
    const SystemTables& tables;
    bool first() const { return is_first_block(tables); }
    bool has_points() const { return tables.point_window.count > 0; }
    bool has_nodes() const { return tables.node_window.count > 0; }
    // True when both windows reach the end of their tables. With 1000 points, first 900 and count
    // 100 gives 1000 >= 1000. Only then does end_collective append the iteration sections, so they
    // follow every block's rows once.
    bool last() const {
        const PointWindow& p = tables.point_window;
        const NodeWindow& n = tables.node_window;
        return p.first + p.count >= tables.point_count() && n.first + n.count >= tables.node_count();
    }
};

// Bit 0 of the filter suppresses the check's postview files: open_result_file returns a closed
// file and begin_check opens no index file.
bool suppressed(const CheckDataHooks& data, const CheckNode* check) { return (data.output_filter(check) & 1) != 0; }

// Without parameters the kind is 0, which is also what the column lookups then get.
std::int32_t kind_of(const CheckKindParams* params) { return params != nullptr ? params->kind : 0; }

// The hook fills count and table; a null table or a count of 0 gives an empty span, so the row
// writers get no columns.
std::span<const ColumnEntry> point_columns(const CheckDataHooks& data, int type, std::int32_t kind) {
    int count = 0;
    const ColumnEntry* table = nullptr;
    data.kind_columns(type, kind, &count, &table);
    return table != nullptr && count > 0 ? std::span<const ColumnEntry>(table, static_cast<std::size_t>(count))
                                         : std::span<const ColumnEntry>();
}

std::span<const ColumnEntry> node_columns(const CheckDataHooks& data, int type, std::int32_t kind) {
    int count = 0;
    const ColumnEntry* table = nullptr;
    data.node_columns(type, kind, &count, &table);
    return table != nullptr && count > 0 ? std::span<const ColumnEntry>(table, static_cast<std::size_t>(count))
                                         : std::span<const ColumnEntry>();
}

// Node results are combined only when the descriptor has at least one source and a node access;
// collective_nodes dereferences that access without a further test.
bool has_node_source(const CheckKindParams* params) {
    return params != nullptr && params->descriptor != nullptr && params->descriptor->source_count > 0 &&
           params->descriptor->node_source.access != nullptr;
}

// The warning is first offered to the data hooks with the point's beam number and its kPointValues
// values; a non-zero return means the hook has reported it. A point outside the window, an unknown
// beam or a zero return falls through to the generic warning.
void report_flagged_point(const CheckRun& run, const CheckNode* check, std::int32_t point, std::uint32_t word,
                          const char* object, std::int32_t object_number) {
    const PointWindow& w = run.tables.point_window;
    const std::int32_t number = check->header.number;
    if (point >= 0 && point < w.count) {
        const std::int32_t beam = w.beam_index[static_cast<std::size_t>(point)];
        const auto& beams = run.tables.beam_numbers;
        if (beam >= 0 && static_cast<std::size_t>(beam) < beams.size()) {
            // The values of point i start at i * kPointValues in the window's flat array.
            const auto values = w.values.subspan(static_cast<std::size_t>(point) * kPointValues, kPointValues);
            if (run.hooks.data->check_warning(beams[static_cast<std::size_t>(beam)], values, word, number, object,
                                              object_number) != 0)
                return;
        }
    }
    // The text carries check number, object word, object number, block point index and the word
    // without bit 28.
    report_message(kUnreportedPoint, kWarning,
                   format_text("%d %s %d %d %d", static_cast<int>(number), object, static_cast<int>(object_number),
                               static_cast<int>(point), static_cast<int>(word & ~kReportFlag)));
}

// Writes the rows of every point of the block (a point inside a beam twice) with progress:
// `format(text, i)` makes the text of point i, `written(i)` follows each of its rows.
template <typename Format, typename Written>
void write_point_rows(std::FILE* out, const SystemTables& tables, std::int32_t items,
                      std::span<const std::uint32_t> words, Format format, Written written) {
    // Each call advances progress bar 1 by one step, the second step of an object being in
    // finish_result_file; bar 2 counts the block's points.
    const PointWindow& w = tables.point_window;
    progress_advance(1);
    progress_caption_writing();
    progress_set_range(2, 0.0f, static_cast<float>(w.count));
    // Rows continue across blocks. If the three points before the window take 2, 1 and 2 rows,
    // this block starts at row 6.
    std::int32_t row = rows_before_block(tables, w.first) + 1;
    PostviewRowText text;
    // Stops at the smaller of the window's count and the result's item count.
    for (std::int32_t i = 0; i < w.count && i < items; ++i) {
        format(text, i);
        const std::uint32_t word = words[static_cast<std::size_t>(i)];
        // A point inside a beam writes the same text twice under consecutive row numbers, and
        // written(i) runs after each row, so twice for such a point.
        for (std::int32_t k = 0; k < rows_of_point(tables, w.first + i); ++k) {
            text.write(out, row, word);
            ++row;
            written(i);
        }
        progress_step(2, static_cast<float>(i + 1));
    }
}

// Each open section ends with "-1"; both flags are cleared so that the next entry opens a new
// section.
void close_open_sections(PostviewState& s, std::FILE* index) {
    if (s.extremisation_section) std::fputs("-1\n", index);
    if (s.collective_section) std::fputs("-1\n", index);
    s.extremisation_section = s.collective_section = false;
}

// A section of the index file opens with "1", then the postview kind and title, and lists entries
// "0 «name»". Extremisation, extremisation, collective gives "1", "kind «Extremierung»", "0
// «X000.PVW»", "0 «X001.PVW»", "-1", "1", "kind «Lastkollektiv»", "0 «N000.PVW»" (names with the
// run's prefix).
void enter_index_entry(CheckRun& run, const CheckNode* check, bool extremisation, const std::string& name) {
    PostviewState& s = run.postview;
    std::FILE* index = s.index.get();
    bool& open = extremisation ? s.extremisation_section : s.collective_section;
    bool& other = extremisation ? s.collective_section : s.extremisation_section;
    if (!open) {
        // Switching kind ends the other section first, so at most one section is open.
        if (other) std::fputs("-1\n", index);
        other = false;
        const int query = extremisation ? postview_query::extremisation : postview_query::collective;
        const char* title = extremisation ? "Extremierung" : "Lastkollektiv";
        std::fputs(format_text("1\n%d «%s»\n", run.hooks.data->postview_kind(query, check), title).c_str(), index);
        open = true;
    }
    std::fputs(format_text("0 «%s»\n", name.c_str()).c_str(), index);
}

// "Extremierung 3: name", or "Extremierung 3" when the name is missing or empty.
std::string object_caption(const char* word, const NodeHeader& h) {
    const char* name = text_of(h);
    if (name != nullptr && *name != '\0') return format_text("%s %d: %s", word, static_cast<int>(h.number), name);
    return format_text("%s %d", word, static_cast<int>(h.number));
}

// Resets bar 2 for the block's points and captions bar 1; always 1, so the engine goes on.
int begin_object(const SystemTables& tables, const char* word, const NodeHeader& h) {
    progress_set_range(2, 0.0f, static_cast<float>(tables.point_window.count));
    progress_caption(1, object_caption(word, h).c_str());
    return 1;
}

// An opened result file of the check with its header in the first block.
PostviewFile open_result_file(const CheckRun& run, const CheckNode* check, std::string& name, std::string (*take)(),
                              std::int32_t kind, const char* title) {
    // A suppressed check returns a closed file and takes no name, so the series counter does not
    // advance. Otherwise taking the name advances the counter. The mode is "w" in the first block,
    // which also gets the header (kind = the object's number, empty subtitle as one blank), and
    // "a" in later blocks.
    const SystemTables& tables = run.tables;
    if (suppressed(*run.hooks.data, check)) return {};
    name = prefixed_name(take());
    PostviewFile file(name, postview_open_mode(tables));
    if (file && Block(tables).first()) write_postview_header(file.get(), kind, title, "");
    return file;
}

// Each envelope item writes one pair line: width + 1 minimum values from min_offset and width + 1
// maximum values from max_offset of its row.
void node_envelope_lines(std::FILE* out, const ResultEnvelope& e, std::span<const ColumnEntry> columns) {
    for (std::int32_t i = 0; i < e.items; ++i) {
        const double* row = e.data + static_cast<std::ptrdiff_t>(i) * e.stride;
        write_postview_pair_values(out, columns, e.width + 1, row + e.min_offset, e.width + 1, row + e.max_offset);
    }
}

// The run's printers of a node row of a detail node (nothing without printers).
void hooked_node_extremisation_row(CheckRun& run, std::int32_t node, int component, int bound, const double* row,
                                   const ExtremisationNode* x) {
    if (const DetailPrintHooks* p = run.hooks.printing) p->node_extremisation_row(run, node, component, bound, row, x);
}
void hooked_point_combination_row(CheckRun& run, std::int32_t node, const double* row, const LoadCollectiveNode* k) {
    if (const DetailPrintHooks* p = run.hooks.printing) p->point_combination_row(run, node, row, k);
}

bool is_detail_node(const SystemTables& tables, std::int32_t node) {
    const NodeWindow& w = tables.node_window;
    return node >= 0 && node < w.count && w.detail_number[static_cast<std::size_t>(node)] >= 0;
}

// Combines the node results of the extremisation through the descriptor's node access into
// r->forces. On success it writes the node lines when a file is open, hands each detail node's
// rows to the printers and merges into the check's node collector; r is freed on every path after
// its allocation.
void extremisation_nodes(CheckRun& run, const CheckKindParams* params, const CheckNode* check,
                         const ExtremisationNode* x, std::FILE* out) {
    progress_caption_nodes();
    ExtremisationResult* r = new_extremisation_result(check, 0);
    if (r == nullptr) return;
    CombinationContext c;
    c.view = result_access_view;
    c.argument = params->descriptor->node_source.access;
    c.envelope = r->forces;
    c.spares = &run.spares.envelopes;
    // A zero return leaves the file, printers and collector untouched.
    if (combine_extremisation(x, c) != 0) {
        r->has_data = c.has_data;
        if (out != nullptr)
            node_envelope_lines(out, r->forces, node_columns(*run.hooks.data, kEnvelopeLayout, kind_of(params)));
        for (std::int32_t n = 0; r->has_data != 0 && n < r->forces.items; ++n) {
            if (!is_detail_node(run.tables, n)) continue;
            const ResultEnvelope& e = r->forces;
            for (std::int32_t j = 0; j < e.width; ++j)
                for (int bound = 0; bound < 2; ++bound) {
                    // Component j of node n: with width 6, j = 2 and bound 1, the row starts at n
                    // * stride + max_offset + 12.
                    const double* row = e.data + static_cast<std::ptrdiff_t>(n) * e.stride +
                                        (bound == 0 ? e.min_offset : e.max_offset) + j * e.width;
                    hooked_node_extremisation_row(run, n, j, bound, row, x);
                }
        }
        CheckResult* collector = run.postview.node_collector;
        if (r->has_data != 0 && collector != nullptr) merge_extremisation_result(r, collector);
    }
    free_extremisation_result(r);
}

// Like extremisation_nodes for one load collective, but with one value row per node and has_data
// set whenever the forces are obtained.
void collective_nodes(CheckRun& run, const CheckKindParams* params, const CheckNode* check, const LoadCollectiveNode* k,
                      std::FILE* out) {
    progress_caption_nodes();
    CollectiveResult* r = new_collective_result(check, 0);
    if (r == nullptr) return;
    if (collective_forces(k, *params->descriptor->node_source.access, r->forces)) {
        r->has_data = 1;
        const auto columns = node_columns(*run.hooks.data, kCollectiveLayout, kind_of(params));
        for (std::int32_t n = 0; n < r->forces.rows; ++n) {
            const double* row = r->forces.data + static_cast<std::ptrdiff_t>(n) * r->forces.stride;
            if (out != nullptr) write_postview_values(out, columns, row);
            if (is_detail_node(run.tables, n)) hooked_point_combination_row(run, n, row, k);
        }
        if (run.postview.node_collector != nullptr) merge_collective_result(r, run.postview.node_collector);
    }
    free_collective_result(r);
}

// Progress bar 1 counts two steps per extremisation and collective, one for the summary and one
// more when the kind evaluates points. With 3 extremisations, 2 collectives and evaluate_point: 2
// * 5 + 1 + 1 = 12.
int begin_check(CheckRun& run, const CheckKindParams* params, const CheckNode* check, std::int32_t, int) {
    PostviewState& s = run.postview;
    const Block block(run.tables);
    // Any collector left from a previous check is freed before a new one gathers this check's node
    // results.
    if (block.has_nodes()) {
        free_check_result(s.node_collector);
        s.node_collector = new_check_result(check, 0);
    }
    const std::int32_t parts = check_extremisation_count(check) + check_collective_count(check);
    const bool detailed = params->descriptor->ops != nullptr && params->descriptor->ops->evaluate_point != nullptr;
    progress_set_range(1, 0.0f, static_cast<float>(2 * parts + 1 + (detailed ? 1 : 0)));
    const PointWindow& w = block.tables.point_window;
    progress_set_range(2, 0.0f, static_cast<float>(w.count));
    progress_caption(0, object_caption("Nachweis", check->header).c_str());
    progress_caption(
        1, format_text("%d Extremierungen, %d Lastkollektive, %d Lastkollektivgruppen",
                       static_cast<int>(check_extremisation_count(check)),
                       static_cast<int>(check_collective_count(check)), static_cast<int>(check_group_count(check)))
               .c_str());
    // With first 200, count 100 and 1000 points: "201 bis 300 von 1000".
    progress_caption(2, format_text("%d bis %d von %d", static_cast<int>(w.first + 1),
                                    static_cast<int>(w.first + w.count), static_cast<int>(block.tables.point_count()))
                            .c_str());
    // An index file still open from a previous check gets its sections and its final "-1" before
    // it is closed.
    if (s.index) {
        close_open_sections(s, s.index.get());
        std::fputs("-1\n", s.index.get());
        s.index.close();
    }
    // The index file is opened only in the first block, always with "w"; later blocks have none,
    // so index entries are written in the first block only.
    if (!suppressed(*run.hooks.data, check) && block.first()) {
        s.index = PostviewFile(prefixed_name(next_check_file_name()), "w");
        if (s.index) {
            const int number = static_cast<int>(check->header.number);
            const char* name = text_of(check->header);
            // The index header: "POSTVIEW 200", "0", then "number «Nachweis number» «name»" with
            // an empty name as one blank.
            std::fputs(format_text("%s %d\n0\n%d «Nachweis %d» «%s»\n", "POSTVIEW", kPostviewVersion, number, number,
                                   name != nullptr && *name != '\0' ? name : " ")
                           .c_str(),
                       s.index.get());
        }
        s.extremisation_section = s.collective_section = false;
    }
    print_list_begin_check(run, params, check);
    return 1;
}

int begin_extremisation(CheckRun& run, const CheckKindParams*, const CheckNode*, const ExtremisationNode* x,
                        std::int32_t, int) {
    return begin_object(run.tables, "Extremierung", x->header);
}

int begin_collective(CheckRun& run, const CheckKindParams*, const CheckNode*, const LoadCollectiveNode* k, std::int32_t,
                     int) {
    return begin_object(run.tables, "Lastkollektiv", k->header);
}

// The index entry is written only for an opened file without a failed write, failed() flushing the
// buffer first. close() may end the checks when the file is incomplete. The progress step and the
// caption follow even for a suppressed check.
void finish_result_file(CheckRun& run, const CheckNode* check, PostviewFile& file, const std::string& name,
                        bool extremisation) {
    if (file && !file.failed() && run.postview.index) enter_index_entry(run, check, extremisation, name);
    file.close();
    progress_advance(1);
    progress_caption(1, nullptr);
}

int end_extremisation(CheckRun& run, const CheckKindParams* params, const CheckNode* check, const ExtremisationNode* x,
                      const ExtremisationResult* r, std::int32_t, int) {
    const Block block(run.tables);
    std::string name;
    // The name is taken before any row is written, so the index entry names the file of this
    // object.
    PostviewFile file =
        open_result_file(run, check, name, next_extremisation_name, x->header.number, text_of(x->header));
    if (file && block.has_points() && r != nullptr) {
        const auto columns = point_columns(*run.hooks.data, kEnvelopeLayout, kind_of(params));
        write_point_rows(
            file.get(), run.tables, r->forces.items, r->block.words,
            [&](PostviewRowText& text, std::int32_t i) { text.envelope(columns, r->forces, r->value_envelope, i); },
            [&](std::int32_t i) {
                // Bit 28 of the point's word asks for a warning; it is checked after each written
                // row.
                const std::uint32_t word = r->block.words[static_cast<std::size_t>(i)];
                if ((word & kReportFlag) != 0)
                    report_flagged_point(run, check, i, word, "Extremierung", x->header.number);
            });
    }
    // Runs also without a file, so the printers and the node collector still get the node results
    // of a suppressed check.
    if (block.has_nodes() && has_node_source(params)) extremisation_nodes(run, params, check, x, file.get());
    finish_result_file(run, check, file, name, true);
    return 1;
}

int end_collective(CheckRun& run, const CheckKindParams* params, const CheckNode* check, const LoadCollectiveNode* k,
                   const CollectiveResult* r, std::int32_t, int) {
    const Block block(run.tables);
    std::string name;
    PostviewFile file = open_result_file(run, check, name, next_collective_name, k->header.number, text_of(k->header));
    if (file && block.has_points() && r != nullptr) {
        const auto columns = point_columns(*run.hooks.data, kCollectiveLayout, kind_of(params));
        write_point_rows(
            file.get(), run.tables, r->forces.rows, r->block.words,
            [&](PostviewRowText& text, std::int32_t i) {
                const double* forces = r->forces.data + static_cast<std::ptrdiff_t>(i) * r->forces.stride;
                const double* values = r->values.data + static_cast<std::ptrdiff_t>(i) * r->values.stride;
                text.collective(columns, {forces, static_cast<std::size_t>(r->forces.width)},
                                {values, static_cast<std::size_t>(r->values.width)});
            },
            [&](std::int32_t i) {
                const std::uint32_t word = r->block.words[static_cast<std::size_t>(i)];
                if ((word & kReportFlag) != 0)
                    report_flagged_point(run, check, i, word, "Lastkollektiv", k->header.number);
            });
    }
    if (block.has_nodes() && has_node_source(params)) collective_nodes(run, params, check, k, file.get());
    // A negative position means the collective has no section in the extract.
    if (file && block.last() && run.streams.iterations) {
        const int position = run.hooks.data->collective_position(k);
        if (position >= 0) copy_extract_section(*run.streams.iterations, file.get(), position);
    }
    finish_result_file(run, check, file, name, false);
    return 1;
}

int end_check(CheckRun& run, const CheckKindParams* params, const CheckNode* check, const CheckResult* r, std::int32_t,
              int) {
    PostviewState& s = run.postview;
    const Block block(run.tables);
    // The index sections must be closed before the summary section is written.
    progress_caption(1, common::cp850("Zusammenfassung").c_str());
    print_list_end_check(run, params, check, r);
    if (s.index) close_open_sections(s, s.index.get());
    std::string name;
    // Kind 0 and the title "Zusammenfassung" form the summary file's header.
    PostviewFile file = open_result_file(run, check, name, next_summary_name, 0, "Zusammenfassung");
    if (file && block.has_points() && r != nullptr) {
        const auto columns = point_columns(*run.hooks.data, kEnvelopeLayout, kind_of(params));
        write_point_rows(
            file.get(), run.tables, r->forces.items, r->block.words,
            [&](PostviewRowText& text, std::int32_t i) { text.envelope(columns, r->forces, r->value_envelope, i); },
            [](std::int32_t) {});
    }
    // The node rows come from the collector that extremisation_nodes and collective_nodes merged
    // into during this check.
    if (file && block.has_nodes() && s.node_collector != nullptr)
        node_envelope_lines(file.get(), s.node_collector->forces,
                            node_columns(*run.hooks.data, kEnvelopeLayout, kind_of(params)));
    if (file && !file.failed() && s.index) {
        // The summary gets a section of its own, opened and ended here: "1", kind and title, "0
        // «name»", "-1".
        std::fputs(format_text("1\n%d «Zusammenfassung Nachweis»\n0 «%s»\n-1\n",
                               run.hooks.data->postview_kind(postview_query::summary, check), name.c_str())
                       .c_str(),
                   s.index.get());
    }
    file.close();
    // The final "-1" ends the index file, which begin_check would otherwise close at the next
    // check.
    if (s.index) {
        std::fputs("-1\n", s.index.get());
        s.index.close();
    }
    progress_advance(0);
    // Clears the captions of every progress bar.
    for (int field = 0; field < kProgressBars; ++field) progress_caption(field, nullptr);
    // Set to null so that begin_check of the next check does not free it again.
    free_check_result(s.node_collector);
    s.node_collector = nullptr;
    return 1;
}

}  // namespace

// Installs the six output operations of the engine; the table's user value is 0.
void fill_postview_output(CheckOutputTable& table) {
    table.begin_check = begin_check;
    table.begin_extremisation = begin_extremisation;
    table.end_extremisation = end_extremisation;
    table.begin_collective = begin_collective;
    table.end_collective = end_collective;
    table.end_check = end_check;
    table.user = 0;
}

}  // namespace calc::checks
