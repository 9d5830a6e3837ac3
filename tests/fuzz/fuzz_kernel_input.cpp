// The kernel input <id>YYTK.EIN as the analysis pass reads it: the set-up of the pass (global
// chapters and layout) and the model build.

#include <cstdint>

#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/model/entry.h"
#include "tests/fuzz/fuzz_calc.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/kernel_input_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InScratchFolder in_scratch;
    const calc::run::conversion::KernelInput input =
        testsupport::kernel_input_from_text(std::string_view(reinterpret_cast<const char*>(data), size));
    calc::kernel::reset_kernel_state();
    // The conversion defines the row-maximum table; one row per member names its beam.
    calc::run::base::rowmax_define(100, 3);
    for (std::int32_t row = 0; row < 100; ++row) {
        const float values[3] = {static_cast<float>(row + 1) + 0.1f, 1.0f, 0.0f};
        calc::run::base::rowmax_merge_row(row, values, 3);
    }
    {
        calc::run::base::LocalWorkArray work(400000);
        calc::sections::RunProfileTable profiles;
        calc::kernel::Pass pass(calc::kernel::kernel_state(), work.array());
        fuzzsupport::run_with_stop_as_return([&] {
            calc::run::model::open_kernel_files(pass, input, profiles);
            calc::run::model::stb05(pass);
        });
        calc::run::model::close_kernel_files();
    }
    calc::run::base::rowmax_release();
    calc::kernel::reset_kernel_state();
    return 0;
}
