/*
 * Connects the evaluation engine to the kind-dependent parts of a run. Small view functions bind
 * each kind of item to its result extract: point load cases to last, point combinations to lkom,
 * node load cases to klst and node combinations to klkm. These are gathered into ResultAccess
 * records, and static CheckKindOps records give each family its value count and handlers.
 * build_check_kind_descriptors fills one template descriptor and copies it for the families, which
 * then differ only in ops. set_descriptor_points and set_descriptor_nodes keep all four copies on
 * the current window.
 */
#include "calc/checks/check_hooks.h"

#include "calc/checks/check_run.h"
#include "calc/checks/concrete_checks.h"
#include "calc/checks/detail_printers.h"
#include "calc/checks/member_checks.h"
#include "calc/checks/point_records.h"
#include "calc/checks/system_tables.h"

namespace calc::checks {

namespace {

// Values of one combined row of each family.
constexpr std::int32_t kConcreteValues = 16;
constexpr std::int32_t kSteelValues = 11;
constexpr std::int32_t kTimberValues = 7;

constexpr std::int32_t kSteelKind = 11;
constexpr std::int32_t kConcreteKinds[] = {1, 5};
constexpr std::int32_t kTimberKinds[] = {21, 25};

// The views of the two kinds of items over the extracts of the current block.
int point_block_load_case(const ResultFiles& files, std::int32_t id, std::int32_t position, ResultMatrix& out) {
    // Each view is limited to the items of the extract's current window, with kPointValuesPerItem
    // or kNodeValuesPerItem values per item.
    const ResultFile& f = files.last;
    return block_result_view(id, position, f, f.window_items, kPointValuesPerItem, out);
}
int point_block_combination(const ResultFiles& files, std::int32_t id, std::int32_t position, ResultMatrix& out) {
    const ResultFile& f = files.lkom;
    return block_result_view(id, position, f, f.window_items, kPointValuesPerItem, out);
}
int point_item_load_case(const ResultFiles& files, std::int32_t id, std::int32_t position, std::int32_t item,
                         ResultMatrix& out) {
    const ResultFile& f = files.last;
    return point_result_view(id, position, item, f, f.window_items, kPointValuesPerItem, out);
}
int point_item_combination(const ResultFiles& files, std::int32_t id, std::int32_t position, std::int32_t item,
                           ResultMatrix& out) {
    const ResultFile& f = files.lkom;
    return point_result_view(id, position, item, f, f.window_items, kPointValuesPerItem, out);
}
int node_block_load_case(const ResultFiles& files, std::int32_t id, std::int32_t position, ResultMatrix& out) {
    const ResultFile& f = files.klst;
    return block_result_view(id, position, f, f.window_items, kNodeValuesPerItem, out);
}
int node_block_combination(const ResultFiles& files, std::int32_t id, std::int32_t position, ResultMatrix& out) {
    const ResultFile& f = files.klkm;
    return block_result_view(id, position, f, f.window_items, kNodeValuesPerItem, out);
}
std::int32_t point_combination_entries(const ResultFiles& files) { return files.lkom.entries; }
std::int32_t node_combination_entries(const ResultFiles& files) { return files.klkm.entries; }
std::int32_t point_load_case_entries(const ResultFiles& files) { return files.last.entries; }
std::int32_t node_load_case_entries(const ResultFiles& files) { return files.klst.entries; }

}  // namespace

// Every neutral answer ignores its arguments.
int CheckDataHooks::check_enabled(const CheckNode*) const { return 1; }
int CheckDataHooks::postview_kind(int, const CheckNode*) const { return 0; }
int CheckDataHooks::check_warning(std::int32_t, std::span<const float>, std::uint32_t, std::int32_t, const char*,
                                  std::int32_t) const {
    return 0;
}
int CheckDataHooks::collective_position(const void*) const { return -1; }
int CheckDataHooks::point_record(std::int32_t, const unsigned char**, const unsigned char**, const char**) const {
    return 0;
}
int CheckDataHooks::output_filter(const CheckNode*) const { return 0; }
const char* CheckDataHooks::kind_label(int) const { return nullptr; }
int CheckDataHooks::kind_columns(int, int, int* count, const ColumnEntry** table) const {
    // Both outputs are cleared so that the caller sees an empty layout; null output pointers are
    // skipped.
    if (count != nullptr) *count = 0;
    if (table != nullptr) *table = nullptr;
    return 0;
}
int CheckDataHooks::node_columns(int type, int kind, int* count, const ColumnEntry** table) const {
    // The qualified call bypasses virtual dispatch. A derived class that overrides kind_columns
    // but not node_columns still gets empty node layouts here.
    return CheckDataHooks::kind_columns(type, kind, count, table);
}
std::uint32_t CheckDataHooks::detail_flags(std::int32_t) const { return kAllDetailOutput; }

const CheckDataHooks& neutral_check_data() {
    // A constant: the neutral answers hold no state.
    static const CheckDataHooks neutral;
    return neutral;
}

void fill_check_type_hooks(CheckRun& run) {
    CheckTypeHooks& hooks = run.hooks;
    // The neutral data stay in place while the printers and the concrete engine are connected. Any
    // of those steps that asks the run's check data gets the neutral answers; the run's own data
    // are set only afterwards.
    hooks.data = &neutral_check_data();
    hooks.printing = &detail_printers();
    fill_member_check_printers(run);
    fill_concrete_printers(run);
    connect_concrete_engine(run);
    hooks.data = &connect_check_data(run);
    reset_design_record_warnings(run);
}

int call_point_record_hook(const CheckRun& run, std::int32_t point, const unsigned char** header,
                           const unsigned char** section, const char** name) {
    return run.hooks.data->point_record(point, header, section, name);
}

const char* call_kind_label_hook(const CheckRun& run, int component) { return run.hooks.data->kind_label(component); }

void call_point_extremisation_hook(CheckRun& run, std::int32_t point, const ResultEnvelope* envelope,
                                   const CheckNode* check) {
    if (const DetailPrintHooks* p = run.hooks.printing) p->point_extremisation(run, point, envelope, check);
}

void call_node_extremisation_hook(CheckRun& run, std::int32_t node, const ResultEnvelope* envelope,
                                  const CheckNode* check) {
    if (const DetailPrintHooks* p = run.hooks.printing) p->node_extremisation(run, node, envelope, check);
}

ResultAccess point_result_access(const ResultFiles& files) {
    // The values follow the field order of ResultAccess. The record keeps a pointer to files, so
    // files must outlive it.
    return {kPointValuesPerItem,    point_block_load_case,     point_block_combination, point_item_load_case,
            point_item_combination, point_combination_entries, point_load_case_entries, &files};
}

ResultAccess node_result_access(const ResultFiles& files) {
    // Nodes have no per-item views, so item_load_case and item_combination stay null.
    return {kNodeValuesPerItem,
            node_block_load_case,
            node_block_combination,
            nullptr,
            nullptr,
            node_combination_entries,
            node_load_case_entries,
            &files};
}

bool has_load_case_results(const ResultAccess& access) {
    // Returns false instead of calling when the function or the files are missing.
    return access.load_case_entries != nullptr && access.files != nullptr &&
           access.load_case_entries(*access.files) > 0;
}

bool has_combination_results(const ResultAccess& access) {
    return access.combination_entries != nullptr && access.files != nullptr &&
           access.combination_entries(*access.files) > 0;
}

const CheckKindOps& concrete_kind_ops() {
    // Fields are in CheckKindOps order. Concrete evaluates whole points and decodes flags, but has
    // no extremisation or collective row handler, and decoder_context stays null.
    static const CheckKindOps ops{kConcreteValues, evaluate_concrete_point,     nullptr,
                                  nullptr,         store_cracked_reinforcement, decode_concrete_flags};
    return ops;
}
const CheckKindOps& steel_kind_ops() {
    // Steel and timber have no point evaluator. Their handlers fill the extremisation-row and
    // collective-row slots, and decode_flags stays null.
    static const CheckKindOps ops{kSteelValues, nullptr, steel_extremisation_row, evaluate_steel_point,
                                  store_steel_point};
    return ops;
}
const CheckKindOps& timber_kind_ops() {
    static const CheckKindOps ops{kTimberValues, nullptr, timber_extremisation_row, evaluate_timber_point,
                                  store_timber_point};
    return ops;
}
const CheckKindOps& default_kind_ops() {
    // No values and no point evaluator or decoder; only the default row and store handlers.
    static const CheckKindOps ops{0, nullptr, default_extremisation_row, default_collective_row, default_store_result};
    return ops;
}

void build_check_kind_descriptors(CheckRun& run) {
    const SystemTables& t = run.tables;
    CheckKindDescriptors& d = run.descriptors;
    run.point_access = point_result_access(run.results);
    run.node_access = node_result_access(run.results);
    // Reset first so that no field from an earlier build survives.
    d.base = CheckKindDescriptor();
    d.base.run = &run;
    d.base.beam_count = t.beam_count();
    d.base.beam_numbers = t.beam_numbers;
    d.base.beam_positions = t.beam_positions;
    // The descriptors hold addresses of members of run, so they stay valid only while run stays
    // where it is.
    d.base.point_access = &run.point_access;
    d.base.ops = &default_kind_ops();
    d.base.output = &run.output_table;
    d.base.node_source = {0, &run.node_access};
    // The copies are taken after the template is filled, so they differ from it only in ops. Point
    // and node counts stay 0 until the set_descriptor functions run.
    d.concrete = d.steel = d.timber = d.base;
    d.concrete.ops = &concrete_kind_ops();
    d.steel.ops = &steel_kind_ops();
    d.timber.ops = &timber_kind_ops();
}

void set_descriptor_points(CheckKindDescriptors& d, std::int32_t count, std::span<const std::int32_t> beam_index) {
    // All four descriptors are updated together so the copies keep matching the template.
    for (CheckKindDescriptor* one : {&d.base, &d.concrete, &d.steel, &d.timber}) {
        one->point_count = count;
        one->point_beam_index = beam_index;
    }
}

void set_descriptor_nodes(CheckKindDescriptors& d, std::int32_t count) {
    for (CheckKindDescriptor* one : {&d.base, &d.concrete, &d.steel, &d.timber}) one->node_source.count = count;
}

CheckFamily check_family(std::int32_t kind) {
    // For example, kind 3 is concrete, 11 is steel, 25 is timber, and 6 or 12 is other.
    if (kind >= kConcreteKinds[0] && kind <= kConcreteKinds[1]) return CheckFamily::concrete;
    if (kind == kSteelKind) return CheckFamily::steel;
    if (kind >= kTimberKinds[0] && kind <= kTimberKinds[1]) return CheckFamily::timber;
    return CheckFamily::other;
}

const CheckKindDescriptor* check_kind_columns(const CheckKindDescriptors& d, std::int32_t kind) {
    switch (check_family(kind)) {
        case CheckFamily::concrete: return &d.concrete;
        case CheckFamily::steel: return &d.steel;
        case CheckFamily::timber: return &d.timber;
        case CheckFamily::other: break;
    }
    // Kinds outside the families get the template and its default_kind_ops.
    return &d.base;
}

}  // namespace calc::checks
