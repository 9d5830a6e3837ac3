#pragma once
// The check data of a run (CheckDataHooks): the design record of a beam point from
// bem.xtr, the postview column layouts, the postview type codes, the run filter, the labels of
// the beam-point components, the position of a load collective and the numbered warnings of a
// flagged result row.

#include <array>
#include <cstdint>
#include <set>
#include <span>

#include "calc/checks/check_hooks.h"
#include "calc/checks/load_model.h"

namespace calc::checks {

class CheckRun;

// bem.xtr: one record of 400 bytes per beam evaluation point, in point order; 4-byte
// little-endian integers and 4-byte IEEE reals.
inline constexpr std::int32_t kDesignRecordBytes = 400;

// Bytes of the record's header.
namespace design_byte {
inline constexpr int material = 0;         // 1 timber, 2 steel, 3 concrete, else no member design
inline constexpr int grade = 4;            // steel grade index, timber class 0 .. 15
inline constexpr int moisture = 8;         // timber moisture class 0 .. 2
inline constexpr int rolled_profile = 12;  // steel: > 0 for a profile of the table
inline constexpr int section_type = 20;    // < 0 general, 99 user section, typed forms 1 ..
inline constexpr int interaction = 24;     // steel: interaction condition 1 .. 5
inline constexpr int section = 36;         // the section part; offsets below count from here
inline constexpr int name = 380;           // 20 characters, not terminated in the file
inline constexpr int name_length = 20;
}  // namespace design_byte

// Offsets into the section part (reals).
namespace design_section {
inline constexpr int plastic_or_normal = 64;  // steel: 1 plastic check; timber: normal stresses
inline constexpr int limit_or_shear = 68;     // steel: b/t limits; timber: shear check
inline constexpr int stress_checks = 72;      // steel bits 1 normal, 2 shear, 4 comparison
inline constexpr int plastification = 76;     // steel bits 1, 2, 4 local plastification
inline constexpr int dimensions = 80;         // section values onward
}  // namespace design_section

// Material codes of the header.
enum class DesignMaterial : std::int32_t { timber = 1, steel = 2, concrete = 3 };

// The record buffer: the record and a NUL behind the name.
using DesignRecordBuffer = std::array<unsigned char, kDesignRecordBytes + 1>;

// The design record last read for a point of the block, and the points of the run already
// warned about.
struct PointRecordCache {
    DesignRecordBuffer buffer{};
    std::int32_t record = -1;
    std::set<std::int32_t> warned;
};

// A 4-byte field of the record (header or section part).
std::int32_t design_int(const unsigned char* part, int byte);
float design_real(const unsigned char* part, int byte);
// A switch stored as a real, rounded towards zero.
std::int32_t design_switch(const unsigned char* section, int byte);

// read_point_design_record: points the three out-parameters at the buffer, then 1 when
// it holds the record of (first point of the block + index). A failed read clears the buffer
// (material 0, no member design), forgets the remembered record and warns once per point and
// run; the result is 0.
// The record comes from the section extract of `run`, into the run's buffer.
int read_point_design_record(CheckRun& run, std::int32_t index, const unsigned char** header,
                             const unsigned char** section, const char** name);
// The buffer's remembered record (-1 before the first read).
std::int32_t buffered_design_record(const CheckRun& run);
// A new run warns again about records it cannot read.
void reset_design_record_warnings(CheckRun& run);

// Result types of the layouts.
inline constexpr int kCollectiveLayout = 6;
inline constexpr int kEnvelopeLayout = 7;
inline constexpr int kSummaryLayout = 8;

// Blocks of a column entry.
namespace column_block {
inline constexpr std::int32_t forces = 0;  // the row of a point or node
inline constexpr std::int32_t values = 1;  // the check's own result row
inline constexpr std::int32_t force_min = 2;
inline constexpr std::int32_t force_max = 3;
inline constexpr std::int32_t value_min = 4;
inline constexpr std::int32_t value_max = 5;
}  // namespace column_block

int component_columns_nodes(int type, int kind, int* count, const ColumnEntry** table);
int component_columns_by_kind(int type, int kind, int* count, const ColumnEntry** table);
const char* kind_label(int component);
int design_record_header_offset(const void* node);

// Postview type queries and codes.
namespace postview_query {
inline constexpr int base = 0;
inline constexpr int extremisation = 1;
inline constexpr int collective = 2;
inline constexpr int summary = 3;
}  // namespace postview_query
int postview_code_extremisation(std::int32_t kind);
int postview_code_collective(std::int32_t kind);
int postview_code_summary(std::int32_t kind);
int postview_kind_code(int query, const CheckNode* check);

// Whether a check of `kind` runs in a design-check run of `list_code`: the state I concrete
// kinds with bit 1 or 2, the cracked-state kinds with bit 8, every other kind always.
bool check_runs_in(std::int32_t kind, std::int32_t list_code);
// The run filter of a run of `list_code`; a check without parameters counts as kind 0.
int check_is_enabled(std::int32_t list_code, const CheckNode* check);

// Flags of an item word that mark a row of a family for a message, and its nibble.
inline constexpr std::uint32_t kConcreteRowFlag = 0x80;
inline constexpr std::uint32_t kSteelRowFlag = 0x8000;
inline constexpr std::uint32_t kTimberRowFlag = 0x800000;
inline constexpr int kMessageNibbleShift = 24;
int report_check_warning(std::int32_t beam, std::span<const float> values, std::uint32_t flags,
                         std::int32_t check_number, const char* object_word, std::int32_t object_number);

// The data operations of a design-check run: the functions above over the run they belong to.
class RunCheckData : public CheckDataHooks {
public:
    explicit RunCheckData(CheckRun& run) : run_(run) {}
    int check_enabled(const CheckNode* check) const override;
    int postview_kind(int query, const CheckNode* check) const override { return postview_kind_code(query, check); }
    int check_warning(std::int32_t beam, std::span<const float> point_values, std::uint32_t item_word,
                      std::int32_t check_number, const char* object_word, std::int32_t object_number) const override {
        return report_check_warning(beam, point_values, item_word, check_number, object_word, object_number);
    }
    int collective_position(const void* node) const override { return design_record_header_offset(node); }
    int point_record(std::int32_t point, const unsigned char** header, const unsigned char** section,
                     const char** name) const override {
        return read_point_design_record(run_, point, header, section, name);
    }
    const char* kind_label(int component) const override { return checks::kind_label(component); }
    int kind_columns(int type, int kind, int* count, const ColumnEntry** table) const override {
        return component_columns_by_kind(type, kind, count, table);
    }
    int node_columns(int type, int kind, int* count, const ColumnEntry** table) const override {
        return component_columns_nodes(type, kind, count, table);
    }

private:
    CheckRun& run_;
};

// The check data of `run`, connected to the concrete engine's reader of design records.
const CheckDataHooks& connect_check_data(CheckRun& run);

}  // namespace calc::checks
