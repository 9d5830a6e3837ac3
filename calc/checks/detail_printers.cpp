/*
 * Prints the detail tables of a check run: section descriptions, load-case results, combination
 * and extremisation rows, totals, node supports and summaries. Most tables go into the store
 * section of a detail point or node; the combination-checks head and the summary text go to the
 * current detail target. RunDetailPrinters is the DetailPrintHooks object handed out by
 * detail_printers(), and each override forwards to a free function here. Material-specific parts
 * are delegated to a FamilyDetailPrinter chosen per point by material, or per check by kind,
 * through run.printers. Rows are built with ListRow and the put_* helpers and written with
 * write_list_bytes, and the tables here are opened with begin_table.
 */
#include "calc/checks/detail_printers.h"

#include "calc/checks/check_run.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/checks/check_reader.h"
#include "calc/checks/check_records.h"
#include "calc/checks/detail_output.h"
#include "calc/checks/detail_store.h"
#include "calc/checks/point_buffer.h"
#include "calc/checks/point_records.h"
#include "calc/checks/print_list.h"
#include "calc/checks/progress_sheet.h"
#include "calc/checks/system_tables.h"
#include "platform/vemogrft/entry.h"

namespace calc::checks {

namespace {

// Values in one point row; kPointColumns and kPointWidths each have this many entries.
constexpr int kPointComponents = 7;
// Values in one node row of a supported node; unsupported nodes print only the first
// kNodeDisplacements of them.
constexpr int kNodeComponents = 6;
constexpr int kNodeSupportFirst = 2;  // node values: x, z, then the supports in x, z and rotation
// Supports occupy node values 2, 3 and 4.
constexpr int kNodeSupports = 3;
constexpr int kNodeDisplacements = 3;  // u_x, u_z and the rotation
// Set on the detail target by print_table_header_011; detail_point_totals resets the flags to 0
// after the summary text.
constexpr int kCombinationFlags = 256;

// Material codes as read from a point's design header; every other code maps to
// CheckFamily::other.
enum class Material : std::int32_t { none = 0, timber = 1, steel = 2, concrete = 3 };

// Underline positions of the extremisation rows, per component.
struct Columns {
    double x1, x2;
};
// Entry k gives the underline start and end of component k. Example: component 3 is underlined
// from 31.7 to 41.3.
constexpr Columns kPointColumns[kPointComponents] = {{7.7, 15.3},  {15.7, 23.3}, {23.7, 31.3}, {31.7, 41.3},
                                                     {41.7, 50.3}, {50.7, 59.3}, {59.7, 68.3}};
constexpr Columns kNodeColumns[kNodeComponents] = {{7.7, 16.3},  {16.7, 25.3}, {25.7, 34.3},
                                                   {34.7, 44.3}, {44.7, 54.3}, {54.7, 64.3}};
// Field widths of the values of a row ("%7.2f %7.2f ..."), per component.
constexpr int kPointWidths[kPointComponents] = {7, 7, 7, 9, 8, 8, 8};
// The first three widths are for the displacements and the last three for the support reactions,
// so node_widths can slice them.
constexpr int kNodeWidths[kNodeComponents] = {8, 8, 8, 9, 9, 9};
// Every value uses two decimals, so 3.14159 at width 7 becomes "   3.14".
constexpr int kValueDecimals = 2;
// Per-component labels of node extremum rows, converted with common::cp850 before printing.
constexpr const char* kNodeLabels[kNodeComponents] = {"u╬\\x╬r", "u╬\\z╬r", "┌", "AP╬\\x╬r", "AP╬\\z╬r", "AM"};

// Returns null when the point's section cannot be opened, for instance without a detail number.
// Callers then write nothing.
std::FILE* store_of_point(CheckRun& run, std::int32_t point) {
    if (!detail_section_for(run.details, point_detail_number(run, point), SectionKind::beam_point)) return nullptr;
    return run.details.stream();
}

// Same as store_of_point, for a node's section.
std::FILE* store_of_node(CheckRun& run, std::int32_t node) {
    if (!detail_section_for(run.details, node_detail_number(run, node), SectionKind::node)) return nullptr;
    return run.details.stream();
}

bool node_supported(CheckRun& run, std::int32_t node) { return node_is_supported(node_values(run, node)); }

// The value widths of a node's rows: all six components at a support, else the three
// displacements.
std::span<const int> node_widths(bool supported) {
    // Example: a supported node gets {8,8,8,9,9,9}, an unsupported one {8,8,8}.
    return std::span<const int>(kNodeWidths).first(supported ? kNodeComponents : kNodeDisplacements);
}

// An unnamed node header prints as an empty name.
const char* name_of(const NodeHeader& header) { return header.name ? header.name->c_str() : ""; }

// The load cases of the model in reading order.
std::vector<const LoadCaseNode*> load_cases_in_order(CheckRun& run) {
    // Collects the load cases of every action; without an action tree the list is empty.
    std::vector<const LoadCaseNode*> cases;
    const ActionTree* actions = run.model.actions;
    const std::int32_t count = actions ? common::ptr_array_count(&actions->actions) : 0;
    for (std::int32_t a = 0; a < count; ++a) {
        const auto* action = static_cast<const ActionNode*>(common::ptr_array_item(&actions->actions, a));
        for (std::int32_t i = 0; i < action_load_case_count(action); ++i)
            if (const LoadCaseNode* c = action_load_case_at(action, i)) cases.push_back(c);
    }
    // stable_sort keeps action order among load cases that share a header index.
    std::stable_sort(cases.begin(), cases.end(),
                     [](const LoadCaseNode* a, const LoadCaseNode* b) { return a->header.index < b->header.index; });
    return cases;
}

// " %<w>.2f" for each of the values, the widths one per value.
void put_values(ListRow& row, const double* values, std::span<const int> widths) {
    // Reads widths.size() values, so the caller's row must hold at least that many.
    for (std::size_t i = 0; i < widths.size(); ++i) row.text(" ").fixed(values[i], widths[i], kValueDecimals);
}

// " %3d %s": the number and the action label that open a row of load-case results.
void put_load_case(ListRow& row, std::int32_t number, std::string_view action) {
    // Example: number 5 with action label "  7" gives "    5   7".
    row.text(" ").integer(number, 3).text(" ").text(action);
}

// "  LK%3d ": the head of a load collective's row.
void put_collective(ListRow& row, std::int32_t number) { row.text("  LK").integer(number, 3).text(" "); }

// "  %s%5s ": the underline group and the label (right-aligned in five) of an extremum row.
void put_extremum_head(ListRow& row, std::string_view underline, const char* label) {
    // "Total" and labels such as "EX  3" are exactly five characters; a missing label pads to five
    // blanks.
    row.text("  ").text(underline).text(label ? label : "", 5).text(" ");
}

// " %s %s\n": the bound and the name that close an extremum row.
void put_extremum_tail(ListRow& row, int max_flag, const char* name) {
    row.text(" ").text(max_flag ? "max" : "min").text(" ").text(name).text("\n");
}

// "Total" rows of an envelope: per component the minimum row, then the maximum row.
template <typename RowPrinter>
void print_totals(const ResultEnvelope& e, std::int32_t item, int components, RowPrinter row) {
    // For component k, the min row starts at min_offset + k * width and the max row at max_offset
    // + k * width. Example: k = 2 with width 7 is 14 values past each offset. The row printer
    // receives 0 for the min row and 1 for the max row.
    const double* data = e.data + static_cast<std::ptrdiff_t>(item) * e.stride;
    for (int k = 0; k < components; ++k) {
        row(k, 0, data + e.min_offset + static_cast<std::ptrdiff_t>(k) * e.width);
        row(k, 1, data + e.max_offset + static_cast<std::ptrdiff_t>(k) * e.width);
    }
}

// The totals block is printed only for a check with two extremisations and load collectives
// together, where the totals differ from a single combination's rows.
bool check_has_totals(const CheckNode* check) {
    // A null check never has totals.
    return check && count_check_members(check, kCountExtremisations | kCountCollectives) >= 2;
}

void print_totals_heading(std::FILE* out) {
    print_list_text(out, " ╬{╬R0xf00} ╬bExtremierung der Lastkombinationen╬r\n");
}

// Negative means fixed ("fest") and zero means free ("frei"). A positive spring value is formatted
// into buffer, and the returned pointer is valid only while buffer is unchanged.
const char* support_text(float value, const char* spring_format, std::string& buffer) {
    if (value < 0.0f) return "fest";
    if (value == 0.0f) return "frei";
    buffer = format_text(spring_format, static_cast<double>(value));
    return buffer.c_str();
}

}  // namespace

// The base printer's methods do nothing, so a family slot holding it writes no material-specific
// text.
void FamilyDetailPrinter::check_heading(CheckRun&, std::int32_t, const CheckKindParams*, const CheckNode*, double,
                                        double) const {}
void FamilyDetailPrinter::section(CheckRun&, std::int32_t) const {}
void FamilyDetailPrinter::summary_table(CheckRun&, std::int32_t, std::uint32_t, const double*) const {}
void FamilyDetailPrinter::summary_text(CheckRun&, std::int32_t, const CheckKindParams*, const CheckNode*, std::uint32_t,
                                       const PointEnvelopeRows*) const {}

// One static instance shared by all runs; it has no state.
const FamilyDetailPrinter& silent_family_printer() {
    // A constant: it prints nothing.
    static const FamilyDetailPrinter silent;
    return silent;
}

// Returns a reference into run.printers indexed by family. Callers here dereference it without a
// check, so every slot they reach must hold a printer before printing.
const FamilyDetailPrinter*& family_printer(CheckRun& run, CheckFamily family) {
    return run.printers[static_cast<std::size_t>(family)];
}

// Any code other than timber, steel or concrete gives CheckFamily::other, for which both summary
// printers return early.
CheckFamily material_family(std::int32_t material) {
    switch (static_cast<Material>(material)) {
        case Material::timber: return CheckFamily::timber;
        case Material::steel: return CheckFamily::steel;
        case Material::concrete: return CheckFamily::concrete;
        default: return CheckFamily::other;
    }
}

// Returns a default PointDesign when the record hook fails or gives no header. Otherwise material
// and section type are read from the header bytes.
PointDesign point_design(CheckRun& run, std::int32_t point) {
    const unsigned char* header = nullptr;
    const unsigned char* section = nullptr;
    const char* name = nullptr;
    if (!call_point_record_hook(run, point, &header, &section, &name) || !header) return {};
    return {design_int(header, design_byte::material), design_int(header, design_byte::section_type)};
}

// A span too short to hold the three supports counts as unsupported. Any nonzero support, fixed
// (negative) or spring (positive), makes the node supported; for example supports {0, 0, -1} do.
bool node_is_supported(std::span<const float> values) {
    if (values.size() < static_cast<std::size_t>(kNodeSupportFirst + kNodeSupports)) return false;
    for (int i = 0; i < kNodeSupports; ++i)
        if (values[static_cast<std::size_t>(kNodeSupportFirst + i)] != 0.0f) return true;
    return false;
}

namespace {

// The detail printers of a run: the printers of this unit.
class RunDetailPrinters final : public DetailPrintHooks {
public:
    void point_section(CheckRun& run, std::int32_t point) const override { print_point_section(run, point); }
    void point_load_cases(CheckRun& run, std::int32_t point) const override { print_point_load_cases(run, point); }
    void point_extremisation(CheckRun& run, std::int32_t point, const ResultEnvelope* envelope,
                             const CheckNode* check) const override {
        print_point_extremisation(run, point, envelope, check);
    }
    void check_heading(CheckRun& run, std::int32_t point, const CheckKindParams* params, const CheckNode* check,
                       double first, double second) const override {
        print_check_heading(run, point, params, check, first, second);
    }
    void combination_results_head(CheckRun& run) const override { print_table_header_010(run); }
    void combination_checks_head(CheckRun& run) const override { print_table_header_011(run); }
    void point_summary_text(CheckRun& run, std::int32_t point, const CheckKindParams* params, const CheckNode* check,
                            double first, double second, std::uint32_t item_word,
                            const PointEnvelopeRows* rows) const override {
        print_point_summary_text(run, point, params, check, first, second, item_word, rows);
    }
    void point_summary_table(CheckRun& run, std::int32_t point, std::uint32_t item_word,
                             const double* summary_row) const override {
        print_point_summary_table(run, point, item_word, summary_row);
    }
    void node_supports(CheckRun& run, std::int32_t node) const override { print_node_supports(run, node); }
    void node_load_cases(CheckRun& run, std::int32_t node) const override { print_node_load_cases(run, node); }
    void point_combination_row(CheckRun& run, std::int32_t node, const double* row,
                               const LoadCollectiveNode* collective) const override {
        print_point_combination_row(run, node, row, collective);
    }
    void node_extremisation_row(CheckRun& run, std::int32_t node, int component, int max_flag, const double* row,
                                const ExtremisationNode* extremisation) const override {
        print_node_extremisation_row(run, node, component, max_flag, row, extremisation);
    }
    void node_extremisation(CheckRun& run, std::int32_t node, const ResultEnvelope* envelope,
                            const CheckNode* check) const override {
        print_node_extremisation(run, node, envelope, check);
    }
    void node_combination_header(CheckRun& run, std::int32_t node, const CheckNode* check) const override {
        print_node_combination_header(run, node, check);
    }
};

}  // namespace

const DetailPrintHooks& detail_printers() {
    // A constant: the printers write into the streams of the run they are handed.
    static const RunDetailPrinters printers;
    return printers;
}

// Writes into the store's current section without selecting one, so it relies on the caller having
// opened the point's section.
void print_point_section(CheckRun& run, std::int32_t point) {
    std::FILE* out = run.details.stream();
    if (!out) return;
    begin_table(out, {{1, 0, 0}, {format_text(" Querschnittsbeschreibung")}, {0, 0}, {}, {}});
    family_printer(run, material_family(point_design(run, point).material))->section(run, point);
    end_text(out);
}

// Returns early without a detail number, load cases, an accessor or load-case results. A load case
// whose matrix has no data or no rows is skipped, and only the first row's seven values are
// printed.
void print_point_load_cases(CheckRun& run, std::int32_t point) {
    if (point_detail_number(run, point) < 0) return;
    const std::vector<const LoadCaseNode*> cases = load_cases_in_order(run);
    const ResultFiles& files = run.results;
    const ResultAccess access = point_result_access(files);
    if (cases.empty() || !access.item_load_case || !has_load_case_results(access)) return;
    std::FILE* out = store_of_point(run, point);
    if (!out) return;
    begin_table(out, {{1, 0, 0},
                      {format_text(" Lastfallergebnisse")},
                      {1, 1},
                      {8, 31.5, 59.5},
                      {format_text("  LF  EW     u       w       ┌         N        Q        M       Õ╬\\b╬r"),
                       format_text("   -   -     mm      mm      ë         kN       kN      kNm     MN/m╬/2╬r")}});
    ListRow row;
    for (const LoadCaseNode* c : cases) {
        ResultMatrix m;
        access.item_load_case(files, c->header.number, c->header.index, point, m);
        if (!m.data || m.rows <= 0) continue;
        row.clear();
        put_load_case(row, c->header.number, action_label(run.model, c->header.number));
        put_values(row, m.data, kPointWidths);
        write_list_bytes(out, row.text("\n").view());
    }
    end_text(out);
}

// Prints nothing for checks without totals. Components are capped at seven even if the envelope is
// wider.
void print_point_extremisation(CheckRun& run, std::int32_t point, const ResultEnvelope* envelope,
                               const CheckNode* check) {
    if (!envelope || !check_has_totals(check)) return;
    std::FILE* out = store_of_point(run, point);
    if (!out) return;
    print_totals_heading(out);
    print_totals(*envelope, point, std::min(envelope->width, kPointComponents),
                 [&run, point](int k, int max_flag, const double* row) {
                     print_point_row(run, point, k, max_flag, row, "Total");
                 });
}

// The family comes from the check kind, and kind 0 is used when params are null. Like
// print_point_section, this writes into the store's current section.
void print_check_heading(CheckRun& run, std::int32_t point, const CheckKindParams* params, const CheckNode* check,
                         double first, double second) {
    std::FILE* out = run.details.stream();
    if (!out || !check) return;
    begin_table(
        out,
        {{1, 0, 0}, {format_text(" Nachweis %d:  %s", check->header.number, name_of(check->header))}, {0, 0}, {}, {}});
    family_printer(run, check_family(params ? params->kind : 0))
        ->check_heading(run, point, params, check, first, second);
    end_text(out);
}

// Writes into the store's current section; it does not close the table.
void print_table_header_010(CheckRun& run) {
    std::FILE* out = run.details.stream();
    if (!out) return;
    begin_table(out, {{0, 1, 0},
                      {format_text(" ╬b╬_Ergebnisse der Lastkombinationen╬r")},
                      {1, 1},
                      {7, 31.5, 59.5, 68.5},
                      {format_text("  ╬bLast-╬r      u       w       ┌         N        Q        M       Õ╬\\b╬r   "
                                   "╬bBezeichnung╬r"),
                       format_text("  ╬bkomb.╬r      mm      mm      ë         kN       kN      kNm     MN/m╬/2╬r")}});
}

// A null target, which is the state outside open_combination_target, prints nothing. The flags are
// set before the header is written.
void print_table_header_011(CheckRun& run) {
    std::FILE* out = detail_target(run);
    if (!out) return;
    platform::vemogrft::OLI_setFlags_(out, kCombinationFlags);
    begin_table(out,
                {{0, 1, 1}, {format_text(" ╬b╬_Nachweis der Lastkombinationen╬r"), format_text(" ")}, {0, 0}, {}, {}});
}

// The first and second arguments are unused. Nothing is printed for the other family or without a
// target, not even the heading line.
void print_point_summary_text(CheckRun& run, std::int32_t point, const CheckKindParams* params, const CheckNode* check,
                              double, double, std::uint32_t item_word, const PointEnvelopeRows* rows) {
    const CheckFamily family = material_family(point_design(run, point).material);
    std::FILE* out = detail_target(run);
    if (family == CheckFamily::other || !out) return;
    print_list_text(out, "  ╬bZusammenfassung:╬r\n");
    family_printer(run, family)->summary_text(run, point, params, check, item_word, rows);
}

// Like print_point_summary_text, but written into the store section and closed with end_text.
void print_point_summary_table(CheckRun& run, std::int32_t point, std::uint32_t item_word, const double* summary_row) {
    const CheckFamily family = material_family(point_design(run, point).material);
    std::FILE* out = run.details.stream();
    if (family == CheckFamily::other || !out) return;
    begin_table(out, {{1, 0, 0}, {format_text(" Zusammenfassung")}, {0, 0}, {}, {}});
    family_printer(run, family)->summary_table(run, point, item_word, summary_row);
    end_text(out);
}

// Nothing for unsupported nodes. Separate buffers keep each formatted spring text alive during its
// own print call.
void print_node_supports(CheckRun& run, std::int32_t node) {
    const std::span<const float> v = node_values(run, node);
    if (!node_is_supported(v)) return;
    std::FILE* out = store_of_node(run, node);
    if (!out) return;
    std::string x, z, r;
    begin_table(out, {{1, 0, 0}, {format_text(" Lagerangaben")}, {0, 0}, {}, {}});
    print_list_text(out, "%s", "   ");
    print_list_text(out, "x-Verschiebung: %s", support_text(v[kNodeSupportFirst], "C╬\\u,x╬r = %.2f kN/m", x));
    print_list_text(out, ",  y-Verschiebung: %s", support_text(v[kNodeSupportFirst + 1], "C╬\\u,z╬r = %.2f kN/m", z));
    print_list_text(out, ",  Verdrehung: %s", support_text(v[kNodeSupportFirst + 2], "C╬\\┌╬r = %.2f kNm/-", r));
    print_list_text(out, "\n");
    end_text(out);
}

// The column set depends on whether the node is supported: six values with supports, otherwise
// three. Each load case's row for this node sits at node * stride, and load cases whose matrix
// lacks data or that row are skipped.
void print_node_load_cases(CheckRun& run, std::int32_t node) {
    const std::vector<const LoadCaseNode*> cases = load_cases_in_order(run);
    const ResultFiles& files = run.results;
    const ResultAccess access = node_result_access(files);
    if (node_values(run, node).empty() || cases.empty() || !access.block_load_case || !has_load_case_results(access))
        return;
    std::FILE* out = store_of_node(run, node);
    if (!out) return;
    const bool supported = node_supported(run, node);
    if (supported)
        begin_table(
            out, {{1, 0, 0},
                  {format_text(" Lastfallergebnisse")},
                  {1, 1},
                  {8, 34.5},
                  {format_text("  LF  EW      u╬\\x╬r       u╬\\z╬r       ┌        AP╬\\x╬r       AP╬\\z╬r       AM"),
                   format_text("   -   -      mm       mm       ë         kN        kN       kNm")}});
    else
        begin_table(out, {{1, 0, 0},
                          {format_text(" Lastfallergebnisse")},
                          {1, 1},
                          {8},
                          {format_text("  LF  EW      u╬\\x╬r       u╬\\z╬r       ┌"),
                           format_text("   -   -      mm       mm       ë")}});
    const std::span<const int> widths = node_widths(supported);
    ListRow row;
    for (const LoadCaseNode* c : cases) {
        ResultMatrix m;
        access.block_load_case(files, c->header.number, c->header.index, m);
        if (!m.data || node >= m.rows) continue;
        row.clear();
        put_load_case(row, c->header.number, action_label(run.model, c->header.number));
        put_values(row, m.data + static_cast<std::ptrdiff_t>(node) * m.stride, widths);
        write_list_bytes(out, row.text("\n").view());
    }
    end_text(out);
}

// Writes into the node's section, with six or three values depending on supports.
void print_point_combination_row(CheckRun& run, std::int32_t node, const double* row,
                                 const LoadCollectiveNode* collective) {
    if (!row) return;
    std::FILE* out = store_of_node(run, node);
    if (!out) return;
    ListRow line;
    put_collective(line, collective ? collective->header.number : 0);
    put_values(line, row, node_widths(node_supported(run, node)));
    write_list_bytes(out, line.text(" ").text(collective ? name_of(collective->header) : "").text("\n").view());
}

// Nothing is printed without an extremisation.
void print_node_extremisation_row(CheckRun& run, std::int32_t node, int component, int max_flag, const double* row,
                                  const ExtremisationNode* extremisation) {
    if (!extremisation) return;
    const std::string label = format_text("EX%3d", extremisation->header.number);
    print_node_row(run, node, component, max_flag, row, label.c_str());
}

// Rejects components outside 0..5. Which values the row prints depends on whether the node is
// supported, not on the component.
void print_node_row(CheckRun& run, std::int32_t node, int component, int max_flag, const double* row,
                    const char* label) {
    if (!row || component < 0 || component >= kNodeComponents) return;
    std::FILE* out = store_of_node(run, node);
    if (!out) return;
    const Columns c = kNodeColumns[component];
    const std::string underline = underline_columns(c.x1, c.x2);
    const std::string name = common::cp850(kNodeLabels[component]);
    ListRow line;
    put_extremum_head(line, underline, label);
    put_values(line, row, node_widths(node_supported(run, node)));
    put_extremum_tail(line, max_flag, name.c_str());
    write_list_bytes(out, line.view());
}

// An unsupported node uses half the envelope width; for example width 6 gives 3, the displacements
// only. The result is capped at six components.
void print_node_extremisation(CheckRun& run, std::int32_t node, const ResultEnvelope* envelope,
                              const CheckNode* check) {
    if (!envelope || !check_has_totals(check)) return;
    std::FILE* out = store_of_node(run, node);
    if (!out) return;
    print_totals_heading(out);
    const int components = node_supported(run, node) ? envelope->width : envelope->width / 2;
    print_totals(
        *envelope, node, std::min(components, kNodeComponents),
        [&run, node](int k, int max_flag, const double* row) { print_node_row(run, node, k, max_flag, row, "Total"); });
}

// Opens a table in the store's current section with the check title and a column layout chosen by
// node support.
void print_node_combination_header(CheckRun& run, std::int32_t node, const CheckNode* check) {
    std::FILE* out = run.details.stream();
    if (!out || !check) return;
    const std::string title = format_text(" Nachweis %d:  %s", check->header.number, name_of(check->header));
    if (node_supported(run, node))
        begin_table(
            out, {{1, 1, 0},
                  {title, format_text(" Ergebnisse der Lastkombinationen")},
                  {1, 1},
                  {7, 34.5, 64.5},
                  {format_text("  ╬bLast-╬r       u╬\\x╬r       u╬\\z╬r       ┌        AP╬\\x╬r       AP╬\\z╬r       "
                               "AM   ╬bBezeichnung╬r"),
                   format_text("  ╬bkomb.╬r       mm       mm       ë         kN        kN       kNm")}});
    else
        begin_table(out, {{1, 1, 0},
                          {title, format_text(" Ergebnisse der Lastkombinationen")},
                          {1, 1},
                          {7, 34.5},
                          {format_text("  ╬bLast-╬r       u╬\\x╬r       u╬\\z╬r       ┌   ╬bBezeichnung╬r"),
                           format_text("  ╬bkomb.╬r       mm       mm       ë")}});
}

// Writes seven values followed by the collective's name, or an empty name without a collective.
void print_collective_row(CheckRun& run, std::int32_t point, const double* row, const LoadCollectiveNode* collective) {
    if (!row) return;
    std::FILE* out = store_of_point(run, point);
    if (!out) return;
    ListRow line;
    put_collective(line, collective ? collective->header.number : 0);
    put_values(line, row, kPointWidths);
    write_list_bytes(out, line.text(" ").text(collective ? name_of(collective->header) : "").text("\n").view());
}

// The label "EX%3d" carries the extremisation number; for example 3 gives "EX  3".
void print_extremisation_row(CheckRun& run, std::int32_t point, int component, int max_flag, const double* row,
                             const ExtremisationNode* extremisation) {
    if (!extremisation) return;
    const std::string label = format_text("EX%3d", extremisation->header.number);
    print_point_row(run, point, component, max_flag, row, label.c_str());
}

// Buffer rows without forces are skipped. kCollectiveRow marks collective rows, and all other rows
// are printed as extremisation rows of their component and bound.
void print_point_combination_rows(CheckRun& run, std::int32_t point, const PointBuffer& buffer) {
    for (std::int32_t i = 0; i < buffer.row_count; ++i) {
        const concrete::model::BufferRow& row = buffer.rows[static_cast<std::size_t>(i)];
        if (!concrete::model::row_has_forces(row)) continue;
        if (row.component == concrete::model::kCollectiveRow)
            print_collective_row(run, point, row.forces, caption_collective(row.caption));
        else
            print_extremisation_row(run, point, row.component, row.bound, row.forces,
                                    caption_extremisation(row.caption));
    }
}

// Rejects components outside 0..6. A missing kind label prints an empty name.
void print_point_row(CheckRun& run, std::int32_t point, int component, int max_flag, const double* row,
                     const char* label) {
    if (!row || component < 0 || component >= kPointComponents) return;
    std::FILE* out = store_of_point(run, point);
    if (!out) return;
    const Columns c = kPointColumns[component];
    const char* name = call_kind_label_hook(run, component);
    ListRow line;
    put_extremum_head(line, underline_columns(c.x1, c.x2), label);
    put_values(line, row, kPointWidths);
    put_extremum_tail(line, max_flag, name ? name : "");
    write_list_bytes(out, line.view());
}

// Prints the row and returns 0; the params, output row and context arguments are ignored.
std::uint32_t default_extremisation_row(CheckRun& run, const CheckKindParams*, std::int32_t point, int component,
                                        int bound, const double* forces, double*,
                                        const ExtremisationNode* extremisation, void*) {
    print_extremisation_row(run, point, component, bound, forces, extremisation);
    return 0;
}

// Advances the point progress even when no collective is given and no row is printed.
std::uint32_t default_collective_row(CheckRun& run, const CheckKindParams*, std::int32_t point, const double* forces,
                                     double*, const LoadCollectiveNode* collective, void*) {
    if (collective) print_collective_row(run, point, forces, collective);
    progress_step_points(point);
    return 0;
}

// Stores nothing and always returns 0.
std::uint32_t default_store_result(CheckRun&, int, const CheckKindParams*, std::int32_t, const double*, double*, void*,
                                   void*) {
    return 0;
}

}  // namespace calc::checks
