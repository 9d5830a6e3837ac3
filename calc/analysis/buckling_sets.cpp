/*
 * Runs one buckling imperfection set on the kernel state. stbeu switches ktheo and kmode to their
 * buckling codes and looks for chapter $Knn. If that chapter names a load case, stbeu solves the
 * reference combination in first order and writes its results. When chapter EUnn is also there, it
 * assembles K and K_G, solves for the requested mode, scales the mode to the imperfection
 * amplitude in LAST, recovers its results without element loads, and writes one chord inclination
 * per element as a record of load case 100 + n. The steps share state only through KernelState,
 * the work array and the iteration vectors, so they must run in this order: each step reads what
 * the previous one left in SKYM, LAST and res0.
 */
#include "calc/analysis/buckling_sets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "calc/analysis/assembly.h"
#include "calc/analysis/entry.h"
#include "calc/analysis/iteration_control.h"
#include "calc/analysis/kept_factors.h"
#include "calc/analysis/linear_pass.h"
#include "calc/analysis/load_case_reader.h"
#include "calc/analysis/member_element.h"
#include "calc/analysis/member_results.h"
#include "calc/analysis/pass_steps.h"
#include "calc/analysis/result_records.h"
#include "calc/analysis/skyline.h"
#include "calc/analysis/subspace_iteration.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/model/entry.h"
#include "common/entry.h"

namespace calc::analysis {

using namespace calc::kernel;
using namespace calc::run::model;

namespace {

// Translations below this leave a mode unscaled.
constexpr double kLeastTranslation = 1.0e-5;
// The creep coefficient of a chapter that gives none.
constexpr float kDefaultCreep = 2.5f;
// The direction code of an initial chord inclination (across the member).
constexpr double kAcrossMember = 1.1;
// lfnr of the reference pass before its combination is read.
constexpr std::int32_t kReferencePass = 99;

}  // namespace

ImperfectionKeys imperfection_keys(std::int32_t n) {
    const std::string digits = common::format_i(n, 2, 2);
    return {"$K" + digits, "EU" + digits};
}

LargestTranslation largest_translation(std::span<const double> mode, std::int32_t nodes) {
    LargestTranslation t;
    for (std::int32_t i = 0; i < nodes; ++i)
        for (std::int32_t c : {0, 2}) {
            const double v = mode[static_cast<std::size_t>(3 * i + c)];
            // The strict comparison keeps the first of equal magnitudes; an all-zero mode leaves
            // magnitude 0 and negative false.
            if (std::abs(v) > t.magnitude) t = {std::abs(v), v < 0.0};
        }
    return t;
}

Amplitude imperfection_amplitude(const AmplitudeInput& in) {
    Amplitude a;
    a.phit = in.phit == 0.0f ? kDefaultCreep : in.phit;
    // Without a governing point the amplitude is the largest translation of the mode itself.
    a.kaus = in.vvmax;
    if (in.nminb == 0.0f) return a;
    a.governed = true;
    // For example, eiminb 1000, lamb 2 and nminb -50 give sqrt(9.87 * 1000 / 2 / 50) = sqrt(98.7)
    // ≈ 9.935, and dividing by 300 gives ev ≈ 0.0331.
    a.ev = static_cast<float>(std::sqrt(9.87f * in.eiminb / in.lamb / std::abs(in.nminb)) / 300.0f);
    a.ed = std::abs(in.mminb / in.nminb);
    // Computed in double, so that lamb near 1 yields infinity here rather than in a float; for
    // example, phit 2.5 and lamb 2 give exp(2) - 1 ≈ 6.389.
    const double creep = std::exp(0.8 * static_cast<double>(a.phit) / (static_cast<double>(in.lamb) - 1.0)) - 1.0;
    const double kaus = (static_cast<double>(a.ev) + a.ed + in.umax) * creep;
    // The amplitude is kept in a 4-byte real, so a value beyond the float range counts as not
    // finite just as infinity does.
    a.finite = std::isfinite(kaus) && std::abs(kaus) <= std::numeric_limits<float>::max();
    a.kaus = a.finite ? static_cast<float>(kaus) : 0.0f;
    return a;
}

ModeScale mode_scale(float kaus, const LargestTranslation& t) {
    if (t.magnitude < kLeastTranslation) return {1.0, true};
    // For example, kaus 0.03 and a largest translation of -0.5 give factor -0.06, which turns that
    // component into +0.03.
    const double factor = kaus / t.magnitude;
    return {t.negative ? -factor : factor, false};
}

namespace {

// Theory code of the buckling analysis: 20, 21 and 1 become 0, 22 becomes 2.
std::int32_t buckling_theory(std::int32_t ktheo) {
    if (ktheo == 20 || ktheo == 21 || ktheo == 1) return 0;
    if (ktheo == 22) return 2;
    return ktheo;
}

void zero(std::span<double> v) { std::ranges::fill(v, 0.0); }

bool find_chapter(const std::string& key) { return run::model::find_analysis_chapter(key); }

// Step 5: the first record of the chapter that names a load case, passing over those that
// start with 0; false when the chapter closes first. Leaves the input on the chapter's start
// again, so that the load-case reader reads the combination whole (it passes over the 0
// records itself).
bool reference_has_load_case(const std::string& key) {
    run::model::KernelRecordReader in(run::model::analysis_kernel_input());
    while (true) {
        std::int32_t i1 = 0, i2 = 0;
        in.read_record(i1, i2);
        run::model::check_kernel_record(in, key);
        run::base::listing() << " stbeu.... " << i1 << ' ' << i2 << '\n';
        if (i1 < 0) return false;
        if (i1 > 0) return find_chapter(key);
    }
}

// Steps 6.1 to 6.5: the first-order solution of the reference combination, its normal forces
// kept for the geometric stiffness and its results written as load case 100 + n.
void reference_pass(Pass& pass, std::int32_t nimp) {
    KernelState& ks = pass.ks;
    const IterationVectors v = iteration_vectors(pass);
    // The reference solution runs under lfnr 99; step 6.5 switches to nimp before the results are
    // announced.
    ks.lfnr = kReferencePass;
    kernel::announce_analysis_step(pass, 18);
    kernel::announce_analysis_step(pass, 3);
    std::int32_t lf = 0, key = 0;
    read_load_cases(pass, lf, key);
    kernel::announce_analysis_step(pass, -3);
    ks.iresnr = kReferencePass;
    kernel::announce_analysis_step(pass, 4);
    draw_load_picture(pass, 0);
    // rese takes a copy of the node loads in LAST, and res0 and res2 start from zero for this
    // solution.
    std::ranges::copy(v.last, v.rese.begin());
    zero(v.res0);
    zero(v.res2);
    std::ranges::copy(v.rese, v.last.begin());
    update_member_sections(pass);
    kernel::announce_analysis_step(pass, -4);
    kernel::announce_analysis_step(pass, 5);
    run::base::listing() << " vor stb20-1\n";
    // Kind 1 assembles K and the load terms in full; the geometric matrix is not active here.
    stb20(pass, pass.vectors(), 1);
    std::int32_t error = 0;
    // Only the first nwk words of SKYM, which hold K, are factorised; the counter grows only when
    // solve reports true.
    if (pass_steps(pass).first_order_factors.solve(v.skym.first(static_cast<std::size_t>(ks.nwk)), v.maxa, v.last,
                                                   ks.neq, error, v.fest))
        run::base::phase_count("buckling_factorisations", 1);
    kernel::announce_analysis_step(pass, -5);
    kernel::announce_analysis_step(pass, 6);
    stb40(pass, pass.vectors());
    stb42(pass);
    eccentricity_scan(pass);
    kernel::announce_analysis_step(pass, -6);
    kernel::announce_analysis_step(pass, 7);
    member_results(pass);
    stb46(pass, pass.vectors(), 0, 0, 0);
    kernel::announce_analysis_step(pass, -7);
    ks.lfnr = nimp;
    kernel::announce_results(pass, 0, 0);
    // Switching the geometric matrix off keeps K_G out of later assemblies until a mode chapter
    // switches it on again.
    ks.geometric_matrix = 0;
}

struct ModeRecord {
    std::int32_t m = 0, second = 0;
    float umax = 0.0f, phit = 0.0f;
};

ModeRecord read_mode_record(const std::string& key) {
    run::model::KernelRecordReader in(run::model::analysis_kernel_input());
    ModeRecord r;
    in.read_record(r.m, r.second, r.umax, r.phit);
    run::model::check_kernel_record(in, key);
    return r;
}

[[noreturn]] void stop_amplitude(std::int32_t n, float lamb) {
    run::base::NumberRecord(kAmplitudeNotFinite).integer(n, 5).exponent(lamb, 13, 5).write();
    run::base::fatal_stop(kAmplitudeNotFinite);
}

// Steps 10 to 13: the buckling factor and mode m of the set, scaled into LAST.
void scaled_mode(Pass& pass, std::int32_t n, ModeRecord& r) {
    KernelState& ks = pass.ks;
    const IterationVectors v = iteration_vectors(pass);
    if (r.phit == 0.0f) r.phit = kDefaultCreep;
    // stb20 requires the matrices it assembles to be cleared, so SKYM is zeroed before K and K_G
    // are assembled.
    zero(v.skym);
    kernel::announce_analysis_step(pass, 18);
    kernel::announce_analysis_step(pass, 5);
    stb20(pass, pass.vectors(), 1);
    // p modes are wanted and q iteration vectors are used; for example, m = 3 with neq = 4 gives q
    // = min(6, 4) = 4.
    const std::int32_t p = r.m, q = std::min(2 * r.m, ks.neq);
    // K occupies the first nwk words of SKYM and K_G the next nwk words.
    const EigenOutcome outcome = solve_eigenproblem(pass, ks.arrays.SKYM, ks.arrays.SKYM + ks.nwk, ks.arrays.MAXA,
                                                    ks.ifree, ks.neq, ks.nwk, p, q);
    run::base::phase_count("subspace_iterations", outcome.iterations);
    if (outcome.factorised) run::base::phase_count("buckling_factorisations", 1);
    run::base::WorkArray& wa = pass.wa;
    // The solver leaves q vectors of neq words from ifree on, followed by their q eigenvalues, so
    // mode m starts at (m - 1) * neq.
    const std::span<const double> eigenvalues = wa.reals(ks.ifree + q * ks.neq, q);
    const std::span<const double> mode = wa.reals(ks.ifree + (r.m - 1) * ks.neq, ks.neq);
    ks.lamb = static_cast<float>(eigenvalues[static_cast<std::size_t>(r.m - 1)]);

    const LargestTranslation t = largest_translation(mode, ks.nkn);
    const Amplitude a = imperfection_amplitude(
        {ks.lamb, r.phit, r.umax, ks.nminb, ks.mminb, ks.eiminb, static_cast<float>(t.magnitude)});
    std::ostream& out = run::base::listing();
    if (a.governed) {
        out << " ******************* knicken ********\n";
        out << " euler,phit,kaus,dmmax,umax " << ks.lamb << ' ' << r.phit << ' ' << ks.eiminb << ' ' << ks.mminb << ' '
            << r.umax << '\n';
        out << " dnmax,ev,ed.... " << ks.nminb << ' ' << a.ev << ' ' << a.ed << '\n';
        if (!a.finite) stop_amplitude(n, ks.lamb);
        out << " kaus,ev.... " << a.kaus << ' ' << a.ev << '\n';
    }
    // From here on eiminb holds the amplitude, not the bending stiffness.
    ks.eiminb = a.kaus;
    out << " kaus,vvmax.... " << a.kaus << ' ' << t.magnitude << '\n';

    const ModeScale s = mode_scale(a.kaus, t);
    // This is only a warning: the run continues, and the mode enters LAST at its own scale.
    if (s.without_translation) {
        run::base::NumberRecord(kModeWithoutTranslation).integer(n, 5).write();
        run::base::run_status(kModeWithoutTranslation);
    }
    for (std::size_t i = 0; i < v.last.size(); ++i) v.last[i] = s.factor * mode[i];
    kernel::announce_analysis_step(pass, -5);
}

// Step 14 and 15: the results of the imperfection shape in LAST, without element loads.
void shape_results(Pass& pass) {
    KernelState& ks = pass.ks;
    const IterationVectors v = iteration_vectors(pass);
    kernel::announce_analysis_step(pass, 6);
    zero(v.res0);
    zero(v.dvek);
    zero(v.stuv);
    for (std::int32_t m = 1; m <= ks.nstab; ++m) {
        const ElementRange range = member_elements(pass, m);
        for (std::int32_t k = range.first; k < range.first + range.count; ++k) {
            kernel::fetch_member_record(pass.wa, ks.arrays.member_slot, k);
            // The load-record count of every element record is set to 0 so that stb40 and stb42
            // see the mode shape alone.
            word(pass.working_slot().INDA, inda_word::load_record_count) = 0;
            kernel::store_member_record(pass.wa, ks.arrays.member_slot, k);
        }
    }
    stb40(pass, pass.vectors());
    stb42(pass);
    kernel::announce_analysis_step(pass, -6);
    member_results(pass);
    kernel::announce_analysis_step(pass, 7);
    stb46(pass, pass.vectors(), -1, 0, 0);
    kernel::announce_results(pass, 0, 0);
}

// The position of the next member-load record of load case nimp from `from` on, or the fatal
// 9910 with the position reached. The model build gives every element one record of each set
// (and one of load case 100) side by side, so the records of one set are not adjacent: only
// those of the set are taken, the others keep their loads.
std::int32_t next_inclination_record(Pass& pass, std::int32_t nimp, std::int32_t from) {
    const KernelState& ks = pass.ks;
    // The search ends after nldst records; if no record of nimp is found from `from` on, the run
    // stops.
    const std::int32_t end = ks.arrays.member_loads + ks.nldst;
    for (std::int32_t position = from; position < end; ++position) {
        kernel::ElementValues v;
        kernel::move_element_record(pass, position, v, 1);
        // The second integer word of a member-load record holds its load case.
        if (v.integers[1] == nimp) return position;
    }
    run::base::NumberRecord(kNoInclinationRecords).integer(end, 5).write();
    run::base::fatal_stop(kNoInclinationRecords);
}

// Step 16 and 17: one inclination per element, in the order of step 14, each into the next
// record of load case nimp.
void write_inclinations(Pass& pass, std::int32_t nimp) {
    const KernelState& ks = pass.ks;
    const std::span<const double> res0 = pass.wa.reals(ks.arrays.res0, ks.neq);
    // Each found record is consumed: the loop's increment moves position past it, so the next
    // element searches from the record after it. For example, records of nimp at positions 3 and 7
    // go to the first and second element.
    std::int32_t position = ks.arrays.member_loads;
    for (std::int32_t m = 1; m <= ks.nstab; ++m) {
        const ElementRange range = member_elements(pass, m);
        for (std::int32_t k = range.first; k < range.first + range.count; ++k, ++position) {
            position = next_inclination_record(pass, nimp, position);
            kernel::fetch_member_record(pass.wa, ks.arrays.member_slot, k);
            const MemberRecord& r = pass.working_slot();
            const double length = word(r.IND3, ind3_word::chord_length);
            const std::int32_t member = pass.external_member(m);
            const auto [wa, wb] = transverse_end_displacements(pass, res0, r, member);
            // For example, wa 0.02, wb 0.01 and length 5 give psi = 0.002.
            const double psi = chord_inclination(wa, wb, length);
            run::base::listing() << " STAB:---------> " << m << ' ' << k << ' ' << position << "  lf: " << nimp << ' '
                                 << run::base::listing_real(psi) << '\n'
                                 << " W0,W1,RL,A(1)-> " << run::base::listing_real(wa) << ' '
                                 << run::base::listing_real(wb) << ' ' << run::base::listing_real(length) << ' '
                                 << run::base::listing_real(psi) << '\n';
            kernel::ElementValues record;
            record.integers = {k, nimp, kInclinationLoadType};
            record.real1 = 1.0;
            record.group1 = {psi, 0.0, 0.0, 0.0};
            record.real2 = kAcrossMember;
            // With 1 this call fills its argument, as next_inclination_record uses it; with -1 the
            // record built here goes the other way, into the found position.
            kernel::move_element_record(pass, position, record, -1);
        }
    }
}

// Steps 7 to 18 for a set whose EU chapter is there.
void mode_and_inclinations(Pass& pass, std::int32_t n, std::int32_t nimp, const std::string& key) {
    KernelState& ks = pass.ks;
    // With the geometric matrix active, stb20 assembles K_G behind K, which the eigenvalue
    // solution needs.
    ks.geometric_matrix = 1;
    ks.lfnr = nimp;
    ks.iresnr = nimp;
    ModeRecord r = read_mode_record(key);
    ks.iter = 1;
    ks.iphase = 1;
    run::base::listing() << " ITER,IEIG,UMAX,PHIT---> " << r.m << ' ' << r.second << ' ' << r.umax << ' ' << r.phit
                         << '\n';
    const IterationVectors v = iteration_vectors(pass);
    if (r.m <= 0 || r.m > ks.neq) {
        run::base::NumberRecord(kModeOutOfRange).integer(n, 5).integer(r.m, 5).write();
        run::base::run_status(kModeOutOfRange);
        // With a zero LAST, the shape results and the inclination records of the set are still
        // produced.
        zero(v.last);
    } else {
        scaled_mode(pass, n, r);
    }
    shape_results(pass);
    write_inclinations(pass, nimp);
    // Step 7, which shape_results opens, closes only after the inclinations are written.
    kernel::announce_analysis_step(pass, -7);
}

}  // namespace

void stbeu(Pass& pass, std::int32_t n) {
    KernelState& ks = pass.ks;
    const std::int32_t kept_theory = ks.ktheo, kept_mode = ks.kmode;
    // For example, ktheo 21 becomes 0 and 22 becomes 2; kmode follows ktheo for the whole set.
    ks.ktheo = buckling_theory(ks.ktheo);
    ks.kmode = ks.ktheo;
    zero(iteration_vectors(pass).skym);
    ks.iter = 1;
    ks.iphase = 1;
    // For example, set 3 writes its inclinations as load case 103.
    const std::int32_t nimp = imperfection_load_case(n);
    const ImperfectionKeys keys = imperfection_keys(n);
    run::base::listing() << " --->" << keys.reference << "<----->" << keys.mode << "<-- " << n << '\n';

    // Without $Knn nothing of the set runs, even when EUnn exists; a $Knn that names no load case
    // skips only the reference pass.
    if (find_chapter(keys.reference)) {
        if (reference_has_load_case(keys.reference)) reference_pass(pass, nimp);
        if (find_chapter(keys.mode)) mode_and_inclinations(pass, n, nimp, keys.mode);
    }
    ks.ktheo = kept_theory;
    ks.kmode = kept_mode;
    // Every path leaves the geometric matrix off, so later passes assemble K alone.
    ks.geometric_matrix = 0;
}

}  // namespace calc::analysis
