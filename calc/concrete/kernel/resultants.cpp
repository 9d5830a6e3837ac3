/*
 * Integrates the stresses of a cross-section over a plane strain state into the normal force N and
 * the moments My and Mz. spareq derives the plane from the edge strains eps1b and eps2s and a
 * direction in degrees; with selector 2 it instead keeps the plane already stored, as spareg sets
 * it. It then calls dehn12 and loops over the groups. For each group, fill_law_state loads the
 * stress law into law_state, which the integrators read: sparep sums point forces, spalin applies
 * Gauss quadrature along wall lines, and ispref integrates a polygon outline edge by edge. The
 * group sums are added and, for non-centroid references, moved to the reference point.
 */
#include "calc/concrete/kernel/resultants.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/concrete/kernel/korven_common.h"
#include "calc/concrete/kernel/laws.h"
#include "calc/concrete/kernel/report.h"

namespace calc::concrete::kernel {
namespace {

// The law of the group under integration, with both strain divisors made safe (the safe
// values go back into law_state, where the next group's fill replaces them).
LawParams guarded_law(KorvenCommon& c, int line) {
    LawState& s = c.law_state;
    s.eps_z = safe_divisor(s.eps_z);
    s.eps_d = safe_divisor(s.eps_d);
    const LineParams p = line_params(c, line);
    return {s.beta, s.beta_z, s.eps_d, s.eps_z, p.exponent, p.slope};
}

double material_strain(const KorvenCommon& c, double y, double z) { return c.law_state.eps_v + plane_strain(c, y, z); }

void fill_law_state(KorvenCommon& c, int g) {
    const LineParams p = line_params(c, c.group_line[static_cast<std::size_t>(g)]);
    // With either centroid reference the offset strain eps_v is dropped from the law.
    const bool centroid = c.reference_option == kConcreteCentroid || c.reference_option == kIdealCentroid;
    LawState& s = c.law_state;
    s.beta = p.beta;
    s.eps_d = p.eps_d;
    s.eps_v = centroid ? 0.0 : p.eps_v;
    s.eps_z = p.eps_z;
    if (group_is_concrete(c, g)) {
        LineParams q = p;
        q.eps_v = s.eps_v;
        s.beta_z = effective_tensile_strength(q, true, c.eps2b);
    } else {
        s.beta_z = s.beta;
        if (std::fabs(s.eps_d) < 1.0e-12) s.beta = 0.0;
        if (std::fabs(s.eps_z) < 1.0e-12) s.beta_z = 0.0;
    }
}

}  // namespace

void sparep(std::int32_t output_unit, double& ngr, double& mygr, double& mzgr, std::int32_t line,
            std::int32_t first_point, std::int32_t last_point, double factor) {
    KorvenCommon& c = korven_common();
    entry_trace(output_unit, " sparep");
    const LawParams law = guarded_law(c, line);
    if (c.trace_level > 2) {
        announce_block(output_unit, 4);
        report_line(output_unit, "");
        report_line(output_unit, blanks(11) + "I          A(I)    SIG(I)   EPS(I)      NA");
        count_lines(output_unit, 2);
    }
    // Indices are 1-based and clamped to 1..kMaxPoints, so an empty range adds nothing. Results
    // accumulate into the caller's sums, which are not reset here.
    const int first = std::max(first_point, 1);
    const int last = std::min(last_point, kMaxPoints);
    for (int i = first; i <= last; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        const double e = material_strain(c, c.point_y[k], c.point_z[k]);
        const double sigma = law_stress(law, e);
        const double force = sigma * c.point_area[k] * factor;
        ngr += force;
        mygr += force * c.point_z[k];
        // This sign convention holds throughout: My = Σ F·z and Mz = -Σ F·y.
        mzgr -= force * c.point_y[k];
        if (c.trace_level > 2) {
            const std::int32_t count = start_row(output_unit);
            report_line(output_unit, blanks(9) + fmt_i(i, 3) + fmt_f(c.point_area[k], 12, 6) + fmt_f(sigma, 10, 2) +
                                         fmt_f(e, 10, 6) + fmt_f(force, 10, 3));
            count_lines(output_unit, count);
        }
    }
}

void spalin(std::int32_t /*output_unit*/, double& ngr, double& mygr, double& mzgr, std::int32_t line,
            std::int32_t first_point, std::int32_t last_point, std::int32_t fine, double factor) {
    KorvenCommon& c = korven_common();
    const LawParams law = guarded_law(c, line);
    // Fine integration splits each line into 7 equal parts. Each part uses 3-point Gauss-Legendre
    // with nodes ±sqrt(0.6) and 0, and weights 5, 8, 5, which are 9 times 5/9, 8/9, 5/9.
    const int sub = fine == 1 ? 7 : 1;
    constexpr double xi[3] = {-0.774596669241483, 0.0, 0.774596669241483};
    constexpr double weight[3] = {5.0, 8.0, 5.0};
    const int first = std::max(first_point, 1);
    const int last = std::min(last_point, kMaxPoints);
    // Each wall line counts with its full thickness: the group's contribution is the sum of
    // its lines, which agrees with the group area of the section values.
    for (int i = first; i <= last - 1; i += 2) {
        const auto a = static_cast<std::size_t>(i - 1);
        const auto b = static_cast<std::size_t>(i);
        const double dy = c.point_y[b] - c.point_y[a];
        const double dz = c.point_z[b] - c.point_z[a];
        const double hy = dy / (2.0 * sub), hz = dz / (2.0 * sub);
        const double h = std::hypot(hy, hz);
        double s = 0.0, sz = 0.0, sy = 0.0;
        for (int k = 1; k <= sub; ++k) {
            const double cy = c.point_y[a] + (2 * k - 1) * hy;
            const double cz = c.point_z[a] + (2 * k - 1) * hz;
            for (int j = 0; j < 3; ++j) {
                const double py = cy - xi[j] * hy, pz = cz - xi[j] * hz;
                const double sigma = law_stress(law, material_strain(c, py, pz));
                s += weight[j] * sigma;
                sz += weight[j] * sigma * pz;
                sy += weight[j] * sigma * py;
            }
        }
        // h is the half-length of one part, and point_area of the pair's first point serves as the
        // thickness. Check: one part of length L under constant stress σ gives s = 18σ and q·s =
        // (L/2)/9·18σ·t = σ·L·t.
        const double q = h / 9.0 * c.point_area[a] * factor;
        ngr += q * s;
        mygr += q * sz;
        mzgr -= q * sy;
    }
}

void ispref(std::int32_t output_unit, double alf, double& n_out, double& my_out, double& mz_out, std::int32_t line,
            std::int32_t first_point, std::int32_t last_point, double factor) {
    KorvenCommon& c = korven_common();
    entry_trace(output_unit, " ispref");
    const LawState& ls = c.law_state;
    // When eps1b plus eps_v is not negative and the law has no tensile strength, the group
    // contributes nothing and the sums stay untouched.
    if (c.eps1b + ls.eps_v >= 0.0 && ls.beta_z <= 0.0) return;
    const int i1 = std::max(first_point, 1);
    const int i2 = std::min(last_point, kMaxPoints);
    if (i2 < i1) return;

    const LineParams p = line_params(c, line);
    // Rotates into u along direction alf and v across it, so strain depends only on u: e = grad·u
    // + e0. grad is the gradient component along alf; it is the full gradient when alf is the
    // gradient's own direction, as spareq passes.
    const double cs = std::cos(alf), sn = std::sin(alf);
    const double grad = c.deps_dy * cs + c.deps_dz * sn;
    const double e0 = c.eps0 + ls.eps_v;
    const auto u_of = [&](int i) {
        return c.point_y[static_cast<std::size_t>(i - 1)] * cs + c.point_z[static_cast<std::size_t>(i - 1)] * sn;
    };
    const auto v_of = [&](int i) {
        return c.point_z[static_cast<std::size_t>(i - 1)] * cs - c.point_y[static_cast<std::size_t>(i - 1)] * sn;
    };
    // Rising branch; the two exponents in use avoid the power function.
    const double n_exp = p.exponent;
    const auto rising = [n_exp](double r) {
        if (n_exp == 2.0) return (2.0 - r) * r;
        if (n_exp == 1.0) return r;
        return 1.0 - std::pow(1.0 - r, n_exp);
    };
    // These are 3-point Gauss-Legendre nodes on [0, 1], with weights that sum to 1.
    constexpr double gp[3] = {0.11270166537926, 0.5, 0.88729833462074};
    constexpr double gw[3] = {5.0 / 18.0, 8.0 / 18.0, 5.0 / 18.0};

    double n = 0.0, mu = 0.0, mv = 0.0;
    for (int step = 0; step <= i2 - i1; ++step) {
        // Edges in order, closing the outline first: i2 -> i1, then i1 -> i1 + 1, ...
        const int ip = step == 0 ? i2 : i1 + step - 1;
        const int iq = step == 0 ? i1 : i1 + step;
        const double up = u_of(ip), uq = u_of(iq);
        if (up == uq) continue;
        const double ep = grad * up + e0, eq = grad * uq + e0;
        double us, vs, es, ue, ve, ee, sign;
        // Each edge is walked from lower to higher strain. sign records whether that kept (-1) or
        // reversed (+1) the outline's own direction.
        if (ep <= eq) {
            us = up, vs = v_of(ip), es = ep, ue = uq, ve = v_of(iq), ee = eq, sign = -1.0;
        } else {
            us = uq, vs = v_of(iq), es = eq, ue = up, ve = v_of(ip), ee = ep, sign = 1.0;
        }
        // Strain ranges of the law: upper bound, reference strain, reference stress.
        const double bound[4] = {ls.eps_d, 0.0, ls.eps_z, ee + 1.0};
        const double eref[4] = {ls.eps_d, ls.eps_d, ls.eps_z, ls.eps_z};
        const double sref[4] = {-ls.beta, -ls.beta, ls.beta_z, ls.beta_z};
        int range = -1;
        for (;;) {
            if (es >= 0.0 && ls.beta_z <= 0.0) break;
            while (range < 3 && (range < 0 || es >= bound[range])) ++range;
            const double eb = bound[range];
            const bool last_piece = eb >= ee;
            double du = ue - us, dv = ve - vs;
            if (!last_piece) {
                // The piece stops where the strain reaches the bound: es = -3, ee = 1 and eb = 0
                // give rho = 0.75 of the remaining edge.
                const double rho = (eb - es) / (ee - es);
                du *= rho;
                dv *= rho;
            }
            if (sref[range] != 0.0) {
                double s0 = 0.0, s1 = 0.0, s2 = 0.0;
                for (int j = 0; j < 3; ++j) {
                    const double u = us + du * gp[j];
                    const double e = grad * u + e0;
                    const double r = e / eref[range];
                    if (!(r > 0.0)) continue;
                    const double f = r < 1.0 ? rising(r) : (e - eref[range]) * p.slope / sref[range] + 1.0;
                    const double v = vs + dv * gp[j];
                    // s0, s1 and s2 accumulate σ·v, σ·v² and -u·σ·v along u. Because the stress
                    // depends on u only, Green's theorem turns these edge sums into N and the two
                    // moments; the v² term needs the factor 1/2 applied after the loop.
                    const double w = sref[range] * v * gw[j] * f;
                    s0 += w;
                    s1 += v * w;
                    s2 += -u * w;
                }
                const double t = du * factor * sign;
                n += t * s0;
                mu += t * s1;
                mv += t * s2;
            }
            if (last_piece) break;
            us += du;
            vs += dv;
            es = eb;
        }
    }
    mu /= 2.0;
    // Turns the moments from the u, v frame back to the y, z axes.
    my_out += cs * mu - sn * mv;
    mz_out += sn * mu + cs * mv;
    n_out += n;
}

// Raises zmax in place to the largest c1·y + c2·z over the points and returns that point's 1-based
// index. Ties go to the later point, and 0 means no point reached the incoming zmax.
int max_projection(double& zmax, const double* point_y, const double* point_z, double c2, double c1, int i1, int i2) {
    int found = 0;
    for (int i = std::max(i1, 1); i <= std::min(i2, kMaxPoints); ++i) {
        const double p = c1 * point_y[i - 1] + c2 * point_z[i - 1];
        if (p >= zmax) {
            zmax = p;
            found = i;
        }
    }
    return found;
}

void spareq(std::int32_t output_unit, std::int32_t selector, double alf, double dkz, double& n, double& my, double& mz,
            std::int32_t& ierr) {
    KorvenCommon& c = korven_common();
    entry_trace(output_unit, "spareq");
    ++c.eval_count;
    const int groups = std::clamp(c.group_count, 0, kMaxGroups);

    if (selector != 2) {
        const double a = alf * std::numbers::pi / 180.0;
        const double cs = std::cos(a), sn = std::sin(a);
        // Equal strains mean fibre 2 is the opposite concrete edge; otherwise fibre 2 is the
        // outermost point of the non-concrete groups.
        const bool fibre2_on_concrete = std::fabs(c.eps2b - c.eps2s) < 1.0e-8;
        double zb = -1.0e8, zs = -1.0e8;
        for (int g = 0; g < groups; ++g) {
            const PointRange pts = group_point_range(c, g);
            if (pts.count == 0) continue;
            const int i1 = pts.first + 1, i2 = pts.end();
            if (group_is_concrete(c, g)) {
                // zs is the largest u = cos·y + sin·z over the fibre-2 points, and zb is the
                // largest -u over the concrete, so d = zs + zb is the depth between the extreme
                // fibres.
                max_projection(zb, c.point_y.data(), c.point_z.data(), -sn, -cs, i1, i2);
                if (fibre2_on_concrete) max_projection(zs, c.point_y.data(), c.point_z.data(), sn, cs, i1, i2);
            } else if (!fibre2_on_concrete) {
                max_projection(zs, c.point_y.data(), c.point_z.data(), sn, cs, i1, i2);
            }
        }
        const double d = zs + zb;
        if (std::fabs(d) < 1.0e-12) {
            ierr = 1;
            return;
        }
        // The plane gives eps2s at u = zs and eps1b at u = -zb. Example: zs = 20, zb = 30, eps1b =
        // -3.5 and eps2s = 5 give d = 50, k = 0.17 and eps0 = 1.6; at u = -30 the strain is 1.6 -
        // 5.1 = -3.5.
        double k = (c.eps2s - c.eps1b) / d;
        if (std::fabs(k) < 1.0e-12) k = 0.0;
        c.eps0 = c.eps2s - k * zs;
        c.deps_dy = k * cs;
        c.deps_dz = k * sn;
    }

    std::int32_t fine = 0;
    dehn12(output_unit, dkz, fine);
    const double direction = (c.deps_dy == 0.0 && c.deps_dz == 0.0) ? 0.0 : std::atan2(c.deps_dz, c.deps_dy);
    // An ierr already 1 on entry ends the call here, with n, my and mz untouched.
    if (ierr == 1) return;

    n = my = mz = 0.0;
    for (int g = 0; g < groups; ++g) {
        fill_law_state(c, g);
        double ng = 0.0, myg = 0.0, mzg = 0.0;
        // With the concrete-centroid reference, non-concrete groups add nothing but still appear
        // in the trace.
        const bool skipped_steel = c.reference_option == kConcreteCentroid && !group_is_concrete(c, g);
        if (!skipped_steel) {
            const double f = group_contribution_factor(c, g);
            if (f == 0.0) continue;
            const PointRange pts = group_point_range(c, g);
            const int line = c.group_line[static_cast<std::size_t>(g)];
            const int i1 = pts.first + 1, i2 = pts.end();
            switch (c.group_kind[static_cast<std::size_t>(g)]) {
                case kPointGroup: sparep(output_unit, ng, myg, mzg, line, i1, i2, f); break;
                case kPolygonGroup: ispref(output_unit, direction, ng, myg, mzg, line, i1, i2, f); break;
                case kLineGroup: spalin(output_unit, ng, myg, mzg, line, i1, i2, fine, f); break;
                default: break;
            }
        }
        if (c.trace_level > 0) {
            report_line(output_unit, listed(" spareq:n,my,mz....", g + 1, n, my, mz));
            report_line(output_unit, listed(" +ngr,mygr,mzgr....", g + 1, ng, myg, mzg));
            report_line(output_unit, listed(" spareq:n,my,mz____", g + 1, n + ng, my + myg, mz + mzg));
            count_lines(output_unit, 3);
            if (c.trace_level > 1) {
                const std::int32_t count = start_row(output_unit);
                print_values(output_unit, "NGR", "MYGR", "MZGR", "=", ng, myg, mzg);
                count_lines(output_unit, count);
            }
        }
        n += ng;
        my += myg;
        mz += mzg;
    }
    if (c.reference_option != kConcreteCentroid && c.reference_option != kIdealCentroid) {
        // Moments about the origin become moments about (ref_y, ref_z) in the same convention: My
        // - z_ref·N and Mz + y_ref·N.
        my -= c.ref_z * n;
        mz += c.ref_y * n;
    }
    if (c.trace_level > 0) report_line(output_unit, listed(" spareq:n,my,mz====", n, my, mz));
}

// Sets a plane with eps0 = 0 and a unit gradient in direction alf (here in radians), then passes
// selector 2 so spareq keeps it.
void spareg(std::int32_t output_unit, double alf, double dkz, double& n, double& my, double& mz, std::int32_t& ierr) {
    KorvenCommon& c = korven_common();
    c.eps0 = 0.0;
    c.deps_dy = std::cos(alf);
    c.deps_dz = std::sin(alf);
    spareq(output_unit, 2, alf, dkz, n, my, mz, ierr);
}

}  // namespace calc::concrete::kernel
