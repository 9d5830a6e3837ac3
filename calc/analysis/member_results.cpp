#include "calc/analysis/member_results.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "calc/analysis/assembly.h"
#include "calc/analysis/load_case_reader.h"
#include "calc/analysis/member_element.h"
#include "calc/kernel/entry.h"
#include "calc/run/base/entry.h"

namespace calc::analysis {

using namespace calc::kernel;

namespace {

double& at(std::span<double> v, std::int32_t i) { return v[static_cast<std::size_t>(i - 1)]; }
double at(std::span<const double> v, std::int32_t i) { return v[static_cast<std::size_t>(i - 1)]; }

// The element records in processing order: members 1..nstab, a divided member through its
// element records instead of its own record.
template <typename Visit>
void for_each_element(Pass& pass, Visit&& visit) {
    const KernelState& ks = pass.ks;
    std::int32_t j = 1;
    for (std::int32_t m = 1; m <= ks.nstab; ++m) {
        const ElementRange range = member_elements(pass, m);
        for (std::int32_t k = range.first; k < range.first + range.count; ++k) visit(m, k, j++);
    }
}

// Normal force of restrained temperature loads (second-order modes only).
void add_constant_axial_terms(double& n, double factor, const KernelState& ks, std::span<const MemberLoad> loads) {
    n += constant_axial_force(ks.kmode, loads, factor);
}

// The normal force at the points of an element (PKTN, in member axes) from its end value ne and
// its loads; `track` sees the sum at every point after every load.
template <typename Track>
void normal_forces_along(MemberRecord& r, const KernelState& ks, double ne, std::span<const MemberLoad> loads,
                         const Track& track) {
    double n = ne;
    add_constant_axial_terms(n, -1.0, ks, loads);
    r.PKTN.fill(n);
    if (word(r.INDA, inda_word::load_record_count) <= 0) return;
    const double L = word(r.IND3, ind3_word::length);
    for (const MemberLoad& load : loads) {
        const double nc = load.s1, nq = load.s2, pa = load.s3, pe = load.s4;
        word(r.PKTN, point_word::start) += nc;
        track(word(r.PKTN, point_word::start), word(r.PKTM, point_word::start));
        // The tenth points after the start, then the point of the field extreme.
        for (std::int32_t kk = point_word::start + 1; kk <= point_word::end + 1; ++kk) {
            const bool tenth = kk <= point_word::end;
            const double xi = tenth ? (kk - 1) * 0.1 : word(r.INDG, indg_word::extreme_position);
            const std::int32_t t = tenth ? kk : point_word::field_extreme;
            double& pn = word(r.PKTN, t);
            switch (load.type) {
                case 4: {
                    const double a = load.r1 / L;
                    if (xi < a)
                        pn += nc;
                    else if (xi > a)
                        pn -= nq;
                    break;
                }
                case 5:
                case 7: break;
                case 6: pn += nc; break;
                case 8: pn += L / 6.0 * ((1.0 - 3.0 * xi * xi) * pe + (2.0 - 6.0 * xi + 3.0 * xi * xi) * pa); break;
                default: pn = pn - L * xi * (2.0 * pa + (pe - pa) * xi) / 2.0 + nc; break;
            }
            track(pn, word(r.PKTM, tenth ? kk : point_word::first_special));
        }
        word(r.PKTN, point_word::start_copy) = word(r.PKTN, point_word::start);
        word(r.PKTN, point_word::end_copy) = word(r.PKTN, point_word::end);
    }
}

// The displacements of this solution added to the totals; the load vector starts again from the
// negative reactions of the supports and their springs.
void add_solution_to_totals(const KernelState& ks, const PassVectors& v) {
    for (std::int32_t i = 1; i <= ks.neq; ++i) {
        if (ks.iter == 1 && ks.jfg == 0) at(v.res0, i) += at(v.stuv, i);
        at(v.res0, i) += at(v.last, i);
        at(v.last, i) = -at(v.rese, i);
        if (at(v.fest, i) > 0.0) at(v.last, i) += at(v.fest, i) * at(v.res0, i);
    }
}

// The chord of an element from its undeformed and its displaced end positions.
struct Chord {
    double X = 0, Z = 0, Xd = 0, Zd = 0, ld = 0, L = 0;
    double du = 0, dw = 0, s = 0, q = 0, psi = 0;
    double dl = 0, dpsi = 0;  // length and rotation change (second order)
};

Chord chord_geometry(const MemberRecord& r) {
    Chord ch;
    const double dx = word(r.DLTW, dltw_word::dx), dz = word(r.DLTW, dltw_word::dz);
    const double c = word(r.INDF, indf_word::inclination_term);
    ch.du = word(r.INVG, end_word::end_u) - word(r.INVG, end_word::start_u);
    ch.dw = word(r.INVG, end_word::end_w) - word(r.INVG, end_word::start_w);
    ch.X = dx + c * dz;
    ch.Z = dz - c * dx;
    ch.Xd = ch.X + ch.du;
    ch.Zd = ch.Z + ch.dw;
    ch.ld = std::sqrt(ch.Xd * ch.Xd + ch.Zd * ch.Zd);
    ch.s = ch.X * ch.dw - ch.Z * ch.du;
    ch.q = ch.Zd * ch.Z + ch.Xd * ch.X;
    ch.psi = -ch.s / ch.q;
    ch.L = word(r.IND3, ind3_word::length);
    return ch;
}

// Second order: the new chord stored in the record and the normal force from its strain.
void second_order_chord(MemberRecord& r, const KernelState& ks, std::span<const MemberLoad> loads, bool failed,
                        Chord& ch) {
    ch.s /= ch.ld * ch.L;
    ch.q /= ch.ld * ch.L;
    const double e = ((ch.Zd + ch.Z) * ch.dw + (ch.Xd + ch.X) * ch.du) / ((ch.ld + ch.L) * ch.L);
    ch.dl = (ch.ld - word(r.IND3, ind3_word::chord_length)) / ch.L;
    ch.dpsi = word(r.IND3, ind3_word::chord_rotation) - ch.psi;
    word(r.DLTW, dltw_word::chord_dx) = ch.Xd;
    word(r.DLTW, dltw_word::chord_dz) = ch.Zd;
    word(r.IND3, ind3_word::chord_length) = ch.ld;
    word(r.IND3, ind3_word::chord_rotation) = ch.psi;
    double n = word(r.IND4, ind4_word::area) * word(r.IND4, ind4_word::modulus) * e;
    add_constant_axial_terms(n, 1.0, ks, loads);
    if (failed) n *= 1e-5;
    word(r.INDZ, end_word::end_normal) = n;
    word(r.INDZ, end_word::start_normal) = -n;
}

// First order: the end forces from the element stiffness and the fixed-end forces.
void first_order_end_forces(MemberRecord& r, KernelState& ks, Chord& ch) {
    const double ca = ch.X / ch.L, sa = ch.Z / ch.L;
    const Matrix6 dreh = member_rotation_matrix(ca, sa, ca, sa, 1.0);
    r.INVG = multiply(dreh, r.INVG);
    const Matrix6 stiffness = element_stiffness(r, ks);
    Vector6 fixed{};
    for (std::int32_t i = 1; i <= end_word::count; ++i)
        fixed[static_cast<std::size_t>(i - 1)] = word(r.INDF, indf_word::fixed_end_forces + i - 1);
    const Vector6 ku = multiply(stiffness, r.INVG);
    const Vector6 tf = multiply(dreh, fixed);
    for (std::size_t i = 0; i < 6; ++i) r.INDZ[i] = ku[i] + tf[i];
    r.INZG = multiply_transposed(dreh, r.INDZ);
    ch.s = 0.0;
    ch.q = 1.0;
    ks.iter = 2;
}

// The foundation loads of the element set to the pressure of this solution; true when any was.
bool foundation_pressure_loads(Pass& pass, const MemberRecord& r) {
    const KernelState& ks = pass.ks;
    const double k_found = word(r.INDB, indb_word::foundation_modulus);
    if (k_found == 0.0 || !(ks.ktheo >= kSecondOrderTheory || ks.jfg <= 0 || ks.ibett <= 0)) return false;
    const double b = word(r.INDB, indb_word::foundation_width);
    bool changed = false;
    for (std::int32_t i = 1; i <= word(r.INDA, inda_word::load_record_count) && i <= lrec_capacity; ++i) {
        if (kernel::ElementRecordView(pass, word(r.LREC, i)).integer(1) != kFoundationLoadCase) continue;
        kernel::ElementValues v;
        kernel::move_element_record(pass, word(r.LREC, i), v, 1);
        v.group2[1] = -word(r.INVG, end_word::start_w) * k_found * b;
        v.group2[3] = -word(r.INVG, end_word::end_w) * k_found * b;
        kernel::move_element_record(pass, word(r.LREC, i), v, -1);
        changed = true;
    }
    return changed;
}

// The end forces, the chord and the values along one element from the total displacements.
void element_end_forces(Pass& pass, const PassVectors& v, std::int32_t k, std::int32_t j) {
    KernelState& ks = pass.ks;
    MemberRecord& r = pass.member_record(k);
    for (std::int32_t m = 1; m <= end_word::count; ++m) word(r.INVG, m) = at(v.res0, word(r.LM, m));
    end_vector_to_global(r, r.INVG);  // an end at a turned support: from its axes
    const bool failed = (ks.kmode == 1 || ks.kmode == 20 || ks.kmode == 21) &&
                        word(r.indn, indn_word::buckling_option) == 1 && ks.iter > 1 &&
                        real_word(r.indn, indn_word::switched_off_compression) > 0.0f;
    Chord ch = chord_geometry(r);

    std::vector<MemberLoad> loads = element_loads(pass, r);
    if (ks.ktheo >= kSecondOrderTheory) second_order_chord(r, ks, loads, failed, ch);
    word(r.INDG, indg_word::end_rotation_start) = word(r.INVG, end_word::start_phi) - ch.psi;
    word(r.INDG, indg_word::end_rotation_end) = word(r.INVG, end_word::end_phi) - ch.psi;

    member_load_terms(r, ks, load_term_loads(pass, r, k));
    const double f7 = word(r.INDF, indf_word::hinge_rotation_start);
    const double f8 = word(r.INDF, indf_word::hinge_rotation_end);

    if (ks.ktheo <= kSecondOrderTheory) first_order_end_forces(r, ks, ch);
    word(r.INDG, indg_word::chord_sin) = ch.s;
    word(r.INDG, indg_word::chord_cos) = ch.q;
    if (ks.ktheo >= kSecondOrderTheory)
        at(v.res2, j) = std::abs(ch.dl) + std::abs(ch.dpsi) +
                        std::abs(word(r.INDG, indg_word::hinge_rotation_start) - f7) +
                        std::abs(word(r.INDG, indg_word::hinge_rotation_end) - f8);
    word(r.INDG, indg_word::hinge_rotation_start) = f7;
    word(r.INDG, indg_word::hinge_rotation_end) = f8;
    // At a turned support the end forces go into its axes, as its equations are.
    Vector6 scattered = r.INZG;
    end_vector_to_support_axes(r, scattered);
    for (std::int32_t m = 1; m <= end_word::count; ++m)
        at(v.last, word(r.LM, m)) += scattered[static_cast<std::size_t>(m - 1)];

    if (!(ks.iphase <= 1 && ks.ktheo >= kSecondOrderTheory)) {
        // The pressure of this solution, for the values along the element. In first order a
        // tension-free iteration keeps the pressure of its confirming pass (jfg 0); in second
        // order every pass that reaches the values has jfg above 0, and they would otherwise
        // miss the foundation.
        if (foundation_pressure_loads(pass, r)) loads = element_loads(pass, r);
        member_field_values(r, ks, loads);
    }
}

}  // namespace

void stb40(Pass& pass, const PassVectors& v) {
    KernelState& ks = pass.ks;
    add_solution_to_totals(ks, v);
    for_each_element(pass, [&](std::int32_t, std::int32_t k, std::int32_t j) { element_end_forces(pass, v, k, j); });

    if (ks.iphase == 1 && ks.ktheo > kSecondOrderTheory) {
        for (double& x : v.last) x = -x;
    } else {
        for (std::int32_t i = 1; i <= ks.neq; ++i)
            if (at(v.fest, i) >= 0.0) at(v.last, i) -= at(v.fest, i) * at(v.res0, i);
    }
}

void stb42(Pass& pass) {
    KernelState& ks = pass.ks;
    ks.nminb = 0.0f;
    ks.mminb = 0.0f;
    for_each_element(pass, [&](std::int32_t, std::int32_t k, std::int32_t) {
        MemberRecord& r = pass.member_record(k);
        if (ks.lfnr >= 100) {
            for (std::int32_t t = point_word::start; t <= point_word::end; ++t)
                word(r.PKTN, t) = ks.lamb * word(r.INDB, indb_word::normal_force);
            return;
        }
        const double ne = word(r.INDZ, end_word::end_normal);
        word(r.INDB, indb_word::normal_force) = ne;
        const auto track = [&](double value, double moment) {
            if (std::abs(ks.lfnr) == 99 && ks.nminb >= static_cast<float>(value)) {
                ks.nminb = static_cast<float>(ne);
                ks.mminb = static_cast<float>(moment);
            }
        };
        track(ne, word(r.PKTM, point_word::start));
        // The tracking looks at the sum after every load; otherwise the idle loads are left out:
        // the sums start from ne plus a constant term summed from +0, so they are never -0, and
        // their zeros change none of them.
        normal_forces_along(r, ks, ne,
                            std::abs(ks.lfnr) == 99 ? element_loads(pass, r) : step_element_loads(pass, r, k), track);
        if (word(r.INDA, inda_word::load_record_count) > 0 && ks.kmode >= kSecondOrderTheory) {
            for (std::int32_t t = point_word::start; t <= point_word::field_extreme; ++t) {
                if (t > point_word::end && t < point_word::field_extreme) continue;
                const double phi = word(r.PKTP, t);
                word(r.PKTN, t) = std::cos(phi) * word(r.PKTN, t) - std::sin(phi) * word(r.PKTQ, t);
            }
        }
    });
}

void eccentricity_scan(Pass& pass) {
    KernelState& ks = pass.ks;
    std::ostream& out = run::base::listing();
    out << " stb42........\n";
    double best = -1e-6;
    ks.eiminb = 0.0f;
    for_each_element(pass, [&](std::int32_t, std::int32_t k, std::int32_t) {
        const MemberRecord& r = pass.member_record(k);
        // The depth of the section; a circle (type 5) holds its radius.
        const double d = word(r.INDA, inda_word::section_shape) == 5 ? 2.0 * word(r.IND5, ind5_word::first_dimension)
                                                                     : word(r.IND5, ind5_word::second_dimension);
        out << " hq...... " << run::base::listing_real(d) << "\n";
        if (d == 0.0) return;
        for (std::int32_t p = point_word::start; p <= point_word::end; ++p) {
            const double n = word(r.PKTN, p), m = word(r.PKTM, p);
            if (std::abs(n) < 0.001f) continue;
            const double e = m / n;
            if (std::abs(e / d) > 2.0) continue;
            out << " k,rm,rn,beza... " << p << ' ' << run::base::listing_real(m) << ' ' << run::base::listing_real(n)
                << ' ' << run::base::listing_real(std::abs(e)) << ' ' << run::base::listing_real(ks.eiminb) << "\n";
            if (std::abs(e) >= best) {
                best = std::abs(e);
                ks.nminb = static_cast<float>(n);
                ks.mminb = static_cast<float>(m);
                ks.eiminb = static_cast<float>(word(r.IND4, ind4_word::modulus) * word(r.IND4, ind4_word::inertia));
            }
        }
    });
}

namespace {

// Where member point q (position q/10) of a member divided into n elements lies: the element
// (counted from 0) and the point of that element.
struct PointPlace {
    std::int32_t element, point;
};
PointPlace point_place(std::int32_t q, std::int32_t n) {
    const std::int32_t e = q < 10 ? q * n / 10 : n - 1;
    return {e, q < 10 ? q * n - 10 * e : 10};
}

// The transverse displacement, total and in member axes, and the element's values at member point q.
void point_values(Pass& pass, MemberRecord& r, const MemberRecord& element, std::span<const double> res0,
                  std::int32_t q, std::int32_t p) {
    const KernelState& ks = pass.ks;
    const double alpha = word(element.IND3, ind3_word::angle);
    const auto node_index = [&](std::int32_t number) { return node_list_position(pass, number, ks.nkn); };
    const std::int32_t na = node_index(word(element.INDA, inda_word::start_node));
    const std::int32_t nb = node_index(word(element.INDA, inda_word::end_node));
    const double wa_ =
        displacement_in_member_axes(res0, na, alpha, word(element.end_nodes, end_nodes_word::start_axis_angle)).z;
    const double we_ =
        displacement_in_member_axes(res0, nb, alpha, word(element.end_nodes, end_nodes_word::end_axis_angle)).z;
    const std::int32_t t = q + 1;
    word(r.PKTW, t) = q == 10 ? we_ : wa_ + (p / 10.0) * (we_ - wa_) + word(element.PKTW, p + 1);
    word(r.PKTP, t) = word(element.PKTP, p + 1);
    word(r.PKTM, t) = word(element.PKTM, p + 1);
    word(r.PKTQ, t) = word(element.PKTQ, p + 1);
    word(r.PKTN, t) = word(element.PKTN, p + 1);

    double pressure = word(r.PKTW, t) * word(r.INDB, indb_word::foundation_modulus);
    if (ks.jfg > 0 && ks.ibett > 0 && word(r.indn, indn_word::tension_free_foundation) > 0 && pressure < 0.0)
        pressure = 0.0;
    word(r.FUND, t) = pressure;
}

// The cracked-state values of the element at member point q.
void cracked_point_values(MemberRecord& r, const MemberRecord& element, std::int32_t q, std::int32_t p) {
    word(r.IND5, ind5_word::last_change) = word(element.IND5, ind5_word::last_change);
    word(r.IND4, ind4_word::inertia) = word(element.IND5, ind5_word::mean_new_inertia);
    for (const std::int32_t slice : {evxx_word::reinforcement, evxx_word::strains}) {
        word(r.evxx, slice + pair_word::first(q + 1)) = word(element.evxx, slice + pair_word::first(p + 1));
        word(r.evxx, slice + pair_word::second(q + 1)) = word(element.evxx, slice + pair_word::second(p + 1));
    }
}

// The field extreme of the member, searched among its eleven points.
void field_extreme_candidate(MemberRecord& r, const MemberRecord& element, std::int32_t q, std::int32_t p) {
    if (std::abs(word(element.PKTM, p + 1)) < std::abs(word(r.PKTM, point_word::field_extreme))) return;
    word(r.PKTM, point_word::field_extreme) = word(element.PKTM, p + 1);
    word(r.PKTW, point_word::field_extreme) = word(r.PKTW, q + 1);
    word(r.PKTP, point_word::field_extreme) = word(element.PKTP, p + 1);
    word(r.PKTQ, point_word::field_extreme) = word(element.PKTQ, p + 1);
    word(r.PKTN, point_word::field_extreme) = word(element.PKTN, p + 1);
    const double position = word(element.INDG, indg_word::extreme_position);
    word(r.INDG, indg_word::extreme_position) = q < 10 ? (q + position) / 10.0 : position;
}

// The start words from the first element (q 0), the end words from the last (q 10); INDG takes
// its words 1..3 and 4..6 the same way.
void end_words_from_element(MemberRecord& r, const MemberRecord& element, std::int32_t q) {
    const std::int32_t from = q == 0 ? end_word::at_start(1) : end_word::at_end(1);
    for (std::int32_t w = from; w < from + end_word::per_end; ++w) {
        word(r.INDZ, w) = word(element.INDZ, w);
        word(r.INZG, w) = word(element.INZG, w);
        word(r.INVG, w) = word(element.INVG, w);
        word(r.INDF, w) = word(element.INDF, w);
        word(r.INDG, w) = word(element.INDG, w);
    }
    const std::int32_t a = q == 0 ? indf_word::hinge_rotation_start : indf_word::hinge_rotation_end;
    const std::int32_t b = q == 0 ? indf_word::inclination_term : indf_word::bow_slope_term;
    word(r.INDF, a) = word(element.INDF, a);
    word(r.INDF, b) = word(element.INDF, b);
}

// Effective moment of inertia from the curvatures of the points (a fresh start per member:
// points without curvature count 0); g and f are the depths at the member's ends.
void effective_inertia(MemberRecord& r, double g, double f) {
    std::array<double, 11> inertia{};
    const float e_mod = static_cast<float>(word(r.IND4, ind4_word::modulus));
    for (std::int32_t q = 0; q <= 10; ++q) {
        const float moment = static_cast<float>(word(r.PKTM, q + 1));
        const float s1 = static_cast<float>(word(r.evxx, evxx_word::strains + pair_word::first(q + 1)));
        const float s2 = static_cast<float>(word(r.evxx, evxx_word::strains + pair_word::second(q + 1)));
        const double h = g + q * (f - g) / 10.0;
        if (e_mod != 0.0f && s1 - s2 != 0.0f)
            inertia[static_cast<std::size_t>(q)] = h * 1000.0 / e_mod * std::abs(moment / (s1 - s2));
    }
    const double mean = simpson_sum(inertia) / 30.0;
    if (mean != 0.0) word(r.IND4, ind4_word::inertia) = mean;
}

// The eleven points of divided member m gathered from its elements into its own record.
void divided_member_results(Pass& pass, run::base::WorkArray& wa, std::span<const double> res0, std::int32_t m) {
    const KernelState& ks = pass.ks;
    const ElementRange range = member_elements(pass, m);
    const bool haunched = ks.arrays.IVOU > 0 && wa.integer(ks.arrays.IVOU + m - 1) > 0;
    kernel::fetch_member_record(pass.wa, ks.arrays.member_slot, m);
    MemberRecord& r = pass.working_slot();
    r.PKTM.fill(0.0);
    MemberRecord element{};
    std::int32_t loaded = -1;
    double g = word(r.IND4, ind4_word::start_depth), f = word(r.IND4, ind4_word::end_depth);

    for (std::int32_t q = 0; q <= 10; ++q) {
        const auto [e, p] = point_place(q, range.count);
        if (e != loaded) {
            load_member_record(wa.reals(ks.arrays.member_slot + islaen * (range.first + e), islaen), element);
            loaded = e;
            if (haunched) {
                word(r.IND4, ind4_word::start_depth) = word(element.IND4, ind4_word::start_depth);
                word(r.IND4, ind4_word::end_depth) = word(element.IND4, ind4_word::end_depth);
                g = word(r.IND4, ind4_word::start_depth);
                f = word(r.IND4, ind4_word::end_depth);
            }
        }
        if (word(r.IND4, ind4_word::inertia) == 0.0 && q == 5)
            word(r.IND4, ind4_word::inertia) = word(element.IND4, ind4_word::inertia);
        point_values(pass, r, element, res0, q, p);
        if (ks.kmode == 22) cracked_point_values(r, element, q, p);
        field_extreme_candidate(r, element, q, p);
        if (q == 0 || q == 10) end_words_from_element(r, element, q);
    }

    if (ks.kmode == 22) effective_inertia(r, g, f);
    kernel::store_member_record(pass.wa, ks.arrays.member_slot, m);
}

}  // namespace

void member_results(Pass& pass) {
    const KernelState& ks = pass.ks;
    run::base::WorkArray& wa = pass.wa;
    const std::span<const double> res0 = wa.reals(ks.arrays.res0, ks.neq);
    for (std::int32_t m = 1; m <= ks.nstab; ++m) {
        if (ks.arrays.IEL1 <= 0 || wa.integer(ks.arrays.IEL1 + m - 1) < 1) continue;
        divided_member_results(pass, wa, res0, m);
    }
}

}  // namespace calc::analysis
