#pragma once
// The operations of a run that depend on the check kind or the beam point (CheckTypeHooks:
// the check data and the detail printers), the result access of beam points and nodes, and the
// check-kind descriptors with their families' operations (CheckKindOps).
//
// The evaluation engine reaches everything that depends on the check kind or the beam point
// through these. Without check data the engine gets the neutral answers, without printers it
// prints no detail tables, and an empty handler of CheckKindOps gives its default, so an empty
// set gives a run that combines and writes results without member design, detail printing,
// labels or warnings.

#include <array>
#include <cstdint>
#include <span>

#include "calc/checks/result_file.h"

namespace calc::concrete::model {
struct PointBuffer;
}

namespace calc::checks {

// The combination rows of one beam point of a check (the point phase of the detailed run).
using PointBuffer = concrete::model::PointBuffer;

class CheckRun;
struct CheckNode;
struct CheckKindParams;
struct ExtremisationNode;
struct LoadCollectiveNode;
struct ResultEnvelope;
struct ExtremisationResult;
struct CollectiveResult;
struct CheckResult;

// Flags of a detail point when the check data give none: every detail output on.
inline constexpr std::uint32_t kAllDetailOutput = 0xFFFF;
// Bit of the detail flags that asks for the captions of the combination details.
inline constexpr std::uint32_t kDetailCaptions = 0x2;

// The minimum and maximum block of one point in an envelope: one row of `width` values per
// leading component; with the stride width + 1 the value at k x stride is the extreme of
// component k itself.
struct EnvelopeRows {
    const double* min = nullptr;
    const double* max = nullptr;
    std::int32_t width = 0;
    std::int32_t stride = 0;
};
// The point's rows of the force envelope and of the check-value envelope of a check.
struct PointEnvelopeRows {
    EnvelopeRows forces, values;
};

// A postview column: the kind of its source and the index of the value (negative: a zero).
struct ColumnEntry {
    std::int32_t kind = 0;
    std::int32_t index = 0;
};

// What the engine asks of the check data of a run: the run filter, the postview codes and
// column layouts, the warnings of flagged rows, the position of a load collective, the design
// record of a beam point, the labels of the result components and the detail flags. Every
// answer of this class is the neutral one (every check runs, no record, no label, no columns,
// nothing suppressed, every detail output on); the run's data override what they give.
class CheckDataHooks {
public:
    virtual ~CheckDataHooks() = default;
    // 1 runs the check, 0 skips it.
    virtual int check_enabled(const CheckNode* check) const;
    virtual int postview_kind(int query, const CheckNode* check) const;
    // Non-zero when the warning of a flagged row was reported.
    virtual int check_warning(std::int32_t beam, std::span<const float> point_values, std::uint32_t item_word,
                              std::int32_t check_number, const char* object_word, std::int32_t object_number) const;
    virtual int collective_position(const void* node) const;
    // The design record of a point of the block: header (byte 0), section part (byte 36), name;
    // 1 found, 0 not.
    virtual int point_record(std::int32_t point, const unsigned char** header, const unsigned char** section,
                             const char** name) const;
    // Bit 0 suppresses the postview output of the check.
    virtual int output_filter(const CheckNode* check) const;
    virtual const char* kind_label(int component) const;
    virtual int kind_columns(int type, int kind, int* count, const ColumnEntry** table) const;
    virtual int node_columns(int type, int kind, int* count, const ColumnEntry** table) const;
    virtual std::uint32_t detail_flags(std::int32_t point) const;
};

// The neutral answers: a run without check data.
const CheckDataHooks& neutral_check_data();

// The printers of the detail tables that the engine calls while it evaluates a block. A run
// either prints all of them or none (no printer: the engine does nothing for a table, and opens
// no section for it either).
class DetailPrintHooks {
public:
    virtual ~DetailPrintHooks() = default;
    virtual void point_section(CheckRun& run, std::int32_t point) const = 0;
    virtual void point_load_cases(CheckRun& run, std::int32_t point) const = 0;
    virtual void point_extremisation(CheckRun& run, std::int32_t point, const ResultEnvelope* envelope,
                                     const CheckNode* check) const = 0;
    virtual void check_heading(CheckRun& run, std::int32_t point, const CheckKindParams* params, const CheckNode* check,
                               double first, double second) const = 0;
    // The head of the table of the combination results and of the combination checks.
    virtual void combination_results_head(CheckRun& run) const = 0;
    virtual void combination_checks_head(CheckRun& run) const = 0;
    virtual void point_summary_text(CheckRun& run, std::int32_t point, const CheckKindParams* params,
                                    const CheckNode* check, double first, double second, std::uint32_t item_word,
                                    const PointEnvelopeRows* rows) const = 0;
    virtual void point_summary_table(CheckRun& run, std::int32_t point, std::uint32_t item_word,
                                     const double* summary_row) const = 0;
    virtual void node_supports(CheckRun& run, std::int32_t node) const = 0;
    virtual void node_load_cases(CheckRun& run, std::int32_t node) const = 0;
    virtual void point_combination_row(CheckRun& run, std::int32_t node, const double* row,
                                       const LoadCollectiveNode* collective) const = 0;
    virtual void node_extremisation_row(CheckRun& run, std::int32_t node, int component, int max_flag,
                                        const double* row, const ExtremisationNode* extremisation) const = 0;
    virtual void node_extremisation(CheckRun& run, std::int32_t node, const ResultEnvelope* envelope,
                                    const CheckNode* check) const = 0;
    virtual void node_combination_header(CheckRun& run, std::int32_t node, const CheckNode* check) const = 0;
};

// The operations of a run: its check data (the neutral ones before the run is set up) and its
// detail printers (none before).
struct CheckTypeHooks {
    const CheckDataHooks* data = &neutral_check_data();
    const DetailPrintHooks* printing = nullptr;
};

// Sets up the operations of a run: the run's check data and detail printers, the families'
// printers and the services of the concrete family.
void fill_check_type_hooks(CheckRun& run);

// The questions of the detail printers to the check data of `run`.
int call_point_record_hook(const CheckRun& run, std::int32_t point, const unsigned char** header,
                           const unsigned char** section, const char** name);
const char* call_kind_label_hook(const CheckRun& run, int component);
// The printers of `run` that a dispatcher calls (nothing without printers).
void call_point_extremisation_hook(CheckRun& run, std::int32_t point, const ResultEnvelope* envelope,
                                   const CheckNode* check);
void call_node_extremisation_hook(CheckRun& run, std::int32_t node, const ResultEnvelope* envelope,
                                  const CheckNode* check);

// One record per kind of evaluation item: the values per item and the views of one entry over
// the result extracts `files` of a run (the views are handed them).
struct ResultAccess {
    std::int32_t values_per_item = 0;
    int (*block_load_case)(const ResultFiles& files, std::int32_t identifier, std::int32_t position,
                           ResultMatrix& out) = nullptr;
    int (*block_combination)(const ResultFiles& files, std::int32_t identifier, std::int32_t position,
                             ResultMatrix& out) = nullptr;
    int (*item_load_case)(const ResultFiles& files, std::int32_t identifier, std::int32_t position, std::int32_t item,
                          ResultMatrix& out) = nullptr;
    int (*item_combination)(const ResultFiles& files, std::int32_t identifier, std::int32_t position, std::int32_t item,
                            ResultMatrix& out) = nullptr;
    // The entries of the combination extract: none when the analysis computed no collective.
    std::int32_t (*combination_entries)(const ResultFiles& files) = nullptr;
    // The entries of the load-case extract: none in a pass without a first-order analysis.
    std::int32_t (*load_case_entries)(const ResultFiles& files) = nullptr;
    const ResultFiles* files = nullptr;
};
// True when the pass has load-case results for the items of `access`.
bool has_load_case_results(const ResultAccess& access);
// True when the analysis computed the load collectives of the items of `access` itself.
bool has_combination_results(const ResultAccess& access);
inline constexpr std::int32_t kPointValuesPerItem = 8;
inline constexpr std::int32_t kNodeValuesPerItem = 6;

// The views of the two kinds of items over the current block of `files`.
ResultAccess point_result_access(const ResultFiles& files);
ResultAccess node_result_access(const ResultFiles& files);

// The handlers of a check family; each is handed the run it works for and returns an item word
// (0: nothing to report).
using EvaluatePointOp = std::uint32_t(CheckRun& run, const CheckKindParams* params, std::int32_t point,
                                      PointBuffer* buffer);
using ExtremisationRowOp = std::uint32_t(CheckRun& run, const CheckKindParams* params, std::int32_t point,
                                         int component, int bound, const double* forces, double* values,
                                         const ExtremisationNode* extremisation, void* unused);
using CollectiveRowOp = std::uint32_t(CheckRun& run, const CheckKindParams* params, std::int32_t point,
                                      const double* forces, double* values, const LoadCollectiveNode* collective,
                                      void* unused);
using StoreResultOp = std::uint32_t(CheckRun& run, int first, const CheckKindParams* params, std::int32_t point,
                                    const double* values, double* summary_row, void* unused1, void* unused2);
// May mark values of the row that its flags make undeterminable.
using DecodeFlagsOp = std::uint32_t(CheckRun& run, const CheckKindParams* params, std::int32_t point,
                                    std::uint32_t* item_word, double* values);

// The operations of a check family.
struct CheckKindOps {
    std::int32_t value_count = 0;
    EvaluatePointOp* evaluate_point = nullptr;
    ExtremisationRowOp* extremisation_row = nullptr;
    CollectiveRowOp* collective_row = nullptr;
    StoreResultOp* store_result = nullptr;
    DecodeFlagsOp* decode_flags = nullptr;
    void* decoder_context = nullptr;
};

// The four families' records with their value counts (16, 11, 7, 0); the handlers come with
// the families' checks.
const CheckKindOps& concrete_kind_ops();
const CheckKindOps& steel_kind_ops();
const CheckKindOps& timber_kind_ops();
const CheckKindOps& default_kind_ops();

// The engine's output operations around checks, extremisations and load collectives, each handed
// the run it works for, and the user word; an empty slot counts as returning 1.
struct CheckOutputTable {
    int (*begin_check)(CheckRun&, const CheckKindParams*, const CheckNode*, std::int32_t user, int source) = nullptr;
    int (*begin_extremisation)(CheckRun&, const CheckKindParams*, const CheckNode*, const ExtremisationNode*,
                               std::int32_t user, int source) = nullptr;
    int (*end_extremisation)(CheckRun&, const CheckKindParams*, const CheckNode*, const ExtremisationNode*,
                             const ExtremisationResult*, std::int32_t user, int source) = nullptr;
    int (*begin_collective)(CheckRun&, const CheckKindParams*, const CheckNode*, const LoadCollectiveNode*,
                            std::int32_t user, int source) = nullptr;
    int (*end_collective)(CheckRun&, const CheckKindParams*, const CheckNode*, const LoadCollectiveNode*,
                          const CollectiveResult*, std::int32_t user, int source) = nullptr;
    std::array<void (*)(), 4> group_slots{};  // load-collective groups, never built
    int (*end_check)(CheckRun&, const CheckKindParams*, const CheckNode*, const CheckResult*, std::int32_t user,
                     int source) = nullptr;
    std::int32_t user = 0;
};

// A further source of evaluation items beside the beam points: the nodes of the node block.
struct ItemSource {
    std::int32_t count = 0;
    const ResultAccess* access = nullptr;
};

struct CheckKindDescriptor {
    std::int32_t point_count = 0;                    // beam points of the current block
    std::span<const std::int32_t> point_beam_index;  // beam index of every point of the block
    std::int32_t beam_count = 0;
    std::span<const std::int32_t> beam_numbers;    // ascending
    std::span<const std::int32_t> beam_positions;  // file order of each
    const ResultAccess* point_access = nullptr;
    const CheckKindOps* ops = nullptr;
    CheckOutputTable* output = nullptr;
    std::int32_t source_count = 1;
    ItemSource node_source;
    // The run whose operations the engine calls for the checks of this kind.
    CheckRun* run = nullptr;
};

// The template (every kind outside the families) and the families' copies.
struct CheckKindDescriptors {
    CheckKindDescriptor base, concrete, steel, timber;
};

// Fills the template of `run` from its system tables and copies it for the three families.
void build_check_kind_descriptors(CheckRun& run);
// Keeps the point block of every descriptor of `d` equal to the current point window, and the
// node source's count equal to the node window.
void set_descriptor_points(CheckKindDescriptors& d, std::int32_t count, std::span<const std::int32_t> beam_index);
void set_descriptor_nodes(CheckKindDescriptors& d, std::int32_t count);

// The check families by kind: 1 .. 5 concrete, 11 steel, 21 .. 25 timber.
enum class CheckFamily { other, concrete, steel, timber };
inline constexpr int kCheckFamilies = 4;
CheckFamily check_family(std::int32_t kind);
// check_kind_columns: the descriptor of a check kind among the descriptors `d` of a run.
const CheckKindDescriptor* check_kind_columns(const CheckKindDescriptors& d, std::int32_t kind);
// What the check reader is given to find the descriptor of a kind: the descriptors of the run
// (null: the parameters get none).
using DescriptorLookup = const CheckKindDescriptors*;

}  // namespace calc::checks
