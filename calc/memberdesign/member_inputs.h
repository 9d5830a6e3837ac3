#pragma once
// The concrete section, materials and design options of the member in the working slot, read
// from its member record for the design routines, and the shear and crack-control steps of a
// point with their inputs from the same record.

#include <cstdint>

#include "calc/kernel/entry.h"
#include "calc/memberdesign/bending_design.h"
#include "calc/memberdesign/crack_control.h"
#include "calc/memberdesign/section_core.h"
#include "calc/memberdesign/shear_design.h"

namespace calc::memberdesign {

// What rc_section_strips reads: the section with its covers, the materials, the
// compression-member option (-1: no minimum rules) and the safety-factor input (0 or less:
// the code values).
struct MemberSection {
    RcSection section;
    RcMaterials materials;
    std::int32_t option = kNoMinimumRules;
    float gamma_in = 0.0f;
};

// `record` is the member in the working slot.
MemberSection rc_section_strips(const kernel::MemberRecord& record);

// The shear-design type, the stirrups' strength and safety factor and the concrete class.
ShearParameters shear_parameters(const kernel::MemberRecord& record);

// Bar diameter, k0, table row, strengths and area of the crack-control rules.
CrackParameters crack_parameters(const kernel::MemberRecord& record);

// The shear check of a point with the member's parameters; a warning is reported with the
// member's number.
ShearResult member_shear_design(const SectionCoreState& core, const kernel::MemberRecord& record,
                                const RcSection& section, float M, float N, float Q);

// The crack-control minimum reinforcement of a point with the member's parameters.
CrackResult member_crack_reinforcement(const SectionCoreState& core, const kernel::MemberRecord& record,
                                       const RcSection& section, float M, float N);

}  // namespace calc::memberdesign
