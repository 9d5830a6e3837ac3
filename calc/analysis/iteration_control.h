#pragma once
// The iteration of one combination after its first-order solution: repeated assembly and
// solution with the current member forces, the tension exclusion of the foundation, the
// convergence test on the member-force change and the out-of-balance forces, the design step
// of the kernel mode, a final pass and the warnings of an iteration that did not converge.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "calc/kernel/entry.h"

namespace calc::analysis {

// The vectors of the pass that the iteration and the buckling analysis work on, with the
// out-of-balance vector DVEK beside those of the pass layout; res2 holds the nel elements used.
struct IterationVectors {
    std::span<double> skym, last, rese, res0, res2, dvek, stuv;
    std::span<const double> fest;
    std::span<const std::int32_t> maxa;
};
IterationVectors iteration_vectors(kernel::Pass& pass);

// Warnings of the iteration ("#NO" 4I5, 6E13.5; the run goes on).
// Phase 3 reached with fewer than nkonvs converged passes: combination, maxit, iter - 1, the
// norms and tolerances.
inline constexpr std::int32_t kNotConverged = -9960;
// The same in kernel mode 22: combination, maxit, maxit0, the norms and tolerances, s1, s2.
inline constexpr std::int32_t kCrackedNotConverged = -9964;
// The foundation still changes springs after maxit foundation passes: combination, maxit,
// foundation passes, the norms and tolerances.
inline constexpr std::int32_t kFoundationNotSettled = -9961;

// The two norms of the convergence test: the largest member-force change (RES2) and the largest
// out-of-balance force (DVEK) of the last computed pass. They are kept for the whole pass: a
// pass after a design step reports those of the pass before.
struct IterationNorms {
    double member_change = 0.0;
    double out_of_balance = 0.0;
};

// A pass converges when both norms are strictly below their tolerances.
bool pass_converged(float tol1, float tol2, const IterationNorms& norms);

// The bookkeeping of phase 1 after a pass has been tested: the converged passes counted (-1
// after a design step becomes 0), iter raised, phase 2 once nkonv converged passes or the limit
// are reached, phase 3 in kernel mode 22 once the design step's restarts exceed maxit.
void count_phase_one_pass(kernel::KernelState& ks, std::int32_t& nconv, bool converged);

// The design-step code of a pass: 1 none (elastic second order), 2 the steel plastic check,
// 3 the cracked-state step (kmode 22) or the concrete design (kmode 2).
std::int32_t design_step_code(std::int32_t kmode, std::int32_t ktheo);

// The status line of a pass of kmode 20, 21 or 22: "Iteration " and the counters in three
// columns, joined by ",".
std::string iteration_status_line(const kernel::KernelState& ks);

// The warning record: "#NO", the number and the integers in I5, the reals in E13.5.
std::string iteration_warning_line(std::int32_t number, std::initializer_list<std::int32_t> integers,
                                   std::initializer_list<double> reals);

// What the iteration of one combination keeps from pass to pass, and what it keeps for the
// whole iterative pass (the norms).
struct CombinationIteration {
    std::int32_t ncomb = 0;  // the combination's number within the pass
    std::int32_t nconv = 0;
    std::int32_t nbett = 0;
    std::int32_t nchg = 0;
    bool bettdone = false;
    double s1 = 0.0, s2 = 0.0;  // what the cracked-state step returns
    IterationNorms* norms = nullptr;
};

// Runs the iteration of the current combination on the kernel state (its first-order solution
// done, its load vector in rese) until the combination is finished.
void iterate_combination(kernel::Pass& pass, CombinationIteration& it);

}  // namespace calc::analysis
