#pragma once
// Entry points of the frame analysis for the run frame.

#include <cstdint>

#include "calc/kernel/pass.h"
#include "calc/run/conversion/kernel_input_records.h"
#include "calc/sections/profile_table.h"

namespace calc::analysis {

// The first-order analysis pass on the kernel input the conversion has made: model build,
// model tables, every load case, the result records, extracts and pictures. `last` is the last
// real index of the work array. Returns when the pass is done; fatal errors end the run through
// the run status.
//
// Nothing of the linear pass reads the kernel input behind the set-up: a pass that the
// iterative analysis does not follow releases it there, before the load cases take their memory.
enum class KernelInputUse { kept, released_after_set_up };
void run_linear_analysis(Pass& pass, std::int32_t last, run::KernelInput& kernel_input,
                         sections::RunProfileTable& profiles, KernelInputUse use);

// Its two halves: the model build up to the first load case, then the load cases and the close
// of the pass's record file. Between them the member records hold the built model.
void set_up_linear_pass(Pass& pass, std::int32_t last, const run::KernelInput& kernel_input,
                        sections::RunProfileTable& profiles);
void run_linear_load_cases(Pass& pass);

// The steps both passes share after the kernel files are open: the model build with its tables,
// and the skyline addresses with the factor table and the matrices placed and checked.
void build_pass_model(Pass& pass);
void address_pass_matrices(Pass& pass);

// The iterative pass (second order, elastic foundation, plastic steel check and cracked
// concrete members by calculation mode).
void run_iterative_analysis(Pass& pass, std::int32_t last, const run::KernelInput& kernel_input,
                            sections::RunProfileTable& profiles);

// What a pass hands on when a part of its results is complete (the model tables of the listing,
// the result blocks and picture of a load case) goes to the run's observer: announce_model_tables
// and announce_results of calc/run/base/progress.h. A pass with no run observed writes neither.

}  // namespace calc::analysis
