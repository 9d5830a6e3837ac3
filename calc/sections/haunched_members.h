#pragma once
// The section values of haunched members and their segments: the values at a point of the
// member, the share of a member load on a segment and the joint code of a segment. The model
// build (calc/run/model/haunched_segments.h) makes the segment elements from them.

#include <array>
#include <cstdint>

#include "calc/run/base/member_record.h"

namespace calc::sections {

// Shape values of one end of a haunched member (cm, and the reinforcement values for concrete).
using ShapeValues = std::array<double, 11>;

// Whatever the analysis needs to know besides the member record.
struct HaunchContext {
    // The kept moment of inertia (IND4 word 28) replaces I of non-steel members (calculation
    // mode 22 with cracked-state steps counted).
    bool use_kept_inertia = false;
};

// Section values at the relative position xsi (clamped to 0..1) from the start and end shape
// values; izw the signed shape class (positive steel, negative other materials, 0 none).
void stvou2(analysis::MemberRecord& record, const ShapeValues& S, const ShapeValues& E, std::int32_t izw, double xsi,
            const HaunchContext& context);

// The part of a member load (type lb, values a) that falls on segment iz (1..n) of length l0;
// the type becomes -1 when the load does not reach it.
struct SegmentLoad {
    std::int32_t type = 0;
    std::array<double, 4> values{};
};
// For a member of n segments (pure: the model build's stvou3 finds n).
SegmentLoad split_segment_load(std::int32_t n, double l0, std::int32_t iz, std::int32_t lb,
                               const std::array<double, 4>& a);

// Joint code of segment i of n (length l each) of a member with joint code j and its internal
// hinge at the distance a from the member start; `hinge_position` receives the hinge's
// position relative to the segment for a segment with the internal hinge, else 0.
std::int32_t segment_joint_code(std::int32_t j, std::int32_t i, std::int32_t n, double l, double a,
                                double& hinge_position);

// The two haunch values at xi between the start and the end row of a haunch entry (values 3
// and 6 of each row, stored negated: a stored value below 0 is a value of its own, one above 0
// a percentage of the section's area at xi, in cm2). `shape` is the signed shape code of the
// section routines (negative for materials other than steel). xi is clamped to 0 .. 1.
struct HaunchPointValues {
    double xi = 0.0;
    double q1 = 0.0;
    double q2 = 0.0;
};
HaunchPointValues haunch_values_at_point(const std::array<double, 11>& start_row, const std::array<double, 11>& end_row,
                                         std::int32_t shape, double xi);

}  // namespace calc::sections
