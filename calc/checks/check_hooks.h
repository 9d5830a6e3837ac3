#pragma once
// The table of check-type operations (CheckTypeHooks), the result access of beam points and
// nodes, and the check-kind descriptors with their families' operations (CheckKindOps).
//
// The evaluation engine reaches everything that depends on the check kind or the beam point
// through these tables. Every slot and handler may be empty; an empty one is never called and
// gives its neutral default instead (see the dispatchers), so empty tables give a run that
// combines and writes results without member design, detail printing, labels or warnings.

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

struct CheckNode;
struct CheckKindParams;
struct ExtremisationNode;
struct LoadCollectiveNode;
struct ResultEnvelope;
struct ExtremisationResult;
struct CollectiveResult;
struct CheckResult;

// Slot numbers of CheckTypeHooks, in table order.
enum class HookSlot : int {
    check_enabled = 0,
    postview_kind = 1,
    check_warning = 2,
    collective_position = 3,
    point_record = 4,
    output_filter = 5,
    point_section = 6,
    point_load_cases = 7,
    point_extremisation = 8,
    check_heading = 9,
    table_header_010 = 10,
    table_header_011 = 11,
    point_summary_text = 12,
    point_summary_table = 13,
    kind_label = 14,
    node_supports = 15,
    node_load_cases = 16,
    point_combination_row = 17,
    node_extremisation_row = 18,
    node_extremisation = 19,
    node_combination_header = 20,
    kind_columns = 21,
    node_columns = 22,
    detail_flags = 23,
};
inline constexpr int kHookSlots = 24;

// Flags of a detail point when slot 23 is empty: every detail output on.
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

struct CheckTypeHooks {
    int (*check_enabled)(const CheckNode* check) = nullptr;
    int (*postview_kind)(int query, const CheckNode* check) = nullptr;
    int (*check_warning)(std::int32_t beam, std::span<const float> point_values, std::uint32_t item_word,
                         std::int32_t check_number, const char* object_word, std::int32_t object_number) = nullptr;
    int (*collective_position)(const void* node) = nullptr;
    // The design record of a point of the block: header (byte 0), section part (byte 36), name.
    int (*point_record)(std::int32_t point, const unsigned char** header, const unsigned char** section,
                        const char** name) = nullptr;
    int (*output_filter)(const CheckNode* check, int zero) = nullptr;
    void (*point_section)(std::int32_t point) = nullptr;
    void (*point_load_cases)(std::int32_t point) = nullptr;
    void (*point_extremisation)(std::int32_t point, const ResultEnvelope* envelope, const CheckNode* check) = nullptr;
    void (*check_heading)(std::int32_t point, const CheckKindParams* params, const CheckNode* check, double first,
                          double second) = nullptr;
    void (*table_header_010)() = nullptr;
    void (*table_header_011)() = nullptr;
    void (*point_summary_text)(std::int32_t point, const CheckKindParams* params, const CheckNode* check, double first,
                               double second, std::uint32_t item_word, const PointEnvelopeRows* rows) = nullptr;
    void (*point_summary_table)(std::int32_t point, std::uint32_t item_word, const double* summary_row) = nullptr;
    const char* (*kind_label)(int component) = nullptr;
    void (*node_supports)(std::int32_t node) = nullptr;
    void (*node_load_cases)(std::int32_t node) = nullptr;
    void (*point_combination_row)(std::int32_t node, const double* row, const LoadCollectiveNode* collective) = nullptr;
    void (*node_extremisation_row)(std::int32_t node, int component, int max_flag, const double* row,
                                   const ExtremisationNode* extremisation) = nullptr;
    void (*node_extremisation)(std::int32_t node, const ResultEnvelope* envelope, const CheckNode* check) = nullptr;
    void (*node_combination_header)(std::int32_t node, const CheckNode* check) = nullptr;
    int (*kind_columns)(int type, int kind, int* count, const ColumnEntry** table) = nullptr;
    int (*node_columns)(int type, int kind, int* count, const ColumnEntry** table) = nullptr;
    std::uint32_t (*detail_flags)(std::int32_t point) = nullptr;
};

// The caption hook of a detail beam point (kept empty: the default caption is used).
using DetailCaptionHook = void (*)(char* caption, int size, std::int32_t point, std::int32_t detail, std::int32_t beam,
                                   std::span<const float> point_values);

CheckTypeHooks& check_type_hooks();
DetailCaptionHook& detail_caption_hook();

// Fills the table for a run: the slot functions of the check kinds are written here as their
// families come; slots 5 and 23 and the caption hook stay empty.
void fill_check_type_hooks();

// Dispatchers of the slots that the engine calls through this table; an empty slot gives the
// default named.
int call_check_enabled_hook(const CheckNode* check);  // 1
int call_check_warning_hook(std::int32_t beam, std::span<const float> point_values, std::uint32_t item_word,
                            std::int32_t check_number, const char* object_word, std::int32_t object_number);  // 0
int call_point_record_hook(std::int32_t point, const unsigned char** header, const unsigned char** section,
                           const char** name);                   // 0
int call_postview_kind_hook(int query, const CheckNode* check);  // 0
int call_collective_position_hook(const void* node);             // -1
int call_output_filter_hook(const CheckNode* check);             // 0: nothing suppressed
void call_point_extremisation_hook(std::int32_t point, const ResultEnvelope* envelope, const CheckNode* check);
const char* call_kind_label_hook(int component);  // null
void call_point_combination_row_hook(std::int32_t node, const double* row, const LoadCollectiveNode* collective);
void call_node_extremisation_row_hook(std::int32_t node, int component, int max_flag, const double* row,
                                      const ExtremisationNode* extremisation);
void call_node_extremisation_hook(std::int32_t node, const ResultEnvelope* envelope, const CheckNode* check);
int call_kind_columns_hook(int type, int kind, int* count, const ColumnEntry** table);  // 0 columns, null
int call_node_columns_hook(int type, int kind, int* count, const ColumnEntry** table);

// One record per kind of evaluation item: the values per item and the views of one entry.
struct ResultAccess {
    std::int32_t values_per_item = 0;
    int (*block_load_case)(std::int32_t identifier, std::int32_t position, ResultMatrix& out) = nullptr;
    int (*block_combination)(std::int32_t identifier, std::int32_t position, ResultMatrix& out) = nullptr;
    int (*item_load_case)(std::int32_t identifier, std::int32_t position, std::int32_t item,
                          ResultMatrix& out) = nullptr;
    int (*item_combination)(std::int32_t identifier, std::int32_t position, std::int32_t item,
                            ResultMatrix& out) = nullptr;
    // The entries of the combination extract: none when the analysis computed no collective.
    std::int32_t (*combination_entries)() = nullptr;
    // The entries of the load-case extract: none in a pass without a first-order analysis.
    std::int32_t (*load_case_entries)() = nullptr;
};
// True when the pass has load-case results for the items of `access`.
bool has_load_case_results(const ResultAccess& access);
inline constexpr std::int32_t kPointValuesPerItem = 8;
inline constexpr std::int32_t kNodeValuesPerItem = 6;

// The views of the two kinds of items over the current block (constant tables).
const ResultAccess& point_result_access();
const ResultAccess& node_result_access();

// The operations of a check family; every handler returns an item word (0: nothing to report).
struct CheckKindOps {
    std::int32_t value_count = 0;
    std::uint32_t (*evaluate_point)(const CheckKindParams* params, std::int32_t point, PointBuffer* buffer) = nullptr;
    std::uint32_t (*extremisation_row)(const CheckKindParams* params, std::int32_t point, int component, int bound,
                                       const double* forces, double* values, const ExtremisationNode* extremisation,
                                       void* unused) = nullptr;
    std::uint32_t (*collective_row)(const CheckKindParams* params, std::int32_t point, const double* forces,
                                    double* values, const LoadCollectiveNode* collective, void* unused) = nullptr;
    std::uint32_t (*store_result)(int first, const CheckKindParams* params, std::int32_t point, const double* values,
                                  double* summary_row, void* unused1, void* unused2) = nullptr;
    // May mark values of the row that its flags make undeterminable.
    std::uint32_t (*decode_flags)(const CheckKindParams* params, std::int32_t point, std::uint32_t* item_word,
                                  double* values) = nullptr;
    void* decoder_context = nullptr;
};

// The four families' records with their value counts (16, 11, 7, 0); the handlers come with
// the families' checks.
const CheckKindOps& concrete_kind_ops();
const CheckKindOps& steel_kind_ops();
const CheckKindOps& timber_kind_ops();
const CheckKindOps& default_kind_ops();

// The engine's output operations around checks, extremisations and load collectives, and the
// user word; an empty slot counts as returning 1.
struct CheckOutputTable {
    int (*begin_check)(const CheckKindParams*, const CheckNode*, std::int32_t user, int source) = nullptr;
    int (*begin_extremisation)(const CheckKindParams*, const CheckNode*, const ExtremisationNode*, std::int32_t user,
                               int source) = nullptr;
    int (*end_extremisation)(const CheckKindParams*, const CheckNode*, const ExtremisationNode*,
                             const ExtremisationResult*, std::int32_t user, int source) = nullptr;
    int (*begin_collective)(const CheckKindParams*, const CheckNode*, const LoadCollectiveNode*, std::int32_t user,
                            int source) = nullptr;
    int (*end_collective)(const CheckKindParams*, const CheckNode*, const LoadCollectiveNode*, const CollectiveResult*,
                          std::int32_t user, int source) = nullptr;
    std::array<void (*)(), 4> group_slots{};  // load-collective groups, never built
    int (*end_check)(const CheckKindParams*, const CheckNode*, const CheckResult*, std::int32_t user,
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
};

// The template (every kind outside the families) and the families' copies.
struct CheckKindDescriptors {
    CheckKindDescriptor base, concrete, steel, timber;
};
CheckKindDescriptors& check_kind_descriptors();
CheckOutputTable& check_output_table();

// Fills the template from the system tables and copies it for the three families.
void build_check_kind_descriptors();
// Keeps the point block of every descriptor equal to the current point window, and the node
// source's count equal to the node window.
void set_descriptor_points(std::int32_t count, std::span<const std::int32_t> beam_index);
void set_descriptor_nodes(std::int32_t count);

// The check families by kind: 1 .. 5 concrete, 11 steel, 21 .. 25 timber.
enum class CheckFamily { other, concrete, steel, timber };
inline constexpr int kCheckFamilies = 4;
CheckFamily check_family(std::int32_t kind);
// check_kind_columns: the descriptor of a check kind (the lookup the check reader is given).
const CheckKindDescriptor* check_kind_columns(std::int32_t kind);
using DescriptorLookup = const CheckKindDescriptor* (*)(std::int32_t kind);

}  // namespace calc::checks
