#include "calc/analysis/member_stiffness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace calc::analysis;

namespace {

constexpr double kBeamE = 2.1e8;  // kN/m2
constexpr double A = 0.01;        // m2
constexpr double kBeamI = 2e-4;   // m4
constexpr double kBeamEI = kBeamE * kBeamI;

ElementStiffnessInput element(JointCode code, double L, double n = 0.0, double xi = 0.5) {
    ElementStiffnessInput in;
    in.joint_code = code;
    in.initial_length = L;
    in.chord_length = L;
    in.e = kBeamE;
    in.area = A;
    in.inertia = kBeamI;
    in.normal_force = n;
    in.hinge_position = xi;
    return in;
}

double max_abs(const Matrix6& m) {
    double r = 0.0;
    for (double v : m.values) r = std::max(r, std::fabs(v));
    return r;
}

// Dense matrix helpers for the reference solutions of the tests.
using Dense = std::vector<std::vector<double>>;

std::vector<double> solve(Dense a, std::vector<double> b) {
    const std::size_t n = b.size();
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t p = c;
        for (std::size_t r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        std::swap(a[c], a[p]);
        std::swap(b[c], b[p]);
        for (std::size_t r = c + 1; r < n; ++r) {
            const double f = a[r][c] / a[c][c];
            for (std::size_t k = c; k < n; ++k) a[r][k] -= f * a[c][k];
            b[r] -= f * b[c];
        }
    }
    std::vector<double> x(n);
    for (std::size_t i = n; i-- > 0;) {
        double s = b[i];
        for (std::size_t k = i + 1; k < n; ++k) s -= a[i][k] * x[k];
        x[i] = s / a[i][i];
    }
    return x;
}

// Exact bending stiffness of a rigidly connected beam-column in (phi_a, w_a, phi_b, w_b), from
// the closed-form stability functions (phi = -dw/dx, N positive in tension).
Dense exact_bending(double L, double n) {
    double s = 4.0, sc = 2.0;
    const double u = L * std::sqrt(std::fabs(n) / kBeamEI);
    if (n < 0.0) {
        const double den = 2.0 - 2.0 * std::cos(u) - u * std::sin(u);
        s = u * (std::sin(u) - u * std::cos(u)) / den;
        sc = u * (u - std::sin(u)) / den;
    } else if (n > 0.0) {
        const double den = 2.0 - 2.0 * std::cosh(u) + u * std::sinh(u);
        s = u * (u * std::cosh(u) - std::sinh(u)) / den;
        sc = u * (std::sinh(u) - u) / den;
    }
    const double k = kBeamEI / L;
    const double t = (s + sc) * k / L;
    const double ww = 2.0 * t / L + n / L;
    return {{s * k, -t, sc * k, t}, {-t, ww, -t, -ww}, {sc * k, -t, s * k, t}, {t, -ww, t, ww}};
}

// Static condensation: keeps the first `kept` unknowns of k, eliminates the rest.
Dense condense(const Dense& k, std::size_t kept) {
    const std::size_t n = k.size();
    const std::size_t m = n - kept;
    Dense kii(m, std::vector<double>(m));
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < m; ++j) kii[i][j] = k[kept + i][kept + j];
    Dense r(kept, std::vector<double>(kept));
    for (std::size_t j = 0; j < kept; ++j) {
        std::vector<double> col(m);
        for (std::size_t i = 0; i < m; ++i) col[i] = k[kept + i][j];
        const std::vector<double> y = solve(kii, col);
        for (std::size_t i = 0; i < kept; ++i) {
            double s = k[i][j];
            for (std::size_t l = 0; l < m; ++l) s -= k[i][kept + l] * y[l];
            r[i][j] = s;
        }
    }
    return r;
}

// Reference bending matrix of a joint code in (phi_a, w_a, phi_b, w_b): exact sub-elements on
// both sides of an in-span hinge, hinged rotations condensed out (their rows left zero).
Dense reference_bending(JointCode code, double L, double n, double xi) {
    // Unknowns: 0 phi_a, 1 w_a, 2 phi_b, 3 w_b, 4 phi left of hinge, 5 w hinge, 6 phi right.
    Dense k(7, std::vector<double>(7, 0.0));
    auto add = [&k](const Dense& e, const std::size_t(&map)[4]) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                k[map[i]][map[j]] += e[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    };
    std::size_t unknowns = 4;
    if (hinged_in_span(code)) {
        add(exact_bending(xi * L, n), {0, 1, 4, 5});
        add(exact_bending((1.0 - xi) * L, n), {6, 5, 2, 3});
        unknowns = 7;
    } else {
        add(exact_bending(L, n), {0, 1, 2, 3});
    }
    // Order: kept external unknowns first, then everything to eliminate.
    std::vector<std::size_t> kept, dropped;
    for (std::size_t i = 0; i < 4; ++i) {
        const bool hinged = (i == 0 && hinged_at_a(code)) || (i == 2 && hinged_at_b(code));
        (hinged ? dropped : kept).push_back(i);
    }
    for (std::size_t i = 4; i < unknowns; ++i) dropped.push_back(i);
    std::vector<std::size_t> order = kept;
    order.insert(order.end(), dropped.begin(), dropped.end());
    Dense p(order.size(), std::vector<double>(order.size()));
    for (std::size_t i = 0; i < order.size(); ++i)
        for (std::size_t j = 0; j < order.size(); ++j) p[i][j] = k[order[i]][order[j]];
    const Dense c = dropped.empty() ? p : condense(p, kept.size());
    Dense r(4, std::vector<double>(4, 0.0));
    for (std::size_t i = 0; i < kept.size(); ++i)
        for (std::size_t j = 0; j < kept.size(); ++j) r[kept[i]][kept[j]] = c[i][j];
    return r;
}

constexpr int bending_dof[4] = {dof::phi_a, dof::w_a, dof::phi_b, dof::w_b};

}  // namespace

TEST(MemberStiffness, FirstOrderRigidElementIsTheClassicBeamMatrix) {
    const double L = 4.0;
    const Matrix6 k = element_stiffness_matrix(element(JointCode::rigid, L));
    const double ea = kBeamE * A / L, a = 12 * kBeamEI / (L * L * L), b = 6 * kBeamEI / (L * L), c = 4 * kBeamEI / L,
                 d = 2 * kBeamEI / L;
    using namespace dof;
    const double expected[6][6] = {
        {ea, 0, 0, -ea, 0, 0}, {0, c, -b, 0, d, b}, {0, -b, a, 0, -b, -a},
        {-ea, 0, 0, ea, 0, 0}, {0, d, -b, 0, c, b}, {0, b, -a, 0, b, a},
    };
    for (int r = 0; r < 6; ++r)
        for (int col = 0; col < 6; ++col) EXPECT_NEAR(k(r, col), expected[r][col], 1e-9 * ea) << r << "," << col;
}

TEST(MemberStiffness, FirstOrderHingeTermsOfEveryJointCode) {
    const double L = 5.0;
    using namespace dof;
    struct Row {
        JointCode code;
        double xi;
        int row, col;
        double expected;  // in EI/L
    };
    // Hinged cantilevers: 3EI/L at the rigid end; two cantilevers of L/2 coupled at their tips
    // also give 3EI/L; a general hinge position gives 3EI a^2/(a^3 + b^3).
    const double xi = 0.3, a = xi, b = 1.0 - xi;
    const Row rows[] = {
        {JointCode::rigid, 0.5, phi_a, phi_a, 4.0},
        {JointCode::hinge_b, 0.5, phi_a, phi_a, 3.0},
        {JointCode::hinge_b, 0.5, phi_b, phi_b, 0.0},
        {JointCode::hinge_b, 0.5, w_a, w_a, 3.0 / (L * L)},
        {JointCode::hinge_a, 0.5, phi_b, phi_b, 3.0},
        {JointCode::hinge_a, 0.5, phi_a, phi_a, 0.0},
        {JointCode::hinge_span, 0.5, phi_a, phi_a, 3.0},
        {JointCode::hinge_span, 0.5, phi_b, phi_b, 3.0},
        {JointCode::hinge_span, xi, phi_a, phi_a, 3.0 * a * a / (a * a * a + b * b * b)},
        {JointCode::hinge_span, xi, phi_b, phi_b, 3.0 * b * b / (a * a * a + b * b * b)},
        {JointCode::hinge_a_b, 0.5, w_a, w_a, 0.0},
    };
    for (const Row& r : rows) {
        const Matrix6 k = element_stiffness_matrix(element(r.code, L, 0.0, r.xi));
        EXPECT_NEAR(k(r.row, r.col), r.expected * kBeamEI / L, 1e-9 * kBeamEI / L)
            << "code " << static_cast<int>(r.code) << " entry " << r.row << "," << r.col;
    }
    // In-span hinge with a hinged end: a mechanism without normal force.
    for (JointCode code : {JointCode::hinge_span_b, JointCode::hinge_span_a}) {
        const Matrix6 k = element_stiffness_matrix(element(code, L, 0.0, 0.4));
        for (int r : bending_dof)
            for (int c : bending_dof) EXPECT_NEAR(k(r, c), 0.0, 1e-9 * kBeamEI / L);
        EXPECT_DOUBLE_EQ(k(u_a, u_a), kBeamE * A / L);
    }
}

TEST(MemberStiffness, EveryJointCodeMatchesCondensedExactBeamColumns) {
    const double L = 6.0;
    const double euler = M_PI * M_PI * kBeamEI / (L * L);
    // Normal forces from tension to near buckling; kappa*L around and beyond the series switch.
    const double forces[] = {0.0, -1e-4 * euler, -0.3 * euler, -0.9 * euler, 0.5 * euler, 4.0 * euler};
    for (int c = 0; c <= 6; ++c) {
        const JointCode code = static_cast<JointCode>(c);
        for (double xi : {0.5, 0.3}) {
            for (double n : forces) {
                const Matrix6 k = element_stiffness_matrix(element(code, L, n, xi));
                const Dense ref = reference_bending(code, L, n, xi);
                double scale = 0.0;
                for (auto& row : ref)
                    for (double v : row) scale = std::max(scale, std::fabs(v));
                scale = std::max(scale, kBeamEI / (L * L * L));
                for (int i = 0; i < 4; ++i)
                    for (int j = 0; j < 4; ++j)
                        EXPECT_NEAR(k(bending_dof[i], bending_dof[j]),
                                    ref[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)], 1e-8 * scale)
                            << "code " << c << " xi " << xi << " N " << n << " entry " << i << "," << j;
            }
        }
    }
}

TEST(MemberStiffness, FlexibilityFunctionsAreContinuousAtTheSeriesSwitch) {
    const double L = 3.0;
    for (double lambda_sign : {1.0, -1.0}) {  // compression, tension
        const double kappa = 0.25 / L;
        const Flexibility below =
            flexibility_functions(L, L, kappa * (1 - 1e-12), lambda_sign * kappa * kappa * (1 - 2e-12));
        const Flexibility above =
            flexibility_functions(L, L, kappa * (1 + 1e-12), lambda_sign * kappa * kappa * (1 + 2e-12));
        // The series stops after its psi^3 term: the jump is the size of the next term.
        EXPECT_NEAR(below.f1, above.f1, 1e-8 * below.f1) << lambda_sign;
        EXPECT_NEAR(below.f2, above.f2, 1e-8 * below.f2) << lambda_sign;
        // Compression makes the member more flexible, tension stiffer.
        EXPECT_EQ(below.f1 > 1.0 / 3.0, lambda_sign > 0);
    }
    const Flexibility zero = flexibility_functions(L, L, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(zero.f1, 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(zero.f2, 1.0 / 6.0);

    // The whole element stiffness is continuous across the switch as well.
    const double n_switch = 0.0625 * kBeamEI / (L * L);
    for (double sign : {-1.0, 1.0}) {
        const Matrix6 lo =
            element_stiffness_matrix(element(JointCode::hinge_span, L, sign * n_switch * (1 - 1e-10), 0.4));
        const Matrix6 hi =
            element_stiffness_matrix(element(JointCode::hinge_span, L, sign * n_switch * (1 + 1e-10), 0.4));
        for (std::size_t i = 0; i < 36; ++i) EXPECT_NEAR(lo.values[i], hi.values[i], 1e-8 * max_abs(lo));
    }
}

TEST(MemberStiffness, FoundationReproducesTheInfiniteBeamOnElasticFoundation) {
    // A long free beam on a Winkler foundation under a central point load behaves as the
    // infinite beam: w(x) = P beta/(2k) e^(-beta x) (cos beta x + sin beta x).
    const double k = 2.0e4;  // bedding modulus * width, kN/m2
    const double beta = std::pow(k / (4.0 * kBeamEI), 0.25);
    const double length = 16.0 / beta;
    const int elements = 160;
    const double h = length / elements;
    const double P = 100.0;

    ElementStiffnessInput in = element(JointCode::rigid, h);
    in.foundation = k;
    const Matrix6 ke = element_stiffness_matrix(in);

    const std::size_t nodes = elements + 1, n = 2 * nodes;  // (phi, w) per node
    Dense kg(n, std::vector<double>(n, 0.0));
    for (std::size_t e = 0; e < static_cast<std::size_t>(elements); ++e) {
        const std::size_t map[4] = {2 * e, 2 * e + 1, 2 * e + 2, 2 * e + 3};
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) kg[map[i]][map[j]] += ke(bending_dof[i], bending_dof[j]);
    }
    std::vector<double> f(n, 0.0);
    const std::size_t mid = elements / 2;
    f[2 * mid + 1] = P;
    const std::vector<double> x = solve(kg, f);

    const double w0 = P * beta / (2.0 * k);
    for (int step : {0, 5, 10, 20, 30}) {
        const double dist = step * h;
        const double bx = beta * dist;
        const double expected = w0 * std::exp(-bx) * (std::cos(bx) + std::sin(bx));
        EXPECT_NEAR(x[2 * (mid + static_cast<std::size_t>(step)) + 1], expected, 1e-5 * w0) << "x = " << dist;
    }
    EXPECT_NEAR(x[2 * mid], 0.0, 1e-12);  // symmetric: no rotation under the load
}

TEST(MemberStiffness, FoundationTermsCarryARigidTranslationOfEveryTable) {
    // A unit translation of the whole element meets the foundation force k*L0, whatever hinges.
    const double L = 2.5, k = 1000.0;
    for (int code = 0; code <= 6; ++code) {
        Matrix6 m;
        foundation_stiffness_terms(code, k, L, m);
        const double total =
            m(dof::w_a, dof::w_a) + m(dof::w_a, dof::w_b) + m(dof::w_b, dof::w_a) + m(dof::w_b, dof::w_b);
        EXPECT_NEAR(total, k * L, 1e-9 * k * L) << code;
    }
}

TEST(MemberStiffness, GeometricTablesAreTheFirstOrderChangeOfTheExactStiffness) {
    // K(N = -P) = K(0) - G(P) + O(P^2) for the codes whose tables are exact expansions.
    const double L = 4.0;
    const double P = 1e-5 * kBeamEI / (L * L);
    for (int code : {0, 1, 4, 5}) {
        const JointCode jc = static_cast<JointCode>(code);
        const Matrix6 k0 = element_stiffness_matrix(element(jc, L));
        const Matrix6 kp = element_stiffness_matrix(element(jc, L, -P));
        const Matrix6 g = member_geometric_matrix(code, -P, L, true);
        const double scale = max_abs(g);
        for (int r : bending_dof)
            for (int c : bending_dof)
                EXPECT_NEAR(k0(r, c) - kp(r, c), g(r, c), 1e-3 * scale) << code << ": " << r << "," << c;
        EXPECT_EQ(g(dof::u_a, dof::u_a), 0.0);
    }
}

TEST(MemberStiffness, GeometricMatrixOnlyForCompressionWhileActive) {
    struct Row {
        double n_geo;
        bool active;
        bool terms;
    };
    const Row rows[] = {{-1e-5, true, false}, {-2e-5, true, true}, {-10.0, false, false}, {10.0, true, false}};
    for (const Row& r : rows) {
        const Matrix6 g = member_geometric_matrix(0, r.n_geo, 3.0, r.active);
        EXPECT_EQ(max_abs(g) > 0.0, r.terms) << r.n_geo << " " << r.active;
        if (r.terms) {
            EXPECT_DOUBLE_EQ(g(dof::w_a, dof::w_a), -r.n_geo / 3.0 * 6.0 / 5.0);
        }
    }
    Matrix6 zero_length;
    geometric_stiffness_terms(0, 10.0, 0.0, zero_length);
    EXPECT_EQ(zero_length(dof::w_a, dof::w_a), 0.0);
}

TEST(MemberStiffness, SwitchedOffMemberLosesAxialStiffnessAndSecondOrderTerms) {
    struct Row {
        std::int32_t kmode, iteration;
        float off;
        double n, factor;
    };
    const Row rows[] = {
        {0, 2, 1.0f, 0.0, 1.0},     // first order: no normal force, flag ignored
        {20, 1, 1.0f, -50.0, 1.0},  // first iteration keeps the member
        {21, 2, 1.0f, 0.0, 1e-5},   // switched off from the second iteration on
        {20, 3, 0.0f, -50.0, 1.0},  // flag not set
        {22, 3, 1.0f, -50.0, 1.0},  // cracked-state mode does not switch members off
        {1, 2, 1.0f, 0.0, 1e-5},
    };
    for (const Row& r : rows) {
        const AxialState s = second_order_axial_state(r.kmode, r.iteration, r.off, -50.0);
        EXPECT_EQ(s.normal_force, r.n) << r.kmode << " " << r.iteration;
        EXPECT_EQ(s.axial_factor, r.factor) << r.kmode << " " << r.iteration;
    }
    ElementStiffnessInput in = element(JointCode::rigid, 2.0);
    in.axial_factor = 1e-5;
    EXPECT_DOUBLE_EQ(element_stiffness_matrix(in)(dof::u_a, dof::u_a), 1e-5 * kBeamE * A / 2.0);
}

TEST(MemberStiffness, RotationMatrixTurnsGlobalDisplacementsIntoMemberAxes) {
    const double c = 0.6, s = 0.8;  // chord (3, 4) in x and z
    const Matrix6 t = member_rotation_matrix(c, s, c, s, 1.0);
    const Vector6 global{3.0, 0.1, 4.0, 0.0, 0.2, 0.0};  // end a moved along the chord
    const Vector6 local = multiply(t, global);
    EXPECT_NEAR(local[dof::u_a], 5.0, 1e-12);
    EXPECT_NEAR(local[dof::w_a], 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(local[dof::phi_a], 0.1);
    EXPECT_DOUBLE_EQ(local[dof::phi_b], 0.2);

    // A truss turned to global axes: EA/L times (c^2, cs; cs, s^2).
    const Matrix6 kt = element_stiffness_matrix(element(JointCode::hinge_a_b, 5.0));
    const Matrix6 kg = transform_to_global(kt, t);
    const double ea = kBeamE * A / 5.0;
    EXPECT_NEAR(kg(dof::u_a, dof::u_a), ea * c * c, 1e-9 * ea);
    EXPECT_NEAR(kg(dof::u_a, dof::w_a), ea * c * s, 1e-9 * ea);
    EXPECT_NEAR(kg(dof::w_a, dof::w_a), ea * s * s, 1e-9 * ea);
}

TEST(MemberStiffness, SimpsonSumWeights) {
    struct Row {
        std::vector<double> v;
        double expected;
    };
    const Row rows[] = {
        {{1.0, 2.0}, 3.0},
        {{1.0, 2.0, 3.0}, 1.0 + 8.0 + 3.0},
        {{1, 1, 1, 1, 1}, 1 + 4 + 2 + 4 + 1},
    };
    for (const Row& r : rows) EXPECT_DOUBLE_EQ(simpson_sum(r.v), r.expected);
    // Exact for a cubic: the integral of x^3 over 0..1 with 10 steps.
    std::vector<double> v;
    for (int i = 0; i <= 10; ++i) v.push_back(std::pow(i / 10.0, 3));
    EXPECT_NEAR(simpson_sum(v) * 0.1 / 3.0, 0.25, 1e-14);
}
