/*
 * Turns the shape values stored at the two ends of a haunched member into the section of one
 * segment point, splits member loads onto equal segments and gives each segment its joint code.
 * stvou2 interpolates the shape rows linearly, shape_parameters rearranges them into the parameter
 * row that stbqu evaluates, and the concrete or steel extras follow from that row. Rows that are
 * all zero, or class 0, fall back to haunch_section_values on the member's own end values. The
 * routines share no state.
 */
#include "calc/sections/haunched_members.h"

#include <algorithm>
#include <cmath>

#include "calc/sections/haunch.h"
#include "calc/sections/standard_shapes.h"

namespace calc::sections {

namespace {

// How the shape values between the ends become the section parameters of the point.
enum class Rule { plain, t_beam, i_shape };

// Steel classes 1..4 take the I-shape rule. For other materials, 2 and 3 take the T-beam rule and
// 4 the I-shape rule. Every other class, steel 5 included, stays plain.
Rule interpolation_rule(std::int32_t c, bool steel) {
    if (steel) return (c >= 1 && c <= 4) ? Rule::i_shape : Rule::plain;
    if (c == 2 || c == 3) return Rule::t_beam;
    if (c == 4) return Rule::i_shape;
    return Rule::plain;
}

// Value j (counted from 1) of a row of shape values.
double at(const ShapeValues& row, int j) { return row[static_cast<std::size_t>(j - 1)]; }
// Rows are read 1-based to match the parameter numbers of the shape routines, so j must lie in
// 1..11.
double& at(ShapeValues& row, int j) { return row[static_cast<std::size_t>(j - 1)]; }

// The section parameters of the point (p, in the order the section routines take them) and
// the depths at the member's ends where the shape gives them.
ShapeValues shape_parameters(const ShapeValues& S, const ShapeValues& E, const ShapeValues& x, std::int32_t c,
                             bool steel, double t, SegmentSection& out) {
    ShapeValues p{};
    switch (interpolation_rule(c, steel)) {
        case Rule::plain:
            at(p, 1) = at(x, 1);
            at(p, 2) = at(x, 2);
            // Plain: only parameters 1 and 2 reach p. Class 1 takes its end depths from value 2,
            // class 5 from twice value 1, both converted from cm to m.
            if (c == 1) {
                out.start_depth = 0.01 * at(S, 2);
                out.end_depth = 0.01 * at(E, 2);
            } else if (c == 5) {
                out.start_depth = 0.02 * at(S, 1);
                out.end_depth = 0.02 * at(E, 1);
            }
            break;
        case Rule::t_beam:
            // T-beam: parameters 1, 2, 8 and 9 are taken from x, and the end depths come from
            // value 9.
            for (int j : {1, 2, 8, 9}) at(p, j) = at(x, j);
            out.start_depth = 0.01 * at(S, 9);
            out.end_depth = 0.01 * at(E, 9);
            break;
        case Rule::i_shape: {
            // Value 3 of the start row holds an integer code stored as a double; adding 0.1 keeps,
            // e.g., 2.9999 from truncating to 2.
            const std::int32_t u = static_cast<std::int32_t>(at(S, 3) + 0.1);
            if (steel) {
                at(p, 3) = at(S, 3);
                at(p, 4) = at(S, 4);
                at(p, 5) = u == 4 ? at(x, 5) : at(S, 5);
            }
            // s and e are indexed by the 1-based parameter number, so entry 0 is unused and only
            // six entries are filled.
            std::array<double, 12> s{}, e{};
            for (int j : {1, 2, 8, 9, 10, 11}) {
                s[static_cast<std::size_t>(j)] = at(S, j);
                e[static_cast<std::size_t>(j)] = at(E, j);
            }
            // These sub-code adjustments change both ends before interpolation, so the point value
            // lies between the adjusted ends rather than the stored ones.
            if (steel && c == 2 && (u == 3 || u == 4)) {
                for (int j : {1, 10}) {
                    s[static_cast<std::size_t>(j)] *= 2.0;
                    e[static_cast<std::size_t>(j)] *= 2.0;
                }
            }
            if (steel && c == 3 && u == 1) {
                s[10] *= 2.0;
                e[10] *= 2.0;
            }
            if (steel && c == 4) {
                s[11] -= 2.0 * s[2];
                e[11] -= 2.0 * e[2];
            }
            // Outside class 2, a zero value 8 or 9 at an end takes value 1 or 2 of the same end;
            // e.g. value 8 = 0 with value 1 = 30 interpolates from 30.
            if (c != 2) {
                if (s[8] == 0.0) s[8] = s[1];
                if (e[8] == 0.0) e[8] = e[1];
                if (s[9] == 0.0) s[9] = s[2];
                if (e[9] == 0.0) e[9] = e[2];
            }
            // These parameters come from the adjusted s and e, not from x, which holds the
            // unadjusted interpolation.
            for (int j : {1, 2, 8, 9, 10, 11}) {
                const auto k = static_cast<std::size_t>(j);
                at(p, j) = s[k] + (e[k] - s[k]) * t;
            }
            if (!steel) {
                // For non-steel shapes, the depth is the sum of values 2, 9 and 11 at each end, in
                // m.
                out.start_depth = 0.01 * (at(S, 2) + at(S, 9) + at(S, 11));
                out.end_depth = 0.01 * (at(E, 2) + at(E, 9) + at(E, 11));
            }
            break;
        }
    }
    return p;
}

// Reinforcement of a concrete section: a value below 0 at both ends is an area in cm2 related
// to the section's area A, any other a percentage.
SegmentSection::Reinforcement concrete_reinforcement(const ShapeValues& S, const ShapeValues& E, const ShapeValues& x,
                                                     double A) {
    auto rho = [&](int j) {
        // A value counts as an area only when both ends are negative and A is not 0. -x / A * 1e-4
        // then gives a ratio; e.g. -6 cm^2 at A = 0.3 m^2 gives 0.002. Otherwise the value is a
        // percentage.
        if (at(S, j) < 0.0 && at(E, j) < 0.0 && A != 0.0) return -at(x, j) / A * 1.0e-4;
        return 0.01 * at(x, j);
    };
    // Values 3 and 6 give the bottom and top ratios, and values 4 and 7 the covers, from cm to m.
    return {rho(3), rho(6), 0.01 * at(x, 4), 0.01 * at(x, 7)};
}

// The web ratio of a concrete rectangle: the start value, or the end value when the start has none.
double rectangle_web_ratio(const ShapeValues& S, const ShapeValues& E, double A) {
    double v40 = at(S, 8) == 0.0 ? 0.01 * at(E, 8) : 0.01 * at(S, 8);
    if (A != 0.0) {
        // A negative end value is an area and replaces the percentage. The start is checked last,
        // so a negative start overrides a negative end.
        if (at(E, 8) < 0.0) v40 = -at(E, 8) / A * 1.0e-4;
        if (at(S, 8) < 0.0) v40 = -at(S, 8) / A * 1.0e-4;
    }
    return v40;
}

// The plastic block and the shear factor of a steel shape; a quotient whose divisor is 0 (a
// shape without web) keeps the default shear factor 1.5.
void steel_plastic_block(const ShapeValues& S, const ShapeValues& p, std::int32_t c, double A, SegmentSection& out) {
    const double hf = at(p, 11) - (at(p, 2) + at(p, 9)) / 2.0;
    // A zero divisor yields 1.5 as the quotient itself, whatever the numerator.
    auto ratio = [](double num, double den) { return den != 0.0 ? num / den : 1.5; };
    auto& b = out.plastic;
    switch (c) {
        case 1:
            // Class 1 copies out.w_limit, so stvou2 must set that value before calling this
            // routine.
            b = {A, 0.01 * hf, 0.01 * at(p, 10), out.w_limit};
            out.plastic_words = 4;
            // E.g. A = 0.01 m^2 with value 11 = 40 and value 10 = 1 cm: the divisor is 0.004 and
            // the shear factor 2.5.
            out.shear_factor = ratio(A, 1.0e-4 * at(p, 11) * at(p, 10));
            break;
        case 2: {
            const std::int32_t u = static_cast<std::int32_t>(at(S, 3) + 0.1);
            // Sub-code 4 adds twice value 4 to value 8 in the area b[0].
            b[0] = u == 4 ? 1.0e-4 * (at(p, 8) + 2.0 * at(p, 4)) * at(p, 9) : 1.0e-4 * at(p, 8) * at(p, 9);
            b[1] = 1.0e-4 * at(p, 1) * at(p, 2);
            b[2] = 1.0e-4 * at(p, 10) * hf;
            b[3] = 0.01 * hf;
            out.plastic_words = 4;
            out.shear_factor = ratio(b[0] + b[1] + b[2], b[2]);
            break;
        }
        case 3:
            b = {A, 1.0e-4 * at(p, 10) * hf, 0.01 * hf, 0.0};
            out.plastic_words = 3;
            out.shear_factor = ratio(b[0], b[1]);
            break;
        case 4:
            b = {1.0e-4 * at(p, 1) * at(p, 2), 1.0e-4 * at(p, 10) * at(p, 11), 0.01 * at(p, 1), 0.0};
            out.plastic_words = 3;
            out.shear_factor = 1.5;
            break;
        case 5:
            b = {0.01 * (at(p, 1) + at(p, 2)), 0.01 * (at(p, 1) - at(p, 2)), 0.0, 0.0};
            out.plastic_words = 4;
            out.shear_factor = static_cast<double>(1.9f);
            break;
        default: break;
    }
}

}  // namespace

SegmentSection stvou2(const SegmentMember& member, const ShapeValues& S, const ShapeValues& E, std::int32_t izw,
                      double xsi, const HaunchContext& context) {
    // Positions outside the member take the end values.
    const double t = std::clamp(xsi, 0.0, 1.0);
    SegmentSection out;
    // An entry without shape values (rolled profiles, general sections) has nothing to
    // interpolate: the member's own start and end blocks serve, as for shape class 0.
    const bool no_shape = std::all_of(S.begin(), S.end(), [](double v) { return v == 0.0; }) &&
                          std::all_of(E.begin(), E.end(), [](double v) { return v == 0.0; });
    // Rows of zeros at both ends override any class. Otherwise the class is |izw|, and the sign of
    // izw only selects steel.
    const std::int32_t c = no_shape ? 0 : std::abs(izw);
    if (c == 0) {
        out.from_end_values = true;
        out.point = haunch_section_values(member.ends, t, member.haunch_type);
        return out;
    }
    const bool steel = izw > 0;
    ShapeValues x{};
    // All 11 values are interpolated. shape_parameters picks which reach p, and the reinforcement
    // reads x directly.
    for (std::size_t j = 0; j < x.size(); ++j) x[j] = S[j] + (E[j] - S[j]) * t;
    const ShapeValues p = shape_parameters(S, E, x, c, steel, t, out);

    // stbqu evaluates the parameter row; its area is the A behind the reinforcement ratios below.
    const MemberShapeValues v = stbqu(izw, p);
    const double A = v.area;
    if (member.concrete) {
        out.reinforcement = concrete_reinforcement(S, E, x, A);
        if (c == 1) out.web_ratio = rectangle_web_ratio(S, E, A);
    }
    out.area = A;
    // Non-steel members take the kept inertia as stiffness when asked, while uncracked_inertia
    // keeps the shape's own value.
    out.inertia = (!steel && context.use_kept_inertia) ? member.kept_inertia : v.inertia;
    out.uncracked_inertia = v.inertia;
    out.first_dimension = 0.01 * at(p, 1);
    out.second_dimension = 0.01 * at(p, 2);
    // p[7..10] are parameters 8..11, converted from cm to m.
    for (std::size_t k = 0; k < out.strips.size(); ++k) out.strips[k] = 0.01 * p[7 + k];
    if (!steel) return out;

    // Steel: the section's own values at both ends, the point values interpolated from them.
    out.steel = true;
    out.area_cm = A * 1.0e4;
    out.inertia_cm = v.inertia * 1.0e8;
    out.w_top_cm = v.w_top * 1.0e6;
    out.w_bottom_cm = v.w_bottom * 1.0e6;
    // w_limit is the smallest of 1.25 times each elastic modulus and the plastic modulus; it must
    // be set before steel_plastic_block runs.
    out.w_limit = std::min({1.25 * v.w_top, 1.25 * v.w_bottom, v.w_plastic});
    // Both ends hold the same values, so every interpolation rule gives the point these values in
    // m units, whatever xsi is.
    const HaunchEnds ends{out.area_cm, out.inertia_cm, out.w_top_cm, out.w_bottom_cm,
                          out.area_cm, out.inertia_cm, out.w_top_cm, out.w_bottom_cm};
    out.point = haunch_section_values(ends, t, member.haunch_type);
    steel_plastic_block(S, p, c, A, out);
    return out;
}

SegmentLoad split_segment_load(std::int32_t n, double l0, std::int32_t iz, std::int32_t lb,
                               const std::array<double, 4>& a) {
    // The load starts out unchanged. The codes handled below rewrite it, and type -1 marks a
    // segment the load misses.
    SegmentLoad out{lb, a};
    // x0 and x1 are the segment's bounds on the member; e.g. segment 2 of length 1.5 spans
    // 1.5..3.0.
    const double x0 = (iz - 1) * l0;
    const double x1 = iz * l0;
    constexpr double eps = 0.001;
    switch (lb) {
        case 2: {
            const double q = a[0];
            // Code 2 becomes a code-8 linear load over the whole segment, from q(iz-1)/n to q
            // iz/n; e.g. n = 4, iz = 2, q = 8 gives 2 to 4. Code 3 falls the other way and gives 6
            // to 4.
            out = {8, {0.0, q * (iz - 1) / n, l0, q * iz / n}};
            break;
        }
        case 3: {
            const double q = a[0];
            out = {8, {0.0, q * (n - iz + 1) / n, l0, q * (n - iz) / n}};
            break;
        }
        case 4:
        case 5: {
            const double r1 = a[0];
            // A point load stays only on a segment that contains r1, bounds included, so a point
            // on a shared bound falls on both segments. Its local position moves 0.01 back and
            // never goes below 0.
            if (x0 <= r1 && r1 <= x1) {
                out.values = {std::max(r1 - x0 - 0.01, 0.0), a[1], a[2], a[3]};
            } else {
                out.type = -1;
            }
            break;
        }
        case 8: {
            const double start = a[0], qa = a[1], c = a[2], qe = a[3];
            // A linear load that ends within eps of x0, starts within eps of x1, or is shorter
            // than eps misses the segment.
            if (start + c < x0 + eps || start > x1 - eps || c < eps) {
                out.type = -1;
                break;
            }
            // Cut ends take the value at the cut. E.g. qa 0 and qe 8 from 1 over 4, on the segment
            // 2..4: s = 2 and the values are 0, 2, 2, 6.
            const double s = (qe - qa) / c;
            const bool before = start < x0;
            const bool after = start + c > x1;
            if (before && after)
                out.values = {0.0, qa + (x0 - start) * s, l0, qa + (x1 - start) * s};
            else if (before)
                out.values = {0.0, qa + (x0 - start) * s, start + c - x0, qe};
            else if (after)
                out.values = {start - x0, qa, x1 - start, qa + (x1 - start) * s};
            else
                out.values = {start - x0, qa, c, qe};
            break;
        }
        default: break;  // 1, 6, 7 and codes outside 1..8 pass unchanged
    }
    return out;
}

std::int32_t segment_joint_code(std::int32_t j, std::int32_t i, std::int32_t n, double l, double a,
                                double& hinge_position) {
    // The tolerance scales with the segment length; le is <= with that slack.
    const double eps = 1.0e-9 * std::max(l, 1.0);
    auto le = [&](double x, double y) { return x <= y + eps; };
    const bool first = i == 1;
    const bool last = i == n;
    // on holds when the hinge distance a lies on this segment, bounds included.
    const bool on = le((i - 1) * l, a) && le(a, i * l);
    std::int32_t code = 0;
    switch (j) {
        case 1: code = last ? 1 : 0; break;
        case 2: code = on ? 2 : 0; break;
        case 3:
            if (first)
                code = le(a, l) ? 2 : 0;
            else if (last)
                code = le((n - 1) * l, a) ? 3 : 1;
            else
                code = on ? 2 : 0;
            break;
        case 4: code = first ? 4 : 0; break;
        case 5: code = first ? 4 : (last ? 1 : 0); break;
        case 6:
            if (first)
                code = le(a, l) ? 6 : 4;
            else if (last)
                code = le((n - 1) * l, a) ? 2 : 0;
            else
                code = on ? 2 : 0;
            break;
        default: code = 0; break;
    }
    // The code depends only on j and the segment's place. Codes 2, 3 and 6 mark the segment that
    // holds the hinge.
    const bool hinge = code == 2 || code == 3 || code == 6;
    // E.g. j = 3, n = 3, l = 2, a = 5: the last segment gets code 3, and (5 - 4) / 2 = 0.5.
    hinge_position = hinge && l > 0.0 ? (a - (i - 1) * l) / l : 0.0;
    return code;
}

HaunchPointValues haunch_values_at_point(const std::array<double, 11>& start, const std::array<double, 11>& end,
                                         std::int32_t shape, double xi) {
    HaunchPointValues out;
    out.xi = std::clamp(xi, 0.0, 1.0);
    const double x = out.xi;
    // After negation, a value below 0 is a percentage and one at or above 0 is a value of its own.
    double as = -start[2], ae = -end[2], bs = -start[5], be = -end[5];
    double f = 0.0;
    if (as < 0.0 || ae < 0.0 || bs < 0.0 || be < 0.0) {
        std::array<double, 11> row{};
        for (std::size_t i = 0; i < 11; ++i) row[i] = start[i] + (end[i] - start[i]) * x;
        // One percent of the area at xi, in cm2.
        f = -(stbqu(shape, row).area * 10000.0 * 0.01);
        auto mixed = [f](double& s, double& e) {
            // When one end is a percentage and the other a value, the percentage end is converted
            // first, so both interpolate in cm^2.
            if (s * e < 0.0) (s < 0.0 ? s : e) *= f;
        };
        mixed(as, ae);
        mixed(bs, be);
    }
    out.q1 = as + (ae - as) * x;
    out.q2 = bs + (be - bs) * x;
    // When both ends are percentages, the interpolated percentage is converted at xi. Without any
    // negative value, q1 and q2 cannot fall below 0.
    if (out.q1 < 0.0) out.q1 *= f;
    if (out.q2 < 0.0) out.q2 *= f;
    return out;
}

}  // namespace calc::sections
