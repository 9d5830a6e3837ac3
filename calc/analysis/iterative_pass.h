#pragma once
// The iterative pass: the model built as the first-order pass builds it, the buckling analysis
// of every imperfection set, then every combination of chapter LKOM solved in first order and
// iterated (second order, tension exclusion, design steps by kernel mode), its results written
// to the combination extracts, its picture and its block of <id>lkex.xtr.

#include <chrono>
#include <cstdint>
#include <string_view>

#include "calc/kernel/entry.h"
#include "calc/run/conversion/convert_model.h"
#include "calc/sections/entry.h"

namespace calc::analysis {

// Adds the wall time since `start`, in microseconds, to the count `name` of the phase trace
// (per buckling set and per combination, where the fixed phases do not reach).
void count_time_since(std::string_view name, std::chrono::steady_clock::time_point start);

// The steps of run_iterative_analysis.
void set_up_iterative_pass(kernel::Pass& pass, std::int32_t last, const run::conversion::KernelInput& kernel_input,
                           sections::RunProfileTable& profiles);
void run_combinations(kernel::Pass& pass);
void finish_iterative_pass(kernel::Pass& pass);

}  // namespace calc::analysis
