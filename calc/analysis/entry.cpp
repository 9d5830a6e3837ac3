#include "calc/analysis/entry.h"

#include "calc/analysis/buckling_sets.h"
#include "calc/analysis/iterative_pass.h"
#include "calc/analysis/linear_pass.h"
#include "calc/analysis/load_case_reader.h"
#include "calc/analysis/skyline.h"
#include "calc/run/base/kernel_state.h"
#include "calc/run/base/phase_trace.h"
#include "calc/run/base/progress.h"
#include "calc/run/base/record_file.h"
#include "calc/run/base/run_status.h"
#include "calc/run/base/work_array.h"
#include "calc/run/model/entry.h"
#include "common/records.h"

#include <optional>
#include <string>

namespace calc::analysis {

void run_linear_analysis(std::int32_t last) {
    set_up_linear_pass(last);
    run_linear_load_cases();
}

void build_pass_model() {
    run::announce_analysis_step(1);
    run::stb05();
    run::announce_analysis_step(-1);
    run::announce_frame_picture(0, 0);
    run::announce_model_tables();
    run::announce_analysis_step(-2);
}

void address_pass_matrices() {
    KernelState& ks = kernel_state();
    run::WorkArray& wa = run::work_array();
    const SkylineAddresses addresses =
        sky_addresses(wa.integers(ks.arrays.MAXA, ks.neq + 1), wa.integers(ks.arrays.MHT, ks.neq));
    ks.nwk = addresses.nwk;
    place_factor_table_and_matrices();
}

void set_up_linear_pass(std::int32_t last) {
    KernelState& ks = kernel_state();
    std::optional<run::PhaseScope> timing(std::in_place, run::Phase::model_build);
    run::announce_analysis_step(0);
    ks.iwend = last;
    ks.iwend_real = static_cast<float>(last);
    run::open_kernel_files();
    build_pass_model();
    read_load_case_names(NameTables::load_cases);
    address_pass_matrices();
    run::phase_count("equations", ks.neq);
    run::phase_count("elements", ks.nel);
    run::phase_count("load_cases", ks.nlf);
    run::phase_count("nwk_renumbered", ks.nwk);
    timing.reset();

    // A model that the pass would refuse after its load cases stops before any is written.
    check_members_for_mode_20();
}

void run_linear_load_cases() {
    run_load_cases();
    run::da_close(10, 2);
}

void run_iterative_analysis(std::int32_t last) {
    set_up_iterative_pass(last);
    const PassLoadRecords kept_load_records;
    for (std::int32_t n = 1; n <= kernel_state().nschi; ++n) {
        const auto start = std::chrono::steady_clock::now();
        stbeu(n);
        run::phase_count("buckling_sets", 1);
        count_time_since("buckling_set_us", start);
    }
    run_combinations();
    finish_iterative_pass();
}

}  // namespace calc::analysis
