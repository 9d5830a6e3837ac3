// Stand-in of the analysis drivers until they are built: each pass sets up its files, builds
// its model from the kernel input and ends without solving.
#include "calc/analysis/entry.h"

#include "calc/run/analysis_setup.h"

namespace calc::analysis {

void run_linear_analysis(std::int32_t last) {
    run::prepare_analysis_pass(last, false);
    run::finish_analysis_pass();
}

void run_iterative_analysis(std::int32_t last) {
    run::prepare_analysis_pass(last, true);
    run::finish_analysis_pass();
}

}  // namespace calc::analysis
