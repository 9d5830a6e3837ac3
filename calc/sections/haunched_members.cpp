#include "calc/sections/haunched_members.h"

#include <algorithm>
#include <cmath>

#include "calc/sections/haunch.h"
#include "calc/sections/standard_shapes.h"

namespace calc::sections {

using analysis::word;

void stvou2(analysis::MemberRecord& r, const ShapeValues& S, const ShapeValues& E, std::int32_t izw, double xsi,
            const HaunchContext& context) {
    const double t = std::clamp(xsi, 0.0, 1.0);
    std::int32_t c = std::abs(izw);
    // An entry without shape values (rolled profiles, general sections) has nothing to
    // interpolate: the member's own start and end blocks serve, as for shape class 0.
    const bool no_shape = std::all_of(S.begin(), S.end(), [](double v) { return v == 0.0; }) &&
                          std::all_of(E.begin(), E.end(), [](double v) { return v == 0.0; });
    if (no_shape) c = 0;
    const bool steel = izw > 0;
    std::array<double, 11> x{}, p{};
    for (std::size_t j = 0; j < 11; ++j) x[j] = S[j] + (E[j] - S[j]) * t;
    auto P = [&](int j) -> double& { return p[static_cast<std::size_t>(j - 1)]; };
    auto X = [&](int j) { return x[static_cast<std::size_t>(j - 1)]; };
    auto Sv = [&](int j) { return S[static_cast<std::size_t>(j - 1)]; };
    auto Ev = [&](int j) { return E[static_cast<std::size_t>(j - 1)]; };
    const std::int32_t type = std::max(1, static_cast<std::int32_t>(word(r.IND4, 32)));

    if (c == 0) {
        haunch_section_values(std::span<double>(r.IND4), t, type);
        return;
    }

    enum class Rule { plain, t_beam, i_shape } rule = Rule::plain;
    if (steel)
        rule = (c >= 1 && c <= 4) ? Rule::i_shape : Rule::plain;
    else if (c == 2 || c == 3)
        rule = Rule::t_beam;
    else if (c == 4)
        rule = Rule::i_shape;

    if (rule == Rule::plain) {
        P(1) = X(1);
        P(2) = X(2);
        if (c == 1) {
            word(r.IND4, 29) = 0.01 * Sv(2);
            word(r.IND4, 30) = 0.01 * Ev(2);
        } else if (c == 5) {
            word(r.IND4, 29) = 0.02 * Sv(1);
            word(r.IND4, 30) = 0.02 * Ev(1);
        }
    } else if (rule == Rule::t_beam) {
        for (int j : {1, 2, 8, 9}) P(j) = X(j);
        word(r.IND4, 29) = 0.01 * Sv(9);
        word(r.IND4, 30) = 0.01 * Ev(9);
    } else {
        const std::int32_t u = static_cast<std::int32_t>(Sv(3) + 0.1);
        if (steel) {
            P(3) = Sv(3);
            P(4) = Sv(4);
            P(5) = u == 4 ? X(5) : Sv(5);
        }
        std::array<double, 12> s{}, e{};
        for (int j : {1, 2, 8, 9, 10, 11}) {
            s[static_cast<std::size_t>(j)] = Sv(j);
            e[static_cast<std::size_t>(j)] = Ev(j);
        }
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
        if (c != 2) {
            if (s[8] == 0.0) s[8] = s[1];
            if (e[8] == 0.0) e[8] = e[1];
            if (s[9] == 0.0) s[9] = s[2];
            if (e[9] == 0.0) e[9] = e[2];
        }
        for (int j : {1, 2, 8, 9, 10, 11}) {
            const auto k = static_cast<std::size_t>(j);
            P(j) = s[k] + (e[k] - s[k]) * t;
        }
        if (!steel) {
            word(r.IND4, 29) = 0.01 * (Sv(2) + Sv(9) + Sv(11));
            word(r.IND4, 30) = 0.01 * (Ev(2) + Ev(9) + Ev(11));
        }
    }

    const MemberShapeValues v = stbqu(izw, p);
    const double A = v.area;

    if (word(r.indn, 2) == 2) {
        auto rho = [&](int j) {
            if (Sv(j) < 0.0 && Ev(j) < 0.0 && A != 0.0) return -X(j) / A * 1.0e-4;
            return 0.01 * X(j);
        };
        word(r.IND5, 3) = rho(3);
        word(r.IND5, 4) = rho(6);
        word(r.IND5, 5) = 0.01 * X(4);
        word(r.IND5, 6) = 0.01 * X(7);
        if (c == 1) {
            double v40 = Sv(8) == 0.0 ? 0.01 * Ev(8) : 0.01 * Sv(8);
            if (A != 0.0) {
                if (Ev(8) < 0.0) v40 = -Ev(8) / A * 1.0e-4;
                if (Sv(8) < 0.0) v40 = -Sv(8) / A * 1.0e-4;
            }
            word(r.IND5, 40) = v40;
        }
    }

    word(r.IND4, 1) = A;
    word(r.IND4, 3) = (!steel && context.use_kept_inertia) ? word(r.IND4, 28) : v.inertia;
    word(r.IND4, 4) = v.inertia;
    word(r.IND4, 5) = A;
    word(r.IND5, 1) = 0.01 * P(1);
    word(r.IND5, 2) = 0.01 * P(2);
    word(r.IND5, 32) = word(r.IND4, 3);
    for (int j = 8; j <= 11; ++j) word(r.IND5, 25 + j) = 0.01 * P(j);
    if (!steel) return;

    word(r.IND4, 6) = A * 1.0e4;
    word(r.IND4, 8) = v.inertia * 1.0e8;
    word(r.IND4, 9) = v.w_top * 1.0e6;
    word(r.IND4, 10) = v.w_bottom * 1.0e6;
    const double w_limit = std::min({1.25 * v.w_top, 1.25 * v.w_bottom, v.w_plastic});
    word(r.IND4, 18) = w_limit * 1.0e6;
    word(r.IND4, 19) = w_limit * 1.0e6;
    for (int j = 6; j <= 10; ++j) word(r.IND4, j + 5) = word(r.IND4, j);
    word(r.IND4, 20) = word(r.IND4, 18);
    word(r.IND4, 21) = word(r.IND4, 19);

    haunch_section_values(std::span<double>(r.IND4), t, type);

    // The plastic block and the shear factor; a quotient whose divisor is 0 (a shape without
    // web) keeps the default shear factor 1.5.
    const double hf = P(11) - (P(2) + P(9)) / 2.0;
    auto ratio = [](double num, double den) { return den != 0.0 ? num / den : 1.5; };
    switch (c) {
        case 1:
            word(r.IND5, 1) = A;
            word(r.IND5, 2) = 0.01 * hf;
            word(r.IND5, 3) = 0.01 * P(10);
            word(r.IND5, 4) = w_limit;
            word(r.IND4, 34) = ratio(A, 1.0e-4 * P(11) * P(10));
            break;
        case 2: {
            const std::int32_t u = static_cast<std::int32_t>(Sv(3) + 0.1);
            word(r.IND5, 1) = u == 4 ? 1.0e-4 * (P(8) + 2.0 * P(4)) * P(9) : 1.0e-4 * P(8) * P(9);
            word(r.IND5, 2) = 1.0e-4 * P(1) * P(2);
            word(r.IND5, 3) = 1.0e-4 * P(10) * hf;
            word(r.IND5, 4) = 0.01 * hf;
            word(r.IND4, 34) = ratio(word(r.IND5, 1) + word(r.IND5, 2) + word(r.IND5, 3), word(r.IND5, 3));
            break;
        }
        case 3:
            word(r.IND5, 1) = A;
            word(r.IND5, 2) = 1.0e-4 * P(10) * hf;
            word(r.IND5, 3) = 0.01 * hf;
            word(r.IND4, 34) = ratio(word(r.IND5, 1), word(r.IND5, 2));
            break;
        case 4:
            word(r.IND5, 1) = 1.0e-4 * P(1) * P(2);
            word(r.IND5, 2) = 1.0e-4 * P(10) * P(11);
            word(r.IND5, 3) = 0.01 * P(1);
            word(r.IND4, 34) = 1.5;
            break;
        case 5:
            word(r.IND5, 1) = 0.01 * (P(1) + P(2));
            word(r.IND5, 2) = 0.01 * (P(1) - P(2));
            word(r.IND5, 3) = 0.0;
            word(r.IND5, 4) = 0.0;
            word(r.IND4, 34) = static_cast<double>(1.9f);
            break;
        default: break;
    }
}

SegmentLoad split_segment_load(std::int32_t n, double l0, std::int32_t iz, std::int32_t lb,
                               const std::array<double, 4>& a) {
    SegmentLoad out{lb, a};
    const double x0 = (iz - 1) * l0;
    const double x1 = iz * l0;
    constexpr double eps = 0.001;
    switch (lb) {
        case 2: {
            const double q = a[0];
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
            if (x0 <= r1 && r1 <= x1) {
                out.values = {std::max(r1 - x0 - 0.01, 0.0), a[1], a[2], a[3]};
            } else {
                out.type = -1;
            }
            break;
        }
        case 8: {
            const double start = a[0], qa = a[1], c = a[2], qe = a[3];
            if (start + c < x0 + eps || start > x1 - eps || c < eps) {
                out.type = -1;
                break;
            }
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
    const double eps = 1.0e-9 * std::max(l, 1.0);
    auto le = [&](double x, double y) { return x <= y + eps; };
    const bool first = i == 1;
    const bool last = i == n;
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
    const bool hinge = code == 2 || code == 3 || code == 6;
    hinge_position = hinge && l > 0.0 ? (a - (i - 1) * l) / l : 0.0;
    return code;
}

HaunchPointValues haunch_values_at_point(const std::array<double, 11>& start, const std::array<double, 11>& end,
                                         std::int32_t shape, double xi) {
    HaunchPointValues out;
    out.xi = std::clamp(xi, 0.0, 1.0);
    const double x = out.xi;
    double as = -start[2], ae = -end[2], bs = -start[5], be = -end[5];
    double f = 0.0;
    if (as < 0.0 || ae < 0.0 || bs < 0.0 || be < 0.0) {
        std::array<double, 11> row{};
        for (std::size_t i = 0; i < 11; ++i) row[i] = start[i] + (end[i] - start[i]) * x;
        // One percent of the area at xi, in cm2.
        f = -(stbqu(shape, row).area * 10000.0 * 0.01);
        auto mixed = [f](double& s, double& e) {
            if (s * e < 0.0) (s < 0.0 ? s : e) *= f;
        };
        mixed(as, ae);
        mixed(bs, be);
    }
    out.q1 = as + (ae - as) * x;
    out.q2 = bs + (be - bs) * x;
    if (out.q1 < 0.0) out.q1 *= f;
    if (out.q2 < 0.0) out.q2 *= f;
    return out;
}

}  // namespace calc::sections
