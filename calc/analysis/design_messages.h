#pragma once
// What the member design steps report: their trace lines, written to the listing only when the
// kernel input's chapter DUMP set a flag, and their numbered warnings (the run goes on).

#include <cstdint>
#include <ostream>

namespace calc::analysis {

// "#NO" 3I7: -1056, member, design point: the bending design of the point did not settle; the
// point keeps the marker 1.0E10 (concrete design) or its base reinforcement (cracked state).
inline constexpr std::int32_t kDesignNotSettled = -1056;
// "#NO" 3I7: -1057, member, point: the cracked-state step found no strain state at the point
// even with 9 % reinforcement; the point adds nothing to the member's stiffness fit.
inline constexpr std::int32_t kNoStrainState = -1057;
// "#NO" 2I7: -1058, member: the cracked-state step gave no positive moment of inertia; the
// member keeps its previous one and the cracked-state iteration ends.
inline constexpr std::int32_t kNoCrackedInertia = -1058;

// The listing while a DUMP flag is set, else a stream that discards what it gets.
std::ostream& design_trace();

void warn_design_not_settled(std::int32_t member_number, std::int32_t point);
void warn_no_strain_state(std::int32_t member_number, std::int32_t point);
void warn_no_cracked_inertia(std::int32_t member_number);

}  // namespace calc::analysis
