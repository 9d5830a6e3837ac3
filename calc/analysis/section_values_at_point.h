#pragma once
// Section values of the member in the working slot at a relative position along it: the
// interpolated shape of a haunched member, or the rolled profile of a steel member.

#include <cstdint>

namespace calc::analysis {

// `entry` receives the member's haunch entry (its VOUT entry number, 0 when not haunched);
// `member` is the internal member index (1..nstab) whose lists are consulted, xsi the position
// from the member start (0..1). Afterwards IND4 word 1 of the slot holds the area (m2).
void section_values_at_point(std::int32_t& entry, std::int32_t member, double xsi);

}  // namespace calc::analysis
