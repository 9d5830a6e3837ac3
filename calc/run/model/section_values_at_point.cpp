/*
 * Computes the section values of a member at a relative position xsi along it. A member with a
 * haunch entry (IVNR > 0) gets its section interpolated between the start and end rows of its
 * VWERT blocks, unless it is steel with shape class 0. A steel member otherwise gets its start
 * profile read from the profile table. That read is skipped when remembered_profile in the kernel
 * state already holds the same profile; calls at xsi 0 and update_member_sections reset it.
 * haunch_values_at_point takes its two values from the same rows.
 */
#include "calc/run/model/section_values_at_point.h"
#include "calc/kernel/entry.h"

#include <algorithm>

#include "calc/run/base/entry.h"
#include "calc/run/model/analysis_setup.h"
#include "calc/run/model/haunched_segments.h"
#include "calc/run/model/model_build.h"
#include "calc/sections/entry.h"

namespace calc::run::model {

using namespace calc::kernel;

using sections::HaunchPointValues;

namespace {

// The shape code handed to the section routines: the class for steel, negated for every other
// material (their rectangles, T-beams and circles).
std::int32_t signed_shape(std::int32_t shape, std::int32_t material) {
    // Example: shape class 3 of a concrete member is handed on as -3; steel keeps 3.
    return material == material_code::steel ? shape : -shape;
}

// Material code of member record k as stored, without touching the working slot.
std::int32_t stored_material(kernel::Pass& pass, std::int32_t k) {
    // record is the member record's index in reals, counted from the member slot.
    const std::int32_t record = pass.ks.arrays.member_slot + k * islaen;
    // Real element r covers integer elements 2r - 1 and 2r.
    return pass.wa.integer(2 * record - 1 + offset_indn + indn_word::material - 1);
}

}  // namespace

HaunchRows haunch_rows(kernel::Pass& pass, std::int32_t h) {
    run::base::WorkArray& wa = pass.wa;
    // Entry h owns two blocks of kVwertBlock reals: block 2h - 2 is the start row and block 2h - 1
    // the end row. So h = 1 uses blocks 0 and 1, and h = 2 uses blocks 2 and 3.
    const std::int32_t start = pass.ks.arrays.VWERT + kVwertBlock * (2 * h - 2);
    HaunchRows rows;
    for (std::size_t j = 0; j < rows.start.size(); ++j) {
        rows.start[j] = wa.real(start + static_cast<std::int32_t>(j));
        rows.end[j] = wa.real(start + kVwertBlock + static_cast<std::int32_t>(j));
    }
    // The shape class is kept as a real in the last word of the start block.
    rows.shape = static_cast<std::int32_t>(wa.real(start + kVwertBlock - 1));
    return rows;
}

void section_values_at_point(kernel::Pass& pass, std::int32_t& entry, std::int32_t member, double xsi) {
    section_values_at_point(pass, pass.working_slot(), entry, member, xsi);
}

void section_values_at_point(kernel::Pass& pass, MemberRecord& r, std::int32_t& entry, std::int32_t member,
                             double xsi) {
    KernelState& ks = pass.ks;
    // A call at the member start forgets the profile read last.
    if (xsi == 0.0) ks.remembered_profile = 0;
    const std::int32_t material = word(r.indn, indn_word::material);
    const std::int32_t h = pass.IVNR(member);
    // Non-haunched members report entry 0 to the caller.
    entry = 0;
    if (h > 0) {
        entry = h;
        const HaunchRows rows = haunch_rows(pass, h);
        // A haunched steel member with shape class 0 falls through to the profile path below.
        if (rows.shape != 0 || material != material_code::steel) {
            fill_segment_section(r, rows.start, rows.end, signed_shape(rows.shape, material), xsi,
                                 current_haunch_context(pass));
            return;
        }
    }
    const std::int32_t profile = word(r.INDA, inda_word::start_profile);
    if (profile != 0 && material == material_code::steel && profile != ks.remembered_profile) {
        // Read by number: checks that the member's profile is still in the table.
        sections::read_profile_values(pass_profile_table(), '+', "", -1, profile, pass.ISTNR(member));
    }
    // The profile is remembered even when no read was needed, so that successive calls with the
    // same profile skip the table.
    ks.remembered_profile = profile;
}

void update_member_sections(kernel::Pass& pass) {
    KernelState& ks = pass.ks;
    ks.remembered_profile = 0;
    if (ks.arrays.IEL1 <= 0) return;
    run::base::WorkArray& wa = pass.wa;
    const std::int32_t slot = ks.arrays.member_slot;
    // IEL1 gives each member's first part record and NELS its part count; a first record of 0 or
    // less marks an undivided member.
    for (std::int32_t m = 1; m <= ks.nstab; ++m) {
        const std::int32_t first = wa.integer(ks.arrays.IEL1 + m - 1);
        if (first <= 0) continue;
        const std::int32_t n = wa.integer(ks.arrays.NELS + m - 1);
        for (std::int32_t j = 1; j <= n; ++j) {
            kernel::fetch_member_record(pass.wa, slot, first + j - 1);
            std::int32_t entry = 0;
            // Midpoints of the parts: n = 4 gives 0.125, 0.375, 0.625 and 0.875. xsi is never 0
            // here, so the remembered profile is reset only once, before the loop.
            section_values_at_point(pass, entry, m, (j - 0.5) / n);
            kernel::store_member_record(pass.wa, slot, first + j - 1);
        }
    }
}

void haunch_values_at_point(kernel::Pass& pass, std::int32_t member, double& xi, std::int32_t& entry, double& q1,
                            double& q2) {
    // The clamped xi is written back, so the caller sees the position that was actually used.
    xi = std::clamp(xi, 0.0, 1.0);
    q1 = q2 = 0.0;
    entry = pass.IVNR(member);
    if (entry <= 0) return;
    const HaunchRows rows = haunch_rows(pass, entry);
    const HaunchPointValues v = sections::haunch_values_at_point(
        rows.start, rows.end, signed_shape(rows.shape, stored_material(pass, member)), xi);
    q1 = v.q1;
    q2 = v.q2;
}

}  // namespace calc::run::model
