// The record of the frame kernel's scalars: the layout of the pass (its counts and
// the positions of its arrays, pass_layout.h), modes, iteration state, tolerances, the current
// load case and result set. The kernel set-up fills it at the start of every pass; the drivers
// and the steps they call change it while the pass runs; nothing survives the pass.
#pragma once

#include <cstdint>

#include "calc/kernel/pass_layout.h"

namespace calc::kernel {

// Kernel modes: the signed calculation mode as read, its absolute value, and the theory code
// of the step being computed (above 10: second-order treatment in the member routines).
inline constexpr std::int32_t kSecondOrderTheory = 10;

struct KernelState : PassLayout {
    // Modes.
    std::int32_t kmodein = 0;  // 0, 2, 20, 21, 22, -20, -21 or -22 as read
    std::int32_t kmode = 0;    // |kmodein|, the kernel mode of the pass
    std::int32_t ktheo = 0;    // theory code of the current step

    // Load cases, combinations and result sets.
    std::int32_t nlf = 0;     // load cases of the linear pass
    std::int32_t lfnr = 0;    // current load case; minus the combination; -999 after the last
    std::int32_t iresnr = 0;  // result set: load case 1..100, or 100 + combination
    std::int32_t kennz = 0;   // record key handed to the displacement/reaction writer
    float kfakt = 0.0f;       // factor of the last combination record read
    std::int32_t nschi = 0;   // imperfection sets
    std::int32_t nfakt = 0;   // entries of FAKT as placed (factor_table_size); 0: the 101 of old
    std::int32_t ibett = 0;   // > 0 when a member lies on an elastic foundation

    // Iteration of the current combination.
    std::int32_t iphase = 0;  // 1 iterating, 2 converged or limit reached, 3 final pass
    std::int32_t iter = 0;    // iteration counter from 1
    std::int32_t maxit = 0;   // iteration limit of the combination
    std::int32_t maxit0 = 0;  // iteration limit of the model (0 or less becomes 10)
    std::int32_t nhmax = 0;   // hinge limit of the steel plastic check
    float tol1 = 0.0f;        // member-force change tolerance (0 becomes 0.01)
    float tol2 = 0.0f;        // out-of-balance tolerance (0 becomes 0.01)
    float tol3 = 0.0f;        // tolerance of the cracked-state step (0 becomes 5.0)
    std::int32_t nkonv = 0;   // converged passes that end phase 1
    std::int32_t nkonvs = 2;  // standard number of converged passes
    std::int32_t nkonvr = 1;  // converged passes after a restart of a design step
    std::int32_t jfg = 0;     // first restart counter of the design steps
    std::int32_t igel = 0;    // second restart counter of the design steps
    // Finished cracked-state passes of the combination: reset with jfg and raised where the
    // cracked-state loop raises jfg, which also counts the foundation passes of bedded members.
    std::int32_t cracked_passes = 0;
    std::int32_t din18800 = 0;  // 1 when the kernel input holds the key "$188"

    // Load records: all of the model, and those with a factor in the current step.
    std::int32_t nldst = 0, nldkn = 0, nldsv = 0;
    std::int32_t nlst = 0, nlkn = 0, nlsv = 0;

    // Profile number read last by the section values at a member point (0: none).
    std::int32_t remembered_profile = 0;

    // Geometric-matrix flag: set by the buckling analysis while it assembles its eigenvalue
    // problem (the member geometric matrices are built only then).
    std::int32_t geometric_matrix = 0;

    // Normal force, moment and bending stiffness kept for the buckling analysis, and its load
    // factor (4-byte reals).
    float nminb = 0.0f, mminb = 0.0f, eiminb = 0.0f, lamb = 0.0f;

    // Members marked as buckled and hinge lines of the last result (read by the result writer).
    std::int32_t nknick = 0;
    std::int32_t nhinge = 0;
};

// The run's storage of the state: the run frame makes each pass (pass.h) over it; the steps of
// a pass take the state from the pass they are given.
KernelState& kernel_state();

// Clears the state for a new pass (every field to its initial value).
void reset_kernel_state();

}  // namespace calc::kernel
