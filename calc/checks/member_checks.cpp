/*
 * Evaluates the steel and timber member checks at the points of a beam. Each public entry point
 * has the same shape. It prints the row or collective context, then reads the point's design
 * record through the run's hook and drops points whose material word does not belong to the
 * family. Next it takes N, Q and M from the force row and the first real of the check as its
 * factor, and hands them to the steel or timber evaluator. finish_row then writes any detail text,
 * copies the result row into the caller's values, prints the utilisation and advances progress.
 * The heading, section and summary printers are registered once, as static objects, in the run's
 * printer table.
 */
#include "calc/checks/member_checks.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "calc/checks/check_records.h"
#include "calc/checks/check_run.h"
#include "calc/checks/design_record_fields.h"
#include "calc/checks/detail_output.h"
#include "calc/checks/detail_printers.h"
#include "calc/checks/detail_store.h"
#include "calc/checks/print_list.h"
#include "calc/checks/progress_sheet.h"
#include "calc/checks/result_file.h"
#include "calc/checks/steel_checks.h"
#include "calc/checks/timber_checks.h"

namespace calc::checks {

namespace {

using sections::PointSectionParts;

// Components of a beam-point row that the member checks take: N, Q (kN) and M (kNm).
constexpr int kNormalForce = 3;
constexpr int kShearForce = 4;
constexpr int kMoment = 5;
// Only components 3 to 5 lead to a check, so an extremisation row of component 2 is printed but
// returns 0 without evaluation.
bool checked_component(int component) { return component >= kNormalForce && component <= kMoment; }

// The design record of a point of the block in the section library's view; false without one.
bool read_design_parts(CheckRun& run, std::int32_t point, PointSectionParts& out) {
    const unsigned char* header = nullptr;
    const unsigned char* section = nullptr;
    const char* name = nullptr;
    // The hook reports the point's record as three pointers into bytes it owns.
    call_point_record_hook(run, point, &header, &section, &name);
    // Any pointer left null means the point has no design record; `out` is then left untouched.
    if (header == nullptr || section == nullptr || name == nullptr) return false;
    // Element i of the header and the section is read at byte offset 4*i, so header word 2 comes
    // from bytes 8 to 11.
    for (std::size_t w = 0; w < out.header.size(); ++w) out.header[w] = design_int(header, static_cast<int>(4 * w));
    for (std::size_t i = 0; i < out.section.size(); ++i) out.section[i] = design_real(section, static_cast<int>(4 * i));
    // Exactly out.text.size() characters are copied whatever terminators the name holds, so the
    // hook's name must have that many readable bytes.
    std::copy_n(name, out.text.size(), out.text.begin());
    return true;
}

bool design_parts_of(CheckRun& run, std::int32_t point, std::int32_t material, PointSectionParts& out) {
    // The material is compared only after a successful read, so a steel check at a timber point
    // gives false and its callers write nothing.
    return read_design_parts(run, point, out) && header_word(out, design_byte::material) == material;
}

// The run's user sections as lines for the section library (null while the file is closed).
common::LineReader* user_section_lines(RunStreams& s) {
    const std::fstream* stream = s.user_sections.get();
    // The LineReader is rebuilt only when the stream object changes, such as on opening, closing
    // or replacing. While it stays the same, every call shares one reader.
    if (stream != s.lines_bound) {
        s.lines_bound = stream;
        s.user_section_lines =
            stream != nullptr ? std::make_unique<common::LineReader>(*s.user_sections, "quer.ein") : nullptr;
    }
    return s.user_section_lines.get();
}

// The first real of a check: gamma_M of a steel check, the factor f of a timber check (the
// reader refuses values that are not positive).
double first_factor(const CheckKindParams* params) {
    // When there are no params or no reals, the factor is 1.0. A check whose reals are {1.1, ...}
    // gives 1.1.
    return params != nullptr && !params->reals.empty() ? params->reals[0] : 1.0;
}

// The group part of a collective's identifier in the beam-point combination extract; 0 when the
// extract keeps none or holds another number at the collective's position.
std::int32_t collective_group(const ResultFiles& files, const LoadCollectiveNode* collective) {
    if (collective == nullptr) return 0;
    const ResultFile& f = files.lkom;
    // The collective's index is 1-based. Index 3 reads entry 2 of the extract.
    const std::size_t at = static_cast<std::size_t>(collective->header.index - 1);
    // An index of 0 or below, or one past either vector, gives group 0 before any entry is read.
    if (collective->header.index < 1 || at >= f.entry_numbers.size() || at >= f.entry_groups.size()) return 0;
    // The group is used only when the extract's number at that position matches the collective's
    // own number.
    return f.entry_numbers[at] == collective->header.number ? f.entry_groups[at] : 0;
}

// Detail and summary text go to the run's detail target, whereas headings and section descriptions
// go straight to run.details.stream().
void write_detail(CheckRun& run, const std::string& text) { write_list_bytes(detail_target(run), text); }

// The end of an evaluated row: its detail lines and maximum utilisation for a detail point, its
// result row, and the point's progress.
template <std::size_t N>
std::uint32_t finish_row(CheckRun& run, std::int32_t point, const std::string& detail, const std::array<double, N>& row,
                         std::size_t utilisation, double* values, std::uint32_t word) {
    write_detail(run, detail);
    // All N results are copied, so `values` must have room for the family's whole result row.
    std::copy(row.begin(), row.end(), values);
    // Only the utilisation slot of the row is printed, for a detail point.
    print_utilisation(run, point, row[utilisation]);
    progress_step_points(point);
    // The evaluator's word is passed back unchanged as the row's result word.
    return word;
}

// ---- Steel ----------------------------------------------------------------------------------

std::uint32_t steel_row(CheckRun& run, const CheckKindParams* params, std::int32_t point, const double* forces,
                        double* values, std::int32_t group) {
    PointSectionParts p;
    // Returns 0 with `values` untouched when the point has no steel design record.
    if (!design_parts_of(run, point, kSteelMaterial, p)) return 0;
    std::string detail;
    // The group is 0 for extremisation rows and comes from the combination extract for collective
    // rows.
    const SteelRowInput row{forces[kNormalForce], forces[kShearForce], forces[kMoment], first_factor(params), group};
    const SteelRowResult r = evaluate_steel_row(row, p, user_section_lines(run.streams),
                                                detail_target(run) ? &detail : nullptr, run.session().profiles);
    return finish_row(run, point, detail, r.values, steel_value::utilisation, values, r.word);
}

// The unused node and reals keep the signature FamilyPrinterOf expects of a heading printer.
void steel_heading(CheckRun& run, std::int32_t point, const CheckKindParams* params, const CheckNode*, double, double) {
    PointSectionParts p;
    if (!design_parts_of(run, point, kSteelMaterial, p)) return;
    write_list_bytes(run.details.stream(), steel_check_heading(p, first_factor(params), user_section_lines(run.streams),
                                                               run.session().profiles));
}

void steel_section(CheckRun& run, std::int32_t point) {
    PointSectionParts p;
    if (!design_parts_of(run, point, kSteelMaterial, p)) return;
    write_list_bytes(run.details.stream(),
                     steel_material_description(p, user_section_lines(run.streams), run.session().profiles));
}

// The largest value of every component of the point's check values over its rows.
template <std::size_t N>
std::array<double, N> largest_values(const PointEnvelopeRows* rows) {
    // The array is zero-initialised, so every component is 0 when there are no rows or no maxima.
    std::array<double, N> largest{};
    if (rows == nullptr || rows->values.max == nullptr) return largest;
    // At most N components are read, and a negative width counts as 0. With N 6 and width 4,
    // components 4 and 5 stay 0.
    const std::size_t n = std::min<std::size_t>(N, static_cast<std::size_t>(std::max(rows->values.width, 0)));
    for (std::size_t k = 0; k < n; ++k)
        largest[k] = rows->values.max[k * static_cast<std::size_t>(rows->values.stride)];
    return largest;
}

void steel_summary_lines(CheckRun& run, std::int32_t, const CheckKindParams*, const CheckNode*, std::uint32_t item_word,
                         const PointEnvelopeRows* rows) {
    // The summary text combines the family's largest values with the item word.
    write_detail(run, steel_summary_text(largest_values<steel_value::count>(rows).data(), item_word));
}

// The summary row is written to the detail stream itself, not through the detail target.
void steel_summary_row(CheckRun& run, std::int32_t, std::uint32_t, const double* summary_row) {
    write_list_bytes(run.details.stream(), steel_summary_table(summary_row));
}

// ---- Timber ---------------------------------------------------------------------------------

std::uint32_t timber_row(CheckRun& run, const CheckKindParams* params, std::int32_t point, const double* forces,
                         double* values) {
    PointSectionParts p;
    if (!design_parts_of(run, point, kTimberMaterial, p)) return 0;
    std::string detail;
    // Unlike steel, the timber evaluator gets no group and no user-section reader.
    const TimberRowResult r = print_timber_check(forces[kNormalForce], forces[kShearForce], forces[kMoment], p,
                                                 first_factor(params), detail_target(run) ? &detail : nullptr);
    return finish_row(run, point, detail, r.values, timber_value::utilisation, values, r.word);
}

void timber_heading(CheckRun& run, std::int32_t point, const CheckKindParams* params, const CheckNode*, double,
                    double) {
    PointSectionParts p;
    if (!design_parts_of(run, point, kTimberMaterial, p)) return;
    write_list_bytes(run.details.stream(), timber_check_heading(p, first_factor(params)));
}

void timber_section(CheckRun& run, std::int32_t point) {
    PointSectionParts p;
    if (!design_parts_of(run, point, kTimberMaterial, p)) return;
    write_list_bytes(run.details.stream(), timber_material_description(p));
}

void timber_summary_lines(CheckRun& run, std::int32_t, const CheckKindParams*, const CheckNode*,
                          std::uint32_t item_word, const PointEnvelopeRows* rows) {
    write_detail(run, timber_summary_text(largest_values<timber_value::count>(rows).data(), item_word));
}

void timber_summary_row(CheckRun& run, std::int32_t, std::uint32_t, const double* summary_row) {
    write_list_bytes(run.details.stream(), timber_summary_table(summary_row));
}

}  // namespace

std::uint32_t steel_extremisation_row(CheckRun& run, const CheckKindParams* params, std::int32_t point, int component,
                                      int bound, const double* forces, double* values,
                                      const ExtremisationNode* extremisation, void*) {
    // The extremisation row is printed for every component, before it is known whether the
    // component is checked.
    print_extremisation_row(run, point, component, bound, forces, extremisation);
    if (!checked_component(component)) return 0;
    // The caption is printed only for the checked components N, Q and M.
    print_combination_caption(run, point, bound, component, extremisation);
    // Extremisation rows always pass group 0.
    return steel_row(run, params, point, forces, values, 0);
}

std::uint32_t evaluate_steel_point(CheckRun& run, const CheckKindParams* params, std::int32_t point,
                                   const double* forces, double* values, const LoadCollectiveNode* collective, void*) {
    // A null collective skips the printed row and caption, but the check still runs, with group 0
    // in the steel case.
    if (collective != nullptr) {
        print_collective_row(run, point, forces, collective);
        print_collective_caption(run, point, collective);
    }
    return steel_row(run, params, point, forces, values, collective_group(run.results, collective));
}

std::uint32_t store_steel_point(CheckRun&, int first, const CheckKindParams*, std::int32_t, const double* values,
                                double* summary_row, void*, void*) {
    // The storage of the result and the summary row is left entirely to store_steel_result.
    return store_steel_result(first, values, summary_row);
}

std::uint32_t timber_extremisation_row(CheckRun& run, const CheckKindParams* params, std::int32_t point, int component,
                                       int bound, const double* forces, double* values,
                                       const ExtremisationNode* extremisation, void*) {
    print_extremisation_row(run, point, component, bound, forces, extremisation);
    if (!checked_component(component)) return 0;
    print_combination_caption(run, point, bound, component, extremisation);
    return timber_row(run, params, point, forces, values);
}

std::uint32_t evaluate_timber_point(CheckRun& run, const CheckKindParams* params, std::int32_t point,
                                    const double* forces, double* values, const LoadCollectiveNode* collective, void*) {
    if (collective != nullptr) {
        print_collective_row(run, point, forces, collective);
        print_collective_caption(run, point, collective);
    }
    return timber_row(run, params, point, forces, values);
}

std::uint32_t store_timber_point(CheckRun&, int first, const CheckKindParams*, std::int32_t, const double* values,
                                 double* summary_row, void*, void*) {
    return store_timber_result(first, values, summary_row);
}

void fill_member_check_printers(CheckRun& run) {
    // Constants: the printers write for the run they are handed.
    static const FamilyPrinterOf<steel_heading, steel_section, steel_summary_row, steel_summary_lines> steel;
    static const FamilyPrinterOf<timber_heading, timber_section, timber_summary_row, timber_summary_lines> timber;
    // The slot for each family is indexed by the CheckFamily value.
    run.printers[static_cast<std::size_t>(CheckFamily::steel)] = &steel;
    run.printers[static_cast<std::size_t>(CheckFamily::timber)] = &timber;
}

}  // namespace calc::checks
