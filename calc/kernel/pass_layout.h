#pragma once
// The layout of one analysis pass in the work array: its counts and the positions of its
// arrays, laid out once by the pass set-up (stbvor) and read by every step of the pass; and the
// views of the pass's global vectors that the assembly, the solver and the result steps share.
//
// Positions hold the 1-based index of an array's first element in the view of its element type
// (reals in the real view, integers and texts in the integer view); element i of an array is
// element (index + i - 1) of that view. 0 means "not placed". Where the model build knows an
// array under another name, the comment gives it with the block word of the listing (GPB
// GlobalParameterBlock, AIB ArrayIndexBlock).

#include <cstdint>
#include <span>

#include "calc/kernel/member_record.h"
#include "calc/run/base/entry.h"

namespace calc::kernel {

// Positions of the arrays of the pass (view in brackets).
struct PassArrays {
    // Texts and per-member lists of the model build.
    std::int32_t iprona = 0;  // [integer] 32 words: the first 32 characters of the profile path
    std::int32_t LFBZ = 0;    // [integer] 32 per load-case number: load-case names (LFNAM, AIB 56)
    std::int32_t LKBZ = 0;    // [integer] 32 per combination number: combination names (LKNAM, AIB 57)
    std::int32_t KNNR = 0;    // [integer] node numbers in KOOR order (GPB 40)
    std::int32_t IVOUT = 0;   // [integer] nstab (AIB 41)
    std::int32_t NELS = 0;    // [integer] nstab: element records of a divided member (NSEG, AIB 49)
    std::int32_t IBETT = 0;   // [integer] nstab (AIB 43)
    std::int32_t IEL1 = 0;    // [integer] nstab: first element record of a divided member (ISEG, AIB 45)
    std::int32_t IVOU = 0;    // [integer] nstab: > 0 for a member with haunch data (IVNR, AIB 48)
    std::int32_t STNR = 0;    // [integer] 2 nstab: external member numbers, then their order (ISTNR, AIB 61)
    std::int32_t inkno = 0;   // [integer] nkn: external node number of every equation node (AIB 62)
    std::int32_t list_a = 0;  // [integer] nel (AIB 52)
    std::int32_t list_b = 0;  // [integer] nel (AIB 54)

    // Member records: the working slot (record 0), then records 1..nel.
    std::int32_t member_slot = 0;     // [real] the working slot (ind0, AIB 1)
    std::int32_t INDA = 0;            // [integer] the first 4-byte word of the slot (AIB 60)
    std::int32_t member_records = 0;  // [real] record 1 (AIB 75)
    std::int32_t inzufr = 0;          // [real] nel (AIB 53)
    std::int32_t element_pairs = 0;   // [real] 2 nel (AIB 55)
    std::int32_t VWERT = 0;           // [real] 2 x 12 per haunched member (AIB 46)

    // Global vectors and matrices.
    std::int32_t STE1 = 0;  // [real] 6 x 6 stiffness of the current member (GPB 22)
    std::int32_t IGEO = 0;  // [real] 6 x 6 geometric stiffness of the current member (GPB 33)
    std::int32_t MAXA = 0;  // [integer] neq + 1: diagonal addresses of the skyline (GPB 21)
    std::int32_t MHT = 0;   // [integer] neq: column heights of the skyline; shares its storage with DREH (GPB 20)
    std::int32_t DREH = 0;  // [real] 6 x 6 transformation of the current member (GPB 23)
    std::int32_t rese = 0;  // [real] 2 neq: load vector, then first-order reactions (GPB 24)
    std::int32_t FEST = 0;  // [real] neq: support code (< -0.1 fixed, > 0 spring, 0 free) (GPB 25)
    std::int32_t res0 = 0;  // [real] neq: total displacements of an iteration (GPB 26)
    std::int32_t RES2 = 0;  // [real] neq (nel used): member-force change per element (GPB 34)
    std::int32_t DVEK = 0;  // [real] neq: out-of-balance vector of the convergence test (GPB 27)
    std::int32_t LAST = 0;  // [real] neq: loads before, displacements after the solution (GPB 28)
    std::int32_t STUV = 0;  // [real] neq: prescribed support displacements (GPB 29)
    std::int32_t KOOR = 0;  // [real] 3 nkn: x, z and the support-axis angle per node (GPB 30)

    // Load rows of the model build (GPB 31) and their data (17 words a row).
    std::int32_t row_table = 0;  // [integer] element index of every load row
    std::int32_t row_data = 0;   // [integer] 17 words per load row
    std::int32_t RFA = 0;        // [real] the first free index after the set-up (GPB 32, 36)

    // Placed by the kernel behind RFA.
    std::int32_t FAKT = 0;  // [real] factor of every load-case number; directly before SKYM
    std::int32_t SKYM = 0;  // [real] 2 nwk: stiffness matrix, then the geometric matrix

    // Load records of the model build (starts in the load-record store).
    std::int32_t member_loads = 0;
    std::int32_t node_loads = 0;
    std::int32_t support_displacements = 0;
};

// The counts and positions of a pass. The kernel state (kernel_state.h) holds the layout of its
// pass; the steps of the pass read it there or take it as an argument.
struct PassLayout {
    std::int32_t nstab = 0;  // members (IAST, GPB 16)
    std::int32_t nknot = 0;  // distinct member end nodes, in order of first appearance (IAKN, GPB 17)
    std::int32_t nel = 0;    // elements: members plus the extra parts of divided members (AIB 64)
    std::int32_t nkn = 0;    // equation nodes: nknot plus the inner nodes of divided members (AIB 63)
    std::int32_t ndfk = 3;   // degrees of freedom per node (u, phi, w) (GPB 2)
    std::int32_t ndfs = 6;   // degrees of freedom per member (GPB 1)
    std::int32_t neq = 0;    // equations, ndfk * nkn (GPB 3)
    std::int32_t nwk = 0;    // stored values of one skyline matrix

    // Work array.
    std::int32_t iwend = 0;   // last usable index of the work array in this pass (KSPMAX, GPB 18)
    float iwend_real = 0.0f;  // the same as a 4-byte real, for the array placement
    std::int32_t ifree = 0;   // next free index

    PassArrays arrays;
};

// The global vectors of a pass as views of its work array; built once the kernel has placed
// SKYM (pass_vectors, Pass::vectors) and handed to the steps of every load case.
struct PassVectors {
    std::span<double> skym;              // 2 nwk: the stiffness matrix, then the geometric matrix
    std::span<const std::int32_t> maxa;  // neq + 1
    std::span<double> last;              // neq
    std::span<double> rese;              // 2 neq
    std::span<double> res0;              // neq
    std::span<double> res2;              // nel (at least 1)
    std::span<const double> fest;        // neq
    std::span<const double> stuv;        // neq
};
PassVectors pass_vectors(run::base::WorkArray& wa, const PassLayout& layout);

}  // namespace calc::kernel
