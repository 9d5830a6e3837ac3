// The one shared record of the frame kernel's scalars: counts, modes, iteration state,
// tolerances, the current load case and result set, and the index variables of the kernel
// arrays in the work array. The kernel set-up fills it at the start of every pass; the
// drivers and the steps they call change it while the pass runs; nothing survives the pass.
//
// Index variables hold the 1-based position of an array's first element in the view of its
// element type (reals in the real view, integers and texts in the integer view); element i of
// an array is element (index + i - 1) of that view. 0 means "not placed".
#pragma once

#include <cstdint>

namespace calc::analysis {

// Kernel modes: the signed calculation mode as read, its absolute value, and the theory code
// of the step being computed (above 10: second-order treatment in the member routines).
inline constexpr std::int32_t kSecondOrderTheory = 10;

// Index variables of the kernel arrays (view in brackets).
struct KernelArrays {
    std::int32_t KOOR = 0;                   // [real] 3 x nknot: x, z and the support-axis angle per node
    std::int32_t FEST = 0;                   // [real] neq: support code (< -0.1 fixed, > 0 spring, 0 free)
    std::int32_t MHT = 0;                    // [integer] neq: column heights of the skyline
    std::int32_t MAXA = 0;                   // [integer] neq + 1: diagonal addresses of the skyline
    std::int32_t FAKT = 0;                   // [real] 101: factor of every load-case number; directly before SKYM
    std::int32_t SKYM = 0;                   // [real] 2 nwk: stiffness matrix, then the geometric matrix
    std::int32_t DREH = 0;                   // [real] 6 x 6 transformation of the current member
    std::int32_t STE1 = 0;                   // [real] 6 x 6 stiffness of the current member
    std::int32_t IGEO = 0;                   // [real] 6 x 6 geometric stiffness of the current member
    std::int32_t rese = 0;                   // [real] 2 neq: load vector, then first-order reactions
    std::int32_t res0 = 0;                   // [real] neq: total displacements of an iteration
    std::int32_t RES2 = 0;                   // [real] neq (nel used): member-force change per element
    std::int32_t DVEK = 0;                   // [real] neq: out-of-balance vector of the convergence test
    std::int32_t LAST = 0;                   // [real] neq: loads before, displacements after the solution
    std::int32_t STUV = 0;                   // [real] neq: prescribed support displacements
    std::int32_t LFBZ = 0;                   // [integer] 32 per load-case number: load-case names (text)
    std::int32_t LKBZ = 0;                   // [integer] 32 per combination number: combination names (text)
    std::int32_t inkno = 0;                  // [integer] nkn: external node number of every equation node
    std::int32_t IEL1 = 0;                   // [integer] nstab: first element record of a divided member
    std::int32_t NELS = 0;                   // [integer] nstab: number of element records of a divided member
    std::int32_t IVOU = 0;                   // [integer] nstab: > 0 for a member with haunch data
    std::int32_t STNR = 0;                   // [integer] 2 nstab: external member numbers, then their order
    std::int32_t member_slot = 0;            // [real] the working slot (record 0) of the member records
    std::int32_t member_loads = 0;           // start of the member-load records (load-record store)
    std::int32_t node_loads = 0;             // start of the node-load records
    std::int32_t support_displacements = 0;  // start of the support-displacement records
};

struct KernelState {
    // Modes.
    std::int32_t kmodein = 0;  // 0, 2, 20, 21, 22, -20, -21 or -22 as read
    std::int32_t kmode = 0;    // |kmodein|, the kernel mode of the pass
    std::int32_t ktheo = 0;    // theory code of the current step

    // Counts.
    std::int32_t nstab = 0;   // members
    std::int32_t nknot = 0;   // distinct member end nodes, in order of first appearance
    std::int32_t nel = 0;     // elements: members plus the extra parts of divided members
    std::int32_t nkn = 0;     // equation nodes: nknot plus the inner nodes of divided members
    std::int32_t ndfk = 3;    // degrees of freedom per node (u, phi, w)
    std::int32_t ndfs = 6;    // degrees of freedom per member
    std::int32_t neq = 0;     // equations, ndfk * nkn
    std::int32_t nwk = 0;     // stored values of one skyline matrix
    std::int32_t islaen = 0;  // length of one member record in 8-byte words

    // Work array.
    std::int32_t iwend = 0;   // last usable index of the work array in this pass
    float iwend_real = 0.0f;  // the same as a 4-byte real, for the array placement
    std::int32_t ifree = 0;   // next free index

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
    std::int32_t iphase = 0;    // 1 iterating, 2 converged or limit reached, 3 final pass
    std::int32_t iter = 0;      // iteration counter from 1
    std::int32_t maxit = 0;     // iteration limit of the combination
    std::int32_t maxit0 = 0;    // iteration limit of the model (0 or less becomes 10)
    std::int32_t nhmax = 0;     // hinge limit of the steel plastic check
    float tol1 = 0.0f;          // member-force change tolerance (0 becomes 0.01)
    float tol2 = 0.0f;          // out-of-balance tolerance (0 becomes 0.01)
    float tol3 = 0.0f;          // tolerance of the cracked-state step (0 becomes 5.0)
    std::int32_t nkonv = 0;     // converged passes that end phase 1
    std::int32_t nkonvs = 2;    // standard number of converged passes
    std::int32_t nkonvr = 1;    // converged passes after a restart of a design step
    std::int32_t jfg = 0;       // first restart counter of the design steps
    std::int32_t igel = 0;      // second restart counter of the design steps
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

    KernelArrays arrays;
};

// The kernel state of the current pass.
KernelState& kernel_state();

// Clears the state for a new pass (every field to its initial value).
void reset_kernel_state();

}  // namespace calc::analysis
