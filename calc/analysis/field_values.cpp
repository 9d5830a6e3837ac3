/*
 * Computes the field values of one element at its sixteen result points. member_field_values
 * derives start states at both ends from the end forces and prepares the transfer functions and
 * load passes once. Each point then sums, from the side of x_h it lies on, the carried start state
 * plus every load pass and bow term. The tenth points are evaluated first because the search for
 * the largest moment reads their shears, and the special points come after it and can replace that
 * extreme. Where some loads add only zeros, sums run over the remaining loads and fall back to all
 * loads when a result is -0, so the sign of zero matches the full sum.
 */
#include "calc/analysis/field_values.h"

#include <cmath>
#include <vector>

namespace calc::analysis {

namespace {

// Types 1 and 6 and any type outside 1 to 8 get the bow term that sum_at_point adds.
bool has_bow(std::int32_t type) { return type == 1 || type == 6 || type < 1 || type > 8; }

// Left-side classes: a load that starts exactly at x is not yet included.
std::int32_t left_class(std::int32_t load_class) {
    // Classes 2, 4 and 6 map to 4 and every other class to 3; only the left-side limit uses this,
    // while the right side keeps the class of the pass.
    return (load_class == 2 || load_class == 4 || load_class == 6) ? 4 : 3;
}

void add(FieldState& s, const TransferValues& t) {
    s.w += t.w;
    s.phi += t.phi;
    s.m += t.m;
    s.v += t.v;
}

}  // namespace

namespace {

bool negative_zero(double v) { return v == 0.0 && std::signbit(v); }

FieldState sum_at_point(FieldSide side, const FieldElement& el, TransferTerms& terms, std::span<const FieldPass> passes,
                        const FieldState& start_a, const FieldState& start_b, double x_hinge, double x) {
    const double n = el.normal_force;
    const double L0 = el.initial_length;
    // Points before x_hinge are carried from end a (a = 0) and points after it from end b (a =
    // L0). The hinge point itself belongs to end a only on the left side, so the two sides of a
    // hinge start from different states.
    const bool from_a = x < x_hinge || (x == x_hinge && side == FieldSide::left);
    const double a = from_a ? 0.0 : L0;
    const FieldState& s = from_a ? start_a : start_b;

    // Class 5 carries the start state (w, phi, M, V) from a to x, which is the homogeneous part of
    // the sum.
    const TransferValues h = terms.at(5, a, s.w, s.phi, s.m, s.v, x);
    FieldState r{h.w, h.phi, h.m, h.v};

    for (const FieldPass& pass : passes) {
        const LoadParameters& lp = pass.parameters;
        const std::int32_t cls = side == FieldSide::right ? lp.load_class : left_class(lp.load_class);
        add(r, terms.at(cls, lp.a, lp.w0, lp.phi0, lp.p, lp.t, x));
        // A type 8 pass adds a second term with its own position, load and slope parameters a_e,
        // p_e and t_e.
        if (pass.type == 8) add(r, terms.at(cls, lp.a_e, lp.w0, lp.phi0, lp.p_e, lp.t_e, x));
        if (has_bow(pass.type)) {
            // The bow is a parabola of height e0 at mid-span. At xi = 0.5, w gains e0 and c = 0;
            // at xi = 0, w gains 0 and c = 4 e0 / L0, and the shear gains N times that slope.
            const double xi = x / L0;
            const double c = 4.0 * lp.e0 * (1.0 - 2.0 * xi) / L0;
            r.w += 4.0 * lp.e0 * xi * (1.0 - xi);
            r.phi += c;
            r.v += n * c;
        }
    }
    return r;
}

}  // namespace

namespace {

// The passes of the loads of an element, on the stack for the few loads of most elements.
class FieldPassList {
public:
    // The passes are taken over a range reaching 1e-6 L0 beyond both ends, with the loads expanded
    // in their order.
    FieldPassList(std::span<const MemberLoad> loads, double n, double L0) {
        for (const MemberLoad& load : loads)
            for (const LoadPass& pass : load_passes(load, n, L0, -1e-6 * L0, 1.000001 * L0))
                add({pass.type, load_term_parameters(pass.type, n, L0, pass.r1, pass.r2, pass.r3, pass.r4)});
    }
    std::span<const FieldPass> view() const {
        // The span points into this object's own storage, so the list must stay in place and alive
        // for as long as the span is used; member_field_values keeps it for the whole element.
        return more_.empty() ? std::span<const FieldPass>(few_.data(), count_) : std::span<const FieldPass>(more_);
    }

private:
    void add(const FieldPass& pass) {
        if (more_.empty() && count_ < few_.size()) {
            few_[count_++] = pass;
            return;
        }
        // On the seventh pass the six passes kept on the stack move to the vector, and from then
        // on only the vector grows.
        if (more_.empty()) more_.assign(few_.begin(), few_.begin() + static_cast<std::ptrdiff_t>(count_));
        more_.push_back(pass);
    }
    std::array<FieldPass, 6> few_;
    std::size_t count_ = 0;
    std::vector<FieldPass> more_;
};

}  // namespace

namespace {

// The values at x from the transfer functions and the passes that the element keeps.
FieldState field_values_with(FieldSide side, const FieldElement& el, TransferTerms& terms,
                             std::span<const FieldPass> passes, std::span<const FieldPass> active_passes,
                             const FieldState& start_a, const FieldState& start_b, double x_hinge, double x) {
    const double n = el.normal_force;
    FieldState r;
    if (el.filtered) {
        // Adding a zero changes a sum only where the sum is -0 (to +0): such a point is summed
        // again over every load, so that the values stay those of the full sum, sign of zero
        // included.
        r = sum_at_point(side, el, terms, active_passes, start_a, start_b, x_hinge, x);
        if (negative_zero(r.w) || negative_zero(r.phi) || negative_zero(r.m) || negative_zero(r.v))
            r = sum_at_point(side, el, terms, passes, start_a, start_b, x_hinge, x);
    } else {
        r = sum_at_point(side, el, terms, passes, start_a, start_b, x_hinge, x);
    }
    // The sums give the slope dw/dx, so negating it yields the rotation sign of the degrees of
    // freedom; the shear then gains N times that rotation.
    r.phi = -r.phi;
    r.v += n * r.phi;
    return r;
}

}  // namespace

FieldState field_values_at_point(FieldSide side, const FieldElement& el, const FieldState& start_a,
                                 const FieldState& start_b, double x_hinge, double x) {
    // With prepared terms and passes this is only the summation. Otherwise each call builds its
    // own transfer terms and pass lists, expanding every load again for each point.
    if (el.terms && el.prepared)
        return field_values_with(side, el, *el.terms, el.passes, el.active_passes, start_a, start_b, x_hinge, x);
    TransferTerms terms(el.normal_force, el.ei, el.initial_length);
    const FieldPassList passes(el.loads, el.normal_force, el.initial_length);
    const FieldPassList active_passes(el.filtered ? el.active_loads : std::span<const MemberLoad>(), el.normal_force,
                                      el.initial_length);
    return field_values_with(side, el, terms, passes.view(), active_passes.view(), start_a, start_b, x_hinge, x);
}

FieldExtreme largest_moment_at_shear_zero(const FieldElement& el, const FieldState& start_a, const FieldState& start_b,
                                          double x_h, double xa, double delta, const PointBlock& shear) {
    FieldExtreme best{{}, xa};
    // Interval k lies between tenth points k and k + 1, whose shears are shear[k - 1] and
    // shear[k].
    for (int k = 1; k <= 10; ++k) {
        double x1 = xa + (k - 1) * delta;
        double x2 = xa + k * delta;
        double vs = shear[static_cast<std::size_t>(k - 1)];
        double ve = shear[static_cast<std::size_t>(k)];
        double v = ve;
        double xs = x2;
        FieldState last;
        int steps = 0;
        bool searched = false;
        for (;;) {
            // A start shear of exactly 0 counts as the same sign, so such an interval is never
            // searched.
            const bool same_sign = vs == 0.0 || ((vs < 0.0) == (v < 0.0));
            if (same_sign) {
                // A first test without a sign change means the interval has no shear zero, and it
                // is left with searched false.
                if (steps == 0) break;
                vs = v;
                x1 = xs;
            } else {
                ve = v;
                x2 = xs;
            }
            // This is regula falsi on the bracket, taking the midpoint when the end shears differ
            // by at most 0.001. Example: vs = -2 and ve = 6 give r = 0.25, a quarter of the way
            // from x1.
            const double r = std::fabs(ve - vs) <= 0.001 ? 0.5 : vs / (vs - ve);
            xs = x1 + r * (x2 - x1);
            ++steps;
            // The sixth estimate stops the loop before its evaluation, so an interval costs at
            // most five point evaluations.
            if (steps == 6) {
                searched = true;
                break;
            }
            last = field_values_at_point(FieldSide::left, el, start_a, start_b, x_h, xs);
            v = last.v;
        }
        // Only a strictly larger moment replaces the best, so of two equal extremes the first
        // interval's stays.
        if (searched && std::fabs(last.m) > std::fabs(best.state.m)) best = {last, xs};
    }
    return best;
}

namespace {

// Homogeneous start values at end b: the end forces less what the loads carry to L0.
FieldState carried_to_end(const FieldElement& el, const FieldState& end_b, std::span<const MemberLoad> loads) {
    const double n = el.normal_force, L0 = el.initial_length;
    TransferTerms& terms = *el.terms;
    FieldState b = end_b;
    for (const MemberLoad& load : loads) {
        // The range from 1e-6 L0 to 0.999999 L0 leaves out loads standing exactly at an end,
        // unlike the slightly wider range the points use.
        for (const LoadPass& pass : load_passes(load, n, L0, 1e-6 * L0, 0.999999 * L0)) {
            const LoadParameters lp = load_term_parameters(pass.type, n, L0, pass.r1, pass.r2, pass.r3, pass.r4);
            auto subtract = [&](double a, double p, double t) {
                // Each load's contribution at x = L0 is subtracted from the end forces, using its
                // own class rather than the left-side one.
                const TransferValues v = terms.at(lp.load_class, a, lp.w0, lp.phi0, p, t, L0);
                b.w -= v.w;
                b.phi -= v.phi;
                b.m -= v.m;
                b.v -= v.v;
            };
            subtract(lp.a, lp.p, lp.t);
            if (pass.type == 8) subtract(lp.a_e, lp.p_e, lp.t_e);
        }
    }
    return b;
}

// As at the points: without the loads that add only zeros, unless a value comes out as -0.
FieldState start_values_at_end(const FieldElement& el, const FieldState& end_b) {
    FieldState start_b = carried_to_end(el, end_b, el.filtered ? el.active_loads : el.loads);
    if (el.filtered && (negative_zero(start_b.w) || negative_zero(start_b.phi) || negative_zero(start_b.m) ||
                        negative_zero(start_b.v)))
        start_b = carried_to_end(el, end_b, el.loads);
    return start_b;
}

// Where the points of an element lie and the start values the field is computed from.
struct FieldPoints {
    const FieldElement& el;
    FieldState start_a, start_b;
    double x_h, xa, flexible, delta;
    FieldState at(FieldSide side, double x) const { return field_values_at_point(side, el, start_a, start_b, x_h, x); }
};

void put(FieldValues& out, int point, const FieldState& s) {
    const auto k = static_cast<std::size_t>(point - 1);
    out.w[k] = s.w;
    out.phi[k] = s.phi;
    out.m[k] = s.m;
    out.v[k] = s.v;
}

// The tenth points of the flexible part, its start again, the sides of an in-span hinge and its end.
void tenth_and_hinge_points(const FieldPoints& f, bool span_hinge, FieldValues& out) {
    double x = f.xa;
    // x grows by repeated addition of delta, so point 11 may differ in its last bits from xa +
    // flexible, which point 15 computes directly.
    for (int k = 1; k <= 11; ++k) {
        put(out, k, f.at(FieldSide::left, x));
        x += f.delta;
    }
    put(out, 12, f.at(FieldSide::left, f.xa));
    if (span_hinge) {
        put(out, 13, f.at(FieldSide::left, f.x_h));
        put(out, 14, f.at(FieldSide::right, f.x_h));
        out.in_span_hinge = true;
        // phi[12] and phi[13] are points 13 and 14, the left and right sides of the hinge.
        out.rotation_left_of_hinge = out.phi[12];
        out.rotation_right_of_hinge = out.phi[13];
    }
    put(out, 15, f.at(FieldSide::left, f.xa + f.flexible));
}

// Special points: point loads, the ends of the flexible part and x_h, from both sides.
void special_points(const FieldPoints& f, std::span<const MemberLoad> loads, FieldExtreme& best) {
    const double n = f.el.normal_force, L0 = f.el.initial_length;
    auto special = [&](double xp) {
        const FieldState l = f.at(FieldSide::left, xp);
        const FieldState r = f.at(FieldSide::right, xp);
        // The right-side limit counts as well: a moment jump can make it the extreme.
        if (std::fabs(l.m) <= std::fabs(best.state.m) && std::fabs(r.m) <= std::fabs(best.state.m)) return;
        FieldState c = l;
        // When the two moments are equal in size, the shear of larger magnitude is kept.
        if (std::fabs(r.m) == std::fabs(l.m) && std::fabs(l.v) < std::fabs(r.v)) c.v = r.v;
        // The right side's moment and shear win whenever its moment is at least as large; w and
        // phi stay those of the left side.
        if (std::fabs(c.m) <= std::fabs(r.m)) {
            c.m = r.m;
            c.v = r.v;
        }
        best = {c, xp};
    };
    for (const MemberLoad& load : loads) {
        for (const LoadPass& pass : load_passes(load, n, L0, 1e-6 * L0, 0.999999 * L0)) {
            // For types 4 and 5 and any type outside 1 to 8, the pass's position a becomes a
            // special point, where a jump can occur.
            if (pass.type == 4 || pass.type == 5 || pass.type < 1 || pass.type > 8)
                special(load_term_parameters(pass.type, n, L0, pass.r1, pass.r2, pass.r3, pass.r4).a);
        }
    }
    special(f.xa);
    special(f.xa + f.flexible);
    special(f.x_h);
}

}  // namespace

FieldValues member_field_values(const FieldInput& in) {
    const double L0 = in.initial_length;
    // N is taken from the end forces only when ktheo is 10 or more; below that it is 0.
    const double n = in.ktheo < 10 ? 0.0 : in.end_forces[3];
    TransferTerms terms(n, in.ei, L0);
    const FieldPassList passes(in.loads, n, L0);
    FieldElement el{n, in.ei, L0, in.loads};
    el.terms = &terms;
    std::vector<MemberLoad> active;
    // Loads are filtered only when the transfer functions stay finite under N, EI and L0;
    // otherwise every load is summed.
    if (transfer_stays_finite(n, in.ei, L0)) {
        active.reserve(in.loads.size());
        for (const MemberLoad& load : in.loads)
            if (!adds_only_zeros(load, n, L0, TransferSums::field_values)) active.push_back(load);
        el.filtered = active.size() < in.loads.size();
        el.active_loads = active;
    }
    const FieldPassList active_passes(el.filtered ? std::span<const MemberLoad>(active) : std::span<const MemberLoad>(),
                                      n, L0);
    // From here el refers to terms, passes, active_passes and active, all locals of this function,
    // so el must not outlive it.
    el.prepared = true;
    el.passes = passes.view();
    el.active_passes = active_passes.view();
    const Vector6& z = in.end_forces;

    // At end a there is no deflection, the hinge rotation is negated, and the end moment and shear
    // change sign; the shear also takes N times the bow slopes. End b keeps the sign of its end
    // forces and subtracts that same term.
    const FieldState start_a{0.0, -in.hinge_rotation_a, -z[1], n * in.bow_slopes - z[2]};
    const FieldState end_b{0.0, -in.hinge_rotation_b, z[4], z[5] - n * in.bow_slopes};
    const bool span_hinge = hinged_in_span(in.joint_code);
    const double flexible = L0 - in.rigid_start - in.rigid_end;
    // With an in-span hinge, x_h lies at hinge_position times the chord length, otherwise at
    // mid-chord. Example: L0 = 6 with rigid lengths 0.3 and 0.2 gives a flexible part of 5.5 and
    // tenth points 0.55 apart from x = 0.3.
    const FieldPoints f{el,
                        start_a,
                        start_values_at_end(el, end_b),
                        (span_hinge ? in.hinge_position : 0.5) * in.chord_length,
                        in.rigid_start,
                        flexible,
                        flexible / 10.0};

    FieldValues out;
    tenth_and_hinge_points(f, span_hinge, out);
    // The search reads the shears of points 1 to 11 written just before, so the tenth points must
    // come first.
    FieldExtreme best = largest_moment_at_shear_zero(el, f.start_a, f.start_b, f.x_h, f.xa, f.delta, out.v);
    special_points(f, in.loads, best);

    put(out, 16, best.state);
    // The extreme's position is relative to L0, not to the chord length.
    out.extreme_position = best.x / L0;
    return out;
}

}  // namespace calc::analysis
