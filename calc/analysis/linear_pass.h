#pragma once
// The first-order pass: every load case of the model solved on its own, its member results,
// records and result files; the linear solution of a combination for the iterative pass; and
// the load picture of the status window.

#include <cstdint>

#include "calc/kernel/entry.h"

namespace calc::analysis {

// Space for the factor table, the two skyline matrices and neq further reals is missing:
// "#NO" 1001 with the needed index and iwend, then the fatal 9999.
inline constexpr std::int32_t kPassSpaceMessage = 1001;
inline constexpr std::int32_t kPassSpaceStop = 9999;
// Mode -20 refuses reinforced-concrete members with a design option and bedded members.
inline constexpr std::int32_t kConcreteDesignInMode20 = 2150;
inline constexpr std::int32_t kFoundationInMode20 = 2151;
// Warning: a name of chapter LFBZ whose number lies behind the last load case that carries
// loads, or behind the last combination (number, that last number).
inline constexpr std::int32_t kNameBehindLastCase = -1002;

// Names of chapter LFBZ into the slots of LFBZ. The first-order pass reads the load-case names
// only (the first record numbered 0 or less ends); the iterative pass reads on behind that
// separator into the combination slots of LKBZ, up to the closing -999. Every named load case
// has its slot; one behind the last case with loads is stored with the warning -1002. A
// combination name behind the last combination has no slot and is passed over with -1002.
enum class NameTables { load_cases, with_combinations };
void read_load_case_names(kernel::Pass& pass, NameTables tables);

// Places FAKT and SKYM behind ifree and checks the space of the pass.
void place_factor_table_and_matrices(kernel::Pass& pass);

// Mode -20: stops with 2150 or 2151 at the first member that the iterative pass refuses.
void check_members_for_mode_20(kernel::Pass& pass);

void run_load_cases(kernel::Pass& pass);
void init_result_extremes(kernel::Pass& pass);
void stbli1(kernel::Pass& pass);

// The loads of load case lc (> 0) or of the current combination (0) as status-window symbols:
// member loads on their elements, node loads and support displacements at their nodes.
void draw_load_picture(kernel::Pass& pass, std::int32_t lc);

}  // namespace calc::analysis
