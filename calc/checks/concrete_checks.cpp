/*
 * Implements the concrete family's hooks of the design checks: per-point evaluation, flag
 * decoding, result storing and printing. Kinds 4 and 5 take cracked-state results from the lkom
 * result file into the load-collective rows; other kinds hand the rows to the engine bridge. The
 * result store folds every row of a point into a six-value summary row, and for kinds 1 to 3 it
 * also keeps the point's maxima through ConcreteServices. The engine calls back through a global
 * services table whose context is the connected run, so connect_concrete_engine must come before
 * engine calls. Printers that call engine printers set run.engine_list to the detail stream only
 * for the length of that call.
 */
#include "calc/checks/concrete_checks.h"

#include "calc/checks/check_run.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "calc/checks/check_records.h"
#include "calc/checks/detail_output.h"
#include "calc/checks/detail_printers.h"
#include "calc/checks/detail_store.h"
#include "calc/checks/point_buffer.h"
#include "calc/checks/point_store.h"
#include "calc/checks/print_list.h"
#include "calc/checks/progress_sheet.h"
#include "calc/checks/result_file.h"
#include "calc/concrete/model/entry.h"

namespace calc::checks {

namespace {

namespace cm = calc::concrete::model;
namespace sm = concrete_summary;

// Turns a result-value place into the index of that value in a result row.
constexpr std::size_t at(cm::CheckResultValue v) { return static_cast<std::size_t>(v); }

constexpr double kNotDeterminable = -1.0;
// The -1 written by mark lies below this threshold, so not_determinable recognises every marked
// value.
constexpr double kNotDeterminableBelow = -0.1;  // a value at or below this prints "nicht ermittelbar"
constexpr double kNoAddition = 0.0001;          // cm²: a smaller additional reinforcement counts as 0
constexpr double kPercent = 0.01;               // cm² per m² of concrete as a percentage
constexpr double kShearRangeRounding = 0.1;
constexpr int kRingSection = 4;
// Two spaces indent the summary table lines, three the detail text lines.
constexpr const char* kStoreIndent = "  ";
constexpr const char* kDetailIndent = "   ";

enum BaseMode : int { area_only = 1, with_upper = 2, with_lower = 3 };

// Failed parts of a design, the nibble of the flag word.
namespace failed_part {
constexpr std::uint32_t bending = 0x1;
constexpr std::uint32_t compression = 0x2;
constexpr std::uint32_t shear = 0x4;
constexpr std::uint32_t total = 0x8;
}  // namespace failed_part

// Kinds 4 and 5 are the cracked-state checks; kinds 1 to 3 are the ones whose point maxima are
// stored.
bool is_cracked_kind(std::int32_t kind) { return kind == 4 || kind == 5; }
bool is_state_one_kind(std::int32_t kind) { return kind >= 1 && kind <= 3; }

bool not_determinable(double v) { return v <= kNotDeterminableBelow; }

void mark(double* row, std::initializer_list<cm::CheckResultValue> values) {
    for (cm::CheckResultValue v : values) row[at(v)] = kNotDeterminable;
}

// Inclusive of both ends, so it relies on the values between `first` and `last` being adjacent
// places of the row.
void mark_range(double* row, cm::CheckResultValue first, cm::CheckResultValue last) {
    for (std::size_t i = at(first); i <= at(last); ++i) row[i] = kNotDeterminable;
}

// A not-determinable row value sticks; a larger determinable one replaces a determinable one.
void keep_largest(double& summary, double value) {
    // Example: summary 2.0 and value 3.0 give 3.0; summary -1 stays -1 whatever follows; summary
    // 2.0 and value -1 give -1.
    if (value < 0.0)
        summary = value;
    else if (summary >= 0.0 && summary < value)
        summary = value;
}

// All six values stay 0 when there is no fetch service or no tables. Their order is A_so, A_su,
// bending upper, bending lower, μ_s, a_sbü.
std::array<double, kConcreteMaxima> stored_maxima(const ConcreteServices& services, std::int32_t point) {
    std::array<double, kConcreteMaxima> stored{};
    if (const auto fetch = services.fetch_point_values; fetch && services.tables)
        fetch(*services.tables, point, stored.data(), kConcreteMaxima);
    return stored;
}

// The first call of a cracked-state point starts from what the state I checks kept.
std::uint32_t start_cracked_summary(const ConcreteServices& services, std::int32_t point, const ConcreteBase& base,
                                    double* s) {
    // Indices 2 and 3 (stored bending reinforcement) are not read here.
    const std::array<double, kConcreteMaxima> stored = stored_maxima(services, point);
    s[sm::existing_upper] = s[sm::upper] = stored[0];
    s[sm::existing_lower] = s[sm::lower] = stored[1];
    s[sm::ratio] = stored[4];
    s[sm::shear] = stored[5];
    // The existing reinforcement is the larger of the stored maximum and the base value. Example:
    // stored A_so 4.2 and base upper 5.0 give existing_upper 5.0, while upper stays 4.2.
    s[sm::existing_upper] = std::max(s[sm::existing_upper], base.upper);
    s[sm::existing_lower] = std::max(s[sm::existing_lower], base.lower);
    // The 3 returned for a nonzero stored a_sbü is passed on as the store's result.
    return stored[5] != 0.0 ? 3u : 1u;
}

// Copies the first row as it is, so a not-determinable value starts the summary as such.
void start_summary(const double* v, double* s) {
    s[sm::upper] = v[at(cm::kAsA)];
    s[sm::lower] = v[at(cm::kAsB)];
    s[sm::ratio] = v[at(cm::kRhoTotal)];
    s[sm::shear] = v[at(cm::kAsbShear)];
}

void merge_summary(const double* v, double* s) {
    keep_largest(s[sm::upper], v[at(cm::kAsA)]);
    keep_largest(s[sm::lower], v[at(cm::kAsB)]);
    keep_largest(s[sm::ratio], v[at(cm::kRhoTotal)]);
    keep_largest(s[sm::shear], v[at(cm::kAsbShear)]);
}

// μ_s at least the total reinforcement over the concrete area; a value that is not
// determinable stays so.
void raise_ratio(const ConcreteBase& base, double* s) {
    // Skips a point without concrete area (no division by zero) and any summary with a
    // not-determinable value.
    if (base.area <= 0.0 || s[sm::upper] < 0.0 || s[sm::lower] < 0.0 || s[sm::ratio] < 0.0) return;
    // Example: A_so 10, A_su 6, A_c 0.32 give (16 · 0.01) / 0.32 = 0.5 %, which replaces any
    // smaller μ_s.
    s[sm::ratio] = std::max(s[sm::ratio], (s[sm::upper] + s[sm::lower]) * kPercent / base.area);
}

void keep_point_maxima(const ConcreteServices& services, std::int32_t kind, std::int32_t point,
                       const ConcreteBase& base, const double* v) {
    const auto store = services.store_point_maxima;
    if (!store || !services.tables) return;
    // Only kind 1 keeps the bending reinforcement, floored by the base reinforcement; other kinds
    // store 0 in those two places.
    const bool bending = kind == 1;
    double maxima[kConcreteMaxima] = {v[at(cm::kAsA)],
                                      v[at(cm::kAsB)],
                                      bending ? std::max(v[at(cm::kAsbA)], base.upper) : 0.0,
                                      bending ? std::max(v[at(cm::kAsbB)], base.lower) : 0.0,
                                      v[at(cm::kRhoTotal)],
                                      v[at(cm::kAsbShear)]};
    // Negative (not determinable) values are stored as 0.
    for (double& m : maxima) m = std::max(m, 0.0);
    store(*services.tables, point, maxima, kConcreteMaxima);
}

bool is_ring(std::int32_t section_form) { return section_form == kRingSection; }

// Appended to the total line without a newline; the caller ends the line.
void print_shear_item(std::FILE* out, double shear) {
    if (not_determinable(shear))
        print_list_text(out, ",  Schubbewehrung nicht ermittelbar !");
    else
        print_list_text(out, ",  a╬\\sbü╬r = %.2f cm╬/2╬r/m", shear);
}

// Ring sections are labelled outer and inner, other forms upper and lower. `ring_comma` only
// decides whether a comma precedes μ_s in the ring form.
void print_total_line(std::FILE* out, const char* indent, std::int32_t form, double upper, double lower, double ratio,
                      bool ring_comma) {
    if (is_ring(form))
        print_list_text(
            out,
            ring_comma ? "%sGesamtbewehrung:  A╬\\sa╬r = %.2f cm╬/2╬r  (A╬\\si╬r = %.2f cm╬/2╬r),  ã╬\\s╬r = %.2f %%"
                       : "%sGesamtbewehrung:  A╬\\sa╬r = %.2f cm╬/2╬r  (A╬\\si╬r = %.2f cm╬/2╬r)  ã╬\\s╬r = %.2f %%",
            indent, upper, lower, ratio);
    else
        print_list_text(out,
                        "%sGesamtbewehrung:  A╬\\so╬r = %.2f cm╬/2╬r,  A╬\\su╬r = %.2f cm╬/2╬r,  ã╬\\s╬r = %.2f %%",
                        indent, upper, lower, ratio);
}

void print_ring_details(std::FILE* out, std::uint32_t word, const double* c, std::int32_t s) {
    // The values of the envelope column lie `s` apart, so value k is read at c[k · s].
    const auto v = [c, s](cm::CheckResultValue k) { return c[static_cast<std::ptrdiff_t>(at(k)) * s]; };
    const char* i = kDetailIndent;
    print_list_text(out, "%sBiegebewehrung:  A╬\\sba╬r = %.2f cm╬/2╬r  (A╬\\sbi╬r = %.2f cm╬/2╬r)\n", i, v(cm::kAsbA),
                    v(cm::kAsbB));
    if (word & concrete_flag::crack_check)
        print_list_text(out, "%súA╬\\s╬r aus Rissnachweis:  úA╬\\sra╬r = %.2f cm╬/2╬r  (úA╬\\sri╬r = %.2f cm╬/2╬r)\n",
                        i, v(cm::kDAsrA), v(cm::kDAsrB));
    if (word & concrete_flag::fatigue_check)
        print_list_text(
            out, "%súA╬\\s╬r aus Schwingbreitennachweis:  úA╬\\ssa╬r = %.2f cm╬/2╬r  (úA╬\\ssi╬r = %.2f cm╬/2╬r)\n", i,
            v(cm::kDAssA), v(cm::kDAssB));
}

void print_edge_details(std::FILE* out, std::uint32_t word, const double* c, std::int32_t s) {
    const auto v = [c, s](cm::CheckResultValue k) { return c[static_cast<std::ptrdiff_t>(at(k)) * s]; };
    const char* i = kDetailIndent;
    print_list_text(out, "%sBiegebewehrung:  A╬\\sbo╬r = %.2f cm╬/2╬r,  A╬\\sbu╬r = %.2f cm╬/2╬r\n", i, v(cm::kAsbA),
                    v(cm::kAsbB));
    // Compression reinforcement is printed only when either edge has some.
    if (v(cm::kAsdA) > 0.0 || v(cm::kAsdB) > 0.0)
        print_list_text(out, "%sDruckbewehrung:  A╬\\sdo╬r = %.2f cm╬/2╬r,  A╬\\sdu╬r = %.2f cm╬/2╬r\n", i,
                        v(cm::kAsdA), v(cm::kAsdB));
    if (word & concrete_flag::crack_check)
        print_list_text(out, "%súA╬\\s╬r aus Rissnachweis:  úA╬\\sro╬r = %.2f cm╬/2╬r,  úA╬\\sru╬r = %.2f cm╬/2╬r\n", i,
                        v(cm::kDAsrA), v(cm::kDAsrB));
    if (word & concrete_flag::fatigue_check)
        print_list_text(
            out, "%súA╬\\s╬r aus Schwingbreitennachweis:  úA╬\\sso╬r = %.2f cm╬/2╬r,  úA╬\\ssu╬r = %.2f cm╬/2╬r\n", i,
            v(cm::kDAssA), v(cm::kDAssB));
}

void print_shear_stresses(std::FILE* out, const double* c, std::int32_t s) {
    const auto v = [c, s](cm::CheckResultValue k) { return c[static_cast<std::ptrdiff_t>(at(k)) * s]; };
    // A not-determinable a_sbü replaces the stress line with a notice.
    if (not_determinable(v(cm::kAsbShear))) {
        print_list_text(out, "%sSchubbewehrung nicht ermittelbar !\n", kDetailIndent);
        return;
    }
    // The shear range is stored as a real; adding 0.1 before truncating turns 1.999 into 2 instead
    // of 1.
    print_list_text(out, "%sSchubspannungen:  Í = %.3f MN/m╬/2╬r,  Í╬\\0╬r = %.3f MN/m╬/2╬r,  Schubbereich %d\n",
                    kDetailIndent, v(cm::kTau), v(cm::kTau0),
                    static_cast<int>(v(cm::kShearRange) + kShearRangeRounding));
}

// The engine's view of the check: its kind, its factors (reals 1 and 2) and options 1 to 4.
struct EngineParams {
    std::array<double, 2> factors{};
    std::array<std::int32_t, 4> options{};
    // Copies at most two reals and four options into its own arrays, leaving missing ones at 0.
    // The returned parameters point into this object, so it must outlive their use.
    cm::CheckKindParams of(const CheckKindParams& p) {
        std::copy_n(p.reals.begin(), std::min(p.reals.size(), factors.size()), factors.begin());
        std::copy_n(p.ints.begin(), std::min(p.ints.size(), options.size()), options.begin());
        return {p.kind, factors.data(), options.data()};
    }
};

// The cracked-state results of a load collective at a point of the block (values 8 to 10 of
// the beam-point combination extract); false when the extract does not hold the collective.
namespace cracked_value {
// Positions within the extract delivered for a point.
constexpr int upper = 8;
constexpr int lower = 9;
constexpr int stiffness = 10;
// The number of values asked of the extract; a result file with narrower rows holds no
// cracked-state results.
constexpr int width = 11;
}  // namespace cracked_value

// Sets only the required reinforcement and the stiffness ratio of `state`; the existing
// reinforcement and the ratio factor are left as the caller set them.
bool cracked_results(const ResultFiles& files, const cm::BufferRow& row, std::int32_t point, CrackedState& state) {
    const ResultFile& lkom = files.lkom;
    ResultMatrix out;
    if (lkom.row_width < cracked_value::width ||
        point_result_view(row.collective_number, row.collective_index, point, lkom, lkom.window_items,
                          cracked_value::width, out) == 0 ||
        out.data == nullptr)
        return false;
    state.required_upper = out.data[cracked_value::upper];
    state.required_lower = out.data[cracked_value::lower];
    state.stiffness_ratio = out.data[cracked_value::stiffness];
    return true;
}

void evaluate_cracked_point(CheckRun& run, std::int32_t point, PointBuffer& buffer) {
    // A non-concrete point returns here, before the progress step.
    if (point_design(run, point).material != cm::kConcretePoint) return;
    const std::array<double, kConcreteMaxima> stored = stored_maxima(run.concrete, point);
    const ConcreteBase base = point_base_values(run.concrete, point);
    CrackedState state;
    // The same floor as start_cracked_summary, so the detail lines and the summary start from
    // equal existing reinforcement.
    state.existing_upper = std::max(stored[0], base.upper);
    state.existing_lower = std::max(stored[1], base.lower);
    // Without concrete area the factor is 0, so μ_s of every cracked row prints as 0.
    state.ratio_factor = base.area > 0.0 ? kPercent / base.area : 0.0;
    for (std::int32_t i = 0; i < buffer.row_count; ++i) {
        cm::BufferRow& row = buffer.rows[static_cast<std::size_t>(i)];
        // Only load-collective rows with forces are filled; a collective the result file lacks is
        // skipped.
        if (row.component != cm::kCollectiveRow || !cm::row_has_forces(row)) continue;
        if (!cracked_results(run.results, row, point, state)) continue;
        fill_cracked_row(state, row.values);
        // Makes print_concrete_summary_text stop after the total line, because the cracked-state
        // lines are printed here.
        cm::add_row_bits(row, static_cast<std::int32_t>(concrete_flag::no_detail_lines));
        print_collective_caption(run, point, caption_collective(row.caption));
        const cm::CheckRowForces f = cm::row_forces(row);
        print_cracked_lines(detail_target(run), state, row.values, f.N, f.Q, f.M);
    }
    progress_step_points(point);
}

void design_point(const ConcreteServices& services, const CheckKindParams& params, std::int32_t point,
                  PointBuffer& buffer) {
    // Without a bridge the rows stay as they are, but the point still counts for progress.
    if (const auto bridge = services.bridge) {
        EngineParams engine;
        bridge(engine.of(params), point, buffer);
    }
    progress_step_points(point);
}

// The engine's printers write into the print list (run.engine_list) while the design checks let
// them.
void concrete_heading(CheckRun& run, std::int32_t point, const CheckKindParams* params, const CheckNode*, double,
                      double) {
    // Without parameters no heading is printed.
    if (!params) return;
    EngineParams engine;
    // The engine printers write into whatever run.engine_list holds, and connect_concrete_engine
    // gives the engine its address; it is reset to null so that no engine print outside this call
    // reaches the stream.
    run.engine_list = run.details.stream();
    cm::print_concrete_design(point, engine.of(*params));
    run.engine_list = nullptr;
}

void concrete_section(CheckRun& run, std::int32_t point) {
    run.engine_list = run.details.stream();
    cm::print_concrete_section(point);
    run.engine_list = nullptr;
}

// Adapts the engine's base reinforcement to the ConcreteServices entry.
int engine_base_reinforcement(std::int32_t point, double* out, int mode) {
    return cm::base_reinforcement(point, out, mode);
}

// What the engine calls back, for the connected run: the detail flags, the maxima of a point, and
// the captions of its detail lines by the row's caption data.
std::int32_t engine_detail_flags(std::int32_t point) {
    // Each callback answers 0 or does nothing while no run is connected.
    CheckRun* run = connected_run();
    return run ? static_cast<std::int32_t>(point_detail_flags(*run, point)) : 0;
}
std::int32_t engine_point_values(std::int32_t point, double* out, std::int32_t n) {
    CheckRun* run = connected_run();
    return run ? fetch_point_values(run->tables, point, out, n) : 0;
}
void engine_detail_caption(std::int32_t point, const char* text) {
    if (CheckRun* run = connected_run()) print_detail_caption(*run, point, text);
}
void engine_combination_caption(std::int32_t point, std::int32_t component, std::int32_t extreme_max,
                                const cm::CaptionData* caption) {
    if (CheckRun* run = connected_run())
        print_combination_caption(*run, point, extreme_max, component, caption_extremisation(caption));
}
void engine_collective_caption(std::int32_t point, const cm::CaptionData* caption) {
    if (CheckRun* run = connected_run()) print_collective_caption(*run, point, caption_collective(caption));
}

// The section form comes from the point's design record.
void concrete_summary_table(CheckRun& run, std::int32_t point, std::uint32_t item_word, const double* summary_row) {
    print_concrete_summary_table(run.details.stream(), point_design(run, point).section_form, item_word, summary_row);
}

void concrete_summary_text(CheckRun& run, std::int32_t point, const CheckKindParams*, const CheckNode*,
                           std::uint32_t item_word, const PointEnvelopeRows* rows) {
    if (rows)
        print_concrete_summary_text(detail_target(run), point_design(run, point).section_form, item_word, rows->values);
}

}  // namespace

// Null until connect_concrete_engine runs and again after disconnect_concrete_engine resets the
// table.
CheckRun* connected_run() { return static_cast<CheckRun*>(cm::check_services().context); }

ConcreteServices engine_concrete_services() {
    // Values follow the field order of ConcreteServices; `tables` stays null here for the run to
    // set.
    return {engine_base_reinforcement, fetch_point_values, store_point_maxima, cm::korven_bridge};
}

void connect_concrete_engine(CheckRun& run) {
    cm::CheckServices& engine = cm::check_services();
    engine.context = &run;
    engine.point_detail_flags = engine_detail_flags;
    engine.fetch_point_values = engine_point_values;
    engine.print_detail_caption = engine_detail_caption;
    engine.print_combination_caption = engine_combination_caption;
    engine.print_collective_caption = engine_collective_caption;
    // The engine receives addresses, not values, so later changes to the run's detail target and
    // engine list reach it.
    engine.detail_file = &detail_target_location(run);
    engine.print_list_file = &run.engine_list;
}

void disconnect_concrete_engine(CheckRun& run) {
    cm::CheckServices& engine = cm::check_services();
    if (engine.context != &run) return;  // another run is connected now
    // Resets every entry, including the context, so connected_run answers null.
    engine = cm::CheckServices();
}

std::uint32_t evaluate_concrete_point(CheckRun& run, const CheckKindParams* params, std::int32_t point,
                                      PointBuffer* buffer) {
    // Returns 1 even when parameters or buffer are missing.
    if (!params || !buffer) return 1;
    print_point_combination_rows(run, point, *buffer);
    if (is_cracked_kind(params->kind))
        evaluate_cracked_point(run, point, *buffer);
    else
        design_point(run.concrete, *params, point, *buffer);
    return 1;
}

std::uint32_t decode_concrete_flags(CheckRun&, const CheckKindParams*, std::int32_t, std::uint32_t* item_word,
                                    double* values) {
    // Without an item word nothing is marked.
    return item_word ? mark_concrete_failures(*item_word, values) : 0;
}

ConcreteBase point_base_values(const ConcreteServices& services, std::int32_t point) {
    // The engine leaves its outputs untouched for a point it has no base values of: they are 0
    // then, so such a point has no concrete area and no base reinforcement.
    double values[3] = {0.0, 0.0, 0.0};
    // Mode 3 asks for all three values.
    if (const auto base = services.base_reinforcement) base(point, values, BaseMode::with_lower);
    return {values[0], values[1], values[2]};
}

std::uint32_t mark_concrete_failures(std::uint32_t flags, double* row) {
    if (!row || !(flags & concrete_flag::failed)) return 0;
    // The failed part sits in bits 24 to 27. Example: flags 0x04000080 give part 4 (shear),
    // marking a_sbü, shear range and τ.
    const std::uint32_t part = (flags >> concrete_flag::failure_shift) & concrete_flag::failure_mask;
    // A failure without a named part is treated like a failed bending or compression design.
    if (part == 0 || (part & (failed_part::bending | failed_part::compression))) {
        mark_range(row, cm::kAsA, cm::kAsdB);
        // Only one group is marked: shear design first, then crack check, then fatigue check.
        if (flags & concrete_flag::shear_design)
            mark_range(row, cm::kAsbShear, cm::kTau0);
        else if (flags & concrete_flag::crack_check)
            mark(row, {cm::kDAsrA, cm::kDAsrB});
        else if (flags & concrete_flag::fatigue_check)
            mark(row, {cm::kDAssA, cm::kDAssB});
    } else if (part & failed_part::shear) {
        mark(row, {cm::kAsbShear, cm::kShearRange, cm::kTau});
    } else if (part & failed_part::total) {
        mark(row, {cm::kAsA, cm::kAsB, cm::kRhoTotal});
    }
    return 0;
}

std::uint32_t store_cracked_reinforcement(CheckRun& run, int first, const CheckKindParams* params, std::int32_t point,
                                          const double* values, double* summary_row, void*, void*) {
    if (!values || !summary_row) return 1;
    // Null parameters give kind 0, which is neither a cracked nor a state-I kind.
    const std::int32_t kind = params ? params->kind : 0;
    const ConcreteBase base = point_base_values(run.concrete, point);
    std::uint32_t result = 1;
    // Only the first row of a cracked-state point starts from the stored maxima; the first row of
    // any other kind starts from the row itself.
    if (first == 0 && is_cracked_kind(kind)) {
        result = start_cracked_summary(run.concrete, point, base, summary_row);
        merge_summary(values, summary_row);
    } else if (first == 0) {
        start_summary(values, summary_row);
    } else {
        merge_summary(values, summary_row);
    }
    // Raised after every row, so μ_s never falls below the current total over A_c.
    raise_ratio(base, summary_row);
    // Kinds 1 to 3 store their maxima for each row, which the cracked-state kinds read back later.
    if (is_state_one_kind(kind)) keep_point_maxima(run.concrete, kind, point, base, values);
    return result;
}

void fill_cracked_row(const CrackedState& state, double* row) {
    // An extra below 0.0001 cm², including a negative one, counts as none. Example: required 5.3
    // and existing 5.0 give 0.3; required 4.8 gives 0.
    const auto addition = [](double required, double existing) {
        const double extra = required - existing;
        return extra < kNoAddition ? 0.0 : extra;
    };
    row[at(cm::kAsA)] = state.required_upper;
    row[at(cm::kAsB)] = state.required_lower;
    // Example: 10 and 6 cm² with factor 0.01 / 0.32 give 0.5 %.
    row[at(cm::kRhoTotal)] = (state.required_upper + state.required_lower) * state.ratio_factor;
    row[at(cm::kAsbA)] = addition(state.required_upper, state.existing_upper);
    row[at(cm::kAsbB)] = addition(state.required_lower, state.existing_lower);
    row[at(cm::kStiffnessRatio)] = state.stiffness_ratio;
}

void print_cracked_lines(std::FILE* out, const CrackedState& state, const double* row, double N, double Q, double M) {
    if (!out || !row) return;
    const char* i = kDetailIndent;
    print_list_text(out, "%sSchnittgrößen:  N = %.2f kN,  Q = %.2f kN,  M = %.2f kNm\n", i, N, Q, M);
    // The line with existing reinforcement and additions is printed only when an addition exists.
    if (row[at(cm::kAsbA)] > 0.0 || row[at(cm::kAsbB)] > 0.0)
        print_list_text(out,
                        "%súAs (Zustand II):  A╬\\s0o╬r = %.2f cm╬/2╬r,  A╬\\s0u╬r = %.2f cm╬/2╬r,  úA╬\\so╬r = %.2f "
                        "cm╬/2╬r,  úA╬\\su╬r = %.2f cm╬/2╬r\n",
                        i, state.existing_upper, state.existing_lower, row[at(cm::kAsbA)], row[at(cm::kAsbB)]);
    print_list_text(out,
                    "%sAs (Zustand II):  A╬\\so╬r = %.2f cm╬/2╬r,  A╬\\su╬r = %.2f cm╬/2╬r,  ã╬\\s╬r = %.2f %%,  "
                    "I╬\\eff╬r/I╬\\b╬r = %.3f\n",
                    i, row[at(cm::kAsA)], row[at(cm::kAsB)], row[at(cm::kRhoTotal)], row[at(cm::kStiffnessRatio)]);
}

void print_concrete_summary_table(std::FILE* out, std::int32_t section_form, std::uint32_t item_word, const double* s) {
    if (!out || !s) return;
    // A total that is not determinable in either edge is not determinable as a whole.
    if (not_determinable(s[sm::ratio]) || not_determinable(s[sm::upper]) || not_determinable(s[sm::lower])) {
        print_list_text(out, "%sGesamtbewehrung nicht ermittelbar !\n", kStoreIndent);
        return;
    }
    print_total_line(out, kStoreIndent, section_form, s[sm::upper], s[sm::lower], s[sm::ratio], false);
    if (item_word & concrete_flag::shear_design) print_shear_item(out, s[sm::shear]);
    print_list_text(out, "\n");
}

void print_concrete_summary_text(std::FILE* out, std::int32_t section_form, std::uint32_t item_word,
                                 const EnvelopeRows& values) {
    // Only the maximum column of the envelope is read.
    if (!out || !values.max) return;
    const double* c = values.max;
    const std::int32_t s = values.stride;
    const auto v = [c, s](cm::CheckResultValue k) { return c[static_cast<std::ptrdiff_t>(at(k)) * s]; };
    // Unlike the table, only the two edges decide here; μ_s is not tested.
    if (not_determinable(v(cm::kAsA)) || not_determinable(v(cm::kAsB))) {
        print_list_text(out, "%sGesamtbewehrung nicht ermittelbar !\n", kDetailIndent);
        return;
    }
    print_total_line(out, kDetailIndent, section_form, v(cm::kAsA), v(cm::kAsB), v(cm::kRhoTotal), true);
    if (item_word & concrete_flag::shear_design) print_shear_item(out, v(cm::kAsbShear));
    print_list_text(out, "\n");
    // Set for cracked-state rows, which printed their detail lines already.
    if (item_word & concrete_flag::no_detail_lines) return;
    if (is_ring(section_form))
        print_ring_details(out, item_word, c, s);
    else
        print_edge_details(out, item_word, c, s);
    // Shear stresses follow the edge or ring details only for a shear design.
    if (item_word & concrete_flag::shear_design) print_shear_stresses(out, c, s);
}

void fill_concrete_printers(CheckRun& run) {
    // A constant: the printer writes for the run it is handed.
    static const FamilyPrinterOf<concrete_heading, concrete_section, concrete_summary_table, concrete_summary_text>
        printer;
    // The family table slot is chosen by the concrete family's index, and every run points at the
    // same static printer.
    run.printers[static_cast<std::size_t>(CheckFamily::concrete)] = &printer;
}

}  // namespace calc::checks
