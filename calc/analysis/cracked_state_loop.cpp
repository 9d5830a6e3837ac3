// The cracked-state pass of kernel mode 22: every member with the cracked-state flag gets the
// effective moment of inertia of its cracked sections, oscillating members are damped, and once
// every member has settled the combination is finished in plain second order.
#include <algorithm>
#include <cmath>
#include <span>

#include "calc/analysis/cracked_member_step.h"
#include "calc/analysis/design_messages.h"
#include "calc/analysis/design_steps.h"
#include "calc/analysis/member_bookkeeping.h"
#include "calc/analysis/member_element.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"
#include "calc/run/model/entry.h"

namespace calc::analysis {

using namespace calc::kernel;
using namespace calc::run::base;
using namespace calc::run::model;

namespace {

// The third tolerance of ALLG scaled to the percent bound of a member's change.
constexpr double kToleranceScale = 0.2;
// An oscillating member takes this share of the new and the rest of the previous value.
constexpr double kNewShare = 0.3;
constexpr double kPreviousShare = 0.7;
constexpr double kPercent = 100.0;
// igel after a member without a positive moment of inertia: ends the cracked-state iteration.
constexpr std::int32_t kEndCrackedState = 20;
// Position of the section values of an undivided member, whose section is constant.
constexpr double kUndividedPosition = 0.05;
// Two history words (the last two changes) per cracked record.
constexpr std::int32_t kHistoryWords = 2;

struct PassCounts {
    std::int32_t settled = 0;
    std::int32_t cracked = 0;
    double maxchange = 0.0;
    double tolerance = 0.0;
};

// The sums over the parts of one member.
struct MemberSums {
    double current = 0.0, reference = 0.0, fresh = 0.0;
};

// The history words H1, H2 of cracked record c (1, 2, ...) behind ifree.
std::span<double> history(Pass& pass, std::int32_t c) {
    const std::int32_t first = checked_free_space(pass, kHistoryWords * c) + kHistoryWords * (c - 1);
    return pass.wa.reals(first, kHistoryWords);
}

void keep_change(std::span<double> h, double c, std::int32_t passes) {
    if (passes == 0) h[0] = c;
    if (passes == 1) h[1] = c;
}

void damp_oscillation(MemberRecord& r, std::span<double> h, double c, double previous, std::int32_t passes) {
    if (passes < 1) return;
    if (passes >= 2) {
        h[0] = h[1];
        h[1] = c;
    }
    if ((h[0] > 0.0 && h[1] < 0.0) || (h[0] < 0.0 && h[1] > 0.0))
        word(r.IND4, ind4_word::inertia) = kNewShare * word(r.IND4, ind4_word::inertia) + kPreviousShare * previous;
}

// Steps 2.3 to 2.7 on cracked record r (part iz of p, 0 for an undivided member).
void cracked_record(Pass& pass, PassCounts& n, MemberSums& sums, const MemberRecord& r, std::int32_t member,
                    std::int32_t iz, std::int32_t p) {
    KernelState& ks = pass.ks;
    const bool last = iz == 0 || iz == p;
    const double current = word(r.IND4, ind4_word::inertia), reference = word(r.IND4, ind4_word::uncracked_inertia);
    const std::int32_t c_index = ++n.cracked;
    sums.current += current;
    sums.reference += reference;
    if (iz == p && iz > 0) sums.current /= p, sums.reference /= p;
    rc_member_step(pass, member, iz);
    MemberRecord& slot = pass.working_slot();
    const double fresh = word(slot.IND4, ind4_word::inertia);
    std::int32_t entry = 0;
    section_values_at_point(pass, entry, member, iz > 0 ? (iz - 0.5) / p : kUndividedPosition);
    word(slot.IND4, ind4_word::inertia) = fresh;
    sums.fresh += fresh;
    if (iz == p && iz > 0) sums.fresh /= p;
    if (!(fresh > 0.0)) {
        word(slot.IND4, ind4_word::inertia) = current;
        ks.igel = kEndCrackedState;
        warn_no_cracked_inertia(rowmax_get_first(member - 1));
        return;
    }
    double change = (current - fresh) / reference * kPercent;
    if (iz == p && iz > 0) change = (sums.current - sums.fresh) / sums.reference * kPercent;
    const std::span<double> h = history(pass, c_index);
    keep_change(h, change, ks.cracked_passes);
    if (last) {
        if (std::abs(change) <= n.tolerance) ++n.settled;
        word(slot.IND5, ind5_word::last_change) = std::abs(change);
        n.maxchange = std::max(n.maxchange, std::abs(change));
        word(slot.IND5, ind5_word::mean_new_inertia) = sums.fresh;
    }
    damp_oscillation(slot, h, change, current, ks.cracked_passes);
}

void member_pass(Pass& pass, PassCounts& n, std::int32_t member) {
    const KernelState& ks = pass.ks;
    const ElementRange range = member_elements(pass, member);
    const bool divided = ks.arrays.IEL1 > 0 && pass.wa.integer(ks.arrays.IEL1 + member - 1) > 0;
    const std::int32_t p = divided ? range.count : 1;
    MemberSums sums;
    for (std::int32_t j = 0; j < range.count; ++j) {
        const std::int32_t k = range.first + j, iz = divided ? j + 1 : 0;
        kernel::fetch_member_record(pass.wa, ks.arrays.member_slot, k);
        MemberRecord& r = pass.working_slot();
        if (word(r.indn, indn_word::design_option) > 0) {
            cracked_record(pass, n, sums, r, member, iz, p);
        } else {
            word(r.IND5, ind5_word::section_inertia) = word(r.IND4, ind4_word::inertia);
            if (iz == 0 || iz == p) ++n.settled;
        }
        MemberRecord& slot = pass.working_slot();
        word(slot.IND4, ind4_word::kept_inertia) = word(slot.IND4, ind4_word::inertia);
        kernel::store_member_record(pass.wa, ks.arrays.member_slot, k);
    }
}

}  // namespace

void stbmk(Pass& pass, double& maxchange, double& tolerance) {
    KernelState& ks = pass.ks;
    PassCounts n;
    n.tolerance = ks.tol3 * kToleranceScale;
    ks.remembered_profile = 0;
    for (std::int32_t m = 1; m <= ks.nstab; ++m) member_pass(pass, n, m);
    if (n.settled == ks.nstab) ++ks.igel;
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
    ++ks.cracked_passes;
    std::ranges::fill(pass.wa.reals(ks.arrays.LAST, ks.neq), 0.0);
    maxchange = n.maxchange;
    tolerance = n.tolerance;
}

}  // namespace calc::analysis
