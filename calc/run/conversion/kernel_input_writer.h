#pragma once
// Writers of the kernel input <id>YYTK.EIN into its value (kernel_input_records.h): its frame (first record, ALLG,
// XLFM, $188) and the chapters of the nodes (KOOR, FEST, KNOT, STUE) and of the members (SMAT, SYST, VOUT).
//
// Every chapter is two empty lines, its key line from column 1 and its records; a record is
// free-form (every value after a blank, 4-byte reals with seven significant digits) and ends
// with " /". The writers only read the conversion's tables.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "calc/run/conversion/beam_division.h"
#include "calc/run/conversion/conversion_tables.h"
#include "calc/run/conversion/kernel_input_records.h"

namespace calc::run::conversion {

// Analysis kind of a pass; its number is the one of the kernel input's first record.
enum class AnalysisKind : std::int32_t { linear = 0, iterative = 1, both = 2 };

// The first record " eingabe fuer modus <kind> /".
void write_first_record(KernelInput& out, AnalysisKind analysis_kind);
// ALLG: mode, members, nodes, 0, iterations (5 characters each), then the two tolerances in
// the exponent form of 12 characters with four digits.
void write_allg(KernelInput& out, const Globals& globals, std::int32_t members, std::int32_t nodes);
// XLFM: the highest load-case number (of the load pictures and the load-case list) in 5
// characters; the analysis computes every load case up to it.
void write_xlfm(KernelInput& out, std::int32_t highest_load_case);
// $188, the end of the kernel input.
void write_end_chapter(KernelInput& out);

// KOOR: every node of the converted model (input nodes with their numbers, then the generated
// nodes 10001, 10002, ...).
void write_koor(KernelInput& out, const ConversionTables& tables);
// FEST: the supports of every input node in the kernel order X, rotation, Z.
void write_fest(KernelInput& out, const ConversionTables& tables);
// KNOT: the input node loads (kind 1, reordered to X, moment, Z) and the derived node loads
// (kind 11, stored in that order); always written.
void write_knot(KernelInput& out, base::WorkArray& work, const LoadTables& loads);
// STUE: the support settlements (kind 10) in the kernel order; nothing without settlements.
void write_stue(KernelInput& out, base::WorkArray& work, const LoadTables& loads);

// SMAT, SYST and VOUT for every member in member order (groups first, then the ungrouped
// beams), and the rows of the row-maximum table (beam number + 0.1, L, xsi of the member's
// start). The VOUT records of a haunched beam's segments take its shape dimensions at the
// segment's ends (segment_shapes, conversion_sections.h).
void write_syst(KernelInput& out, const ConversionTables& tables);

// Helpers of write_syst.

// SetzeXa: 1.0E8 for segment j inside an end zone (before the point at xa, or from the point
// at L - xe on), else 1.0.
float SetzeXa(const DivisionRecord& division, std::int32_t j, float length, float start_zone, float end_zone);

// The joint code (4 hinge at the segment start + 1 hinge at its end) of every segment of a
// beam with the hinge code (4 start + 2 internal + 1 end) and the hinge position.
std::vector<std::int32_t> distribute_hinge_codes(const DivisionRecord& division, std::int32_t hinge_code,
                                                 float hinge_position, float start_zone, float end_zone);

// The 21 section values of the first SYST record of a beam (dimensions in m scaled by `scale`).
std::array<float, 21> fill_syst_section_values(base::WorkArray& work, std::int32_t beam_record,
                                               std::int32_t geometry_record, float scale = 100.0f);

// Index of the member record of segment j (1-based) of the beam: j - 1 records behind the
// first member record of the beam, or the index behind the last record when none matches.
std::int32_t find_beam_member(base::WorkArray& work, std::int32_t beam_number, std::int32_t member_table,
                              std::int32_t record_length, std::int32_t count, std::int32_t j);

// The beams in member order: 0-based beam table positions, groups first.
std::vector<std::int32_t> member_order(const ConversionTables& tables);

}  // namespace calc::run::conversion
