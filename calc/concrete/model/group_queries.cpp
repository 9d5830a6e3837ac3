/*
 * Reads and swaps the eight-value parameter block of the stress-strain line a group points to,
 * swaps a group's switch record, and counts a group's members when it is of the asked type. Each
 * swap reads the previous value before writing, so a caller can restore it by swapping that value
 * back.
 */
#include "calc/concrete/model/group_queries.h"

namespace calc::concrete::model {

LineParameters group_line_read(const SectionGroup* group) {
    if (group == nullptr || group->line == nullptr) return kDefaultLineParameters;
    const StressStrainLine& l = *group->line;
    // The braced list follows the member order of LineParameters, so the line's `additional` lands
    // in `further`.
    return {l.strength_1,   l.strength_2, l.strain_1, l.strain_2,
            l.limit_strain, l.additional, l.exponent, l.hardening_slope};
}

LineParameters group_line_swap(SectionGroup* group, const LineParameters* replacement) {
    const LineParameters previous = group_line_read(group);
    // A missing group, line or replacement leaves the line unchanged; without a group or line the
    // returned block is kDefaultLineParameters.
    if (group != nullptr && group->line != nullptr && replacement != nullptr) {
        StressStrainLine& l = *group->line;
        l.strength_1 = replacement->strength_1;
        l.strength_2 = replacement->strength_2;
        l.strain_1 = replacement->strain_1;
        l.strain_2 = replacement->strain_2;
        l.limit_strain = replacement->limit_strain;
        l.additional = replacement->further;
        l.exponent = replacement->exponent;
        l.hardening_slope = replacement->hardening_slope;
    }
    return previous;
}

GroupSwitch group_switch_swap(SectionGroup* group, const GroupSwitch* replacement) {
    if (group == nullptr || replacement == nullptr) return GroupSwitch{};
    const GroupSwitch previous = group->switch_record;
    group->switch_record = *replacement;
    return previous;
}

std::int32_t polygon_group_edge_count(const SectionGroup* group) {
    if (group == nullptr || group->group_type != kPolygonGroupType) return 0;
    return common::ptr_array_size(group->members);
}

std::int32_t bar_group_bar_count(const SectionGroup* group) {
    if (group == nullptr || group->group_type != kBarGroup) return 0;
    return common::ptr_array_size(group->members);
}

}  // namespace calc::concrete::model
