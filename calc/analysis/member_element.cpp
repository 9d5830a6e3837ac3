/*
 * Bridges member records to the element routines. Each entry point reads the record's words into
 * an input struct, runs the computation, and checks its results before writing them back. A bad
 * joint code, or a length or bending stiffness that is non-finite or zero, ends the run through
 * stop with the member number. The remaining functions turn end vectors and node displacements
 * between support, global and member axes.
 */
#include "calc/analysis/member_element.h"

#include <cmath>
#include <cstdlib>

#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"

namespace calc::analysis {

using namespace calc::kernel;

namespace {

// Writes the message with the member number, adding the joint code when asked, then stops the run
// under the same number.
[[noreturn]] void stop(std::int32_t number, const MemberRecord& record, bool with_code) {
    run::base::NumberRecord message(number);
    message.integer(word(record.INDA, inda_word::member_number), 5);
    if (with_code) message.integer(word(record.INDA, inda_word::joint_code), 5);
    message.write();
    run::base::fatal_stop(number);
}

// Zero fails as well as NaN and infinity, because these values are used as divisors.
bool usable(double v) { return std::isfinite(v) && v != 0.0; }

template <typename Values>
void require_finite(const Values& values, const MemberRecord& record) {
    for (double v : values)
        if (!std::isfinite(v)) stop(kElementNotFinite, record, false);
}

// Lengths and bending stiffness must be usable before anything is divided by them.
void require_usable_element(const MemberRecord& record) {
    const double ei = word(record.IND4, ind4_word::modulus) * word(record.IND4, ind4_word::inertia);
    if (!usable(word(record.IND3, ind3_word::length)) || !usable(word(record.IND3, ind3_word::chord_length)) ||
        !usable(ei))
        stop(kElementNotFinite, record, false);
}

// Bedding modulus times width, 0 without a foundation.
double element_foundation(const MemberRecord& record) {
    const double bedding = word(record.INDB, indb_word::foundation_modulus);
    // A zero modulus gives 0, whatever the width holds.
    return bedding == 0.0 ? 0.0 : bedding * word(record.INDB, indb_word::foundation_width);
}

}  // namespace

ElementRange member_elements(Pass& pass, std::int32_t m) {
    // Without IEL1, or for an undivided member, the member is its own single element.
    if (pass.ks.arrays.IEL1 > 0 && pass.ISEG(m) >= 1) return {pass.ISEG(m), pass.NSEG(m)};
    return {m, 1};
}

JointCode record_joint_code(const MemberRecord& record) {
    const auto code = joint_code_from_int(word(record.INDA, inda_word::joint_code));
    // The stop message carries the bad code beside the member number.
    if (!code) stop(kBadJointCode, record, true);
    return *code;
}

Matrix6 element_stiffness(const MemberRecord& record, const KernelState& state) {
    const JointCode code = record_joint_code(record);
    require_usable_element(record);
    // The normal force and axial factor come from the previous end normal force and from the
    // switched-off word that member_buckling_check writes.
    const AxialState axial =
        second_order_axial_state(state.kmode, state.iter, real_word(record.indn, indn_word::switched_off_compression),
                                 word(record.INDZ, end_word::end_normal));
    ElementStiffnessInput in;
    in.joint_code = code;
    in.initial_length = word(record.IND3, ind3_word::length);
    in.chord_length = word(record.IND3, ind3_word::chord_length);
    in.area = word(record.IND4, ind4_word::area);
    in.e = word(record.IND4, ind4_word::modulus);
    in.inertia = word(record.IND4, ind4_word::inertia);
    in.normal_force = axial.normal_force;
    in.axial_factor = axial.axial_factor;
    in.hinge_position = word(record.INDG, indg_word::hinge_position);
    in.foundation = element_foundation(record);
    const Matrix6 k = element_stiffness_matrix(in);
    // Every stiffness value is checked before the matrix is returned.
    require_finite(k.values, record);
    return k;
}

// Passes the joint code on as a raw integer, unlike the other entry points, which validate it
// through record_joint_code.
Matrix6 member_geometric_matrix(const MemberRecord& record, bool active) {
    return member_geometric_matrix(word(record.INDA, inda_word::joint_code), word(record.INDB, indb_word::normal_force),
                                   word(record.IND3, ind3_word::length), active);
}

Matrix6 chord_rotation_matrix(const MemberRecord& record) {
    const double L = word(record.IND3, ind3_word::chord_length);
    // Direction cosines of the current chord, used for both ends.
    const double c = word(record.DLTW, dltw_word::chord_dx) / L;
    const double s = word(record.DLTW, dltw_word::chord_dz) / L;
    return member_rotation_matrix(c, s, c, s, 1.0);
}

void member_load_terms(MemberRecord& record, const KernelState& state, std::span<const MemberLoad> loads) {
    LoadTermsInput in;
    in.joint_code = record_joint_code(record);
    require_usable_element(record);
    in.kmode = state.kmode;
    in.ktheo = state.ktheo;
    in.iteration = state.iter;
    in.initial_length = word(record.IND3, ind3_word::length);
    in.chord_length = word(record.IND3, ind3_word::chord_length);
    in.ei = word(record.IND4, ind4_word::modulus) * word(record.IND4, ind4_word::inertia);
    in.previous_normal_force = word(record.INDZ, end_word::end_normal);
    in.dx0 = word(record.DLTW, dltw_word::dx);
    in.dz0 = word(record.DLTW, dltw_word::dz);
    in.dx = word(record.DLTW, dltw_word::chord_dx);
    in.dz = word(record.DLTW, dltw_word::chord_dz);
    in.end_rotation_a = word(record.INDG, indg_word::end_rotation_start);
    in.hinge_moment_a = word(record.INDG, indg_word::hinge_moment_start);
    in.hinge_moment_span = word(record.INDG, indg_word::hinge_moment_span);
    in.hinge_moment_b = word(record.INDG, indg_word::hinge_moment_end);
    in.end_rotation_b = word(record.INDG, indg_word::end_rotation_end);
    in.hinge_position = word(record.INDG, indg_word::hinge_position);
    in.chord_sin = word(record.INDG, indg_word::chord_sin);
    in.chord_cos = word(record.INDG, indg_word::chord_cos);
    in.foundation = element_foundation(record);
    in.end_displacements = record.INVG;
    in.loads = loads;

    const LoadTermsResult r = member_load_terms(in);
    // Fixed-end forces are checked before any INDF word is written, and the end forces are checked
    // before INDZ and INZG are written.
    require_finite(r.fixed_end_forces, record);
    for (std::int32_t k = 1; k <= end_word::count; ++k)
        word(record.INDF, indf_word::fixed_end_forces + k - 1) = r.fixed_end_forces[static_cast<std::size_t>(k - 1)];
    word(record.INDF, indf_word::hinge_rotation_start) = r.hinge_rotation_a;
    word(record.INDF, indf_word::hinge_rotation_end) = r.hinge_rotation_b;
    word(record.INDF, indf_word::inclination_term) = r.inclinations;
    word(record.INDF, indf_word::bow_slope_term) = r.bow_slopes;
    // Without end forces, INDZ and INZG keep what they held.
    if (!r.has_end_forces) return;
    require_finite(r.end_forces_member, record);
    require_finite(r.end_forces_global, record);
    record.INDZ = r.end_forces_member;
    record.INZG = r.end_forces_global;
}

void member_field_values(MemberRecord& record, const KernelState& state, std::span<const MemberLoad> loads) {
    FieldInput in;
    in.joint_code = record_joint_code(record);
    require_usable_element(record);
    in.ktheo = state.ktheo;
    in.initial_length = word(record.IND3, ind3_word::length);
    in.chord_length = word(record.IND3, ind3_word::chord_length);
    in.ei = word(record.IND4, ind4_word::modulus) * word(record.IND4, ind4_word::inertia);
    in.end_forces = record.INDZ;
    in.hinge_rotation_a = word(record.INDG, indg_word::hinge_rotation_start);
    in.hinge_rotation_b = word(record.INDG, indg_word::hinge_rotation_end);
    in.hinge_position = word(record.INDG, indg_word::hinge_position);
    in.bow_slopes = word(record.INDF, indf_word::bow_slope_term);
    in.rigid_start = word(record.IND5, ind5_word::rigid_start);
    in.rigid_end = word(record.IND5, ind5_word::rigid_end);
    in.loads = loads;

    const FieldValues f = member_field_values(in);
    // All four point arrays are checked before any of them is stored.
    require_finite(f.w, record);
    require_finite(f.phi, record);
    require_finite(f.m, record);
    require_finite(f.v, record);
    record.PKTW = f.w;
    record.PKTP = f.phi;
    record.PKTM = f.m;
    record.PKTQ = f.v;
    word(record.INDG, indg_word::extreme_position) = f.extreme_position;
    // The rotations beside the hinge are written only for a hinge within the span; otherwise the
    // old words stay.
    if (f.in_span_hinge) {
        word(record.INDG, indg_word::rotation_left_of_hinge) = f.rotation_left_of_hinge;
        word(record.INDG, indg_word::rotation_right_of_hinge) = f.rotation_right_of_hinge;
    }
}

AxisPair support_axes_to_global(AxisPair v, double angle) {
    // An exact zero angle returns v untouched and skips the trigonometry. An angle of pi/2 turns
    // (1, 0) into (0, 1).
    if (angle == 0.0) return v;
    const double c = std::cos(angle), s = std::sin(angle);
    return {c * v.x - s * v.z, s * v.x + c * v.z};
}

AxisPair global_to_support_axes(AxisPair v, double angle) {
    // The transpose of support_axes_to_global: an angle of pi/2 turns (0, 1) back into (1, 0).
    if (angle == 0.0) return v;
    const double c = std::cos(angle), s = std::sin(angle);
    return {c * v.x + s * v.z, -s * v.x + c * v.z};
}

namespace {

template <typename Turn>
void turn_end_vector(const MemberRecord& record, Vector6& v, Turn turn) {
    // Each end's angle is read from end_nodes. Components 0 and 2 of that end's triple are turned;
    // component 1 is left as it is.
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
    // A negative p gives a zero displacement.
    if (p < 0) return {};
    // res0 holds three values per p; the first and third are turned by the support angle.
    const auto at = static_cast<std::size_t>(3 * p);
    return support_axes_to_global({res0[at], res0[at + 2]}, angle);
}

AxisPair displacement_in_member_axes(std::span<const double> res0, std::int32_t p, double alpha, double support_angle) {
    if (p < 0) return {};
    const AxisPair g = node_displacement(res0, p, support_angle);
    const double c = std::cos(alpha), s = std::sin(alpha);
    // The global pair is turned by alpha with the sign pattern shown; alpha = 0 returns the global
    // pair unchanged.
    return {g.x * c - g.z * s, g.z * c + g.x * s};
}

}  // namespace calc::analysis
