#include "calc/analysis/member_loads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace calc::analysis;

namespace {

constexpr double kLoadsEI = 4.2e4;  // kNm2
constexpr double L = 6.0;

LoadTermsInput horizontal(JointCode code, std::span<const MemberLoad> loads, double xi = 0.5) {
    LoadTermsInput in;
    in.joint_code = code;
    in.initial_length = L;
    in.chord_length = L;
    in.ei = kLoadsEI;
    in.dx0 = in.dx = L;
    in.hinge_position = xi;
    in.loads = loads;
    return in;
}

// Fixed-end forces of an element from the moment and the shear (V = dM/dx, sagging positive)
// of the restrained beam at both ends: (0, -M(0), -V(0), 0, M(L), V(L)).
Vector6 from_end_values(double m0, double v0, double ml, double vl) { return {0, -m0, -v0, 0, ml, vl}; }

MemberLoad term_load(std::int32_t type, double r1, double r2 = 0, double r3 = 0, double r4 = 0) {
    MemberLoad l;
    l.type = type;
    l.r1 = r1;
    l.r2 = r2;
    l.r3 = r3;
    l.r4 = r4;
    return l;
}

}  // namespace

TEST(MemberLoads, FirstOrderFixedEndForcesPerLoadType) {
    const double q = 12.0, P = 30.0, M0 = 25.0, kappa = 1e-3;
    const double a = 2.0, b = L - a;
    struct Row {
        std::string name;
        JointCode code;
        std::vector<MemberLoad> loads;
        Vector6 expected;
    };
    const double H = P * std::pow(0.5 * L - 0.25 * L, 2) * (2 * 0.5 * L + 0.25 * L) /
                     (2 * 2 * std::pow(0.5 * L, 3));  // hinge shear, load beyond the hinge
    const Row rows[] = {
        {"uniform qL/2, qL^2/12",
         JointCode::rigid,
         {term_load(1, q)},
         from_end_values(-q * L * L / 12, q * L / 2, -q * L * L / 12, -q * L / 2)},
        {"point force Pab^2/L^2",
         JointCode::rigid,
         {term_load(4, a, P)},
         from_end_values(-P * a * b * b / (L * L), P * b * b * (3 * a + b) / (L * L * L), -P * a * a * b / (L * L),
                         -P * a * a * (a + 3 * b) / (L * L * L))},
        {"triangle rising qL^2/30, qL^2/20",
         JointCode::rigid,
         {term_load(2, q)},
         from_end_values(-q * L * L / 30, 3 * q * L / 20, -q * L * L / 20, -7 * q * L / 20)},
        {"triangle falling qL^2/20, qL^2/30",
         JointCode::rigid,
         {term_load(3, q)},
         from_end_values(-q * L * L / 20, 7 * q * L / 20, -q * L * L / 30, -3 * q * L / 20)},
        {"point moment",
         JointCode::rigid,
         {term_load(5, a, M0)},
         from_end_values(M0 * b * (2 * a - b) / (L * L), -6 * M0 * a * b / (L * L * L), M0 * a * (a - 2 * b) / (L * L),
                         -6 * M0 * a * b / (L * L * L))},
        {"temperature gradient -EI kappa",
         JointCode::rigid,
         {term_load(6, kappa)},
         from_end_values(-kLoadsEI * kappa, 0, -kLoadsEI * kappa, 0)},
        {"type 8 over the whole element is type 1",
         JointCode::rigid,
         {term_load(8, 0, q, L, q)},
         from_end_values(-q * L * L / 12, q * L / 2, -q * L * L / 12, -q * L / 2)},
        {"type 8 rising over the whole element is type 2",
         JointCode::rigid,
         {term_load(8, 0, 0, L, q)},
         from_end_values(-q * L * L / 30, 3 * q * L / 20, -q * L * L / 20, -7 * q * L / 20)},
        {"two halves of type 8 are type 1",
         JointCode::rigid,
         {term_load(8, 0, q, L / 2, q), term_load(8, L / 2, q, L / 2, q)},
         from_end_values(-q * L * L / 12, q * L / 2, -q * L * L / 12, -q * L / 2)},
        {"propped cantilever qL^2/8",
         JointCode::hinge_b,
         {term_load(1, q)},
         from_end_values(-q * L * L / 8, 5 * q * L / 8, 0, -3 * q * L / 8)},
        {"propped at a",
         JointCode::hinge_a,
         {term_load(1, q)},
         from_end_values(0, 3 * q * L / 8, -q * L * L / 8, -5 * q * L / 8)},
        {"point force at the in-span hinge",
         JointCode::hinge_span,
         {term_load(4, L / 2, P)},
         from_end_values(-P * L / 4, P / 2, -P * L / 4, -P / 2)},
        {"point force beyond the in-span hinge",
         JointCode::hinge_span,
         {term_load(4, 0.75 * L, P)},
         from_end_values(-H * L / 2, H, -(P * 0.25 * L - H * L / 2), H - P)},
        {"inclination alone gives no forces", JointCode::rigid, {term_load(7, 0.01)}, {}},
    };
    for (const Row& r : rows) {
        const LoadTermsResult res = member_load_terms(horizontal(r.code, r.loads));
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_NEAR(res.fixed_end_forces[i], r.expected[i], 1e-9 * (q * L * L + P * L))
                << r.name << " word " << i + 1;
        EXPECT_FALSE(res.has_end_forces) << r.name;
        EXPECT_EQ(res.bow_slopes, 0.0) << r.name;
        EXPECT_EQ(res.inclinations, 0.0) << r.name;
    }
}

TEST(MemberLoads, HingeRotationOfAProppedCantilever) {
    const double q = 10.0;
    const MemberLoad loads[] = {term_load(1, q)};
    const LoadTermsResult res = member_load_terms(horizontal(JointCode::hinge_b, loads));
    // The free end of a fixed-pinned beam turns by qL^3/(48EI) (against dw/dx).
    EXPECT_NEAR(res.hinge_rotation_b, q * L * L * L / (48 * kLoadsEI), 1e-12);
}

TEST(MemberLoads, FixedEndForcesTurnToGlobalAxes) {
    const double q = 5.0;
    const MemberLoad loads[] = {term_load(1, q)};
    LoadTermsInput in = horizontal(JointCode::rigid, loads);
    in.dx0 = in.dx = 0.6 * L;
    in.dz0 = in.dz = 0.8 * L;
    const LoadTermsResult res = member_load_terms(in);
    // -qL/2 across the chord: x = +s*qL/2, z = -c*qL/2.
    EXPECT_NEAR(res.fixed_end_forces[0], 0.8 * q * L / 2, 1e-12);
    EXPECT_NEAR(res.fixed_end_forces[2], -0.6 * q * L / 2, 1e-12);
    EXPECT_NEAR(res.fixed_end_forces[1], q * L * L / 12, 1e-12);
}

TEST(MemberLoads, SecondOrderUniformLoadMatchesTheBeamColumnClosedForm) {
    // Fixed-fixed beam-column: M = qL^2/12 * 3 (tan v - v) / (v^2 tan v), v = L/2 sqrt(P/EI);
    // in tension tanh in place of tan.
    const double q = 8.0;
    const MemberLoad loads[] = {term_load(1, q)};
    for (double v : {0.05, 0.2, 0.7, 1.3}) {
        for (double sign : {-1.0, 1.0}) {
            const double n = sign * kLoadsEI * std::pow(2 * v / L, 2);
            const double factor = sign < 0 ? 3 * (std::tan(v) - v) / (v * v * std::tan(v))
                                           : 3 * (v - std::tanh(v)) / (v * v * std::tanh(v));
            LoadTermsInput in = horizontal(JointCode::rigid, loads);
            in.ktheo = in.kmode = 20;
            in.previous_normal_force = n;
            const LoadTermsResult res = member_load_terms(in);
            EXPECT_NEAR(res.fixed_end_forces[1], q * L * L / 12 * factor, 1e-8 * q * L * L) << v << " " << sign;
            EXPECT_NEAR(res.fixed_end_forces[4], -q * L * L / 12 * factor, 1e-8 * q * L * L) << v << " " << sign;
            EXPECT_NEAR(res.fixed_end_forces[2], -q * L / 2, 1e-8 * q * L) << v << " " << sign;
            ASSERT_TRUE(res.has_end_forces);
            EXPECT_EQ(res.end_forces_member[0], -n);
            EXPECT_EQ(res.end_forces_member[3], n);
        }
    }
}

TEST(MemberLoads, TransferValuesAreContinuousAtTheSeriesSwitch) {
    const double n_switch = 0.0625 * kLoadsEI / (L * L);  // kappa * L0 = 0.25
    struct Probe {
        std::int32_t cls;
        double a, p, t;
    };
    const Probe probes[] = {{6, 0.0, -3.0, 0.5}, {1, 1.5, 2.0, -7.0}, {2, 2.0, -1.0, 0.0}};
    for (double sign : {-1.0, 1.0}) {
        for (const Probe& pr : probes) {
            const TransferValues lo =
                load_transfer_terms(pr.cls, sign * n_switch * (1 - 1e-10), kLoadsEI, L, pr.a, 0, 0, pr.p, pr.t, L);
            const TransferValues hi =
                load_transfer_terms(pr.cls, sign * n_switch * (1 + 1e-10), kLoadsEI, L, pr.a, 0, 0, pr.p, pr.t, L);
            // The series ends after its psi^2 (F2 .. F5) or psi^3 (F0, F1) term: the values
            // meet to the size of the first term left out.
            EXPECT_NEAR(lo.w, hi.w, 5e-8 * std::fabs(lo.w)) << sign << " class " << pr.cls;
            EXPECT_NEAR(lo.phi, hi.phi, 5e-8 * std::fabs(lo.phi)) << sign << " class " << pr.cls;
            EXPECT_NEAR(lo.m, hi.m, 5e-8 * std::fabs(lo.m)) << sign << " class " << pr.cls;
            EXPECT_NEAR(lo.v, hi.v, 5e-8 * std::fabs(lo.v) + 1e-14) << sign << " class " << pr.cls;
        }
    }
}

TEST(MemberLoads, KeptTransferFunctionsGiveTheTermsBitForBit) {
    // One element's terms asked in the order of the points of a field: the loads of a point one
    // after the other, both sides of a point, more distances than are kept (so that the oldest
    // are given up and asked again), +0 and -0 as distances, and the start state from both
    // ends. Every value must be the one the terms give evaluated anew, to the bit: a kept
    // function of a wrong distance or of the other zero shows here.
    struct Ask {
        std::int32_t cls;
        double a, w0, phi0, p, t;
    };
    const Ask asks[] = {{5, 0.0, 1e-3, -2e-4, 7.0, -3.0}, {6, 0.0, 0, 0, -3.0, 0.5},     {1, 1.5, 0, 0, 2.0, -7.0},
                        {2, 2.0, 0, 0, -1.0, 0.25},       {6, 0.0, 0, 0, 0.0, -0.0},     {3, 1.5, 0, 0, 2.0, -7.0},
                        {4, 2.0, 0, 0, -1.0, 0.25},       {5, L, -1e-3, 3e-4, -6.0, 2.0}};
    const auto bits_equal = [](double u, double v) { return std::memcmp(&u, &v, sizeof u) == 0; };
    // First order, the series on both sides of its switch, compression and tension.
    for (const double n : {0.0, -1.0, 1.0, -0.5 * kLoadsEI, 0.5 * kLoadsEI, -3.0 * kLoadsEI, 40.0 * kLoadsEI}) {
        TransferTerms kept(n, kLoadsEI, L);
        std::vector<double> xs;
        for (int k = 0; k <= 20; ++k) xs.push_back(k * L / 20);
        for (const double x : {0.0, -0.0, 1.5, 1.5, 1.5 + 1e-13, 2.0, 0.0, L, 3.0}) xs.push_back(x);
        for (const double x : xs) {
            for (const Ask& q : asks) {
                const TransferValues want = load_transfer_terms(q.cls, n, kLoadsEI, L, q.a, q.w0, q.phi0, q.p, q.t, x);
                const TransferValues got = kept.at(q.cls, q.a, q.w0, q.phi0, q.p, q.t, x);
                EXPECT_TRUE(bits_equal(got.w, want.w) && bits_equal(got.phi, want.phi) && bits_equal(got.m, want.m) &&
                            bits_equal(got.v, want.v))
                    << "n " << n << " class " << q.cls << " a " << q.a << " x " << x;
            }
        }
    }
}

TEST(MemberLoads, WhereATransferTermStarts) {
    struct Row {
        std::int32_t cls;
        double a, x;
        bool contributes;
    };
    const Row rows[] = {
        {1, 0.0, L, true},    {1, 2.0, 2.0, true}, {1, 2.0, 1.9, false}, {3, 2.0, 2.0, false}, {2, 2.0, 2.0, true},
        {4, 2.0, 2.0, false}, {6, 2.0, 1.0, true}, {5, 2.0, 1.0, true},  {7, 2.0, 1.0, false},
    };
    for (const Row& r : rows) {
        // A force and a moment both make M or w non-zero behind their start.
        const TransferValues v = load_transfer_terms(r.cls, 0.0, kLoadsEI, L, r.a, 0.1, 0.0, 1.0, -1.0, r.a + 0.5);
        const TransferValues at = load_transfer_terms(r.cls, 0.0, kLoadsEI, L, r.a, 0.1, 0.0, 1.0, -1.0, r.x);
        const bool any = at.w != 0 || at.phi != 0 || at.m != 0 || at.v != 0;
        EXPECT_EQ(any, r.contributes) << "class " << r.cls << " a " << r.a << " x " << r.x;
        EXPECT_TRUE(v.w != 0 || v.m != 0) << "class " << r.cls;
    }
}

TEST(MemberLoads, SecondOrderTermsOfBowsAndInclinations) {
    const double n = -200.0;
    LoadTermsInput in = horizontal(JointCode::rigid, {});
    in.ktheo = in.kmode = 20;
    in.previous_normal_force = n;

    // An inclination only enters INDF word 9.
    const MemberLoad incline[] = {term_load(7, 0.004)};
    in.loads = incline;
    LoadTermsResult res = member_load_terms(in);
    EXPECT_DOUBLE_EQ(res.inclinations, 0.004);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(res.fixed_end_forces[i], 0.0);

    // A bow over the whole element is its equivalent uniform load 8 N e / L0^2 with the end
    // forces 4 N e / L0 just inside both ends.
    const double e = 0.02, q = 3.0;
    const MemberLoad bow[] = {term_load(1, q, e, 0.0, 1.0)};
    const MemberLoad equivalent[] = {term_load(1, q - 8 * n * e / (L * L)), term_load(4, 1e-6 * L, 4 * n * e / L),
                                     term_load(4, 0.999999 * L, 4 * n * e / L)};
    in.loads = bow;
    res = member_load_terms(in);
    in.loads = equivalent;
    const LoadTermsResult ref = member_load_terms(in);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(res.fixed_end_forces[i], ref.fixed_end_forces[i], 1e-12) << i;
    EXPECT_EQ(res.bow_slopes, 0.0);

    // With r4 <= r3 the bow is no part of a longer one: it enters through p and T_b.
    const MemberLoad plain[] = {term_load(1, q, e, 0.5, 0.5)};
    in.loads = plain;
    res = member_load_terms(in);
    EXPECT_DOUBLE_EQ(res.bow_slopes, -4 * e / L);
    EXPECT_NEAR(res.fixed_end_forces[2], n * res.bow_slopes - (q - 8 * n * e / (L * L)) * L / 2, 1e-9);
}

TEST(MemberLoads, ConstantAxialForceOfTemperatureLoads) {
    MemberLoad t = term_load(6, 0.0, 10.0);
    t.s1 = -150.0;
    const MemberLoad loads[] = {t, term_load(1, 2.0)};
    EXPECT_EQ(constant_axial_force(20, loads, -1.0), 150.0);
    EXPECT_EQ(constant_axial_force(10, loads, -1.0), 0.0);
    EXPECT_EQ(constant_axial_force(0, loads, 1.0), 0.0);
}

TEST(MemberLoads, ZeroLoadsOfOtherLoadCasesChangeNoSecondOrderTermUnlessTheirTermsOverflow) {
    // A load case of factor 0 leaves its loads with zero intensities. Where their terms are
    // finite they change no sum (to the sign of zero); where the transfer functions overflow over
    // their distance, 0 times infinity is not 0 and the terms are not finite, as over every load.
    const double kappa_l = 200.0;  // tension: the transfer functions stay finite over the element
    const double n = kappa_l * kappa_l * kLoadsEI / (L * L);
    const MemberLoad uniform = term_load(1, 8.0);
    const MemberLoad point = term_load(4, 2.0, 30.0);
    const MemberLoad zero_uniform = term_load(1, 0.0);
    const MemberLoad zero_point = term_load(4, 2.0, 0.0);
    const MemberLoad zero_inclination = term_load(7, -0.0);
    // A point load three lengths before the element start: over four lengths they overflow.
    const MemberLoad zero_point_off_element = term_load(4, -3 * L, 0.0);
    struct Case {
        const char* name;
        double n;
        std::vector<MemberLoad> all, nonzero;
        bool finite;
    };
    const Case cases[] = {
        {"zero loads around real ones",
         n,
         {zero_uniform, uniform, zero_point, point, zero_inclination},
         {uniform, point},
         true},
        {"compression", -0.3 * kLoadsEI, {zero_point, uniform, zero_uniform}, {uniform}, true},
        {"only zero loads", n, {zero_uniform, zero_point}, {}, true},
        {"a zero load off the element", n, {uniform, zero_point_off_element}, {uniform}, false},
    };
    for (const Case& c : cases) {
        LoadTermsInput in = horizontal(JointCode::rigid, c.all);
        in.ktheo = in.kmode = 20;
        in.previous_normal_force = c.n;
        const LoadTermsResult all = member_load_terms(in);
        in.loads = c.nonzero;
        const LoadTermsResult nonzero = member_load_terms(in);
        bool finite = true;
        for (std::size_t i = 0; i < 6; ++i) {
            finite = finite && std::isfinite(all.fixed_end_forces[i]) && std::isfinite(all.end_forces_global[i]);
            ASSERT_TRUE(std::isfinite(nonzero.fixed_end_forces[i])) << c.name << " " << i;
        }
        EXPECT_EQ(finite, c.finite) << c.name;
        if (!c.finite) continue;
        const auto same = [&](double u, double v, const char* what) {
            EXPECT_EQ(u, v) << c.name << " " << what;
            EXPECT_EQ(std::signbit(u), std::signbit(v)) << c.name << " " << what;
        };
        for (std::size_t i = 0; i < 6; ++i) {
            same(all.fixed_end_forces[i], nonzero.fixed_end_forces[i], "fixed-end force");
            same(all.end_forces_member[i], nonzero.end_forces_member[i], "end force");
            same(all.end_forces_global[i], nonzero.end_forces_global[i], "end force, global");
        }
        same(all.hinge_rotation_a, nonzero.hinge_rotation_a, "hinge rotation a");
        same(all.hinge_rotation_b, nonzero.hinge_rotation_b, "hinge rotation b");
        same(all.inclinations, nonzero.inclinations, "inclinations");
        same(all.bow_slopes, nonzero.bow_slopes, "bow slopes");
    }
}
