#pragma once
// Small operations of the members shared by the drivers: the norm of a vector for the
// convergence test, the member buckling check that switches members off in the second-order
// iteration, and the two haunch values of a member point.

#include <array>
#include <cstdint>
#include <span>

#include "calc/kernel/entry.h"
#include "calc/sections/entry.h"

namespace calc::analysis {

// Mode 2: the square root of the sum of squares; any other mode: the largest magnitude.
// 0 for an empty vector.
double vector_norm(std::span<const double> v, std::int32_t mode);

// Buckling check of one element for the next assembly (the words indn 13 and 14).
struct BucklingCheckInput {
    std::int32_t iteration = 1;
    std::int32_t option = 0;             // indn word 9: > 0 the member may be switched off
    float admissible_share = 0.0f;       // indn word 10, percent of the Euler load
    float switched_off_force = 0.0f;     // indn word 14 of the last check
    double previous_normal_force = 0.0;  // N at end b (INDZ word 4)
    double initial_length = 0.0;
    double ei = 0.0;
    double buckling_length = 0.0;  // from the row-maximum table; 0 or less: L0
};
struct BucklingState {
    float euler_load = 0.0f;   // indn word 13
    float compression = 0.0f;  // indn word 14; > 0: switched off
};
BucklingState member_buckling_state(const BucklingCheckInput& in);

// Runs the check over every element of every member (kmode 1, 20 and 21 only), reading the
// buckling length from column 2 of the member's row of the row-maximum table.
void member_buckling_check(kernel::Pass& pass);

// The two haunch values at a point (calc/sections/haunched_members.h).
using sections::haunch_values_at_point;
using sections::HaunchPointValues;

}  // namespace calc::analysis
