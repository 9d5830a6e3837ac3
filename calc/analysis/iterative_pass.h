#pragma once
// The iterative pass: the model built as the first-order pass builds it, the buckling analysis
// of every imperfection set, then every combination of chapter LKOM solved in first order and
// iterated (second order, tension exclusion, design steps by kernel mode), its results written
// to the combination extracts, its picture and its block of <id>lkex.xtr.

#include <cstdint>

namespace calc::analysis {

// The steps of run_iterative_analysis.
void set_up_iterative_pass(std::int32_t last);
void run_combinations();
void finish_iterative_pass();

}  // namespace calc::analysis
