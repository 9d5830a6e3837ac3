#pragma once
// The design operations that complete the bending design: circular and annular sections, the
// minimum rules that follow every design, and the design of compression members on the
// statically required part of their section.

#include <cstdint>

#include "calc/memberdesign/bending_design.h"
#include "calc/memberdesign/section_core.h"

namespace calc::memberdesign {

// Circle (Ri = 0) or ring: As_u is the outer bar ring (a_u inside the outer edge), As_o an
// inner bar ring (a_o outside the inner edge, rings only). Leaves z, ζ, x, ξ and the width of
// the compression zone in `core`.
BendingResult circle_bending_design(SectionCoreState& core, const RcSection& section, const RcMaterials& materials,
                                    float M, float N, float gamma_in);

// Flags of the minimum rules: -1 none, 1 a compression member with small eccentricity, any
// other value a beam.
inline constexpr std::int32_t kCompressionMember = 1;

// Keeps the required areas in `core`, then raises `design` to the minimum reinforcement of a
// beam or of a compression member. Leaves a no-result design as it is.
void minimum_reinforcement_step(SectionCoreState& core, const RcSection& section, const RcMaterials& materials, float M,
                                float N, BendingResult& design, float gamma_in, std::int32_t flag);

// Compression members: `design` holds the minimum areas on entry; on return the areas of the
// statically required reduced section that keeps their ratios (zero when the reduced width
// falls below 1/20 of the width; kNoResult when the search does not settle).
void required_section_design(const RcSection& section, const RcMaterials& materials, float M, float N,
                             BendingResult& design, float gamma_in);

// Circular compression members: 0.8 % of the statically required part of the circle.
void required_circle_design(const RcSection& section, const RcMaterials& materials, float M, float N,
                            BendingResult& design, float gamma_in);

}  // namespace calc::memberdesign
