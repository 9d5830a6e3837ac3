#pragma once
// What the concrete engine uses of the design checks, as one table of calls that the design
// checks fill in at their start (the engine sits below them and never calls into them
// directly). An empty entry makes the engine's wrapper answer as the design checks do when the
// service is off.

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace calc::concrete::model {

// Pointers into the one static buffer of the design record of a beam point (400 bytes).
struct PointDesignRecord {
    const std::byte* header = nullptr;        // at byte 0
    const std::byte* section_part = nullptr;  // at byte 36: 32-bit floats
    const char* name = nullptr;               // at byte 380, 20 characters, NUL-terminated
};

inline constexpr int kDesignRecordBytes = 400;
inline constexpr int kSectionPartOffset = 36;
inline constexpr int kPointNameOffset = 380;
inline constexpr int kPointNameLength = 20;

// Fields of the record header (32-bit integers), by byte offset.
enum PointHeaderOffset : int {
    kMaterialCodeOffset = 0,
    kConcreteGradeOffset = 4,
    kSteelGradeOffset = 8,
    kSectionFormOffset = 20,  // word 6 of the section record; byte 12 holds the profile number
};

// Material codes of the record header.
enum PointMaterial : std::int32_t { kTimberPoint = 1, kSteelPoint = 2, kConcretePoint = 3 };

// Bit of the point detail flags that asks for detail lines.
inline constexpr std::int32_t kDetailLinesFlag = 0x4;

// The caption data of a combination row belongs to the design checks.
struct CaptionData;

struct CheckServices {
    // 1 and the pointers set, or 0 (store closed, seek or read failed).
    std::int32_t (*read_point_design_record)(std::int32_t point, PointDesignRecord& out) = nullptr;
    // Copies min(stored width, n) values of the point's maxima row, the rest 0; 1, or 0 when the
    // store is off.
    std::int32_t (*fetch_point_values)(std::int32_t point, double* out, std::int32_t n) = nullptr;
    std::int32_t (*point_detail_flags)(std::int32_t point) = nullptr;
    // Make the detail list the current `detail_file` at a detail point (else none) and write the
    // captions.
    void (*print_detail_caption)(std::int32_t point, const char* text) = nullptr;
    void (*print_combination_caption)(std::int32_t point, std::int32_t component, std::int32_t extreme_max,
                                      const CaptionData* caption) = nullptr;
    void (*print_collective_caption)(std::int32_t point, const CaptionData* caption) = nullptr;
    // The current detail-list file (null: none) and the print list while the descriptions are
    // written.
    std::FILE** detail_file = nullptr;
    std::FILE** print_list_file = nullptr;
    // The design checks' own context of the calls above (their run), set and read by them only.
    void* context = nullptr;
};

inline constexpr std::string_view detail_indent = "   ";
inline constexpr std::string_view print_indent = "  ";

// The table of the engine's run in progress (engine_run.h); the design checks fill it at their
// start, tests with fakes.
CheckServices& check_services();

// The point-record hook: its result, or 0 without touching `out` when no hook is set.
std::int32_t call_point_record_hook(std::int32_t point, PointDesignRecord& out);

// 0 when no service is set, else the service's answer.
std::int32_t fetch_point_values(std::int32_t point, double* out, std::int32_t n);
std::int32_t point_detail_flags(std::int32_t point);

// The current detail-list file, or null.
std::FILE* detail_file();
// The print list while the design checks write their descriptions, or null.
std::FILE* print_list_file();

}  // namespace calc::concrete::model
