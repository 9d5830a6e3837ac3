/*
 * Reads and caches beam-point design records from the run's section extract, and answers the
 * postview and warning queries of a design-check run. A read goes to the run's section source when
 * one is set, otherwise to its file stream. It fills the one buffer in the run's PointRecordCache,
 * which also remembers the last record read and the points already warned about. Column tables are
 * built once on first use and handed out by pointer. connect_check_data installs
 * engine_point_record in the concrete engine's service table, so engine reads also land in that
 * shared buffer.
 */
#include "calc/checks/point_records.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <span>
#include <vector>

#include "calc/checks/check_records.h"
#include "calc/checks/check_run.h"
#include "calc/checks/messages.h"
#include "calc/checks/system_tables.h"
#include "calc/concrete/model/entry.h"
#include "calc/extracts/entry.h"

namespace calc::checks {

namespace {

// Numbers of the warnings of a flagged row.
namespace warning {
inline constexpr std::uint16_t concrete_general = 6101;
inline constexpr std::uint16_t concrete_4 = 6103;
inline constexpr std::uint16_t concrete_2 = 6104;
inline constexpr std::uint16_t concrete_1 = 6109;
inline constexpr std::uint16_t uncracked_1 = 6106;
inline constexpr std::uint16_t uncracked_2 = 6107;
inline constexpr std::uint16_t uncracked_4 = 6108;
inline constexpr std::uint16_t steel = 6001;
inline constexpr std::uint16_t other = 6998;
// Used only by forget_record; report_check_warning uses all the other numbers.
inline constexpr std::uint16_t unreadable_record = 6997;
}  // namespace warning

// The out-parameters point into the cache buffer whether or not a read then succeeds, so after a
// failure the caller sees the zeroed buffer. A null out-parameter is skipped.
void point_at_buffer(PointRecordCache& c, const unsigned char** header, const unsigned char** section,
                     const char** name) {
    if (header != nullptr) *header = c.buffer.data();
    if (section != nullptr) *section = c.buffer.data() + design_byte::section;
    if (name != nullptr) *name = reinterpret_cast<const char*>(c.buffer.data() + design_byte::name);
}

// The record of point n starts at n × 400 bytes; the 64-bit offset keeps a large n from
// overflowing. It succeeds only when all 400 bytes arrive.
bool read_record(RunStreams& s, std::int32_t n, DesignRecordBuffer& into) {
    if (s.section_source)
        return s.section_source->read(std::int64_t{n} * kDesignRecordBytes,
                                      std::as_writable_bytes(std::span(into).first(kDesignRecordBytes)));
    std::fstream& in = *s.sections;
    // An earlier short read leaves eof/fail set, and seekg would then fail, so the state is
    // cleared first.
    in.clear();
    in.seekg(std::streamoff{n} * kDesignRecordBytes, std::ios::beg);
    if (!in) return false;
    in.read(reinterpret_cast<char*>(into.data()), kDesignRecordBytes);
    return in.gcount() == kDesignRecordBytes;
}

// A buffer that no longer holds any point's record: no member design for a caller that goes on.
void forget_record(PointRecordCache& c, std::int32_t n) {
    // Zeroing also zeroes the material word, which reads as no member design. The NUL slot is
    // zeroed too.
    c.buffer.fill(0);
    // With -1, the next request for n rereads it instead of returning the zeroed buffer as a hit.
    c.record = -1;
    // insert gives false for a point already in the set, so each unreadable point warns once until
    // reset_design_record_warnings clears the set; the text shows the point one-based.
    if (!c.warned.insert(n).second) return;
    report_message(warning::unreadable_record, kWarning,
                   format_text("Bemessungsdaten des Stabpunkts %d nicht lesbar", n + 1));
}

// Column tables, built once.
struct Layout {
    std::vector<ColumnEntry> entries;
    // Both ends are included: range(forces, 0, 5) adds six entries. Each call returns *this so
    // calls chain.
    Layout& range(std::int32_t block, std::int32_t from, std::int32_t to) {
        for (std::int32_t i = from; i <= to; ++i) entries.push_back({block, i});
        return *this;
    }
    Layout& list(std::int32_t block, std::initializer_list<std::int32_t> indices) {
        for (const std::int32_t i : indices) entries.push_back({block, i});
        return *this;
    }
};

struct Layouts {
    Layout nodes6, nodes7;
    Layout concrete6, steel6, timber6, results6;
    Layout uncracked7, cracked7, steel7, timber7, results7;
    Layout summary8;
};

const Layouts& layouts() {
    using namespace column_block;
    // The static local is built once, on first call, and is then shared read-only. Example:
    // concrete6 has 8 force and 16 value entries, 24 in all.
    static const Layouts l = [] {
        Layouts t;
        t.nodes6.range(forces, 0, 5);
        t.nodes7.range(force_min, 0, 5).range(force_max, 0, 5);
        t.concrete6.range(forces, 0, 7).range(values, 0, 15);
        t.steel6.range(forces, 0, 7).range(values, 0, 10);
        t.timber6.range(forces, 0, 7).range(values, 0, 6);
        t.results6.range(forces, 0, 7);
        t.uncracked7.range(force_min, 0, 6).range(force_max, 0, 6).range(value_max, 0, 14);
        t.cracked7.range(force_min, 0, 6)
            .range(force_max, 0, 6)
            .list(value_max, {0, 1, 2, 5, 6, 5, 6})
            .range(value_max, 7, 14);
        t.steel7.range(force_min, 0, 6).range(force_max, 0, 6).list(value_min, {0, 1, 10}).range(value_max, 0, 9);
        t.timber7.range(force_min, 0, 6).range(force_max, 0, 6).list(value_min, {0, 1}).range(value_max, 0, 6);
        t.results7.range(force_min, 0, 6).range(force_max, 0, 6);
        t.summary8.range(values, 0, 6);
        return t;
    }();
    return l;
}

constexpr std::int32_t kResultsOnlyKind = 999;
constexpr std::int32_t kCrackedKinds[] = {4, 5};

bool is_cracked(std::int32_t kind) { return kind >= kCrackedKinds[0] && kind <= kCrackedKinds[1]; }

// A summary request gets summary8 for any kind. Types other than 6, 7 and 8 get nullptr. Concrete
// kinds 4 and 5 take the cracked table. In the other family, only kind 999 has a table.
const Layout* kind_layout(int type, std::int32_t kind) {
    const Layouts& l = layouts();
    if (type == kSummaryLayout) return &l.summary8;
    if (type != kCollectiveLayout && type != kEnvelopeLayout) return nullptr;
    const bool collective = type == kCollectiveLayout;
    switch (check_family(kind)) {
        case CheckFamily::concrete:
            if (collective) return &l.concrete6;
            return is_cracked(kind) ? &l.cracked7 : &l.uncracked7;
        case CheckFamily::steel: return collective ? &l.steel6 : &l.steel7;
        case CheckFamily::timber: return collective ? &l.timber6 : &l.timber7;
        case CheckFamily::other: break;
    }
    if (kind == kResultsOnlyKind) return collective ? &l.results6 : &l.results7;
    return nullptr;
}

// With no layout, the count is 0 and the table null; the type is returned unchanged in every case.
int give_layout(int type, const Layout* layout, int* count, const ColumnEntry** table) {
    if (count != nullptr) *count = layout != nullptr ? static_cast<int>(layout->entries.size()) : 0;
    if (table != nullptr) *table = layout != nullptr ? layout->entries.data() : nullptr;
    return type;
}

// Postview code bases and the families' raises.
constexpr int kBaseCode = 5;
constexpr int kExtremisationCode = 7;
constexpr int kCollectiveCode = 11;
constexpr int kSummaryCode = 15;

// Added to a code base: a steel kind's extremisation code is 7 + 200 = 207, and a kind of the
// other family keeps 7.
int family_raise(std::int32_t kind) {
    switch (check_family(kind)) {
        case CheckFamily::concrete: return 100;
        case CheckFamily::steel: return 200;
        case CheckFamily::timber: return 300;
        case CheckFamily::other: break;
    }
    return 0;
}

// A check without parameters counts as kind 0.
std::int32_t kind_of(const CheckNode* check) { return check->params != nullptr ? check->params->kind : 0; }

// List-code bits that run the concrete kinds.
constexpr std::int32_t kFirstOrSecondOrder = 1 | 2;
constexpr std::int32_t kCrackedState = 8;

void warn(std::uint16_t number, std::int32_t check, const char* object, std::int32_t object_number, std::int32_t beam,
          double value) {
    report_message(number, kWarning, format_text("%d %s %d %d %.2f", check, object, object_number, beam, value));
}

// The messages of a concrete row by its nibble; false when none applies.
bool concrete_warnings(std::uint32_t nibble, std::int32_t check, const char* object, std::int32_t number,
                       std::int32_t beam, double value) {
    struct Bit {
        std::uint32_t bit;
        std::uint16_t message;
    };
    static constexpr Bit cracked[] = {{4, warning::concrete_4}, {2, warning::concrete_2}, {1, warning::concrete_1}};
    static constexpr Bit uncracked[] = {
        {1, warning::uncracked_1}, {2, warning::uncracked_2}, {4, warning::uncracked_4}};
    bool given = false;
    for (const Bit& b : (nibble & 8) != 0 ? std::span<const Bit>(cracked) : std::span<const Bit>(uncracked)) {
        if ((nibble & b.bit) == 0) continue;
        warn(b.message, check, object, number, beam, value);
        given = true;
    }
    if (!given) warn(warning::concrete_general, check, object, number, beam, value);
    return true;
}

}  // namespace

// Bytes are assembled low byte first, whatever the host's byte order: bytes 01 00 00 00 give 1.
std::int32_t design_int(const unsigned char* part, int byte) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= std::uint32_t{part[byte + i]} << (8 * i);
    return static_cast<std::int32_t>(u);
}

// The same four bytes, reinterpreted as an IEEE single.
float design_real(const unsigned char* part, int byte) { return std::bit_cast<float>(design_int(part, byte)); }

std::int32_t design_switch(const unsigned char* section, int byte) {
    const float v = design_real(section, byte);
    // NaN and infinities give 0; otherwise the value is cut towards zero, so 2.9 gives 2 and -1.5
    // gives -1.
    return std::isfinite(v) ? static_cast<std::int32_t>(std::trunc(v)) : 0;
}

int read_point_design_record(CheckRun& run, std::int32_t index, const unsigned char** header,
                             const unsigned char** section, const char** name) {
    PointRecordCache& c = run.point_records;
    point_at_buffer(c, header, section, name);
    RunStreams& s = run.streams;
    // Without any source, it returns 0 with no warning and leaves the buffer and its remembered
    // record untouched.
    if (!s.sections && !s.section_source) return 0;
    const std::int32_t n = run.tables.point_window.first + index;
    // A repeat request for the buffered point costs no I/O.
    if (n == c.record) return 1;
    if (n < 0 || !read_record(s, n, c.buffer)) {
        forget_record(c, n);
        return 0;
    }
    c.record = n;
    // The byte behind the 400 ends the 20-character name at byte 380 as a C string.
    c.buffer[kDesignRecordBytes] = 0;
    return 1;
}

std::int32_t buffered_design_record(const CheckRun& run) { return run.point_records.record; }
void reset_design_record_warnings(CheckRun& run) { run.point_records.warned.clear(); }

// The kind is ignored: node rows have the same columns for every check.
int component_columns_nodes(int type, int, int* count, const ColumnEntry** table) {
    const Layouts& l = layouts();
    const Layout* layout = type == kCollectiveLayout ? &l.nodes6 : type == kEnvelopeLayout ? &l.nodes7 : nullptr;
    return give_layout(type, layout, count, table);
}

int component_columns_by_kind(int type, int kind, int* count, const ColumnEntry** table) {
    return give_layout(type, kind_layout(type, kind), count, table);
}

const char* kind_label(int component) {
    // The rotation symbol and sigma with the lowered index b of the print list (code page 850).
    static const char* const labels[] = {"u", "w", "\xDA", "N", "Q", "M", "\xE5\xCE\\b\xCEr"};
    // Components 0 to 6 have labels; any other gives nullptr.
    if (component < 0 || component >= static_cast<int>(std::size(labels))) return nullptr;
    return labels[component];
}

int design_record_header_offset(const void* node) {
    if (node == nullptr) return -1;
    // The node's index counts from 1, the position from 0; a null node gives -1.
    return static_cast<const NodeHeader*>(node)->index - 1;
}

int postview_code_extremisation(std::int32_t kind) { return kExtremisationCode + family_raise(kind); }
int postview_code_collective(std::int32_t kind) { return kCollectiveCode + family_raise(kind); }
int postview_code_summary(std::int32_t kind) { return kSummaryCode + family_raise(kind); }

// A null check gives 0 even for the base query, and so does an unknown query.
int postview_kind_code(int query, const CheckNode* check) {
    if (check == nullptr) return 0;
    switch (query) {
        case postview_query::base: return kBaseCode;
        case postview_query::extremisation: return postview_code_extremisation(kind_of(check));
        case postview_query::collective: return postview_code_collective(kind_of(check));
        case postview_query::summary: return postview_code_summary(kind_of(check));
        default: return 0;
    }
}

// Example: kind 4 (cracked) with code 1 does not run, but with code 9 it does. A steel or timber
// kind runs under any code.
bool check_runs_in(std::int32_t kind, std::int32_t code) {
    if (check_family(kind) != CheckFamily::concrete) return true;
    if (is_cracked(kind)) return (code & kCrackedState) != 0;
    return (code & kFirstOrSecondOrder) != 0;
}

int check_is_enabled(std::int32_t list_code, const CheckNode* check) {
    // A null check is treated as enabled.
    if (check == nullptr) return 1;
    return check_runs_in(kind_of(check), list_code) ? 1 : 0;
}

int RunCheckData::check_enabled(const CheckNode* check) const { return check_is_enabled(run_.list_code, check); }

int report_check_warning(std::int32_t beam, std::span<const float> values, std::uint32_t flags,
                         std::int32_t check_number, const char* object_word, std::int32_t object_number) {
    // The nibble is bits 24 to 27 of the item word: flags 0x01008000 carry the steel flag with
    // nibble 1, which gives the steel message.
    const std::uint32_t nibble = (flags >> kMessageNibbleShift) & 0xF;
    const double value = values.empty() ? 0.0 : values[0];
    const char* object = object_word != nullptr ? object_word : "";
    bool given = false;
    // The concrete flag is tested before the steel flag. A timber-flagged row, or a steel row with
    // a nibble other than 1, falls through to the other message, which also shows the nibble.
    if ((flags & kConcreteRowFlag) != 0) {
        given = concrete_warnings(nibble, check_number, object, object_number, beam, value);
    } else if ((flags & kSteelRowFlag) != 0) {
        if (nibble == 1) {
            warn(warning::steel, check_number, object, object_number, beam, value);
            given = true;
        }
    }
    if (!given)
        report_message(warning::other, kWarning,
                       format_text("%d %s %d %d %.2f %d", check_number, object, object_number, beam, value,
                                   static_cast<int>(nibble)));
    // The result is 1 whatever was reported.
    return 1;
}

namespace {

// The concrete engine reads the record through its service table: the record comes from the run
// connected to it.
std::int32_t engine_point_record(std::int32_t point, concrete::model::PointDesignRecord& out) {
    const unsigned char* header = nullptr;
    const unsigned char* section = nullptr;
    const char* name = nullptr;
    // With no connected run it returns 0 and leaves `out` untouched.
    CheckRun* run = connected_run();
    if (run == nullptr) return 0;
    const int read = read_point_design_record(*run, point, &header, &section, &name);
    out.header = reinterpret_cast<const std::byte*>(header);
    out.section_part = reinterpret_cast<const std::byte*>(section);
    out.name = name;
    return read;
}

}  // namespace

const CheckDataHooks& connect_check_data(CheckRun& run) {
    // This overwrites the engine's global reader, so engine requests go through connected_run(),
    // not through `run` itself.
    concrete::model::check_services().read_point_design_record = engine_point_record;
    return run.check_data;
}

}  // namespace calc::checks
