/*
 * Runs the iterative pass in three steps that must come in this order: set-up, the combination
 * loop, then the finish. set_up_iterative_pass opens the lkex file, sets the work-array end iwend
 * and builds the model, names and matrix addresses. run_combinations reads each combination of
 * chapter LKOM, solves it in first order, iterates it and writes its results.
 * finish_iterative_pass closes the pass records and the lkex file. All of them share the
 * KernelState ks, and the first two share the kept first-order factors.
 */
#include "calc/analysis/iterative_pass.h"

#include <algorithm>

#include "calc/analysis/assembly.h"
#include "calc/analysis/buckling_sets.h"
#include "calc/analysis/design_steps.h"
#include "calc/analysis/entry.h"
#include "calc/analysis/iteration_control.h"
#include "calc/analysis/kept_factors.h"
#include "calc/analysis/linear_pass.h"
#include "calc/analysis/lkex_file.h"
#include "calc/analysis/load_case_reader.h"
#include "calc/analysis/member_bookkeeping.h"
#include "calc/analysis/member_results.h"
#include "calc/analysis/pass_steps.h"
#include "calc/analysis/result_records.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/model/entry.h"
#include "common/entry.h"

namespace calc::analysis {

using namespace calc::kernel;
using namespace calc::run::model;

namespace {

// lfnr after the closing record of chapter LKOM.
constexpr std::int32_t kEndOfCombinations = -999;

// The iteration state at the start of a combination; nkonv stays as the one before left it.
void reset_iteration_state(KernelState& ks) {
    ks.iphase = 1;
    ks.ktheo = ks.kmode;
    ks.iter = 1;
    // jfg is 1 only for a positive ibett: ibett 3 gives 1, and ibett 0 or below gives 0.
    ks.jfg = ks.ibett > 0 ? 1 : 0;
    ks.cracked_passes = 0;
    ks.maxit = ks.maxit0;
    ks.igel = 0;
}

// The first-order solution of the combination just read, the members back on their chords and
// its load vector kept in rese.
void start_combination(Pass& pass) {
    kernel::announce_analysis_step(pass, 18);
    kernel::announce_analysis_step(pass, 3);
    update_member_sections(pass);
    kernel::announce_analysis_step(pass, -3);
    kernel::announce_analysis_step(pass, 4);
    draw_load_picture(pass, 0);
    stbli1(pass);
    reset_member_state(pass);
    kernel::announce_analysis_step(pass, -4);
    const PassVectors v = pass.vectors();
    std::copy(v.last.begin(), v.last.end(), v.rese.begin());
}

void finish_combination(Pass& pass, std::int32_t key) {
    KernelState& ks = pass.ks;
    kernel::announce_analysis_step(pass, 7);
    member_results(pass);
    // stbem runs only in kernel mode 2. Every other mode goes straight to stb46.
    if (ks.kmode == 2) stbem(pass);
    stb46(pass, pass.vectors(), 1, 1, 0);
    kernel::announce_results(pass, kLkexUnit, key);
    check_lkex_file(pass);
    fold_combination_extremes(pass);
    kernel::announce_analysis_step(pass, -7);
}

}  // namespace

void set_up_iterative_pass(Pass& pass, std::int32_t last, const run::conversion::KernelInput& kernel_input,
                           sections::RunProfileTable& profiles) {
    KernelState& ks = pass.ks;
    kernel::announce_analysis_step(pass, 0);
    open_lkex_file(pass);
    ks.iwend = last;
    ks.iwend_real = static_cast<float>(last);
    // The factors are emptied here so that no factors kept by an earlier pass can stand in for a
    // factorisation of this model's matrix.
    pass_steps(pass).first_order_factors.clear();
    run::model::open_kernel_files(pass, kernel_input, profiles);
    // The set-up has read chapter SCHI with the other load chapters.
    ks.nschi = run::model::analysis_blocks().imperfection_sets;
    build_pass_model(pass);
    read_load_case_names(pass, NameTables::with_combinations);
    address_pass_matrices(pass);
    // The model sizes go into the phase trace as counts, once per set-up.
    run::base::phase_count("equations", ks.neq);
    run::base::phase_count("elements", ks.nel);
    run::base::phase_count("nwk_renumbered", ks.nwk);
}

void run_combinations(Pass& pass) {
    KernelState& ks = pass.ks;
    // Without chapter LKOM the pass computes no combination and prepares no concrete members.
    if (!run::model::find_kernel_chapter("LKOM", false)) return;
    prepare_concrete_members(pass);
    // nkonv is set only here, and reset_iteration_state leaves it alone. Each combination after
    // the first therefore starts from the nkonv the previous one ended with.
    ks.nkonvs = 2;
    ks.nkonvr = 1;
    ks.nkonv = 2;
    IterationNorms norms;
    std::int32_t ncomb = 0;
    while (true) {
        // The state is reset before the read, so read_load_cases sees iteration 1 in phase 1, even
        // for the closing record.
        reset_iteration_state(ks);
        std::int32_t lf = 0, key = 0;
        read_load_cases(pass, lf, key);
        // Only the closing record's lfnr ends the loop. That record gets no solution and no
        // timing.
        if (ks.lfnr == kEndOfCombinations) break;
        const auto start = std::chrono::steady_clock::now();
        CombinationIteration it;
        // Combinations are numbered from 1 in the order chapter LKOM holds them.
        it.ncomb = ++ncomb;
        // Every combination's iteration points to the one norms object, which lives as long as the
        // loop.
        it.norms = &norms;
        start_combination(pass);
        iterate_combination(pass, it);
        finish_combination(pass, key);
        run::base::phase_count("combinations", 1);
        count_time_since("combination_us", start);
    }
}

void count_time_since(std::string_view name, std::chrono::steady_clock::time_point start) {
    // The duration is truncated to whole microseconds; 1.9 µs counts as 1.
    run::base::phase_count(
        name, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
}

void finish_iterative_pass(Pass& pass) {
    run::base::da_close(run::model::kPassRecordUnit, 2);
    close_lkex_file(pass);
    // The factors are emptied again at the end of the pass, as at the set-up.
    pass_steps(pass).first_order_factors.clear();
}

}  // namespace calc::analysis
