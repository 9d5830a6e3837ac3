#pragma once
// Loads of one analysis step: the factor of every load case, the load vector, the prescribed
// support displacements and the member loads of every element, factored and in member axes.
//
// A step is a single load case (factor 1) or a combination read from the kernel input as
// records (first, last, step, factor), closed by a record with a negative first value.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include <vector>

#include "calc/analysis/member_loads.h"
#include "calc/analysis/step_records.h"
#include "calc/kernel/entry.h"
#include "calc/run/model/entry.h"
#include "common/entry.h"

namespace calc::analysis {

// Messages of the load-case reader ("#NO", the number in 5 columns, then the values).
// A load case number that the factor table does not hold: number, table size.
inline constexpr std::int32_t kLoadCaseOutsideFactorTable = 3670;
// An element end node that is not a node of the kernel: member number, node number.
inline constexpr std::int32_t kElementNodeNotFound = 3671;
// A combination record of the kernel input that cannot be read; a "#TX" record says why.
inline constexpr std::int32_t kFactorRecordUnreadable = 3674;

// ---- The step ---------------------------------------------------------------------------------

// The load type of a member load record that holds an inclination of an imperfection.
inline constexpr std::int32_t kInclinationLoadType = 7;

// Builds the loads of one step on the current work array and kernel state:
//   lf > 0  the single load case lf (factor 1);
//   lf = 0  the next combination of the kernel input (where the readers of the analysis
//           stand, run::model::analysis_kernel_input(), or `input` when given), which the caller has
//           positioned; lfnr receives the first value of its closing record
//           and key its second (key is 0 for a single load case). A closing record of -999
//           ends the chapter: nothing else is built.
// Sets FAKT, LAST, STUV, the prepared member-load records and LREC of every element, the counts
// nlst, nlkn, nlsv, and lfnr, kfakt, kennz, iresnr as a step needs them.
// Load records are the element records of calc/run/work_records.h; KernelArrays::member_loads,
// node_loads and support_displacements are the positions (move_element_record's k) of the
// first record of each list, and LREC holds such positions.
void read_load_cases(kernel::Pass& pass, std::int32_t& lf, std::int32_t& key);
void read_load_cases(kernel::Pass& pass, std::int32_t& lf, std::int32_t& key, run::model::KernelInputCursor& input);

// Kernel node index (from 0) of an external node number of a member's element; a node that is
// not a kernel node stops the run with 3671 (member, node).
std::int32_t kernel_node(kernel::Pass& pass, std::int32_t member, std::int32_t node);

// The displacements across an element (from res0, in its axes) of its start and end node, the
// nodes found as kernel_node finds them.
struct TransverseEnds {
    double wa = 0.0, wb = 0.0;
};
TransverseEnds transverse_end_displacements(kernel::Pass& pass, std::span<const double> res0,
                                            const kernel::MemberRecord& element, std::int32_t member);

// Puts an element back into its state at the start of a step: joint code from INDG word 16,
// hinge and chord words cleared (the in-span hinge keeps its position, single precision),
// the chord back on the initial projections and length, no end forces.
void reset_element_for_step(kernel::MemberRecord& record);

// Load case of the foundation-pressure records of a bedded element: the member result step
// writes into them the pressure of the solution it evaluates, for the values along the element.
inline constexpr std::int32_t kFoundationLoadCase = 100;

// Whether the foundation-pressure records count among an element's loads. The values along an
// element take them in; its load terms leave them out, as the foundation enters the element's
// stiffness and end forces, and a pressure written by an earlier solution would count twice.
enum class FoundationPressure { included, left_out };

// The prepared loads of the element in a member record, in the order of its LREC.
std::vector<MemberLoad> element_loads(kernel::Pass& pass, const kernel::MemberRecord& record,
                                      FoundationPressure pressure = FoundationPressure::included);

// The prepared loads of element `element` (its record) that are not idle in the current step,
// in the order of its LREC: those of a nonzero factor and the foundation-pressure records. A
// record of factor 0 (the other load cases) adds only zeros of either sign to the first-order
// load terms and to the normal forces, so that these sums come out the same without it; other
// sums of its element (the values along it, second order) take element_loads. All the loads
// (element_loads) for an element whose LREC the step did not list as it stands now.
std::vector<MemberLoad> step_element_loads(kernel::Pass& pass, const kernel::MemberRecord& record, std::int32_t element,
                                           FoundationPressure pressure = FoundationPressure::included);

// The loads that the load terms of an element take, without the foundation pressure: in first
// order (ktheo below 10, without a normal force in the transfer functions; the sums of the load
// terms start at +0 and so never come out as -0, which a zero could turn) those of
// step_element_loads, else all of them.
std::vector<MemberLoad> load_term_loads(kernel::Pass& pass, const kernel::MemberRecord& record, std::int32_t element);

// While it lives, the load-case reader keeps what its steps find of the load records: the index
// of the records by element and load case, and the lists of the last step that
// step_element_loads hands out; a step of a single load case after one that left every other
// record idle then prepares only the records of its own load case and of those the last step
// factored. Without it every step prepares every record and nothing is kept. It lives over the
// steps of one pass, between which only the steps and the member results (the foundation
// pressure) write load records, and it forgets everything at its start and end.
class PassLoadRecords {
public:
    explicit PassLoadRecords(kernel::Pass& pass);
    ~PassLoadRecords();
    PassLoadRecords(const PassLoadRecords&) = delete;
    PassLoadRecords& operator=(const PassLoadRecords&) = delete;

private:
    StepRecords& records_;
};

// ---- Factors ----------------------------------------------------------------------------------

// Entries of the factor table: every load-case number named by a load record, a load case or a
// combination, and at least 100 + nschi (the foundation records use 100, imperfection set n
// uses 100 + n) and the 101 of a model without sets.
std::int32_t factor_table_size(std::int32_t highest_number_named, std::int32_t nschi);

// One record of a combination. Values that a record ending early does not reach keep those of
// the record before, so the same object is passed for every record of a step.
struct FactorRecord {
    std::int32_t first = 0;
    std::int32_t last = 0;
    std::int32_t step = 0;
    double factor = 0.0;
};

// Reads the next record into `record`; the status of the record reader (of the kernel input's
// value or of a text).
template <typename Reader>
common::RecordStatus read_factor_record(Reader& in, FactorRecord& record) {
    return in.read_record(record.first, record.last, record.step, record.factor);
}

// Sets the factor of load cases first, first + step, ... up to last (step 0 taken as 1, last
// below first taken as first) in the table (entry k - 1 for load case k). Returns the first
// number that lies outside the table, without setting anything, or nothing when all fit.
std::optional<std::int32_t> set_factors(std::span<double> factors, const FactorRecord& record);

// The highest load-case number that the factor records of a chapter name: records are read
// until a closing record (first < 0) when `one_set`, else until the chapter's end (-999).
template <typename Reader>
std::int32_t highest_factor_record_number(Reader& in, bool one_set) {
    FactorRecord r;
    std::int32_t highest = 0;
    while (read_factor_record(in, r) == common::RecordStatus::ok) {
        if (r.first > 0) {
            highest = std::max({highest, r.first, r.last});
        } else if (r.first < 0 && (one_set || r.first == -999)) {
            break;
        }
    }
    return highest;
}

// ---- Member loads -----------------------------------------------------------------------------

// Intensities across (t) and along (a) the member of a given value q by the direction code
// (direction + 0.2 truncated): 1 or less across the member; 2 vertical per member length;
// 3 or more vertical per horizontal projection. A point force takes both vertical codes as 2.
struct DirectedValue {
    double across = 0.0;
    double along = 0.0;
};
DirectedValue directed_value(std::int32_t load_type, std::int32_t direction_code, double q, double cos_alpha,
                             double sin_alpha);

// Given values of a member-load record and what the preparation needs of its element.
struct GivenMemberLoad {
    std::int32_t type = 1;
    double q1 = 0.0, q2 = 0.0, q3 = 0.0, q4 = 0.0;
    double direction = 0.0;
};
struct LoadElement {
    double length = 0.0;  // L
    // Member angle alpha (radians), counted against z: sin alpha = -dz/L, cos alpha = dx/L, so
    // that the along part of a downward (+z) load on a rising member points down the member.
    double angle = 0.0;
    double area = 0.0;
    double e = 0.0;
};

// The prepared values r1 .. r4 and the axial terms s1 .. s4 of a member load with factor F.
MemberLoad prepare_member_load(const GivenMemberLoad& given, double factor, const LoadElement& element);

// Load types whose axial end forces go into the load vector.
constexpr bool has_axial_end_forces(std::int32_t type) {
    return type == 1 || type == 2 || type == 3 || type == 4 || type == 6 || type == 8;
}

// Adds the axial end forces s1 at kernel node na and s2 at nb (0-based) to the load vector:
// x component c * s, z component -s * s, per node (u, phi, w).
void add_axial_end_forces(std::span<double> load_vector, std::int32_t na, std::int32_t nb, double sin_alpha,
                          double cos_alpha, double s1, double s2);

}  // namespace calc::analysis
