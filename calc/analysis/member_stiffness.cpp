/*
 * Builds the 6x6 stiffness of a plane beam element and its helpers: matrix-vector and triple
 * products, the rotation matrix of the two ends, and a Simpson sum. element_stiffness_matrix fills
 * the axial terms directly and each bending column by calling beam_column_end_forces with one unit
 * end state. That call takes its flexibility values from flexibility_functions, which uses a power
 * series below the switch argument and the closed sine or hyperbolic form from it on. Foundation
 * and geometric terms come from coefficient tables chosen by the joint code through table_kind,
 * and add_bending_terms writes them symmetrically into the same matrix.
 */
#include "calc/analysis/member_stiffness.h"

#include <cmath>

namespace calc::analysis {

Vector6 multiply(const Matrix6& m, const Vector6& v) {
    Vector6 r{};
    for (int i = 0; i < 6; ++i) {
        double sum = 0.0;
        for (int j = 0; j < 6; ++j) sum += m(i, j) * v[static_cast<std::size_t>(j)];
        r[static_cast<std::size_t>(i)] = sum;
    }
    return r;
}

// Computes m^T * v by reading m column by column, so one rotation matrix serves both directions.
Vector6 multiply_transposed(const Matrix6& m, const Vector6& v) {
    Vector6 r{};
    for (int i = 0; i < 6; ++i) {
        double sum = 0.0;
        for (int j = 0; j < 6; ++j) sum += m(j, i) * v[static_cast<std::size_t>(j)];
        r[static_cast<std::size_t>(i)] = sum;
    }
    return r;
}

// Returns t^T * k * t in two passes, k*t first and then t^T from the left; this congruence keeps a
// symmetric k symmetric.
Matrix6 transform_to_global(const Matrix6& k, const Matrix6& t) {
    Matrix6 kt;  // k * t
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            double sum = 0.0;
            for (int l = 0; l < 6; ++l) sum += k(i, l) * t(l, j);
            kt(i, j) = sum;
        }
    Matrix6 r;  // t^T * (k * t)
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            double sum = 0.0;
            for (int l = 0; l < 6; ++l) sum += t(l, i) * kt(l, j);
            r(i, j) = sum;
        }
    return r;
}

// Codes 0..6 map to JointCode by value; any other code gives an empty optional instead of an enum
// value outside its range.
std::optional<JointCode> joint_code_from_int(std::int32_t code) {
    if (code < 0 || code > 6) return std::nullopt;
    return static_cast<JointCode>(code);
}

namespace {

// sin/cos in compression, sinh/cosh in tension (the hyperbolic pair from e^x and e^-x).
struct SineCosine {
    double sn;
    double cs;
};

// lambda2 > 0 means compression (lambda2 = -n/ei with n < 0). Zero or tension takes the hyperbolic
// pair, so x = 0 there gives sn 0 and cs 1.
SineCosine sine_cosine(double x, double lambda2) {
    if (lambda2 > 0.0) return {std::sin(x), std::cos(x)};
    const double ep = std::exp(x);
    const double em = std::exp(-x);
    return {0.5 * (ep - em), 0.5 * (ep + em)};
}

// Series switch of the flexibility and transfer functions: closed form from this argument on.
constexpr double series_limit = 0.25;

}  // namespace

// f1 and f2 of a segment of length `segment` in a member of length `length`, both divided by c =
// length²·lambda2. Below eps = 0.25 the closed form (sn - eps·cs)/(sn·c) loses digits to
// cancellation and divides by zero at n = 0. The series in psi = segment²·lambda2 is used there
// instead; at psi = 0 it gives r²/3 and r²/6, the flexibilities without normal force.
Flexibility flexibility_functions(double segment, double length, double kappa, double lambda2) {
    const double eps = kappa * segment;
    if (eps >= series_limit) {
        const double c = length * length * lambda2;
        const auto [sn, cs] = sine_cosine(eps, lambda2);
        return {(sn - eps * cs) / (sn * c), (eps - sn) / (sn * c)};
    }
    const double psi = segment * segment * lambda2;
    const double r = segment / length;
    const double r2 = r * r;
    return {r2 * (1.0 / 3.0 + psi * (1.0 / 45.0 + psi * (2.0 / 945.0 + psi / 4725.0))),
            r2 * (1.0 / 6.0 + psi * (7.0 / 360.0 + psi * (31.0 / 15120.0 + psi * 127.0 / 604800.0)))};
}

// out starts with each given end rotation copied into both its rotation and its moment. Each joint
// case overwrites what it solves and reads the untouched moment slot as the known moment at that
// end; for example, hinge_b uses out.m_b, which still holds ends.phi_b.
BeamColumnForces beam_column_end_forces(JointCode code, double n, double ei, double length, const BeamColumnEnds& ends,
                                        double x_hinge, double m_hinge) {
    BeamColumnForces out;
    out.phi_a = ends.phi_a;
    out.m_a = ends.phi_a;
    out.phi_b = ends.phi_b;
    out.m_b = ends.phi_b;

    const double L = length;
    // rho is the chord slope (w_b - w_a)/L. A and B are each end's rotation offset from it, scaled
    // by ei/L.
    const double rho = (ends.w_b - ends.w_a) / L;
    const double A = (rho - ends.phi_a) * ei / L;
    const double B = (rho - ends.phi_b) * ei / L;
    // kappa takes |n|, so one argument kappa·x feeds either the trigonometric or the hyperbolic
    // pair, chosen by the sign of lambda2.
    const double lambda2 = -n / ei;
    const double kappa = std::sqrt(std::fabs(n) / ei);
    const double c = L * L * lambda2;

    const bool span = hinged_in_span(code);
    // With an in-span hinge, F1 and F2 belong to the segment from end a to the hinge; otherwise
    // they belong to the whole member.
    const Flexibility f = flexibility_functions(span ? x_hinge : L, L, kappa, lambda2);
    const double F1 = f.f1;
    const double F2 = f.f2;

    double G1 = 0.0, G2 = 0.0, r1 = 0.0, r2 = 0.0, S1 = 0.0, S2 = 0.0, H1 = 0.0, H2 = 0.0;
    if (span) {
        // Second segment, from the hinge to end b; its argument is kappa*L - kappa*x_hinge.
        const double l2 = L - x_hinge;
        // G1 and G2 of the segment from the hinge to end b are divided by the member's c, like F1
        // and F2, so both segments share one scale.
        const double eps2 = kappa * L - kappa * x_hinge;
        if (eps2 >= series_limit) {
            const auto [sn, cs] = sine_cosine(eps2, lambda2);
            G1 = (sn - eps2 * cs) / (sn * c);
            G2 = (eps2 - sn) / (sn * c);
        } else {
            const Flexibility g = flexibility_functions(l2, L, kappa, lambda2);
            G1 = g.f1;
            G2 = g.f2;
        }
        r1 = x_hinge / L;
        r2 = 1.0 - r1;
        S1 = F1 + F2;
        S2 = G1 + G2;
        H1 = r2 - c * F1;
        H2 = r1 - c * G1;
    }

    const double MG = m_hinge;
    switch (code) {
        case JointCode::rigid: {
            // Rigid ends: P and Q solve the symmetric and antisymmetric parts. With n = 0 (F1 =
            // 1/3, F2 = 1/6) and phi_a = 1, all other ends 0: A = -ei/L and B = 0, so P = 2·ei/L
            // and Q = -6·ei/L. That gives m_a = 4·ei/L and m_b = -2·ei/L.
            const double P = (B - A) / (F1 + F2);
            const double Q = (A + B) / (F1 - F2);
            out.m_a = (P - Q) / 2.0;
            out.m_b = (P + Q) / 2.0;
            break;
        }
        case JointCode::hinge_b:
            out.m_a = -(out.m_b * F2 + A) / F1;
            out.phi_b = rho - (F1 * out.m_b + F2 * out.m_a) * L / ei;
            break;
        case JointCode::hinge_a:
            out.m_b = (B - out.m_a * F2) / F1;
            out.phi_a = rho + (F1 * out.m_a + F2 * out.m_b) * L / ei;
            break;
        case JointCode::hinge_a_b:
            out.phi_a = rho + (F1 * out.m_a + F2 * out.m_b) * L / ei;
            out.phi_b = rho - (F1 * out.m_b + F2 * out.m_a) * L / ei;
            break;
        case JointCode::hinge_span: {
            const double T1 = MG * S1 + A * r1;
            const double T2 = MG * S2;
            const double D = c * F1 * G1 - r1 * F1 - r2 * G1;
            out.m_a = MG + (H2 * T1 + r1 * (B * r2 - T2)) / D;
            out.m_b = MG - (r2 * T1 + H1 * (B * r2 - T2)) / D;
            break;
        }
        case JointCode::hinge_span_b: {
            const double T1 = MG * S1 + A * r1;
            out.m_a = MG + (c * T1 + r1 * (MG - out.m_b)) / H1;
            out.phi_b = (rho + (F1 * out.m_a + F2 * MG - G1 * out.m_b - G2 * MG) * L / ei - ends.phi_a * r1) / r2;
            break;
        }
        case JointCode::hinge_span_a:
            out.m_b = MG + (c * (MG * S2 - B * r2) + r2 * (MG - out.m_a)) / H2;
            out.phi_a = (rho + (F1 * out.m_a + F2 * MG - G1 * out.m_b - G2 * MG) * L / ei - ends.phi_b * r2) / r1;
            break;
    }
    // The shear comes from moment equilibrium of the member, including the normal force acting
    // over the end offset w_b - w_a.
    out.v = (n * (ends.w_b - ends.w_a) + out.m_b - out.m_a) / L;
    return out;
}

namespace {

// Ten coefficients per table, in the order add_bending_terms reads them: p[0] w_a·w_a, p[1]
// phi_a·w_a, p[2] phi_a·phi_a, p[3] w_a·w_b, p[4] phi_a·w_b, p[5] w_b·w_b, p[6] w_a·phi_b, p[7]
// phi_a·phi_b, p[8] phi_b·w_b, p[9] phi_b·phi_b. The end_b tables have zeros at every phi_b term,
// the end_a tables at every phi_a term, and the both tables keep only w terms.
constexpr CoefficientTable foundation_full{13.0 / 35, 11.0 / 210,  1.0 / 105,  9.0 / 70,    13.0 / 420,
                                           13.0 / 35, -13.0 / 420, -1.0 / 140, -11.0 / 210, 1.0 / 105};
constexpr CoefficientTable foundation_end_b{17.0 / 35,  3.0 / 35, 2.0 / 105, 39.0 / 280, 11.0 / 280,
                                            33.0 / 140, 0,        0,         0,          0};
constexpr CoefficientTable foundation_end_a{33.0 / 140, 0,           0, 39.0 / 280, 0,
                                            17.0 / 35,  -11.0 / 280, 0, -3.0 / 35,  2.0 / 105};
constexpr CoefficientTable foundation_both{1.0 / 3, 0, 0, 1.0 / 6, 0, 1.0 / 3, 0, 0, 0, 0};

constexpr CoefficientTable geometric_full{6.0 / 5, 1.0 / 10, 2.0 / 15,  -6.0 / 5,  -1.0 / 10,
                                          6.0 / 5, 1.0 / 10, -1.0 / 30, -1.0 / 10, 2.0 / 15};
constexpr CoefficientTable geometric_end_b{6.0 / 5, 1.0 / 5, 1.0 / 5, -6.0 / 5, -1.0 / 5, 6.0 / 5, 0, 0, 0, 0};
constexpr CoefficientTable geometric_end_a{6.0 / 5, 0, 0, -6.0 / 5, 0, 6.0 / 5, 1.0 / 5, 0, -1.0 / 5, 1.0 / 5};
constexpr CoefficientTable geometric_both{1, 0, 0, -1, 0, 1, 0, 0, 0, 0};

// Table family of a joint code: the in-span hinge leaves the end tables.
enum class TableKind { full, end_b, end_a, both };

// Codes 1 and 3 take the tables without phi_b terms, 4 and 6 those without phi_a terms, and 5
// those without either. Codes 0, 2 and any other value take the full tables.
TableKind table_kind(std::int32_t joint_code) {
    switch (joint_code) {
        case 1:
        case 3: return TableKind::end_b;
        case 4:
        case 6: return TableKind::end_a;
        case 5: return TableKind::both;
        default: return TableKind::full;
    }
}

}  // namespace

const CoefficientTable& foundation_table(std::int32_t joint_code) {
    switch (table_kind(joint_code)) {
        case TableKind::end_b: return foundation_end_b;
        case TableKind::end_a: return foundation_end_a;
        case TableKind::both: return foundation_both;
        case TableKind::full: break;
    }
    return foundation_full;
}

const CoefficientTable& geometric_table(std::int32_t joint_code) {
    switch (table_kind(joint_code)) {
        case TableKind::end_b: return geometric_end_b;
        case TableKind::end_a: return geometric_end_a;
        case TableKind::both: return geometric_both;
        case TableKind::full: break;
    }
    return geometric_full;
}

// t0, t1 and t2 scale the w-w, phi-w and phi-phi terms. Off-diagonal values go to both (r,c) and
// (c,r), so the added part is symmetric, and everything adds to what m already holds.
void add_bending_terms(double t0, double t1, double t2, const CoefficientTable& p, Matrix6& m) {
    using namespace dof;
    auto both = [&m](int r, int c, double value) {
        m(r, c) += value;
        m(c, r) += value;
    };
    m(phi_a, phi_a) += t2 * p[2];
    both(phi_a, w_a, t1 * p[1]);
    both(phi_a, phi_b, t2 * p[7]);
    both(phi_a, w_b, t1 * p[4]);
    m(w_a, w_a) += t0 * p[0];
    both(w_a, phi_b, t1 * p[6]);
    both(w_a, w_b, t0 * p[3]);
    m(phi_b, phi_b) += t2 * p[9];
    both(phi_b, w_b, t1 * p[8]);
    m(w_b, w_b) += t0 * p[5];
}

void foundation_stiffness_terms(std::int32_t joint_code, double k, double length, Matrix6& m) {
    add_bending_terms(k * length, -k * length * length, k * length * length * length, foundation_table(joint_code), m);
}

void geometric_stiffness_terms(std::int32_t joint_code, double p, double length, Matrix6& m) {
    // A zero length would divide by zero in p/length, so the w-w terms are dropped then, while the
    // others still scale with p and p·length.
    const double t0 = length == 0.0 ? 0.0 : p / length;
    add_bending_terms(t0, -p, p * length, geometric_table(joint_code), m);
}

// The previous normal force is carried only for kmode 10 and above. In modes 1, 20 and 21, after
// the first iteration, a positive off_flag switches the member off: the axial stiffness factor
// becomes 1e-5 and the normal force 0.
AxialState second_order_axial_state(std::int32_t kmode, std::int32_t iteration, float off_flag,
                                    double previous_normal_force) {
    AxialState s;
    s.normal_force = kmode >= 10 ? previous_normal_force : 0.0;
    const bool switchable = kmode == 1 || kmode == 20 || kmode == 21;
    if (switchable && off_flag > 0.0f && iteration > 1) {
        s.axial_factor = 1e-5;
        s.normal_force = 0.0;
    }
    return s;
}

Matrix6 element_stiffness_matrix(const ElementStiffnessInput& in) {
    using namespace dof;
    Matrix6 k;
    // The axial term uses initial_length, while the bending columns below use chord_length.
    const double ea = in.axial_factor * in.e * in.area / in.initial_length;
    const double ei = in.e * in.inertia;
    k(u_a, u_a) = ea;
    k(u_b, u_a) = -ea;
    k(u_b, u_b) = ea;
    k(u_a, u_b) = -ea;

    const double L = in.chord_length;
    const double x_hinge = in.hinge_position * L;
    const bool free_a = hinged_at_a(in.joint_code);
    const bool free_b = hinged_at_b(in.joint_code);
    // Unit end states of the bending columns; a hinged end rotation has no column.
    struct Column {
        int index;
        BeamColumnEnds ends;
    };
    // Each column imposes one unit end displacement. The -1 rotations and the signs in the loop
    // make the rotation diagonal positive: for n = 0 and rigid ends, phi_a = -1 gives m_a =
    // -4·ei/L, which is stored as k(phi_a, phi_a) = 4·ei/L.
    const Column columns[] = {
        {phi_a, {0.0, free_a ? 0.0 : -1.0, 0.0, 0.0}},
        {w_a, {1.0, 0.0, 0.0, 0.0}},
        {phi_b, {0.0, 0.0, 0.0, free_b ? 0.0 : -1.0}},
        {w_b, {0.0, 0.0, 1.0, 0.0}},
    };
    for (const Column& col : columns) {
        const BeamColumnForces f =
            beam_column_end_forces(in.joint_code, in.normal_force, ei, L, col.ends, x_hinge, 0.0);
        k(phi_a, col.index) = -f.m_a;
        k(w_a, col.index) = -f.v;
        k(phi_b, col.index) = f.m_b;
        k(w_b, col.index) = f.v;
    }
    if (in.foundation != 0.0)
        foundation_stiffness_terms(static_cast<std::int32_t>(in.joint_code), in.foundation, in.initial_length, k);
    return k;
}

Matrix6 member_geometric_matrix(std::int32_t joint_code, double n_geo, double initial_length, bool active) {
    Matrix6 g;
    // Only compression beyond 1e-5 adds terms, with p = -n_geo positive. Tension, a small force or
    // an inactive member returns g as constructed.
    if (active && n_geo < -1e-5) geometric_stiffness_terms(joint_code, -n_geo, initial_length, g);
    return g;
}

// In each end's block, indices first and first+2 are rotated by (c, s·factor) and first+1 passes
// through with 1. factor -1 turns each block into its transpose.
Matrix6 member_rotation_matrix(double c_a, double s_a, double c_b, double s_b, double factor) {
    Matrix6 t;
    auto block = [&t, factor](int first, double c, double s) {
        t(first, first) = c;
        t(first, first + 2) = s * factor;
        t(first + 2, first) = -s * factor;
        t(first + 2, first + 2) = c;
        t(first + 1, first + 1) = 1.0;
    };
    block(0, c_a, s_a);
    block(3, c_b, s_b);
    return t;
}

// Simpson weights 1, 4, 2, …, 2, 4, 1 without the h/3 factor, for an odd count of values. For n =
// 11: v0 + v10 + 4·(v1 + v3 + … + v9) + 2·(v2 + v4 + … + v8). Dividing that by 30, as
// effective_inertia does, gives the mean over the ten intervals.
double simpson_sum(std::span<const double> v) {
    const std::size_t n = v.size();
    if (n == 0) return 0.0;
    double sum = v[0] + v[n - 1];
    // 1-based positions 2, 4, ... up to n-1 weigh 4; 3, 5, ... up to n-2 weigh 2.
    for (std::size_t pos = 2; pos <= n - 1; pos += 2) sum += 4.0 * v[pos - 1];
    for (std::size_t pos = 3; pos + 2 <= n; pos += 2) sum += 2.0 * v[pos - 1];
    return sum;
}

}  // namespace calc::analysis
