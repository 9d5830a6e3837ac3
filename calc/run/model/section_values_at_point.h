#pragma once
// Section values of the member in the working slot at a relative position along it: the
// interpolated shape of a haunched member, or the rolled profile of a steel member; the refresh
// of the parts of divided members; and the two haunch values of a member point.

#include <cstdint>

#include "calc/kernel/entry.h"
#include "calc/run/model/haunched_segments.h"

namespace calc::run::model {

// `entry` receives the member's haunch entry (its VOUT entry number, 0 when not haunched);
// `member` is the internal member index (1..nstab) whose lists are consulted, xsi the position
// from the member start (0..1). Afterwards IND4 word 1 of the slot holds the area (m2).
void section_values_at_point(kernel::Pass& pass, std::int32_t& entry, std::int32_t member, double xsi);
// The same for the member record `record` (the member's own record in place).
void section_values_at_point(kernel::Pass& pass, kernel::MemberRecord& record, std::int32_t& entry, std::int32_t member,
                             double xsi);

// The start and end rows of haunch entry h (h >= 1) as the model build keeps them, and the
// entry's shape class.
struct HaunchRows {
    sections::ShapeValues start{};
    sections::ShapeValues end{};
    std::int32_t shape = 0;
};
HaunchRows haunch_rows(kernel::Pass& pass, std::int32_t h);

// Section values at the middle of every part of every member divided into parts, written into
// the parts' records; members that are not divided are not touched. Forgets the profile read
// last. The working slot is left holding the last part.
void update_member_sections(kernel::Pass& pass);

// The two haunch values of member `member` (internal index) at xi, clamped to 0 .. 1 in place:
// `entry` receives its haunch entry (0 when not haunched, and then q1 = q2 = 0). A stored value
// above 0 is a percentage of the section's area at xi, so the results are in cm2.
void haunch_values_at_point(kernel::Pass& pass, std::int32_t member, double& xi, std::int32_t& entry, double& q1,
                            double& q2);

}  // namespace calc::run::model
