#pragma once
// Set-up of an analysis pass: the files of the pass (kernel input on unit 5, the record-file
// pair of unit 10, the scratch file on unit 9), the global chapters of the kernel input and the
// layout of the analysis model in the work array.
//
// The four blocks of global words of the analysis are kept as named fields; the comment of each
// field gives its block and word (GPB GlobalParameterBlock, UB UnitBlock, CB CountBlock, AIB
// ArrayIndexBlock), the numbering the listing and the other steps of the pass use. The counts
// of the pass and the positions of its arrays are the pass layout of the kernel state
// (calc/kernel/pass_layout.h): the set-up fills them there, once.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/kernel/entry.h"
#include "calc/run/model/kernel_input.h"
#include "calc/sections/entry.h"
#include "common/entry.h"

namespace calc::run::model {

// Units of a pass.
inline constexpr std::int32_t kScratchUnit = 9;
inline constexpr std::int32_t kPassRecordUnit = 10;

// Words of one load row and the floor of the load-row table.
inline constexpr std::int32_t kLoadRowWords = 17;
inline constexpr std::int32_t kMinimumLoadRows = 2500;

// Members and nodes the status window's frame picture holds.
inline constexpr std::int32_t kPictureCapacity = 1500;

// Messages of the set-up and the model build beyond those of the shared layers.
inline constexpr std::int32_t kSectionValueInvalid = 9924;  // E, A or I not positive and finite
inline constexpr std::int32_t kMemberLengthZero = 9925;
inline constexpr std::int32_t kMaterialCodeUnknown = 9926;
inline constexpr std::int32_t kMemberAreaZero = 9927;        // EA = 0: member number
inline constexpr std::int32_t kMemberInertiaZero = 9928;     // EI = 0: member number
inline constexpr std::int32_t kKernelInputMalformed = 9929;  // "#TX" with chapter, line, reason
inline constexpr std::int32_t kStartNodeUnknown = 9950;
inline constexpr std::int32_t kEndNodeUnknown = 9951;
inline constexpr std::int32_t kTooManyNodes = 9954;        // KOOR holds more nodes than ALLG
inline constexpr std::int32_t kKernelInputMissing = 9955;  // <id>YYTK.EIN cannot be opened
inline constexpr std::int32_t kTopCoverWarning = -9962;
inline constexpr std::int32_t kBottomCoverWarning = -9963;
inline constexpr std::int32_t kCoverStop = 9989;
inline constexpr std::int32_t kLoadRowsFull = 400;

// The global words of the analysis.
struct AnalysisBlocks {
    // ---- GlobalParameterBlock ----
    std::int32_t maxit_as_read = 0;                 // GPB 5: MAXIT of ALLG, 0 gives 10 (negatives kept)
    std::int32_t allg_value6 = 0;                   // GPB 12: ALLG record 1 value 6 (100)
    std::int32_t cracked_steps = 0;                 // GPB 13: set and counted by the iterative analysis
    std::int32_t largest_load_case = 0;             // GPB 15: largest load case of the load rows
    std::int32_t absc_rows = 0;                     // GPB 57: load rows from ABSC (with generated rows)
    std::int32_t knot_rows = 0;                     // GPB 58
    std::int32_t stue_rows = 0;                     // GPB 59
    std::int32_t design_key = 0;                    // GPB 76: ALLG record 2 value 6 (-2)
    std::array<std::int32_t, 3> allg_values_7_9{};  // GPB 80..82

    // ---- UnitBlock ----
    std::array<std::int32_t, 3> units{};  // UB 1..3: 5, 6, 6
    std::int32_t record_unit = 0;         // UB 5: 10
    std::int32_t next_record = 0;         // UB 11: next free record of unit 10
    std::int32_t first_absc_row = 0;      // UB 23
    std::int32_t first_knot_row = 0;      // UB 24
    std::int32_t first_stue_row = 0;      // UB 25
    std::int32_t member_failure = 0;      // UB 74: 1 when a member has SMAT field 9 > 0
    float factor105 = 1.0f;               // UB 78
    std::int32_t has105 = 0;              // UB 79
    float gamma188 = 1.0f;                // UB 80: material factor of the steel yield strength
    std::int32_t has188 = 0;              // UB 81

    // ---- CountBlock ----
    std::int32_t scanned_load_case = 0;   // CB 11: largest load case of ABSC, KNOT, STUE
    std::int32_t extremisation_sets = 0;  // CB 12
    std::int32_t has_lfkd = 0;            // CB 13
    std::int32_t has_eule = 0;            // CB 14
    std::int32_t combinations = 0;        // CB 15

    // ---- ArrayIndexBlock (the words that are not array indices) ----
    std::int32_t load_row_capacity = 0;    // AIB 23
    std::int32_t haunched_members = 0;     // AIB 42: VOUT entries
    std::int32_t bedded_members = 0;       // AIB 44
    std::int32_t largest_node_number = 0;  // AIB 65: largest node number of KOOR
    std::int32_t input_node_count = 0;     // AIB 66: nodes before the intermediate nodes
    std::int32_t largest_member_node = 0;  // largest end-node number of the members in SYST
    std::int32_t member_area_size = 0;     // AIB 82: (elements + 1) x islaen

    // ---- Further values of the set-up ----
    std::array<std::uint8_t, 83> dump_flags{};  // DumpFlags 1..83 at [0..82]
    std::string profile_path;                   // RAZIZIV + "\DATA\RADEDE", 100 characters
    std::int32_t xlfm = -1;                     // chapter XLFM, -1 without it
    std::int32_t allg_node_count = 0;           // IAKN as ALLG gives it (length of KNNR)
    std::int32_t absc_records = 0;              // records of the scans of step 6
    std::int32_t knot_records = 0;
    std::int32_t stue_records = 0;
    std::int32_t absc_element_rows = 0;  // ABSC records split onto the elements of their member
    std::int32_t imperfection_sets = 0;  // first value of chapter SCHI (0 without it or below 0)
};

AnalysisBlocks& analysis_blocks();

// The load cases of the pass: every case up to the last that carries load rows or, by XLFM, up
// to the last load case of the input, so that a case without loads behind the last loaded one is
// computed (with zero results) like every other. The name table has one slot per load case.
inline std::int32_t load_case_count(const AnalysisBlocks& b) {
    return b.scanned_load_case > b.xlfm ? b.scanned_load_case : b.xlfm;
}

// Opens the files of the pass on the kernel input the conversion made and runs stbvor. The
// kernel state's iwend (KSPMAX) is set by the driver before; `input` and `profiles` stay alive
// while the pass runs.
void open_kernel_files(kernel::Pass& pass, const conversion::KernelInput& input, sections::RunProfileTable& profiles);

// The run's profile table, handed to the pass by open_kernel_files; the rolled profiles of the
// members are read from it.
sections::ProfileSource& pass_profile_table();

// Reads the global chapters and lays the model out (called by open_kernel_files).
void stbvor(kernel::Pass& pass);

// The kernel input of the pass, from open_kernel_files to close_kernel_files.
KernelInputCursor& kernel_input();

// Closes the kernel input and the scratch file (the record-file pair of unit 10 is the
// drivers' to close and delete).
void close_kernel_files();

// Finds a chapter of the kernel input from its start: mandatory chapters stop the run with
// 9998 when missing; true when found. The readers of the analysis go on from a chapter found
// here as well.
bool find_kernel_chapter(std::string_view key, bool mandatory);

// The position of the readers of the analysis (combinations, buckling sets, names) in the
// kernel input: moved by their own reading and searches, and to a chapter that
// find_kernel_chapter finds, as a second reader of the same file would be. Outside a pass it
// holds no input.
KernelInputCursor& analysis_kernel_input();
// Finds a chapter from the start for the readers of the analysis only (no echo, never fatal).
bool find_analysis_chapter(std::string_view key);

// Stops the run with 9929 when a record of a chapter could not be read (a truncated or
// malformed kernel input): "#TX" records naming the file, the chapter and the reader's error.
void check_kernel_record(const common::RecordReader& in, std::string_view chapter);
void check_kernel_record(const KernelRecordReader& in, std::string_view chapter);
// The same stop for a record that reads well but contradicts the model (UTF-8 reason).
void reject_kernel_input(std::string_view chapter, std::string_view reason);

// ---- Access to the laid-out model (the pass's work array) ----------------------------------
// The per-member lists and the node list are Pass::IVOUT ... Pass::inkno (calc/kernel/pass.h).

void fetch_member(kernel::Pass& pass, std::int32_t k);  // record k (1..elements) into the slot
void store_member(kernel::Pass& pass, std::int32_t k);  // the slot into record k

// The 0-based position of a node number among the first `count` entries of inkno (searched from
// the back), or -1.
std::int32_t node_position(kernel::Pass& pass, std::int32_t node, std::int32_t count);

}  // namespace calc::run::model
