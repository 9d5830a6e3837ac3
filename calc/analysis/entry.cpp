/*
 * Runs the two kinds of analysis pass. A linear pass sets up the model, matrices and load case
 * names, runs the load cases and closes the pass record file. An iterative pass sets up, works
 * through the buckling sets one at a time with a time and a count per set, then runs the
 * combinations and finishes. Set-up opens the kernel files before the model is built, and
 * addresses the matrices only after the load case names are read.
 */
#include "calc/analysis/entry.h"

#include "calc/analysis/buckling_sets.h"
#include "calc/analysis/iterative_pass.h"
#include "calc/analysis/linear_pass.h"
#include "calc/analysis/load_case_reader.h"
#include "calc/analysis/skyline.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/model/entry.h"
#include "common/entry.h"

#include <optional>
#include <string>

namespace calc::analysis {

using namespace calc::kernel;
using namespace calc::solver;

void run_linear_analysis(Pass& pass, std::int32_t last, run::conversion::KernelInput& kernel_input,
                         sections::RunProfileTable& profiles, KernelInputUse use) {
    set_up_linear_pass(pass, last, kernel_input, profiles);
    // A default KernelInput replaces the input once set-up has used it, so the load cases run
    // without holding it.
    if (use == KernelInputUse::released_after_set_up) kernel_input = run::conversion::KernelInput{};
    run_linear_load_cases(pass);
}

void build_pass_model(Pass& pass) {
    kernel::announce_analysis_step(pass, 1);
    run::model::stb05(pass);
    kernel::announce_analysis_step(pass, -1);
    kernel::announce_frame_picture(pass, 0, 0);
    kernel::announce_model_tables(pass);
    kernel::announce_analysis_step(pass, -2);
}

void address_pass_matrices(Pass& pass) {
    KernelState& ks = pass.ks;
    run::base::WorkArray& wa = pass.wa;
    const SkylineAddresses addresses =
        sky_addresses(wa.integers(ks.arrays.MAXA, ks.neq + 1), wa.integers(ks.arrays.MHT, ks.neq));
    ks.nwk = addresses.nwk;
    place_factor_table_and_matrices(pass);
}

void set_up_linear_pass(Pass& pass, std::int32_t last, const run::conversion::KernelInput& kernel_input,
                        sections::RunProfileTable& profiles) {
    KernelState& ks = pass.ks;
    // Held in an optional so that reset() ends the model_build phase before the mode-20 check
    // runs.
    std::optional<run::base::PhaseScope> timing(std::in_place, run::base::Phase::model_build);
    kernel::announce_analysis_step(pass, 0);
    ks.iwend = last;
    ks.iwend_real = static_cast<float>(last);
    run::model::open_kernel_files(pass, kernel_input, profiles);
    build_pass_model(pass);
    read_load_case_names(pass, NameTables::load_cases);
    address_pass_matrices(pass);
    run::base::phase_count("equations", ks.neq);
    run::base::phase_count("elements", ks.nel);
    run::base::phase_count("load_cases", ks.nlf);
    run::base::phase_count("nwk_renumbered", ks.nwk);
    timing.reset();

    // A model that the pass would refuse after its load cases stops before any is written.
    check_members_for_mode_20(pass);
}

void run_linear_load_cases(Pass& pass) {
    run_load_cases(pass);
    run::base::da_close(run::model::kPassRecordUnit, 2);
}

void run_iterative_analysis(Pass& pass, std::int32_t last, const run::conversion::KernelInput& kernel_input,
                            sections::RunProfileTable& profiles) {
    set_up_iterative_pass(pass, last, kernel_input, profiles);
    const PassLoadRecords kept_load_records(pass);
    for (std::int32_t n = 1; n <= pass.ks.nschi; ++n) {
        // Buckling sets run in order 1..nschi, each timed from its own start.
        const auto start = std::chrono::steady_clock::now();
        stbeu(pass, n);
        run::base::phase_count("buckling_sets", 1);
        count_time_since("buckling_set_us", start);
    }
    run_combinations(pass);
    finish_iterative_pass(pass);
}

}  // namespace calc::analysis
