#pragma once
// Haunched members and members on elastic foundation in the model build: each becomes n segment
// elements of equal length in member records of their own behind the members, with n - 1
// intermediate nodes; a haunched segment carries the section values at its midpoint (from
// calc/sections/haunched_members.h).

#include <array>
#include <cstdint>

#include "calc/kernel/entry.h"
#include "calc/sections/entry.h"

namespace calc::run::model {

// Reals per block of the VOUT table VWERT (a start and an end block per haunched member): the
// 11 shape values and the shape class + 0.1.
inline constexpr std::int32_t kVwertBlock = 12;

// izw = 2: builds the segment elements (after the member loop of the model build); any other
// value: stvou1.
void stvou(kernel::Pass& pass, std::int32_t izw);

// Counts the haunched (chapter VOUT) and bedded (c_b of SYST) members and their segments,
// fills the per-member lists and raises the node and element counts.
void stvou1(kernel::Pass& pass);

// The section values at xsi of the member in `record` (stvou2 on what it takes from the record),
// written into the record.
void fill_segment_section(kernel::MemberRecord& record, const sections::ShapeValues& S, const sections::ShapeValues& E,
                          std::int32_t izw, double xsi, const sections::HaunchContext& context);

// What the section values of a segment depend on besides the member record, in this pass.
sections::HaunchContext current_haunch_context(kernel::Pass& pass);

// The part of a member load (type lb, values a) that falls on segment iz of member `member`
// (its segment length l0); unchanged for a member without segments.
sections::SegmentLoad stvou3(kernel::Pass& pass, std::int32_t member, double l0, std::int32_t iz, std::int32_t lb,
                             const std::array<double, 4>& a);

}  // namespace calc::run::model
