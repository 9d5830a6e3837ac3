#pragma once
// The door of calc/analysis: the frame analysis of a pass on the kernel's data: the first-order
// pass (model build, assembly, skyline solution, member results of every load case) and the
// iterative pass (second order, buckling sets by subspace iteration, foundations, plastic steel
// and cracked concrete members), their entry points for the run frame below, and the assembly,
// element and result steps that the result writers and the tests reach. The other rooms include
// this header, not the ones it names.

#include <cstdint>

#include "calc/analysis/assembly.h"            // the global matrices K and K_G in skyline storage
#include "calc/analysis/iterative_pass.h"      // the iterative pass
#include "calc/analysis/lkex_file.h"           // the text extract <id>lkex.xtr of the iterative pass
#include "calc/analysis/member_element.h"      // the element routines on a member record
#include "calc/analysis/member_stiffness.h"    // element matrices of a straight plane beam-column
#include "calc/analysis/result_records.h"      // the last kernel step of a result before the files
#include "calc/analysis/skyline.h"             // the skyline solver with its messages
#include "calc/analysis/subspace_iteration.h"  // the lowest eigenpairs by subspace iteration
#include "calc/kernel/entry.h"
#include "calc/run/conversion/convert_model.h"
#include "calc/sections/entry.h"

namespace calc::analysis {

// The first-order analysis pass on the kernel input the conversion has made: model build,
// model tables, every load case, the result records, extracts and pictures. `last` is the last
// real index of the work array. Returns when the pass is done; fatal errors end the run through
// the run status.
//
// Nothing of the linear pass reads the kernel input behind the set-up: a pass that the
// iterative analysis does not follow releases it there, before the load cases take their memory.
enum class KernelInputUse { kept, released_after_set_up };
void run_linear_analysis(kernel::Pass& pass, std::int32_t last, run::conversion::KernelInput& kernel_input,
                         sections::RunProfileTable& profiles, KernelInputUse use);

// Its two halves: the model build up to the first load case, then the load cases and the close
// of the pass's record file. Between them the member records hold the built model.
void set_up_linear_pass(kernel::Pass& pass, std::int32_t last, const run::conversion::KernelInput& kernel_input,
                        sections::RunProfileTable& profiles);
void run_linear_load_cases(kernel::Pass& pass);

// The steps both passes share after the kernel files are open: the model build with its tables,
// and the skyline addresses with the factor table and the matrices placed and checked.
void build_pass_model(kernel::Pass& pass);
void address_pass_matrices(kernel::Pass& pass);

// The iterative pass (second order, elastic foundation, plastic steel check and cracked
// concrete members by calculation mode).
void run_iterative_analysis(kernel::Pass& pass, std::int32_t last, const run::conversion::KernelInput& kernel_input,
                            sections::RunProfileTable& profiles);

// What a pass hands on when a part of its results is complete (the model tables of the listing,
// the result blocks and picture of a load case) goes to the run's observer: announce_model_tables
// and announce_results of calc/run/base/progress.h. A pass with no run observed writes neither.

}  // namespace calc::analysis
