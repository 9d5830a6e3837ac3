#pragma once
// The element routines on a member record: what the stiffness, the load terms and the field
// values read from the record and the kernel state, and where their results go in the record.
// The formulas themselves are the pure functions of member_stiffness.h, member_loads.h and
// field_values.h.
//
// An element that reaches these routines without a finite stiffness (zero or non-finite length
// or bending stiffness, or results that are not finite) ends the run with message 3672 naming
// the member; a joint code outside 0 to 6 with message 3673.

#include <cstdint>
#include <span>

#include "calc/analysis/field_values.h"
#include "calc/analysis/member_loads.h"
#include "calc/analysis/member_stiffness.h"
#include "calc/kernel/entry.h"

namespace calc::analysis {

// "#NO" 3672, member number (5 columns): an element without finite stiffness or results.
inline constexpr std::int32_t kElementNotFinite = 3672;
// "#NO" 3673, member number, joint code (5 columns each): a joint code outside 0 to 6.
inline constexpr std::int32_t kBadJointCode = 3673;

// The element records of member m (1-based): the member's own record, or for a member divided
// into parts the records IEL1(m) .. IEL1(m) + NELS(m) - 1 of the current work array.
struct ElementRange {
    std::int32_t first = 0;
    std::int32_t count = 0;
};
ElementRange member_elements(kernel::Pass& pass, std::int32_t m);

// The joint code of the record (INDA word 2), checked.
JointCode record_joint_code(const kernel::MemberRecord& record);

// The stiffness of the element in member axes, foundation included (STE1).
Matrix6 element_stiffness(const kernel::MemberRecord& record, const kernel::KernelState& state);

// The geometric matrix of the element in member axes (IGEO); `active` is the geometric-matrix
// flag that the buckling analysis sets while it assembles its eigenvalue problem.
Matrix6 member_geometric_matrix(const kernel::MemberRecord& record, bool active);

// The rotation between member and global axes of the current chord (DREH of the assembly).
Matrix6 chord_rotation_matrix(const kernel::MemberRecord& record);

// Turned supports. The end-node words 1 and 2 of an element hold the angles (radians) by which
// the support axes of its start and end node are turned; at such a node the equations, the
// displacements of the solution and the reactions are in the support axes, whose x axis points
// along (cos, sin) and whose z axis along (-sin, cos) of the global axes, as the assembly turns
// the element stiffness. Pairs of x and z components between the two:
struct AxisPair {
    double x = 0.0, z = 0.0;
};
AxisPair support_axes_to_global(AxisPair v, double angle);
AxisPair global_to_support_axes(AxisPair v, double angle);
// The same for the x and z components (words 1, 3 and 4, 6) of an element's end vector.
void end_vector_to_global(const kernel::MemberRecord& record, Vector6& v);
void end_vector_to_support_axes(const kernel::MemberRecord& record, Vector6& v);
// The x and z displacement in global axes of kernel node p (from 0; none when below 0) whose
// support axes are turned by `angle`.
AxisPair node_displacement(std::span<const double> res0, std::int32_t p, double angle);
// The same displacement in the axes of a member at angle alpha: x along the member (u), z across
// it (w); 0, 0 for no node.
AxisPair displacement_in_member_axes(std::span<const double> res0, std::int32_t p, double alpha, double support_angle);

// Load terms of the element with its loads (the records of LREC, prepared by the load-case
// reader): INDF words 1 to 10 and, from ktheo 10 on, INDZ and INZG.
void member_load_terms(kernel::MemberRecord& record, const kernel::KernelState& state,
                       std::span<const MemberLoad> loads);

// Field values at the result points: PKTW, PKTP, PKTM, PKTQ words 1 to 16, INDG word 11 and,
// with an in-span hinge, INDG words 4 and 6.
void member_field_values(kernel::MemberRecord& record, const kernel::KernelState& state,
                         std::span<const MemberLoad> loads);

}  // namespace calc::analysis
