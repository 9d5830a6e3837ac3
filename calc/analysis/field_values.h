#pragma once
// Deflection, rotation, bending moment and shear along an element whose end forces are known:
// a start state at one end is carried along the beam-column and the loads are added with their
// transfer functions. Rotations come out in the sign of the element's rotation degrees of
// freedom (-dw/dx), moments sagging positive, V = dM/dx.

#include <array>
#include <cstdint>
#include <span>

#include "calc/analysis/member_loads.h"
#include "calc/analysis/member_stiffness.h"

namespace calc::analysis {

// State (w, phi, M, V) at a point.
struct FieldState {
    double w = 0.0, phi = 0.0, m = 0.0, v = 0.0;
};

// Which limit a point value is: from the side of end a (a load standing exactly at x is not yet
// included) or from the side of end b.
enum class FieldSide : std::int32_t { left = 0, right = 1 };

// A pass of a load with its transfer parameters, as the points of an element take it: the
// passes of the loads under the normal force (the bow's end forces just outside the element, so
// that both ends see them), in the order of the loads.
struct FieldPass {
    std::int32_t type = 1;
    LoadParameters parameters;
};

// The element as the field values see it.
struct FieldElement {
    double normal_force = 0.0;  // N (0 in first order)
    double ei = 0.0;
    double initial_length = 0.0;  // L0
    std::span<const MemberLoad> loads;
    // When `filtered`: the loads that can add anything but a zero at a point (the others are
    // skipped; see field_values_at_point).
    bool filtered = false;
    std::span<const MemberLoad> active_loads{};
    // Kept over the points of an element by member_field_values: its transfer functions (under
    // `normal_force`) and the passes of `loads` and of `active_loads`. An evaluation makes its
    // own where they are not there.
    TransferTerms* terms = nullptr;
    bool prepared = false;  // the two below are set
    std::span<const FieldPass> passes{}, active_passes{};
};

// Values at x, carried from end a (x < x_h, or x = x_h on the left side) or from end b.
FieldState field_values_at_point(FieldSide side, const FieldElement& element, const FieldState& start_a,
                                 const FieldState& start_b, double x_hinge, double x);

// What the field values read of an element after its end forces are known.
struct FieldInput {
    JointCode joint_code = JointCode::rigid;
    std::int32_t ktheo = 0;
    double initial_length = 0.0;  // L0
    double chord_length = 0.0;    // L
    double ei = 0.0;
    Vector6 end_forces{};           // member axes; word 4 is N
    double hinge_rotation_a = 0.0;  // the hinge rotations of the load terms
    double hinge_rotation_b = 0.0;
    double hinge_position = 0.0;  // xi_G
    double bow_slopes = 0.0;      // T_b of the load terms
    double rigid_start = 0.0;     // rigid end lengths x_a, x_e
    double rigid_end = 0.0;
    std::span<const MemberLoad> loads;
};

// Result points: 1 to 11 the tenths of the flexible part, 12 its start, 13 and 14 both sides of
// the in-span hinge (0 without one), 15 its end, 16 the largest field moment.
inline constexpr int result_points = 16;
using PointBlock = std::array<double, result_points>;

struct FieldValues {
    PointBlock w{}, phi{}, m{}, v{};
    double extreme_position = 0.0;  // relative position of point 16
    bool in_span_hinge = false;     // the two rotations below are set
    double rotation_left_of_hinge = 0.0;
    double rotation_right_of_hinge = 0.0;
};

FieldValues member_field_values(const FieldInput& in);

// The largest moment at a zero of the shear between the tenth points: regula falsi on the shear
// of every interval whose end shears differ in sign (Vs = 0 counts as the same sign), at most
// five evaluations per interval. Without such an interval the state is 0 at x_a.
struct FieldExtreme {
    FieldState state;
    double x = 0.0;
};
FieldExtreme largest_moment_at_shear_zero(const FieldElement& element, const FieldState& start_a,
                                          const FieldState& start_b, double x_hinge, double x_a, double delta,
                                          const PointBlock& shear);

}  // namespace calc::analysis
