#pragma once
// Reading and swapping the stress-strain parameters and the switch of a general section's
// groups, and the member counts that give the kernel's point numbering of the layers. Every
// swap returns the previous value so that the caller can put it back.

#include <cstdint>

#include "calc/concrete/model/general_section.h"

namespace calc::concrete::model {

// The parameter block of a stress-strain line: strengths in kN/m², strains in per mille.
struct LineParameters {
    double strength_1 = 0;
    double strength_2 = 0;
    double strain_1 = 0;
    double strain_2 = 0;
    double limit_strain = 0;
    double further = 0;
    double exponent = 0;
    double hardening_slope = 0;
};

// The parameters of "B35", returned for a missing group.
inline constexpr LineParameters kDefaultLineParameters{23000.0, 23000.0, -2.0, 0.0, -3.5, 0.0, 2.0, 0.0};

inline constexpr GroupSwitch switch_design{1, 1.0};
inline constexpr GroupSwitch switch_off{0, 0.0};
// The design switch on, with the factor of its use.
constexpr GroupSwitch switch_scaled(double factor) { return GroupSwitch{1, factor}; }

LineParameters group_line_read(const SectionGroup* group);

// Writes `replacement` into the group's line when both are given (the line is shared: every
// group of that line changes); returns the previous block in any case.
LineParameters group_line_swap(SectionGroup* group, const LineParameters* replacement);

// Installs `replacement` and returns the previous switch when both are given; else {0, 1.0}.
GroupSwitch group_switch_swap(SectionGroup* group, const GroupSwitch* replacement);

std::int32_t polygon_group_edge_count(const SectionGroup* group);
std::int32_t bar_group_bar_count(const SectionGroup* group);

}  // namespace calc::concrete::model
