// The conversion of a calculation input <id>.EIN into the kernel input, with the profile table
// of the test fixtures. The analysis kind of the pass follows from the input's length.

#include <cstdint>
#include <cstdlib>

#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/conversion/convert_model.h"
#include "tests/fuzz/fuzz_calc.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("RAZIZIV", PLANEFRAME_FIXTURES_DIR "/radede", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::InScratchFolder in_scratch;
    fuzzsupport::write_file("FUZZ.EIN", data, size);
    {
        calc::run::base::LocalWorkArray work(200000);
        fuzzsupport::run_with_stop_as_return([&] {
            std::int32_t count = 0;
            std::int32_t success = 0;
            calc::run::conversion::KernelInput kernel_input;
            calc::sections::RunProfileTable profiles;
            calc::run::conversion::convert_model(work.array(), 0,
                                                 static_cast<calc::run::conversion::AnalysisKind>(size % 3), count,
                                                 success, kernel_input, profiles);
        });
    }
    calc::run::base::rowmax_release();
    calc::kernel::reset_kernel_state();
    return 0;
}
