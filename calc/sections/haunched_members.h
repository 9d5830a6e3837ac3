#pragma once
// Haunched members and members on elastic foundation in the analysis: each becomes n segment
// elements of equal length in member records of their own behind the members, with n - 1
// intermediate nodes; a haunched segment carries the section values at its midpoint.

#include <array>
#include <cstdint>

#include "calc/run/base/member_record.h"

namespace calc::sections {

// Shape values of one end of a haunched member (cm, and the reinforcement values for concrete).
using ShapeValues = std::array<double, 11>;

// izw = 2: builds the segment elements (after the member loop of the model build); any other
// value: stvou1.
void stvou(std::int32_t izw);

// Counts the haunched (chapter VOUT) and bedded (c_b of SYST) members and their segments,
// fills the per-member lists and raises the node and element counts.
void stvou1();

// Whatever the analysis needs to know besides the member record.
struct HaunchContext {
    // The kept moment of inertia (IND4 word 28) replaces I of non-steel members (calculation
    // mode 22 with cracked-state steps counted).
    bool use_kept_inertia = false;
};
HaunchContext current_haunch_context();

// Section values at the relative position xsi (clamped to 0..1) from the start and end shape
// values; izw the signed shape class (positive steel, negative other materials, 0 none).
void stvou2(analysis::MemberRecord& record, const ShapeValues& S, const ShapeValues& E, std::int32_t izw,
            double xsi, const HaunchContext& context);

// The part of a member load (type lb, values a) that falls on segment iz (1..n) of length l0.
// lbn receives the segment's load type, -1 when the load does not reach it.
struct SegmentLoad {
    std::int32_t type = 0;
    std::array<double, 4> values{};
};
SegmentLoad stvou3(std::int32_t member, double l0, std::int32_t iz, std::int32_t lb, const std::array<double, 4>& a);

// The same for a member of n segments, without the lists of the model (pure).
SegmentLoad split_segment_load(std::int32_t n, double l0, std::int32_t iz, std::int32_t lb,
                               const std::array<double, 4>& a);

// Joint code of segment i of n (length l each) of a member with joint code j and its internal
// hinge at the distance a from the member start; `hinge_position` receives the hinge's
// position relative to the segment for a segment with the internal hinge, else 0.
std::int32_t segment_joint_code(std::int32_t j, std::int32_t i, std::int32_t n, double l, double a,
                                double& hinge_position);

}  // namespace calc::sections
