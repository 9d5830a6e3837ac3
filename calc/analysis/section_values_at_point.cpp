#include "calc/analysis/section_values_at_point.h"

#include "calc/analysis/kernel_state.h"
#include "calc/analysis/member_record.h"
#include "calc/run/analysis_setup.h"
#include "calc/run/model_build.h"
#include "calc/run/work_array.h"
#include "calc/sections/haunched_members.h"
#include "calc/sections/profile_search.h"

namespace calc::analysis {

void section_values_at_point(std::int32_t& entry, std::int32_t member, double xsi) {
    KernelState& ks = kernel_state();
    MemberRecord& r = run::member_slot();
    // A call at the member start forgets the profile read last.
    if (xsi == 0.0) ks.remembered_profile = 0;
    const std::int32_t material = word(r.indn, 2);
    const std::int32_t h = run::IVNR(member);
    entry = 0;
    if (h > 0) {
        entry = h;
        // The start and end blocks of the entry; word 12 of each holds the shape class + 0.1.
        run::WorkArray& wa = run::work_array();
        const std::int32_t start = run::analysis_arrays().VWERT + 12 * (2 * h - 2);
        sections::ShapeValues S{}, E{};
        for (std::size_t j = 0; j < 11; ++j) {
            S[j] = wa.real(start + static_cast<std::int32_t>(j));
            E[j] = wa.real(start + 12 + static_cast<std::int32_t>(j));
        }
        const std::int32_t shape = static_cast<std::int32_t>(wa.real(start + 11));
        if (shape != 0 || material != 1) {
            sections::stvou2(r, S, E, material == 1 ? shape : -shape, xsi, sections::current_haunch_context());
            return;
        }
    }
    const std::int32_t profile = word(r.INDA, run::kStartProfileWord);
    if (profile != 0 && material == 1 && profile != ks.remembered_profile) {
        // Read by number: checks that the member's profile is still in the table.
        const std::string table(common::trim_right(run::analysis_blocks().profile_path));
        sections::read_profile_values(table, '+', "", -1, profile, run::ISTNR(member));
    }
    ks.remembered_profile = profile;
}

}  // namespace calc::analysis
