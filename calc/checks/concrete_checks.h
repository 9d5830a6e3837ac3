#pragma once
// What the design checks do around the concrete engine for check kinds 1 to 5: the marking of
// rows whose design failed, the result store that keeps a point's reinforcement maxima, the
// cracked-state values of kinds 4 and 5, and the concrete summary lines.
//
// A concrete result row holds 16 values (cm², cm²/m, %, MN/m²; the places of
// calc::concrete::model::CheckResultValue); a negative value is not determinable and prints as
// "nicht ermittelbar". The summary row of a point holds 6 values: the existing reinforcement at
// the upper and lower edge (cracked state), the largest A_so, A_su, μ_s and a_sbü.

#include <cstdint>
#include <cstdio>

#include "calc/checks/check_hooks.h"
#include "calc/concrete/model/entry.h"

namespace calc::checks {

inline constexpr int kConcreteSummaryValues = 6;
namespace concrete_summary {
inline constexpr int existing_upper = 0;
inline constexpr int existing_lower = 1;
inline constexpr int upper = 2;
inline constexpr int lower = 3;
inline constexpr int ratio = 4;
inline constexpr int shear = 5;
}  // namespace concrete_summary

// The six values kept per beam point: A_so, A_su, bending reinforcement upper and lower, μ_s,
// a_sbü.
inline constexpr int kConcreteMaxima = 6;

// Bits of the result flag word of a concrete row.
namespace concrete_flag {
inline constexpr std::uint32_t shear_design = 0x02;
inline constexpr std::uint32_t crack_check = 0x04;
inline constexpr std::uint32_t fatigue_check = 0x08;
inline constexpr std::uint32_t no_detail_lines = 0x10;
inline constexpr std::uint32_t failed = 0x80;
inline constexpr std::uint32_t warning = 0x10000000;
inline constexpr int failure_shift = 24;  // the failed part: bits 24 to 27
inline constexpr std::uint32_t failure_mask = 0xF;
}  // namespace concrete_flag

struct SystemTables;

// The concrete area A_c (m²) and the base reinforcement at the upper and lower edge (cm²).
struct ConcreteBase {
    double area = 0.0;
    double upper = 0.0;
    double lower = 0.0;
};

// The services of the concrete engine and of the reinforcement maxima that the concrete checks
// call; an empty entry answers as the engine does without a result (no base values, no maxima,
// nothing kept).
struct ConcreteServices {
    // base_reinforcement (point, out values, mode 1 to 3): 1 for a concrete point of section
    // form 1 to 4 (outputs A_c, upper, lower as far as the mode asks), else 0, outputs untouched.
    int (*base_reinforcement)(std::int32_t point, double* out, int mode) = nullptr;
    // The reinforcement maxima of a point of the block of `tables`.
    int (*fetch_point_values)(const SystemTables& tables, std::int32_t point, double* out, int count) = nullptr;
    int (*store_point_maxima)(const SystemTables& tables, std::int32_t point, const double* values,
                              int count) = nullptr;
    // The engine's design of one point of a check of kinds 1 to 3 over the point's rows: fills
    // the check values and adds the flags of every concrete row.
    std::int32_t (*bridge)(const concrete::model::CheckKindParams& params, std::int32_t point,
                           PointBuffer& rows) = nullptr;
    // The tables of the run whose block the point indexes count in (set by the run).
    const SystemTables* tables = nullptr;
};
// The services of the engine and of the reinforcement maxima store, which a run starts with;
// tests put doubles in their place.
ConcreteServices engine_concrete_services();
// Connects the engine's calls back into the design checks (the detail flags, captions and
// files; the design record is connected with the check data) for `run`: the engine's table
// holds `run` as the context its calls back are answered for.
void connect_concrete_engine(CheckRun& run);
// The run the engine's calls back are answered for (null while no run is connected).
CheckRun* connected_run();
// Lets go of what the engine reaches of `run` (the run ends).
void disconnect_concrete_engine(CheckRun& run);

// evaluate_concrete_point: the per-point evaluation of the concrete family. Prints the point's
// combination rows; kinds 4 and 5 fill the load-collective rows from the cracked-state results,
// every other kind hands the rows to the engine. Returns 1.
EvaluatePointOp evaluate_concrete_point;

// decode_concrete_flags: the flag decoder of the concrete family: the failed values of a row
// become -1 by the item word. Returns 0.
DecodeFlagsOp decode_concrete_flags;

// point_base_values: the base values of a point; 0 for every one the engine leaves untouched.
ConcreteBase point_base_values(const ConcreteServices& services, std::int32_t point);

// mark_concrete_failures: for a row whose design failed, the values of the failed part become
// -1 (not determinable). Returns 0.
std::uint32_t mark_concrete_failures(std::uint32_t flags, double* row);

// store_cracked_reinforcement: folds one result row of a point into its summary row (the first
// call of a point with `first` 0) and, for kinds 1 to 3, keeps the point's maxima. 1, or 3 for
// the first call of a cracked-state point whose stored a_sbü is not 0.
StoreResultOp store_cracked_reinforcement;

// The cracked-state row of one load collective: the reinforcement required at the upper and
// lower edge and the stiffness ratio (values 8 to 10 of the cracked-state combination row),
// against the existing reinforcement.
struct CrackedState {
    double required_upper = 0.0, required_lower = 0.0, stiffness_ratio = 0.0;
    double existing_upper = 0.0, existing_lower = 0.0;
    double ratio_factor = 0.0;  // 0.01 / A_c, or 0 without concrete area
};
void fill_cracked_row(const CrackedState& state, double* row);
// The detail lines of a cracked-state row (forces N, Q, M in kN and kNm).
void print_cracked_lines(std::FILE* out, const CrackedState& state, const double* row, double N, double Q, double M);

// The summary lines of a concrete point: the table into the detail store, the text into the
// combination details. `section_form` 4 is the ring section (outer and inner reinforcement).
void print_concrete_summary_table(std::FILE* out, std::int32_t section_form, std::uint32_t item_word,
                                  const double* summary_row);
void print_concrete_summary_text(std::FILE* out, std::int32_t section_form, std::uint32_t item_word,
                                 const EnvelopeRows& values);

// Puts the concrete family's printers into the family table (heading and section description
// are the engine's).
void fill_concrete_printers(CheckRun& run);

}  // namespace calc::checks
