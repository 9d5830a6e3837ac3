/*
 * Runs the iteration of one combination as a loop over four entries. A restart puts the load
 * vector back, a pass assembles and solves with the current member forces, and a reevaluation
 * turns the displacements into member forces and out-of-balance forces. After each reevaluation
 * the foundation's tension exclusion may restart the loop; otherwise the member results are
 * written and either the design step or the phase control picks the next entry. The phases run 1
 * (passes until enough converge), 2 (the design step) and 3 (a final reevaluation and the
 * warning), with ks.iphase shared by all steps.
 */
#include "calc/analysis/iteration_control.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "calc/analysis/assembly.h"
#include "calc/analysis/design_steps.h"
#include "calc/analysis/kept_factors.h"
#include "calc/analysis/member_checks.h"
#include "calc/analysis/member_results.h"
#include "calc/analysis/pass_steps.h"
#include "calc/analysis/result_records.h"
#include "calc/analysis/skyline.h"
#include "calc/analysis/tension_exclusion.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/model/entry.h"
#include "common/entry.h"

namespace calc::analysis {

using namespace calc::kernel;
using namespace calc::run::model;

namespace {

// A support code below this fixes its degree of freedom.
constexpr double kFixed = -0.1;

// The largest magnitude (vector_norm mode 1).
constexpr std::int32_t kLargestMagnitude = 1;

// The value is written into a field of three characters, the width of the counters in the status
// lines.
std::string counter(std::int32_t value) {
    std::string digits(3, ' ');
    run::base::int_to_digits(value, digits, -3);
    return digits;
}

}  // namespace

IterationVectors iteration_vectors(Pass& pass) {
    const KernelState& ks = pass.ks;
    run::base::WorkArray& wa = pass.wa;
    // SKYM spans 2 * nwk words, and solve_pass clears only the part the assembly writes.
    return {wa.reals(ks.arrays.SKYM, 2 * ks.nwk),
            wa.reals(ks.arrays.LAST, ks.neq),
            wa.reals(ks.arrays.rese, ks.neq),
            wa.reals(ks.arrays.res0, ks.neq),
            wa.reals(ks.arrays.RES2, std::max(ks.nel, 1)).first(static_cast<std::size_t>(std::max(ks.nel, 0))),
            wa.reals(ks.arrays.DVEK, ks.neq),
            wa.reals(ks.arrays.STUV, ks.neq),
            wa.reals(ks.arrays.FEST, ks.neq),
            wa.integers(ks.arrays.MAXA, ks.neq + 1)};
}

bool pass_converged(float tol1, float tol2, const IterationNorms& norms) {
    // The float tolerances are widened to double before the strict comparison, so a norm equal to
    // its tolerance does not converge.
    return static_cast<double>(tol1) > norms.member_change && static_cast<double>(tol2) > norms.out_of_balance;
}

void count_phase_one_pass(KernelState& ks, std::int32_t& nconv, bool converged) {
    // A converged pass right after a design step (nconv = -1) only brings the count to 0, so it
    // never counts. With nkonv = 2, for example, three converged passes are needed after a design
    // step.
    if (converged)
        ++nconv;
    else if (nconv == -1)
        nconv = 0;
    ++ks.iter;
    // Phase 1 ends with enough converged passes or with iter reaching maxit; with ktheo 22 the
    // next check can send the pass straight to phase 3.
    if (nconv >= ks.nkonv || ks.iter >= ks.maxit) ks.iphase = 2;
    if (ks.ktheo == 22 && ks.maxit < ks.cracked_passes) ks.iphase = 3;
}

// For example, kmode 21 with ktheo 21 gives 2, and kmode 2 with ktheo 2 gives 3.
std::int32_t design_step_code(std::int32_t kmode, std::int32_t ktheo) { return kmode >= 20 ? ktheo - 19 : ktheo + 1; }

std::string iteration_status_line(const KernelState& ks) {
    std::string line = "Iteration ";
    // Kernel mode 21 shows igel, jfg and iter - 1, mode 22 shows jfg and iter - 1, and every other
    // mode shows iter - 1 only.
    if (ks.kmode == 21) line += counter(ks.igel) + "," + counter(ks.jfg) + ",";
    if (ks.kmode == 22) line += counter(ks.jfg) + ",";
    return line + counter(ks.iter - 1);
}

std::string iteration_warning_line(std::int32_t number, std::initializer_list<std::int32_t> integers,
                                   std::initializer_list<double> reals) {
    std::string line = "#NO" + common::format_i(number, 5);
    for (std::int32_t v : integers) line += common::format_i(v, 5);
    for (double v : reals) line += common::format_e(v, 13, 5);
    return line;
}

namespace {

// Where the loop goes on.
enum class Entry { restart, next_pass, reevaluate, finished };

void write_warning(const std::string& line, std::int32_t number) {
    run::base::write_message_line(line);
    run::base::run_status(number);
}

void restart(Pass& pass) {
    const IterationVectors v = iteration_vectors(pass);
    // A restart drops the accumulated displacements and member-force changes and puts the
    // combination's load vector back as the right-hand side.
    std::ranges::fill(v.res0, 0.0);
    std::ranges::fill(v.res2, 0.0);
    std::ranges::copy(v.rese, v.last.begin());
}

// A solution with the current member forces: LAST becomes the displacements of the pass.
void solve_pass(Pass& pass) {
    const KernelState& ks = pass.ks;
    const IterationVectors v = iteration_vectors(pass);
    kernel::announce_analysis_step(pass, 5);
    if (ks.kmode >= 20) kernel::announce_status_text(pass, iteration_status_line(ks));
    // Only what the assembly writes: the geometric half stays as it is outside the buckling sets.
    std::ranges::fill(assembled_matrices(pass.vectors(), ks), 0.0);
    // Sections are updated and checked before the assembly so that the matrices follow the current
    // member forces.
    update_member_sections(pass);
    member_buckling_check(pass);
    stb20(pass, pass.vectors(), 1);
    std::int32_t error = 0;
    // A first-order pass (kernel mode 2) changes its matrix only where the foundation changed.
    if (ks.ktheo >= kSecondOrderTheory) {
        // Second-order theory factorises and solves anew on every pass. The first-order branch
        // solves with the kept factors and counts a factorisation only when solve returns true.
        sky_solve(v.skym, v.maxa, v.last, ks.neq, 1, error, v.fest);
        run::base::phase_count("factorisations", 1);
    } else if (pass_steps(pass).first_order_factors.solve(v.skym.first(static_cast<std::size_t>(ks.nwk)), v.maxa,
                                                          v.last, ks.neq, error, v.fest)) {
        run::base::phase_count("factorisations", 1);
    }
    run::base::phase_count("combination_passes", 1);
    kernel::announce_analysis_step(pass, -5);
}

// Member forces of the state: LAST added to res0, RES2 filled, LAST the out-of-balance forces.
void reevaluate(Pass& pass) {
    kernel::announce_analysis_step(pass, 6);
    update_member_sections(pass);
    stb40(pass, pass.vectors());
    stb42(pass);
    kernel::announce_analysis_step(pass, -6);
}

// The tension exclusion after a pass; the entry that follows, or none to go on with the control.
std::optional<Entry> foundation_step(Pass& pass, CombinationIteration& it) {
    KernelState& ks = pass.ks;
    // Without a foundation (ibett <= 0) the control goes on as usual.
    if (ks.ibett <= 0) return std::nullopt;
    stzufe(pass, it.nchg);
    kernel::announce_status_text(pass, "Iteration " + counter(it.nbett) + "  (Bettung)");
    ++it.nbett;
    const IterationNorms& n = *it.norms;
    // nchg is the count stzufe returns. While springs change, the combination restarts until
    // nbett, raised just before, reaches maxit; then the warning is written and the control goes
    // on with the unsettled pattern.
    if (it.nchg > 0) {
        if (it.nbett < ks.maxit) return Entry::restart;
        write_warning(iteration_warning_line(kFoundationNotSettled, {it.ncomb, ks.maxit, it.nbett},
                                             {n.member_change * 1000.0, ks.tol1 * 1000.0, n.out_of_balance, ks.tol2}),
                      kFoundationNotSettled);
        return std::nullopt;
    }
    if (!it.bettdone) {
        // One more pass with the spring pattern that has settled; it writes the report lines.
        ks.jfg = 0;
        ks.cracked_passes = 0;
        it.bettdone = true;
        return Entry::restart;
    }
    return std::nullopt;
}

void compute_norms(Pass& pass, IterationNorms& norms) {
    const KernelState& ks = pass.ks;
    const IterationVectors v = iteration_vectors(pass);
    // After the reevaluation LAST holds the out-of-balance forces. Their copy in DVEK is cleared
    // at fixed degrees of freedom, whose support code is below -0.1.
    std::ranges::copy(v.last, v.dvek.begin());
    for (std::size_t i = 0; i < v.dvek.size(); ++i) {
        if (v.fest[i] < kFixed) v.dvek[i] = 0.0;
        // Phase 2: the spring forces of the supports count as applied loads.
        if (ks.iphase == 2) v.dvek[i] += (v.res0[i] - v.stuv[i]) * v.fest[i];
    }
    // Both norms take the largest magnitude of their vector.
    norms.member_change = vector_norm(v.res2, kLargestMagnitude);
    norms.out_of_balance = vector_norm(v.dvek, kLargestMagnitude);
}

void warn_not_converged(const KernelState& ks, const CombinationIteration& it) {
    const IterationNorms& n = *it.norms;
    if (ks.kmode == 22) {
        write_warning(iteration_warning_line(
                          kCrackedNotConverged, {it.ncomb, ks.maxit, ks.maxit0},
                          {n.member_change * 1000.0, ks.tol1 * 1000.0, n.out_of_balance, ks.tol2, it.s1, it.s2}),
                      kCrackedNotConverged);
    } else {
        write_warning(iteration_warning_line(kNotConverged, {it.ncomb, ks.maxit, ks.iter - 1},
                                             {n.member_change * 1000.0, ks.tol1 * 1000.0, n.out_of_balance, ks.tol2}),
                      kNotConverged);
    }
}

// The final pass: the member forces of the state once more, without a new solution.
Entry final_pass(Pass& pass) {
    KernelState& ks = pass.ks;
    ks.iphase = 3;
    // With LAST at zero, the reevaluation that follows computes the member forces of the state
    // without adding a displacement increment.
    std::ranges::fill(iteration_vectors(pass).last, 0.0);
    return Entry::reevaluate;
}

Entry design_step(Pass& pass, CombinationIteration& it, std::int32_t b) {
    KernelState& ks = pass.ks;
    if (b == 1) return final_pass(pass);
    // With jfg above 0, stb46 runs with the design key before the step of code b.
    if (ks.jfg > 0) {
        kernel::announce_analysis_step(pass, 7);
        stb46(pass, pass.vectors(), run::model::analysis_blocks().design_key, 1, 0);
        kernel::announce_analysis_step(pass, -7);
    }
    if (b == 2) {
        std::int32_t status = 0;
        steel_plastic_check(pass, status);
        // Setting nconv to -1 keeps the next converged pass from counting, so convergence is
        // tested afresh after the check changed the members.
        if (ks.jfg > 0) it.nconv = -1;
        return Entry::reevaluate;
    }
    // In kernel mode 2, code 3 ends the combination after the design, without another
    // reevaluation.
    if (ks.kmode == 2) return Entry::finished;
    stbmk(pass, it.s1, it.s2);
    it.nconv = -1;
    return Entry::reevaluate;
}

Entry second_order_control(Pass& pass, CombinationIteration& it, std::int32_t b) {
    KernelState& ks = pass.ks;
    // Right after a design step (nconv = -1) and in phase 3 the norms are not recomputed, so those
    // of the pass before stay.
    if (ks.iphase != 3 && it.nconv >= 0) compute_norms(pass, *it.norms);
    if (ks.iphase == 1) {
        count_phase_one_pass(ks, it.nconv, pass_converged(ks.tol1, ks.tol2, *it.norms));
        return Entry::next_pass;
    }
    if (ks.iphase == 2) return design_step(pass, it, b);
    // In phase 3 the warning is written only when fewer than nkonvs passes converged.
    if (it.nconv < ks.nkonvs) warn_not_converged(ks, it);
    return Entry::finished;
}

}  // namespace

void iterate_combination(Pass& pass, CombinationIteration& it) {
    KernelState& ks = pass.ks;
    Entry entry = Entry::restart;
    std::int32_t b = design_step_code(ks.kmode, ks.ktheo);
    while (entry != Entry::finished) {
        if (entry == Entry::restart) restart(pass);
        // A reevaluate entry skips the solution and keeps the design-step code of the pass before;
        // every other entry recomputes the code and solves.
        if (entry != Entry::reevaluate) {
            b = design_step_code(ks.kmode, ks.ktheo);
            solve_pass(pass);
        }
        reevaluate(pass);
        // The foundation step runs after every reevaluation, before the member results, and can
        // send the loop back to a restart.
        if (const std::optional<Entry> next = foundation_step(pass, it)) {
            entry = *next;
            continue;
        }
        member_results(pass);
        // Up to second-order theory the design step follows each pass directly; above it, the
        // phase control with its convergence test decides.
        entry = ks.ktheo <= kSecondOrderTheory ? design_step(pass, it, b) : second_order_control(pass, it, b);
    }
}

}  // namespace calc::analysis
