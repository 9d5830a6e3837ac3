#include "calc/checks/postview_files.h"

#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <istream>
#include <new>
#include <string_view>
#include <system_error>

#include "calc/checks/check_run.h"
#include "calc/checks/check_session.h"
#include "calc/checks/detail_steps.h"
#include "calc/checks/evaluation.h"
#include "calc/checks/messages.h"
#include "calc/checks/point_records.h"
#include "calc/checks/progress_sheet.h"
#include "calc/checks/run_files.h"
#include "calc/checks/system_tables.h"
#include "calc/run/base/entry.h"
#include "common/entry.h"

namespace calc::checks {

namespace {

constexpr double kZeroBelow = 1e-30;
constexpr double kClampAbove = 1e30;
constexpr int kValuesPerLine = 10;
constexpr std::uint32_t kReportFlag = 0x10000000;  // bit 28 of an item word: a message is due
constexpr std::uint16_t kUnreportedPoint = 6999;
constexpr std::size_t kPostviewBufferBytes = 64 * 1024;

// Column codes of the envelope and load-collective rows.
namespace column_code {
inline constexpr std::int32_t force_row = 0;
inline constexpr std::int32_t value_row = 1;
inline constexpr std::int32_t force_min = 2;
inline constexpr std::int32_t force_max = 3;
inline constexpr std::int32_t value_min = 4;
inline constexpr std::int32_t value_max = 5;
inline constexpr std::int32_t force_in_min_row = 9;
inline constexpr std::int32_t force_in_max_row = 10;
inline constexpr std::int32_t value_in_min_row = 11;
inline constexpr std::int32_t value_in_max_row = 12;
inline constexpr int component_shift = 16;
inline constexpr std::int32_t row_mask = 0xffff;
}  // namespace column_code

using PostviewState = PostviewRunState;

PostviewCounters& counters() { return current_session().postview_counters; }

std::string numbered(char letter, std::int32_t& counter) {
    char name[16];
    std::snprintf(name, sizeof name, "%c%3.3d.PVW", letter, static_cast<int>(counter));
    ++counter;
    return name;
}

// "«text»" with an empty or missing text as one blank.
std::string guillemets(const char* text) { return format_text("«%s»", text != nullptr && *text != '\0' ? text : " "); }

const char* text_of(const NodeHeader& h) { return h.name ? h.name->c_str() : nullptr; }

// The text of one row, handed to the file in pieces of up to a kilobyte: a row holds a few
// dozen fields, and writing them one by one through the locked stream cost more than
// formatting them.
class RowText {
public:
    explicit RowText(std::FILE* out) : out_(out) {}
    RowText(const RowText&) = delete;
    RowText& operator=(const RowText&) = delete;
    ~RowText() { flush(); }
    void text(std::string_view s) {
        if (s.size() > kRoom) {
            flush();
            std::fwrite(s.data(), 1, s.size(), out_);
            return;
        }
        make_room();
        s.copy(buffer_ + used_, s.size());
        used_ += s.size();
    }
    void character(char c) {
        make_room();
        buffer_[used_++] = c;
    }
    // " %d".
    void integer(int v) {
        make_room();
        buffer_[used_++] = ' ';
        used_ = static_cast<std::size_t>(std::to_chars(buffer_ + used_, buffer_ + sizeof buffer_, v).ptr - buffer_);
    }
    // " %.5le": the digits and the exponent of at least two digits as printf writes them.
    void value(double v) {
        make_room();
        // Most values of a check's rows are +0 (points outside the check, values that the
        // check does not give): their text is the same every time.
        if (std::bit_cast<std::uint64_t>(v) == 0) {
            kZeroText.copy(buffer_ + used_, kZeroText.size());
            used_ += kZeroText.size();
            return;
        }
        char* start = buffer_ + used_;
        *start = ' ';
        const auto [end, error] = common::to_chars_scientific(start + 1, buffer_ + sizeof buffer_, v, 5);
        if (error != std::errc()) {
            flush();
            std::fprintf(out_, " %.5le", v);
            return;
        }
        used_ = static_cast<std::size_t>(end - buffer_);
    }
    void flush() {
        if (used_ > 0) std::fwrite(buffer_, 1, used_, out_);
        used_ = 0;
    }

private:
    static constexpr std::size_t kRoom = 48;  // more than the longest field
    static constexpr std::string_view kZeroText = " 0.00000e+00";
    void make_room() {
        if (sizeof buffer_ - used_ < kRoom) flush();
    }
    std::FILE* out_;
    char buffer_[1024];
    std::size_t used_ = 0;
};

// Values ten to a line; " 0" entries (negative indices) are written but not counted, and a
// last, shorter line is ended too.
class ValueLine {
public:
    explicit ValueLine(RowText& text) : text_(text) {}
    void zero() {
        text_.text(" 0");
        pending_ = true;
    }
    void value(double v) {
        text_.value(v);
        pending_ = true;
        if (++count_ < kValuesPerLine) return;
        text_.character('\n');
        count_ = 0;
        pending_ = false;
    }
    void end() {
        if (pending_) text_.character('\n');
    }

private:
    RowText& text_;
    int count_ = 0;
    bool pending_ = false;
};

// " %d %d\n", the row number and the item word of a result row.
void row_heading(RowText& text, std::int32_t row, std::uint32_t word) {
    text.integer(static_cast<int>(row));
    text.integer(static_cast<int>(word));
    text.character('\n');
}

// Sources of the values of one row.
struct RowSource {
    const double* forces = nullptr;
    const double* values = nullptr;
    std::int32_t force_width = 0, value_width = 0;
    const ResultEnvelope* force_envelope = nullptr;
    const ResultEnvelope* value_envelope = nullptr;
    std::int32_t item = 0;
};

double envelope_value(const ResultEnvelope* e, std::int32_t item, bool max, std::int32_t row, std::int32_t column) {
    if (e == nullptr || e->data == nullptr || row < 0 || row >= e->width || column < 0 || column >= e->width)
        return 0.0;
    const double* block =
        e->data + static_cast<std::ptrdiff_t>(item) * e->stride + (max ? e->max_offset : e->min_offset);
    return block[static_cast<std::ptrdiff_t>(row) * e->width + column];
}

double row_value(const double* row, std::int32_t width, std::int32_t index) {
    return row != nullptr && index < width ? row[index] : 0.0;
}

double column_value(const ColumnEntry& c, const RowSource& s) {
    using namespace column_code;
    const std::int32_t row = c.index & row_mask, component = c.index >> component_shift;
    switch (c.kind) {
        case force_row: return row_value(s.forces, s.force_width, c.index);
        case value_row: return row_value(s.values, s.value_width, c.index);
        case force_min: return envelope_value(s.force_envelope, s.item, false, c.index, c.index);
        case force_max: return envelope_value(s.force_envelope, s.item, true, c.index, c.index);
        case value_min: return envelope_value(s.value_envelope, s.item, false, c.index, c.index);
        case value_max: return envelope_value(s.value_envelope, s.item, true, c.index, c.index);
        case force_in_min_row: return envelope_value(s.force_envelope, s.item, false, row, component);
        case force_in_max_row: return envelope_value(s.force_envelope, s.item, true, row, component);
        case value_in_min_row: return envelope_value(s.value_envelope, s.item, false, row, component);
        case value_in_max_row: return envelope_value(s.value_envelope, s.item, true, row, component);
        default: return 0.0;
    }
}

int write_result_row(std::FILE* out, std::int32_t row, std::uint32_t word, std::span<const ColumnEntry> columns,
                     const RowSource& source) {
    {
        RowText text(out);
        row_heading(text, row, word);
        ValueLine line(text);
        for (const ColumnEntry& c : columns) {
            if (c.index < 0) {
                line.zero();
            } else {
                line.value(clamp_postview_value(column_value(c, source)));
            }
        }
        line.end();
    }
    return std::ferror(out) == 0 ? 1 : 0;
}

double node_value(double v) { return std::fabs(v) < kZeroBelow ? 0.0 : v; }

// The block's context of an output operation.
struct Block {
    explicit Block(const SystemTables& t) : tables(t) {}
    const SystemTables& tables;
    bool first() const { return tables.point_window.first == 0 && tables.node_window.first == 0; }
    bool has_points() const { return tables.point_window.count > 0; }
    bool has_nodes() const { return tables.node_window.count > 0; }
    bool last() const {
        const PointWindow& p = tables.point_window;
        const NodeWindow& n = tables.node_window;
        return p.first + p.count >= tables.point_count() && n.first + n.count >= tables.node_count();
    }
};

bool suppressed(const CheckDataHooks& data, const CheckNode* check) { return (data.output_filter(check) & 1) != 0; }

std::int32_t kind_of(const CheckKindParams* params) { return params != nullptr ? params->kind : 0; }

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

bool has_node_source(const CheckKindParams* params) {
    return params != nullptr && params->descriptor != nullptr && params->descriptor->source_count > 0 &&
           params->descriptor->node_source.access != nullptr;
}

void report_flagged_point(const CheckRun& run, const CheckNode* check, std::int32_t point, std::uint32_t word,
                          const char* object, std::int32_t object_number) {
    const PointWindow& w = run.tables.point_window;
    const std::int32_t number = check->header.number;
    if (point >= 0 && point < w.count) {
        const std::int32_t beam = w.beam_index[static_cast<std::size_t>(point)];
        const auto& beams = run.tables.beam_numbers;
        if (beam >= 0 && static_cast<std::size_t>(beam) < beams.size()) {
            const auto values = w.values.subspan(static_cast<std::size_t>(point) * kPointValues, kPointValues);
            if (run.hooks.data->check_warning(beams[static_cast<std::size_t>(beam)], values, word, number, object,
                                              object_number) != 0)
                return;
        }
    }
    report_message(kUnreportedPoint, kWarning,
                   format_text("%d %s %d %d %d", static_cast<int>(number), object, static_cast<int>(object_number),
                               static_cast<int>(point), static_cast<int>(word & ~kReportFlag)));
}

// Writes the rows of every point of the block (a point inside a beam twice) with progress.
template <typename WriteRow>
void write_point_rows(const SystemTables& tables, std::int32_t items, WriteRow write_row) {
    const PointWindow& w = tables.point_window;
    progress_advance(1);
    progress_caption_writing();
    progress_set_range(2, 0.0f, static_cast<float>(w.count));
    std::int32_t row = rows_before_block(tables, w.first) + 1;
    for (std::int32_t i = 0; i < w.count && i < items; ++i) {
        for (std::int32_t k = 0; k < rows_of_point(tables, w.first + i); ++k) write_row(row++, i);
        progress_step(2, static_cast<float>(i + 1));
    }
}

void close_open_sections(PostviewState& s, std::FILE* index) {
    if (s.extremisation_section) std::fputs("-1\n", index);
    if (s.collective_section) std::fputs("-1\n", index);
    s.extremisation_section = s.collective_section = false;
}

void enter_index_entry(CheckRun& run, const CheckNode* check, bool extremisation, const std::string& name) {
    PostviewState& s = run.postview;
    std::FILE* index = s.index.get();
    bool& open = extremisation ? s.extremisation_section : s.collective_section;
    bool& other = extremisation ? s.collective_section : s.extremisation_section;
    if (!open) {
        if (other) std::fputs("-1\n", index);
        other = false;
        const int query = extremisation ? postview_query::extremisation : postview_query::collective;
        const char* title = extremisation ? "Extremierung" : "Lastkollektiv";
        std::fputs(format_text("1\n%d «%s»\n", run.hooks.data->postview_kind(query, check), title).c_str(), index);
        open = true;
    }
    std::fputs(format_text("0 «%s»\n", name.c_str()).c_str(), index);
}

std::string object_caption(const char* word, const NodeHeader& h) {
    const char* name = text_of(h);
    if (name != nullptr && *name != '\0') return format_text("%s %d: %s", word, static_cast<int>(h.number), name);
    return format_text("%s %d", word, static_cast<int>(h.number));
}

int begin_object(const SystemTables& tables, const char* word, const NodeHeader& h) {
    progress_set_range(2, 0.0f, static_cast<float>(tables.point_window.count));
    progress_caption(1, object_caption(word, h).c_str());
    return 1;
}

// An opened result file of the check with its header in the first block.
PostviewFile open_result_file(const CheckRun& run, const CheckNode* check, std::string& name, std::string (*take)(),
                              std::int32_t kind, const char* title) {
    const SystemTables& tables = run.tables;
    if (suppressed(*run.hooks.data, check)) return {};
    name = prefixed_name(take());
    PostviewFile file(name, postview_open_mode(tables));
    if (file && Block(tables).first()) write_postview_header(file.get(), kind, title, "");
    return file;
}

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
    if (combine_extremisation(x, c) != 0) {
        r->has_data = c.has_data;
        if (out != nullptr)
            node_envelope_lines(out, r->forces, node_columns(*run.hooks.data, kEnvelopeLayout, kind_of(params)));
        for (std::int32_t n = 0; r->has_data != 0 && n < r->forces.items; ++n) {
            if (!is_detail_node(run.tables, n)) continue;
            const ResultEnvelope& e = r->forces;
            for (std::int32_t j = 0; j < e.width; ++j)
                for (int bound = 0; bound < 2; ++bound) {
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

int begin_check(CheckRun& run, const CheckKindParams* params, const CheckNode* check, std::int32_t, int) {
    PostviewState& s = run.postview;
    const Block block(run.tables);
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
    progress_caption(2, format_text("%d bis %d von %d", static_cast<int>(w.first + 1),
                                    static_cast<int>(w.first + w.count), static_cast<int>(block.tables.point_count()))
                            .c_str());
    if (s.index) {
        close_open_sections(s, s.index.get());
        std::fputs("-1\n", s.index.get());
        s.index.close();
    }
    if (!suppressed(*run.hooks.data, check) && block.first()) {
        s.index = PostviewFile(prefixed_name(next_check_file_name()), "w");
        if (s.index) {
            const int number = static_cast<int>(check->header.number);
            const char* name = text_of(check->header);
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
    PostviewFile file =
        open_result_file(run, check, name, next_extremisation_name, x->header.number, text_of(x->header));
    if (file && block.has_points() && r != nullptr) {
        const auto columns = point_columns(*run.hooks.data, kEnvelopeLayout, kind_of(params));
        write_point_rows(run.tables, r->forces.items, [&](std::int32_t row, std::int32_t i) {
            const std::uint32_t word = r->block.words[static_cast<std::size_t>(i)];
            write_envelope_row(file.get(), row, word, columns, r->forces, r->value_envelope, i);
            if ((word & kReportFlag) != 0) report_flagged_point(run, check, i, word, "Extremierung", x->header.number);
        });
    }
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
        write_point_rows(run.tables, r->forces.rows, [&](std::int32_t row, std::int32_t i) {
            const std::uint32_t word = r->block.words[static_cast<std::size_t>(i)];
            const double* forces = r->forces.data + static_cast<std::ptrdiff_t>(i) * r->forces.stride;
            const double* values = r->values.data + static_cast<std::ptrdiff_t>(i) * r->values.stride;
            write_collective_row(file.get(), row, word, columns, {forces, static_cast<std::size_t>(r->forces.width)},
                                 {values, static_cast<std::size_t>(r->values.width)});
            if ((word & kReportFlag) != 0) report_flagged_point(run, check, i, word, "Lastkollektiv", k->header.number);
        });
    }
    if (block.has_nodes() && has_node_source(params)) collective_nodes(run, params, check, k, file.get());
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
    progress_caption(1, common::cp850("Zusammenfassung").c_str());
    print_list_end_check(run, params, check, r);
    if (s.index) close_open_sections(s, s.index.get());
    std::string name;
    PostviewFile file = open_result_file(run, check, name, next_summary_name, 0, "Zusammenfassung");
    if (file && block.has_points() && r != nullptr) {
        const auto columns = point_columns(*run.hooks.data, kEnvelopeLayout, kind_of(params));
        write_point_rows(run.tables, r->forces.items, [&](std::int32_t row, std::int32_t i) {
            write_envelope_row(file.get(), row, r->block.words[static_cast<std::size_t>(i)], columns, r->forces,
                               r->value_envelope, i);
        });
    }
    if (file && block.has_nodes() && s.node_collector != nullptr)
        node_envelope_lines(file.get(), s.node_collector->forces,
                            node_columns(*run.hooks.data, kEnvelopeLayout, kind_of(params)));
    if (file && !file.failed() && s.index) {
        std::fputs(format_text("1\n%d «Zusammenfassung Nachweis»\n0 «%s»\n-1\n",
                               run.hooks.data->postview_kind(postview_query::summary, check), name.c_str())
                       .c_str(),
                   s.index.get());
    }
    file.close();
    if (s.index) {
        std::fputs("-1\n", s.index.get());
        s.index.close();
    }
    progress_advance(0);
    for (int field = 0; field < kProgressBars; ++field) progress_caption(field, nullptr);
    free_check_result(s.node_collector);
    s.node_collector = nullptr;
    return 1;
}

}  // namespace

PostviewCounters& postview_counters() { return counters(); }
void save_postview_counters(CheckRun& run) { run.postview.saved = run.session().postview_counters; }
void restore_postview_counters(CheckRun& run) {
    PostviewCounters& c = run.session().postview_counters;
    const std::int32_t index = c.index;
    c = run.postview.saved;
    c.index = index;
}

std::string next_check_file_name() { return numbered('A', counters().index); }
std::string next_extremisation_name() { return numbered('X', counters().extremisation); }
std::string next_collective_name() { return numbered('N', counters().collective); }
std::string next_summary_name() { return numbered('T', counters().summary); }
std::string summary_file_name() { return "BEMS.PVW"; }

const char* postview_open_mode(const SystemTables& tables) { return Block(tables).first() ? "w" : "a"; }

PostviewFile::PostviewFile(std::string_view name, const char* mode) {
    if (name.empty()) return;
    const std::filesystem::path path = common::resolve_for_writing(std::filesystem::path(std::string(name)));
    name_ = path.string();
    file_ = std::fopen(name_.c_str(), mode);
    if (file_ == nullptr) stop_file_not_written(name_);
    // A check's result files run to megabytes: a buffer larger than the default block hands
    // them to the system in a sixteenth of the calls.
    buffer_.reset(new (std::nothrow) char[kPostviewBufferBytes]);
    if (buffer_ && std::setvbuf(file_, buffer_.get(), _IOFBF, kPostviewBufferBytes) != 0) buffer_.reset();
}
PostviewFile::PostviewFile(PostviewFile&& other) noexcept
    : file_(other.file_), buffer_(std::move(other.buffer_)), name_(std::move(other.name_)) {
    other.file_ = nullptr;
}
PostviewFile& PostviewFile::operator=(PostviewFile&& other) noexcept {
    if (this != &other) {
        close();
        file_ = other.file_;
        buffer_ = std::move(other.buffer_);
        name_ = std::move(other.name_);
        other.file_ = nullptr;
    }
    return *this;
}
PostviewFile::~PostviewFile() noexcept(false) {
    // While a stop unwinds, the file is only let go.
    if (std::uncaught_exceptions() > 0) {
        if (file_ != nullptr) std::fclose(file_);
        file_ = nullptr;
        return;
    }
    close();
}
// The stream's buffer holds up to 64 KiB that no write has handed on yet: flushed first, a
// write that fails there counts too.
bool PostviewFile::failed() const { return file_ == nullptr || std::fflush(file_) != 0 || std::ferror(file_) != 0; }
void PostviewFile::close() {
    if (file_ == nullptr) return;
    const bool complete = run::base::close_output(file_);
    file_ = nullptr;
    buffer_.reset();
    if (!complete) stop_file_not_written(name_);
}

int write_postview_header(std::FILE* out, std::int32_t kind, const char* name, const char* subtitle) {
    std::fprintf(out, "%s %d\n", "POSTVIEW", kPostviewVersion);
    std::fprintf(out, "%s\n", format_text("«%d»", static_cast<int>(kind)).c_str());
    std::fprintf(out, "%s\n", guillemets(name).c_str());
    if (subtitle != nullptr) std::fprintf(out, "%s\n", guillemets(subtitle).c_str());
    return std::ferror(out) == 0 ? 1 : 0;
}

int write_postview_row(std::FILE* out, std::int32_t row, std::uint32_t item_word, std::span<const ColumnEntry> columns,
                       const double* values) {
    {
        RowText text(out);
        row_heading(text, row, item_word);
    }
    return write_postview_values(out, columns, values);
}

int write_postview_values(std::FILE* out, std::span<const ColumnEntry> columns, const double* values) {
    RowText text(out);
    for (const ColumnEntry& c : columns) {
        if (c.index < 0) {
            text.text(" 0");
        } else {
            text.value(node_value(values[c.index]));
        }
    }
    text.character('\n');
    return 1;
}

int write_postview_pair_values(std::FILE* out, std::span<const ColumnEntry> columns, std::int32_t first_stride,
                               const double* first, std::int32_t second_stride, const double* second) {
    RowText text(out);
    ValueLine line(text);
    for (const ColumnEntry& c : columns) {
        if (c.index < 0) {
            line.zero();
            continue;
        }
        double v = 0.0;
        if (c.kind == column_code::force_min) v = first[static_cast<std::ptrdiff_t>(c.index) * first_stride];
        if (c.kind == column_code::force_max) v = second[static_cast<std::ptrdiff_t>(c.index) * second_stride];
        line.value(node_value(v));
    }
    line.end();
    return 1;
}

std::int32_t rows_of_point(const SystemTables& tables, std::int32_t point) {
    const auto& raw = tables.point_raw;
    if (point < 0 || static_cast<std::size_t>(point) >= raw.size()) return 1;
    return raw[static_cast<std::size_t>(point)] >= 0 ? 2 : 1;
}

std::int32_t rows_before_block(const SystemTables& tables, std::int32_t point) {
    std::int32_t rows = 0;
    for (std::int32_t p = 0; p < point && p < tables.point_count(); ++p) rows += rows_of_point(tables, p);
    return rows;
}

double clamp_postview_value(double v) {
    if (std::isnan(v) || std::fabs(v) < kZeroBelow) return 0.0;
    if (v < -kClampAbove) return -kClampAbove;
    if (v > kClampAbove) return kClampAbove;
    return v;
}

int write_envelope_row(std::FILE* out, std::int32_t row, std::uint32_t item_word, std::span<const ColumnEntry> columns,
                       const ResultEnvelope& forces, const ResultEnvelope& values, std::int32_t item) {
    RowSource s;
    s.force_envelope = &forces;
    s.value_envelope = &values;
    s.item = item;
    return write_result_row(out, row, item_word, columns, s);
}

int write_collective_row(std::FILE* out, std::int32_t row, std::uint32_t item_word,
                         std::span<const ColumnEntry> columns, std::span<const double> forces,
                         std::span<const double> values) {
    RowSource s;
    s.forces = forces.data();
    s.values = values.data();
    s.force_width = static_cast<std::int32_t>(forces.size());
    s.value_width = static_cast<std::int32_t>(values.size());
    return write_result_row(out, row, item_word, columns, s);
}

int copy_extract_section(std::istream& in, std::FILE* out, std::int32_t position) {
    char open[16], close[16];
    std::snprintf(open, sizeof open, "#{%10.10d", static_cast<int>(position));
    std::snprintf(close, sizeof close, "#}%10.10d", static_cast<int>(position));
    in.clear();
    in.seekg(0, std::ios::beg);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!inside) {
            inside = line.rfind(open, 0) == 0;
            continue;
        }
        if (line.rfind(close, 0) == 0) {
            inside = false;
            continue;
        }
        std::fprintf(out, "%s\n", line.c_str());
    }
    in.clear();
    return 1;
}

void fill_postview_output(CheckOutputTable& table) {
    table.begin_check = begin_check;
    table.begin_extremisation = begin_extremisation;
    table.end_extremisation = end_extremisation;
    table.begin_collective = begin_collective;
    table.end_collective = end_collective;
    table.end_check = end_check;
    table.user = 0;
}

namespace {

// "A###.PVW", "X###.PVW", "N###.PVW", "T###.PVW" or "BEMS.PVW", whatever the case.
bool is_postview_name(std::string_view name) {
    if (common::equal_nocase(name, "BEMS.PVW")) return true;
    if (name.size() != 8 || !common::equal_nocase(name.substr(4), ".PVW")) return false;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter != 'A' && letter != 'X' && letter != 'N' && letter != 'T') return false;
    for (std::size_t i = 1; i < 4; ++i)
        if (std::isdigit(static_cast<unsigned char>(name[i])) == 0) return false;
    return true;
}

}  // namespace

void remove_postview_files() {
    const std::string prefix = file_prefix();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() || !common::equal_nocase(name.substr(0, prefix.size()), prefix)) continue;
        if (!is_postview_name(name.substr(prefix.size()))) continue;
        std::filesystem::remove(entry.path(), error);
    }
}

}  // namespace calc::checks
