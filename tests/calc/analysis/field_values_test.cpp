#include "calc/analysis/field_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/analysis/member_loads.h"
#include "calc/analysis/member_stiffness.h"

using namespace calc::analysis;

namespace {

constexpr double E = 3.0e7;
constexpr double I = 1.0e-3;
constexpr double EI = E * I;

MemberLoad load(std::int32_t type, double r1, double r2 = 0) {
    MemberLoad l;
    l.type = type;
    l.r1 = r1;
    l.r2 = r2;
    return l;
}

LoadTermsInput terms_input(JointCode code, double L, std::span<const MemberLoad> loads, double xi = 0.5) {
    LoadTermsInput in;
    in.joint_code = code;
    in.initial_length = in.chord_length = L;
    in.dx0 = in.dx = L;
    in.ei = EI;
    in.hinge_position = xi;
    in.loads = loads;
    return in;
}

FieldInput field_input(const LoadTermsInput& t, const Vector6& end_forces, const LoadTermsResult& r) {
    FieldInput f;
    f.joint_code = t.joint_code;
    f.initial_length = t.initial_length;
    f.chord_length = t.chord_length;
    f.ei = t.ei;
    f.end_forces = end_forces;
    f.hinge_rotation_a = r.hinge_rotation_a;
    f.hinge_rotation_b = r.hinge_rotation_b;
    f.hinge_position = t.hinge_position;
    f.loads = t.loads;
    return f;
}

// Field values of a horizontal element whose six end displacements are held at zero: its end
// forces are its fixed-end forces.
FieldValues restrained(JointCode code, double L, std::span<const MemberLoad> loads, double xi = 0.5, double xa = 0.0,
                       double xe = 0.0) {
    const LoadTermsInput t = terms_input(code, L, loads, xi);
    const LoadTermsResult r = member_load_terms(t);
    FieldInput f = field_input(t, r.fixed_end_forces, r);
    f.rigid_start = xa;
    f.rigid_end = xe;
    return member_field_values(f);
}

}  // namespace

TEST(FieldValues, FixedBeamUnderUniformLoadAtTheTenths) {
    const double L = 5.0, q = 9.0;
    const MemberLoad loads[] = {load(1, q)};
    struct Rigid {
        double xa, xe;
    };
    for (const Rigid rigid : {Rigid{0.0, 0.0}, Rigid{0.5, 1.0}}) {
        const FieldValues f = restrained(JointCode::rigid, L, loads, 0.5, rigid.xa, rigid.xe);
        const double delta = (L - rigid.xa - rigid.xe) / 10;
        for (int k = 1; k <= 11; ++k) {
            const double x = rigid.xa + (k - 1) * delta;
            const auto i = static_cast<std::size_t>(k - 1);
            EXPECT_NEAR(f.w[i], q * x * x * (L - x) * (L - x) / (24 * EI), 1e-12) << k;
            EXPECT_NEAR(f.phi[i], -q * x * (L - x) * (L - 2 * x) / (12 * EI), 1e-12) << k;
            EXPECT_NEAR(f.m[i], q / 12 * (-L * L + 6 * L * x - 6 * x * x), 1e-9) << k;
            EXPECT_NEAR(f.v[i], q * (L / 2 - x), 1e-9) << k;
        }
        // Points 12 and 15 repeat the ends of the flexible part; no hinge, no points 13, 14.
        EXPECT_DOUBLE_EQ(f.m[11], f.m[0]);
        EXPECT_NEAR(f.m[14], f.m[10], 1e-9);
        EXPECT_EQ(f.m[12], 0.0);
        EXPECT_EQ(f.w[13], 0.0);
        EXPECT_FALSE(f.in_span_hinge);
    }
}

TEST(FieldValues, ProppedCantileverExtremeIsNineSixteenthsAtFiveEighths) {
    // Two routes to the propped cantilever: a rigid element whose end rotation at b is solved
    // from its stiffness, and an element hinged at b with all ends held.
    const double L = 8.0, q = 6.0;
    const MemberLoad loads[] = {load(1, q)};
    std::vector<std::pair<std::string, FieldValues>> routes;
    {
        LoadTermsInput t = terms_input(JointCode::rigid, L, loads);
        const LoadTermsResult first = member_load_terms(t);
        ElementStiffnessInput s;
        s.initial_length = s.chord_length = L;
        s.e = E;
        s.area = 0.1;
        s.inertia = I;
        const Matrix6 k = element_stiffness_matrix(s);
        Vector6 d{};
        d[dof::phi_b] = -first.fixed_end_forces[dof::phi_b] / k(dof::phi_b, dof::phi_b);
        Vector6 z = multiply(k, d);
        for (std::size_t i = 0; i < 6; ++i) z[i] += first.fixed_end_forces[i];
        EXPECT_NEAR(z[dof::phi_b], 0.0, 1e-9);
        t.end_rotation_b = d[dof::phi_b];  // relative to the chord, which stays put
        const LoadTermsResult second = member_load_terms(t);
        routes.emplace_back("rigid element", member_field_values(field_input(t, z, second)));
    }
    routes.emplace_back("hinged element", restrained(JointCode::hinge_b, L, loads));

    for (const auto& [name, f] : routes) {
        // The largest moment of all is the fixed end's, which the end point of the flexible
        // part brings in after the field search.
        EXPECT_NEAR(f.m[15], -q * L * L / 8, 1e-9) << name;
        EXPECT_NEAR(f.extreme_position, 0.0, 1e-12) << name;
        for (int k = 1; k <= 11; ++k) {
            const double x = (k - 1) * L / 10;
            EXPECT_NEAR(f.m[static_cast<std::size_t>(k - 1)], -q * L * L / 8 + 5 * q * L * x / 8 - q * x * x / 2, 1e-9)
                << name << " " << k;
            EXPECT_NEAR(f.w[static_cast<std::size_t>(k - 1)],
                        q * x * x * (3 * L * L - 5 * L * x + 2 * x * x) / (48 * EI), 1e-12)
                << name << " " << k;
        }
        // The end rotation at the pin: qL^3/(48EI), against dw/dx.
        EXPECT_NEAR(f.phi[10], q * L * L * L / (48 * EI), 1e-12) << name;
    }

    // The field extreme at the zero of the shear: 9qL^2/128 at 5L/8.
    const FieldValues& f = routes.back().second;
    const FieldElement el{0.0, EI, L, loads};
    const FieldState sa{0.0, 0.0, -q * L * L / 8, 5 * q * L / 8};
    // Carried from the fixed end alone: the hinge position beyond the element.
    const FieldExtreme extreme = largest_moment_at_shear_zero(el, sa, {}, 2 * L, 0.0, L / 10, f.v);
    EXPECT_NEAR(extreme.state.m, 9 * q * L * L / 128, 1e-9);
    EXPECT_NEAR(extreme.x, 5 * L / 8, 1e-9);
    EXPECT_NEAR(extreme.state.v, 0.0, 1e-9);
}

TEST(FieldValues, BothHalvesMeetAtMidSpan) {
    const double L = 4.0;
    const MemberLoad loads[] = {load(1, 3.0), load(4, 1.3, 20.0), load(2, 5.0)};
    const LoadTermsInput t = terms_input(JointCode::hinge_b, L, loads);
    const LoadTermsResult r = member_load_terms(t);
    const FieldInput in = field_input(t, r.fixed_end_forces, r);
    // Rebuild the two start states as the field values do and evaluate on both sides of L/2.
    const FieldValues f = member_field_values(in);
    const FieldElement el{0.0, EI, L, loads};
    FieldState sa{0.0, -r.hinge_rotation_a, -r.fixed_end_forces[1], -r.fixed_end_forces[2]};
    FieldState sb{0.0, -r.hinge_rotation_b, r.fixed_end_forces[4], r.fixed_end_forces[5]};
    for (const MemberLoad& l : loads) {
        const LoadParameters p = load_term_parameters(l.type, 0.0, L, l.r1, l.r2, l.r3, l.r4);
        const TransferValues v = load_transfer_terms(p.load_class, 0.0, EI, L, p.a, 0, 0, p.p, p.t, L);
        sb.w -= v.w;
        sb.phi -= v.phi;
        sb.m -= v.m;
        sb.v -= v.v;
    }
    const FieldState left = field_values_at_point(FieldSide::left, el, sa, sb, L / 2, L / 2);
    const FieldState right = field_values_at_point(FieldSide::right, el, sa, sb, L / 2, L / 2);
    EXPECT_NEAR(left.w, right.w, 1e-12);
    EXPECT_NEAR(left.phi, right.phi, 1e-12);
    EXPECT_NEAR(left.m, right.m, 1e-9);
    EXPECT_NEAR(left.v, right.v, 1e-9);
    EXPECT_NEAR(f.m[5], left.m, 1e-9);
    // The pinned end carries no moment and does not move.
    EXPECT_NEAR(f.m[10], 0.0, 1e-9);
    EXPECT_NEAR(f.w[10], 0.0, 1e-12);
}

TEST(FieldValues, ShearJumpsAtAPointLoad) {
    const double L = 6.0, P = 40.0, a = 2.0, b = L - a;
    const MemberLoad loads[] = {load(4, a, P)};
    const LoadTermsInput t = terms_input(JointCode::hinge_a_b, L, loads);
    const LoadTermsResult r = member_load_terms(t);
    const FieldValues f = member_field_values(field_input(t, r.fixed_end_forces, r));

    const FieldElement el{0.0, EI, L, loads};
    const FieldState sa{0.0, -r.hinge_rotation_a, -r.fixed_end_forces[1], -r.fixed_end_forces[2]};
    FieldState sb{0.0, -r.hinge_rotation_b, r.fixed_end_forces[4], r.fixed_end_forces[5]};
    const TransferValues v = load_transfer_terms(1, 0.0, EI, L, a, 0, 0, 0, -P, L);
    sb.w -= v.w;
    sb.phi -= v.phi;
    sb.m -= v.m;
    sb.v -= v.v;
    const FieldState left = field_values_at_point(FieldSide::left, el, sa, sb, L / 2, a);
    const FieldState right = field_values_at_point(FieldSide::right, el, sa, sb, L / 2, a);
    EXPECT_NEAR(left.v, P * b / L, 1e-9);
    EXPECT_NEAR(right.v, -P * a / L, 1e-9);
    EXPECT_NEAR(left.m, P * a * b / L, 1e-9);
    EXPECT_NEAR(right.m, P * a * b / L, 1e-9);

    // The extreme stands at the load, with the moment and shear of the right side.
    EXPECT_NEAR(f.m[15], P * a * b / L, 1e-9);
    EXPECT_NEAR(f.v[15], -P * a / L, 1e-9);
    EXPECT_NEAR(f.extreme_position, a / L, 1e-12);
    EXPECT_NEAR(f.w[15], P * a * a * b * b / (3 * EI * L), 1e-12);
    // End rotation of the simply supported beam, against dw/dx.
    EXPECT_NEAR(f.phi[0], -P * a * b * (L + b) / (6 * EI * L), 1e-12);
}

TEST(FieldValues, InSpanHingeRotatesDifferentlyOnBothSides) {
    // Fixed at both ends with the hinge at mid-span and the load on it: two cantilevers of L/2
    // carrying P/2 each.
    const double L = 4.0, P = 10.0;
    const MemberLoad loads[] = {load(4, L / 2, P)};
    const FieldValues f = restrained(JointCode::hinge_span, L, loads);
    ASSERT_TRUE(f.in_span_hinge);
    const double tip = P / 2 * (L / 2) * (L / 2) / (2 * EI);
    EXPECT_NEAR(f.rotation_left_of_hinge, -tip, 1e-12);
    EXPECT_NEAR(f.rotation_right_of_hinge, tip, 1e-12);
    EXPECT_NEAR(f.w[12], P / 2 * std::pow(L / 2, 3) / (3 * EI), 1e-12);
    EXPECT_NEAR(f.w[13], f.w[12], 1e-12);
    EXPECT_NEAR(f.m[12], 0.0, 1e-9);
    EXPECT_NEAR(f.m[0], -P * L / 4, 1e-9);
    EXPECT_NEAR(std::fabs(f.m[15]), P * L / 4, 1e-9);
}

TEST(FieldValues, ExtremeOnTheRightOfAMomentJumpIsFound) {
    // Simply supported, uniform load and a point moment at mid-span:
    // M(x) = q x (L - x)/2 - M0 x/L + M0 [x > L/2]. The zero of the shear at L/4 gives 0.25, the
    // moment just right of the point moment is 2.0, the largest in the field.
    const double L = 1.0, q = 8.0, M0 = 2.0;
    const MemberLoad loads[] = {load(1, q), load(5, 0.5, M0)};
    const FieldValues f = restrained(JointCode::hinge_a_b, L, loads);
    EXPECT_NEAR(f.m[2], 4 * 0.2 * 0.8 - 0.4, 1e-12);  // x = 0.2
    EXPECT_NEAR(f.m[15], 2.0, 1e-12);
    EXPECT_NEAR(f.extreme_position, 0.5, 1e-12);
}

TEST(FieldValues, NoShearZeroLeavesTheExtremeToTheSpecialPoints) {
    // Simply supported with a point moment only: the shear -M0/L never changes sign, and the
    // extreme is the right side of the moment, M0 (1 - a/L).
    const double L = 3.0, M0 = 5.0, a = 0.3 * L;
    const MemberLoad loads[] = {load(5, a, M0)};
    const FieldValues f = restrained(JointCode::hinge_a_b, L, loads);
    for (int k = 0; k < 11; ++k) EXPECT_NEAR(f.v[static_cast<std::size_t>(k)], -M0 / L, 1e-9);
    EXPECT_NEAR(f.m[15], M0 * (1 - a / L), 1e-9);
    EXPECT_NEAR(f.v[15], -M0 / L, 1e-9);
    EXPECT_NEAR(f.extreme_position, 0.3, 1e-12);
}

TEST(FieldValues, SecondOrderFixedBeamColumnMatchesTheClosedForm) {
    // Fixed-fixed beam-column under compression P and uniform q: M'' + k^2 M = -q with
    // M(0) = M(L) = -qL^2/12 * 3 (tan v - v)/(v^2 tan v), v = kL/2, so
    // M(x) = (M(0) + q/k^2) cos(k (x - L/2)) / cos v - q/k^2.
    const double L = 6.0, q = 7.0;
    const MemberLoad loads[] = {load(1, q)};
    for (double v : {0.1, 0.6, 1.2}) {
        const double k = 2 * v / L, P = EI * k * k;
        LoadTermsInput t = terms_input(JointCode::rigid, L, loads);
        t.kmode = t.ktheo = 20;
        t.iteration = 2;
        t.previous_normal_force = -P;
        const LoadTermsResult r = member_load_terms(t);
        ASSERT_TRUE(r.has_end_forces);
        FieldInput in = field_input(t, r.end_forces_member, r);
        in.ktheo = 20;
        const FieldValues f = member_field_values(in);
        const double m_end = -q * L * L / 12 * 3 * (std::tan(v) - v) / (v * v * std::tan(v));
        for (int point = 1; point <= 11; ++point) {
            const double x = (point - 1) * L / 10;
            const double expected = (m_end + q / (k * k)) * std::cos(k * (x - L / 2)) / std::cos(v) - q / (k * k);
            EXPECT_NEAR(f.m[static_cast<std::size_t>(point - 1)], expected, 1e-7 * q * L * L)
                << v << " point " << point;
        }
        EXPECT_NEAR(f.w[0], 0.0, 1e-12);
        EXPECT_NEAR(f.w[10], 0.0, 1e-9);
    }
}

namespace calc::analysis {
namespace {

TEST(FieldValues, SkippingLoadsOfZeroIntensityKeepsEveryValueToTheSignOfZero) {
    const double L = 4.0;
    const MemberLoad zero_uniform = load(1, 0.0);
    const MemberLoad uniform = load(1, 3.0);
    struct Case {
        const char* name;
        std::vector<MemberLoad> all, active;
        FieldState start;
    };
    const double nz = -0.0;
    const Case cases[] = {
        {"only a zero load, start state -0", {zero_uniform}, {}, {nz, nz, nz, nz}},
        {"zero loads around a real one", {zero_uniform, uniform, zero_uniform}, {uniform}, {0.0, 0.001, -5.0, 6.0}},
        {"zero loads, start state +0", {zero_uniform, zero_uniform}, {}, {0.0, 0.0, 0.0, 0.0}},
    };
    // First order, and second order under compression and under tension.
    for (const double n : {0.0, -0.3 * EI, 0.3 * EI})
        for (const Case& c : cases) {
            FieldElement full{n, EI, L, c.all};
            FieldElement filtered = full;
            filtered.filtered = true;
            filtered.active_loads = c.active;
            for (int k = 0; k <= 10; ++k) {
                const double x = k * L / 10;
                for (const FieldSide side : {FieldSide::left, FieldSide::right}) {
                    const FieldState a = field_values_at_point(side, full, c.start, c.start, 2 * L, x);
                    const FieldState b = field_values_at_point(side, filtered, c.start, c.start, 2 * L, x);
                    for (const auto& [u, v] : {std::pair{a.w, b.w}, {a.phi, b.phi}, {a.m, b.m}, {a.v, b.v}}) {
                        EXPECT_EQ(u, v) << c.name << " n " << n << " x " << x;
                        EXPECT_EQ(std::signbit(u), std::signbit(v)) << c.name << " n " << n << " x " << x;
                    }
                }
            }
        }
}

TEST(FieldValues, APartOfABowWithoutLoadStillActsUnderANormalForce) {
    // The first half of a bow of amplitude 0.02 over twice the element, no uniform load: under
    // a compression its end force and the deviation load bend the element, in first order
    // nothing does. Zero loads of other load cases beside it change nothing.
    const double L = 4.0;
    MemberLoad bow = load(1, 0.0, 0.02);
    bow.r3 = 0.0;
    bow.r4 = 0.5;
    const MemberLoad zero_uniform = load(1, 0.0);
    for (const double n : {0.0, -0.3 * EI}) {
        FieldInput in;
        in.joint_code = JointCode::rigid;
        in.initial_length = in.chord_length = L;
        in.ei = EI;
        in.hinge_position = 0.5;
        in.ktheo = n == 0.0 ? 0 : 20;
        in.end_forces[3] = n;
        const std::vector<MemberLoad> with_bow{zero_uniform, bow, zero_uniform};
        in.loads = with_bow;
        const FieldValues bent = member_field_values(in);
        in.loads = {};
        const FieldValues unloaded = member_field_values(in);
        if (n == 0.0) {
            EXPECT_EQ(bent.m, unloaded.m);
        } else {
            EXPECT_NE(bent.m[5], unloaded.m[5]);
            EXPECT_GT(std::abs(bent.m[5] - unloaded.m[5]), 1e-3 * std::abs(n) * 0.02);
        }
    }
}

}  // namespace
}  // namespace calc::analysis
