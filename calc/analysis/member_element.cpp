#include "calc/analysis/member_element.h"

#include <cmath>
#include <cstdlib>

#include "calc/run/base/run_status.h"
#include "calc/run/base/work_array.h"

namespace calc::analysis {

namespace {

[[noreturn]] void stop(std::int32_t number, const MemberRecord& record, bool with_code) {
    run::NumberRecord message(number);
    message.integer(word(record.INDA, 1), 5);
    if (with_code) message.integer(word(record.INDA, 2), 5);
    message.write();
    run::run_status(number);
    // run_status does not return for a positive number; should a stop handler return anyway,
    // no element routine goes on with unusable values.
    std::abort();
}

bool usable(double v) { return std::isfinite(v) && v != 0.0; }

template <typename Values>
void require_finite(const Values& values, const MemberRecord& record) {
    for (double v : values)
        if (!std::isfinite(v)) stop(kElementNotFinite, record, false);
}

// Lengths and bending stiffness must be usable before anything is divided by them.
void require_usable_element(const MemberRecord& record) {
    const double ei = word(record.IND4, 2) * word(record.IND4, 3);
    if (!usable(word(record.IND3, 3)) || !usable(word(record.IND3, 4)) || !usable(ei))
        stop(kElementNotFinite, record, false);
}

}  // namespace

ElementRange member_elements(const KernelState& state, std::int32_t m) {
    run::WorkArray& wa = run::work_array();
    if (state.arrays.IEL1 > 0 && wa.integer(state.arrays.IEL1 + m - 1) >= 1)
        return {wa.integer(state.arrays.IEL1 + m - 1), wa.integer(state.arrays.NELS + m - 1)};
    return {m, 1};
}

JointCode record_joint_code(const MemberRecord& record) {
    const auto code = joint_code_from_int(word(record.INDA, 2));
    if (!code) stop(kBadJointCode, record, true);
    return *code;
}

Matrix6 element_stiffness(const MemberRecord& record, const KernelState& state) {
    const JointCode code = record_joint_code(record);
    require_usable_element(record);
    const AxialState axial = second_order_axial_state(state.kmode, state.iter,
                                                      real_word(record.indn, 14),
                                                      word(record.INDZ, 4));
    ElementStiffnessInput in;
    in.joint_code = code;
    in.initial_length = word(record.IND3, 3);
    in.chord_length = word(record.IND3, 4);
    in.area = word(record.IND4, 1);
    in.e = word(record.IND4, 2);
    in.inertia = word(record.IND4, 3);
    in.normal_force = axial.normal_force;
    in.axial_factor = axial.axial_factor;
    in.hinge_position = word(record.INDG, 10);
    const double bedding = word(record.INDB, 2);
    in.foundation = bedding == 0.0 ? 0.0 : bedding * word(record.INDB, 6);
    const Matrix6 k = element_stiffness_matrix(in);
    require_finite(k.values, record);
    return k;
}

Matrix6 member_geometric_matrix(const MemberRecord& record, bool active) {
    return member_geometric_matrix(word(record.INDA, 2), word(record.INDB, 1), word(record.IND3, 3),
                                   active);
}

Matrix6 chord_rotation_matrix(const MemberRecord& record) {
    const double L = word(record.IND3, 4);
    const double c = word(record.DLTW, 7) / L;
    const double s = word(record.DLTW, 8) / L;
    return member_rotation_matrix(c, s, c, s, 1.0);
}

void member_load_terms(MemberRecord& record, const KernelState& state,
                       std::span<const MemberLoad> loads) {
    LoadTermsInput in;
    in.joint_code = record_joint_code(record);
    require_usable_element(record);
    in.kmode = state.kmode;
    in.ktheo = state.ktheo;
    in.iteration = state.iter;
    in.initial_length = word(record.IND3, 3);
    in.chord_length = word(record.IND3, 4);
    in.ei = word(record.IND4, 2) * word(record.IND4, 3);
    in.previous_normal_force = word(record.INDZ, 4);
    in.dx0 = word(record.DLTW, 1);
    in.dz0 = word(record.DLTW, 2);
    in.dx = word(record.DLTW, 7);
    in.dz = word(record.DLTW, 8);
    in.end_rotation_a = word(record.INDG, 1);
    in.hinge_moment_a = word(record.INDG, 2);
    in.hinge_moment_span = word(record.INDG, 5);
    in.hinge_moment_b = word(record.INDG, 8);
    in.end_rotation_b = word(record.INDG, 9);
    in.hinge_position = word(record.INDG, 10);
    in.chord_sin = word(record.INDG, 14);
    in.chord_cos = word(record.INDG, 15);
    in.loads = loads;

    const LoadTermsResult r = member_load_terms(in);
    require_finite(r.fixed_end_forces, record);
    for (std::int32_t k = 1; k <= 6; ++k) word(record.INDF, k) = r.fixed_end_forces[static_cast<std::size_t>(k - 1)];
    word(record.INDF, 7) = r.hinge_rotation_a;
    word(record.INDF, 8) = r.hinge_rotation_b;
    word(record.INDF, 9) = r.inclinations;
    word(record.INDF, 10) = r.bow_slopes;
    if (!r.has_end_forces) return;
    require_finite(r.end_forces_member, record);
    require_finite(r.end_forces_global, record);
    record.INDZ = r.end_forces_member;
    record.INZG = r.end_forces_global;
}

void member_field_values(MemberRecord& record, const KernelState& state,
                         std::span<const MemberLoad> loads) {
    FieldInput in;
    in.joint_code = record_joint_code(record);
    require_usable_element(record);
    in.ktheo = state.ktheo;
    in.initial_length = word(record.IND3, 3);
    in.chord_length = word(record.IND3, 4);
    in.ei = word(record.IND4, 2) * word(record.IND4, 3);
    in.end_forces = record.INDZ;
    in.hinge_rotation_a = word(record.INDG, 3);
    in.hinge_rotation_b = word(record.INDG, 7);
    in.hinge_position = word(record.INDG, 10);
    in.bow_slopes = word(record.INDF, 10);
    in.rigid_start = word(record.IND5, 37);
    in.rigid_end = word(record.IND5, 38);
    in.loads = loads;

    const FieldValues f = member_field_values(in);
    require_finite(f.w, record);
    require_finite(f.phi, record);
    require_finite(f.m, record);
    require_finite(f.v, record);
    record.PKTW = f.w;
    record.PKTP = f.phi;
    record.PKTM = f.m;
    record.PKTQ = f.v;
    word(record.INDG, 11) = f.extreme_position;
    if (f.in_span_hinge) {
        word(record.INDG, 4) = f.rotation_left_of_hinge;
        word(record.INDG, 6) = f.rotation_right_of_hinge;
    }
}

AxisPair support_axes_to_global(AxisPair v, double angle) {
    if (angle == 0.0) return v;
    const double c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.z, s * v.x + c * v.z};
}

AxisPair global_to_support_axes(AxisPair v, double angle) {
    if (angle == 0.0) return v;
    const double c = std::cos(angle), s = std::sin(angle);
    return {c * v.x + s * v.z, -s * v.x + c * v.z};
}

namespace {

template <typename Turn>
void turn_end_vector(const MemberRecord& record, Vector6& v, Turn turn) {
    for (std::size_t end = 0; end < 2; ++end) {
        const double angle = record.end_nodes[end];
        if (angle == 0.0) continue;
        const AxisPair turned = turn(AxisPair{v[3 * end], v[3 * end + 2]}, angle);
        v[3 * end] = turned.x;
        v[3 * end + 2] = turned.z;
    }
}

}  // namespace

void end_vector_to_global(const MemberRecord& record, Vector6& v) {
    turn_end_vector(record, v, support_axes_to_global);
}

void end_vector_to_support_axes(const MemberRecord& record, Vector6& v) {
    turn_end_vector(record, v, global_to_support_axes);
}

AxisPair node_displacement(std::span<const double> res0, std::int32_t p, double angle) {
    if (p < 0) return {};
    const auto at = static_cast<std::size_t>(3 * p);
    return support_axes_to_global({res0[at], res0[at + 2]}, angle);
}

AxisPair displacement_in_member_axes(std::span<const double> res0, std::int32_t p, double alpha,
                                     double support_angle) {
    if (p < 0) return {};
    const AxisPair g = node_displacement(res0, p, support_angle);
    const double c = std::cos(alpha), s = std::sin(alpha);
    return {g.x * c - g.z * s, g.z * c + g.x * s};
}

}  // namespace calc::analysis
