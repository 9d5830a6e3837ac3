// Stand-in of the analysis drivers until they are built: each pass returns at once.
#include "calc/analysis/entry.h"

namespace calc::analysis {

void run_linear_analysis(std::int32_t) {}
void run_iterative_analysis(std::int32_t) {}

}  // namespace calc::analysis
