/*
 * Sets the kernel state for two design modes without designing anything: the steel check clears
 * LAST and moves to phase 3, while the cracked-state pass copies every record's current moment of
 * inertia into its section and kept words, then restarts the combination.
 */
#include "calc/analysis/design_steps.h"

#include <algorithm>

#include "calc/analysis/assembly.h"
#include "calc/analysis/member_element.h"
#include "calc/run/base/kernel_state.h"
#include "calc/run/base/member_record.h"
#include "calc/run/base/work_array.h"
#include "calc/run/base/work_records.h"

namespace calc::analysis {

namespace {

// Zeroes the neq reals of LAST; both steps end with this.
void clear_last(const KernelState& ks) { std::ranges::fill(run::work_array().reals(ks.arrays.LAST, ks.neq), 0.0); }

}  // namespace

void steel_plastic_check(std::int32_t& status) {
    KernelState& ks = kernel_state();
    status = 0;
    ks.ktheo = ks.kmode - 1;
    ks.iphase = 3;
    clear_last(ks);
}

void stbmk(double& maxchange, double& tolerance) {
    KernelState& ks = kernel_state();
    // Nothing is changed here, so maxchange stays 0 and only tolerance carries the bound tol3 ×
    // 0.2.
    tolerance = ks.tol3 * 0.2;
    maxchange = 0.0;
    ks.remembered_profile = 0;
    std::int32_t settled = 0;
    for (std::int32_t m = 1; m <= ks.nstab; ++m) {
        const ElementRange range = member_elements(ks, m);
        for (std::int32_t k = range.first; k < range.first + range.count; ++k) {
            run::fetch_member_record(ks.arrays.member_slot, k);
            MemberRecord& r = working_slot();
            word(r.IND5, ind5_word::section_inertia) = word(r.IND4, ind4_word::inertia);
            word(r.IND4, ind4_word::kept_inertia) = word(r.IND4, ind4_word::inertia);
            run::store_member_record(ks.arrays.member_slot, k);
        }
        // Each member counts as settled, so settled reaches nstab and igel rises.
        ++settled;
    }
    if (settled == ks.nstab) ++ks.igel;
    if (ks.nkonvr > ks.igel) {
        ks.nkonv = ks.nkonvr;
    } else {
        ks.nkonv = ks.nkonvs;
        ks.ktheo = ks.kmode - 2;
    }
    ks.maxit = ks.maxit0;
    ks.iter = 1;
    ks.iphase = 1;
    ++ks.jfg;
    clear_last(ks);
}

void stbem() {}

}  // namespace calc::analysis
