#include "calc/analysis/member_loads.h"

#include <bit>
#include <cmath>
#include <optional>

namespace calc::analysis {

LoadParameters load_term_parameters(std::int32_t type, double n, double initial_length, double r1, double r2, double r3,
                                    double r4) {
    const double L0 = initial_length;
    LoadParameters p;
    switch (type) {
        case 2: p.t = -r1 / L0; break;
        case 3:
            p.p = -r1;
            p.t = r1 / L0;
            break;
        case 4:
            p.load_class = 1;
            p.a = r1;
            p.t = -r2;
            break;
        case 5:
            p.load_class = 1;
            p.a = r1;
            p.p = r2;
            break;
        case 6:
            p.p = n * r1;
            p.e0 = r1 * L0 * L0 / 8.0;
            break;
        case 7: p.kappa0 = -r1; break;
        case 8: {
            const double s = r3 == 0.0 ? 0.0 : (r4 - r2) / r3;
            p.load_class = 2;
            p.a = r1;
            p.p = -r2;
            p.t = -s;
            p.a_e = r1 + r3;
            p.p_e = r4;
            p.t_e = s;
            break;
        }
        default:  // type 1 and any unknown type
            p.p = 8.0 * n * r2 / (L0 * L0) - r1;
            p.e0 = r2;
            break;
    }
    return p;
}

namespace {

// The six transfer functions F0 .. F5 of the distance d.
using TransferFunctions = std::array<double, 6>;

[[gnu::always_inline]] inline TransferFunctions transfer_functions(double n, double ei, double initial_length,
                                                                   double d) {
    const double lambda2 = -n / ei;
    const double kappa = std::sqrt(std::fabs(n) / ei);
    TransferFunctions r{};
    if (kappa * initial_length >= 0.25) {
        const double x = kappa * d;
        double sn, cs;
        if (lambda2 > 0.0) {
            sn = std::sin(x);
            cs = std::cos(x);
        } else {
            const double ep = std::exp(x);
            const double em = std::exp(-x);
            sn = 0.5 * (ep - em);
            cs = 0.5 * (ep + em);
        }
        r[0] = cs;
        r[1] = sn / kappa;
        r[2] = (cs - 1.0) / lambda2;
        r[3] = (r[1] - d) / lambda2;
        r[4] = (d * d / 2.0 + r[2]) / lambda2;
        r[5] = (d * d * d / 6.0 + r[3]) / lambda2;
        return r;
    }
    const double psi = d * d * lambda2;
    const double d2 = d * d;
    r[0] = 1.0 - psi / 2.0 + psi * psi / 24.0 - psi * psi * psi / 720.0;
    r[1] = d * (1.0 - psi / 6.0 + psi * psi / 120.0 - psi * psi * psi / 5040.0);
    r[2] = d2 * (-1.0 / 2.0 + psi / 24.0 - psi * psi / 720.0);
    r[3] = d2 * d * (-1.0 / 6.0 + psi / 120.0 - psi * psi / 5040.0);
    r[4] = d2 * d2 * (1.0 / 24.0 - psi / 720.0 + psi * psi / 40320.0);
    r[5] = d2 * d2 * d * (1.0 / 120.0 - psi / 5040.0 + psi * psi / 362880.0);
    return r;
}

// The contribution at x from the transfer functions of the distance x - a, which `functions_of`
// gives.
template <typename FunctionsOf>
[[gnu::always_inline]] inline TransferValues transfer_terms(std::int32_t load_class, double n, double ei, double a,
                                                            double w0, double phi0, double p, double t, double x,
                                                            FunctionsOf&& functions_of) {
    const bool concentrated = load_class == 1 || load_class == 3 || load_class == 5;
    if ((load_class == 1 || load_class == 2 || load_class > 6) && x < a) return {};
    if ((load_class == 3 || load_class == 4) && x <= a) return {};

    const double d = x - a;
    const TransferFunctions& F = functions_of(d);
    const double tt = t - n * phi0;
    TransferValues r;
    if (concentrated) {
        r.w = (p * F[2] + tt * F[3]) / ei + phi0 * d + w0;
        r.phi = (tt * F[2] - p * F[1]) / ei + phi0;
        r.m = p * F[0] + tt * F[1];
        r.v = t;
    } else {
        r.w = phi0 * d - (p * F[4] + tt * F[5]) / ei + w0;
        r.phi = (p * F[3] - tt * F[4]) / ei + phi0;
        r.m = -(p * F[2] + tt * F[3]);
        r.v = (p + t * d / 2.0) * d;
    }
    return r;
}

}  // namespace

TransferValues load_transfer_terms(std::int32_t load_class, double n, double ei, double initial_length, double a,
                                   double w0, double phi0, double p, double t, double x) {
    TransferFunctions f;
    return transfer_terms(load_class, n, ei, a, w0, phi0, p, t, x, [&](double d) -> const TransferFunctions& {
        f = transfer_functions(n, ei, initial_length, d);
        return f;
    });
}

const std::array<double, 6>& TransferTerms::functions(double d) {
    const auto bits = std::bit_cast<std::uint64_t>(d);
    for (int k = 0, i = newest_; k < count_; ++k, i = i == 0 ? kept_size - 1 : i - 1)
        if (kept_[static_cast<std::size_t>(i)].distance_bits == bits) return kept_[static_cast<std::size_t>(i)].f;
    newest_ = newest_ == kept_size - 1 ? 0 : newest_ + 1;
    count_ = count_ < kept_size ? count_ + 1 : count_;
    Kept& slot = kept_[static_cast<std::size_t>(newest_)];
    slot.distance_bits = bits;
    slot.f = transfer_functions(n_, ei_, initial_length_, d);
    return slot.f;
}

TransferValues TransferTerms::at(std::int32_t load_class, double a, double w0, double phi0, double p, double t,
                                 double x) {
    return transfer_terms(load_class, n_, ei_, a, w0, phi0, p, t, x,
                          [this](double d) -> const TransferFunctions& { return functions(d); });
}

LoadPasses load_passes(const MemberLoad& load, double n, double initial_length, double first_force_x,
                       double last_force_x) {
    LoadPasses out;
    if (load.type == 1 && load.r2 != 0.0 && load.r4 > load.r3) {
        // The element covers the part r3 .. r4 of a bow of length l.
        const double l = initial_length / (load.r4 - load.r3);
        const double force = 4.0 * n * load.r2 / l;
        out.pass[out.count++] = {1, load.r1 - 8.0 * n * load.r2 / (l * l), 0.0, 0.0, 0.0};
        if (load.r3 <= 1e-6) out.pass[out.count++] = {4, first_force_x, force, 0.0, 0.0};
        if (load.r4 >= 0.999999) out.pass[out.count++] = {4, last_force_x, force, 0.0, 0.0};
        return out;
    }
    out.pass[out.count++] = {load.type, load.r1, load.r2, load.r3, load.r4};
    return out;
}

namespace {

bool finite(const TransferValues& v) {
    return std::isfinite(v.w) && std::isfinite(v.phi) && std::isfinite(v.m) && std::isfinite(v.v);
}

bool on_element(double a, double L0) { return a >= -1e-6 * std::fabs(L0) && a <= 1.000001 * std::fabs(L0); }

bool has_bow(std::int32_t type) { return type == 1 || type == 6 || type < 1 || type > 8; }

}  // namespace

bool transfer_stays_finite(double n, double ei, double L0) {
    if (!std::isfinite(n) || !std::isfinite(ei) || ei == 0.0 || !std::isfinite(L0) || L0 == 0.0) return false;
    if (n == 0.0) return true;
    // Each function grows with the distance: finite at the largest one, finite at every other.
    // A point load and a distributed one of unit values take all of them.
    const double x = 1.00001 * std::fabs(L0);
    return finite(load_transfer_terms(1, n, ei, L0, 0.0, 1.0, 1.0, 1.0, 1.0, x)) &&
           finite(load_transfer_terms(6, n, ei, L0, 0.0, 1.0, 1.0, 1.0, 1.0, x));
}

bool pass_adds_only_zeros(std::int32_t type, const LoadParameters& lp, double L0, TransferSums sums) {
    if (lp.p != 0.0 || lp.t != 0.0 || lp.w0 != 0.0 || lp.phi0 != 0.0) return false;
    if (type == 8 && (lp.p_e != 0.0 || lp.t_e != 0.0)) return false;
    if (has_bow(type) && lp.e0 != 0.0) return false;
    if (sums == TransferSums::load_terms && lp.kappa0 != 0.0) return false;
    // Its distances to the points lie within those that transfer_stays_finite looks at.
    return on_element(lp.a, L0) && (type != 8 || on_element(lp.a_e, L0));
}

bool adds_only_zeros(const MemberLoad& load, double n, double L0, TransferSums sums) {
    for (const LoadPass& pass : load_passes(load, n, L0, -1e-6 * L0, 1.000001 * L0)) {
        const LoadParameters lp = load_term_parameters(pass.type, n, L0, pass.r1, pass.r2, pass.r3, pass.r4);
        if (!pass_adds_only_zeros(pass.type, lp, L0, sums)) return false;
    }
    return true;
}

double constant_axial_force(std::int32_t kmode, std::span<const MemberLoad> loads, double factor) {
    double x = 0.0;
    if (kmode <= 10) return x;
    for (const MemberLoad& load : loads)
        if (load.type == 6) x += factor * load.s1;
    return x;
}

namespace {

bool has_bow_slope(std::int32_t type) { return type == 1 || type == 6 || type < 1 || type > 8; }

// The forces of the foundation on the element, from its end displacements across the initial
// direction (the ground does not turn with the chord), as the foundation terms of the element
// stiffness give them: added to the end forces in member axes, turned by the chord rotation as
// the fixed-end forces are, and in global axes. The beam-column solution knows no foundation.
void add_foundation_forces(const LoadTermsInput& in, const Matrix6& initial_direction, Vector6& member,
                           Vector6& global) {
    Matrix6 k;
    foundation_stiffness_terms(static_cast<std::int32_t>(in.joint_code), in.foundation, in.initial_length, k);
    const Vector6 forces = multiply(k, multiply(initial_direction, in.end_displacements));
    const Vector6 turned =
        multiply(member_rotation_matrix(in.chord_cos, in.chord_sin, in.chord_cos, in.chord_sin, 1.0), forces);
    const Vector6 in_global = multiply_transposed(initial_direction, forces);
    for (std::size_t i = 0; i < 6; ++i) {
        member[i] += turned[i];
        global[i] += in_global[i];
    }
}

}  // namespace

namespace {

// The load state of all passes of the loads, carried to x = L0 and to the in-span hinge.
struct CarriedLoads {
    double W = 0.0, PHI = 0.0, MB = 0.0, VB = 0.0, MG = 0.0, Tb = 0.0, Tc = 0.0, R = 0.0;
    bool temperature = false;
};

CarriedLoads carry_loads(const LoadTermsInput& in, double n, double x_hinge0) {
    const double L0 = in.initial_length;
    const double ei = in.ei;
    CarriedLoads c;

    // In second order the loads of every load case come here, also those of a factor of 0. A
    // pass that adds only zeros is left out where its terms are sure to be finite: they are
    // taken at L0 and at an in-span hinge within the element, so that their distances stay within
    // those that transfer_stays_finite looks at (asked once, at the first such pass); the sums
    // below start at +0 and subtract, so they are never -0, and a zero of either sign changes
    // none of them.
    const bool may_leave_out = in.ktheo >= 10 && L0 > 0.0 && in.hinge_position >= 0.0 && in.hinge_position <= 1.0;
    std::optional<bool> finite_terms;
    TransferTerms terms(n, ei, L0);
    const auto left_out = [&](std::int32_t type, const LoadParameters& lp) {
        if (!may_leave_out || !pass_adds_only_zeros(type, lp, L0, TransferSums::load_terms)) return false;
        if (!finite_terms) finite_terms = transfer_stays_finite(n, ei, L0);
        return *finite_terms;
    };
    for (const MemberLoad& load : in.loads) {
        for (const LoadPass& pass : load_passes(load, n, L0, 1e-6 * L0, 0.999999 * L0)) {
            const LoadParameters lp = load_term_parameters(pass.type, n, L0, pass.r1, pass.r2, pass.r3, pass.r4);
            if (left_out(pass.type, lp)) continue;
            auto carry = [&](double a, double p, double t) {
                const TransferValues end = terms.at(lp.load_class, a, lp.w0, lp.phi0, p, t, L0);
                c.W -= end.w;
                c.PHI -= end.phi;
                c.MB -= end.m;
                c.VB -= end.v;
                const TransferValues hinge = terms.at(lp.load_class, a, lp.w0, lp.phi0, p, t, x_hinge0);
                c.MG -= hinge.m;
            };
            carry(lp.a, lp.p, lp.t);
            if (pass.type == 8) carry(lp.a_e, lp.p_e, lp.t_e);
            if (has_bow_slope(pass.type)) {
                c.Tb -= 4.0 * lp.e0 / L0;
                if (pass.type == 6) {
                    c.R -= 4.0 * lp.e0 / L0;
                    c.temperature = true;
                }
            } else if (pass.type == 7) {
                c.Tc -= lp.kappa0;
            }
        }
    }
    c.MG += in.hinge_moment_span;
    return c;
}

// Second order: the end forces of the chord solution with the turned fixed-end forces, the
// foundation and the constant normal force, in member and in global axes.
void second_order_end_forces(const LoadTermsInput& in, double n, const BeamColumnForces& second,
                             const Vector6& chord_turned, const Matrix6& initial_direction, LoadTermsResult& out) {
    const double L = in.chord_length;
    out.has_end_forces = true;
    Vector6 member{-n, -second.m_a, -second.v, n, second.m_b, second.v};
    const Matrix6 current_chord = member_rotation_matrix(in.dx / L, in.dz / L, in.dx / L, in.dz / L, 1.0);
    Vector6 global = multiply_transposed(current_chord, member);
    for (std::size_t i = 0; i < 6; ++i) member[i] += chord_turned[i];
    if (in.foundation != 0.0) add_foundation_forces(in, initial_direction, member, global);
    member[0] = -n;
    member[3] = n;
    for (std::size_t i = 0; i < 6; ++i) global[i] += out.fixed_end_forces[i];

    const double x = constant_axial_force(in.kmode, in.loads, -1.0);
    if (x != 0.0) {
        const Vector6 axial = multiply_transposed(initial_direction, Vector6{-x, 0.0, 0.0, x, 0.0, 0.0});
        for (std::size_t i = 0; i < 6; ++i) global[i] += axial[i];
    }
    out.end_forces_member = member;
    out.end_forces_global = global;
}

}  // namespace

LoadTermsResult member_load_terms(const LoadTermsInput& in) {
    const JointCode code = in.joint_code;
    const double L0 = in.initial_length;
    const double L = in.chord_length;
    const double ei = in.ei;
    const double n = in.ktheo >= 10 ? in.previous_normal_force : 0.0;
    const double x_hinge0 = in.hinge_position * L0;
    CarriedLoads c = carry_loads(in, n, x_hinge0);

    const bool free_a = hinged_at_a(code);
    const bool free_b = hinged_at_b(code);
    BeamColumnEnds ends;
    ends.w_a = 0.0;
    ends.w_b = c.W;
    ends.phi_a = free_a ? in.hinge_moment_a : (c.temperature ? c.R : 0.0);
    ends.phi_b = free_b ? c.MB + in.hinge_moment_b : c.PHI - (c.temperature ? c.R : 0.0);
    const BeamColumnForces first = beam_column_end_forces(code, n, ei, L0, ends, x_hinge0, c.MG);

    if (in.ktheo <= 10) {
        c.Tb = 0.0;
        c.Tc = 0.0;
    }
    const Vector6 fixed_member{0.0, -first.m_a, n * c.Tb - first.v, 0.0, first.m_b - c.MB, n * c.Tb + first.v - c.VB};

    LoadTermsResult out;
    // The fixed-end forces turned by the chord rotation since the start. From the second
    // iteration on this is what the step adds to the end forces; in the first iteration the
    // chord rotation is the identity of the reset element, so the same product holds there.
    const Vector6 chord_turned =
        multiply(member_rotation_matrix(in.chord_cos, in.chord_sin, in.chord_cos, in.chord_sin, 1.0), fixed_member);

    const Matrix6 initial_direction = member_rotation_matrix(in.dx0 / L0, in.dz0 / L0, in.dx0 / L0, in.dz0 / L0, 1.0);
    out.fixed_end_forces = multiply_transposed(initial_direction, fixed_member);

    BeamColumnEnds chord_ends;
    chord_ends.phi_a = free_a ? 0.0 : -in.end_rotation_a;
    chord_ends.phi_b = free_b ? 0.0 : -in.end_rotation_b;
    const double x_hinge = in.hinge_position * L;
    const BeamColumnForces second = beam_column_end_forces(code, n, ei, L, chord_ends, x_hinge, 0.0);

    out.hinge_rotation_a = -first.phi_a - second.phi_a;
    out.hinge_rotation_b = c.PHI - first.phi_b - second.phi_b;
    out.inclinations = c.Tc;
    out.bow_slopes = c.Tb;
    if (in.ktheo < 10) return out;
    second_order_end_forces(in, n, second, chord_turned, initial_direction, out);
    return out;
}

}  // namespace calc::analysis
