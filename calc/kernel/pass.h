#pragma once
// One analysis pass as its steps see it: the kernel state of the pass (its layout, modes and
// iteration state, kernel_state.h), the work array its model, matrices and results lie in, and
// what the pass builds once and reads at every load case (the node table, the element-record
// layout, the member number table). The pass set-up lays the model out into it; every step of
// the pass takes it as an argument.
//
// The run frame owns the storage of the state and of the work array (the conversion before the
// pass fills the same array); a Pass refers to them for as long as the pass runs, and what it
// holds itself ends with it.

#include <cstdint>
#include <memory>
#include <span>

#include "calc/kernel/kernel_state.h"
#include "calc/kernel/member_record.h"
#include "calc/kernel/node_table.h"
#include "calc/kernel/pass_layout.h"
#include "calc/kernel/work_records.h"
#include "calc/run/base/entry.h"

// What the analysis keeps for one pass beside the state (its load-record lists, the kept
// factorisation, the combination extract): defined by the analysis, made by its set-up.
namespace calc::analysis {
struct PassSteps;
}

namespace calc::kernel {

class Pass {
public:
    Pass(KernelState& state, run::base::WorkArray& array,
         run::base::RunObserver& receiver = run::base::quiet_observer())
        : ks(state), wa(array), observer(receiver) {}
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    KernelState& ks;
    run::base::WorkArray& wa;
    // Receives what the steps announce (the screens, the result writers of the run).
    run::base::RunObserver& observer;

    // The node list as a table from node number to position, built once the model build has
    // written the list for the last time (rebuild_node_table).
    NodeTable nodes;
    // Element records and the member number table ISTNR, as the set-up lays them out.
    ElementRecordLayout element_records;
    MemberNumberTable member_numbers;
    std::shared_ptr<analysis::PassSteps> steps;

    PassLayout& layout() { return ks; }
    const PassLayout& layout() const { return ks; }
    PassVectors vectors() { return pass_vectors(wa, ks); }

    // The working slot of the member records (record 0) and member record k (1-based) in place.
    MemberRecord& working_slot();
    MemberRecord& member_record(std::int32_t k);

    // Entries k (1-based) of the per-member lists of the model build, p (0-based) of the node
    // list.
    std::int32_t& IVOUT(std::int32_t k) { return wa.integer(ks.arrays.IVOUT + k - 1); }
    std::int32_t& NSEG(std::int32_t k) { return wa.integer(ks.arrays.NELS + k - 1); }
    std::int32_t& IBETT(std::int32_t k) { return wa.integer(ks.arrays.IBETT + k - 1); }
    std::int32_t& ISEG(std::int32_t k) { return wa.integer(ks.arrays.IEL1 + k - 1); }
    std::int32_t& IVNR(std::int32_t k) { return wa.integer(ks.arrays.IVOU + k - 1); }
    std::int32_t& ISTNR(std::int32_t k) { return wa.integer(ks.arrays.STNR + k - 1); }
    std::int32_t& inkno(std::int32_t p) { return wa.integer(ks.arrays.inkno + p); }

    // External member number of internal member m (m itself before the set-up placed ISTNR).
    std::int32_t external_member(std::int32_t m) { return ks.arrays.STNR > 0 ? ISTNR(m) : m; }
    // Internal number of the member n-th (1-based) in the order of external numbers.
    std::int32_t member_in_order(std::int32_t n) { return ks.arrays.STNR > 0 ? ISTNR(ks.nstab + n) + 1 : n; }
};

// A pass over the kernel state and the work array the run frame owns, announcing to `observer`: the
// driver makes one for the conversion, one for each analysis of a pass and one for the screen of
// the design checks.
inline Pass pass_of_run(run::base::RunObserver& observer) {
    return Pass(kernel_state(), run::base::work_array(), observer);
}

}  // namespace calc::kernel

namespace calc::kernel {

// The announcements of a pass's steps, to the pass's observer.
void announce_analysis_step(Pass& pass, std::int32_t code);
void announce_frame_picture(Pass& pass, std::int32_t code, std::int32_t window);
void announce_status_text(Pass& pass, std::string_view utf8_text);
void announce_analysis_memory(Pass& pass);
void announce_line_load_symbol(Pass& pass, const run::base::LineLoadSymbol& symbol, float& lowest, float& highest);
void announce_node_load_symbol(Pass& pass, float x0, float z0, float r1, float r2, float r3);
void announce_picture_done(Pass& pass);
void announce_model_tables(Pass& pass);
void announce_results(Pass& pass, std::int32_t lkex_unit, std::int32_t comb);

}  // namespace calc::kernel
