#pragma once
// Entry points of the frame analysis for the run frame.

#include <cstdint>

namespace calc::analysis {

// The first-order analysis pass on the kernel input the conversion has written: model build,
// model tables, every load case, the result records, extracts and pictures. `last` is the last
// real index of the work array. Returns when the pass is done; fatal errors end the run through
// the run status.
void run_linear_analysis(std::int32_t last);

// Its two halves: the model build up to the first load case, then the load cases and the close
// of the pass's record file. Between them the member records hold the built model.
void set_up_linear_pass(std::int32_t last);
void run_linear_load_cases();

// The iterative pass (second order, elastic foundation, plastic steel check and cracked
// concrete members by calculation mode).
void run_iterative_analysis(std::int32_t last);

}  // namespace calc::analysis
