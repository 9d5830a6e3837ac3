#include "calc/analysis/entry.h"

#include "calc/run/base/kernel_state.h"
#include "calc/analysis/linear_pass.h"
#include "calc/analysis/result_output.h"
#include "calc/analysis/skyline.h"
#include "calc/run/model/analysis_setup.h"
#include "calc/run/model/model_build.h"
#include "calc/run/base/phase_trace.h"
#include "calc/run/base/record_file.h"
#include "calc/run/base/run_status.h"
#include "calc/run/screen/status_window.h"
#include "calc/run/base/work_array.h"
#include "common/records.h"

#include <optional>
#include <string>

namespace calc::analysis {

void run_linear_analysis(std::int32_t last) {
    set_up_linear_pass(last);
    run_linear_load_cases();
}

void set_up_linear_pass(std::int32_t last) {
    KernelState& ks = kernel_state();
    std::optional<run::PhaseScope> timing(std::in_place, run::Phase::model_build);
    run::status_window(0);
    ks.iwend = last;
    ks.iwend_real = static_cast<float>(last);
    run::analysis_blocks().kspmax = last;
    run::open_kernel_files();
    run::status_window(1);
    run::stb05();
    run::status_window(-1);
    run::status_window_frame(0, 0);
    write_model_tables();
    run::status_window(-2);
    read_load_case_names();

    run::WorkArray& wa = run::work_array();
    const SkylineAddresses addresses =
        sky_addresses(wa.integers(ks.arrays.MAXA, ks.neq + 1), wa.integers(ks.arrays.MHT, ks.neq));
    ks.nwk = addresses.nwk;
    place_factor_table_and_matrices();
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

void run_iterative_analysis(std::int32_t) {}

}  // namespace calc::analysis
