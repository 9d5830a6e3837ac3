#pragma once
// The load half of the model conversion: the load pictures, the imperfections and the special
// check points of the calculation input, read into the load record lists of the work array
// (10 words per load, kinds 1 to 14), the node loads derived from point loads on beams once the
// converted model exists, and the one rule that keeps the result numbers of load cases,
// imperfections and combinations apart.

#include <cstdint>

#include "calc/run/conversion/conversion_tables.h"

namespace calc::run::conversion {

class ModelInput;
struct LoadModel;

// Refusals of the load intake.
inline constexpr std::int32_t kMsgResultNumberClash = 1120;  // a number reaches the analysis' own results
inline constexpr std::int32_t kMsgEigenmodeWithoutLoadCases = 1121;
inline constexpr std::int32_t kMsgTooManyEigenmodeSets = 1122;
// Warning: a point load or moment on a beam whose position is at none of the beam's nodes.
inline constexpr std::int32_t kMsgPointLoadNodeMissing = -1123;

// Load cases and combinations are numbered below 99: results 99 and 100 are the analysis' creep
// load cases, and from 101 on its combination and imperfection results.
inline constexpr std::int32_t kHighestResultNumber = 98;
// Eigenmode imperfection sets are keyed by two digits.
inline constexpr std::int32_t kMaxEigenmodeSets = 99;
// Load case of the first eigenmode imperfection minus 1.
inline constexpr std::int32_t kEigenmodeLoadCaseBase = 100;

// Words of an imperfection table entry (3 words per imperfection).
namespace imperfection_word {
inline constexpr std::int32_t number = 0;
inline constexpr std::int32_t type = 1;  // 0 by hand, otherwise from an eigenmode
inline constexpr std::int32_t load_case = 2;
inline constexpr std::int32_t length = 3;
}  // namespace imperfection_word

// Words of a special point record (5 words per point).
inline constexpr std::int32_t kSpecialPointLength = 5;

// Chapter LOADPICTURES (kinds 1 to 10) and, when it exists, IMPERFEKTIONEN (the imperfection
// table, kinds 12 to 14, numbered by number_imperfections). Without LOADPICTURES every list is
// empty. An eigenmode imperfection without load cases stops the run (1121), and so do more than
// 99 of them (1122).
void read_load_pictures(ModelInput& input, ConversionTables& tables);

// Load case of every imperfection: 101, 102, ... for the eigenmode imperfections in table order,
// the highest load case + its number for a manual one.
void number_imperfections(base::WorkArray& work, LoadTables& loads);

// The load cases of the load-case list count though they carry no loads: a listed case behind
// the highest load-picture load case raises it (so that the analysis computes the case, with
// zero results, and keeps its picture), and the manual imperfections are numbered anew behind
// it, so that none takes the number of a listed case.
void count_listed_load_cases(base::WorkArray& work, LoadTables& loads, const LoadModel& model);

// Chapter SPECIALPOINTS: the special nodes (node + 0.1, ascending) and the special points
// (beam + 0.1, position, -1, -1, -1; ascending by beam, then position).
void read_special_points(ModelInput& input, ConversionTables& tables);

// SetzKno: the number of the node of the converted model at `position` m along the beam at
// 0-based beam table position `beam`, searched among the beam's own nodes within 0.001 L in
// node table order; -1 when none lies there.
std::int32_t point_load_node(const ConversionTables& tables, std::int32_t beam, float position);

// The node loads (kind 11) derived from the point loads (kind 2) and point moments (kind 3) on
// beams, after the converted model is built. A converted load's beam number is negated; a load
// whose node is not found stays on its beam and counts warning -1123 naming the beam.
void derive_node_loads(ConversionTables& tables);

// Refuses (1120, naming the number and the limit 98) a model whose result numbers would
// collide: a load case of 99 or more in the load pictures or in LOADCASES, a manual
// imperfection whose load case reaches 99 or is a load case of LOADCASES, and more than 98
// combinations.
void check_result_numbers(base::WorkArray& work, const LoadTables& loads, const LoadModel& model);

}  // namespace calc::run::conversion
