#pragma once
// Element matrices of a straight plane beam-column: the 6 x 6 stiffness in member axes with
// member-end and in-span moment hinges, second-order terms of the normal force, the Winkler
// foundation and the consistent geometric matrix, and the member-to-global rotation.
//
// Degrees of freedom of an element, in this order: u_a, phi_a, w_a, u_b, phi_b, w_b (a the start,
// b the end node; u along the chord, w across it). The rotation phi is opposite to dw/dx, which
// shows in the signs of the coupling terms. The normal force N is positive in tension.
// Matrices are stored column by column, as the work array keeps them.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace calc::analysis {

// Indices of the six element degrees of freedom (0-based).
namespace dof {
inline constexpr int u_a = 0;
inline constexpr int phi_a = 1;
inline constexpr int w_a = 2;
inline constexpr int u_b = 3;
inline constexpr int phi_b = 4;
inline constexpr int w_b = 5;
}  // namespace dof

using Vector6 = std::array<double, 6>;

// 6 x 6 matrix, column by column.
struct Matrix6 {
    std::array<double, 36> values{};

    double& operator()(int row, int col) { return values[static_cast<std::size_t>(col * 6 + row)]; }
    double operator()(int row, int col) const { return values[static_cast<std::size_t>(col * 6 + row)]; }
};

Vector6 multiply(const Matrix6& m, const Vector6& v);             // m * v
Vector6 multiply_transposed(const Matrix6& m, const Vector6& v);  // m^T * v
Matrix6 transform_to_global(const Matrix6& k, const Matrix6& t);  // t^T * k * t

// Joint code: sum of the hinge flags 1 (moment hinge at end b), 2 (in the span), 4 (at end a).
enum class JointCode : std::int32_t {
    rigid = 0,
    hinge_b = 1,
    hinge_span = 2,
    hinge_span_b = 3,
    hinge_a = 4,
    hinge_a_b = 5,
    hinge_span_a = 6,
};

// The code of an integer 0 to 6, nothing for any other value.
std::optional<JointCode> joint_code_from_int(std::int32_t code);

constexpr bool hinged_at_a(JointCode c) { return (static_cast<std::int32_t>(c) & 4) != 0; }
constexpr bool hinged_at_b(JointCode c) { return (static_cast<std::int32_t>(c) & 1) != 0; }
constexpr bool hinged_in_span(JointCode c) { return (static_cast<std::int32_t>(c) & 2) != 0; }

// Flexibility functions of a beam-column segment of length `segment` within an element of
// length `length` under the normal force N (lambda2 = -N/EI, kappa = sqrt(|N|/EI)). With N = 0
// they are (segment/length)^2 / 3 and / 6. The closed form is used from kappa*segment >= 0.25,
// below it a series in segment^2 * lambda2.
struct Flexibility {
    double f1 = 0.0;
    double f2 = 0.0;
};
Flexibility flexibility_functions(double segment, double length, double kappa, double lambda2);

// Bending end values of an element. The rotation words double as given moments at hinged ends:
// for a hinged end the caller passes the moment the hinge carries in phi (0 for a true hinge).
struct BeamColumnEnds {
    double w_a = 0.0;
    double phi_a = 0.0;
    double w_b = 0.0;
    double phi_b = 0.0;
};

struct BeamColumnForces {
    double phi_a = 0.0;  // rotation at end a (computed when end a is hinged, else the input)
    double phi_b = 0.0;  // rotation at end b (computed when end b is hinged, else the input)
    double m_a = 0.0;    // end moments
    double m_b = 0.0;
    double v = 0.0;  // transverse end force, second-order share of N included
};

// Beam-column solution: end moments, hinge rotations and shear for given end displacements of
// an element of length `length` with bending stiffness `ei` under the normal force `n`; x_hinge
// and m_hinge are the position of the in-span hinge and the moment it carries.
BeamColumnForces beam_column_end_forces(JointCode code, double n, double ei, double length, const BeamColumnEnds& ends,
                                        double x_hinge, double m_hinge);

// Coefficient table of the foundation and the geometric terms, p0 .. p9.
using CoefficientTable = std::array<double, 10>;

const CoefficientTable& foundation_table(std::int32_t joint_code);
const CoefficientTable& geometric_table(std::int32_t joint_code);

// Adds t0*p0 .. t2*p9 of a table into the bending rows and columns (phi_a, w_a, phi_b, w_b).
void add_bending_terms(double t0, double t1, double t2, const CoefficientTable& table, Matrix6& m);

// Foundation of modulus k (per length of the element, i.e. bedding modulus times width).
void foundation_stiffness_terms(std::int32_t joint_code, double k, double length, Matrix6& m);

// Geometric terms of the compression force p (positive in compression).
void geometric_stiffness_terms(std::int32_t joint_code, double p, double length, Matrix6& m);

// What the element stiffness needs of the member.
struct ElementStiffnessInput {
    JointCode joint_code = JointCode::rigid;
    double initial_length = 0.0;  // L0, for the axial stiffness and the foundation
    double chord_length = 0.0;    // L, the current chord, for the bending terms
    double e = 0.0;               // modulus of elasticity, kN/m2
    double area = 0.0;            // m2
    double inertia = 0.0;         // m4
    double normal_force = 0.0;    // N of the second-order terms (0 in first order)
    double axial_factor = 1.0;    // multiplies EA/L0 (1e-5 for a member switched off)
    double hinge_position = 0.0;  // xi_G, relative position of the in-span hinge
    double foundation = 0.0;      // k = bedding modulus * width, 0 without foundation
};

// The axial state of a step: the normal force of the second-order terms and the factor of the
// axial stiffness, from the kernel mode, the iteration and the member's switched-off flag.
struct AxialState {
    double normal_force = 0.0;
    double axial_factor = 1.0;
};
AxialState second_order_axial_state(std::int32_t kmode, std::int32_t iteration, float off_flag,
                                    double previous_normal_force);

// The complete element stiffness in member axes, foundation included.
Matrix6 element_stiffness_matrix(const ElementStiffnessInput& in);

// Geometric matrix of the buckling analysis: the geometric table with P = -n_geo and the length
// L0, only while `active` is set and the member is in compression (n_geo < -1e-5).
Matrix6 member_geometric_matrix(std::int32_t joint_code, double n_geo, double initial_length, bool active);

// Member-axis displacements = this matrix * global displacements: u = c*ux + s*uz,
// w = -s*ux + c*uz, phi unchanged; per end with its own direction.
Matrix6 member_rotation_matrix(double c_a, double s_a, double c_b, double s_b, double factor);

// Composite Simpson sum of v without the step factor: v1 + vn + 4*(v2 + v4 ..) + 2*(v3 + v5 ..).
double simpson_sum(std::span<const double> v);

}  // namespace calc::analysis
